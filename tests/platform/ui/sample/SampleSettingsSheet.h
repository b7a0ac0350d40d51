// SampleSettingsSheet.h - the sample settings dialog: two pages; remembers its last page and file.
//
// State per dialog class: constructed, it reads "m_iActivePage" and "m_sLastFile" from its key;
// destroyed, it writes them, after OK and after Cancel alike.
#pragma once

#include "SampleGeneralPage.h"
#include "SampleLayerPage.h"
#include "ui/CPropertySheet.h"

class SampleSettingsSheet : public CPropertySheet {
public:
  explicit SampleSettingsSheet(SampleProject& project);
  ~SampleSettingsSheet() override;

  SampleGeneralPage m_general;
  SampleLayerPage m_layers;
  int m_iActivePage = 0;
  std::string m_sLastFile;

protected:
  void OnDestroy() override;
};
