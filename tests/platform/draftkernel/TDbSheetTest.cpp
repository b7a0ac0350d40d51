// TDbSheetTest.cpp - drawing tables: sizes, rows, merges and explode into lines and texts.
#include "ArchTestUtil.h"

#include "cad/AcDbLine.h"
#include "cad/AcDbText.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbSheet.h"

namespace {

// 3 rows x 2 columns of 8 x 20 paper mm, drawn at 1:100, inserted at (1000, 5000).
void FillSheet(TDbSheet& s) {
  EXPECT_EQ(s.InitSheet(3, 2, 8.0, 20.0), Acad::eOk);
  s.SetPScale(100.0);
  s.SetInsertPoint(XPoint(1000, 5000));
  s.SetText(0, 0, "名称(M)");
  s.SetText(0, 1, "面积");
  s.SetText(1, 0, "M-1");
  s.SetText(2, 1, "12.5");
}

TEST(TDbSheet, SizesInPaperAndDrawingUnits) {
  TDbSheet s;
  FillSheet(s);
  EXPECT_DOUBLE_EQ(s.CalTabWidth(1), 40.0);
  EXPECT_DOUBLE_EQ(s.CalTabWidth(0), 4000.0);
  EXPECT_DOUBLE_EQ(s.CalTabHeight(1, 1, 0), 2400.0) << "no title, no band";
  s.SetTitle("门窗表");
  // Title band: text height 3.5 plus two margins of at least 1 mm.
  EXPECT_DOUBLE_EQ(s.CalTabHeight(1, 1, 1), 24.0 + 5.5);
  EXPECT_DOUBLE_EQ(s.CalTabHeight(0, 0, 1), 16.0);
  EXPECT_DOUBLE_EQ(s.GetColumnWidth(1, 1), 20.0);
  EXPECT_DOUBLE_EQ(s.GetColumnWidth(1, 0), 2000.0);
  EXPECT_EQ(s.GetHeadText(0), "名称(M)");
  EXPECT_EQ(s.GetCell(5)->GetText(), "12.5") << "cells are row-major";

  XPoly2D rect;
  ASSERT_TRUE(s.GetCellRect(1, 1, rect));
  EXPECT_DOUBLE_EQ(rect[0].x, 3000.0);
  EXPECT_DOUBLE_EQ(rect[0].y, 5000.0 - 1600.0);
  EXPECT_DOUBLE_EQ(rect[2].x, 5000.0);
  EXPECT_DOUBLE_EQ(rect[2].y, 5000.0 - 800.0);
  EXPECT_FALSE(s.GetCellRect(3, 0, rect));
}

TEST(TDbSheet, RowsMoveTheirMergesAlong) {
  TDbSheet s;
  FillSheet(s);
  ASSERT_EQ(s.MergeCells(2, 1, 1, 1), Acad::eOk);
  EXPECT_EQ(s.MergeCells(1, 0, 2, 1), Acad::eInvalidInput) << "overlaps the first merge";
  EXPECT_EQ(s.MergeCells(0, 0, 3, 0), Acad::eInvalidInput) << "outside the table";
  ASSERT_EQ(s.InsertRowAt(1), Acad::eOk);
  EXPECT_EQ(s.GetRowCount(), 4);
  EXPECT_EQ(s.GetText(2, 0), "M-1");
  EXPECT_EQ(s.GetMerges()[0], (TDbSheet::Merge{2, 1, 3, 1}));
  ASSERT_EQ(s.RowCopy(2, 1), Acad::eOk);
  EXPECT_EQ(s.GetText(1, 0), "M-1");
  ASSERT_EQ(s.DelRow(3), Acad::eOk);
  EXPECT_TRUE(s.GetMerges().empty()) << "a merge left with one cell goes";
  EXPECT_EQ(s.DelRow(3), Acad::eInvalidIndex);
  EXPECT_EQ(s.InsertRowAt(9), Acad::eInvalidIndex);
  EXPECT_EQ(s.InitSheet(0, 2, 8.0, 20.0), Acad::eInvalidInput);
}

TEST(TDbSheet, ExplodeDrawsEachGridEdgeOnceAndTheTexts) {
  const struct {
    bool merge;
    int lines;
  } cases[] = {
      // 3 x 2 grid: 4 horizontal lines of 2 segments and 3 vertical lines of 3 segments.
      {false, 17},
      // Merging the head row's two cells removes the segment between them.
      {true, 16},
  };
  for (const auto& c : cases) {
    TDbSheet t;
    FillSheet(t);
    if (c.merge) {
      ASSERT_EQ(t.MergeCells(0, 0, 0, 1), Acad::eOk);
    }
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(t.explode(pieces), Acad::eOk);
    int lines = 0, texts = 0;
    for (int i = 0; i < pieces.length(); ++i) {
      auto* e = static_cast<AcDbEntity*>(pieces[i]);
      lines += AcDbLine::cast(e) != nullptr;
      texts += AcDbText::cast(e) != nullptr;
      delete e;
    }
    EXPECT_EQ(lines, c.lines);
    // Four texts; a merged range shows only its first cell's text.
    EXPECT_EQ(texts, c.merge ? 3 : 4);
  }
}

TEST(TDbSheet, RoundTripKeepsCellsMergesAndStyle) {
  auto db = NewArchDrawing();
  auto* s = new TDbSheet();
  FillSheet(*s);
  ASSERT_EQ(s->MergeCells(1, 0, 2, 0), Acad::eOk);
  s->SetTitle("热桥表");
  SGridStyle style;
  style.m_nColor = 3;
  style.m_dTextHeight = 5.0;
  s->SetGridStyle(style);
  s->GetCell(2, 0)->SetGridStyle(1);
  const AcDbObjectId id = AddToModelSpace(s, 1, db.get());
  auto copy = RoundTrip(*db);
  ASSERT_NE(copy, nullptr);
  AcDbObjectId cid;
  ASSERT_EQ(copy->getAcDbObjectId(cid, false, id.handle()), Acad::eOk);
  ReadOpen<TDbSheet> back(cid);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetText(2, 1), "12.5");
  EXPECT_EQ(back->GetMerges(), (std::vector<TDbSheet::Merge>{{1, 0, 2, 0}}));
  EXPECT_EQ(back->GetGridStyle(), style);
  EXPECT_EQ(back->GetCell(2, 0)->GetGridStyle(), 1);
  EXPECT_EQ(back->GetTitle(), "热桥表");
  EXPECT_DOUBLE_EQ(back->CalTabWidth(0), 4000.0);
}

} // namespace
