// FloorTableSetupTest.cpp - the building's floor-table rows: frame mode with its four split passes,
// file mode, bad tables; the storey-number set and its text.
#include "model/SEBuilding.h"

#include "model/CFloorCodeRange.h"
#include "model/ModelSetupSettings.h"

#include "buildings/BuildingBuilder.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/FloorTable.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct SRow {
  std::vector<int> numbers;
  int flag;
  bool operator==(const SRow& o) const { return numbers == o.numbers && flag == o.flag; }
};

std::ostream& operator<<(std::ostream& os, const SRow& r) {
  os << "{";
  for (int n : r.numbers)
    os << n << " ";
  return os << "flag " << r.flag << "}";
}

template <class Row> std::vector<SRow> RowsOf(const XList<Row>& rows) {
  std::vector<SRow> out;
  for (int i = 0; i < rows.Length(); ++i) {
    SRow r{{}, rows[i].GetFlag()};
    for (int j = 0; j < rows[i].GetFloorIndexLst().Length(); ++j)
      r.numbers.push_back(rows[i].GetFloorIndexLst()[j]);
    out.push_back(r);
  }
  return out;
}

// A table line drawn as a frame with a storey outline of the given size inside it.
struct SLine {
  const char* floors;
  double outlineW, outlineD;
};

class FloorTableSetup : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
  }
  void TearDown() override {
    g_lstExpandStorey.Reset();
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  AcDbDatabase& Db() { return *m_doc->database(); }

  // Frames 30 m apart along x, each 25 m by 15 m; the outline 1 m in from the frame's corner.
  void DrawFrames(const std::vector<SLine>& lines, double height = 3000.0) {
    BuildingBuilder b(Db());
    for (size_t i = 0; i < lines.size(); ++i) {
      const XPoint o(30000.0 * static_cast<double>(i), 0);
      b.AddFrame(o, o + XPoint(25000, 15000), lines[i].floors, height);
      if (lines[i].outlineW > 0)
        b.AddSpace(MakeRectPoly(o.x + 1000, o.y + 1000, lines[i].outlineW, lines[i].outlineD), "楼层轮廓", 1);
    }
    ASSERT_TRUE(b.WriteFloorTable());
  }

  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
};

TEST_F(FloorTableSetup, frame_rows_are_split_by_the_four_passes) {
  struct Case {
    const char* what;
    int mirror;
    std::vector<int> expand;
    std::vector<SLine> lines;
    std::vector<SRow> rows;
  } cases[] = {
      {"1,3,5: one row per run, each split", 1, {}, {{"1,3,5", 20000, 10000}, {"2,4", 20000, 10000}},
       {{{1}, 1}, {{2}, 1}, {{3}, 1}, {{4}, 1}, {{5}, 1}}},
      {"runs are ordered by their first storey", 1, {},
       {{"5~6", 20000, 10000}, {"1,3", 20000, 10000}, {"2,4", 20000, 10000}},
       {{{1}, 1}, {{2}, 1}, {{3}, 1}, {{4}, 1}, {{5}, 0}, {{6}, 1}}},
      {"-1 / 1~6 / 7 smaller: storey 6 has roofs", 1, {},
       {{"-1", 20000, 10000}, {"1~6", 20000, 10000}, {"7", 10000, 10000}},
       {{{-1}, 0}, {{1, 2, 3, 4, 5}, 0}, {{6}, 1}, {{7}, 0}}},
      {"-1 smaller / 1~6 / 7 smaller: storey 1 over outdoor air too", 1, {},
       {{"-1", 10000, 10000}, {"1~6", 20000, 10000}, {"7", 10000, 10000}},
       {{{-1}, 0}, {{1}, 1}, {{2, 3, 4, 5}, 0}, {{6}, 1}, {{7}, 0}}},
      {"an excess below the area limit is no exposure", 1, {},
       {{"-1", 20000, 9999.7}, {"1~6", 20000, 10000}, {"7", 20000, 10000}},
       {{{-1}, 0}, {{1, 2, 3, 4, 5, 6}, 0}, {{7}, 0}}},
      {"a lone first row loses its lowest and highest storey", 1, {}, {{"1~4", 20000, 10000}},
       {{{1}, 1}, {{2, 3}, 0}, {{4}, 1}}},
      {"the expansion list splits the ends of the rows it names", 1, {2, 5}, {{"1~6", 20000, 10000}},
       {{{1}, 1}, {{2}, 1}, {{3, 4}, 0}, {{5}, 1}, {{6}, 1}}},
      {"the expansion list leaves inner storeys alone", 1, {3}, {{"1~6", 20000, 10000}},
       {{{1}, 1}, {{2, 3, 4, 5}, 0}, {{6}, 1}}},
      {"switched off: the rows are the lines", 0, {2},
       {{"1,3,5", 20000, 10000}, {"2,4", 20000, 10000}, {"6~9", 20000, 10000}},
       {{{1, 3, 5}, 0}, {{2, 4}, 0}, {{6, 7, 8, 9}, 0}}},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    const ScopedValue<int> mirror(g_bAutoMirrorSys, c.mirror);
    for (int n : c.expand)
      g_lstExpandStorey.Append(new int(n));
    DrawFrames(c.lines);
    SEBuilding building;
    ASSERT_TRUE(building.GetFloorSetting()) << c.what;
    EXPECT_EQ(building.IsAllInside(), 1) << c.what;
    EXPECT_EQ(RowsOf(building.GetLstFloorSet2()), c.rows) << c.what;
    EXPECT_EQ(building.GetLstFloorSet1().Length(), 0) << c.what;
  }
}

TEST_F(FloorTableSetup, frame_rows_keep_their_frame_base_height_and_outlines) {
  DrawFrames({{"1", 20000, 10000}, {"2~3", 20000, 10000}}, 2900.0);
  SEBuilding building;
  ASSERT_TRUE(building.GetFloorSetting());
  ASSERT_EQ(building.GetLstFloorSet2().Length(), 3); // "2~3" is the last row: 3 splits off
  const SEFloorSetting2& top = building.GetLstFloorSet2()[2];
  EXPECT_TRUE(top.GetCorner1().IsEqual(XPoint(30000, 0)));
  EXPECT_TRUE(top.GetCorner2().IsEqual(XPoint(55000, 15000)));
  EXPECT_TRUE(top.GetBasePoint().IsEqual(XPoint(30000, 0)));
  EXPECT_EQ(top.GetHeight(), 2900.0);
  ASSERT_EQ(top.GetOutlineLst().Length(), 1) << "the split piece keeps the outlines";
  EXPECT_NEAR(std::fabs(top.GetOutlineLst()[0].Area()), 20000.0 * 10000.0, 1e-3);
  // One entry per natural storey.
  ASSERT_EQ(building.GetLstNatureFloor2().Length(), 3);
  EXPECT_EQ(building.GetLstNatureFloor2()[2].m_dElevation, 2 * 2900.0);
  // A second reading replaces the rows instead of adding to them.
  ASSERT_TRUE(building.GetFloorSetting());
  EXPECT_EQ(building.GetLstFloorSet2().Length(), 3);
  EXPECT_EQ(building.GetLstNatureFloor2().Length(), 3);
}

TEST_F(FloorTableSetup, file_rows_are_the_table_lines) {
  const std::vector<SFloorTableLine> lines = {
      {"1", 3300.0, AcDbObjectId(), "一层.dwx"}, {"2~5", 3000.0, AcDbObjectId(), "标准层.dwx"}};
  ASSERT_EQ(SetFloorTable(lines, 1, &Db()), Acad::eOk);
  SEBuilding building;
  ASSERT_TRUE(building.GetFloorSetting());
  EXPECT_EQ(building.IsAllInside(), 0);
  EXPECT_EQ(RowsOf(building.GetLstFloorSet1()), (std::vector<SRow>{{{1}, 0}, {{2, 3, 4, 5}, 0}})) << "no passes";
  EXPECT_EQ(building.GetLstFloorSet1()[1].GetFileName(), "标准层.dwx");
  EXPECT_EQ(building.GetLstFloorSet1()[0].GetHeight(), 3300.0);
  EXPECT_EQ(building.GetLstNatureFloor1().Length(), 5);
  EXPECT_EQ(building.GetLstFloorSet2().Length(), 0);
}

TEST_F(FloorTableSetup, a_missing_or_unreadable_table_reads_as_false) {
  {
    SEBuilding building;
    EXPECT_FALSE(building.GetFloorSetting()) << "no table";
  }
  DrawFrames({{"1~x", 20000, 10000}});
  SEBuilding building;
  EXPECT_FALSE(building.GetFloorSetting()) << "a storey text that does not parse";
  EXPECT_EQ(building.GetLstFloorSet2().Length(), 0) << "the row is discarded";
}

TEST(CFloorCodeRange, adds_sorts_and_describes) {
  DList<int> list(1);
  for (int n : {2, 3, 4, 5})
    list.Append(new int(n));
  CFloorCodeRange set;
  EXPECT_EQ(set.GetDesc(), "");
  EXPECT_FALSE(set.AddFloorCodeList(list)) << "numbers were new";
  EXPECT_TRUE(set.AddFloorCodeList(list)) << "none was new";
  EXPECT_EQ(set.GetDesc(), "2~5");
  EXPECT_EQ(set.GetCodes().Length(), 4);

  struct Case {
    std::vector<int> add;
    const char* desc;
  } cases[] = {
      {{1, 2, 3, 5}, "1~3,5"}, {{-2, -1, 1}, "-2~-1,1"}, {{7}, "7"}, {{5, 1, 2}, "5,1~2"}, {{4, 6, 8}, "4,6,8"},
  };
  for (const Case& c : cases) {
    CFloorCodeRange r;
    for (int n : c.add)
      EXPECT_TRUE(r.AddFloorCode(n));
    EXPECT_FALSE(r.AddFloorCode(c.add[0])) << "present already";
    EXPECT_EQ(r.GetDesc(), c.desc);
    CFloorCodeRange copy;
    copy.AddFloorCode(99);
    copy.CopyFrom(r);
    EXPECT_EQ(copy.GetDesc(), c.desc) << "copy keeps the order";
    EXPECT_FALSE(copy.Has(99));
    r.SortInc();
    EXPECT_TRUE(r.Has(c.add[0]));
  }
  CFloorCodeRange unsorted;
  for (int n : {5, 1, 2})
    unsorted.AddFloorCode(n);
  unsorted.SortInc();
  EXPECT_EQ(unsorted.GetDesc(), "1~2,5");
}

} // namespace
