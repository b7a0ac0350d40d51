// SEBuildingOutputModel.cpp - the model's faces drawn into the working drawing for inspection:
// walls, floors and their openings as regions on layers per storey, exterior windows' shading
// devices as 3D faces.
#include "model/SEBuilding.h"

#include "model/SEFloor.h"
#include "model/SEOpening.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "foundation/SVeskUtil.h"
#include "base/StrFormat.h"
#include "cad/AcDbRegion.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"

#include <memory>
#include <string>

namespace {

// Colour index "by layer".
constexpr int kColorByLayer = 256;

struct StoreyLayers {
  AcDbObjectId wall, window, floor, shade;
};

// Hands the entity to model space on the layer, moved; an entity the drawing refuses is freed.
void Put(std::unique_ptr<AcDbEntity> ent, const AcDbObjectId& layer, const AcGeMatrix3d& move) {
  ent->setLayer(layer);
  ent->transformBy(move);
  if (!AddToModelSpace(ent.get(), 1).isNull())
    ent.release();
}

// The element's face as a region, else a copy of its outline; then its openings as regions (an
// opening without a region is left out).
void PutElement(const SEMainEnclosure& e, const AcDbObjectId& layer, const StoreyLayers& layers,
                const AcGeMatrix3d& move) {
  if (e.IsEmpty())
    return;
  std::unique_ptr<AcDbEntity> face(SVeskUtil::AsRegion(e.GetPolygon()));
  if (!face)
    face.reset(e.GetPolygon().cloneEntity());
  if (face)
    Put(std::move(face), layer, move);
  const XList<SEOpening>& ops = e.GetOpenings();
  for (int i = 0; i < ops.Length(); ++i) {
    std::unique_ptr<AcDbEntity> region(SVeskUtil::AsRegion(ops[i].GetPolygon()));
    if (region)
      Put(std::move(region), layers.window, move);
    // An exterior window's shading device: its solids' faces, coloured by layer.
    const auto* w = dynamic_cast<const SEWindow*>(&ops[i]);
    if (!w || !w->GetShading() || const_cast<SEWindow*>(w)->GetEnclosureType2() != SEEnclosure::kExtWindow)
      continue;
    AcDbVoidPtrArray solids;
    w->Output3d(solids);
    for (int k = 0; k < solids.length(); ++k) {
      std::unique_ptr<AcDbEntity> face(static_cast<AcDbEntity*>(solids[k]));
      face->setColorIndex(kColorByLayer);
      Put(std::move(face), layers.shade, move);
    }
    solids.setLogicalLength(0); // each face went to the drawing or was freed
  }
}

} // namespace

void SEBuilding::OutputModel(const XPoint& origin) const {
  const AcGeMatrix3d move = AcGeMatrix3d::translation(origin.AsVector());
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const SEStorey& st = m_storeys[i];
    const std::string n = StrFormat("%d", st.GetStoreyIndex());
    StoreyLayers layers;
    layers.wall = InitStdLayer("WALL_" + n, 1);
    layers.window = InitStdLayer("WIN_" + n, 1);
    layers.floor = InitStdLayer("FLOOR_" + n, 1);
    layers.shade = InitStdLayer("SHADE_" + n, 1);
    const XList<SEWall>& walls = st.GetWalls();
    for (int k = 0; k < walls.Length(); ++k)
      PutElement(walls[k], layers.wall, layers, move);
    const XList<SEFloor>& floors = st.GetFloors();
    for (int k = 0; k < floors.Length(); ++k)
      PutElement(floors[k], layers.floor, layers, move);
  }
}
