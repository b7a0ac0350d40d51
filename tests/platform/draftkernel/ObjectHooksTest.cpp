// ObjectHooksTest.cpp - the modules' object functions: tips of a library entity first, query
// functions in the order added until one answers true, edit functions until one handles the
// object; the host's requests answered only while a function is registered; and a point drawn on
// each kind of output device.
#include "draftkernel/ObjectHooks.h"
#include "draftkernel/TDbRect.h"
#include "draftkernel/XEntityDevice.h"
#include "draftkernel/XRecordDevice.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbPoint.h"
#include "cad/EdObjectRequests.h"

#include "draftkernel/DrawingSpace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string g_order;

bool First(const AcDbObject*, std::vector<SObjectTip>& tips) {
  g_order += "1";
  tips.push_back({"一", "a"});
  return false;
}
bool Second(const AcDbObject*, std::vector<SObjectTip>& tips) {
  g_order += "2";
  tips.push_back({"二", "b"});
  return true;
}
bool Third(const AcDbObject*, std::vector<SObjectTip>&) {
  g_order += "3";
  return false;
}
bool EditNone(AcDbObjectId, bool) {
  g_order += "n";
  return false;
}
bool EditAll(AcDbObjectId, bool flag) {
  g_order += flag ? "F" : "E";
  return true;
}

} // namespace

TEST(ObjectHooks, functions_are_asked_in_order_until_one_answers_true) {
  AcApDocument* previous = acDocManager->curDocument();
  ASSERT_NE(acDocManager->newDocument(), nullptr);
  const AcDbObjectId id = AddToModelSpace(new TDbRect());
  g_order.clear();
  EXPECT_TRUE(EdRequestObjectTips(id).empty());
  EXPECT_FALSE(EdRequestObjectEdit(id)) << "nobody answers before a function is added";
  ASSERT_TRUE(AddObjQueryFun(First));
  ASSERT_TRUE(AddObjQueryFun(Second));
  ASSERT_TRUE(AddObjQueryFun(Third));
  ASSERT_TRUE(AddObjEditFun(EditNone));
  ASSERT_TRUE(AddObjEditFun(EditAll));
  EXPECT_FALSE(AddObjEditFun(nullptr));
  const auto tips = EdRequestObjectTips(id);
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[0].first, "一");
  EXPECT_EQ(tips[1].second, "b");
  EXPECT_TRUE(EdRequestObjectEdit(id));
  EXPECT_TRUE(EditObjectByHooks(id, true));
  EXPECT_EQ(g_order, "12nEnF");
  EXPECT_TRUE(QueryObjectTipsByHooks(AcDbObjectId()).empty()) << "an object that cannot be opened";
  for (auto f : {First, Second, Third})
    EXPECT_TRUE(RemoveObjQueryFun(f));
  EXPECT_TRUE(RemoveObjEditFun(EditNone));
  EXPECT_TRUE(RemoveObjEditFun(EditAll));
  EXPECT_FALSE(EdRequestObjectEdit(id));
  acDocManager->closeDocument(acDocManager->curDocument());
  if (previous)
    acDocManager->setCurDocument(previous);
}

TEST(ObjectHooks, a_point_is_recorded_and_exploded_into_a_point_entity) {
  XRecordDevice rec;
  rec.Point(AcGePoint3d(1, 2, 0));
  ASSERT_EQ(rec.Calls().size(), 1u);
  EXPECT_EQ(rec.Calls()[0].kind, XRecordDevice::Call::kPoint);
  EXPECT_EQ(rec.Calls()[0].points[0], AcGePoint3d(1, 2, 0));
  AcDbVoidPtrArray pieces;
  XEntityDevice device(pieces, nullptr);
  device.SetColorIndex(4);
  device.Point(AcGePoint3d(3, 4, 0));
  ASSERT_EQ(pieces.length(), 1);
  const auto* p = AcDbPoint::cast(static_cast<AcDbEntity*>(pieces[0]));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->position(), AcGePoint3d(3, 4, 0));
  EXPECT_EQ(p->colorIndex(), 4);
  ReleaseEntSet(pieces);
}
