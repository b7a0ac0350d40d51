// NodeTableTest.cpp - the node table: the empty table as placed, the template drawing inserted and
// exploded (by file the first time, by block name the second), a missing template changing nothing,
// a failed insertion never exploding the user's own entity, and the splitting of paths.
#include "NodeTable.h"
#include "BridgeModes.h"

#include "support/ScopedGlobals.h"

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbSheet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLine.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdSelection.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class NodeTable : public ::testing::Test {
protected:
  void SetUp() override {
    previous = acDocManager->curDocument();
    ASSERT_NE(acDocManager->newDocument(), nullptr);
  }
  void TearDown() override {
    acDocManager->closeDocument(acDocManager->curDocument());
    if (previous)
      acDocManager->setCurDocument(previous);
  }
  AcApDocument* previous = nullptr;
};

std::vector<AcDbObjectId> Sheets() {
  std::vector<AcDbObjectId> ids;
  GetEntByDxf("QEL_SHEET", ids);
  return ids;
}

std::string CurrentLayer() {
  resbuf rb{};
  acedGetVar("CLAYER", &rb);
  std::string s = rb.resval.rstring ? rb.resval.rstring : "";
  acutDelString(rb.resval.rstring);
  return s;
}

size_t ObjectCount() { return acdbWorkingDatabase()->objectIds().size(); }

} // namespace

TEST(SplitPath, drive_folder_name_and_extension) {
  struct Case {
    const char* path;
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
  } cases[] = {
      {"C:\\vesk\\sys\\节点表\\节点表-模板.dwg", "C:", "\\vesk\\sys\\节点表\\", "节点表-模板", ".dwg"},
      {"/data/sys/a.b.dwx", "", "/data/sys/", "a.b", ".dwx"},
      {"name", "", "", "name", ""},
      {"dir/.hidden", "", "dir/", ".hidden", ""},
  };
  for (const Case& c : cases) {
    const SSplitPath p = SplitPath(c.path);
    EXPECT_EQ(p.drive, c.drive) << c.path;
    EXPECT_EQ(p.dir, c.dir) << c.path;
    EXPECT_EQ(p.fname, c.fname) << c.path;
    EXPECT_EQ(p.ext, c.ext) << c.path;
  }
}

TEST_F(NodeTable, the_empty_table_has_the_nine_heads_title_scale_and_a_ready_layer) {
  AssureLayer(kNodeTableLayer, kLayerOff | kLayerFrozen | kLayerLocked);
  ASSERT_TRUE(PlaceEmptyNodeTable(XPoint(1000, 2000)));
  const std::vector<AcDbObjectId> ids = Sheets();
  ASSERT_EQ(ids.size(), 1u);
  TDbSheet* sheet = nullptr;
  ASSERT_EQ(acdbOpenObject(sheet, ids[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(sheet->GetRowCount(), 2) << "heads and the first node row";
  EXPECT_EQ(sheet->GetColCount(), 9);
  for (int c = 0; c < 9; ++c)
    EXPECT_EQ(sheet->GetHeadText(c), kNodeTableHeads[c]) << c;
  EXPECT_EQ(sheet->GetHeadText(1), "外墙-屋顶(WR)");
  EXPECT_EQ(sheet->GetHeadText(8), "门窗下口(WD)");
  EXPECT_EQ(sheet->GetText(1, 0), "1");
  EXPECT_EQ(sheet->GetTitle(), "线性热桥节点表");
  EXPECT_TRUE(sheet->GetTitleFlag());
  EXPECT_EQ(sheet->GetColHead(), 1);
  EXPECT_EQ(sheet->GetPScale(), 15.0);
  EXPECT_DOUBLE_EQ(sheet->GetColumnWidth(0, 1), 15.0);
  EXPECT_DOUBLE_EQ(sheet->GetColumnWidth(1, 1), 400.0 / 3.0);
  EXPECT_DOUBLE_EQ(sheet->GetGridStyle().m_dTextHeight, 5.0);
  EXPECT_EQ(sheet->GetInsertPoint().x, 1000);
  EXPECT_EQ(sheet->GetInsertPoint().y, 2000);
  EXPECT_EQ(sheet->layerId(), GetLayerIdFromString(kNodeTableLayer));
  sheet->close();
  EXPECT_EQ(GetLayerState(kNodeTableLayer) & 63, 1 + 4 + 16) << "on, thawed, unlocked";
}

TEST_F(NodeTable, the_template_is_inserted_by_file_then_by_block_name_and_exploded) {
  ScopedAppRoot root(VESK_DATA_DIR);
  ads_name before;
  AddToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  ASSERT_EQ(acdbEntLast(before), RTNORM);
  const std::string layerBefore = CurrentLayer();
  ASSERT_TRUE(PlaceTemplateNodeTable(XPoint(0, 0)));
  EXPECT_EQ(CurrentLayer(), layerBefore);
  ASSERT_EQ(Sheets().size(), 1u) << "the template's table, exploded out of its block";
  EdClearCommandLog();
  ASSERT_TRUE(PlaceTemplateNodeTable(XPoint(5000, 0)));
  EXPECT_EQ(CurrentLayer(), layerBefore);
  const std::vector<AcDbObjectId> ids = Sheets();
  ASSERT_EQ(ids.size(), 2u);
  // The second insertion names the block, not the file.
  ASSERT_FALSE(EdCommandLog().empty());
  EXPECT_EQ(EdCommandLog()[0].args.at(1), "节点表-模板");
  TDbSheet* sheet = nullptr;
  ASSERT_EQ(acdbOpenObject(sheet, ids[1], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(sheet->GetHeadText(0), "行号");
  EXPECT_EQ(sheet->GetTitle(), "线性热桥节点表");
  EXPECT_NEAR(sheet->GetInsertPoint().x, 5000, 1e-9);
  EXPECT_EQ(sheet->layerId(), GetLayerIdFromString(kNodeTableLayer));
  sheet->close();
  std::vector<AcDbObjectId> refs;
  GetEntByDxf("INSERT", refs);
  EXPECT_TRUE(refs.empty()) << "both references were exploded";
}

TEST_F(NodeTable, a_missing_template_changes_nothing) {
  const std::filesystem::path empty =
      std::filesystem::path(GetTempFolder()) / ("bridge-no-template-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty / "sys");
  ScopedAppRoot root(empty.string());
  const size_t count = ObjectCount();
  AdsOutCapture out;
  EXPECT_FALSE(PlaceTemplateNodeTable(XPoint(0, 0)));
  EXPECT_NE(out.Text().find("找不到节点表模板"), std::string::npos) << out.Text();
  EXPECT_EQ(ObjectCount(), count);
  EXPECT_EQ(GetLayerState(kNodeTableLayer), 0);
  std::error_code ec;
  std::filesystem::remove_all(empty, ec);
}

TEST_F(NodeTable, a_failed_insertion_explodes_nothing_of_the_user) {
  // The user's last entity is a block reference: a failed insertion must leave it whole.
  AcDbBlockTableRecord* rec = new AcDbBlockTableRecord();
  rec->setName("用户块");
  const AcDbObjectId block = AddBlock(rec, 0);
  ASSERT_FALSE(block.isNull());
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  if (rec->appendAcDbEntity(line) == Acad::eOk)
    line->close();
  rec->close();
  AddToModelSpace(new AcDbBlockReference(AcGePoint3d(0, 0, 0), block));
  const size_t count = ObjectCount();
  AcDbObjectId id;
  AdsOutCapture out;
  EXPECT_FALSE(InsertDrawingBlock(id, "/nonexistent/节点表-模板.dwg", XPoint(0, 0), 1.0, 0.0, true));
  EXPECT_TRUE(id.isNull());
  EXPECT_NE(out.Text().find("未能插入图形"), std::string::npos) << out.Text();
  EXPECT_EQ(ObjectCount(), count);
  std::vector<AcDbObjectId> refs;
  GetEntByDxf("INSERT", refs);
  EXPECT_EQ(refs.size(), 1u);
}
