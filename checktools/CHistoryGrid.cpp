// CHistoryGrid.cpp - the history of the recorded intermediate results and its window.
#include "checktools/CHistoryGrid.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "CExcelApp.h"
#include "CExcelBook.h"
#include "CExcelSheet.h"

#include "office/ExcelApp.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/CUiResources.h"
#include "ui/MessageBoxService.h"

#include <cmath>
#include <optional>

namespace {

// Keeps recorded check results in a grid, one column per pair of orientation and construction id,
// and shows and exports them from a modeless window. AddRecord fills a column and stores the table
// under the column's index; OnModified stores typed values under the same index, and LookupEdits
// returns them by pair. GetTextColor compares the two stores to mark changed cells. The maps rely
// on column indexes staying put, so ClearHistory empties them together with the columns.
constexpr COLORREF kRed = 255; // RGB(255, 0, 0), red in the lowest byte
const char* const kOrientTexts[] = {"东", "南", "西", "北", "上", "下"};

int Round(double v) { return static_cast<int>(std::lround(v)); }

void EnsureHistoryTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgHistory::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgHistory::IDD;
  t.caption = "中间结果";
  t.rect = DialogUnitsRect(0, 0, 320, 260);
  t.Add("custom", CDlgHistory::IDC_GRID, "", DialogUnitsRect(7, 7, 306, 225));
  t.Add("button", IDOK, "输出到EXCEL", DialogUnitsRect(95, 238, 60, 14));
  t.Add("button", IDCANCEL, "关闭", DialogUnitsRect(165, 238, 60, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

// ---- CHistoryGrid -------------------------------------------------------------------------------

CHistoryGrid::CHistoryGrid(TStructLib* lib) : m_pLib(lib) { AppendColumn("变量名", 160); }

std::string CHistoryGrid::CellText(const std::string& key, double value) const {
  if (key == "朝向") {
    // The value is a double and is rounded before it picks a text: 1.0 gives "南", while 6 or -1
    // lies outside the table and is shown as a plain number.
    const int o = Round(value);
    return o >= 0 && o < 6 ? kOrientTexts[o] : StrFormat("%g", value);
  }
  std::string text = StrFormat("%g", value);
  // With no library, or an id the library does not find, the bare number stays as the text.
  if (key == "构造ID" && m_pLib)
    if (const TMatStruct* st = m_pLib->GetStruct(Round(value), nullptr))
      text += ":" + st->GetName();
  return text;
}

int CHistoryGrid::ColumnOf(int orient, int structId) const {
  auto it = m_columns.find({orient, structId});
  return it == m_columns.end() ? -1 : it->second;
}

int CHistoryGrid::RowOfKey(const std::string& key) const {
  for (int r = 0; r < GetRowCount(); ++r)
    if (GetCellText(r, 0) == key)
      return r;
  return -1;
}

int CHistoryGrid::AddRecord(const CHeatInsulationRes& table) {
  double orient = 0.0, id = 0.0;
  table.HasKey("朝向", orient);
  table.HasKey("构造ID", id);
  // Rounding makes exact map keys of the doubles, so 2.9999999 and 3 share a column.
  const std::pair<int, int> pair{Round(orient), Round(id)};
  int col = ColumnOf(pair.first, pair.second);
  if (col < 0) {
    // The next free index is the column count: with only the key column present the new column is
    // 1 and its caption "第1个".
    col = GetColumnCount();
    AppendColumn(StrFormat("第%d个", col), 60);
  }
  m_recorded[col] = table;
  for (int i = 0; i < table.Length(); ++i) {
    const std::string key = table.GetKey(i);
    int row = RowOfKey(key);
    // Rows are shared by all columns, so a key first met in a later table gets a new row whose
    // cells in the earlier columns stay unfilled.
    if (row < 0) {
      CSGridRow* added = AppendRow();
      row = IndexOf(added);
      SetCellText(row, 0, key);
    }
    SetCellText(row, col, CellText(key, table.GetValue(i)));
  }
  m_columns[pair] = col;
  return col;
}

CHeatInsulationRes CHistoryGrid::LookupEdits(int orient, int structId) {
  int col = ColumnOf(orient, structId);
  // For an unknown pair this is the index AddRecord would give the next new column. The subscript
  // below inserts an empty table when there is none, and the caller gets a copy.
  if (col < 0)
    col = GetColumnCount();
  return m_edited[col];
}

void CHistoryGrid::ClearHistory() {
  m_recorded.clear();
  m_edited.clear();
  m_columns.clear();
  // Deleting from the right keeps the remaining indexes valid; the loop stops at column 0, the
  // keys.
  while (GetColumnCount() > 1)
    DeleteColumn(GetColumnCount() - 1);
}

bool CHistoryGrid::OnModified(CSGridCell& cell, const std::string& newText) {
  const int col = cell.GetColIndex();
  if (col < 1)
    return true;
  const CSGridCell* keyCell = cell.GetRow() ? cell.GetRow()->GetCell(0) : nullptr;
  if (!keyCell)
    return true;
  // An overwritten value is read whole: any other text is refused, named, and the cell keeps its value.
  std::string refusal;
  const std::optional<double> v = ReadFieldNumber(GetCol(col)->GetName() + " " + keyCell->GetText(), newText, &refusal);
  if (!v) {
    AfxMessageBox(refusal + "，保留原值“" + cell.GetText() + "”。", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The edit is kept apart from m_recorded, so GetTextColor still has the recorded value to
  // compare with.
  m_edited[col].SetValue(keyCell->GetText(), *v);
  return true;
}

COLORREF CHistoryGrid::GetTextColor(const CSGridCell& cell) const {
  const int col = cell.GetColIndex();
  auto edited = m_edited.find(col);
  auto recorded = m_recorded.find(col);
  const CSGridCell* keyCell = cell.GetRow() ? cell.GetRow()->GetCell(0) : nullptr;
  if (col < 1 || !keyCell || edited == m_edited.end() || recorded == m_recorded.end())
    return 0;
  double edit = 0.0, rec = 0.0;
  if (!edited->second.HasKey(keyCell->GetText(), edit))
    return 0;
  recorded->second.HasKey(keyCell->GetText(), rec);
  // The tolerance keeps a value typed back unchanged from turning red: 20.5 against 20.5 stays
  // black, 20.6 turns red.
  return std::fabs(rec - edit) > 1e-6 ? kRed : 0;
}

// ---- CDlgHistory --------------------------------------------------------------------------------

CDlgHistory::CDlgHistory(TStructLib* lib, CWnd* parent) : CModelessDialog(IDD, parent), m_grid(lib) {
  // The template must be registered before CreateHidden calls Create with this id.
  EnsureHistoryTemplate();
}

CDlgHistory::~CDlgHistory() = default;

bool CDlgHistory::CreateHidden(CWnd* parent) {
  if (!Create(IDD, parent))
    return false;
  ShowWindow(SW_HIDE);
  return true;
}

bool CDlgHistory::OnInitDialog() {
  CModelessDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER);
  CRect rc;
  GetClientRect(&rc);
  // OnSize works with differences from this size and leaves at once while both numbers are still
  // 0, that is, before the controls are set up.
  m_cx = rc.Width();
  m_cy = rc.Height();
  return true;
}

// Hiding instead of destroying keeps the grid and its history for the next showing.
void CDlgHistory::OnCancel() { ShowWindow(SW_HIDE); }

void CDlgHistory::OnOK() { ExportToSheet(); }

bool CDlgHistory::ExportToSheet() {
  CExcelApp excel;
  if (!excel.Initialize())
    return false;
  if (const TWorkSet* ws = GetCurWorkSetPtr(); ws && excel.App())
    excel.App()->SetDefaultFilePath(ws->GetFilePath());
  CExcelBook book = excel.AddBook("");
  CExcelSheet sheet = book.GetSheet(1);
  // Sheet cells count from 1. Captions go to row 2 and grid row 0 to row 3, so row 1 stays empty.
  for (int c = 0; c < m_grid.GetColumnCount(); ++c)
    sheet.SetCellValue(2, c + 1, m_grid.GetCol(c)->GetName());
  for (int r = 0; r < m_grid.GetRowCount(); ++r)
    for (int c = 0; c < m_grid.GetColumnCount(); ++c)
      sheet.SetCellValue(r + 3, c + 1, m_grid.GetCellText(r, c));
  sheet.SetName("中间结果");
  return true;
}

void CDlgHistory::OnSize(UINT type, int cx, int cy) {
  CModelessDialog::OnSize(type, cx, cy);
  if (m_cx == 0 && m_cy == 0)
    return;
  const int dx = cx - m_cx, dy = cy - m_cy;
  m_cx = cx;
  m_cy = cy;
  if (m_grid.GetSafeHwnd()) {
    CRect rc;
    m_grid.GetWindowRect(&rc);
    m_grid.MoveWindow(rc.left, rc.top, rc.Width() + dx, rc.Height() + dy);
  }
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* close = GetDlgItem(IDCANCEL);
  if (!ok || !close)
    return;
  CRect a, b;
  ok->GetWindowRect(&a);
  close->GetWindowRect(&b);
  const int w = a.Width();
  // The two buttons sit around the middle with a gap of w / 2: for cx = 320 and w = 60 the left
  // one spans 85 to 145 and the right one starts at 175.
  ok->MoveWindow(cx / 2 - 5 * w / 4, a.top + dy, w, a.Height());
  close->MoveWindow(cx / 2 + w / 4, b.top + dy, b.Width(), b.Height());
}
