// SampleLayerPage.h - the second page of the sample dialog: parts tree and layer grid.
#pragma once

#include "SampleLayerGrid.h"
#include "SampleProject.h"
#include "ui/CPropertyPage.h"
#include "ui/CTreeCtrl.h"

class SampleLayerPage : public CPropertyPage {
public:
  explicit SampleLayerPage(SampleProject& project);

  bool OnInitDialog() override;
  // Every layer needs a thickness above zero (mm).
  bool OnKillActive() override;
  bool OnApply() override;

  CTreeCtrl m_parts;
  SampleLayerGrid m_grid;

protected:
  void DoDataExchange(CDataExchange* pDX) override;

private:
  SampleProject& m_project;
};
