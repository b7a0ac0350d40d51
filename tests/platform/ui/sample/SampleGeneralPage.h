// SampleGeneralPage.h - the first page of the sample dialog: name, height, kind, options.
#pragma once

#include "SampleProject.h"
#include "ui/CPropertyPage.h"

class SampleGeneralPage : public CPropertyPage {
public:
  explicit SampleGeneralPage(SampleProject& project);

  bool OnApply() override;

  std::string m_name;
  double m_height;
  int m_kind;
  bool m_auto;
  int m_orientation;
  std::string m_file;

protected:
  void DoDataExchange(CDataExchange* pDX) override;

private:
  void OnBrowse();
  SampleProject& m_project;
};
