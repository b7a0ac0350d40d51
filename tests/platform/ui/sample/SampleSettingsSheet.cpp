// SampleSettingsSheet.cpp - pages and kept state of the sample dialog.
#include "SampleSettingsSheet.h"

#include "draftkernel/CRegProperty.h"

SampleSettingsSheet::SampleSettingsSheet(SampleProject& project)
    : CPropertySheet("示例设置"), m_general(project), m_layers(project) {
  ArchReg::CRegProperty reg(DialogSettingsKey("SampleSettingsSheet"));
  reg.Read("m_iActivePage", m_iActivePage);
  reg.Read("m_sLastFile", m_sLastFile);
  if (project.weatherFile.empty())
    m_general.m_file = m_sLastFile;
  AddPage(&m_general);
  AddPage(&m_layers);
  SetActivePage(m_iActivePage);
}

void SampleSettingsSheet::OnDestroy() {
  m_iActivePage = GetActiveIndex();
  if (!m_general.m_file.empty())
    m_sLastFile = m_general.m_file;
}

SampleSettingsSheet::~SampleSettingsSheet() {
  ArchReg::CRegProperty reg(DialogSettingsKey("SampleSettingsSheet"));
  SettingsStore::Batch batch(SettingsStore::User());
  reg.Write("m_iActivePage", m_iActivePage);
  reg.Write("m_sLastFile", m_sLastFile);
}
