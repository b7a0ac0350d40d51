// Doe2PlantDialogTest.cpp - the document page (help addresses, the resize arithmetic, the tree
// feeding the grid and the help view) and the system and plant-room settings dialog on a copy of
// the public sample: export and import with the extension rule, a file that is no XML, OK and
// Cancel, and the system documents refreshed from the building each time the dialog opens.
#include "Doe2SampleSession.h"

#include "simlink/CDlgBdlInp.h"
#include "simlink/CDlgPlant.h"

#include "settings/IWorkSetSimDocs.h"
#include "simulation/CPrDoc.h"
#include "simulation/CPrDocNode.h"
#include "simulation/CPrObject.h"
#include "ui/MessageBoxService.h"

#include "draftkernel/CMarkup.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/AdsOut.h"

#include <functional>

namespace {

namespace fs = std::filesystem;

TEST(DlgBdlInp, help_texts_become_addresses) {
  ScopedValue<std::string> folder{CPrDoc::g_sPath, "/opt/vesk/sys/help/"};
  const struct {
    const char* help;
    std::string address;
  } cases[] = {
      {"", "about:blank"},
      {"Http://Example.com/Page.HTM", "http://example.com/page.htm"},
      {"https://Example.com/A.htm", "https://example.com/a.htm"},
      {"C:\\Help\\Zone.htm", "c:\\help\\zone.htm"},
      {"Zone.htm", "/opt/vesk/sys/help/zone.htm"},
      {"DOE2.chm::/Zone.htm", "mk:@MSITStore:/opt/vesk/sys/help/doe2.chm::/zone.htm"},
      {"D:\\Doc\\BDL.CHM::/Sys.htm", "mk:@MSITStore:d:\\doc\\bdl.chm::/sys.htm"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CDlgBdlInp::HelpAddress(c.help), c.address) << c.help;
}

TEST(DlgBdlInp, help_files_with_capitals_are_found_from_their_lower_case_addresses) {
  TempFolder dir;
  dir.Write("sys/Help/Zone.HTM", "<html></html>");
  dir.Write("sys/Help/DOE2.chm", "compiled");
  dir.Write("Other/Page.htm", "<html></html>");
  // The help folder as the installation sets it, with a Windows separator at its end.
  ScopedValue<std::string> folder{CPrDoc::g_sPath, dir.Path() + "/sys\\"};
  const struct {
    std::string help, address;
  } cases[] = {
      {"Help\\Zone.htm", dir.Path() + "/sys/Help/Zone.HTM"},
      {"help/zone.htm", dir.Path() + "/sys/Help/Zone.HTM"},
      {"Help\\doe2.CHM::/Zone.htm", "mk:@MSITStore:" + dir.Path() + "/sys/Help/DOE2.chm::/zone.htm"},
      // An absolute path is not put under the help folder.
      {dir.Path() + "/other/PAGE.htm", dir.Path() + "/Other/Page.htm"},
      // A file that is not there keeps the address as written.
      {"Help\\Missing.htm", dir.Path() + "/sys/Help/missing.htm"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CDlgBdlInp::HelpAddress(c.help), c.address) << c.help;
}

// A window to hold pages made modeless.
class PageHost : public CWnd {
public:
  PageHost() { CreateChild(nullptr, 1, CRect(0, 0, 1200, 900)); }
};

CRect RectOf(const CWnd& w) {
  CRect r;
  w.GetWindowRect(&r);
  return r;
}

TEST(DlgBdlInp, resizing_shares_the_width_change_in_quarters) {
  PageHost host;
  CDlgBdlInp page;
  ASSERT_TRUE(page.CreatePage(&host));
  ASSERT_TRUE(page.m_grid.IsWindow());
  const CRect page0 = RectOf(page), tree0 = RectOf(page.m_tree), grid0 = RectOf(page.m_grid), web0 = RectOf(page.m_web);
  const CRect ok0 = RectOf(*page.GetDlgItem(IDOK));
  struct Case {
    int dx, dy;
  };
  CRect tree = tree0, grid = grid0, web = web0, ok = ok0;
  int width = page0.Width(), height = page0.Height();
  // dx 10: q = 2; dx -7: q = -1 and the buttons move by -3 (division toward zero).
  for (const Case c : {Case{10, 6}, Case{-7, -3}}) {
    SCOPED_TRACE(c.dx);
    width += c.dx;
    height += c.dy;
    page.MoveWindow(CRect(page0.left, page0.top, page0.left + width, page0.top + height));
    const int q = c.dx / 4;
    tree.right += q;
    tree.bottom += c.dy;
    grid.left += q;
    grid.right += 2 * q;
    grid.bottom += c.dy;
    web.left += 2 * q;
    web.right += c.dx;
    web.bottom += c.dy;
    ok.OffsetRect(c.dx / 2, c.dy);
    EXPECT_EQ(RectOf(page.m_tree), tree);
    EXPECT_EQ(RectOf(page.m_grid), grid);
    EXPECT_EQ(RectOf(page.m_web), web);
    EXPECT_EQ(RectOf(*page.GetDlgItem(IDOK)), ok);
  }
  EXPECT_EQ(RectOf(page.m_grid).right - grid0.right, 2) << "dx 10 then -7: 2 × 2 − 2 × 1";
  page.DestroyWindow();
}

class PlantDialog : public Doe2SampleSession {
protected:
  void SetUp() override {
    // A project of its own under GB 50189-2005, whose performance route names the systems' documents.
    ASSERT_TRUE(Open("public/", "public-small.dwx", 120.5, true, "公共建筑2005.std"));
    ASSERT_NE(ws.GetSimDocs(), nullptr);
  }
  // The XML form of a document.
  static std::string Xml(const CPrDoc& doc) {
    CMarkup xml;
    doc.SaveTo(xml);
    return xml.GetDoc();
  }
  // Runs a command with its dialog lines; the command line's text.
  std::string Run(void (*command)(), const std::string& dialog) {
    AdsOutCapture out;
    CUiTextLines lines(dialog);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    command();
    errors = responder.Errors();
    return out.Text();
  }
  CPrDoc& Plant(int kind) { return ws.GetSimDocs()->PlantDoc(kind); }
  CPrDoc& System(int kind) { return ws.GetSimDocs()->SystemDoc(kind); }
  int errors = 0;
};

TEST_F(PlantDialog, plant_documents_export_import_and_come_back_on_ok_only) {
  // A plant the user set up: the boiler, so that the document is not the empty one.
  ASSERT_NE(Plant(0).AppendNewObject("PLANT-EQUIPMENT"), nullptr);
  const std::string design = Xml(Plant(0)), reference = Xml(Plant(1));
  ASSERT_NE(design, reference);
  // "plant" gets its extension; the reference tab's document is exported from that tab.
  const std::string plain = Project("plant"), ref = Project("ref.pls");
  std::string out = Run(CmdJfsz, "press 1011\nfile " + plain + "\nselect 1010 1\npress 1011\nfile " + ref + "\nCancel\n");
  EXPECT_EQ(errors, 0) << out;
  ASSERT_TRUE(fs::exists(plain + ".pls")) << out;
  EXPECT_FALSE(fs::exists(plain));
  CMarkup read;
  ASSERT_TRUE(read.Load(plain + ".pls"));
  CPrDoc back(Plant(1));
  ASSERT_TRUE(back.LoadFrom(read));
  EXPECT_EQ(Xml(back), design) << "the file holds the design document";
  ASSERT_TRUE(fs::exists(ref));
  // Importing the design file on the reference tab, then OK: the reference document is the design's.
  out = Run(CmdJfsz, "select 1010 1\npress 1012\nfile " + plain + "\nOK\n");
  EXPECT_EQ(errors, 0) << out;
  EXPECT_EQ(Xml(Plant(1)), design);
  EXPECT_EQ(Xml(Plant(0)), design);
  // Importing and cancelling changes nothing.
  out = Run(CmdJfsz, "select 1010 1\npress 1012\nfile " + ref + "\nCancel\n");
  EXPECT_EQ(Xml(Plant(1)), design);
  out = Run(CmdJfsz, "select 1010 1\npress 1012\nfile " + ref + "\nOK\n");
  EXPECT_EQ(Xml(Plant(1)), reference);
}

TEST_F(PlantDialog, a_file_that_is_no_xml_is_refused_and_an_unwritable_export_fails) {
  const std::string before = Xml(Plant(0));
  const std::string bad = Project("bad.pls");
  ASSERT_TRUE(WriteFileAtomic(bad, "this is <not xml"));
  std::string out = Run(CmdJfsz, "press 1012\nfile " + bad + "\nOK\n");
  EXPECT_NE(out.find("导入失败！"), std::string::npos) << out;
  EXPECT_EQ(Xml(Plant(0)), before);
  const std::string nowhere = Project("no-such-folder/p.pls");
  out = Run(CmdJfsz, "press 1011\nfile " + nowhere + "\nCancel\n");
  EXPECT_NE(out.find("导出失败！"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(nowhere));
}

TEST_F(PlantDialog, the_extension_is_added_unless_the_name_holds_it) {
  AdsOutCapture quiet;
  CDlgPlant system(ws, CDlgPlant::kSystem), plant(ws, CDlgPlant::kPlant);
  EXPECT_EQ(system.WithExtension("/p/a.syst.bak"), "/p/a.syst.bak");
  EXPECT_EQ(system.WithExtension("/p/a"), "/p/a.syst");
  EXPECT_EQ(system.WithExtension("/p/a.pls"), "/p/a.pls.syst");
  EXPECT_EQ(plant.WithExtension("/p/plant"), "/p/plant.pls");
  EXPECT_EQ(plant.WithExtension("/p.pls/plant"), "/p.pls/plant") << "anywhere in the path";
  const std::string kept = Project("a.syst.bak");
  Run(CmdXtsz, "press 1011\nfile " + kept + "\nCancel\n");
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_FALSE(fs::exists(kept + ".syst"));
}

TEST_F(PlantDialog, system_settings_refresh_both_documents_from_the_building_each_time) {
  // The copies the dialog shows, as the building makes them.
  const auto shown = [&] {
    AdsOutCapture quiet;
    CDlgPlant dlg(ws, CDlgPlant::kSystem);
    return std::make_pair(Xml(*dlg.GetDesignCopy()), Xml(*dlg.GetReferenceCopy()));
  };
  const auto [design, reference] = shown();
  CPrDoc empty(System(0).GetMgr());
  ASSERT_NE(design, Xml(empty)) << "the building gives the systems";
  // The user's own change to a document the building decides: the next dialog refreshes it again.
  System(0) = empty;
  System(1) = empty;
  EXPECT_EQ(shown(), std::make_pair(design, reference));
  // OK on the refreshed copies as they opened, and Cancel, leave the working set's documents as
  // they were (a run refreshes the stored documents itself).
  for (const char* ending : {"OK\n", "Cancel\n"}) {
    Run(CmdXtsz, ending);
    EXPECT_EQ(Xml(System(0)), Xml(empty)) << ending;
    EXPECT_EQ(Xml(System(1)), Xml(empty)) << ending;
  }
  // A change the user confirms stores both copies: the design exported, a schedule added to it in
  // the file, the file imported on the reference tab.
  const std::string file = Project("design.syst");
  Run(CmdXtsz, "press 1011\nfile " + file + "\nCancel\n");
  CMarkup read;
  ASSERT_TRUE(read.Load(file));
  CPrDoc changed(System(0));
  ASSERT_TRUE(changed.LoadFrom(read));
  ASSERT_NE(changed.AppendNewObject("DAY-SCHEDULE"), nullptr);
  CMarkup written;
  changed.SaveTo(written);
  ASSERT_TRUE(written.Save(file));
  Run(CmdXtsz, "select 1010 1\npress 1012\nfile " + file + "\nOK\n");
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(Xml(System(0)), design);
  EXPECT_EQ(Xml(System(1)), Xml(changed));
}

TEST_F(PlantDialog, system_settings_need_a_standard) {
  CVesStdSetting::g_stdSet = CVesStdSetting(); // no standard chosen
  AdsOutCapture out;
  CUiTextLines lines("box ok\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  CmdXtsz();
  ASSERT_EQ(responder.Transcript().size(), 1u);
  EXPECT_NE(responder.Transcript()[0].find("请先用【工程设置】命令选择标准!"), std::string::npos);
}

// The first item below `h`, depth first, whose node passes the test.
HTREEITEM FirstItem(const CPrDocTreeCtrl& tree, HTREEITEM h, bool (*test)(const CPrDocNode&)) {
  for (; h; h = tree.GetNextSiblingItem(h)) {
    if (const CPrDocNode* node = tree.GetItemDocNode(h); node && test(*node))
      return h;
    if (const HTREEITEM found = FirstItem(tree, tree.GetChildItem(h), test))
      return found;
  }
  return nullptr;
}

TEST_F(PlantDialog, a_page_shows_the_selected_objects_in_the_grid_and_their_help) {
  CPrDoc doc(Plant(0));
  ASSERT_NE(doc.AppendNewObject("PLANT-EQUIPMENT"), nullptr);
  // Every branch open, so that the tree holds the objects.
  std::function<void(CPrDocNode&)> open = [&](CPrDocNode& n) {
    n.SetExpand(true);
    for (int i = 0; i < n.GetChildCount(); ++i)
      open(*n.GetChild(i));
  };
  open(doc);
  PageHost host;
  CDlgBdlInp page;
  page.SetDoc(&doc);
  ASSERT_TRUE(page.CreatePage(&host));
  ASSERT_GT(page.m_tree.GetCount(), 1u);
  // The first object of the tree: the grid takes it, the view shows its help (or a blank page).
  const HTREEITEM object =
      FirstItem(page.m_tree, page.m_tree.GetRootItem(), [](const CPrDocNode& n) { return n.IsObject(); });
  ASSERT_NE(object, nullptr);
  page.m_tree.SelectItem(object);
  page.m_tree.AddSelectItem(object);
  CWnd::PumpMessages();
  page.SendMessage(WM_TREESEL_CHANGED, 0, 0);
  ASSERT_EQ(page.m_grid.GetSelNodes().Length(), 1);
  EXPECT_EQ(&page.m_grid.GetSelNodes()[0], page.m_tree.GetItemDocNode(object));
  EXPECT_EQ(page.m_web.GetLocationURL(), CDlgBdlInp::HelpAddress(page.m_tree.GetItemDocNode(object)->GetWeb()));
  // A new object asked for by the grid: a tree item under its class, selected after 100 ms.
  const HTREEITEM cls = FirstItem(page.m_tree, page.m_tree.GetRootItem(),
                                  [](const CPrDocNode& n) { return n.IsClass() && n.CanAddObjectNode(); });
  ASSERT_NE(cls, nullptr);
  const std::string caption = page.m_tree.GetItemDocNode(cls)->GetClass()->GetChsName();
  const LRESULT made = page.SendMessage(WM_PROPGRID_NEWOBJECT, reinterpret_cast<WPARAM>(caption.c_str()), 0);
  ASSERT_NE(made, 0) << caption;
  {
    page.PostMessage(WM_PROPGRID_SELECTITEM, static_cast<WPARAM>(made), 0);
    CWnd::PumpMessages();
    CWnd::AdvanceTime(100);
    CWnd::PumpMessages();
    DStack<CPrDocNode> selected;
    page.m_tree.GetSelectedNodes(selected);
    ASSERT_EQ(selected.Length(), 1);
    EXPECT_EQ(selected[0], page.m_tree.GetItemDocNode(reinterpret_cast<HTREEITEM>(made)));
    EXPECT_EQ(&page.m_grid.GetSelNodes()[0], selected[0]);
  }
  // The tree rebuilt (an import) while a selection waits: the waiting item went with the old tree,
  // so nothing is selected when the time is up.
  {
    const LRESULT other = page.SendMessage(WM_PROPGRID_NEWOBJECT, reinterpret_cast<WPARAM>(caption.c_str()), 0);
    ASSERT_NE(other, 0) << caption;
    page.PostMessage(WM_PROPGRID_SELECTITEM, static_cast<WPARAM>(other), 0);
    CWnd::PumpMessages();
    page.RebuildTree();
    page.m_tree.SelectAllIgnore(0, nullptr);
    CWnd::AdvanceTime(100);
    CWnd::PumpMessages();
    DStack<CPrDocNode> selected;
    page.m_tree.GetSelectedNodes(selected);
    EXPECT_EQ(selected.Length(), 0);
    EXPECT_EQ(page.m_grid.GetSelNodes().Length(), 0);
  }
  page.DestroyWindow();
}

TEST_F(PlantDialog, a_selection_change_is_refused_while_a_selected_object_fails_its_check) {
  CPrDoc doc(System(0));
  CPrObject* day = doc.AppendNewObject("DAY-SCHEDULE");
  CPrObject* other = doc.AppendNewObject("DAY-SCHEDULE");
  ASSERT_NE(day, nullptr);
  ASSERT_NE(other, nullptr);
  day->AssurePropertyValue("HOURS", 1, "5");
  std::function<void(CPrDocNode&)> open = [&](CPrDocNode& n) {
    n.SetExpand(true);
    for (int i = 0; i < n.GetChildCount(); ++i)
      open(*n.GetChild(i));
  };
  open(doc);
  PageHost host;
  CDlgBdlInp page;
  page.SetDoc(&doc);
  ASSERT_TRUE(page.CreatePage(&host));
  auto itemOf = [&](const CPrObject* obj) {
    for (HTREEITEM h : page.m_tree.GetVisibleItems())
      if (page.m_tree.GetItemDocNode(h) == obj->GetNode())
        return h;
    return static_cast<HTREEITEM>(nullptr);
  };
  auto click = [&](HTREEITEM h) {
    CRect r;
    ASSERT_TRUE(page.m_tree.GetItemRect(h, &r, true));
    page.m_tree.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(r.left + 2, r.top + 8));
    page.m_tree.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(r.left + 2, r.top + 8));
    CWnd::PumpMessages();
  };
  auto selected = [&] {
    DStack<CPrDocNode> nodes;
    page.m_tree.GetSelectedNodes(nodes);
    return nodes.Length() == 1 ? static_cast<const CPrDocNode*>(nodes[0]) : nullptr;
  };
  ASSERT_NE(itemOf(day), nullptr);
  const int previousCheck = CPrDocTreeCtrl::SetCheck(1);
  MessageBoxRecorder boxes;
  click(itemOf(day));
  ASSERT_EQ(selected(), day->GetNode());
  click(itemOf(other));
  EXPECT_EQ(selected(), day->GetNode()) << "the change is refused";
  ASSERT_FALSE(boxes.Calls().empty());
  std::string why;
  ASSERT_FALSE(day->Check(why)) << "the schedule's own check fails";
  EXPECT_EQ(boxes.Calls().back().text, why);
  // Without the check state the change goes through.
  CPrDocTreeCtrl::SetCheck(0);
  click(itemOf(other));
  EXPECT_EQ(selected(), other->GetNode());
  CPrDocTreeCtrl::SetCheck(previousCheck);
  page.DestroyWindow();
}

} // namespace
