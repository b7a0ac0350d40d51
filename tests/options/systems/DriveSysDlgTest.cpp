// DriveSysDlgTest.cpp - the power-equipment editor placed in a sheet: sets and records in the tree,
// new, copy, delete and rename with their names, the page per type and the edits kept on a change
// of selection.
#include "systems/CDriveSysDlg.h"

#include "model/SEAcSystem.h"
#include "settings/CDornParaOther.h"

#include "ui/CMenu.h"
#include "ui/CPropertySheet.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

namespace {

// The editor shown as the only page of a sheet, as its owners show it.
class Editor {
public:
  // The sheet keeps a pointer to the page, so the page must outlive the Editor; the tests declare
  // data, page and editor in that order, and they are destroyed in reverse.
  explicit Editor(CDriveSysDlg& page) : m_resources("ProjectOptions"), m_page(page) {
    m_sheet.AddPage(&page);
    m_sheet.Create(nullptr);
  }
  ~Editor() { m_sheet.DestroyWindow(); }
  // One script line applied to the sheet as a user's action; false with the reason when refused.
  bool Act(const std::string& line) {
    CUiAction action;
    // A line that does not parse fails the test at once, while an action the sheet refuses only
    // returns false, so tests can expect a refusal.
    EXPECT_TRUE(CUiScriptResponder::ParseAction(line, action)) << line;
    std::string error;
    const bool done = m_sheet.ApplyAction(action, error);
    m_error = error;
    return done;
  }
  std::string Error() const { return m_error; }
  HTREEITEM Item(const std::string& path) { return m_page.Tree().FindPath(path); }
  bool Enabled(int id) {
    CWnd* w = m_page.GetDlgItem(id);
    return w && w->IsWindowEnabled();
  }
  int ActivePage() { return m_page.RecordSheet().GetActiveIndex(); }
  std::string PowerText() {
    // The control is searched for through the editor page, because it sits on the record page
    // currently shown. If there is none, the text "(none)" makes a comparison fail instead of
    // crashing.
    CWnd* w = m_page.FindActionTarget(CBaseDrvParaPage::IDC_POWER);
    return w ? w->GetText() : std::string("(none)");
  }

private:
  // Declared before m_sheet so that the resources are in place when the sheet is built and are
  // released only after it is gone.
  CUiResourceScope m_resources;
  CDriveSysDlg& m_page;
  CPropertySheet m_sheet{"动力"};
  std::string m_error;
};

// Names come in stored order, so comparing them also checks where a new or copied record was put.
std::vector<std::string> Names(const CPowerEquipParaMgr& set) {
  std::vector<std::string> out;
  for (int i = 0; i < set.Length(); ++i)
    out.push_back(set[i].Name);
  return out;
}

} // namespace

TEST(DriveSysDlg, sets_show_the_empty_page_and_cannot_be_renamed) {
  CDornParaOther data;
  CDriveSysDlg page(&data);
  Editor editor(page);
  std::vector<std::string> roots;
  for (HTREEITEM i = page.Tree().GetRootItem(); i; i = page.Tree().GetNextSiblingItem(i))
    roots.push_back(page.Tree().GetItemText(i));
  EXPECT_EQ(roots, (std::vector<std::string>{"曳引式电梯", "液压式电梯", "自动扶梯", "水泵", "风机"}));
  EXPECT_EQ(page.ToolTip().GetToolText(&page.Tree()), "可在选中项的右键弹出菜单中执行相关操作");
  EXPECT_FALSE(editor.Enabled(CDriveSysDlg::IDC_NEW)) << "nothing selected yet";
  ASSERT_TRUE(editor.Act("select 10222 水泵"));
  // A set itself shows the empty page, index 5 here, after the pages for the five record types; a
  // pump record shows page 3.
  EXPECT_EQ(editor.ActivePage(), 5);
  EXPECT_TRUE(editor.Enabled(CDriveSysDlg::IDC_NEW));
  EXPECT_FALSE(editor.Enabled(CDriveSysDlg::IDC_RENAME));
  EXPECT_FALSE(editor.Enabled(CDriveSysDlg::IDC_DELETE));
  EXPECT_FALSE(editor.Act("label 10222 水泵 泵")) << "a set's label stays";
  EXPECT_EQ(data.Pump.NameChs, "水泵");
}

TEST(DriveSysDlg, new_records_take_the_first_free_number_of_their_set) {
  CDornParaOther data;
  CDriveSysDlg page(&data);
  Editor editor(page);
  ASSERT_TRUE(editor.Act("select 10222 水泵"));
  ASSERT_TRUE(editor.Act("press 10016"));
  ASSERT_TRUE(editor.Act("press 10016")); // from the new record: the set of its parent
  EXPECT_EQ(Names(data.Pump), (std::vector<std::string>{"水泵1", "水泵2"}));
  EXPECT_EQ(data.Pump[1]->eEquipType, CPowerEquipPara::Pump);
  EXPECT_EQ(editor.ActivePage(), 3);
  EXPECT_TRUE(editor.Enabled(CDriveSysDlg::IDC_DELETE));
  ASSERT_TRUE(editor.Act("select 10222 水泵/水泵1"));
  // The answers are used in order: the first delete is told No, the second Yes.
  MessageBoxRecorder boxes({IDNO, IDYES});
  ASSERT_TRUE(editor.Act("press 10017"));
  EXPECT_EQ(Names(data.Pump), (std::vector<std::string>{"水泵1", "水泵2"})) << "No keeps it";
  ASSERT_TRUE(editor.Act("press 10017"));
  ASSERT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(boxes.Calls()[0].text, "确实要删除 水泵1 吗？");
  EXPECT_EQ(boxes.Calls()[0].caption, "提示：");
  EXPECT_EQ(Names(data.Pump), std::vector<std::string>{"水泵2"});
  EXPECT_EQ(editor.Item("水泵/水泵1"), nullptr);
  ASSERT_TRUE(editor.Act("select 10222 水泵"));
  ASSERT_TRUE(editor.Act("press 10016"));
  // Deleting 水泵1 freed number 1, so the new record takes it instead of 3, but it is still added at
  // the end of the set.
  EXPECT_EQ(Names(data.Pump), (std::vector<std::string>{"水泵2", "水泵1"}));
}

TEST(DriveSysDlg, renaming_refuses_only_an_exact_duplicate) {
  CDornParaOther data;
  CDriveSysDlg page(&data);
  Editor editor(page);
  ASSERT_TRUE(editor.Act("select 10222 风机"));
  ASSERT_TRUE(editor.Act("press 10016"));
  ASSERT_TRUE(editor.Act("press 10016"));
  MessageBoxRecorder boxes;
  ASSERT_TRUE(editor.Act("label 10222 风机/风机1 FanA"));
  // Act still returns true, because the label edit itself was carried out; the refusal shows only
  // in the message box and in the unchanged name.
  ASSERT_TRUE(editor.Act("label 10222 风机/风机2 FanA"));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "名称重复了，请选用其他名称！");
  EXPECT_EQ(boxes.Calls()[0].caption, "警告：");
  EXPECT_EQ(Names(data.Fan), (std::vector<std::string>{"FanA", "风机2"}));
  // Another record's name in other letter case is accepted; its own in other case changes nothing.
  ASSERT_TRUE(editor.Act("label 10222 风机/风机2 fana"));
  // FANA differs from the record's own name FanA only in case, so the name stays FanA and no box
  // appears.
  ASSERT_TRUE(editor.Act("label 10222 风机/FanA FANA"));
  EXPECT_EQ(Names(data.Fan), (std::vector<std::string>{"FanA", "fana"}));
  EXPECT_EQ(boxes.Calls().size(), 1u);
  EXPECT_NE(editor.Item("风机/fana"), nullptr);
}

TEST(DriveSysDlg, an_edited_power_survives_a_change_of_selection) {
  CDornParaOther data;
  CDriveSysDlg page(&data);
  Editor editor(page);
  ASSERT_TRUE(editor.Act("select 10222 曳引式电梯"));
  ASSERT_TRUE(editor.Act("press 10016"));
  ASSERT_TRUE(editor.Act("press 10016"));
  ASSERT_TRUE(editor.Act("select 10222 曳引式电梯/曳引式电梯1"));
  ASSERT_TRUE(editor.Act("type 10043 5.5"));
  ASSERT_TRUE(editor.Act("type 10046 3"));
  ASSERT_TRUE(editor.Act("check 10196 1"));
  ASSERT_TRUE(editor.Act("select 10222 曳引式电梯/曳引式电梯2"));
  // Typing alone leaves the values on the page; selecting the second elevator is what moves 5.5, 3
  // and the tick into the first one's record.
  EXPECT_EQ(data.TraTypeEle[0]->nPower, 5.5f) << "stored on the change of selection";
  EXPECT_EQ(data.TraTypeEle[0]->nCount, 3);
  EXPECT_EQ(data.TraTypeEle[0]->bHas_d, 1);
  EXPECT_EQ(data.TraTypeEle[0]->Name, "曳引式电梯1");
  ASSERT_TRUE(editor.Act("select 10222 曳引式电梯/曳引式电梯1"));
  EXPECT_EQ(editor.PowerText(), "5.5");
  // StoreAll takes what the page shows without a change of selection.
  ASSERT_TRUE(editor.Act("type 10043 7"));
  page.StoreAll();
  EXPECT_EQ(data.TraTypeEle[0]->nPower, 7.0f);
}

TEST(DriveSysDlg, the_context_menu_offers_copy_and_delete_for_records_only) {
  CDornParaOther data;
  CDriveSysDlg page(&data);
  Editor editor(page);
  // The recorder answers the two menus in turn: New for the set, then Copy for the record.
  CPopupMenuRecorder menus({CDriveSysDlg::ID_MENU_NEW, CDriveSysDlg::ID_MENU_COPY});
  page.ShowTreeMenu(editor.Item("自动扶梯"));
  ASSERT_EQ(data.Escalator.Length(), 1);
  page.Tree().SelectItem(editor.Item("自动扶梯/自动扶梯1"));
  ASSERT_TRUE(editor.Act("type 10043 2"));
  // Called without an item, the menu works on the selected record. The power of 2 was typed with
  // no change of selection since, so copying has to store the page first.
  page.ShowTreeMenu(nullptr);
  ASSERT_EQ(menus.Calls().size(), 2u);
  EXPECT_EQ(Names(data.Escalator), (std::vector<std::string>{"自动扶梯1", "自动扶梯2"}));
  EXPECT_EQ(data.Escalator[1]->nPower, 2.0f) << "the copy takes the record as shown";
}

TEST(DriveSysDlg, elevators_only_has_three_sets_and_the_empty_page_3) {
  CDornParaOther data;
  CElevatorSysDlg page(&data);
  Editor editor(page);
  // Three record pages and the empty one, which therefore moves from index 5 to 3.
  EXPECT_EQ(page.RecordSheet().GetPageCount(), 4);
  ASSERT_TRUE(editor.Act("select 10222 自动扶梯"));
  EXPECT_EQ(editor.ActivePage(), 3);
  EXPECT_EQ(editor.Item("水泵"), nullptr);
}

TEST(DriveSysDlg, air_sheet_shows_types_4_to_6_on_pages_0_to_2) {
  SEAcSystem system;
  CAirSysDlg page;
  EXPECT_EQ(page.GetTitle(), "动力设备");
  // The system is handed over before Editor creates the sheet. Unlike CDriveSysDlg, which opens
  // with nothing selected, this page then starts on its first set.
  page.SetSystem(&system);
  Editor editor(page);
  ASSERT_NE(page.Tree().GetSelectedItem(), nullptr) << "the first set is selected";
  for (const char* set : {"风机", "风机盘管", "其它设备"}) {
    // Each round goes back to a set first, since the record made in the round before is still
    // selected and New would add to that record's set.
    ASSERT_TRUE(editor.Act(std::string("select 10222 ") + set));
    ASSERT_TRUE(editor.Act("press 10016"));
  }
  EXPECT_EQ(system.AirEquip.Fans.Length(), 1);
  EXPECT_EQ(system.AirEquip.FanCoils[0]->Name, "风机盘管1");
  const std::pair<const char*, int> pages[] = {{"风机/风机1", 0}, {"风机盘管/风机盘管1", 1}, {"其它设备/其它设备1", 2}};
  for (auto [path, index] : pages) {
    ASSERT_TRUE(editor.Act(std::string("select 10222 ") + path));
    EXPECT_EQ(editor.ActivePage(), index) << path;
    // All three record pages share one template, so only the page index tells the types apart.
    EXPECT_EQ(page.RecordSheet().GetActivePage()->GetTemplateId(), CDriveParaPumpPage::IDD);
  }
  ASSERT_TRUE(editor.Act("select 10222 风机"));
  EXPECT_EQ(editor.ActivePage(), 3);
}
