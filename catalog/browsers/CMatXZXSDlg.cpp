// CMatXZXSDlg.cpp - the correction coefficient list.
#include "browsers/CMatXZXSDlg.h"

#include "browsers/TextTable.h"

#include "app/TextHelpers.h"
#include "base/AppPaths.h"
#include "cad/EdPrompts.h"
#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include <cerrno>
#include <cstdlib>

namespace {

const char* const kFileName = "材料修正系数.txt";

// Runs from the constructor, so the template is there before the dialog is created from IDD. A
// template already registered under that number is kept, and later dialogs cost one lookup.
void EnsureMatXZXSDlgTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CMatXZXSDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CMatXZXSDlg::IDD;
  t.caption = "修正系数";
  t.rect = DialogUnitsRect(0, 0, 320, 220);
  t.Add("listctrl", CMatXZXSDlg::IDC_LIST, "", DialogUnitsRect(7, 7, 306, 184));
  t.Add("default", IDOK, "确  定", DialogUnitsRect(100, 198, 50, 14));
  t.Add("button", IDCANCEL, "取  消", DialogUnitsRect(170, 198, 50, 14));
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

} // namespace

CMatXZXSDlg::CMatXZXSDlg(CWnd* parent) : CDialog(IDD, parent) { EnsureMatXZXSDlgTemplate(); }

void CMatXZXSDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_list);
}

// Reads the table first and fills the list from m_entries afterwards, so a refused row leaves no
// gap in the numbering.
bool CMatXZXSDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  TextTable table;
  ReadTextTable(ResolvePath(std::string("sys\\") + kFileName), kFileName, 5, 4, table);
  m_entries.clear();
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const std::vector<std::string>& row = table.rows[i];
    Entry e;
    e.name = row[0];
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would refuse a good row.
    errno = 0;
    char* end = nullptr;
    e.coefficient = std::strtod(row[1].c_str(), &end);
    // The whole text has to be a number: "0.85" passes, "0.85x" stops at the x, an empty text
    // leaves end at its start, and "1e999" sets errno.
    if (errno != 0 || end == row[1].c_str() || *end != '\0') {
      // A coefficient that is no number would otherwise be offered as 0.
      acutPrintf(" 警告：文件 \"%s\" 第 %d 行有错误，忽略该行！\n", kFileName, table.rowLines[i]);
      continue;
    }
    e.text3 = row[2];
    e.text4 = row[3];
    m_entries.push_back(e);
  }
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (std::size_t c = 0; c < table.titles.size(); ++c)
    m_list.InsertColumn(static_cast<int>(c), table.titles[c], LVCFMT_LEFT,
                        c < table.widths.size() ? table.widths[c] : -1);
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const Entry& e = m_entries[i];
    // The first column counts from 1, while the row and its item data count from 0: entry 0 is
    // shown as "1" and gives GetSelectedIndex() 0.
    const int row = m_list.InsertItem(static_cast<int>(i), std::to_string(i + 1));
    m_list.SetItemText(row, 1, e.name);
    m_list.SetItemText(row, 2, DoubleToStr(e.coefficient, 3, true));
    m_list.SetItemText(row, 3, e.text3);
    m_list.SetItemText(row, 4, e.text4);
    m_list.SetItemData(row, i);
  }
  return true;
}

bool CMatXZXSDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // A double click in the list counts as OK; OnOK asks the list for the selection itself.
  if (hdr && static_cast<int>(hdr->idFrom) == IDC_LIST && hdr->code == NM_DBLCLK) {
    OnOK();
    *result = 0;
    return true;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CMatXZXSDlg::OnOK() {
  // Taken before the base class ends the dialog, while the list can still be asked.
  m_selected = m_list.GetNextItem(-1, LVNI_SELECTED);
  CDialog::OnOK();
}
