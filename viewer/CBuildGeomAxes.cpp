// CBuildGeomAxes.cpp - the axis grid and the axis marks of the drawing in the building scene: the
// curves on the axis layer and the exploded axis label sets (with their dimension chains) inside
// the storey frames, taken to the model's coordinates (metres, north along +y) and shown once per
// storey the frame serves.
#include "viewer/CBuildGeom.h"

#include "viewer/TextOutlines.h"

#include "model/SEBuilding.h"

#include "base/Text.h"
#include "cad/AcDbExtents.h"
#include "cad/AcDbOpened.h"
#include "cad/AcDbText.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AdsCodes.h"
#include "draftkernel/DeepExplode.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/RBList.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbAxisLabelSet.h"
#include "draftkernel/TDbDimChain.h"

#include <memory>

namespace {

constexpr int kArcPieces = 30;
constexpr double kAxisElevation = 0.5;
constexpr double kTextElevation = 0.6;

// A storey frame: its outline, the map into the model and the storeys it serves.
struct SFrameMap {
  XPoly2D outline;
  AcGeMatrix3d toModel;
  std::vector<int> storeys;
};

// The frame whose outline holds the point, or none.
const SFrameMap* FrameOf(const std::vector<SFrameMap>& frames, const XPoint& p) {
  for (const SFrameMap& f : frames)
    if ((p & f.outline) != XPoly2D::kOutside)
      return &f;
  return nullptr;
}

// The pieces an entity breaks down into, owned.
std::vector<std::unique_ptr<AcDbEntity>> PiecesOf(const AcDbEntity* entity) {
  std::vector<AcDbEntity*> raw;
  DeepExplode(entity, raw);
  std::vector<std::unique_ptr<AcDbEntity>> pieces;
  pieces.reserve(raw.size());
  for (AcDbEntity* e : raw)
    pieces.emplace_back(e);
  return pieces;
}

} // namespace

void CBuildGeom::KeepAxis(int kind, int key, std::vector<XPoly2D> outlines) {
  auto e = std::make_unique<CGeomEntity>();
  e->m_key = key;
  e->m_outlines = std::move(outlines);
  e->m_visible = m_labelsVisible;
  e->m_number = -1;
  GetGroup(kind).AddEntity(std::move(e));
}

void CBuildGeom::AddAxes() {
  std::vector<SFloorData1> lines;
  if (!GetFloorData(lines))
    return;
  // The plan turns as the model turned so that north is +y.
  const double turn = m_building ? m_building->GetNorthTurn() : 0.0;
  const AcGeMatrix3d rotation = turn != 0.0 ? AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis) : AcGeMatrix3d();
  const double scale = dbMU2MM(0.001);
  std::vector<SFrameMap> frames;
  for (const SFloorData1& line : lines) {
    SFrameMap f;
    f.outline = line.m_frame;
    f.toModel = rotation * AcGeMatrix3d::scaling(scale) * AcGeMatrix3d::translation(-line.m_ptBase.AsVector());
    StrToIntList(line.m_sFloors, f.storeys);
    frames.push_back(std::move(f));
  }
  auto place = [](XPoly2D poly, const SFrameMap& f, double z) {
    poly.Disperse(kArcPieces);
    poly.TransformBy(f.toModel);
    poly.SetElevation(z);
    return poly;
  };

  // The axis lines.
  const std::string layer = LayerKey2Name("公用-轴网");
  PickSet curves;
  if (curves.Get("X", RBList(RTDXF0, "LINE,ARC")) == RTNORM) {
    for (const AcDbObjectId& id : curves.GetIds()) {
      AcDbEntity* raw = nullptr;
      if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk)
        continue;
      AcDbOpened<AcDbEntity> ent(raw);
      XPoly2D poly;
      if (!EqualsNoCase(ent->layer(), layer) || !AnyCurveToPoly(ent.get(), poly) || poly.GetCount() < 2)
        continue;
      const SFrameMap* f = FrameOf(frames, poly[0]);
      if (!f)
        continue;
      const XPoly2D placed = place(poly, *f, kAxisElevation);
      for (int storey : f->storeys)
        KeepAxis(300, storey, {placed});
    }
  }

  // The axis marks: each label set with its two dimension chains, exploded.
  PickSet sets;
  if (sets.Get("X", RBList(RTDXF0, "QEL_AXIS_LABEL")) != RTNORM)
    return;
  for (const AcDbObjectId& id : sets.GetIds()) {
    TDbAxisLabelSet* raw = nullptr;
    if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk)
      continue;
    AcDbOpened<TDbAxisLabelSet> set(raw);
    if (set->GetAxisCount() == 0)
      continue;
    const SFrameMap* f = FrameOf(frames, set->GetAxisStart(0));
    if (!f)
      continue;
    // The set and each of its two dimension chains: one object each, so one entity of curves each.
    std::vector<std::vector<std::unique_ptr<AcDbEntity>>> objects;
    objects.push_back(PiecesOf(set.get()));
    for (int i = 0; i < 2; ++i) {
      std::unique_ptr<TDbDimChain> dim(set->InitAxisTwoDim(i));
      if (dim)
        objects.push_back(PiecesOf(dim.get()));
    }
    set.reset();
    for (const auto& pieces : objects) {
      std::vector<XPoly2D> marks;
      for (const auto& piece : pieces) {
        XPoly2D poly;
        if (const AcDbText* text = AcDbText::cast(piece.get())) {
          AcDbExtents ext;
          if (text->getGeomExtents(ext) != Acad::eOk)
            continue;
          XPoint ref((ext.minPoint().x + ext.maxPoint().x) / 2, (ext.minPoint().y + ext.maxPoint().y) / 2, 0.0);
          ref.TransformBy(f->toModel);
          std::vector<XPoly2D> outlines = TextOutlines(text->textStringConst());
          if (outlines.empty())
            continue;
          PlaceTextOutlines(outlines, ref, text->height() * scale, text->rotation() + turn, kTextElevation);
          for (int storey : f->storeys)
            KeepAxis(302, storey, outlines);
        } else if (AnyCurveToPoly(piece.get(), poly) && poly.GetCount() > 0) {
          marks.push_back(place(poly, *f, kAxisElevation));
        }
      }
      if (!marks.empty())
        for (int storey : f->storeys)
          KeepAxis(301, storey, marks);
    }
  }
}
