// TDbSymbComposingTest.cpp - the composed leader annotation: its points, text and option, the
// default base length, the print scale, filing of the new fields, and what explode gives: exactly
// one TDbText per text line, in line order, and lines for the leader and the base lines.
#include "draftkernel/TDbSymbComposing.h"

#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbTextStyleTable.h"
#include "cad/AcDbTextStyleTableRecord.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The exploded pieces, owned.
std::vector<std::unique_ptr<AcDbEntity>> Explode(const AcDbEntity& e) {
  AcDbVoidPtrArray parts;
  EXPECT_EQ(e.explode(parts), Acad::eOk);
  std::vector<std::unique_ptr<AcDbEntity>> out;
  for (int i = 0; i < parts.length(); ++i)
    out.emplace_back(static_cast<AcDbEntity*>(parts[i]));
  return out;
}

TEST(TDbSymbComposing, start_and_end_points_make_the_leader) {
  TDbSymbComposing c;
  EXPECT_EQ(c.GetStartPoint(), XPoint());
  ASSERT_EQ(c.SetStartPoint(XPoint(1, 2)), Acad::eOk);
  ASSERT_EQ(c.GetLeader().GetCount(), 1u);
  ASSERT_EQ(c.SetEndPoint(XPoint(5, -7)), Acad::eOk);
  ASSERT_EQ(c.GetLeader().GetCount(), 2u);
  EXPECT_EQ(c.GetStartPoint(), XPoint(1, 2));
  EXPECT_EQ(c.GetEndPoint(), XPoint(5, -7));
  // Setting them again moves the ends, not the count.
  c.SetStartPoint(XPoint(0, 0));
  c.SetEndPoint(XPoint(9, 9));
  EXPECT_EQ(c.GetLeader().GetCount(), 2u);
  EXPECT_EQ(c.GetStartPoint(), XPoint(0, 0));
  EXPECT_EQ(c.GetEndPoint(), XPoint(9, 9));
  // An end point alone starts and ends there.
  TDbSymbComposing e;
  e.SetEndPoint(XPoint(3, 4));
  EXPECT_EQ(e.GetStartPoint(), XPoint(3, 4));
  EXPECT_EQ(e.GetEndPoint(), XPoint(3, 4));
}

TEST(TDbSymbComposing, text_splits_into_lines_and_joins_back) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"砖, 厚度(mm):240\n保温, 厚度(mm):50", {"砖, 厚度(mm):240", "保温, 厚度(mm):50"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\n", {"a", ""}},
  };
  for (const auto& c : cases) {
    TDbSymbComposing s;
    ASSERT_EQ(s.SetText(c.text), Acad::eOk);
    EXPECT_EQ(s.GetLines(), c.lines) << c.text;
    EXPECT_EQ(s.GetText(), c.text);
  }
}

TEST(TDbSymbComposing, default_base_length_holds_the_longest_line) {
  TDbSymbComposing s;
  // 3.5 mm on paper: "砖" is 2 bytes, "abcd" 4 bytes, the longest line 2 + 1 + 2 = 5 bytes.
  s.SetText("abcd\n砖a砖");
  EXPECT_DOUBLE_EQ(s.GetDefaultTextBaseLen(0), 5 * 0.5 * 3.5);
  EXPECT_DOUBLE_EQ(s.GetDefaultTextBaseLen(1), 5 * 0.5 * 3.5 + 3.5);
  // The print scale keeps the paper height, so the paper length stays.
  ASSERT_EQ(s.SetPScale(30.0), Acad::eOk);
  EXPECT_DOUBLE_EQ(s.GetTextHeight(), 3.5 * 30.0);
  EXPECT_DOUBLE_EQ(s.GetDefaultTextBaseLen(1), 5 * 0.5 * 3.5 + 3.5);
  EXPECT_EQ(s.SetPScale(0.0), Acad::eInvalidInput);
  EXPECT_EQ(s.SetOption(256), Acad::eOutOfRange);
  EXPECT_EQ(s.SetTextBaseLen(-1.0), Acad::eInvalidInput);
  TDbSymbComposing none;
  EXPECT_DOUBLE_EQ(none.GetDefaultTextBaseLen(0), 0.0);
}

TEST(TDbSymbComposing, explode_gives_one_text_per_line_in_order_and_lines_else) {
  for (int option : {0, 1}) {
    TDbSymbComposing s;
    s.SetStartPoint(XPoint(100, 900));
    s.SetEndPoint(XPoint(-200, 900));
    s.SetText("第一\n第二\n第三");
    s.SetOption(option);
    s.SetPScale(30.0);
    s.SetTextBaseLen(10.0);
    const auto pieces = Explode(s);
    std::vector<std::string> texts;
    int lines = 0;
    for (const auto& p : pieces) {
      if (p->isA() == TDbText::desc())
        texts.push_back(TDbText::cast(p.get())->GetText());
      else if (AcDbLine::cast(p.get()))
        ++lines;
      else
        ADD_FAILURE() << "unexpected piece " << p->isA()->name();
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"第一", "第二", "第三"})) << option;
    // The leader, and a base line under every line (option 1) or the first only (option 0).
    EXPECT_EQ(lines, 1 + (option ? 3 : 1)) << option;
    // The leader runs from the start to the end point; the first base line from the end point,
    // the base length at the print scale.
    const auto* leader = AcDbLine::cast(pieces[0].get());
    ASSERT_NE(leader, nullptr);
    EXPECT_TRUE(leader->startPoint().isEqualTo(AcGePoint3d(100, 900, 0)));
    EXPECT_TRUE(leader->endPoint().isEqualTo(AcGePoint3d(-200, 900, 0)));
    const auto* first = TDbText::cast(pieces[1].get());
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->GetHeight(), 105.0);
    EXPECT_DOUBLE_EQ(first->GetPScale(), 30.0);
    EXPECT_EQ(first->GetPosition(), XPoint(-200 + 52.5, 900 + 26.25));
    const auto* base = AcDbLine::cast(pieces[2].get());
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->startPoint().isEqualTo(AcGePoint3d(-200, 900, 0)));
    EXPECT_TRUE(base->endPoint().isEqualTo(AcGePoint3d(-200 + 300, 900, 0)));
    // The second line one pitch (1.6 heights) lower.
    const auto* second = TDbText::cast(pieces[3].get());
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->GetPosition().y, 900 - 1.6 * 105 + 26.25, 1e-9);
  }
  // No text: the leader alone.
  TDbSymbComposing empty;
  empty.SetStartPoint(XPoint(0, 0));
  empty.SetEndPoint(XPoint(0, -10));
  EXPECT_EQ(Explode(empty).size(), 1u);
}

TEST(TDbSymbComposing, texts_carry_the_style_and_new_fields_survive_filing) {
  RegisterArchEntities();
  AcDbDatabase db;
  AcDbTextStyleTable* tt = nullptr;
  ASSERT_EQ(db.getTextStyleTable(tt, AcDb::kForWrite), Acad::eOk);
  auto* style = new AcDbTextStyleTableRecord();
  style->setName("STANDARD9");
  AcDbObjectId styleId;
  ASSERT_EQ(tt->add(styleId, style), Acad::eOk);
  style->close();
  tt->close();
  EXPECT_EQ(GetTextStyleId("STANDARD9", &db), styleId);
  EXPECT_TRUE(GetTextStyleId("NOSUCH", &db).isNull()) << "no fall-back to the current style";

  auto* s = new TDbSymbComposing();
  s->SetStartPoint(XPoint(1, 2));
  s->SetEndPoint(XPoint(3, 4));
  s->SetText("x\ny");
  s->SetTextStyle(styleId);
  s->SetOption(1);
  s->SetTextBaseLen(12.5);
  s->SetPScale(50.0);
  const AcDbObjectId id = AddToModelSpace(s, 1, &db);
  ASSERT_FALSE(id.isNull());
  const std::string path = ::testing::TempDir() + "composing-" + std::to_string(::getpid()) + ".dwx";
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  AcDbDatabase back(false);
  ASSERT_EQ(back.readDwgFile(path.c_str()), Acad::eOk);
  std::remove(path.c_str());
  std::vector<AcDbObjectId> ids;
  ASSERT_EQ(GetEntByDxf("QEL_COMPOSING", ids, 0, &back), 1);
  TDbSymbComposing* r = nullptr;
  ASSERT_EQ(acdbOpenObject(r, ids[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(r->GetText(), "x\ny");
  EXPECT_EQ(r->GetOption(), 1);
  EXPECT_DOUBLE_EQ(r->GetTextBaseLen(), 12.5);
  EXPECT_DOUBLE_EQ(r->GetPScale(), 50.0);
  EXPECT_DOUBLE_EQ(r->GetTextHeight(), 175.0);
  EXPECT_EQ(r->GetTextStyle(), GetTextStyleId("STANDARD9", &back));
  const auto pieces = Explode(*r);
  r->close();
  int texts = 0;
  for (const auto& p : pieces)
    if (const TDbText* t = TDbText::cast(p.get())) {
      EXPECT_EQ(t->GetStyleName(), "STANDARD9");
      ++texts;
    }
  EXPECT_EQ(texts, 2);
}

TEST(TDbText, print_scale_keeps_the_paper_height_and_scaling_grows_the_text) {
  TDbText t;
  EXPECT_DOUBLE_EQ(t.GetHeight(), TDbText::kDefaultHeight * TDbText::kDefaultPScale);
  ASSERT_EQ(t.SetPScale(30.0), Acad::eOk);
  EXPECT_DOUBLE_EQ(t.GetHeight(), 105.0);
  EXPECT_EQ(t.SetPScale(-1.0), Acad::eInvalidInput);
  t.SetPosition(XPoint(10, 20));
  ASSERT_EQ(t.transformBy(AcGeMatrix3d::scaling(3.0, AcGePoint3d::kOrigin)), Acad::eOk);
  EXPECT_DOUBLE_EQ(t.GetHeight(), 315.0);
  EXPECT_EQ(t.GetPosition(), XPoint(30, 60));
  // A turn or a move keeps the height.
  ASSERT_EQ(t.transformBy(AcGeMatrix3d::rotation(0.7, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin)), Acad::eOk);
  ASSERT_EQ(t.transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 5, 0))), Acad::eOk);
  EXPECT_NEAR(t.GetHeight(), 315.0, 1e-9);
}

} // namespace
