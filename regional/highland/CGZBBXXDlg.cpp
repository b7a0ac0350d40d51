// CGZBBXXDlg.cpp - the about box of the Guizhou rule set.
#include "CGZBBXXDlg.h"

#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include <string_view>

namespace {

// Builds the about box in code and makes working links of its five link controls. The constructor
// registers the template once per module, so it is there before the box is created. On opening,
// the controls are attached to m_links, links without a URL take their own text as one, and the
// two mail links get the mail scheme in front.
constexpr const char* kFullName = "Vesk 贵州居住建筑节能设计";
constexpr const char* kShortName = "贵州居建";
constexpr std::string_view kMailto = "mailto:";

void EnsureGZBBXXDlgTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CGZBBXXDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CGZBBXXDlg::IDD;
  t.caption = std::string("关于") + kShortName;
  t.rect = DialogUnitsRect(0, 0, 260, 170);
  t.Add("picture", 1096, "", DialogUnitsRect(10, 10, 21, 20));
  t.Add("static", 0, std::string(kFullName) + " (" + kShortName + ")", DialogUnitsRect(40, 10, 210, 10));
  t.Add("static", 0, "Build061128", DialogUnitsRect(40, 24, 210, 10));
  t.Add("frame", 0, "", DialogUnitsRect(10, 38, 240, 1));
  t.Add("static", 0, "网站：", DialogUnitsRect(10, 46, 30, 10));
  t.Add("link", CGZBBXXDlg::IDC_LINK_WEB1, "https://vesk.example.org/", DialogUnitsRect(40, 46, 210, 10));
  t.Add("link", CGZBBXXDlg::IDC_LINK_WEB2, "https://vesk.example.org/docs/", DialogUnitsRect(40, 58, 210, 10));
  t.Add("link", CGZBBXXDlg::IDC_LINK_WEB3, "https://vesk.example.org/downloads/", DialogUnitsRect(40, 70, 210, 10));
  t.Add("static", 0, "邮箱：", DialogUnitsRect(10, 84, 30, 10));
  t.Add("link", CGZBBXXDlg::IDC_LINK_MAIL1, "support@vesk.example.org", DialogUnitsRect(40, 84, 210, 10));
  t.Add("link", CGZBBXXDlg::IDC_LINK_MAIL2, "feedback@vesk.example.org", DialogUnitsRect(40, 96, 210, 10));
  t.Add("frame", 0, "", DialogUnitsRect(10, 112, 240, 1));
  t.Add("static", 0, "Vesk 开发者 版权所有 2026", DialogUnitsRect(10, 120, 240, 10));
  t.Add("default", IDOK, "关闭", DialogUnitsRect(200, 146, 50, 14));
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

} // namespace

CGZBBXXDlg::CGZBBXXDlg(CWnd* parent) : CDialog(IDD, parent) { EnsureGZBBXXDlgTemplate(); }

void CGZBBXXDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The five ids must stay consecutive and in the order of m_links: i = 0 gives 1146, i = 3 gives
  // 1149, the first mail link.
  for (int i = 0; i < 5; ++i)
    DDX_Control(pDX, IDC_LINK_WEB1 + i, m_links[i]);
}

bool CGZBBXXDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Empty URLs are filled before the prefix step below, which builds on GetURL: an empty one would
  // end as a bare "mailto:". The prefix test there keeps a URL that already has the scheme from
  // getting it twice.
  for (CHyperLink& link : m_links)
    if (link.GetURL().empty())
      link.SetURL(link.GetText());
  // The e-mail addresses open the mail program.
  for (CHyperLink* link : {&m_links[3], &m_links[4]})
    if (!std::string_view(link->GetURL()).starts_with(kMailto))
      link->SetURL(std::string(kMailto) + link->GetURL());
  return true;
}
