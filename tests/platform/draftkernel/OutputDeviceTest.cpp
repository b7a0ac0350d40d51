// OutputDeviceTest.cpp - the library's output devices (screen, entity set, recording), its entity
// base built on one 2D picture (drawing, explode, extents, snaps, listing, filing of the drawing
// scale, extended properties) and its text entity taken from a host text.
#include "cad/AcDbArc.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbText.h"
#include "cad/AcGiWorldDraw.h"
#include "draftkernel/QelEntity.h"
#include "draftkernel/TDbText.h"
#include "draftkernel/XDrawDevice.h"
#include "draftkernel/XEntityDevice.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XRecordDevice.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A library entity drawing a square (marker 1), a circle (marker 2) and a text (marker 3).
class SquareMark : public QelEntity {
public:
  Acad::ErrorStatus Output2d(XOutputDevice& device) const override {
    XPoly2D square;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
      square.AppendNode(XPoint(x, y));
    device.SubEntityMarker(1);
    device.Polyline(square);
    device.SubEntityMarker(2);
    device.Circle(AcGePoint3d(5, 5, 0), 2.0);
    device.SubEntityMarker(3);
    AcDbText label(AcGePoint3d(1, 1, 0), "甲", AcDbObjectId(), 2.5, 0.0);
    TDbText text;
    text.ConvertFrom(label);
    text.Output2d(device);
    return Acad::eOk;
  }
};

TEST(OutputDevice, one_picture_draws_explodes_snaps_and_bounds_the_entity) {
  SquareMark e;
  e.setColorIndex(6);
  // Screen: the pieces with their markers and the entity's colour.
  AcGiWorldDraw wd;
  EXPECT_TRUE(e.worldDraw(&wd));
  const auto& pieces = wd.geometry().pieces();
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].kind, AcGiDrawnPiece::kPolyline);
  EXPECT_EQ(pieces[0].points.size(), 5u); // closed: back to the first node
  EXPECT_EQ(pieces[1].kind, AcGiDrawnPiece::kCircle);
  EXPECT_EQ(pieces[1].marker, 2);
  EXPECT_EQ(pieces[2].entityClass, "AcDbText");
  EXPECT_EQ(pieces[2].marker, 3);
  // Recording: every call in order.
  XRecordDevice rec;
  e.Output2d(rec);
  ASSERT_EQ(rec.Calls().size(), 6u);
  EXPECT_EQ(rec.Calls()[1].kind, XRecordDevice::Call::kPolyline);
  EXPECT_TRUE(rec.Calls()[1].closed);
  EXPECT_EQ(rec.Calls()[1].marker, 1);
  // Explode: free-standing host entities with the entity's colour; the text keeps its own.
  AcDbVoidPtrArray parts;
  ASSERT_EQ(e.explode(parts), Acad::eOk);
  ASSERT_EQ(parts.length(), 3);
  const auto* square = AcDbPolyline::cast(static_cast<AcDbEntity*>(parts[0]));
  ASSERT_NE(square, nullptr);
  EXPECT_TRUE(square->isClosed());
  EXPECT_EQ(square->colorIndex(), 6);
  EXPECT_NE(AcDbCircle::cast(static_cast<AcDbEntity*>(parts[1])), nullptr);
  const auto* text = AcDbText::cast(static_cast<AcDbEntity*>(parts[2]));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->textStringConst(), "甲");
  ReleaseEntSet(parts);
  EXPECT_EQ(parts.length(), 0);
  // Extents: the square (the text lies inside it).
  AcDbExtents ext;
  ASSERT_EQ(e.getGeomExtents(ext), Acad::eOk);
  EXPECT_EQ(ext.minPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(ext.maxPoint().x, 10.0);
  // Snaps of the picture's pieces.
  struct Snap {
    AcDb::OsnapMode mode;
    int count;
  };
  for (const Snap& s : {Snap{AcDb::kOsModeEnd, 4}, Snap{AcDb::kOsModeMid, 4}, Snap{AcDb::kOsModeCen, 1},
                        Snap{AcDb::kOsModeIns, 1}, Snap{AcDb::kOsModeNode, 0}}) {
    AcGePoint3dArray pts;
    AcDbIntArray ids;
    EXPECT_EQ(e.getOsnapPoints(s.mode, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), pts, ids), Acad::eOk);
    EXPECT_EQ(pts.length(), s.count) << s.mode;
  }
}

TEST(OutputDevice, entity_device_puts_pieces_on_the_current_layer_and_colour) {
  AcDbVoidPtrArray set;
  AcDbLine source;
  source.setColorIndex(2);
  XEntityDevice dev(set, &source);
  dev.Line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  dev.SetColorIndex(5);
  dev.Arc(AcGePoint3d(0, 0, 0), 1.0, 0.0, 1.0);
  ASSERT_EQ(set.length(), 2);
  EXPECT_EQ(static_cast<AcDbEntity*>(set[0])->colorIndex(), 2);
  const auto* arc = AcDbArc::cast(static_cast<AcDbEntity*>(set[1]));
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->colorIndex(), 5);
  EXPECT_DOUBLE_EQ(arc->endAngle(), 1.0);
  ReleaseEntSet(set);
}

TEST(OutputDevice, library_text_takes_a_host_text_whole) {
  AcDbText host(AcGePoint3d(3, 4, 0), "ε(kJ/kg)", AcDbObjectId(), 3.5, 0.5);
  host.setColorIndex(5);
  host.setHorizontalMode(4);
  TDbText t;
  ASSERT_EQ(t.ConvertFrom(host), Acad::eOk);
  EXPECT_EQ(t.GetText(), "ε(kJ/kg)");
  EXPECT_EQ(t.GetHeight(), 3.5);
  EXPECT_EQ(t.GetRotation(), 0.5);
  EXPECT_EQ(t.GetAlignment(), 4);
  EXPECT_EQ(t.colorIndex(), 5);
  EXPECT_EQ(t.SetAlignment(9), Acad::eOutOfRange);
  XRecordDevice rec;
  t.Output2d(rec);
  ASSERT_EQ(rec.Calls().size(), 1u);
  const auto* out = AcDbText::cast(rec.Calls()[0].entity.get());
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->horizontalMode(), 4);
  EXPECT_EQ(out->position(), AcGePoint3d(3, 4, 0));
  EXPECT_EQ(out->colorIndex(), 5);
}

TEST(OutputDevice, drawing_scale_files_as_one_double_and_extended_properties_go_to_the_dictionary) {
  SquareMark a;
  a.SetPScale(100.0);
  a.SetExProp("材料", "岩棉");
  AcDbDeepCloneFiler filer;
  ASSERT_EQ(a.DwgOut(&filer), Acad::eOk);
  filer.seek(0, AcDb::kSeekFromStart);
  double scale = 0;
  ASSERT_EQ(filer.readDouble(&scale), Acad::eOk);
  EXPECT_EQ(scale, 100.0);
  EXPECT_EQ(filer.readDouble(&scale), Acad::eEndOfFile); // nothing more
  // Properties of another library entity: the scale and the extended properties.
  SquareMark b;
  ASSERT_EQ(b.setPropertiesFrom(&a), Acad::eOk);
  EXPECT_EQ(b.GetPScale(), 100.0);
  ASSERT_EQ(b.GetExProps().size(), 1u);
  // In a drawing, closing after a change files the extended properties.
  AcDbDatabase db;
  auto* c = new SquareMark();
  c->SetExProp("材料", "岩棉");
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(ms->appendAcDbEntity(id, c), Acad::eOk);
  ms->close();
  EXPECT_EQ(c->close(), Acad::eOk);
  ASSERT_FALSE(c->extensionDictionary().isNull());
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, c->extensionDictionary(), AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(dict->has("QEL_EXPROP"));
  dict->close();
  // Listing names the class, the layer and the drawing scale.
  AdsOutCapture out;
  a.list();
  EXPECT_NE(out.Text().find("绘图比例: 100"), std::string::npos) << out.Text();
}

} // namespace
