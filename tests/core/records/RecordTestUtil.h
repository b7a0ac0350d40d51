// RecordTestUtil.h - a fresh drawing for the property-record tests, and raw xrecords to plant bad
// data in it.
#pragma once

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbXrecord.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/RBList.h"

#include <gtest/gtest.h>

// Each test gets one new document, closed again at its end.
class RecordDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    acDocManager->closeAll();
    ASSERT_NE(acDocManager->newDocument(), nullptr);
    db = acdbWorkingDatabase();
    ASSERT_NE(db, nullptr);
  }
  void TearDown() override { acDocManager->closeAll(); }

  AcDbObjectId AddLine(const char* layer = nullptr) {
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
    AcDbObjectId id = AddToModelSpace(line, 1, db);
    if (layer)
      WithWrite(id, [&](AcDbEntity* e) { e->setLayer(layer); });
    return id;
  }
  template <class F>
  static void WithWrite(AcDbObjectId id, F f) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    f(e);
    e->close();
  }
  template <class F>
  static void WithRead(AcDbObjectId id, F f) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    f(e);
    e->close();
  }
  // Puts a raw chain under the key of the entity's extension dictionary.
  static void PlantXrecord(AcDbObjectId id, const char* key, const RBList& chain) {
    WithWrite(id, [&](AcDbEntity* e) {
      if (e->extensionDictionary().isNull())
        e->createExtensionDictionary();
      AcDbDictionary* dict = nullptr;
      ASSERT_EQ(acdbOpenObject(dict, e->extensionDictionary(), AcDb::kForWrite), Acad::eOk);
      auto* x = new AcDbXrecord;
      dict->setAt(key, x);
      dict->close();
      x->setFromRbChain(chain.Head());
      x->close();
    });
  }
  // The number of entries of the entity's extension dictionary (-1 without one).
  static int XdictEntries(AcDbObjectId id) {
    int n = -1;
    WithRead(id, [&](AcDbEntity* e) {
      AcDbDictionary* dict = nullptr;
      if (!e->extensionDictionary().isNull() &&
          acdbOpenObject(dict, e->extensionDictionary(), AcDb::kForRead) == Acad::eOk) {
        n = dict->numEntries();
        dict->close();
      }
    });
    return n;
  }

  AcDbDatabase* db = nullptr;
};
