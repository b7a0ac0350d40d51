// SampleGeneralPage.cpp - exchange, checks and the file choice of the first page.
#include "SampleGeneralPage.h"

#include "ui/DialogDataExchange.h"
#include "ui/FileDia.h"

SampleGeneralPage::SampleGeneralPage(SampleProject& project)
    : CPropertyPage(IDD_SAMPLE_GENERAL), m_name(project.name), m_height(project.height), m_kind(project.kind),
      m_auto(project.autoCalc), m_orientation(project.orientation), m_file(project.weatherFile), m_project(project) {
  GetMessageMap().OnCommand(IDC_BROWSE, [this] { OnBrowse(); });
}

void SampleGeneralPage::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_NAME, m_name);
  DDV_MaxChars(pDX, m_name, 16);
  DDX_Text(pDX, IDC_HEIGHT, m_height);
  DDV_MinMaxDouble(pDX, m_height, 2.0, 10.0);
  DDX_CBIndex(pDX, IDC_KIND, m_kind);
  DDX_Check(pDX, IDC_AUTO, m_auto);
  DDX_Radio(pDX, IDC_SOUTH, m_orientation);
  DDX_Text(pDX, IDC_FILE, m_file);
}

void SampleGeneralPage::OnBrowse() {
  std::string path;
  if (GetFileDia(path, 0, "wea", "wea file") == kFileDiaConfirmed) {
    m_file = path;
    SetDlgItemText(IDC_FILE, path);
  }
}

bool SampleGeneralPage::OnApply() {
  if (m_height > 6.0 && AfxMessageBox("层高大于6米，是否继续?", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  m_project.name = m_name;
  m_project.height = m_height;
  m_project.kind = m_kind;
  m_project.autoCalc = m_auto;
  m_project.orientation = m_orientation;
  m_project.weatherFile = m_file;
  return CPropertyPage::OnApply();
}
