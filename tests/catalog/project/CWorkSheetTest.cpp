// CWorkSheetTest.cpp - the project construction sheet on the residential sample's working set:
// loaded and stored back unchanged, the pages left out of the tabs still stored and counted, the use
// counts, ids made unique over all pages and the modified test.
#include "project/CWorkSheet.h"

#include "project/SheetMessages.h"

#include "catalog/CatalogFixture.h"
#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "settings/CStructDatEx.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/SettingsStore.h"
#include "ui/CUiScriptResponder.h"
#include "ui/WindowPlacement.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

class WorkSheet : public CatalogRoot {
protected:
  void SetUp() override {
    CatalogRoot::SetUp();
    {
      ScopedAppRoot data(VESK_DATA_DIR);
      ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
      AdsOutCapture quiet;
      ASSERT_TRUE(m_ws.OpenWsFile((std::string(VESK_SOURCE_DIR) + "/samples/residential/qel_workset.ws"), 0));
    }
    // A fire-barrier band, whose page is left out of the tabs, using a material of its own.
    TMaterial* board = nullptr;
    m_ws.m_matLib.ForEachMat([&](TMaterial* m) {
      board = m;
      return true;
    });
    ASSERT_NE(board, nullptr);
    auto* own = board->clone();
    own->SetId(StrFormat("%d", m_ws.m_matLib.FindNextId()));
    own->SetName("隔离带岩棉");
    auto* home = static_cast<TItemGroup*>(board->GetParent());
    own->SetParent(home);
    home->AddTail(own);
    m_bandMat = own->GetId();
    TItemGroup* group = m_ws.m_structLib.GetStructGroup("外墙防火隔离带");
    if (!group) {
      group = new TItemGroup("外墙防火隔离带");
      group->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(group);
    }
    auto* band = new TMatStruct("岩棉隔离带");
    band->Init({"901", "岩棉隔离带", "0.600", "1.000", "0.000", m_bandMat + "*80*1.00," + m_bandMat + "*20*1.00", "", ""});
    band->SetParent(group);
    group->AddTail(band);
    m_ws.SetupMaterialPt();
  }

  static int RowOfId(TWorkMatGrid& grid, const std::string& id) {
    grid.UnFoldAll();
    for (int r = 0; r < grid.GetRowCount(); ++r)
      if (grid.GetCellText(r, TMatGrid::kId) == id)
        return r;
    return -1;
  }

  TWorkSet m_ws;
  std::string m_bandMat;
};

} // namespace

TEST_F(WorkSheet, stored_without_an_edit_the_working_set_is_the_one_loaded_with_hidden_pages_too) {
  TWorkSet copy(m_ws);
  CWorkSheet sheet(&copy, "工程构造");
  ASSERT_EQ(sheet.GetPageIndex(&sheet.AntiFireBarPage()), -1) << "left out of the tabs";
  sheet.LoadSheet(copy);
  TWorkSet stored(m_ws);
  sheet.StoreSheet(stored);
  // Every construction, on a page or not, with its values and extra data.
  int compared = 0;
  for (long g = 0; g < m_ws.m_structLib.GetLength(); ++g) {
    auto* before = dynamic_cast<TItemGroup*>(m_ws.m_structLib.GetAt(g));
    ASSERT_NE(before, nullptr);
    TItemGroup* after = stored.m_structLib.GetStructGroup(before->GetName());
    ASSERT_NE(after, nullptr) << before->GetName();
    ASSERT_EQ(after->GetLength(), before->GetLength()) << before->GetName();
    for (long i = 0; i < before->GetLength(); ++i) {
      const auto* x = dynamic_cast<TMatStruct*>(before->GetAt(i));
      const auto* y = dynamic_cast<TMatStruct*>(after->GetAt(i));
      ASSERT_TRUE(x && y) << before->GetName();
      const std::string where = before->GetName() + "/" + x->GetName();
      EXPECT_EQ(y->GetIdText(), x->GetIdText()) << where;
      EXPECT_EQ(y->GetName(), x->GetName()) << where;
      EXPECT_EQ(y->GetLayers().Format(), x->GetLayers().Format()) << where;
      // A ground construction's K follows its layers once the sheet stored it (the standard's
      // ground K method here is not the typed one).
      TMatStruct linked(*x);
      linked.FindMatPtrIn(m_ws.m_matLib, false);
      const bool ground = CUnderGndStructPage::UsesInnerVariant() == false &&
                          (before->GetName() == "周边地面" || before->GetName() == "非周边地面" || before->GetName() == "地下墙");
      const double k = ground && CVesStdSetting::g_stdSet.GetGrdKCalcMethod() != 1 ? linked.CalcK() : x->OnlyGetUValue();
      EXPECT_EQ(StrFormat("%.3f", y->OnlyGetUValue()), StrFormat("%.3f", k)) << where;
      EXPECT_EQ(StrFormat("%.3f", y->GetDValue()), StrFormat("%.3f", x->GetDValue())) << where;
      if (x->GetExData() && y->GetExData()) {
        EXPECT_TRUE(y->GetExData()->IsSameWith(*x->GetExData())) << where;
      } else if (y->GetExData()) {
        EXPECT_TRUE(y->GetExData()->IsSameWith(CStructDatEx())) << where << ": made with the defaults";
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, 20);
  // The band's material: counted twice for its two layers and not deletable.
  const int row = RowOfId(sheet.MatGrid(), m_bandMat);
  ASSERT_GE(row, 0);
  EXPECT_EQ(sheet.MatGrid().GetCellText(row, TWorkMatGrid::kUseCount), "901,901,");
  MessageBoxRecorder boxes({IDYES});
  sheet.MatGrid().SelectRow(row);
  sheet.MatGrid().OnKeyDelete();
  EXPECT_EQ(RowOfId(sheet.MatGrid(), m_bandMat), row);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].caption, "失败");
}

TEST_F(WorkSheet, ids_are_unique_over_all_pages_and_use_counts_name_every_user) {
  TWorkSet copy(m_ws);
  CWorkSheet sheet(&copy, "工程构造");
  // 901 is held by the hidden band alone; a second row with it makes it taken.
  EXPECT_EQ(sheet.MakeUniqueStructId(901), 901);
  CExtStructGrid& ext = sheet.ExtPage().GetGrid();
  int highest = 0;
  for (int r = 0; r < ext.GetRowCount(); ++r)
    highest = std::max(highest, AtoiC(ext.GetCellText(r, 1)));
  ext.SetCellText(2, 1, "901");
  EXPECT_EQ(sheet.MakeUniqueStructId(901), std::max(highest, 901) + 1);
  EXPECT_EQ(sheet.MakeUniqueStructId(0), std::max(highest, 901) + 1);
  EXPECT_TRUE(ext.IsStructRow(*ext.GetRowPtr(2)));
  // Every material a construction row names lists that row's id.
  sheet.RecountMaterialUses();
  const std::string layers = ext.GetCellText(2, ext.GetLayersCol());
  TMultiMat parsed;
  parsed.Init(layers);
  ASSERT_GT(parsed.GetLength(), 0);
  const int row = RowOfId(sheet.MatGrid(), parsed.GetAt(0).GetMatId());
  ASSERT_GE(row, 0);
  EXPECT_NE(sheet.MatGrid().GetCellText(row, TWorkMatGrid::kUseCount).find("901,"), std::string::npos);
}

// A construction id or a layer's material id that is not one whole number is no row's: "901abc" does
// not take 901, and a layer naming material "12abc" is counted for no material -- as a layer naming a
// material no row holds.
TEST_F(WorkSheet, ids_that_are_not_one_whole_number_take_and_name_nothing) {
  for (const char* tail : {"abc", ".5", "e400", "x1"}) {
    SCOPED_TRACE(tail);
    TWorkSet copy(m_ws);
    CWorkSheet sheet(&copy, "工程构造");
    CExtStructGrid& ext = sheet.ExtPage().GetGrid();
    ext.SetCellText(2, 1, std::string("901") + tail);
    EXPECT_EQ(sheet.MakeUniqueStructId(901), 901); // the hidden band holds it alone still

    const std::string layers = ext.GetCellText(2, ext.GetLayersCol());
    TMultiMat parsed;
    parsed.Init(layers);
    ASSERT_GT(parsed.GetLength(), 0);
    const std::string matId = parsed.GetAt(0).GetMatId();
    const int row = RowOfId(sheet.MatGrid(), matId);
    ASSERT_GE(row, 0);
    const std::string rest = layers.substr(matId.size());
    ext.SetCellText(2, ext.GetLayersCol(), "999999" + rest);
    sheet.RecountMaterialUses();
    const std::string unknown = sheet.MatGrid().GetCellText(row, TWorkMatGrid::kUseCount);
    ext.SetCellText(2, ext.GetLayersCol(), matId + tail + rest);
    sheet.RecountMaterialUses();
    EXPECT_EQ(sheet.MatGrid().GetCellText(row, TWorkMatGrid::kUseCount), unknown);
  }
}

TEST_F(WorkSheet, a_change_on_any_page_marks_the_sheet_modified) {
  TWorkSet copy(m_ws);
  CWorkSheet sheet(&copy, "工程构造");
  EXPECT_FALSE(sheet.IsSheetModified());
  sheet.ExtPage().GetGrid().SetModified(1);
  EXPECT_TRUE(sheet.IsSheetModified());
  sheet.ExtPage().GetGrid().SetModified(0);
  sheet.AntiFireBarPage().GetGrid().SetModified(1);
  EXPECT_TRUE(sheet.IsSheetModified()) << "a hidden page counts too";
}

namespace {

// Group, id, name, K and layers of every construction, and the material ids, in order.
std::vector<std::string> Summary(TWorkSet& ws, bool withGroups = true) {
  std::vector<std::string> lines;
  for (long g = 0; g < ws.m_structLib.GetLength(); ++g) {
    auto* group = dynamic_cast<TItemGroup*>(ws.m_structLib.GetAt(g));
    for (long i = 0; group && i < group->GetLength(); ++i)
      if (const auto* st = dynamic_cast<TMatStruct*>(group->GetAt(i)))
        lines.push_back((withGroups ? group->GetName() + "|" + st->GetIdText() : std::string()) + "|" + st->GetName() + "|" +
                        StrFormat("%.3f", st->OnlyGetUValue()) + "|" + st->GetLayers().Format());
  }
  ws.m_matLib.ForEachMat([&](TMaterial* m) {
    lines.push_back("mat|" + m->GetId() + "|" + m->GetName());
    return false;
  });
  std::sort(lines.begin(), lines.end()); // the order of the groups is not compared
  return lines;
}

// The first line where two summaries differ; empty when they are the same.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i])
      return a[i] + " <> " + b[i];
  return a.size() == b.size() ? std::string() : StrFormat("%d lines <> %d lines", static_cast<int>(a.size()), static_cast<int>(b.size()));
}

} // namespace

TEST_F(WorkSheet, export_then_import_gives_the_same_constructions_and_a_bare_path_is_read_as_wsx) {
  ScopedAppRoot data(VESK_DATA_DIR);
  ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
  // Working sets made first: a new one sets up the standard the pages choose their groups by.
  TWorkSet copy(m_ws), other, first, after;
  first.m_structLib.Clear();
  after.m_structLib.Clear();
  CWorkSheet sheet(&copy, "工程构造");
  sheet.LoadSheet(copy);
  AdsOutCapture out;
  ASSERT_TRUE(sheet.ExportFile(m_dir + "/exported"));
  ASSERT_TRUE(std::filesystem::exists(m_dir + "/exported.wsx"));

  CWorkSheet second(&other, "工程构造");
  second.LoadSheet(other);
  ASSERT_TRUE(second.ImportFile(m_dir + "/exported"));
  // Both stored into working sets holding nothing else.
  second.StoreSheet(after);
  sheet.StoreSheet(first);
  // Every construction and material of the sheet comes back; the file adds only what a new working
  // set holds in groups the first sheet does not show.
  const std::vector<std::string> was = Summary(first), is = Summary(after);
  for (const std::string& line : was)
    EXPECT_TRUE(std::binary_search(is.begin(), is.end(), line)) << line;
  for (const std::string& line : is)
    if (line.rfind("mat|", 0) == 0) {
      EXPECT_TRUE(std::binary_search(was.begin(), was.end(), line)) << line;
    }
  EXPECT_EQ(out.Text().find("失败"), std::string::npos) << out.Text();
}

TEST_F(WorkSheet, an_unreadable_import_is_reported_and_leaves_the_sheet_as_it_was) {
  ScopedAppRoot data(VESK_DATA_DIR);
  ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
  TWorkSet copy(m_ws);
  CWorkSheet sheet(&copy, "工程构造");
  sheet.LoadSheet(copy);
  TWorkSet before;
  sheet.StoreSheet(before);
  // A working set cut short, a foreign file and a missing one.
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes((std::string(VESK_SOURCE_DIR) + "/samples/residential/qel_workset.ws"), bytes));
  std::ofstream(m_dir + "/cut.ws", std::ios::binary) << bytes.substr(0, bytes.size() / 3);
  std::ofstream(m_dir + "/foreign.ws", std::ios::binary) << "PK\x03\x04 not a working set";
  for (const std::string& path : {m_dir + "/cut.ws", m_dir + "/foreign.ws", m_dir + "/missing.wsx"}) {
    AdsOutCapture out;
    EXPECT_FALSE(sheet.ImportFile(path)) << path;
    EXPECT_NE(out.Text().find("导入失败！"), std::string::npos) << path;
    TWorkSet after;
    sheet.StoreSheet(after);
    EXPECT_EQ(FirstDifference(Summary(after), Summary(before)), "") << path;
  }
}

TEST_F(WorkSheet, store_as_default_writes_the_default_working_set_or_reports_and_keeps_the_old_one) {
  ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
  TWorkSet copy(m_ws);
  CWorkSheet sheet(&copy, "工程构造");
  sheet.LoadSheet(copy);
  TWorkSet before;
  sheet.StoreSheet(before);
  {
    ScopedAppRoot root(m_dir + "/");
    AdsOutCapture out;
    ASSERT_TRUE(sheet.SaveAsDefault());
    TWorkSet back;
    ASSERT_TRUE(back.OpenWsFile(g_sAppRoot + "SYS\\qel_workset.ws_", 1));
    // Read as a default, groups may come under their display names and ids renumbered: every
    // construction the sheet holds is there by its name.
    std::set<std::string> names;
    back.m_structLib.ForEachStruct([&](TMatStruct& st) { names.insert(st.GetName()); });
    int found = 0;
    before.m_structLib.ForEachStruct([&](TMatStruct& st) {
      EXPECT_EQ(names.count(st.GetName()), 1u) << st.GetName();
      ++found;
    });
    EXPECT_GT(found, 20);
  }
  // A default that cannot be replaced (a folder stands in its place): reported, left as it was.
  const std::string blocked = m_dir + "/blocked/";
  std::filesystem::create_directories(blocked + "sys/qel_workset.ws_/keep");
  ScopedAppRoot root(blocked);
  AdsOutCapture out;
  EXPECT_FALSE(sheet.SaveAsDefault());
  EXPECT_NE(out.Text().find("qel_workset.ws_"), std::string::npos) << out.Text();
  EXPECT_TRUE(std::filesystem::is_directory(blocked + "sys/qel_workset.ws_/keep"));
}

TEST_F(WorkSheet, selective_import_merges_only_the_ticked_constructions) {
  ScopedAppRoot data(VESK_DATA_DIR);
  ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
  TWorkSet copy(m_ws), other(m_ws);
  CWorkSheet source(&copy, "工程构造");
  source.LoadSheet(copy);
  ASSERT_TRUE(source.ExportFile(m_dir + "/source.wsx"));
  // The sheet importing lacks two walls of the file; only one of them is ticked.
  const std::string ticked = "加气混凝土砌块墙岩棉板外保温", left = "粘土砖墙保温砂浆内保温";
  TItemGroup* walls = other.m_structLib.GetStructGroup("外墙");
  ASSERT_NE(walls, nullptr);
  ASSERT_EQ(walls->DeleteItem(ticked), 1);
  ASSERT_EQ(walls->DeleteItem(left), 1);
  // Constructions by group and name (a name may stand in several groups).
  auto names = [](TWorkSet& ws) {
    std::map<std::string, std::string> found; // group|name -> layers
    ws.m_structLib.ForEachStruct([&](TMatStruct& st) {
      found[(st.GetParent() ? st.GetParent()->GetName() : std::string()) + "|" + st.GetName()] = st.GetLayers().Format();
    });
    return found;
  };
  const std::map<std::string, std::string> had = names(other);
  // Stored over a copy of the working set, so that groups no page shows stay.
  TWorkSet after(other);
  CWorkSheet sheet(&other, "工程构造");
  sheet.LoadSheet(other);
  CUiTextLines lines("file " + m_dir + "/source.wsx\ncheck 1151 外墙/" + ticked + " 1\nOK\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  sheet.SendMessage(WM_COMMAND, CWorkSheet::ID_IMPORT_SELECTED, 0);
  EXPECT_EQ(lines.Remaining(), 0u);
  sheet.StoreSheet(after);
  std::map<std::string, std::string> has = names(after);
  ASSERT_EQ(has.count("外墙|" + ticked), 1u) << "the ticked construction is merged";
  EXPECT_EQ(has["外墙|" + ticked], copy.m_structLib.GetStruct(4L, nullptr)->GetLayers().Format());
  EXPECT_EQ(has.count("外墙|" + left), 0u) << "the other was not ticked";
  for (const auto& [key, layers] : had) {
    ASSERT_EQ(has.count(key), 1u) << key << " stays";
    EXPECT_EQ(has[key], layers) << key;
  }
}

namespace {

CRect RectOf(const CWnd* wnd) {
  CRect r;
  if (wnd)
    wnd->GetWindowRect(&r);
  return r;
}

CRect Moved(CRect r, int dx, int dy) {
  r.OffsetRect(dx, dy);
  return r;
}

// Looks at the sheet as it opens, resizes it by a given growth, looks again and cancels.
class ResizingResponder : public CUiResponder {
public:
  ResizingResponder(CWorkSheet& sheet, int dx, int dy) : m_sheet(sheet), m_dx(dx), m_dy(dy) {}
  void DialogShown(CDialog&) override { m_opened = Snapshot(); }
  bool NextAction(CDialog& dialog, CUiAction& action) override {
    if (&dialog != &m_sheet)
      return false;
    if (!m_resized) {
      m_resized = true;
      CRect r = RectOf(&m_sheet);
      m_sheet.MoveWindow(CRect(r.left, r.top, r.right + m_dx, r.bottom + m_dy));
      m_grown = Snapshot();
    }
    action.verb = "cancel";
    return true;
  }
  int AnswerMessageBox(const MessageBoxCall&, bool&) override { return IDNO; }
  bool AnswerFileDialog(CFileDialogRequest&) override { return false; }

  struct Places {
    CRect sheet, exportButton, select, ok, cancel, page, grid, layers, preview, text;
  };
  Places Snapshot() const {
    CStructPage& page = m_sheet.ExtPage();
    return {RectOf(&m_sheet),
            RectOf(m_sheet.GetDlgItem(CWorkSheet::IDC_EXPORT)),
            RectOf(m_sheet.GetDlgItem(CWorkSheet::IDC_SELECT)),
            RectOf(m_sheet.GetDlgItem(IDOK)),
            RectOf(m_sheet.GetDlgItem(IDCANCEL)),
            RectOf(&page),
            RectOf(page.GetStructGrid()),
            RectOf(&page.LayerGrid()),
            RectOf(page.GetDlgItem(CStructPage::IDC_PREVIEW)),
            RectOf(page.GetDlgItem(CStructPage::IDC_CALC_TEXT))};
  }
  Places m_opened, m_grown;

private:
  CWorkSheet& m_sheet;
  int m_dx, m_dy;
  bool m_resized = false;
};

} // namespace

// Resized, the bottom row keeps its order (the two gaps share the growth, so "选择" moves by half
// of it and OK and Cancel by all of it), the page grows, and on it the grid takes the growth while
// the layers stretch sideways and the section moves with the corner. Closed, the sheet keeps its
// place under its key; opened again it comes back there with its page already grown.
TEST_F(WorkSheet, the_sheet_lays_out_its_controls_on_resize_and_reopens_where_it_was_closed) {
  const std::string file = (std::filesystem::temp_directory_path() / "vesk-worksheet-placement.reg").string();
  std::filesystem::remove(file);
  const std::string previous = SettingsStore::User().GetPath();
  SettingsStore::SetUserFile(file);
  constexpr int dx = 240, dy = 90;
  CRect closedAt, grownGrid;
  {
    CWorkSheet sheet(&m_ws, "工程构造", nullptr, "WorkStructLibDlgPos");
    ResizingResponder responder(sheet, dx, dy);
    CUiResponderScope scope(&responder);
    sheet.DoModal();
    const auto& a = responder.m_opened;
    const auto& b = responder.m_grown;
    for (const CRect& r : {a.exportButton, a.select, a.ok, a.page, a.grid, a.layers, a.preview, a.text})
      ASSERT_TRUE(r.Width() > 0 && r.Height() > 0) << "the sheet was shown with its controls";
    EXPECT_EQ(b.sheet.Width(), a.sheet.Width() + dx);
    EXPECT_EQ(b.exportButton, Moved(a.exportButton, 0, dy));
    EXPECT_EQ(b.select, Moved(a.select, dx / 2, dy));
    EXPECT_EQ(b.ok, Moved(a.ok, dx, dy));
    EXPECT_EQ(b.cancel, Moved(a.cancel, dx, dy));
    EXPECT_EQ(b.page, CRect(a.page.left, a.page.top, a.page.right + dx, a.page.bottom + dy));
    EXPECT_EQ(b.grid, CRect(a.grid.left, a.grid.top, a.grid.right + dx, a.grid.bottom + dy));
    EXPECT_EQ(b.layers, CRect(a.layers.left, a.layers.top + dy, a.layers.right + dx, a.layers.bottom + dy));
    EXPECT_EQ(b.text, CRect(a.text.left, a.text.top + dy, a.text.right + dx, a.text.bottom + dy));
    EXPECT_EQ(b.preview, Moved(a.preview, dx, dy));
    closedAt = b.sheet;
    grownGrid = b.grid;
  }
  SettingsStore::SetUserFile(file);
  std::string bytes;
  WINDOWPLACEMENT stored;
  ASSERT_TRUE(GetProfileBinary("WorkStructLibDlgPos", "WindowPlacement", bytes));
  ASSERT_TRUE(PlacementFromBytes(bytes, stored));
  EXPECT_EQ(stored.rcNormalPosition, closedAt);
  {
    CWorkSheet sheet(&m_ws, "工程构造", nullptr, "WorkStructLibDlgPos");
    ResizingResponder responder(sheet, 0, 0);
    CUiResponderScope scope(&responder);
    sheet.DoModal();
    EXPECT_EQ(responder.m_opened.sheet, closedAt);
    EXPECT_EQ(responder.m_opened.grid, grownGrid);
  }
  // Opened without a key (the other openers), the sheet keeps nothing.
  ASSERT_TRUE(WriteProfileBinary("WorkStructLibDlgPos", "WindowPlacement", std::string()));
  {
    CWorkSheet sheet(&m_ws, "工程构造");
    ResizingResponder responder(sheet, 50, 50);
    CUiResponderScope scope(&responder);
    sheet.DoModal();
  }
  ASSERT_TRUE(GetProfileBinary("WorkStructLibDlgPos", "WindowPlacement", bytes));
  EXPECT_TRUE(bytes.empty());
  SettingsStore::SetUserFile(previous);
  std::filesystem::remove(file);
}
