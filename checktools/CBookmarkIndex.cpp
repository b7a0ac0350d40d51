// CBookmarkIndex.cpp - the bookmark index of a report template, and the construction choice list.
#include "checktools/CBookmarkIndex.h"

#include "writer/CWordWriter.h"
#include "writer/OfficeErrorBox.h"

#include "foundation/StrArr.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "office/OfficeError.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "draftkernel/CMarkup.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include <cstdlib>
#include <functional>

namespace {

// Writes one bookmark after echoing its name; false after a word-processor error (shown).
bool WriteOne(const std::string& bookmark, const std::function<void()>& write) {
  adsout << "    " << bookmark << "\n";
  try {
    write();
    return true;
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
    return false;
  }
}

} // namespace

bool CBookmarkIndex::Load(const std::string& path) {
  m_groups.clear();
  CMarkup xml;
  if (!xml.Load(path) || !xml.IsWellFormed())
    return false;
  if (!xml.FindElem("Root") || !xml.IntoElem())
    return false;
  while (xml.FindElem("ItemGroup")) {
    const std::string key = xml.GetAttrib("key");
    if (!xml.IntoElem())
      return false;
    if (!key.empty()) {
      auto group = std::make_unique<SBookmarkGroup>();
      group->m_sKey = key;
      while (xml.FindElem("Item")) {
        const std::string bookmark = xml.GetAttrib("bookmark");
        if (bookmark.empty())
          continue;
        auto item = std::make_unique<SBookmarkItem>();
        item->m_sBookmark = bookmark;
        const std::string precision = xml.GetAttrib("precision");
        // Two decimals unless the attribute is one whole number ("3x" is none).
        int decimals = 2;
        if (!precision.empty() && !ParseWholeInt(precision, decimals))
          decimals = 2;
        item->m_iPrecision = decimals;
        group->m_items.push_back(std::move(item));
      }
      m_groups.push_back(std::move(group));
    }
    if (!xml.OutOfElem())
      return false;
  }
  return xml.OutOfElem();
}

bool CBookmarkIndex::SetDouble(CWordWriter& writer, const std::string& key, double value, bool red) {
  for (const auto& group : m_groups) {
    if (group->m_sKey != key)
      continue;
    bool any = false;
    for (const auto& item : group->m_items)
      any |= WriteOne(item->m_sBookmark, [&] {
        writer.SetBookmarkDouble(item->m_sBookmark, value, item->m_iPrecision, red, false);
      });
    return any;
  }
  return false;
}

bool CBookmarkIndex::SetText(CWordWriter& writer, const std::string& key, const std::string& text, bool red) {
  bool any = false;
  for (const auto& group : m_groups) {
    if (group->m_sKey != key)
      continue;
    for (const auto& item : group->m_items)
      any |= WriteOne(item->m_sBookmark, [&] { writer.SetBookmarkText(item->m_sBookmark, text, red); });
  }
  return any;
}

// ---- construction choice ------------------------------------------------------------------------

namespace {

void EnsureStructSelTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CStructSelDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CStructSelDlg::IDD;
  t.caption = "选择构造";
  t.rect = DialogUnitsRect(0, 0, 200, 180);
  t.Add("list", CStructSelDlg::IDC_LIST, "", DialogUnitsRect(7, 7, 186, 146));
  t.Add("default", IDOK, "确定", DialogUnitsRect(40, 159, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(110, 159, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

CStructSelDlg::CStructSelDlg(TStructLib* lib, const std::string& groups, const std::string& current, CWnd* parent)
    : CDialog(IDD, parent), m_strCur(current), m_strGroups(groups), m_pLib(lib) {
  EnsureStructSelTemplate();
  GetMessageMap().OnCommand(IDC_LIST, [this] { OnOK(); }, LBN_DBLCLK);
}

CStructSelDlg::~CStructSelDlg() = default;

void CStructSelDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_list);
}

bool CStructSelDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.ResetContent();
  if (!m_pLib)
    return true;
  std::vector<std::string> names;
  StrToStrArr(m_strGroups, names, ',');
  for (const std::string& name : names) {
    TItemGroup* group = m_pLib->GetStructGroup(name);
    if (!group)
      break; // a missing group ends the list
    for (long i = 0; i < group->GetLength(); ++i) {
      const TMatStruct* st = dynamic_cast<const TMatStruct*>(group->GetAt(i));
      if (!st)
        continue;
      const int at = m_list.AddString(st->GetName());
      if (st->GetName() == m_strCur)
        m_list.SetCurSel(at);
    }
  }
  // Later insertions move the selected item; select the current name where the list holds it now.
  const int at = m_strCur.empty() ? -1 : m_list.FindStringExact(-1, m_strCur);
  if (at >= 0)
    m_list.SetCurSel(at);
  return true;
}

void CStructSelDlg::OnOK() {
  const int sel = m_list.GetCurSel();
  m_strSel = sel >= 0 ? m_list.GetText(sel) : std::string();
  CDialog::OnOK();
}

std::vector<std::string> CStructSelDlg::ListedNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < m_list.GetCount(); ++i)
    names.push_back(m_list.GetText(i));
  return names;
}

int CStructSelDlg::SelectedIndex() const { return m_list.GetCurSel(); }

int ChooseStruct(const std::string& current, const std::string& groups, std::string& chosen) {
  CAcModuleResourceOverride resources;
  TWorkSet* ws = GetCurWorkSetPtr();
  CStructSelDlg dlg(ws ? &ws->m_structLib : nullptr, groups, current);
  if (dlg.DoModal() != IDOK || dlg.m_strSel.empty())
    return 0;
  chosen = dlg.m_strSel;
  return 1;
}
