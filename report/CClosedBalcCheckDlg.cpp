// CClosedBalcCheckDlg.cpp - the item check dialog and its grid.
#include "report/CClosedBalcCheckDlg.h"

#include "report/CEnergyCheckDlg.h"
#include "report/ReportSupport.h"
#include "writer/CGridToWord.h"
#include "writer/CWordWriter.h"
#include "writer/OfficeErrorBox.h"

#include "app/CurWorkSet.h"
#include "foundation/SVeskUtil.h"
#include "model/SESpace.h"
#include "rules/framework/CReportItem.h"
#include "rules/framework/CSRptGridRowData.h"
#include "rules/items/CBalcPerformItm.h"
#include "rules/items/CBalcPrFrmData.h"
#include "rules/language/CRItemCheck.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "CExcelApp.h"
#include "CExcelBook.h"
#include "CExcelSheet.h"
#include "CGridToExcel.h"

#include "draftkernel/CSGridTreeRow.h"
#include "office/ExcelApp.h"
#include "office/OfficeError.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include "base/NumberText.h"
#include "base/Text.h"

#include <exception>

// Shows the findings of one rule item in a tree grid and exports them to Excel or Word. The dialog
// sets up the columns once, then pairs Fill with FoldToLevel, because filling rebuilds the rows
// and loses their fold state. Fill walks storeys, rooms and walls for the balcony item, and nests
// other items' findings by their backslash paths. The columns must exist before Fill, since the
// row code asks the column count whether to write trade-off text. The static show mode outlives
// the dialog. Word export of the balcony item reads the item's data instead of the grid.
int CClosedBalcCheckDlg::s_nShowMode = 0;

namespace {

constexpr const char* kBalconyKey = "ClosedBalcPerform";
constexpr const char* kApartmentKey = "ApartmentWinRatio";

void EnsureClosedBalcCheckDlgTemplate() {
  // The constructor calls this for each dialog, so a template that is already registered is left
  // alone.
  if (CUiResources::Find(VESK_MODULE_NAME, CClosedBalcCheckDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CClosedBalcCheckDlg::IDD;
  t.caption = "检查详情";
  t.rect = DialogUnitsRect(0, 0, 400, 260);
  t.Add("custom", CClosedBalcCheckDlg::IDC_GRID, "", DialogUnitsRect(7, 7, 386, 222));
  t.Add("static", CClosedBalcCheckDlg::IDC_LEVEL_LABEL, "展开至", DialogUnitsRect(7, 240, 28, 8));
  t.Add("combo", CClosedBalcCheckDlg::IDC_LEVEL, "", DialogUnitsRect(36, 238, 40, 60));
  t.Add("button", CClosedBalcCheckDlg::IDC_APPLY, "显示", DialogUnitsRect(80, 237, 30, 14));
  t.Add("radio", CClosedBalcCheckDlg::IDC_SHOW_ALL, "显示全部", DialogUnitsRect(114, 240, 48, 10)).Group();
  t.Add("radio", CClosedBalcCheckDlg::IDC_SHOW_FAILED, "显示不满足", DialogUnitsRect(164, 240, 56, 10));
  t.Add("button", CClosedBalcCheckDlg::IDC_WORD, "导出WORD", DialogUnitsRect(226, 237, 50, 14));
  t.Add("button", CClosedBalcCheckDlg::IDC_EXCEL, "导出EXCEL", DialogUnitsRect(280, 237, 50, 14));
  t.Add("button", IDCANCEL, "关  闭", DialogUnitsRect(334, 237, 50, 14));
  t.Add("button", IDOK, "确定", DialogUnitsRect(334, 237, 1, 1)); // Enter closes the dialog
  CUiResources::Register(VESK_MODULE_NAME, t);
}

void ReportExportError(const std::exception& error) {
  // An OfficeError brings its own message box; any other exception gets the general text.
  if (const auto* office = dynamic_cast<const office::OfficeError*>(&error))
    ShowOfficeErrorBox(*office);
  else
    AfxMessageBox("输出过程出现异常", MB_OK);
}

// A calculated value that reads zero means the balcony has no such element.
std::string BalconyValue(const std::string& value) {
  double v = 0;
  // The text must parse as a number and be zero: "0.00" becomes "无", while a text that is no
  // number comes back unchanged, untrimmed.
  return ParseDouble(Trim(value), v) && v == 0 ? std::string("无") : value;
}

const char* PassText(bool ok) { return ok ? "满足" : "不满足"; }

// The number of UTF-8 characters of `text`.
std::size_t CharCount(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    n += (c & 0xC0) != 0x80;
  return n;
}

// `text` without its first `count` characters.
std::string DropChars(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  while (at < text.size() && count > 0) {
    ++at;
    // Taking the continuation bytes along with their lead byte keeps the cut between characters. A
    // count beyond the text's end gives an empty string.
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
      ++at;
    --count;
  }
  return text.substr(at);
}

std::string LastComponent(const std::string& name) {
  // A byte search is enough, because in UTF-8 the backslash byte never occurs inside a longer
  // character. "外窗\东向" gives "东向".
  const std::size_t cut = name.rfind('\\');
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

void FoldRow(CSGridTreeRow* row, int depth, int level) {
  if (!row || !row->IsParentRow())
    return;
  // With level 2 in the balcony tree, storeys (depth 0) and rooms (depth 1) unfold and walls
  // (depth 2) fold, so their check rows stay hidden. Rows below a folded one are not visited and
  // keep their state.
  if (level >= 0 && depth >= level) {
    row->Fold();
    return;
  }
  row->UnFold();
  for (int c = 0; c < row->GetChildNum(); ++c)
    FoldRow(row->GetChildRow(c), depth + 1, level);
}

} // namespace

// ---- CBalcChkGrid --------------------------------------------------------------------------------

CBalcChkGrid::~CBalcChkGrid() = default;

void CBalcChkGrid::SetupColumns(int width, bool tradeOff) {
  // Columns go from the last one backwards, so each index passed is still valid.
  while (GetColumnCount() > 0)
    DeleteColumn(GetColumnCount() - 1);
  // The shares add up to ten units with the trade-off column: a width of 830 gives u = 80 and
  // columns of 200, 175, 265, 80 and 80, which is 800. The 30 pixels held back and any rounding
  // loss are left to the automatic fill.
  const int u = (width - 30) / 10;
  AppendColumn("编号朝向", u * 5 / 2);
  AppendColumn("计算值", 2 * u + 15);
  AppendColumn("标准要求", u * 7 / 2 - 15);
  AppendColumn("结论", u);
  if (tradeOff)
    AppendColumn("可否权衡", u);
  SetAutoFillRight(true);
}

void CBalcChkGrid::Fill(CReportItem& item, bool failuresOnly) {
  DeleteAll();
  // Merges from the previous fill refer to rows that have just been deleted.
  ClearMergeCells();
  m_bApartmentWinRatio = false;
  // Both the type and the key must match; an item that passes just one of the tests is shown by
  // its findings.
  if (auto* balc = dynamic_cast<CBalcPerformItm*>(&item); balc && EqualsNoCase(item.GetEnKey(), kBalconyKey))
    FillBalconies(balc->GetBldData(), failuresOnly);
  else
    FillFindings(item, failuresOnly);
  RowsChanged();
  // The grid can be filled before its window exists; then there is nothing to repaint.
  if (GetSafeHwnd())
    Refresh();
}

void CBalcChkGrid::FillBalconies(const CBalcPrFrmBldData& data, bool failuresOnly) {
  const bool tradeOff = HasTradeOffColumn();
  for (const auto& storey : data.m_storeys) {
    // A storey without a valid entry gets no row in either mode.
    if (!storey->HasValidItm() || (failuresOnly && !storey->HasFailItm()))
      continue;
    CSGridRow* storeyRow = AppendRow();
    storeyRow->SetText(kColName, storey->m_sName);
    for (const auto& room : storey->m_spaces) {
      // The filter ends at the wall: below a failing wall the check rows all appear, passing ones
      // included, so the failure can be read in context.
      if (failuresOnly && room->IsRstOk())
        continue;
      CSGridTreeRow* roomRow = AppendChildRow(storeyRow);
      roomRow->SetText(kColName, "房间" + (room->m_pSpace ? room->m_pSpace->GetCode() : std::string()));
      if (room->m_pSpace) {
        CRItemEObject object;
        object.SetObject(const_cast<SESpace*>(room->m_pSpace)); // shown, never changed
        roomRow->SetRowData(new CSRptGridRowData(object));
      }
      for (const auto& wall : room->m_walls) {
        if (failuresOnly && wall->IsRstOk())
          continue;
        CSGridTreeRow* wallRow = AppendChildRow(roomRow);
        wallRow->SetText(kColName, std::string(SVeskUtil::GetOriDesc(wall->m_orient)) + "(阳台" + wall->m_sBalcName + ")");
        // An undetermined wall reads "未知结论", never a pass or a failure.
        const Vesk::CheckStatus status = wall->Status();
        wallRow->SetText(kColResult, status == Vesk::kCheckUnknown ? std::string("未知结论") : PassText(wall->IsRstOk()));
        // The trade-off cell stays blank for passing and undetermined walls, as the question
        // arises only for a failure.
        if (tradeOff && status == Vesk::kCheckFailed)
          wallRow->SetText(kColTradeOff, wall->m_bCanTradeoff ? "可" : "不可");
        if (wall->m_pBalcSpace) {
          CRItemEObject object;
          object.SetObject(const_cast<SESpace*>(wall->m_pBalcSpace));
          wallRow->SetRowData(new CSRptGridRowData(object));
        }
        for (const CBalcPrFrmOriDataItm& check : wall->m_rows) {
          CSGridTreeRow* r = AppendChildRow(wallRow);
          r->SetText(kColName, check.m_sChsName);
          r->SetText(kColValue, BalconyValue(check.m_sValue));
          r->SetText(kColRequire, check.m_sLimit);
          r->SetText(kColResult, check.GetResult());
        }
      }
    }
  }
  // The conclusion is appended even when the filter dropped all storeys, and it comes from the
  // whole building's data, not from the rows shown.
  CSGridRow* last = AppendRow();
  last->SetText(kColName, "结论");
  const Vesk::CheckStatus status = data.Status();
  last->SetText(kColResult, status == Vesk::kCheckUnknown ? std::string("未知结论") : PassText(data.IsRstOk()));
  if (tradeOff && status == Vesk::kCheckFailed)
    last->SetText(kColTradeOff, data.CanTradeoff() ? "可" : "不可");
}

void CBalcChkGrid::FillFindings(CReportItem& item, bool failuresOnly) {
  CRItemCheckList rows;
  {
    const int saved = g_iDlgRptChkList;
    // The flag is raised just for this Validate call and then gets the caller's value back, since
    // other code shares the global.
    g_iDlgRptChkList = 1;
    item.Validate(rows, m_pBuilding);
    g_iDlgRptChkList = saved;
  }
  // AddFindings reads this flag to decide on merging, so it has to be set before the rows are
  // added.
  m_bApartmentWinRatio = EqualsNoCase(item.GetEnKey(), kApartmentKey);
  // Without findings the grid stays empty, without even a conclusion row, and the Excel export
  // then does nothing.
  if (rows.Length() == 0)
    return;
  // The first finding is the item's own result: it becomes the last row "结论", and the item's name
  // is cut from the others.
  const std::string prefix = rows[0].m_sTitle + "\\";
  const std::size_t prefixChars = CharCount(prefix);
  // The cut goes by length, so it relies on the later titles beginning with the item's own path.
  // With the own title "外窗", "外窗\东向" becomes "东向"; a title no longer than the prefix is kept as it
  // is.
  for (int i = 1; i < rows.Length(); ++i)
    if (rows[i].m_sTitle.size() > prefix.size())
      rows[i].m_sTitle = DropChars(rows[i].m_sTitle, prefixChars);
  // The copy has to be taken before Remove(0) drops the original from the list.
  CRItemCheck* own = new CRItemCheck(rows[0]);
  own->m_sTitle = "结论";
  rows.Remove(0);
  rows.Append(own);
  int i = 0;
  // An empty prefix matches any title, so the top level runs to the end of the list.
  AddFindings(rows, i, nullptr, "", failuresOnly);
}

void CBalcChkGrid::AddFindings(CRItemCheckList& rows, int& i, CSGridRow* parent, const std::string& prefix,
                               bool failuresOnly) {
  const bool tradeOff = HasTradeOffColumn();
  const bool merge = m_bApartmentWinRatio && CVesStdSetting::g_stdSet.HasInnerFlag(32);
  // The list is read in order and i is shared by all recursion levels, so children must directly
  // follow their parent. For "A", "A\B", "A\B\C", "D", each of the first three calls down one
  // level, and "D" matches none of the open prefixes until control is back at the top.
  while (i < rows.Length() && StartsWithNoCase(rows[i].m_sTitle, prefix)) {
    const CRItemCheck& check = rows[i];
    const std::string childPrefix = check.m_sTitle + "\\";
    // Moving on before the recursion makes the nested call start at the first possible child.
    ++i;
    // The comparison is with the exact text, so any other wording, not just "不满足", stays in the
    // filtered view.
    if (failuresOnly && check.m_sResult == "满足") {
      // A passing finding goes with everything below it.
      while (i < rows.Length() && StartsWithNoCase(rows[i].m_sTitle, childPrefix))
        ++i;
      continue;
    }
    CSGridRow* row = parent ? AppendChildRow(parent) : AppendRow();
    if (!row)
      return;
    row->SetText(kColName, LastComponent(check.m_sTitle));
    row->SetText(kColValue, check.m_sValue);
    row->SetText(kColRequire, check.m_sRequire);
    row->SetText(kColResult, check.m_sResult);
    if (tradeOff)
      row->SetText(kColTradeOff, GetTradeOffText(check.m_status));
    if (check.m_object.GetObject())
      row->SetRowData(new CSRptGridRowData(check.m_object));
    AddFindings(rows, i, row, childPrefix, failuresOnly);
    CSGridTreeRow* tree = row->AsTreeRow();
    if (!tree || !tree->IsParentRow())
      continue;
    // Six children of a failing row are unfolded, seven are folded. A later FoldToLevel overrides
    // this for the rows it reaches.
    if (tree->GetChildNum() < kUnfoldBelow && check.m_sResult == "不满足")
      tree->UnFold();
    else
      tree->Fold();
    if (merge) {
      // From the first failing child down to the last one, the requirement, conclusion and
      // trade-off cells read as one.
      for (int c = 0; c < tree->GetChildNum(); ++c) {
        if (tree->GetChildRow(c)->GetText(kColResult) != "不满足")
          continue;
        // With five children and the first failure at index 2, the merge spans 3 rows. It starts
        // at the requirement column and covers 3 columns with the trade-off column, 2 without.
        AddMergeCell(tree->GetChildRow(c), tree->GetChildNum() - c, kColRequire, GetColumnCount() - kColRequire);
        break;
      }
    }
  }
}

void CBalcChkGrid::FoldToLevel(int level) {
  for (int r = 0; r < GetRootCount(); ++r)
    if (CSGridRow* row = GetRootRow(r))
      FoldRow(row->AsTreeRow(), 0, level);
  RowsChanged();
  if (GetSafeHwnd())
    Refresh();
}

unsigned long CBalcChkGrid::GetTextColor(int row, int col) {
  // The cast selects the base's const overload. A plain call on this object would pick this same
  // non-const function again and recurse without end.
  return static_cast<const CBaseItmChkGrid&>(*this).GetTextColor(row, col);
}

// ---- CClosedBalcCheckDlg -------------------------------------------------------------------------

CClosedBalcCheckDlg::CClosedBalcCheckDlg(SEBuilding* building, CReportItem* item, CWnd* parent)
    : CAcUiDialog(IDD, parent), m_pBuilding(building), m_pItem(item), m_level(false) {
  EnsureClosedBalcCheckDlgTemplate();
  // FillFindings hands this building to Validate, so it must be set before the first Fill.
  m_grid.SetBuilding(building);
  GetMessageMap().OnCommand(IDC_SHOW_ALL, [this] { OnShowMode(0); });
  GetMessageMap().OnCommand(IDC_SHOW_FAILED, [this] { OnShowMode(1); });
  GetMessageMap().OnCommand(IDC_LEVEL, [this] { OnLevelChange(); }, CBN_SELCHANGE);
  GetMessageMap().OnCommand(IDC_WORD, [this] { OnExportWord(); });
  GetMessageMap().OnCommand(IDC_EXCEL, [this] { OnExportExcel(); });
}

CClosedBalcCheckDlg::~CClosedBalcCheckDlg() = default;

bool CClosedBalcCheckDlg::IsBalconyItem() const {
  return m_pItem && EqualsNoCase(m_pItem->GetEnKey(), kBalconyKey);
}

void CClosedBalcCheckDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LEVEL, m_level);
}

bool CClosedBalcCheckDlg::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  // The window has to exist before its client width can be measured for the columns.
  m_grid.Create(this, IDC_GRID, 0x56800000u);
  CRect client;
  m_grid.GetClientRect(&client);
  // The trade-off column only under the check dialog's prescriptive rule.
  const auto* owner = dynamic_cast<const CEnergyCheckDlg*>(GetParentWnd());
  // Any other parent, or none, also leaves the column out, and the row code then skips its text.
  m_grid.SetupColumns(client.Width(), owner && owner->m_nMode == 0);
  m_level.ResetContent();
  // The list order is the fold depth itself: index 0 folds the storeys, and index 3 goes past the
  // walls and so shows the check rows too. Reordering the texts would change what they do.
  for (const char* text : {"楼层", "房间", "朝向", "全部"})
    m_level.AddString(text);
  m_level.SetCurSel(m_nLevel);
  const bool balcony = IsBalconyItem();
  // The level names describe the storey tree and mean nothing for other items.
  for (int id : {IDC_LEVEL, IDC_LEVEL_LABEL})
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(balcony ? SW_SHOW : SW_HIDE);
  if (m_pItem && EqualsNoCase(m_pItem->GetEnKey(), kApartmentKey))
    for (int id : {IDC_APPLY, IDC_SHOW_ALL, IDC_SHOW_FAILED})
      if (CWnd* w = GetDlgItem(id))
        w->ShowWindow(SW_HIDE);
  // The range must run from the lower to the higher identifier; "显示不满足" has 220 and "显示全部" 221,
  // opposite to their order on the dialog.
  CheckRadioButton(IDC_SHOW_FAILED, IDC_SHOW_ALL, s_nShowMode == 1 ? IDC_SHOW_FAILED : IDC_SHOW_ALL);
  if (m_pItem) {
    m_grid.Fill(*m_pItem, s_nShowMode == 1);
    m_grid.FoldToLevel(m_nLevel);
    SetWindowText(m_pItem->GetTitle());
  }
  m_resize.Create(this);
  m_resize.Add(IDC_GRID, 0, 0, 100, 100);
  for (int id : {IDC_LEVEL_LABEL, IDC_LEVEL, IDC_APPLY, IDC_SHOW_FAILED, IDC_SHOW_ALL})
    m_resize.Add(id, 0, 100, 0, 0);
  for (int id : {IDC_WORD, IDC_EXCEL, IDCANCEL})
    m_resize.Add(id, 50, 100, 0, 0);
  m_resize.SetGripEnabled(true);
  m_resize.SetMinimumTrackingSize();
  return true;
}

void CClosedBalcCheckDlg::OnSize(UINT type, int cx, int cy) {
  CAcUiDialog::OnSize(type, cx, cy);
  // Size messages can arrive before OnInitDialog has created the layout, and a minimized window
  // reports no usable size.
  if (m_resize.IsCreated() && type != SIZE_MINIMIZED)
    m_resize.Layout(cx, cy);
}

void CClosedBalcCheckDlg::OnShowMode(int mode) {
  // The choice is kept even without an item, so the next dialog opens with it.
  s_nShowMode = mode;
  if (!m_pItem)
    return;
  m_grid.Fill(*m_pItem, mode == 1);
  m_grid.FoldToLevel(m_nLevel);
}

void CClosedBalcCheckDlg::OnLevelChange() {
  // A combo box without a selection reports -1, which FoldToLevel takes as unfold everything.
  m_nLevel = m_level.GetCurSel();
  m_grid.FoldToLevel(m_nLevel);
}

void CClosedBalcCheckDlg::OnExportExcel() {
  if (m_grid.GetRowCount() == 0)
    return;
  CExcelApp app;
  if (!app.Initialize())
    return;
  try {
    if (TWorkSet* ws = GetCurWorkSet())
      app.App()->SetDefaultFilePath(ws->GetFilePath());
    CExcelBook book = app.AddBook("");
    CExcelSheet sheet = book.GetSheet(1);
    sheet.SetName("封闭阳台");
    CGridToExcel sink(sheet, 0, 0);
    // The grid is passed twice: as the source of the cells and as the source of their colours.
    sink.GetFrom(static_cast<const CSGrid*>(&m_grid), &m_grid);
  } catch (const std::exception& e) {
    ReportExportError(e);
    // After a failure the half-filled workbook is hidden and Excel ended; on success Excel is left
    // running for the user.
    app.SetDisplay(false);
    app.Quit();
  }
}

void CClosedBalcCheckDlg::OnExportWord() {
  CWordWriter writer;
  try {
    if (!writer.Open(""))
      return;
    if (TWorkSet* ws = GetCurWorkSet())
      writer.SetDefaultFilePath(ws->GetFilePath());
    if (IsBalconyItem()) {
      writer.TypeText("封闭阳台：");
      WriteBalconyTable(writer);
    } else {
      writer.TypeText(m_pItem ? m_pItem->GetTitle() : std::string());
      // The extra row takes the column headings.
      CWordTable table = writer.InsertTable(m_grid.GetRowCount() + 1, m_grid.GetColumnCount(), 1);
      CGridToWord sink(table, 0, 0);
      sink.GetFrom(static_cast<const CSGrid*>(&m_grid), &m_grid);
    }
    // Word is shown once the table is complete, so the user does not see or disturb the filling.
    writer.SetVisible(true);
  } catch (const std::exception& e) {
    ReportExportError(e);
    // There is no application to close when the failure came before Word had started.
    if (writer.App()) {
      writer.CloseDocument();
      writer.Quit();
    }
  }
}

void CClosedBalcCheckDlg::WriteBalconyTable(CWordWriter& writer) {
  auto* item = dynamic_cast<CBalcPerformItm*>(m_pItem);
  if (!item)
    return;
  const CBalcPrFrmBldData& data = item->GetBldData();
  // The same filter value must go to all the row counts below, or the table size and the merges
  // would not fit the rows written.
  const int failuresOnly = s_nShowMode == 1 ? 1 : 0;
  const std::vector<double> widths{56.6, 56.6, 33.96, 113.2, 50.94, 42.45, 50.94, 50.94};
  const std::vector<std::string> header{"房间编号", "阳台\n编号", "隔墙\n朝向", "检查项", "计算值", "限值", "结论", ""};
  // One row for the header and one for the conclusion: 10 check rows give 12, with the checks in
  // rows 2 to 11.
  const int rows = data.GetTabRowCount(failuresOnly) + 2;
  CWordTable table = writer.AddTableWithHeader(rows, 8, widths, header, 1);
  // Column 7 holds the result of each check and column 8 that of the wall; they share the heading
  // "结论".
  table.AddMergeCell(1, 7, 1, 8);
  int r = 2;
  for (const auto& storey : data.m_storeys)
    for (const auto& room : storey->m_spaces) {
      const int roomRows = room->GetTabRowCount(failuresOnly);
      if (roomRows <= 0)
        continue;
      table.SetCellText(r, 1, room->m_pSpace ? room->m_pSpace->GetCode() : std::string());
      // r still points at the room's first row here and moves on only as checks are written, so
      // the room's count must equal the sum of its walls' counts.
      table.AddMergeCell(r, 1, r + roomRows - 1, 1);
      for (const auto& wall : room->m_walls) {
        const int wallRows = wall->GetTabRowCount(failuresOnly);
        if (wallRows <= 0)
          continue;
        const Vesk::CheckStatus status = wall->Status();
        table.SetCellText(r, 2, wall->m_sBalcName);
        table.SetCellText(r, 3, SVeskUtil::GetOriDesc(wall->m_orient));
        table.SetCellText(r, 8, status == Vesk::kCheckUnknown ? std::string("未知结论") : PassText(wall->IsRstOk()),
                          !wall->IsRstOk());
        for (int c : {2, 3, 8})
          table.AddMergeCell(r, c, r + wallRows - 1, c);
        for (const CBalcPrFrmOriDataItm& check : wall->m_rows) {
          // The last row is reserved for the conclusion, so checks stop before it.
          if (r >= rows)
            break;
          table.SetCellText(r, 4, check.m_sChsName);
          table.SetCellText(r, 5, BalconyValue(check.m_sValue));
          table.SetCellText(r, 6, check.m_sLimit);
          table.SetCellText(r, 7, check.GetResult(), !check.m_bOk);
          ++r;
        }
      }
    }
  const Vesk::CheckStatus status = data.Status();
  table.SetCellText(rows, 1, "结论");
  table.SetCellText(rows, 2, item->GetValidateDesc());
  table.SetCellAlign(rows, 2, 1);
  table.AddMergeCell(rows, 2, rows, 6);
  table.SetCellText(rows, 7, status == Vesk::kCheckUnknown ? std::string("未知结论") : PassText(data.IsRstOk()),
                    !data.IsRstOk());
  table.SetCellAlign(rows, 7, 1);
  table.AddMergeCell(rows, 7, rows, 8);
  // Merging comes after the text, because Word renumbers the cells of a merged row and later cell
  // addresses would miss.
  table.ApplyMerges();
}
