// DbmodTest.cpp - the drawing's modification counter: counted by changes, zero after reading and
// saving, read-only as a system variable, and kept aside and put back by a document.
#include "DbTestUtil.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLine.h"

#include <gtest/gtest.h>

namespace {

int Dbmod(const AcDbDatabase& db) {
  AcDbResValue v;
  EXPECT_EQ(db.getSysVar("DBMOD", v), Acad::eOk);
  return static_cast<int>(v.intValue());
}

TEST(Dbmod, changes_count_until_the_drawing_is_saved_or_read) {
  AcDbDatabase db;
  EXPECT_EQ(Dbmod(db), 0);
  AddToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const int afterAdd = Dbmod(db);
  EXPECT_GT(afterAdd, 0);
  // Reading an object changes nothing.
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  ms->close();
  EXPECT_EQ(Dbmod(db), afterAdd);
  EXPECT_EQ(db.setSysVar("DBMOD", AcDbResValue::integer(RTSHORT, 0)), Acad::eNotApplicable);
  EXPECT_EQ(Dbmod(db), afterAdd);
  const std::string path = TempDrawingPath("dbmod.dwx");
  ASSERT_EQ(db.writeCopy(path.c_str()), Acad::eOk);
  EXPECT_EQ(Dbmod(db), afterAdd); // a copy leaves the drawing modified
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  EXPECT_EQ(Dbmod(db), 0);
  AcDbDatabase read(false);
  ASSERT_EQ(read.readDwgFile(path.c_str()), Acad::eOk);
  EXPECT_EQ(Dbmod(read), 0);
}

TEST(Dbmod, a_document_pushes_and_pops_the_counter) {
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  AcDbDatabase& db = *doc->database();
  EXPECT_EQ(doc->popDbmod(), Acad::eNotApplicable); // nothing pushed
  const int before = Dbmod(db);
  ASSERT_EQ(doc->pushDbmod(), Acad::eOk);
  AddToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
  ASSERT_EQ(doc->pushDbmod(), Acad::eOk);
  const int middle = Dbmod(db);
  EXPECT_GT(middle, before);
  AddToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  EXPECT_EQ(doc->popDbmod(), Acad::eOk);
  EXPECT_EQ(Dbmod(db), middle);
  EXPECT_EQ(doc->popDbmod(), Acad::eOk);
  EXPECT_EQ(Dbmod(db), before);
  EXPECT_EQ(doc->popDbmod(), Acad::eNotApplicable);
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}

} // namespace
