// PickSetEditTest.cpp - editing a pick set's entities: transforming, erasing, asking for a
// redraw, and dragging them into place with the pointer (a picked point keeps them moved there,
// any other end puts them back).
#include "draftkernel/DragPickSet.h"
#include "draftkernel/PickSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLine.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AdsCodes.h"
#include "cad/EdRegen.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/RBList.h"
#include "draftkernel/XPoint.h"
#include "platform/cad/EdTestScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PickSetEdit : public ::testing::Test {
protected:
  void SetUp() override {
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
  }
  void TearDown() override {
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  // Two lines of the current drawing in a set.
  PickSet TwoLines() {
    PickSet set(2);
    set.Add(AddToCurrentSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0))));
    set.Add(AddToCurrentSpace(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(0, 15, 0))));
    return set;
  }
  static AcGePoint3d Start(AcDbObjectId id) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk)
      return AcGePoint3d(-1e300, 0, 0);
    const AcGePoint3d p = line->startPoint();
    line->close();
    return p;
  }
  static bool Erased(AcDbObjectId id) {
    AcDbLine* line = nullptr;
    return acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk;
  }

  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
};

TEST_F(PickSetEdit, transform_redraw_and_delete_act_on_every_member) {
  PickSet set = TwoLines();
  ASSERT_EQ(set.GetCount(), 2);
  EXPECT_EQ(set.Transform(AcGeMatrix3d::scaling(3.0, AcGePoint3d::kOrigin)), 2);
  EXPECT_TRUE(Start(set.GetAt(1)).isEqualTo(AcGePoint3d(0, 15, 0)));
  EdResetRegenLog();
  EXPECT_EQ(set.Redraw(1), RTNORM);
  EXPECT_EQ(EdRegenLog().queuedEntities, 2);
  EXPECT_EQ(set.Redraw(5), RTERROR);
  const std::vector<AcDbObjectId> ids = set.GetIds();
  EXPECT_EQ(set.Delete(), 2);
  EXPECT_TRUE(set.IsEmpty());
  for (AcDbObjectId id : ids)
    EXPECT_TRUE(Erased(id));
  EXPECT_EQ(set.Redraw(1), RTERROR) << "nothing left to redraw";
}

TEST_F(PickSetEdit, a_drag_keeps_the_picked_place_and_any_other_end_puts_them_back) {
  const struct {
    const char* script;
    int rc;
    AcGePoint3d start; // of the first line afterwards
  } cases[] = {
      // Base (0, 0): the pick at (100, 50) moves everything by (100, 50).
      {"~30,30\n~40,40\n100,50\n", RTNORM, AcGePoint3d(100, 50, 0)},
      {"100,50\n", RTNORM, AcGePoint3d(100, 50, 0)},
      {"~30,30\n^C\n", RTCAN, AcGePoint3d(0, 0, 0)},
      {"~30,30\n\n", RTNONE, AcGePoint3d(0, 0, 0)},
  };
  for (const auto& c : cases) {
    PickSet set = TwoLines();
    EdTestScript script(c.script);
    EXPECT_EQ(DragPickSet(set, XPoint(0, 0, 0)), c.rc) << c.script;
    EXPECT_TRUE(Start(set.GetAt(0)).isEqualTo(c.start)) << c.script;
    EXPECT_NE(script.Output().find("点取位置"), std::string::npos);
    set.Delete();
  }
  PickSet empty;
  EXPECT_EQ(DragPickSet(empty, XPoint(0, 0, 0)), RTERROR);
}

} // namespace

namespace {

// A set's members passing a filter are those that selecting every entity with the filter keeps, in
// the set's order: erased members and entities outside model space drop out, and a malformed filter
// keeps none.
TEST_F(PickSetEdit, members_passing_a_filter_are_those_an_all_selection_with_it_keeps) {
  PickSet set(2);
  std::vector<AcDbObjectId> lines;
  for (int i = 0; i < 6; ++i) {
    AcDbEntity* e = i % 2 ? static_cast<AcDbEntity*>(new AcDbCircle(AcGePoint3d(i * 100, 0, 0), AcGeVector3d::kZAxis, 10))
                          : new AcDbLine(AcGePoint3d(i * 100, 0, 0), AcGePoint3d(i * 100 + 50, 0, 0));
    e->setColorIndex(i < 3 ? 1 : 2);
    set.Add(AddToCurrentSpace(e));
  }
  // Reversed, so that the set's order is not the drawing's.
  PickSet reversed(2);
  for (int i = set.GetCount() - 1; i >= 0; --i)
    reversed.Add(set.GetAt(i));
  AcDbEntity* gone = nullptr;
  ASSERT_EQ(acdbOpenObject(gone, reversed.GetAt(1), AcDb::kForWrite), Acad::eOk);
  gone->erase();
  gone->close();
  const struct {
    const char* what;
    RBList filter;
  } cases[] = {
      {"type", RBList(RTDXF0, "LINE")},
      {"colour", RBList(62, 2)},
      {"type or colour", RBList(-4, "<or", RTDXF0, "CIRCLE", 62, 1, -4, "or>")},
      {"a filed code", RBList(RTDXF0, "CIRCLE", -4, ">", 40, 5.0)},
  };
  for (const auto& c : cases) {
    PickSet all;
    all.Get("X", c.filter);
    std::vector<AcDbObjectId> want;
    for (const AcDbObjectId& id : reversed.GetIds())
      if (all.Has(id))
        want.push_back(id);
    EXPECT_EQ(reversed.BaseFilter(c.filter).GetIds(), want) << c.what;
    EXPECT_FALSE(want.empty()) << c.what;
  }
  EXPECT_TRUE(reversed.BaseFilter(RBList(-4, "<or", RTDXF0, "LINE")).IsEmpty()) << "an unbalanced group";
  EXPECT_EQ(reversed.BaseFilter(nullptr).GetIds(), reversed.GetIds());
}

} // namespace
