// DrvRecordSheets.h - the property sheets (tab row hidden) that hold one record page per equipment
// type and the empty page; the equipment editor shows the page of the selected record's type.
#pragma once

#include "systems/CBaseDrvParaPage.h"

#include "ui/CPropertySheet.h"

class CDrvRecordSheet : public CPropertySheet {
public:
  // The page index that shows a record of `type`; -1 when the sheet has none for it.
  virtual int PageOfType(int type) const = 0;
  // The index of the empty page.
  virtual int EmptyPage() const = 0;
  CBaseDrvParaPage* RecordPage(int index) const { return dynamic_cast<CBaseDrvParaPage*>(GetPage(index)); }
  // Actions go to the controls of the active page only: the pages' own window ids (their template
  // ids) overlap the ids of the controls on them.
  CWnd* FindActionTarget(int id) override {
    CPropertyPage* page = GetActivePage();
    return page ? page->FindActionTarget(id) : nullptr;
  }
};

// The building's equipment: traction lift, hydraulic lift, escalator, then (unless elevators only)
// the pump layout for pumps and for fans, then the empty page. A record of type t is on page t.
class CSheetDriveSys : public CDrvRecordSheet {
public:
  explicit CSheetDriveSys(bool elevatorsOnly = false);
  int PageOfType(int type) const override;
  int EmptyPage() const override { return m_bElevatorOnly ? 3 : 5; }
  bool IsElevatorOnly() const { return m_bElevatorOnly; }

private:
  bool m_bElevatorOnly;
  CDriveParaPage m_traction;
  CDriveParaYeYaPage m_hydraulic;
  CDriveParaZDFTPage m_escalator;
  CDriveParaPumpPage m_pump;
  CDriveParaPumpPage m_fan;
  CNoneParaPage m_none;
};

// The air side of an air-conditioning system: the pump layout for fans, fan coils and other
// equipment (types 4, 5, 6 on pages 0, 1, 2), then the empty page (3).
class CSheetAirSys : public CDrvRecordSheet {
public:
  CSheetAirSys();
  int PageOfType(int type) const override { return type >= 4 && type <= 6 ? type - 4 : -1; }
  int EmptyPage() const override { return 3; }

private:
  CDriveParaPumpPage m_fan;
  CDriveParaPumpPage m_fanCoil;
  CDriveParaPumpPage m_other;
  CNoneParaPage m_none;
};
