// CDlgPlant.h - the system settings (mode 0, XTSZ) and plant-room settings (mode 1, JFSZ) of the
// energy-consumption calculation: the working set's design and reference documents of the mode,
// edited on copies in two document pages, exported to and imported from ".syst" / ".pls" files,
// and written back to the working set on OK only.
#pragma once

#include "simlink/CDlgBdlInp.h"

#include "ui/CDialog.h"
#include "ui/CTabCtrl.h"

#include <memory>
#include <string>

class CPrDoc;
class TWorkSet;

class CDlgPlant : public CDialog {
public:
  static constexpr UINT IDD = 216;
  enum { IDC_TAB = 1010, IDC_EXPORT = 1011, IDC_IMPORT = 1012 };
  enum { kSystem = 0, kPlant = 1 };

  // Copies the working set's documents of the mode; in system mode refreshes both copies from the
  // drawing's building. A working set without documents leaves the dialog with none (OK then
  // changes nothing).
  CDlgPlant(TWorkSet& ws, int mode, CWnd* parent = nullptr);
  ~CDlgPlant() override;
  int DoModal() override;

  // Refreshes the two system-document copies from a temporary building of the drawing; false (the
  // copies as they were) when the building or the compliance rules' trade-off item cannot be made.
  bool RefreshSystemCopies();

  // The file extension of the mode (".syst" or ".pls") added unless the path holds it anywhere.
  std::string WithExtension(const std::string& path) const;
  // Writes the copy of the current tab to the file whole; false when it cannot.
  bool ExportTo(const std::string& path) const;
  // Reads the file into a copy of the current tab's document and takes it; false (the copy
  // unchanged) when the file is no XML.
  bool ImportFrom(const std::string& path);

  int GetMode() const { return m_iMode; }
  CPrDoc* GetDesignCopy() const { return m_design.get(); }
  CPrDoc* GetReferenceCopy() const { return m_reference.get(); }
  int GetCurrentTab() const { return m_tab.IsWindow() ? m_tab.GetCurSel() : 0; }

  CTabCtrl m_tab;
  CDlgBdlInp m_pageDesign;
  CDlgBdlInp m_pageReference;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnOK() override;

private:
  void ShowTab(int tab);
  void OnExport();
  void OnImport();
  CPrDoc* CurrentCopy() const { return GetCurrentTab() == 1 ? m_reference.get() : m_design.get(); }
  CDlgBdlInp& CurrentPage() { return GetCurrentTab() == 1 ? m_pageReference : m_pageDesign; }
  std::string Filter() const;
  // The design and reference copies in their stored form, as one text.
  std::string DocsText() const;

  TWorkSet& m_ws;
  int m_iMode;
  std::unique_ptr<CPrDoc> m_design;
  std::unique_ptr<CPrDoc> m_reference;
  std::string m_sAtOpen; // the two copies as the dialog opened with them (DocsText)
  int m_iLastWidth = 400;
  int m_iLastHeight = 400;
};

// XTSZ, JFSZ: the dialog on the current working set (XTSZ only with a standard chosen).
void CmdXtsz();
void CmdJfsz();
