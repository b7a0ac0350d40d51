// EdInsertExplodeTest.cpp - the host commands -INSERT and EXPLODE: a drawing file made a block
// named after it (a ".dwg" name finding the ".dwx" file), the block reused by name, scales and
// rotation, a refused name adding nothing, and exploding a reference into its block's entities.
#include "cad/AcApDocManager.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLine.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdSelection.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Model-space entities of the working drawing by DXF class name.
int Count(const char* dxf) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, acdbWorkingDatabase()->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
    return -1;
  int n = 0;
  for (const AcDbObjectId& id : ms->entityIds()) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk) {
      n += e->isA()->dxfName() == std::string(dxf) ? 1 : 0;
      e->close();
    }
  }
  ms->close();
  return n;
}

class InsertExplode : public ::testing::Test {
protected:
  void SetUp() override {
    dir = std::filesystem::path(GetTempFolder()) / ("insert-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // A drawing with one line from (0, 0) to (10, 0), saved as "部件.dwx".
    AcDbDatabase part;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, part.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(ms->appendAcDbEntity(line), Acad::eOk);
    line->close();
    ms->close();
    ASSERT_EQ(part.saveAs((dir / "部件.dwx").string().c_str()), Acad::eOk);
    previous = acDocManager->curDocument();
    ASSERT_NE(acDocManager->newDocument(), nullptr);
  }
  void TearDown() override {
    acDocManager->closeDocument(acDocManager->curDocument());
    if (previous)
      acDocManager->setCurDocument(previous);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  AcApDocument* previous = nullptr;
};

} // namespace

TEST_F(InsertExplode, a_dwg_name_finds_the_drawing_file_which_becomes_a_block_then_explodes) {
  const std::string dwg = (dir / "部件.dwg").string();
  const double at[3] = {100, 50, 0};
  ASSERT_EQ(acedCommand(RTSTR, "-INSERT", RTSTR, dwg.c_str(), RT3DPOINT, at, RTREAL, 2.0, RTSTR, "", RTREAL, 90.0,
                        RTNONE),
            RTNORM);
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId id;
  ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ref->scaleFactors().y, 2.0) << "Y scale defaults to the X scale";
  EXPECT_NEAR(ref->rotation(), M_PI / 2, 1e-12);
  const AcDbObjectId block = ref->blockTableRecord();
  ref->close();
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, block, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->name(), "部件");
  rec->close();
  // The block is there now: the name alone inserts it again.
  ASSERT_EQ(acedCommand(RTSTR, "-INSERT", RTSTR, "部件", RT3DPOINT, at, RTSTR, "", RTSTR, "", RTSTR, "", RTNONE),
            RTNORM);
  EXPECT_EQ(Count("INSERT"), 2);
  ASSERT_EQ(acedCommand(RTSTR, "EXPLODE", RTENAME, last, RTSTR, "", RTNONE), RTNORM);
  EXPECT_EQ(Count("INSERT"), 1);
  ASSERT_EQ(Count("LINE"), 1);
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
  // (10, 0) scaled by 2, turned by 90 degrees and moved to (100, 50).
  EXPECT_NEAR(line->startPoint().x, 100, 1e-9);
  EXPECT_NEAR(line->endPoint().x, 100, 1e-9);
  EXPECT_NEAR(line->endPoint().y, 70, 1e-9);
  line->close();
}

TEST_F(InsertExplode, an_unknown_name_or_a_zero_scale_fails_and_adds_nothing) {
  const size_t objects = acdbWorkingDatabase()->objectIds().size();
  const double at[3] = {0, 0, 0};
  AdsOutCapture quiet;
  EdClearCommandLog();
  acedCommand(RTSTR, "-INSERT", RTSTR, (dir / "没有.dwg").string().c_str(), RT3DPOINT, at, RTSTR, "", RTSTR, "",
              RTSTR, "", RTNONE);
  acedCommand(RTSTR, "-INSERT", RTSTR, (dir / "部件.dwx").string().c_str(), RT3DPOINT, at, RTREAL, 0.0, RTSTR, "",
              RTSTR, "", RTNONE);
  ASSERT_EQ(EdCommandLog().size(), 2u);
  EXPECT_EQ(EdCommandLog()[0].status, RTERROR);
  EXPECT_EQ(EdCommandLog()[1].status, RTERROR);
  EXPECT_EQ(acdbWorkingDatabase()->objectIds().size(), objects);
}
