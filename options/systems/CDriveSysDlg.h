// CDriveSysDlg.h - the power-equipment editor "动力系统": a tree of equipment sets and their records
// on the left, the page of the selected record's type on the right. Variants: all equipment of the
// building (five sets), lifts and escalators only (three sets), and the air side of one
// air-conditioning system (CAirSysDlg: fans, fan coils, other equipment).
//
// The editor works on its owner's data in place: records are added, copied, renamed and deleted at
// once; a page's edits reach its record on every change of selection and in StoreAll, which the
// owner calls on Apply and OK before it writes the data back.
#pragma once

#include "systems/CDrvSysTreeCtrl.h"
#include "systems/DrvRecordSheets.h"

#include "ui/CImageList.h"
#include "ui/CPropertyPage.h"
#include "ui/CToolTipCtrl.h"

#include <string>
#include <vector>

class CDornParaOther;
class SEAcSystem;

class CDriveSysDlg : public CPropertyPage {
public:
  static constexpr UINT IDD = 10039;
  static constexpr int IDC_TREE = 10222;
  static constexpr int IDC_SHEET_PLACE = 10039;
  static constexpr int IDC_NEW = 10016;
  static constexpr int IDC_DELETE = 10017;
  static constexpr int IDC_RENAME = 10018;
  static constexpr UINT ID_MENU_NEW = 10011;
  static constexpr UINT ID_MENU_DELETE = 10012;
  static constexpr UINT ID_MENU_COPY = 10013;

  // The record's sets are edited in place; the record is not owned.
  CDriveSysDlg(CDornParaOther* paraOther, bool elevatorsOnly = false);

  virtual void FillTree();
  virtual void StoreCurrentRecord();
  virtual void SelectItem(HTREEITEM item);
  virtual void StoreAll();

  // The context menu of the tree at `item` (selected first; null: the selection as it is).
  void ShowTreeMenu(HTREEITEM item);

  CDrvSysTreeCtrl& Tree() { return m_tree; }
  virtual CDrvRecordSheet& RecordSheet() { return m_sheet; }
  CPowerEquipPara* CurrentRecord() const { return m_pCurRecord; }
  const CToolTipCtrl& ToolTip() const { return m_toolTip; }

  CWnd* FindActionTarget(int id) override;

protected:
  // For variants with their own caption.
  CDriveSysDlg(UINT templateId, const std::string& caption);
  // The sets shown, in order.
  virtual std::vector<CPowerEquipParaMgr*> Sets();

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void OnNewRecord();
  void OnCopyRecord();
  void OnDeleteRecord();
  // True refuses the edit (a set's label).
  bool OnBeginRename(HTREEITEM item);
  void OnEndRename(HTREEITEM item, const char* text);

  // Appends `record` to `set` and its item under `setItem`, then selects it.
  void AddRecordItem(CPowerEquipParaMgr* set, HTREEITEM setItem, CPowerEquipPara* record);
  HTREEITEM SetItemOf(HTREEITEM item) const;

  CDornParaOther* m_pParaOther = nullptr;
  bool m_bElevatorOnly = false;
  CDrvSysTreeCtrl m_tree;
  CSheetDriveSys m_sheet;
  CImageList m_images;
  CPowerEquipPara* m_pCurRecord = nullptr;
  std::string m_sOldLabel; // the label when its edit began
  CToolTipCtrl m_toolTip;
};

// Lifts and escalators only.
class CElevatorSysDlg : public CDriveSysDlg {
public:
  explicit CElevatorSysDlg(CDornParaOther* paraOther) : CDriveSysDlg(paraOther, true) {}
};

// The air-side equipment of one air-conditioning system, "动力设备".
class CAirSysDlg : public CDriveSysDlg {
public:
  CAirSysDlg();
  void SetSystem(SEAcSystem* system) { m_pSystem = system; }
  SEAcSystem* GetSystem() const { return m_pSystem; }
  // While the air-conditioning dialog that owns the sheet closes, selections are ignored.
  void SetOwnerClosing(bool closing) { m_bOwnerClosing = closing; }

  void FillTree() override;
  void SelectItem(HTREEITEM item) override;
  CDrvRecordSheet& RecordSheet() override { return m_airSheet; }

protected:
  std::vector<CPowerEquipParaMgr*> Sets() override;

private:
  SEAcSystem* m_pSystem = nullptr;
  bool m_bOwnerClosing = false;
  CSheetAirSys m_airSheet;
};
