// DbNewProxyTest.cpp - proxies made for unregistered classes keep the class as the drawing gave it,
// also when a drawing holding one is inserted into another.
#include "cad/DbNewProxy.h"

#include "DbTestUtil.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbProxyEntity.h"
#include "cad/AcDbProxyObject.h"
#include "cad/AcDbDxfFiler.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

template <class Proxy> void ExpectClass(const Proxy& p, const DbProxyClass& c) {
  EXPECT_EQ(p.originalClassName(), c.name);
  EXPECT_EQ(p.originalDxfName(), c.dxfName);
  EXPECT_EQ(p.applicationDescription(), c.appName);
  EXPECT_EQ(p.proxyFlags(), c.proxyFlags);
  EXPECT_EQ(p.originalParentName(), c.parent);
  EXPECT_EQ(p.originalDwgVersion(), c.version);
  EXPECT_EQ(p.originalMaintenanceVersion(), c.maint);
}

TEST(DbNewProxy, a_proxy_keeps_all_seven_values_of_its_class_and_a_copy_keeps_its_kind) {
  // Every value distinct, so that two swapped ones show.
  const DbProxyClass cls{"QelWallLike", "QEL_WALL_LIKE", "外墙插件", 1, "AcDbEntity", 25, 3};
  for (bool entity : {true, false}) {
    std::unique_ptr<AcDbObject> made(DbNewProxy(cls, entity));
    std::unique_ptr<AcDbObject> copy(DbNewProxyLike(made.get()));
    ASSERT_NE(copy, nullptr);
    for (const AcDbObject* obj : {made.get(), copy.get()}) {
      if (entity) {
        const auto* p = AcDbProxyEntity::cast(obj);
        ASSERT_NE(p, nullptr);
        ExpectClass(*p, cls);
      } else {
        ASSERT_EQ(AcDbProxyEntity::cast(obj), nullptr);
        const auto* p = AcDbProxyObject::cast(obj);
        ASSERT_NE(p, nullptr);
        ExpectClass(*p, cls);
      }
    }
  }
  AcDbLine line;
  EXPECT_EQ(DbNewProxyLike(&line), nullptr) << "a registered object is no proxy";
  EXPECT_EQ(DbNewProxyLike(nullptr), nullptr);
}

TEST(DbNewProxy, an_inserted_drawing_brings_its_proxy_entity_with_class_and_items) {
  const DbProxyClass cls{"QelWallLike", "QEL_WALL_LIKE", "x", 1, "AcDbEntity", 25, 2};
  AcDbDatabase side;
  auto* made = static_cast<AcDbEntity*>(DbNewProxy(cls, true));
  // What a reader hands a proxy: the entity part, then the class's own items.
  AcDbDxfFiler in({AcDbResValue::text(100, "AcDbEntity"), AcDbResValue::text(8, "0"),
                   AcDbResValue::text(100, "QelWallLike"), AcDbResValue::integer(75, 2),
                   AcDbResValue::point(10, 0, 0), AcDbResValue::point(11, 5000, 0)},
                  &side);
  ASSERT_EQ(made->dxfInFields(&in), Acad::eOk) << in.errorMessage();
  const size_t items = AcDbProxyEntity::cast(made)->rawItems().size();
  ASSERT_GT(items, 0u);
  AddToModelSpace(side, made);

  AcDbDatabase target;
  ASSERT_EQ(target.insert(AcGeMatrix3d(), &side), Acad::eOk);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, target.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const auto ids = ms->entityIds();
  ms->close();
  ASSERT_EQ(ids.size(), 1u);
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, ids[0], AcDb::kForRead), Acad::eOk);
  const auto* proxy = AcDbProxyEntity::cast(ent);
  ASSERT_NE(proxy, nullptr);
  ExpectClass(*proxy, cls);
  EXPECT_EQ(proxy->rawItems().size(), items) << "the class's own items come along";
  ent->close();
}

} // namespace
