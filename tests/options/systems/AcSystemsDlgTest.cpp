// AcSystemsDlgTest.cpp - the air-conditioning systems dialog on the residential sample, driven by
// scripts: labels and their limits, renaming with the mirror systems, deleting and resetting, the
// room tree's rules, the system kinds and the ".acsch" files.
#include "systems/CAcSystemsDlg.h"
#include "tools/SetupBuildingForCalc.h"

#include "../project/OptionsTestSupport.h"

#include "app/CurWorkSet.h"
#include "model/CWorkSetAcSystems.h"
#include "model/ModelSetupSettings.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "records/CPrRoom.h"
#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/TDbSpace.h"

#include "ui/CUiResources.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>

using optionstest::TempFolder;

namespace {

const std::string kSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx";

// The residential sample current, its model prepared and the systems collected into a working set
// of our own; settings go to a private file. Everything is put back afterwards.
class AcSystems : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    std::string error;
    m_doc = acDocManager->openDocument(kSample, error);
    ASSERT_NE(m_doc, nullptr) << error;
    acDocManager->setCurDocument(m_doc);
    m_prevWs = GetCurWorkSet();
    m_ws.m_curEnvSetting.SetProjectType(1);
    SetCurWorkSet(&m_ws);
    m_building = std::make_unique<SEBuilding>();
    ASSERT_EQ(SetupBuildingForCalc(*m_building), 1);
    m_building->ReCodeEObjectId();
    m_ws.CollectAcSystem(*m_building);
  }
  void TearDown() override {
    m_building.reset();
    SetCurWorkSet(m_prevWs);
    if (m_doc)
      acDocManager->closeDocument(m_doc); // never saved
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  SEAcSystemList& Working() { return *CWorkSetAcSystems::Of(&m_ws); }
  // Adds a system with a label to the working set's list.
  SEAcSystem* AddWorking(const std::string& label) {
    auto* s = new SEAcSystem;
    s->Label = label;
    EXPECT_TRUE(Working().Append(s));
    return s;
  }
  std::vector<std::string> Labels(const SEAcSystemList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Length(); ++i)
      out.push_back(list[i].Label);
    std::sort(out.begin(), out.end());
    return out;
  }
  int RunDlg(CAcSystemsDlg& dlg, const std::string& script, int* errors = nullptr) {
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
  // The system labels the sample's room entities carry.
  std::vector<std::string> RoomLabels() {
    std::vector<std::string> out;
    std::vector<AcDbObjectId> ids;
    GetEntityFromDatabase(ids, m_doc->database());
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
        continue;
      if (const TDbSpace* s = TDbSpace::cast(e); s && s->GetKind() == TDbSpace::kRoom)
        out.push_back(CPrRoom::GetAcSys(e));
      e->close();
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  TempFolder m_dir;
  ScopedUserSettingsFile m_settings{m_dir.File("user.ini")};
  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
  TWorkSet* m_prevWs = nullptr;
  TWorkSet m_ws;
  std::unique_ptr<SEBuilding> m_building;
};

} // namespace

// Labels are at most 12 bytes of code page 936: six Chinese characters pass, seven do not, in Add as
// in Rename; "Sys" and "sys" are different labels.
TEST_F(AcSystems, labels_of_12_bytes_pass_13_are_refused_and_case_counts) {
  MessageBoxRecorder boxes;
  CAcSystemsDlg dlg(m_building.get());
  const std::string script =
      "press 10016\ntype 1027 甲乙丙丁戊己\nOK\n"      // 12 bytes
      "press 10016\ntype 1027 甲乙丙丁戊己庚\nOK\n"    // 14 bytes
      "press 10016\ntype 1027 Sys\nOK\n"
      "press 10016\ntype 1027 sys\nOK\n"
      "press 10016\ntype 1027 sys\nOK\n"               // the same label again
      "select 10014 Sys\npress 10018\ntype 1027 ABCDEFGHIJKLM\nOK\n" // 13 bytes
      "OK\n";
  EXPECT_EQ(RunDlg(dlg, script), IDOK);
  ASSERT_EQ(boxes.Calls().size(), 3u);
  EXPECT_EQ(boxes.Calls()[0].text, "修改系统名称失败，系统名称过长!");
  EXPECT_EQ(boxes.Calls()[1].text, "增加系统失败，不能增加同名系统!");
  EXPECT_EQ(boxes.Calls()[2].text, "修改系统名称失败，系统名称过长!");
  EXPECT_EQ(Labels(Working()), (std::vector<std::string>{"", "Sys", "sys", "甲乙丙丁戊己"}));
}

// Renaming AA to BB carries its mirror systems "AA@x" along, not "AAB@x".
TEST_F(AcSystems, rename_takes_the_mirror_systems_along_and_not_the_longer_labels) {
  AddWorking("AA");
  AddWorking("AA@x");
  AddWorking("AAB@x");
  MessageBoxRecorder boxes;
  {
    CAcSystemsDlg dlg(m_building.get());
    EXPECT_EQ(RunDlg(dlg, "select 10014 AA\npress 10018\ntype 1027 BB\nOK\nOK\n"), IDOK);
  }
  EXPECT_EQ(Labels(Working()), (std::vector<std::string>{"", "AAB@x", "BB", "BB@x"}));
  EXPECT_TRUE(boxes.Calls().empty());
  CAcSystemsDlg next(m_building.get());
  EXPECT_EQ(next.m_sCurSel, "BB") << "the selection is remembered for the next run";
}

// Picking every room for a new system, then deleting it (confirmed) hands the rooms back to the
// default system; the default system itself cannot be deleted; OK writes the labels onto the rooms.
TEST_F(AcSystems, picked_rooms_go_to_the_system_and_back_to_the_default_when_it_is_deleted) {
  MessageBoxRecorder boxes({IDYES});
  CAcSystemsDlg again(m_building.get());
  AdsOutCapture out;
  {
    EdScriptResponder picks("ALL\n\n");
    EdResponderScope scope(&picks);
    EXPECT_EQ(RunDlg(again, "press 10016\ntype 1027 甲系统\nOK\npress 10188\nOK\n"), IDOK);
  }
  EXPECT_NE(out.Text().find("\n 当前系统中有0个房间。"), std::string::npos) << out.Text();
  ASSERT_NE(Working().GetAcSystem("甲系统"), nullptr);
  EXPECT_EQ(Working().GetAcSystem("甲系统")->GetSpaceCount(), 8);
  EXPECT_EQ(RoomLabels(), std::vector<std::string>(8, "甲系统"));

  CAcSystemsDlg deleting(m_building.get());
  EXPECT_EQ(RunDlg(deleting, "select 10014 甲系统\npress 10017\nOK\n"), IDOK);
  ASSERT_EQ(boxes.Calls().size(), 1u) << boxes.Calls().back().text;
  EXPECT_EQ(boxes.Calls()[0].text, "当前系统中有8个房间，是否要删除该系统？");
  EXPECT_EQ(Labels(Working()), (std::vector<std::string>{""}));
  EXPECT_EQ(Working().GetDefaultAcSystem()->GetSpaceCount(), 8);
  EXPECT_EQ(RoomLabels(), std::vector<std::string>(8, ""));

  // The default system's delete button is disabled; its handler refuses as well.
  CUiResourceScope resources("ProjectOptions");
  CAcSystemsDlg open(m_building.get());
  ASSERT_TRUE(open.Create(CAcSystemsDlg::IDD, nullptr));
  open.List().SetCurSel(0);
  open.OnSelChange();
  EXPECT_FALSE(open.GetDlgItem(CAcSystemsDlg::IDC_DELETE)->IsWindowEnabled());
  boxes.Clear();
  boxes.Answer(IDYES);
  open.OnDeleteSystem();
  // The question about its rooms comes first, then the refusal.
  ASSERT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(boxes.Calls()[1].text, "该系统不能删除!");
  EXPECT_EQ(open.Systems().GetDefaultAcSystem()->GetSpaceCount(), 8);
  EXPECT_EQ(open.Systems().Length(), 1);
  open.DestroyWindow();
}

// Reset keeps only the default system, with every room; Cancel afterwards leaves the working set
// and the rooms' labels as they were.
TEST_F(AcSystems, reset_leaves_the_default_system_with_all_rooms_and_cancel_changes_nothing) {
  SEAcSystem* a = AddWorking("A");
  AddWorking("B");
  SEAcSystem* def = Working().GetDefaultAcSystem();
  DStack<SESpace> three;
  for (int i = 0; i < 3; ++i)
    three.Append(def->GetSpaces()[i]);
  Working().SetSysSpaces(a, three);
  {
    CAcSystemsDlg dlg(m_building.get());
    EXPECT_EQ(RunDlg(dlg, "press 10256\nCancel\n"), IDCANCEL);
    EXPECT_EQ(Labels(dlg.Systems()), (std::vector<std::string>{""}));
    EXPECT_EQ(dlg.Systems().GetDefaultAcSystem()->GetSpaceCount(), 8);
  }
  EXPECT_EQ(Labels(Working()), (std::vector<std::string>{"", "A", "B"}));
  EXPECT_EQ(Working().GetAcSystem("A")->GetSpaceCount(), 3);
  EXPECT_EQ(RoomLabels(), std::vector<std::string>(8, ""));
  CAcSystemsDlg dlg(m_building.get());
  EXPECT_EQ(RunDlg(dlg, "press 10256\nOK\n"), IDOK);
  EXPECT_EQ(Labels(Working()), (std::vector<std::string>{""}));
  EXPECT_EQ(Working().GetDefaultAcSystem()->GetSpaceCount(), 8);
}

// The tree of the default system and of a mirror system is grey and takes no tick; a named
// system's does. Storeys standing for several floors read "1~3层".
TEST_F(AcSystems, tree_is_read_only_for_the_default_and_mirror_systems) {
  AddWorking("A");
  AddWorking("A@2");
  CAcSystemsDlg dlg(m_building.get());
  int errors = 0;
  RunDlg(dlg, "select 10014 0\ncheck 10053 #0/#0 0\nOK\n", &errors);
  EXPECT_EQ(errors, 1) << "the default system's tree refuses the tick";
  CAcSystemsDlg mirror(m_building.get());
  RunDlg(mirror, "select 10014 A@2\ncheck 10053 #0/#0 1\nOK\n", &errors);
  EXPECT_EQ(errors, 1);
  CAcSystemsDlg named(m_building.get());
  EXPECT_EQ(RunDlg(named, "select 10014 A\ncheck 10053 #0/#0 1\nOK\n"), IDOK);
  EXPECT_EQ(Working().GetAcSystem("A")->GetSpaceCount(), 1);

  SEStorey storey;
  storey.SetStoreyIndex(1);
  storey.SetStoreyCount(3);
  EXPECT_EQ(CTreeCtrlRooms::StoreyLabel(storey), "1~3层");
  storey.SetStoreyIndex(5);
  storey.SetStoreyCount(1);
  EXPECT_EQ(CTreeCtrlRooms::StoreyLabel(storey), "5层");
}

// A model that cannot be built says so and the dialog still opens, without collecting systems.
TEST(AcSystemsCommand, an_empty_drawing_says_model_error_and_opens_the_dialog) {
  TempFolder dir;
  ScopedUserSettingsFile settings(dir.File("user.ini"));
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  acDocManager->setCurDocument(doc);
  const int ext = g_bExtTopAndBot;
  AdsOutCapture out;
  {
    CUiTextLines lines("show\nCancel\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    CmdAcSystems();
  }
  EXPECT_NE(out.Text().find("\n模型错误!"), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("空调系统类型"), std::string::npos) << out.Text();
  EXPECT_EQ(g_bExtTopAndBot, ext) << "the switches are put back";
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}

// ---- the system kinds

namespace {

// The kinds page shown (product code 3) on a system of the sample's working set.
class AcSystemKinds : public AcSystems {
protected:
  ScopedValue<int> m_product{archSet.m_nProductCode, 3};
};

} // namespace

TEST_F(AcSystemKinds, remembered_values_and_the_codes_each_kind_stores) {
  AddWorking("A");
  CAcSystemsDlg dlg(m_building.get());
  ASSERT_TRUE(dlg.Sheet().HasPage(&dlg.Sheet().m_pageParam));
  // Kind 2 with 3.2, over to kind 1 (4.0 / 3.0 remembered) and back: 3.2 again.
  EXPECT_EQ(RunDlg(dlg, "select 10014 A\nselect 12320 1\nselect 10228 2\ntype 10046 3.2\nselect 10228 1\nselect 10228 2\nOK\n"),
            IDOK);
  const SEAcSystem* a = Working().GetAcSystem("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->SysType, 1);
  EXPECT_DOUBLE_EQ(a->CoolingEER, 3.2);
  EXPECT_TRUE(a->UseEER);

  CAcSystemsDlg both(m_building.get());
  EXPECT_EQ(RunDlg(both, "select 10014 A\nselect 12320 1\nselect 10228 3\nOK\n"), IDOK);
  EXPECT_EQ(Working().GetAcSystem("A")->SysType, 5);
  EXPECT_EQ(Working().GetAcSystem("A")->AcType, 2) << "冷暖两用";
  EXPECT_DOUBLE_EQ(Working().GetAcSystem("A")->HeatingEER, 0.00433);

  CAcSystemsDlg radiator(m_building.get());
  EXPECT_EQ(RunDlg(radiator, "select 10014 A\nselect 12320 1\nselect 10228 4\nOK\n"), IDOK);
  EXPECT_EQ(Working().GetAcSystem("A")->SysType, 6);
  EXPECT_EQ(Working().GetAcSystem("A")->AcType, 1);
}

TEST(AcSysParamPage, a_kind_the_table_does_not_know_keeps_the_previous_kind_and_loading_resets_memory) {
  CAcSysParamDlg page;
  SEAcSystem unit;
  unit.SysType = 1;
  unit.CoolingEER = 3.5;
  page.LoadFrom(&unit);
  EXPECT_EQ(page.m_iKind, 2);
  EXPECT_DOUBLE_EQ(page.m_remembered1[2], 3.5);
  SEAcSystem odd;
  odd.SysType = 2;
  page.LoadFrom(&odd);
  EXPECT_EQ(page.m_iKind, 2) << "SysType 2 keeps the previous kind";
  EXPECT_DOUBLE_EQ(page.m_remembered1[2], 2.7) << "the remembered values are reset on loading";
}

// The heat recovery page's efficiency and exhaust share are read whole: a hostile text stores
// nothing of the page (the recovery kind chosen beside it neither), in a box naming the field and the
// text; a good number with blanks around it is read.
TEST(AcSystemPilkPage, a_hostile_number_is_refused_named_and_nothing_stored) {
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},     {"1,5", "数值后有多余字符"}, {"", "不是数值"},
      {"nan", "不是有限数值"}, {"1e400", "不是有限数值"},   {"30度", "数值后有多余字符"}};
  const std::pair<std::string CPageAcSystemPilk::*, const char*> fields[] = {
      {&CPageAcSystemPilk::m_sEta, "回收效率"}, {&CPageAcSystemPilk::m_sZeta, "排风比例"}};
  for (const auto& [member, label] : fields) {
    for (const auto& [text, why] : hostile) {
      SEAcSystem system;
      system.EtaType = 0;
      system.Eta = 0.6;
      system.Zeta = 0.8;
      CPageAcSystemPilk page;
      page.LoadFrom(&system);
      page.m_iEtaType = 1;
      page.*member = text;
      MessageBoxRecorder boxes;
      EXPECT_FALSE(page.SaveTo(&system)) << label << " " << text;
      ASSERT_EQ(boxes.Calls().size(), 1u) << label << " " << text;
      EXPECT_EQ(boxes.Calls()[0].text, std::string(label) + "“" + text + "”" + why + "\n请输入数值。");
      EXPECT_EQ(system.EtaType, 0) << label << " " << text;
      EXPECT_DOUBLE_EQ(system.Eta, 0.6) << label << " " << text;
      EXPECT_DOUBLE_EQ(system.Zeta, 0.8) << label << " " << text;
    }
  }
  SEAcSystem system;
  CPageAcSystemPilk page;
  page.m_iEtaType = 2;
  page.m_sEta = " 0.65 ";
  page.m_sZeta = "1.5";
  EXPECT_TRUE(page.SaveTo(&system));
  EXPECT_EQ(system.EtaType, 2);
  EXPECT_DOUBLE_EQ(system.Eta, 0.65);
  EXPECT_DOUBLE_EQ(system.Zeta, 1.5);
}

// ---- ".acsch" files

TEST(AcschFile, names_extensions_and_the_lines_that_are_days) {
  SEAcSystem def;
  EXPECT_EQ(CPageAcSysSchedule::ExportName(def), "默认系统_空调日时间表");
  def.Label = "A";
  EXPECT_EQ(CPageAcSysSchedule::ExportName(def), "A_空调日时间表");
  EXPECT_EQ(CPageAcSysSchedule::WithAcschExt("/t/x"), "/t/x.acsch");
  EXPECT_EQ(CPageAcSysSchedule::WithAcschExt("/t/x.acsch.bak"), "/t/x.acsch.bak");
  const struct {
    const char* line;
    const char* day;
  } cases[] = {
      {"8*0,10*1,6*0", "0,0,0,0,0,0,0,0,1,1,1,1,1,1,1,1,1,1,0,0,0,0,0,0"},
      {"24*1", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"},
      {"23*1", ""},         // 23 values
      {"25*1", ""},         // 25 values
      {"23*1,2", ""},       // not 0 or 1
      {"23*1,0.5", ""},
      {"hello", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CPageAcSysSchedule::ParseAcschLine(c.line), c.day) << c.line;

  // The file's two lines as they stand (CR LF or LF); a missing line is empty; a missing file is
  // refused with the reason.
  TempFolder files;
  files.WriteBytes("two.acsch", "8*0,10*1,6*0\r\n24*0\r\nmore\r\n");
  files.WriteBytes("one.acsch", "24*1");
  std::string workday, holiday, error;
  ASSERT_TRUE(ReadAcschFile(files.File("two.acsch"), workday, holiday));
  EXPECT_EQ(workday, "8*0,10*1,6*0");
  EXPECT_EQ(holiday, "24*0");
  ASSERT_TRUE(ReadAcschFile(files.File("one.acsch"), workday, holiday));
  EXPECT_EQ(workday, "24*1");
  EXPECT_EQ(holiday, "");
  EXPECT_FALSE(ReadAcschFile(files.File("none.acsch"), workday, holiday, &error));
  EXPECT_NE(error.find(files.File("none.acsch")), std::string::npos) << error;
  EXPECT_EQ(workday + holiday, "");
}

// The page's buttons share their ids with the dialog's pick buttons, so the page is driven directly
// with the file dialogs answered by the script.
TEST_F(AcSystems, schedule_export_and_import_through_the_page) {
  TempFolder files;
  SEAcSystem* a = AddWorking("A");
  a->SetACSch("8*0,10*1,6*0");
  a->SetACSchWEH("24*0");
  files.WriteBytes("one.acsch", "24*1\r\n");
  files.WriteBytes("bad.acsch", "1,1,2\r\n24*1\r\n");
  MessageBoxRecorder boxes;
  CUiResourceScope resources("ProjectOptions");
  CAcSystemsDlg dlg(m_building.get());
  ASSERT_TRUE(dlg.Create(CAcSystemsDlg::IDD, nullptr));
  dlg.List().SetCurSel(dlg.List().FindStringExact(-1, "A"));
  dlg.OnSelChange();
  ASSERT_TRUE(dlg.Sheet().SetActivePage(&dlg.Sheet().m_pageSchedule));
  CPageAcSysSchedule& page = dlg.Sheet().m_pageSchedule;
  EXPECT_FALSE(page.GetDlgItem(CPageAcSysSchedule::IDC_VACATION)->IsWindowVisible()) << "a residential project";
  const std::string script = "file " + files.File("no/such/out") + "\nfile " + files.File("out") + "\nfile " +
                             files.File("one.acsch") + "\nfile " + files.File("bad.acsch") + "\n";
  CUiTextLines lines(script);
  CUiScriptResponder responder(lines);
  {
    CUiResponderScope scope(&responder);
    page.OnExportSchedule(); // a folder that does not exist: the message names the file
    page.OnExportSchedule();
    page.OnImportSchedule();
    page.OnImportSchedule();
  }
  EXPECT_EQ(responder.Errors(), 0);
  std::string written;
  ASSERT_TRUE(ReadFileBytes(files.File("out.acsch"), written));
  EXPECT_EQ(written, "0,0,0,0,0,0,0,0,1,1,1,1,1,1,1,1,1,1,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
  ASSERT_EQ(boxes.Calls().size(), 3u);
  EXPECT_EQ(boxes.Calls()[0].text, "无法写入文件：" + files.File("no/such/out.acsch"));
  EXPECT_EQ(boxes.Calls()[1].text, "无空调节假日时间表！");
  EXPECT_EQ(boxes.Calls()[2].text, "数据必须1或0");
  SEAcSystem* stored = dlg.Systems().GetAcSystem("A");
  dlg.Sheet().StoreSystem(stored);
  const std::string ones = "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1";
  EXPECT_EQ(stored->GetACSch(), ones) << "the bad file's first line is refused";
  EXPECT_EQ(stored->GetACSchWEH(), ones);
  dlg.DestroyWindow();
}

// A named system may serve 256 rooms: a tree that ticks 300 (100 held, 200 more) is refused with the
// count and the system keeps its rooms; 256 pass. A building of separate storey drawings gives a
// read-only tree.
TEST(AcSystemsTree, more_than_256_rooms_for_a_named_system_are_refused) {
  TempFolder dir;
  ScopedUserSettingsFile settings(dir.File("user.ini"));
  TWorkSet ws;
  TWorkSet* previous = GetCurWorkSet();
  SetCurWorkSet(&ws);
  OnScopeExit restore([previous] { SetCurWorkSet(previous); });
  SEBuilding building;
  building.SetWorkSet(&ws);
  building.SetAllInside(1);
  auto* storey = new SEStorey;
  storey->SetStoreyIndex(1);
  storey->SetStoreyCount(1);
  building.GetStoreys().Append(storey);
  for (int i = 0; i < 300; ++i) {
    auto* space = new SESpace;
    space->SetDesc("房间");
    space->SetCode(std::to_string(1000 + i));
    storey->AddSpace(space);
  }
  SEAcSystemList& list = *CWorkSetAcSystems::Of(&ws);
  list.Init();
  auto* a = new SEAcSystem;
  a->Label = "A";
  ASSERT_TRUE(list.Append(a));
  for (int i = 0; i < 300; ++i)
    list.AddSpaceTo(i < 100 ? a : list.GetDefaultAcSystem(), &storey->GetSpaces()[i]);

  MessageBoxRecorder boxes;
  CUiResourceScope resources("ProjectOptions");
  CAcSystemsDlg dlg(&building);
  ASSERT_TRUE(dlg.Create(CAcSystemsDlg::IDD, nullptr));
  dlg.List().SetCurSel(dlg.List().FindStringExact(-1, "A"));
  dlg.OnSelChange();
  SEAcSystem* shown = dlg.CurrentSystem();
  ASSERT_NE(shown, nullptr);
  CTreeCtrlRooms& tree = dlg.Sheet().m_pageRooms.Tree();
  EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "1层");
  for (int i = 100; i < 300; ++i)
    tree.CheckItem(tree.ItemOf(&storey->GetSpaces()[i]), true);
  EXPECT_FALSE(dlg.Sheet().StoreRooms(shown));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "系统A的房间个数(300)超过了256，请重新选择!");
  EXPECT_EQ(shown->GetSpaceCount(), 100);
  for (int i = 256; i < 300; ++i)
    tree.CheckItem(tree.ItemOf(&storey->GetSpaces()[i]), false);
  EXPECT_TRUE(dlg.Sheet().StoreRooms(shown));
  EXPECT_EQ(shown->GetSpaceCount(), 256);
  EXPECT_TRUE(tree.IsEditable());
  // Storeys read from separate storey drawings: the tree is read-only for every system.
  building.SetAllInside(0);
  tree.ShowSystem(shown);
  EXPECT_FALSE(tree.IsEditable());
  dlg.DestroyWindow();
}
