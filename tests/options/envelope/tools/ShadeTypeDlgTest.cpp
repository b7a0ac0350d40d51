// ShadeTypeDlgTest.cpp - the external shading types: the name and kind input, adding with the
// defaults, same-name refusals, import under a free name, deleting and the windows that named the
// type, the page lock, the refresh of derived fields when the focus leaves, the two louvre forms,
// the η* help and the dialog's remembered selection and picker place.
#include "tools/CGetInputDlgEx.h"
#include "tools/CShadePages.h"
#include "tools/CShadeTypeDlg.h"

#include "options/envelope/support/EnvelopeFixture.h"
#include "options/project/OptionsTestSupport.h"

#include "app/CurWorkSet.h"
#include "records/CPrWindow.h"
#include "records/CWorkSetExtShades.h"
#include "settings/CVesStdSetting.h"

#include "cad/AcDbEntity.h"
#include "cad/AcDbObject.h"

#include "ui/CUiResources.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"

#include "support/ScopedGlobals.h"

#include <cmath>
#include <functional>

using optionstest::TempFolder;

namespace {

// Records what each dialog looks like when its loop starts, and the dialog's place.
class CRecordingResponder : public CUiScriptResponder {
public:
  using CUiScriptResponder::CUiScriptResponder;
  void DialogShown(CDialog& dialog) override {
    CRect r;
    dialog.GetWindowRect(&r);
    shown.push_back({dialog.GetTemplateId(), r});
    CUiScriptResponder::DialogShown(dialog);
  }
  struct SShown {
    UINT id;
    CRect rect;
  };
  std::vector<SShown> shown;
};

// A drawing with a working set of the four starting types (of which the default holds only zeros in
// its plate and louvre, as a project written long ago does), the module's resources, a private
// settings store and a recorder of message boxes.
class ShadeTypes : public EnvelopeDrawing {
protected:
  void SetUp() override {
    EnvelopeDrawing::SetUp();
    CVesStdSetting::g_stdSet.SetExtShadeCalcMethod(0); // the blade form of the louvre page
    List().Init();
    SEExtShading::ClearExtShadingData(List().At(0)->Slab);
    SEExtShading::ClearExtShadingData(List().At(0)->Shutter);
  }
  CPrExtShadeDataList& List() { return *CWorkSetExtShades::Of(&m_ws); }
  // Runs a new shading type dialog on the script; the dialog's output comes back.
  std::string Run(const std::string& script, int* result = nullptr) {
    CUiTextLines lines(script);
    CRecordingResponder responder(lines);
    CUiResponderScope scope(&responder);
    AdsOutCapture out;
    const int r = CShadeTypeDlg().DoModal();
    if (result)
      *result = r;
    EXPECT_EQ(responder.Errors(), 0) << script << out.Text();
    m_shown = responder.shown;
    return out.Text();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < List().Length(); ++i)
      names.push_back(List().At(i)->Name);
    return names;
  }

  TempFolder m_dir;
  ScopedUserSettingsFile m_settings{m_dir.File("user.ini")};
  CUiResourceScope m_resources{"ProjectOptions"};
  MessageBoxRecorder m_boxes;
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  std::vector<CRecordingResponder::SShown> m_shown;
};

// The text of control `id` as the last "show" wrote it.
std::string Shown(const std::string& out, const std::string& control) {
  const size_t at = out.rfind(control + " \"");
  if (at == std::string::npos)
    return "<none>";
  const size_t from = at + control.size() + 2;
  return out.substr(from, out.find('"', from) - from);
}

} // namespace

// Any name is taken here, blanks and single characters too; the kind chosen comes back.
TEST_F(ShadeTypes, the_input_takes_any_name_and_returns_the_kind) {
  for (const char* name : {"a b", "x"}) {
    CUiTextLines lines(std::string("type 1027 ") + name + "\ncheck 10054 1\nOK\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    CGetInputDlgEx input;
    input.m_sText = "外遮阳_0";
    input.m_iKind = 1;
    ASSERT_EQ(input.DoModal(), IDOK);
    EXPECT_EQ(input.m_sText, name);
    EXPECT_EQ(input.m_iKind, 3);
  }
  EXPECT_TRUE(m_boxes.Calls().empty());
}

// With the default type shown "增加.." proposes a plate; the copy of the default's zeros gets the
// defaults of every part. OK writes the list to the working set.
TEST_F(ShadeTypes, adding_while_the_default_is_shown_proposes_a_plate_with_the_defaults) {
  const std::string out = Run("press 10016\nshow\nOK\nOK\n");
  EXPECT_EQ(Shown(out, "edit 1027"), "外遮阳_0") << out;
  ASSERT_EQ(Names(), (std::vector<std::string>{"", "平板遮阳0", "百叶遮阳0", "自定义遮阳0", "外遮阳_0"}));
  const CPrExtShadeData& added = *List().At(4);
  EXPECT_EQ(added.Type, SEExtShading::kSlab);
  EXPECT_EQ(added.Slab.Ah, 500.0);
  EXPECT_EQ(added.Slab.Av, 0.0);
  EXPECT_EQ(added.Shutter.Extrude, 200.0);
  EXPECT_EQ(added.Shutter.Spacing, 400.0);
  EXPECT_EQ(added.Shutter.Droop, 200.0);
  EXPECT_EQ(added.UserInput.SummerSC, 1.0);
  EXPECT_EQ(added.UserInput.WinterSC, 1.0);
  EXPECT_TRUE(m_boxes.Calls().empty());
}

// A name that is taken, the empty one of the default included, is refused with the button's own
// message and nothing changes; the default type can be neither deleted nor renamed.
TEST_F(ShadeTypes, taken_names_are_refused_with_the_buttons_message) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"press 10016\ntype 1027 平板遮阳0\nOK\nOK\n", "增加遮阳类型失败，不能增加同名遮阳类型!"},
      {"press 10016\ntype 1027 \nOK\nOK\n", "增加遮阳类型失败，不能增加同名遮阳类型!"},
      {"select 10037 1\npress 10018\ntype 1027 百叶遮阳0\nOK\nOK\n", "修改遮阳类型名称失败，不能有同名遮阳类型!"},
      {"select 10037 1\npress 10018\ntype 1027 \nOK\nOK\n", "修改遮阳类型名称失败，不能有同名遮阳类型!"},
  };
  const std::vector<std::string> before = Names();
  for (const auto& c : cases) {
    m_boxes.Clear();
    Run(c.script);
    ASSERT_EQ(m_boxes.Calls().size(), 1u) << c.script;
    EXPECT_EQ(m_boxes.Calls()[0].text, c.message);
    EXPECT_EQ(Names(), before) << c.script;
  }
  const std::string out = Run("select 10037 0\nshow\nCancel\n");
  EXPECT_NE(out.find("button 10017 \"删除\" disabled"), std::string::npos) << out;
  EXPECT_NE(out.find("button 10018 \"修改..\" disabled"), std::string::npos) << out;
}

// A renamed type keeps its place; values typed on its page and not stored give way to the record's
// ("修改.." does not store the page first), while the kind chosen is taken.
TEST_F(ShadeTypes, renaming_keeps_the_record_and_drops_unstored_page_values) {
  const std::string out = Run("select 10037 1\ntype 10020 999\npress 10018\ntype 1027 南向平板\ncheck 10054 1\nOK\nshow\nOK\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "南向平板", "百叶遮阳0", "自定义遮阳0"}));
  EXPECT_EQ(List().At(1)->Slab.Ah, 500.0);
  EXPECT_EQ(List().At(1)->Type, SEExtShading::kUserInput);
  EXPECT_NE(out.find("page \"活动遮阳\""), std::string::npos) << "the page follows the new kind\n" << out;
}

// Deleting a type and OK strip the shading of the windows that named it; the others take the
// list's values of their type.
TEST_F(ShadeTypes, delete_then_ok_strips_the_windows_that_named_the_type) {
  const std::vector<AcDbObjectId> windows = DrawRoom({{kSouth, 3000, 1200, "C1"}, {kSouth, 9000, 1200, "C2"}});
  auto setShade = [](AcDbObjectId id, const CPrExtShadeData& shade) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    CPrWindow::SetExtShade(e, shade);
    e->close();
  };
  auto getShade = [](AcDbObjectId id) {
    CPrExtShadeData shade;
    AcDbEntity* e = nullptr;
    EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    CPrWindow::GetExtShade(e, shade);
    e->close();
    return shade;
  };
  setShade(windows[0], *List().At(1)); // 平板遮阳0
  setShade(windows[1], *List().At(2)); // 百叶遮阳0, changed in the list below
  List().At(2)->Shutter.Extrude = 150.0;
  Run("select 10037 1\npress 10017\nOK\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "百叶遮阳0", "自定义遮阳0"}));
  const CPrExtShadeData stripped = getShade(windows[0]);
  EXPECT_EQ(stripped.Name, "");
  EXPECT_EQ(stripped.Type, SEExtShading::kNone);
  const CPrExtShadeData kept = getShade(windows[1]);
  EXPECT_EQ(kept.Name, "百叶遮阳0");
  EXPECT_EQ(kept.Type, SEExtShading::kShutter);
  EXPECT_EQ(kept.Shutter.Extrude, 150.0);
}

// Cancel drops every edit; without a working set the list is empty and OK writes nothing.
TEST_F(ShadeTypes, cancel_drops_the_edits_and_no_working_set_means_an_empty_list) {
  Run("select 10037 1\npress 10017\npress 10016\nOK\nCancel\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "平板遮阳0", "百叶遮阳0", "自定义遮阳0"}));
  SetCurWorkSet(nullptr);
  const std::string out = Run("show\nOK\n");
  EXPECT_NE(out.find("list 10037 []\n"), std::string::npos) << out;
  SetCurWorkSet(&m_ws);
  EXPECT_EQ(Names().size(), 4u);
}

// A summer coefficient of 1.2 is not taken: when the focus leaves the field it shows 1 again; typed
// and stored without leaving, the record keeps its previous value.
TEST_F(ShadeTypes, a_coefficient_out_of_range_falls_back_when_the_focus_leaves) {
  List().At(3)->UserInput.SummerSC = 0.8;
  std::string out = Run("select 10037 3\nfocus 10066\ntype 10066 1.2\nfocus 10068\nshow\nCancel\n");
  EXPECT_EQ(Shown(out, "edit 10066"), "1") << out;
  out = Run("select 10037 3\nfocus 10066\ntype 10066 1.2\nfocus 10068\ntype 10068 0.5\nfocus 10066\nshow\nOK\n");
  EXPECT_EQ(Shown(out, "edit 10070"), "0.75") << "the average of 1 (1.2 refused) and 0.5\n" << out;
  EXPECT_EQ(List().At(3)->UserInput.SummerSC, 1.0) << "the page shows 1, which is stored";
  EXPECT_EQ(List().At(3)->UserInput.WinterSC, 0.5);
}

TEST_F(ShadeTypes, a_coefficient_out_of_range_stored_directly_leaves_the_record) {
  List().At(3)->UserInput.SummerSC = 0.8;
  Run("select 10037 3\ntype 10066 1.2\nOK\n");
  EXPECT_EQ(List().At(3)->UserInput.SummerSC, 0.8);
}

// The page follows the record: a tab chosen by the user gives way at once to the record's page.
TEST_F(ShadeTypes, switching_the_page_by_its_tab_snaps_back) {
  const std::string out = Run("select 10037 3\nselect 12320 1\nshow\nCancel\n");
  const size_t last = out.rfind("page \"");
  ASSERT_NE(last, std::string::npos) << out;
  const std::string page = "page \"活动遮阳\"";
  EXPECT_EQ(out.compare(last, page.size(), page), 0) << out.substr(last);
}

// Blade form (methods 0 and 2): B shows max(B+C - C, 0) once the focus leaves C or B+C.
// Slat form (other methods): A = whole part of sqrt(3)/2 x w, C = whole part of w/2; a louvre
// without slat width shows the slat of its blades, sqrt(A² + C²).
TEST_F(ShadeTypes, the_louvre_pages_derive_the_net_spacing_and_the_slat) {
  CVesStdSetting::g_stdSet.SetExtShadeCalcMethod(0);
  std::string out = Run("select 10037 2\nfocus 10047\ntype 10047 400\nfocus 10048\ntype 10048 300\nfocus 10043\nshow\n"
                        "focus 10048\ntype 10048 600\nfocus 10047\nshow\nOK\n");
  EXPECT_EQ(Shown(out, "edit 10046"), "200") << out;
  EXPECT_NE(out.find("edit 10046 \"0\""), std::string::npos) << "B+C below C gives 0\n" << out;
  EXPECT_EQ(List().At(2)->Shutter.Spacing, 600.0);
  EXPECT_EQ(List().At(2)->Shutter.Droop, 400.0);

  CVesStdSetting::g_stdSet.SetExtShadeCalcMethod(1);
  List().At(2)->Shutter.Extrude = 300.0;
  List().At(2)->Shutter.Droop = 400.0;
  List().At(2)->Shutter.InitDist = 0.0;
  out = Run("select 10037 2\nshow\ntype 10043 500\ntype 10025 0.15\nOK\n");
  EXPECT_EQ(Shown(out, "edit 10043"), "500") << out;
  const CPrShutterShading& s = List().At(2)->Shutter;
  EXPECT_EQ(s.InitDist, 500.0);
  EXPECT_EQ(s.Extrude, 433.0);
  EXPECT_EQ(s.Droop, 250.0);
  EXPECT_EQ(s.iCount, 150) << "0.15 x 1000, not 149";
  const struct {
    double width, a, c;
  } slats[] = {{400, 346, 200}, {501, 433, 250}, {1, 0, 0}};
  for (const auto& k : slats) {
    EXPECT_EQ(CPageShutterShade2::SlatProjection(k.width), k.a) << k.width;
    EXPECT_EQ(CPageShutterShade2::SlatDroop(k.width), k.c) << k.width;
  }
}

// Importing a type whose name the project has: it comes in as "<base>_0" (the next free number);
// a file that cannot be read leaves the list as it was.
TEST_F(ShadeTypes, import_appends_under_a_free_name_and_a_missing_file_changes_nothing) {
  TWorkSet library;
  CWorkSetExtShades::Of(&library)->Init();
  CWorkSetExtShades::Of(&library)->At(1)->Slab.Ah = 777.0;
  const std::string file = m_dir.File("lib.ws");
  ASSERT_TRUE(library.SaveWsFile(file, 0));
  ScopedValue<std::string> path(CShadeTypeDlg::LibraryPath(), file);
  Run("press 10110\nselect 10037 1\nOK\npress 10110\nselect 10037 1\nOK\nOK\n");
  ASSERT_EQ(Names(), (std::vector<std::string>{"", "平板遮阳0", "百叶遮阳0", "自定义遮阳0", "平板遮阳0_0", "平板遮阳0_1"}));
  EXPECT_EQ(List().At(4)->Slab.Ah, 777.0);
  EXPECT_TRUE(m_boxes.Calls().empty());
  // The picker came 10 pixels right of and below the dialog.
  ASSERT_GE(m_shown.size(), 2u);
  EXPECT_EQ(m_shown[1].rect.left, m_shown[0].rect.left + 10);
  EXPECT_EQ(m_shown[1].rect.top, m_shown[0].rect.top + 10);

  CShadeTypeDlg::LibraryPath() = m_dir.File("missing.ws");
  Run("press 10110\nOK\n");
  ASSERT_EQ(m_boxes.Calls().size(), 1u);
  EXPECT_EQ(m_boxes.Calls()[0].text, "不能打开该文件!");
  EXPECT_EQ(Names().size(), 6u);
}

// The selection is remembered per user: the next dialog opens on it.
TEST_F(ShadeTypes, the_selection_is_remembered_for_the_next_dialog) {
  Run("select 10037 2\nCancel\n");
  const CShadeTypeDlg again;
  EXPECT_EQ(again.m_iCurSel, 2);
  EXPECT_EQ(again.m_sCurSel, "百叶遮阳0");
}

// "η*" opens the help of the standard's method: the text for method 0, the picture of method 1.
TEST_F(ShadeTypes, the_eta_button_opens_the_help_of_the_method) {
  CVesStdSetting::g_stdSet.SetExtShadeCalcMethod(0);
  std::string out = Run("select 10037 1\npress 10060\nshow\nOK\nCancel\n");
  EXPECT_NE(out.find("dialog 5043"), std::string::npos) << out;
  EXPECT_NE(out.find("2、金属或其它非透明材料制作的花格、百叶类构造取η*=0.15。"), std::string::npos) << out;
  CVesStdSetting::g_stdSet.SetExtShadeCalcMethod(1);
  Run("select 10037 1\npress 10060\nOK\nCancel\n");
  ASSERT_GE(m_shown.size(), 2u);
  EXPECT_EQ(m_shown[1].id, 10026u);
}
