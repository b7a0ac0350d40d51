// CDlgSelectStd.cpp - the standard selection dialog and the description lookup.
#include "project/CDlgSelectStd.h"

#include "app/HtmlTextHelpers.h"
#include "foundation/StrArr.h"
#include "settings/CEGlobalSetting.h"

#include "draftkernel/FileRemoveList.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

namespace {

// Runs the picker for a standard, from the caller's arrays of names and descriptions to the name
// left in m_sChosen. DoModal makes sure the template is registered, OnInitDialog fills the list,
// and each selection change goes through ShowDescription, which asks DescriptionPage for a file
// and sends the browser there. List rows are used directly as indexes into both arrays, so the
// list must keep the order of the names. The caller's arrays must outlive the dialog, since only
// pointers to them are held.
void EnsureSelectStdTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgSelectStd::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgSelectStd::IDD;
  t.caption = "选择节能标准";
  t.rect = DialogUnitsRect(0, 0, 420, 260);
  t.Add("static", -1, "可选择的标准：", DialogUnitsRect(7, 7, 120, 10));
  t.Add("list", CDlgSelectStd::IDC_LIST, "", DialogUnitsRect(7, 20, 150, 212));
  t.Add("frame", -1, "所选标准描述", DialogUnitsRect(164, 7, 249, 225));
  t.Add("web", CDlgSelectStd::IDC_BROWSER, "", DialogUnitsRect(170, 20, 237, 206));
  t.Add("editmulti", CDlgSelectStd::IDC_EDIT, "", DialogUnitsRect(170, 20, 237, 206));
  // Hides the edit just added, which shares the browser's rectangle; back() means this must
  // directly follow that Add.
  t.controls.back().hidden = true;
  t.Add("link", CDlgSelectStd::IDC_LINK, "各地节能标准执行情况", DialogUnitsRect(7, 240, 120, 10));
  t.Add("default", IDOK, "确定", DialogUnitsRect(300, 238, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(363, 238, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

std::string DescFolder() { return g_sAppRoot + "sys\\std\\Desc\\"; }

} // namespace

// On failure `lines` is left untouched. An empty file succeeds with no lines, and "a\r\n\r\nb\r\n"
// gives "a", "" and "b": a final line feed adds no extra line.
bool ReadCp936Lines(const std::string& path, std::vector<std::string>& lines) {
  std::string bytes;
  if (!FileExists(path) || !ReadFileBytes(path, bytes))
    return false;
  const std::string text = Utf8FromCp936(bytes);
  lines.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(std::move(line));
    // For a last line without a line feed this becomes size + 1, which also ends the loop.
    start = end + 1;
  }
  return true;
}

CDlgSelectStd::CDlgSelectStd(CWnd* parent) : CDialog(IDD, parent) {
  std::string folder = GetTempFolder();
  if (!folder.empty() && folder.back() != '/')
    folder += '/';
  m_sTmpPage = folder + "tmpStdDesc.htm";
  AddFileToRemove(m_sTmpPage);
}

int CDlgSelectStd::DoModal() {
  // Stays in scope until the modal loop has ended, so it covers both the registration and the run
  // of the dialog.
  CAcModuleResourceOverride resources;
  EnsureSelectStdTemplate();
  return CDialog::DoModal();
}

void CDlgSelectStd::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LINK, m_hyperLink);
  DDX_Control(pDX, IDC_LIST, m_list);
  DDX_Control(pDX, IDC_BROWSER, m_browser);
  DDX_Text(pDX, IDC_EDIT, m_sEdit);
}

bool CDlgSelectStd::OnInitDialog() {
  // No address of our own is given when the settings name none.
  m_sLinkURL = veskSet.GetStdFactURL();
  CDialog::OnInitDialog();
  if (m_pArrNames)
    for (const std::string& name : *m_pArrNames)
      m_list.AddString(name);
  // The list box's own search: the first entry beginning with the name, letter case ignored.
  const int found = m_list.FindString(-1, m_sChosen);
  // Without a match `found` is -1 and nothing is selected; ShowDescription then keeps the incoming
  // m_sChosen and looks up its page with an empty description.
  m_list.SetCurSel(found);
  UpdateData(false);
  // Setting the selection from code sends no LBN_SELCHANGE, so the first description has to be
  // requested here.
  ShowDescription();
  m_hyperLink.SetURL(m_sLinkURL);
  // Without an address the link would open its own caption: it stays disabled instead.
  m_hyperLink.EnableWindow(!m_sLinkURL.empty());
  return true;
}

std::string CDlgSelectStd::DescriptionPage(const std::string& stdName, const std::string& desc) const {
  // Only the last dot counts: "A.B.std" gives "A.B", and a name without a dot is used whole.
  const std::size_t dot = stdName.rfind('.');
  const std::string base = dot == std::string::npos ? stdName : stdName.substr(0, dot);
  for (const char* ext : {".mht", ".htm", ".html"}) {
    const std::string page = ResolvePath(DescFolder() + base + ext);
    if (FileExists(page))
      return page;
  }
  std::vector<std::string> lines;
  // The second folder is tried only when the first read fails; an empty ".dsc" that can be read
  // still ends the search.
  if (!ReadCp936Lines(ResolvePath(DescFolder() + base + ".dsc"), lines) &&
      !ReadCp936Lines(ResolvePath(g_sAppRoot + "sys\\std\\" + base + ".dsc"), lines)) {
    std::string text = desc;
    // Splitting is at line feeds only, so "a\r\nb" becomes "a " and "b" with no stray carriage
    // return.
    for (char& c : text)
      if (c == '\r')
        c = ' ';
    lines.clear();
    StrToStrArr(text, lines, '\n');
  }
  if (!StrArr2Html(lines, m_sTmpPage))
    return {};
  return m_sTmpPage;
}

void CDlgSelectStd::ShowDescription() {
  m_sDesc.clear();
  const int sel = m_list.GetCurSel();
  if (sel >= 0 && m_pArrNames && sel < static_cast<int>(m_pArrNames->size())) {
    m_sChosen = (*m_pArrNames)[static_cast<std::size_t>(sel)];
    // Checked apart from the names because the description array may be shorter; the description
    // then stays empty.
    if (m_pArrDescs && sel < static_cast<int>(m_pArrDescs->size()))
      m_sDesc = (*m_pArrDescs)[static_cast<std::size_t>(sel)];
  }
  const std::string page = DescriptionPage(m_sChosen, m_sDesc);
  if (!page.empty())
    m_browser.Navigate(page);
  UpdateData(false);
}

bool CDlgSelectStd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_LIST) {
    if (HIWORD(wParam) == LBN_SELCHANGE) {
      ShowDescription();
      return true;
    }
    if (HIWORD(wParam) == LBN_DBLCLK) {
      OnOK();
      return true;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgSelectStd::OnOK() {
  const int sel = m_list.GetCurSel();
  if (m_pArrNames && sel >= 0 && sel < static_cast<int>(m_pArrNames->size()))
    m_sChosen = (*m_pArrNames)[static_cast<std::size_t>(sel)];
  // Closes with IDOK even when no row is selected, in which case m_sChosen keeps its earlier
  // value.
  EndDialog(IDOK);
}
