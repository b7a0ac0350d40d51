// CDynShadingMemberTest.cpp - the shading scheme picked from the working set's library and the
// shading record's hidden properties, on a small drawing.
#include "PaletteFixture.h"

#include "palette/CDynPropSet.h"
#include "palette/CDynShadingMember.h"

#include "records/CPrExtShadeData.h"
#include "records/CPrExtShadeDataList.h"
#include "records/CPrWindow.h"
#include "records/CWorkSetExtShades.h"

#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

#include "base/AdsOut.h"

namespace {

class DynShading : public PaletteDrawing {
protected:
  void SetUp() override {
    PaletteDrawing::SetUp();
    // The window opening and the wall are a pair: the scheme must be enabled on the first and not
    // on the second.
    auto* window = new TDbOpening();
    window->SetKind(TDbOpening::kWindow);
    m_window = Add(window);
    m_wall = Add(new TDbWall());
  }
  // The fixture's working set's library, made with its starting records when it has none.
  CPrExtShadeDataList& Library() {
    CPrExtShadeDataList* lib = CWorkSetExtShades::Of(&m_ws);
    EXPECT_NE(lib, nullptr);
    return *lib;
  }
  std::string Text(const VARIANT& v) {
    CComVariant c;
    // The CComVariant takes over the string without a copy and frees it on return, so a VARIANT
    // passed in here must not be used or cleared again by the caller.
    static_cast<VARIANT&>(c) = v;
    // Another type gives a marker text, so a comparison fails visibly and bstrVal isn't read from
    // a variant that holds no string.
    return c.vt == VT_BSTR ? Utf8FromBstr(c.bstrVal) : std::string("<not text>");
  }

  AcDbObjectId m_window, m_wall;
};

TEST_F(DynShading, scheme_choices_follow_the_library_and_none_without_one) {
  CPrExtShadeDataList& lib = Library();
  // Init puts the library into its starting state, so the count and the names below are known.
  lib.Init();
  CDynPropSet set;
  const SDynPropParts scheme = set.Member(30);
  EXPECT_EQ(scheme.property->GetDisplayName(), "外遮阳编号");
  EXPECT_EQ(scheme.category->GetCategoryName(), "热工");
  ASSERT_EQ(scheme.values->GetCount(), 4);
  // The two empty names differ in meaning: index 0 is the unnamed record, while index 4 lies past
  // the four records and gets an empty answer.
  const char* names[] = {"", "平板遮阳0", "百叶遮阳0", "自定义遮阳0", ""};
  for (LONG i = 0; i < 5; ++i) {
    EXPECT_EQ(scheme.values->GetValueName(i), names[i]) << i;
    EXPECT_EQ(Text(scheme.values->GetValueData(i)), names[i]) << i;
  }
  // No working set: no choices and no crash; the adapter still offers one empty choice.
  SetCurWorkSet(nullptr);
  // The parts were fetched while the working set was there and still answer 0 now, so the library
  // is looked up on each call and not kept.
  EXPECT_EQ(scheme.values->GetCount(), 0);
  EXPECT_EQ(scheme.values->GetValueName(0), "");
  SetCurWorkSet(&m_ws);
  EXPECT_TRUE(scheme.property->IsEnabled(m_window));
  EXPECT_FALSE(scheme.property->IsEnabled(m_wall));
}

TEST_F(DynShading, picking_a_scheme_copies_it_and_the_unnamed_record_clears_the_window) {
  CPrExtShadeDataList& lib = Library();
  lib.Init();
  auto* scheme = new CPrExtShadeData(SEExtShading::kSlab, "挑檐A");
  // These sizes are found again in the window's own record after the pick, which shows that the
  // data was copied along with the name.
  scheme->Slab.Ah = 800.0;
  scheme->Slab.Dh = 120.0;
  ASSERT_TRUE(lib.Append(scheme));
  CDynPropSet set;
  CDynProperty& member = *set.Member(30).property;
  CDynOpenedEntity e(m_window, true);
  ASSERT_TRUE(e);
  // A scheme is picked by its name. The write looks it up in the library and gives the window the
  // name, the shading kind and the sizes, here 800 and 120.
  member.SetValue(e.Get(), OwnedText("挑檐A"));
  EXPECT_EQ(CPrExtShadeData::GetName(e.Get()), "挑檐A");
  EXPECT_EQ(CPrWindow::GetShadingType(e.Get()), SEExtShading::kSlab);
  SESlabShading slab;
  CPrWindow::GetSlabShading(e.Get(), slab);
  EXPECT_DOUBLE_EQ(slab.Ah, 800.0);
  EXPECT_DOUBLE_EQ(slab.Dh, 120.0);
  EXPECT_EQ(Text(member.GetValue(e.Get())), "挑檐A");
  // A name the library lacks changes nothing.
  member.SetValue(e.Get(), OwnedText("不存在"));
  // The lookup comes before any change, so an unknown name leaves both the stored name and the
  // kind as they were.
  EXPECT_EQ(CPrExtShadeData::GetName(e.Get()), "挑檐A");
  EXPECT_EQ(CPrWindow::GetShadingType(e.Get()), SEExtShading::kSlab);
  // The unnamed record: no name, no shading.
  member.SetValue(e.Get(), OwnedText(""));
  EXPECT_EQ(CPrExtShadeData::GetName(e.Get()), "");
  EXPECT_EQ(CPrWindow::GetShadingType(e.Get()), SEExtShading::kNone);
  // A stored name the library no longer holds is shown as stored.
  CPrExtShadeData::SetName(e.Get(), "旧方案");
  EXPECT_EQ(Text(member.GetValue(e.Get())), "旧方案");
}

TEST_F(DynShading, record_members_are_never_shown_and_bound_to_the_window_record) {
  CDynPropSet set;
  // The numbers 31 to 52 form one block. Being disabled doesn't stop the members from working: the
  // writes below call the parts directly and still reach the record.
  for (int n = 31; n <= 52; ++n) {
    EXPECT_FALSE(set.Member(n).property->IsEnabled(m_window)) << n;
    EXPECT_EQ(set.Member(n).category->GetCategoryName(), "外遮阳") << n;
  }
  EXPECT_EQ(set.Member(33).property->GetDisplayName(), "Av");
  EXPECT_EQ(set.Member(34).property->GetDisplayName(), "Eh");
  CDynOpenedEntity e(m_window, true);
  ASSERT_TRUE(e);
  // The members write single fields of one record: 32 fills Ah with 650 and 33 fills Av with 300,
  // and neither disturbs the other.
  set.Member(32).property->SetValue(e.Get(), VariantR8(650.0));
  set.Member(33).property->SetValue(e.Get(), VariantR8(300.0));
  SESlabShading slab;
  CPrWindow::GetSlabShading(e.Get(), slab);
  EXPECT_DOUBLE_EQ(slab.Ah, 650.0);
  EXPECT_DOUBLE_EQ(slab.Av, 300.0);
  set.Member(41).property->SetValue(e.Get(), VariantR8(500.0));
  set.Member(42).property->SetValue(e.Get(), VariantR8(150.0));
  // This member stores nothing of its own; it is worked out on reading from members 41 and 42: 500
  // - 150 = 350.
  EXPECT_EQ(set.Member(43).property->GetValue(e.Get()).dblVal, 350.0) << "net spacing D - C";
  EXPECT_TRUE(set.Member(43).property->IsReadOnly());
  set.Member(47).property->SetValue(e.Get(), OwnedText("0.6"));
  EXPECT_EQ(Text(set.Member(47).property->GetValue(e.Get())), "0.600");
  set.Member(51).property->SetValue(e.Get(), OwnedText("备注文字"));
  // Reading through CPrWindow and not through the members proves that the texts arrived in the
  // window's record, the coefficient as the number 0.6.
  SEUserInputShading input;
  CPrWindow::GetInputShading(e.Get(), input);
  EXPECT_DOUBLE_EQ(input.GetSummerSC(), 0.6);
  EXPECT_EQ(input.Desc, "备注文字");
  // A value that does not convert leaves the record.
  try {
    // The property throws when called directly. A try block is used because the HRESULT inside the
    // error is checked too, not just its type.
    set.Member(32).property->SetValue(e.Get(), OwnedText("abc"));
    ADD_FAILURE() << "no error";
  } catch (const CDynPropError& err) {
    EXPECT_EQ(err.hr, DISP_E_TYPEMISMATCH);
  }
  CPrWindow::GetSlabShading(e.Get(), slab);
  EXPECT_DOUBLE_EQ(slab.Ah, 650.0);
  // The typed coefficients and transmittance are read whole: a hostile text is refused, named on
  // the command line, and the record kept (never its leading digits, never 0).
  const std::pair<int, const char*> typed[] = {{47, "夏季遮阳系数"}, {48, "冬季遮阳系数"}, {50, "η*"}};
  // There are three reasons for refusal. "abc" and "" hold no number; "1,5" and "0.3度" go on after
  // one, at the comma and at the degree sign; "nan" and "1e400" give no finite double, whose limit
  // is about 1.8e308.
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},     {"1,5", "数值后有多余字符"}, {"", "不是数值"},
      {"nan", "不是有限数值"}, {"1e400", "不是有限数值"},   {"0.3度", "数值后有多余字符"}};
  for (const auto& [member, field] : typed) {
    // The text is read once before the refused inputs, so each of them is compared with the same
    // stored value.
    const std::string before = Text(set.Member(member).property->GetValue(e.Get()));
    for (const auto& [text, why] : hostile) {
      // Each text gets its own capture, so a message from an earlier round can't satisfy the
      // search.
      AdsOutCapture out;
      try {
        set.Member(member).property->SetValue(e.Get(), OwnedText(text));
        ADD_FAILURE() << "no error for " << field << " " << text;
      } catch (const CDynPropError& err) {
        EXPECT_EQ(err.hr, DISP_E_TYPEMISMATCH);
      }
      EXPECT_EQ(Text(set.Member(member).property->GetValue(e.Get())), before) << field << " " << text;
      // The message is field, quoted text and reason in one piece, for example
      // 夏季遮阳系数“1,5”数值后有多余字符.
      EXPECT_NE(out.Text().find(std::string(field) + "“" + text + "”" + why), std::string::npos) << out.Text();
    }
  }
  // Blanks around a number are accepted, unlike other characters after it.
  set.Member(48).property->SetValue(e.Get(), OwnedText(" 0.7 "));
  EXPECT_EQ(Text(set.Member(48).property->GetValue(e.Get())), "0.700");
  // The kind's choices.
  const SDynPropParts kind = set.Member(31);
  EXPECT_EQ(kind.values->GetCount(), 4);
  EXPECT_EQ(kind.values->GetValueName(3), "活动遮阳");
  // For the shading kind the stored value is the choice index as an integer, not the name.
  EXPECT_EQ(kind.values->GetValueData(2).lVal, 2);
}

} // namespace
