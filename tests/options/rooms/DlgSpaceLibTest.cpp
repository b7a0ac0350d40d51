// DlgSpaceLibTest.cpp - the room type library on a public project of its own: the name checks of
// adding and renaming, deleting, the entry colours, Cancel restoring the list, files exported,
// imported and shared.
#include "rooms/CDlgSpaceLib.h"
#include "rooms/RoomTypeFile.h"

#include "../project/OptionsTestSupport.h"

#include "project/SVeskGlbSet.h"

#include "app/CurWorkSet.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/SGlobalSetting.h"
#include "ui/CUiResources.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/Text.h"
#include "library/RoomUsageMap.h"
#include "records/FixedRoomTypes.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>

using optionstest::TempFolder;

namespace {

// A public project whose list holds user types 办公室 (air-conditioned), 库房 (not), a 17-character
// name, and a system type 大堂 (a copy of a built-in type); and a residential system type 卧室 that
// a public project does not list.
class SpaceLib : public ::testing::Test {
protected:
  void SetUp() override {
    m_prevWs = GetCurWorkSet();
    m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
    SetCurWorkSet(&m_ws);
    Add("办公室", 1, 0, "办公建筑");
    Add("库房", 1, 1, "办公建筑");
    Add("一二三四五六七八九十一二三四五六七", 1, 0, "办公建筑");
    CPrRoomType* hall = Add(std::string("大堂") + CPrRoomType::kCopyMarker, 0, 0, "办公建筑");
    hall->IsCopyFixed = 1;
    hall->CopySourceName = "大堂";
    Add("卧室", 0, 0, "居住建筑");
  }
  void TearDown() override { SetCurWorkSet(m_prevWs); }
  CRoomTypeList& List() { return *CWorkSetRoomTypes::Of(&m_ws); }
  CPrRoomType* Add(const std::string& name, int custom, int zone, const char* bldg) {
    auto* t = new CPrRoomType;
    t->Name = name;
    t->IsCustom = custom;
    t->eZoneType = zone;
    t->BldgType = bldg;
    EXPECT_TRUE(List().Append(t));
    return t;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (int i = 0; i < List().Length(); ++i)
      out.push_back(List().At(i)->GetName());
    std::sort(out.begin(), out.end());
    return out;
  }
  int Run(CDlgSpaceLib& dlg, const std::string& script, int* errors = nullptr) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    const int result = dlg.DoModal();
    if (errors)
      *errors = responder.Errors();
    else
      EXPECT_EQ(responder.Errors(), 0) << script;
    return result;
  }

  TempFolder m_dir;
  ScopedUserSettingsFile m_settings{m_dir.File("user.ini")};
  ScopedValue<int> m_product{archSet.m_nProductCode, 0};
  ScopedValue<int> m_shared{g_VeskGlbSet.m_nPublicNewType, 0};
  ScopedValue<std::function<bool()>> m_loadForYear{CSheetRoomType::s_loadForYear, [] { return false; }};
  TWorkSet* m_prevWs = nullptr;
  TWorkSet m_ws;
};

} // namespace

// Each refused name with its message, in the order the checks run; then a name that passes.
TEST_F(SpaceLib, new_names_are_checked_for_entries_system_names_and_shared_prefixes) {
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"办公室", "增加房间类型失败，不能增加同名房间类型!"},
      {"卧室", "增加房间类型失败,不能使用系统房间类型名称：卧室"},
      {"办公", "名称前缀：\"办公\",不能与已有重复"},
      {"一二三四五六七八九十一二三四五六八", "名称前缀：\"一二三四五六七八九十一二三四五六\",不能与已有重复"},
  };
  for (const auto& c : cases) {
    MessageBoxRecorder boxes;
    CDlgSpaceLib dlg(&List());
    EXPECT_EQ(Run(dlg, std::string("press 10016\ntype 1027 ") + c.name + "\nOK\nOK\n"), IDOK);
    ASSERT_EQ(boxes.Calls().size(), 1u) << c.name;
    EXPECT_EQ(boxes.Calls()[0].text, c.message);
  }
  MessageBoxRecorder boxes;
  CDlgSpaceLib dlg(&List());
  EXPECT_EQ(Run(dlg, "press 10016\ntype 1027 会议室\nOK\nOK\n"), IDOK);
  EXPECT_TRUE(boxes.Calls().empty());
  const CPrRoomType* added = List().GetRoomType("会议室");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->IsCustom, 1);
  EXPECT_EQ(added->eZoneType, 0);
}

// System types: rename and delete refused by their handlers (their buttons are disabled); a user
// type is deleted without a question. The entries are coloured by user/system and zone type.
TEST_F(SpaceLib, system_types_stay_user_types_go_without_a_question_and_entries_are_coloured) {
  MessageBoxRecorder boxes;
  CUiResourceScope resources("ProjectOptions");
  CDlgSpaceLib registered(&List());
  Run(registered, "Cancel\n");
  CDlgSpaceLib dlg(&List());
  ASSERT_TRUE(dlg.Create(CDlgSpaceLib::IDD, nullptr));
  CColorListBox& list = dlg.List();
  ASSERT_EQ(list.FindStringExact(-1, "卧室"), -1) << "a public project lists no residential type";
  EXPECT_EQ(list.GetItemColor(list.FindStringExact(-1, "办公室")), 0u);
  EXPECT_EQ(list.GetItemColor(list.FindStringExact(-1, "库房")), RGB(200, 0, 0));
  EXPECT_EQ(list.GetItemColor(list.FindStringExact(-1, "大堂")), RGB(125, 125, 125));
  list.SetCurSel(list.FindStringExact(-1, "大堂"));
  dlg.OnSelChange();
  EXPECT_FALSE(dlg.GetDlgItem(CDlgSpaceLib::IDC_DELETE)->IsWindowEnabled());
  dlg.OnRename();
  dlg.OnDelete();
  ASSERT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(boxes.Calls()[0].text, "该房间是系统房间，不能修改!");
  EXPECT_EQ(boxes.Calls()[1].text, "该房间系统房间，不能删除!");
  boxes.Clear();
  list.SetCurSel(list.FindStringExact(-1, "库房"));
  dlg.OnSelChange();
  dlg.OnDelete();
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(List().GetRoomType("库房"), nullptr);
  EXPECT_EQ(list.FindStringExact(-1, "库房"), -1);
  dlg.DestroyWindow();
}

// Export proposes the drawing's name with "(公建)" and appends ".xml" only when missing; importing
// answered Yes replaces only the user type of the same name and building type; Cancel puts back
// the list as it was, additions and imports undone.
TEST_F(SpaceLib, export_import_and_cancel_restoring_the_list) {
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  acDocManager->setCurDocument(doc);
  OnScopeExit close([&] {
    acDocManager->closeDocument(doc);
    if (previous)
      acDocManager->setCurDocument(previous);
  });
  CDlgSpaceLib names(&List());
  EXPECT_EQ(names.ExportName(), "Drawing1(公建)") << "the drawing's extension removed";

  const std::vector<std::string> before = Names();
  {
    MessageBoxRecorder boxes;
    CDlgSpaceLib dlg(&List());
    const std::string script = "press 10246\nfile " + m_dir.File("out") + "\npress 10246\nfile " +
                               m_dir.File("two.sp.xml") + "\npress 10246\nfile " + m_dir.File("no/such/x.xml") +
                               "\nOK\n";
    EXPECT_EQ(Run(dlg, script), IDOK);
    // A write that fails says so, naming the file.
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "无法写入房间类型表：" + m_dir.File("no/such/x.xml"));
  }
  CRoomTypeList read;
  ASSERT_TRUE(ReadRoomTypeFile(m_dir.File("out.xml"), read));
  EXPECT_EQ(read.Length(), 3) << "the user types only";
  ASSERT_TRUE(ReadRoomTypeFile(m_dir.File("two.sp.xml"), read));

  // A file with 办公室 as a residential type and 库房 as an office type, and a new type.
  CRoomTypeList file;
  auto add = [&](const char* name, const char* bldg, double summerT) {
    auto* t = new CPrRoomType;
    t->Name = name;
    t->IsCustom = 1;
    t->BldgType = bldg;
    t->eZoneType = 0;
    t->SummerT = summerT;
    file.DList<CPrRoomType>::Append(t);
  };
  add("办公室", "居住建筑", 27.0);
  add("库房", "办公建筑", 28.0);
  add("档案室", "办公建筑", 26.0);
  ASSERT_TRUE(WriteRoomTypeFile(m_dir.File("in.sp.xml"), file));
  const double officeBefore = List().GetRoomType("办公室")->SummerT;
  {
    MessageBoxRecorder boxes({IDOK, IDYES, IDYES});
    CUiResourceScope resources("ProjectOptions");
    CDlgSpaceLib dlg(&List());
    ASSERT_TRUE(dlg.Create(CDlgSpaceLib::IDD, nullptr));
    dlg.ImportFiles({m_dir.File("missing.sp.xml"), m_dir.File("in.sp.xml")});
    ASSERT_EQ(boxes.Calls().size(), 3u);
    // A file that cannot be read is named; the others are still imported.
    EXPECT_EQ(boxes.Calls()[0].text.rfind("无法导入房间类型表：" + m_dir.File("missing.sp.xml"), 0), 0u)
        << boxes.Calls()[0].text;
    EXPECT_EQ(boxes.Calls()[1].text, "房间类型：\"办公室\" 已存在，是否替换?");
    EXPECT_DOUBLE_EQ(List().GetRoomType("办公室")->SummerT, officeBefore) << "another building type";
    EXPECT_DOUBLE_EQ(List().GetRoomType("库房")->SummerT, 28.0);
    EXPECT_NE(List().GetRoomType("档案室"), nullptr);
    EXPECT_GE(dlg.List().FindStringExact(-1, "档案室"), 0);
    dlg.DestroyWindow();
  }
  // The same import and an addition, then Cancel: nothing of it stays.
  const std::vector<std::string> imported = Names();
  {
    MessageBoxRecorder boxes({IDNO, IDNO, IDNO, IDNO, IDNO, IDNO});
    CDlgSpaceLib dlg(&List());
    // Two files chosen at once, each name already listed asked about (No: nothing replaced).
    EXPECT_EQ(Run(dlg, "press 10016\ntype 1027 会议室\nOK\npress 10247\nfile " + m_dir.File("in.sp.xml") + " | " +
                           m_dir.File("two.sp.xml") + "\nCancel\n"),
              IDCANCEL);
    EXPECT_EQ(boxes.Calls().size(), 6u) << "the three names of each file are in the list";
  }
  EXPECT_EQ(Names(), imported);
  EXPECT_NE(Names(), before);
}

// With "公用新类型" set, the shared file is merged when the library opens and rewritten on OK from
// the user types of the list. It is the user's (beside his settings), never the installation's: a
// file the installation ships is read while the user has none of his own, and stays as it was.
TEST_F(SpaceLib, the_shared_file_is_merged_and_rewritten) {
  ScopedValue<std::string> root(g_sAppRoot, m_dir.Path() + "/");
  g_VeskGlbSet.m_nPublicNewType = 1;
  CRoomTypeList shared;
  auto* t = new CPrRoomType;
  t->Name = "实验室";
  t->IsCustom = 1;
  t->BldgType = "办公建筑";
  shared.DList<CPrRoomType>::Append(t);
  EXPECT_EQ(GetSharedRoomTypeFile(), m_dir.File("NewRoomType.xml"));
  EXPECT_EQ(GetInstalledRoomTypeFile(), m_dir.Path() + "/sys/NewRoomType.xml");
  {
    // A configuration folder that cannot be made (a file stands in its place): the rewrite fails,
    // and says so naming the file.
    m_dir.WriteBytes("blocked", "");
    ScopedUserSettingsFile blocked(m_dir.File("blocked/user.ini"));
    MessageBoxRecorder boxes;
    CDlgSpaceLib dlg(&List());
    EXPECT_EQ(Run(dlg, "OK\n"), IDOK);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "无法写入公用房间类型文件：" + GetSharedRoomTypeFile());
  }
  m_dir.WriteBytes("sys/readme.txt", "");
  ASSERT_TRUE(WriteRoomTypeFile(GetInstalledRoomTypeFile(), shared));
  std::string installed;
  ASSERT_TRUE(ReadFileBytes(GetInstalledRoomTypeFile(), installed));
  CDlgSpaceLib dlg(&List());
  EXPECT_EQ(Run(dlg, "select 10045 实验室\npress 10016\ntype 1027 会议室\nOK\nOK\n"), IDOK);
  ASSERT_NE(List().GetRoomType("实验室"), nullptr);
  CRoomTypeList back;
  ASSERT_TRUE(ReadRoomTypeFile(GetSharedRoomTypeFile(), back));
  std::vector<std::string> names;
  for (int i = 0; i < back.Length(); ++i)
    names.push_back(back.At(i)->GetName());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"一二三四五六七八九十一二三四五六七", "会议室", "办公室", "实验室", "库房"}));
  std::string after;
  ASSERT_TRUE(ReadFileBytes(GetInstalledRoomTypeFile(), after));
  EXPECT_EQ(after, installed) << "the installation's file is not written";
}

// Renaming runs the same checks: a longer name that keeps the type's own first 16 characters is
// refused by the prefix rule; a free name is taken and stays selected.
TEST_F(SpaceLib, rename_checks_names_like_add) {
  const std::string longName = "一二三四五六七八九十一二三四五六七";
  {
    MessageBoxRecorder boxes;
    CDlgSpaceLib dlg(&List());
    EXPECT_EQ(Run(dlg, "select 10045 " + longName + "\npress 10018\ntype 1027 " + longName + "八\nOK\nOK\n"), IDOK);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "名称前缀：\"一二三四五六七八九十一二三四五六\",不能与已有重复");
  }
  {
    MessageBoxRecorder boxes;
    CDlgSpaceLib dlg(&List());
    EXPECT_EQ(Run(dlg, "select 10045 库房\npress 10018\ntype 1027 储藏间\nOK\nOK\n"), IDOK);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(dlg.m_sCurSel, "储藏间");
  }
  EXPECT_EQ(List().GetRoomType("库房"), nullptr);
  ASSERT_NE(List().GetRoomType("储藏间"), nullptr);
  EXPECT_EQ(List().GetRoomType("储藏间")->eZoneType, 1) << "the type itself, renamed";
  CDlgSpaceLib next(&List());
  EXPECT_EQ(next.m_sCurSel, "储藏间") << "remembered for the next run";
}

TEST_F(SpaceLib, fjlx_does_nothing_without_a_working_set) {
  SetCurWorkSet(nullptr);
  if (GetCurWorkSet())
    GTEST_SKIP() << "the test program keeps a working set of its own";
  CUiTextLines lines("show\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  CmdSpaceLib();
  EXPECT_EQ(lines.Remaining(), 1u) << "no dialog opened";
}

// "取默认值" shows for a system type while the sheet's first page is active, and hides for a user
// type; the idle turns of the dialog keep it so.
TEST_F(SpaceLib, the_default_values_button_shows_for_system_types_only) {
  AdsOutCapture out;
  CDlgSpaceLib dlg(&List());
  EXPECT_EQ(Run(dlg, "select 10045 大堂\nshow\nselect 10045 办公室\nshow\nCancel\n"), IDCANCEL);
  const std::string text = out.Text();
  const size_t second = text.find("dialog 10011", text.find("dialog 10011") + 1);
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_NE(text.substr(0, second).find("button 10188 \"取默认值\""), std::string::npos) << text;
  EXPECT_EQ(text.substr(second).find("button 10188"), std::string::npos) << text;
}

namespace {

// The room type library on the shipped installation (read only), under a standard that names one
// of the room-function folders of the standards in force; the fixed room types and the usage map
// are loaded from the installation and emptied again afterwards.
class ShippedSpaceLib : public ::testing::Test {
protected:
  void SetUp() override {
    m_prevWs = GetCurWorkSet();
    ResetFixedTypes();
    UnloadUsageMap();
  }
  void TearDown() override {
    SetCurWorkSet(m_prevWs);
    ResetFixedTypes();
    UnloadUsageMap();
  }
  // A project of the type under a standard whose room-function folder is `folder`.
  void Project(int projectType, const std::string& folder) {
    m_dir.WriteBytes("in-force.std", Cp936FromUtf8Lossy("[能耗计算]\n房间功能目录=" + folder + "\n"));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_dir.File("in-force.std")));
    m_ws.m_curEnvSetting.SetProjectType(projectType);
    SetCurWorkSet(&m_ws);
    CWorkSetRoomTypes::HolderOf(&m_ws)->RefreshFixedTypes(&m_ws);
  }
  CRoomTypeList& List() { return *CWorkSetRoomTypes::Of(&m_ws); }
  // The entries of the room type list as the dialog shows them.
  std::vector<std::string> Shown() {
    AdsOutCapture out;
    CDlgSpaceLib dlg(&List());
    CUiTextLines lines("show\nCancel\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    const std::string text = out.Text();
    const size_t at = text.find("list 10045 ");
    EXPECT_NE(at, std::string::npos) << text;
    std::vector<std::string> names;
    if (at == std::string::npos)
      return names;
    const std::string line = text.substr(at, text.find('\n', at) - at);
    for (const std::string& item : Split(line.substr(line.find(']') + 1), " | ")) {
      const size_t colon = item.find(':');
      if (colon != std::string::npos)
        names.push_back(Trim(item.substr(colon + 1)));
    }
    return names;
  }

  TempFolder m_dir;
  ScopedAppRoot m_root{std::string(VESK_SOURCE_DIR) + "/data/"};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  ScopedUserSettingsFile m_settings{m_dir.File("user.ini")};
  ScopedValue<int> m_product{archSet.m_nProductCode, 0};
  ScopedValue<int> m_shared{g_VeskGlbSet.m_nPublicNewType, 0};
  ScopedValue<std::function<bool()>> m_loadForYear{CSheetRoomType::s_loadForYear, [] { return false; }};
  TWorkSet* m_prevWs = nullptr;
  TWorkSet m_ws;
};

} // namespace

// A public project under GB 55015-2021 lists the six building types of its Appendix C, with the
// values of the folder 公共建筑2021 (office: lighting 8 W/m², 10 m² per person); a residential one
// under JGJ 26-2018 lists the rooms of the usage map, each a room type of that standard's folder.
TEST_F(ShippedSpaceLib, fjlx_lists_the_room_types_of_the_standards_in_force) {
  Project(CCurEnvSetting::PT_PUBLIC, "公共建筑2021");
  std::vector<std::string> shown = Shown();
  std::vector<std::string> appendixC = {"办公建筑", "旅馆建筑", "商业建筑", "医院建筑-门诊楼", "医院建筑-住院部", "学校建筑-教学楼"};
  std::sort(shown.begin(), shown.end());
  std::sort(appendixC.begin(), appendixC.end());
  EXPECT_EQ(shown, appendixC);
  const CPrRoomType* office = List().GetFixedRoomType("办公建筑");
  ASSERT_NE(office, nullptr);
  EXPECT_DOUBLE_EQ(office->Light, 8.0);
  EXPECT_DOUBLE_EQ(office->People, 10.0);
  EXPECT_FALSE(office->HasFieldValue(CPrRoomType::kFieldWinterTemp, false)) << "no set point was transcribed";

  ResetFixedTypes();
  Project(CCurEnvSetting::PT_RESIDENTIAL, "严寒和寒冷区居建2018");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"起居室", "卧室", "厨房", "卫生间", "辅助房间"}));
  // Choosing an entry makes the copy the project edits, with the folder's values (JGJ 26-2018: 18 °C,
  // lighting 5 W/m²); OK without a change to it leaves the project without the copy.
  {
    CDlgSpaceLib dlg(&List());
    CUiTextLines lines("select 10045 厨房\nOK\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(responder.Errors(), 0);
  }
  EXPECT_EQ(List().GetCopyOfFixedRoomType("厨房"), nullptr) << "only looked at";
  const CPrRoomType* kitchen = List().CopyFixedRoomType("厨房");
  ASSERT_NE(kitchen, nullptr);
  EXPECT_DOUBLE_EQ(kitchen->WinterT, 18.0);
  EXPECT_DOUBLE_EQ(kitchen->Light, 5.0);
}
