// CBaseDrvParaPage.h - the pages that show one power-equipment record: rated power, number of units
// and the energy-saving measures of its type, on a copy of the record.
#pragma once

#include "settings/CPowerEquipPara.h"

#include "ui/CPropertyPage.h"

// A record page: its controls exchange with the page's own copy of a record.
class CBaseDrvParaPage : public CPropertyPage {
public:
  static constexpr int IDC_POWER = 10043;
  static constexpr int IDC_COUNT = 10046;
  static constexpr int IDC_MEASURE_A = 10192;
  static constexpr int IDC_MEASURE_B = 10193;
  static constexpr int IDC_MEASURE_C = 10194;
  static constexpr int IDC_MEASURE_D = 10196;
  static constexpr int IDC_MEASURE_E = 10195;

  explicit CBaseDrvParaPage(UINT templateId);

  CPowerEquipPara m_para; // the copy shown

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CDriveParaPage : public CBaseDrvParaPage { // traction lifts
public:
  static constexpr UINT IDD = 10040;
  CDriveParaPage() : CBaseDrvParaPage(IDD) {}
};

class CDriveParaYeYaPage : public CBaseDrvParaPage { // hydraulic lifts
public:
  static constexpr UINT IDD = 10042;
  CDriveParaYeYaPage() : CBaseDrvParaPage(IDD) {}
};

class CDriveParaZDFTPage : public CBaseDrvParaPage { // escalators
public:
  static constexpr UINT IDD = 10043;
  CDriveParaZDFTPage() : CBaseDrvParaPage(IDD) {}
};

class CDriveParaPumpPage : public CBaseDrvParaPage { // pumps, fans, fan coils, other equipment
public:
  static constexpr UINT IDD = 10044;
  CDriveParaPumpPage() : CBaseDrvParaPage(IDD) {}
};

// Shown when no record is selected; it has no controls.
class CNoneParaPage : public CBaseDrvParaPage {
public:
  static constexpr UINT IDD = 10048;
  CNoneParaPage() : CBaseDrvParaPage(IDD) {}

protected:
  void DoDataExchange(CDataExchange* pDX) override { CPropertyPage::DoDataExchange(pDX); }
};

// Registers the templates of the record pages and of the editor page with the module.
void EnsureDrvSysTemplates();
