// CWorkSheet.h - the project construction sheet: the constructions and materials of a working set
// (the copy its opener hands it) on one page per kind of envelope, the project's materials on the
// last page.
//
// The sheet is the hub of its pages' notifications: it counts which constructions use which
// material, gives every new construction an id unique over all pages, switches to the materials
// page while a page waits for a material, and loads or stores the whole working set. The pages of
// closed balconies and of the two kinds of fire bands always exist and take part in all of that;
// only their tabs are left out when the project does not use them.
#pragma once

#include "project/CMatPage.h"
#include "project/DoorWinGndPages.h"
#include "project/EnvelopeStructPages.h"

#include "update/StructLibUpdater.h"

#include "library/TMaterial.h"

#include "ui/CButton.h"
#include "ui/ETSLayout.h"
#include "ui/ETSLayoutMgr.h"
#include "CDropdownButton.h"

#include <string>
#include <vector>

class CWorkSheet : public ETSLayoutPropertySheet, public ETSLayoutMgr {
public:
  enum {
    IDC_EXPORT = 1144,
    IDC_IMPORT = 1145,
    IDC_SELECT = 1109,
    IDC_RETURN = 1110,
    IDC_UPDATE = 12005,
    IDC_PARAM_CHECK = 12040,
    IDM_EXPORT = 1095,
    IDM_IMPORT = 1096,
    ID_SAVE_DEFAULT = 32777,
    ID_EXPORT_TO = 32778,
    ID_IMPORT_SELECTED = 32771,
    ID_IMPORT_ALL = 32772,
  };

  // `positionKey`: where the window's position is kept (empty: nowhere).
  CWorkSheet(TWorkSet* ws, const std::string& caption, CWnd* parent = nullptr, const std::string& positionKey = {});
  ~CWorkSheet() override;

  // What the opener sets before the sheet runs.
  void SetPageToActivate(std::string name) { m_pageToActivate = std::move(name); }
  void SetCheckForUpdate(bool on) { m_bCheckForUpdate = on; }
  // Selection mode: the sheet returns a material; `id` is preselected.
  void SetSelectionMode(bool on, const std::string& id = {});
  bool IsSelectionMode() const { return m_bSelectionMode; }
  const TMaterial& GetChosenMaterial() const { return m_chosen; }
  int GetParamCheck() const { return m_paramCheck; }

  // The pages; the construction pages in sheet order, then the ones left out of the tabs.
  CMatPage& MatPage() { return m_matPage; }
  TWorkMatGrid& MatGrid() { return m_matPage.Grid(); }
  CExtStructPage& ExtPage() { return m_extPage; }
  CInnerStructPage& InnerPage() { return m_innerPage; }
  CBalStructPage& BalPage() { return m_balPage; }
  CAntiFireStructPage& AntiFirePage() { return m_antiFirePage; }
  CAntiFireBarStructPage& AntiFireBarPage() { return m_antiFireBarPage; }
  CUnderGndStructPage& UnderGndPage() { return m_underGndPage; }
  CDoorStructPage& DoorPage() { return m_doorPage; }
  CWinStructPage& WinPage() { return m_winPage; }
  std::vector<CStructPage*> StructPages();

  // Shows the page named by the page to activate ("外围护", "封闭阳台", "防火分仓", "防火隔离带",
  // "内围护", "地下围护", "门", "窗", "材料"); an empty or unknown name, or a page not in the
  // sheet, changes nothing.
  void ActivatePageByName();
  // The whole working set into the sheet, and the sheet into a working set.
  void LoadSheet(TWorkSet& ws);
  void StoreSheet(TWorkSet& ws);
  // Column "使用计数" of every material: the ids of the constructions (of every page) using it.
  void RecountMaterialUses();
  // `id` when fewer than two construction rows of all pages carry it and it is not 0; otherwise
  // one more than the highest id of all pages.
  int MakeUniqueStructId(int id);
  bool IsSheetModified();
  // The active construction page; while the materials page serves a choice, the page that asked.
  CStructPage* GetActiveStructPage();
  bool IsChoosing() const { return m_bChoosing; }

protected:
  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnClose() override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnTimer(UINT id) override;

private:
  void CreateButtons();
  void OnOK() override;
  void OnSelect();
  void OnUpdateButton();
  // The working-set file commands: the dialogs, then the file steps below.
  void OnImportAll();
  void OnImportSelected();
  void OnExportTo();

public:
  // A working-set file read into a new working set: a path with neither ".wsx" nor ".ws" is read as
  // ".wsx". False when it cannot be read (nothing else changes).
  static bool ReadWorkSetFile(std::string path, TWorkSet& into);
  // The file replaces the sheet's content; "导入失败！" on the command line when it cannot be read.
  bool ImportFile(const std::string& path);
  // The sheet written to a ".wsx" file (appended when the path lacks it); "导出失败！" on failure.
  bool ExportFile(std::string path);
  // The sheet written whole as the default working set of new projects, "SYS\qel_workset.ws_" in
  // the program folder; a failure is reported on the command line and the old file stays.
  bool SaveAsDefault();

private:
  void OnParamCheck();
  // The material choice of a construction page: started (the select button enabled when
  // `selected` is not 0) and ended.
  void StartChoice(int selected);
  void EndChoice();
  void OnMaterialsChanged();
  void OnMaterialPicked();
  // The construction pages in the sheet, then the ones left out.
  std::vector<CStructPage*> PagesInOrder();

  CExtStructPage m_extPage;
  CBalStructPage m_balPage;
  CAntiFireStructPage m_antiFirePage;
  CAntiFireBarStructPage m_antiFireBarPage;
  CInnerStructPage m_innerPage;
  CUnderGndStructPage m_underGndPage;
  CDoorStructPage m_doorPage;
  CWinStructPage m_winPage;
  CMatPage m_matPage;
  CLibUpdateCheck m_updateCheck;
  CButton m_select;
  CButton m_return;
  CDropdownButton m_export;
  CDropdownButton m_import;
  CButton m_update;
  CButton m_paramCheckBox{CButton::kCheckBox};
  bool m_bCheckForUpdate = false;
  TWorkSet* m_ws;
  int m_requestingPage = -1;
  bool m_bShowBalcony;
  bool m_bShowAntiFire;
  bool m_bShowAntiFireBar;
  bool m_bSelectionMode = false;
  TMaterial m_chosen;
  std::string m_pageToActivate;
  int m_paramCheck = 0;
  bool m_bChoosing = false;
};
