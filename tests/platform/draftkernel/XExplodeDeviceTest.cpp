// XExplodeDeviceTest.cpp - one-level and full explode into a caller's set, the scope of the full
// explode switch, and the faces of a solid.
#include "cad/AcDb3dSolid.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "draftkernel/EntityModel.h"
#include "draftkernel/QelEntity.h"
#include "draftkernel/XEntityDevice.h"
#include "draftkernel/XExplodeDevice.h"
#include "draftkernel/XPoly2D.h"

#include <gtest/gtest.h>

namespace {

// A library entity drawing one closed square polyline: its own explode gives the polyline, whose
// explode in turn gives four lines.
class SquareOutline : public QelEntity {
public:
  Acad::ErrorStatus Output2d(XOutputDevice& device) const override {
    XPoly2D square;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
      square.AppendNode(XPoint(x, y));
    device.Polyline(square);
    return Acad::eOk;
  }
};

int CountOf(const AcDbVoidPtrArray& set, AcRxClass* cls) {
  int n = 0;
  for (int i = 0; i < set.length(); ++i)
    n += static_cast<const AcDbEntity*>(set[i])->isKindOf(cls) ? 1 : 0;
  return n;
}

TEST(XExplodeDevice, full_explode_breaks_pieces_down_to_primitives_and_one_level_keeps_them) {
  ASSERT_EQ(XExplodeDevice::m_bFullExplode, 0) << "off unless a caller switches it on";
  SquareOutline square;
  AcDbVoidPtrArray pieces;
  XExplodeDevice device(pieces);
  EXPECT_EQ(device.Draw(&square), 1);
  EXPECT_EQ(CountOf(pieces, AcDbPolyline::desc()), 1);
  {
    XFullExplodeScope full;
    EXPECT_EQ(XExplodeDevice::m_bFullExplode, 1);
    EXPECT_EQ(device.Draw(&square), 4);
  }
  EXPECT_EQ(XExplodeDevice::m_bFullExplode, 0) << "the former value is put back";
  ASSERT_EQ(pieces.length(), 5) << "appended after what the set held";
  EXPECT_EQ(CountOf(pieces, AcDbLine::desc()), 4);
  // A primitive is taken as a copy of itself; a null entity adds nothing.
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
  EXPECT_EQ(device.Draw(&line), 1);
  EXPECT_NE(pieces[5], &line);
  EXPECT_EQ(device.Draw(nullptr), 0);
  EXPECT_EQ(pieces.length(), 6);
  ReleaseEntSet(pieces);
}

TEST(XExplodeDevice, solid_gives_one_face_per_side_and_other_entities_none) {
  AcDb3dSolid box;
  ASSERT_EQ(box.createBox(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 2000, 3000)), Acad::eOk);
  AcDbVoidPtrArray faces;
  EXPECT_EQ(ExplodeAcis(&box, faces), 6);
  EXPECT_EQ(CountOf(faces, AcDbFace::desc()), 6);
  double top = 0.0;
  for (int i = 0; i < faces.length(); ++i) {
    AcGePoint3d a, b, c;
    auto* f = static_cast<AcDbFace*>(faces[i]);
    f->getVertexAt(0, a);
    f->getVertexAt(1, b);
    f->getVertexAt(2, c);
    if (a.z == 3000 && b.z == 3000 && c.z == 3000)
      top += 1.0;
  }
  EXPECT_EQ(top, 1.0) << "one face on the top";
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
  EXPECT_EQ(ExplodeAcis(&line, faces), 0);
  EXPECT_EQ(ExplodeAcis(nullptr, faces), 0);
  EXPECT_EQ(faces.length(), 6);
  ReleaseEntSet(faces);
}

} // namespace
