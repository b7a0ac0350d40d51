// MaterialRectTest.cpp - material rectangles: the material texts in extended data, the twelve tips
// (a kind-4 side, cell counts at the distance tolerance and at a half), the air sides filled over a
// mixed selection, the edit hook's answer without a dialog, the tips through the library's object
// hooks, and the copy of every filed field.
#include "MaterialRect.h"
#include "MatRectTestUtil.h"

#include "draftkernel/ObjectHooks.h"

#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "cad/AcDbLine.h"
#include "cad/AcutResbuf.h"
#include "cad/EdObjectRequests.h"
#include "cad/EdSelection.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MaterialRect = MatRectDrawing;

// Changes one rectangle of the drawing through a function of it.
template <class F> void MaterialRectChange(AcDbObjectId id, F f) {
  // ASSERT_EQ returns from this function only, so after a failed open f is not run but the calling
  // test goes on with the rectangle unchanged.
  TDbRect* raw = nullptr;
  ASSERT_EQ(acdbOpenObject(raw, id, AcDb::kForWrite), Acad::eOk);
  // The guard holds the rectangle open until this function returns. Callers read the same
  // rectangle right afterwards, so it must not stay open for write beyond that.
  AcDbOpened<TDbRect> rect(raw);
  f(*rect);
}

// The 7 and 9 are filler that the expected and the stored sides both carry, so comparing whole
// sides also notices code that disturbs the two values no test sets itself.
SBoundarySpec MaterialRectSide(int kind, double coef = 0.0, double temp = 0.0) {
  SBoundarySpec s;
  s.m_nKind = kind;
  s.m_dCoef = coef;
  s.m_dValue2 = 7.0;
  s.m_dTemp = temp;
  s.m_dValue4 = 9.0;
  return s;
}

// The open is checked with EXPECT because gtest's ASSERT macros return without a value, which does
// not compile in a function that returns a vector.
std::vector<SObjectTip> TipsOf(AcDbObjectId id) {
  std::vector<SObjectTip> tips;
  AcDbObject* raw = nullptr;
  EXPECT_EQ(acdbOpenObject(raw, id, AcDb::kForRead), Acad::eOk);
  AcDbOpened<AcDbObject> obj(raw);
  EXPECT_TRUE(GetMaterialRectTips(obj.get(), tips));
  return tips;
}

} // namespace

TEST(BoundaryKindName, the_five_kinds_and_anything_else) {
  // The index is the kind. Kinds 0 and 4 share one text, so the name alone cannot tell them apart.
  const char* names[] = {"材料", "绝热", "室内", "室外", "材料"};
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(GetBoundaryKindName(k), names[k]) << k;
  EXPECT_EQ(GetBoundaryKindName(5), "");
  EXPECT_EQ(GetBoundaryKindName(-1), "");
}

TEST_F(MaterialRect, material_texts_round_trip_and_read_empty_when_never_written) {
  const AcDbObjectId id = AddMatRect(0, 0, 100, 100);
  {
    TDbRect* raw = nullptr;
    ASSERT_EQ(acdbOpenObject(raw, id, AcDb::kForWrite), Acad::eOk);
    AcDbOpened<TDbRect> rect(raw);
    // Filled beforehand so that a failed read which clears or overwrites its output would show.
    std::string text = "kept";
    EXPECT_FALSE(GetRectXData(rect.get(), kMatHeatStoreApp, text));
    EXPECT_EQ(text, "kept") << "a value never written is not found";
    ASSERT_TRUE(SetRectXData(rect.get(), kMatHeatStoreApp, "3.59"));
    ASSERT_TRUE(SetRectXData(rect.get(), kMatCommentsApp, "块材 #1"));
    // A second write under the same name replaces the first: 3.59 becomes 10.63. It comes after
    // the comment text is written, so the reads below also show that the entries do not disturb
    // each other.
    ASSERT_TRUE(SetRectXData(rect.get(), kMatHeatStoreApp, "10.63"));
    // Extended data whose second item is no text is not a material text.
    ASSERT_TRUE(acdbRegApp(kMatDensityApp));
    // Group 1001 names the application and 1070 holds a 16-bit integer, where a material text
    // would have a string. This goes through setXData directly, which needs the name registered
    // first.
    resbuf* odd = acutBuildList(1001, kMatDensityApp, 1070, 5, 0);
    ASSERT_EQ(rect->setXData(odd), Acad::eOk);
    // setXData does not take over the list, so the caller frees it.
    acutRelRb(odd);
  }
  // The block above has ended its write access, so these reads see what was stored in the drawing
  // rather than an object still being changed.
  std::string text;
  TDbRect* raw = nullptr;
  ASSERT_EQ(acdbOpenObject(raw, id, AcDb::kForRead), Acad::eOk);
  AcDbOpened<TDbRect> rect(raw);
  ASSERT_TRUE(GetRectXData(rect.get(), kMatHeatStoreApp, text));
  EXPECT_EQ(text, "10.63");
  ASSERT_TRUE(GetRectXData(rect.get(), kMatCommentsApp, text));
  EXPECT_EQ(text, "块材 #1");
  // Emptied because it still holds the comment text; the last check can then show that neither
  // failed read put anything in it.
  text.clear();
  EXPECT_FALSE(GetRectXData(rect.get(), kMatDensityApp, text));
  EXPECT_FALSE(GetRectXData(rect.get(), kMatSpecificHeatApp, text));
  EXPECT_TRUE(text.empty());
}

TEST_F(MaterialRect, tips_name_the_sides_and_count_the_cells) {
  const AcDbObjectId id = AddMatRect(0, 0, 105, 100, 0.19, 12);
  MaterialRectChange(id, [](TDbRect& r) {
    r.SetMatName("M3#加气混凝土");
    r.SetHatchPattern("ANSI31");
    r.SetUnitX(30.0); // 105 / 30 = 3.5: halves go away from zero
    // Plain division would give 100 / 0.001 = 100000 cells here.
    r.SetUnitY(0.001); // at the distance tolerance: one cell
    r.SetTopBound(MaterialRectSide(4));
    r.SetBottomBound(MaterialRectSide(1));
    r.SetLeftBound(MaterialRectSide(2));
    r.SetRightBound(MaterialRectSide(3));
  });
  const std::vector<SObjectTip> tips = TipsOf(id);
  // Tips are compared by position, so their order is part of what is fixed here, as are the
  // formats: three decimals for the conductivity (0.19 reads 0.190) and one for the sizes.
  const std::vector<std::pair<std::string, std::string>> want = {
      {"矩形编号", "12"},   {"材料  ID", "M3#加气混凝土"}, {"材料图案", "ANSI31"}, {"导热系数", "0.190"},
      {"矩形尺寸X", "105.0"}, {"矩形尺寸Y", "100.0"},   {"X分格数", "4"},       {"Y分格数", "1"},
      {"上边界", "材料"},   {"下边界", "绝热"},         {"左边界", "室内"},     {"右边界", "室外"}};
  // Must stop the test on a mismatch, since the loop indexes tips by the length of want.
  ASSERT_EQ(tips.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(tips[i].label, want[i].first) << i;
    EXPECT_EQ(tips[i].value, want[i].second) << i;
  }
  // A cell size of 0, or one just above the tolerance.
  MaterialRectChange(id, [](TDbRect& r) {
    r.SetUnitX(0.0);
    r.SetUnitY(25.0);
  });
  const std::vector<SObjectTip> again = TipsOf(id);
  // Entries 6 and 7 are the cell counts in x and y. A cell size of 0 counts as one cell instead of
  // being divided by, and 100 / 25 gives 4.
  EXPECT_EQ(again[6].value, "1");
  EXPECT_EQ(again[7].value, "4");
}

TEST_F(MaterialRect, tips_answer_only_for_material_rectangles) {
  const AcDbObjectId plain = AddMatRect(0, 0, 100, 100, 1.0, 0, TDbRect::kPlain);
  const AcDbObjectId line = AddToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  for (AcDbObjectId id : {plain, line}) {
    AcDbObject* raw = nullptr;
    ASSERT_EQ(acdbOpenObject(raw, id, AcDb::kForRead), Acad::eOk);
    AcDbOpened<AcDbObject> obj(raw);
    // Starts with one entry, so a refusing call that clears the list would be noticed as well as
    // one that adds to it.
    std::vector<SObjectTip> tips{{"前", "有"}};
    EXPECT_FALSE(GetMaterialRectTips(obj.get(), tips));
    EXPECT_EQ(tips.size(), 1u) << "nothing added";
  }
  std::vector<SObjectTip> none;
  EXPECT_FALSE(GetMaterialRectTips(nullptr, none));
}

TEST_F(MaterialRect, air_values_fill_only_the_air_sides_of_the_rectangles) {
  const AcDbObjectId a = AddMatRect(0, 0, 100, 100);
  const AcDbObjectId b = AddMatRect(100, 0, 200, 100);
  // The line goes first in the list given to ApplyAirParameters, which shows that an object of
  // another class is passed over without ending the run.
  const AcDbObjectId line = AddToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)));
  MaterialRectChange(a, [](TDbRect& r) {
    r.SetTopBound(MaterialRectSide(2, 1.0, 1.0));
    r.SetBottomBound(MaterialRectSide(3, 1.0, 1.0));
    r.SetLeftBound(MaterialRectSide(4, 1.0, 1.0));
    r.SetRightBound(MaterialRectSide(0, 1.0, 1.0));
  });
  // Only two sides are set; the bottom and left of b stay adiabatic from AddMatRect.
  MaterialRectChange(b, [](TDbRect& r) {
    r.SetTopBound(MaterialRectSide(1, 2.0, 2.0));
    r.SetRightBound(MaterialRectSide(3, 2.0, 2.0));
  });
  SAirValues air;
  air.inCoef = 8.7;
  air.inTemp = 18.0;
  air.outCoef = 23.0;
  air.outTemp = -10.0;
  ApplyAirParameters(std::vector<AcDbObjectId>{line, a, b}, air);
  const auto ra = ReadRect(a);
  const auto rb = ReadRect(b);
  // Kind 2 takes the indoor pair (8.7, 18) and kind 3 the outdoor pair (23, -10). The other two
  // values of the side must remain 7 and 9.
  EXPECT_EQ(ra->GetTopBound(), MaterialRectSide(2, 8.7, 18.0));
  EXPECT_EQ(ra->GetBottomBound(), MaterialRectSide(3, 23.0, -10.0));
  EXPECT_EQ(ra->GetLeftBound(), MaterialRectSide(4, 1.0, 1.0)) << "kind 4 is no air side";
  EXPECT_EQ(ra->GetRightBound(), MaterialRectSide(0, 1.0, 1.0));
  EXPECT_EQ(rb->GetTopBound(), MaterialRectSide(1, 2.0, 2.0));
  EXPECT_EQ(rb->GetRightBound(), MaterialRectSide(3, 23.0, -10.0));
  AcDbLine* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, line, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(l->endPoint(), AcGePoint3d(5, 5, 0));
  l->close();
}

TEST_F(MaterialRect, the_selection_filter_takes_material_rectangles_only) {
  const AcDbObjectId a = AddMatRect(0, 0, 100, 100);
  AddMatRect(200, 0, 300, 100, 1.0, 0, TDbRect::kPlain);
  AddToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)));
  const AcDbObjectId b = AddMatRect(100, 0, 200, 100);
  ads_name ss;
  ASSERT_EQ(SelectAllMatRects(ss), RTNORM);
  // The comparison is ordered: a then b, as they were added, with the plain rectangle and the line
  // between them left out.
  EXPECT_EQ(SelectionIds(ss), (std::vector<AcDbObjectId>{a, b}));
  // A selection set stays allocated in the host until it is freed, and the host allows only a
  // limited number at once.
  acedSSFree(ss);
}

TEST_F(MaterialRect, with_the_flag_the_edit_hook_answers_without_a_dialog) {
  const AcDbObjectId material = AddMatRect(0, 0, 100, 100);
  const AcDbObjectId plain = AddMatRect(200, 0, 300, 100, 1.0, 0, TDbRect::kPlain);
  const AcDbObjectId line = AddToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)));
  // A dialog would read this script, find no action and be cancelled, saying so.
  CUiTextLines lines("");
  CUiScriptResponder responder(lines);
  // Declared after the responder, so it is destroyed first and never outlives the object it points
  // to.
  CUiResponderScope scope(&responder);
  AdsOutCapture out;
  EXPECT_TRUE(EditMaterialRect(material, true));
  EXPECT_FALSE(EditMaterialRect(plain, true));
  // The flag is false only for objects the hook turns down, a plain rectangle and a line, so even
  // these calls must return before reaching a dialog.
  EXPECT_FALSE(EditMaterialRect(plain, false));
  EXPECT_FALSE(EditMaterialRect(line, false));
  EXPECT_EQ(out.Text(), "") << "no dialog was shown";
}

TEST_F(MaterialRect, the_library_hooks_answer_the_hosts_tip_and_edit_requests) {
  const AcDbObjectId material = AddMatRect(0, 0, 100, 100, 1.0, 3);
  const AcDbObjectId plain = AddMatRect(200, 0, 300, 100, 1.0, 0, TDbRect::kPlain);
  // Holds only if no earlier test left its functions registered, which is why this test removes
  // both at its end.
  EXPECT_TRUE(EdRequestObjectTips(material).empty()) << "nobody answers before the functions are added";
  ASSERT_TRUE(AddObjQueryFun(GetMaterialRectTips));
  ASSERT_TRUE(AddObjEditFun(EditMaterialRect));
  // A second add of the same function is refused, so the single removal below is enough to take it
  // out.
  EXPECT_FALSE(AddObjQueryFun(GetMaterialRectTips)) << "once";
  const auto tips = EdRequestObjectTips(material);
  ASSERT_EQ(tips.size(), 12u);
  EXPECT_EQ(tips[0], (std::pair<std::string, std::string>("矩形编号", "3")));
  EXPECT_TRUE(EdRequestObjectTips(plain).empty());
  // The material rectangle is edited through the call that carries the flag. EdRequestObjectEdit
  // has no such argument, so it gets this rectangle only after the edit function is removed.
  EXPECT_TRUE(EditObjectByHooks(material, true));
  EXPECT_FALSE(EdRequestObjectEdit(plain));
  EXPECT_TRUE(RemoveObjQueryFun(GetMaterialRectTips));
  EXPECT_TRUE(RemoveObjEditFun(EditMaterialRect));
  // Removing a function that is no longer registered returns false.
  EXPECT_FALSE(RemoveObjEditFun(EditMaterialRect));
  EXPECT_TRUE(EdRequestObjectTips(material).empty()) << "the host's handlers went with the last function";
  EXPECT_FALSE(EdRequestObjectEdit(material));
}

TEST_F(MaterialRect, a_copy_takes_every_filed_field) {
  // These edges give centre ((10 + 110) / 2, (20 + 70) / 2) = (60, 45) and sizes 100 by 50, the
  // values expected of the copy.
  const AcDbObjectId id = AddMatRect(10, 20, 110, 70, 0.81, 42);
  MaterialRectChange(id, [](TDbRect& r) {
    r.SetMatName("M2#砖#1");
    r.SetHatchPattern("AR-BRSTD");
    r.SetHumiConduct(0.0667);
    // The cell sizes differ from each other, as do the four sides below, so a copy that swaps x
    // with y or one side with another fails.
    r.SetUnitX(12.5);
    r.SetUnitY(7.5);
    r.SetPScale(50.0);
    r.SetTopBound(MaterialRectSide(2, 8.7, 18));
    r.SetBottomBound(MaterialRectSide(3, 23, -10));
    r.SetLeftBound(MaterialRectSide(4));
    r.SetRightBound(MaterialRectSide(0));
  });
  const auto source = ReadRect(id);
  // A new rectangle that was never added to a drawing, so whatever it holds beyond its defaults
  // came from the copy.
  TDbRect target;
  ASSERT_TRUE(CopyRectFields(source.get(), &target));
  EXPECT_EQ(target.GetBlockIndex(), 42u);
  EXPECT_EQ(target.GetMatName(), "M2#砖#1");
  EXPECT_EQ(target.GetHatchPattern(), "AR-BRSTD");
  // Exact comparison of doubles is right here, because a copied value must be identical and not
  // merely close.
  EXPECT_EQ(target.GetConductivity(), 0.81);
  EXPECT_EQ(target.GetHumiConduct(), 0.0667);
  EXPECT_EQ(target.GetCenter(), XPoint(60, 45));
  EXPECT_EQ(target.GetSizeX(), 100.0);
  EXPECT_EQ(target.GetSizeY(), 50.0);
  EXPECT_EQ(target.GetUnitX(), 12.5);
  EXPECT_EQ(target.GetUnitY(), 7.5);
  EXPECT_EQ(target.GetPScale(), 50.0);
  EXPECT_EQ(target.GetTopBound(), MaterialRectSide(2, 8.7, 18));
  EXPECT_EQ(target.GetBottomBound(), MaterialRectSide(3, 23, -10));
  EXPECT_EQ(target.GetLeftBound(), MaterialRectSide(4));
  EXPECT_EQ(target.GetRightBound(), MaterialRectSide(0));
  EXPECT_FALSE(CopyRectFields(nullptr, &target));
}
