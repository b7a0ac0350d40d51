// CDlgPlant.cpp - the system and plant-room settings dialog and its commands.
#include "simlink/CDlgPlant.h"

#include "simlink/CDoe2.h"
#include "simlink/CSystemUpdate.h"

#include "model/SEBuilding.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CVesStdSetting.h"
#include "settings/IWorkSetSimDocs.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"
#include "simulation/CPrDoc.h"
#include "simulation/ModelBuilders.h"
#include "simulation/SimSetupFuncs.h"

#include "cad/EdCommandLine.h"
#include "cad/AcAxDocLock.h"
#include "draftkernel/CMarkup.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CFileDialog.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/HostFrame.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"

namespace {

// Edits the design and reference documents of a working set on private copies, shown as two pages
// of a tab control; the mode chooses between system and plant-room documents. The constructor
// makes the copies, hands them to the pages, refreshes them from the drawing in system mode and
// keeps their text as a snapshot. Import and export work on the copy of the current tab. OnOK
// compares the copies with the snapshot and is the one place that writes to the working set. The
// two commands at the end check their conditions and run the dialog under a document lock.
void EnsurePlantTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgPlant::IDD))
    return;
  using D = CDlgPlant;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "机房设置";
  t.rect = DialogUnitsRect(0, 0, 562, 393);
  t.Add("tab", D::IDC_TAB, "", DialogUnitsRect(4, 4, 554, 364));
  t.Add("button", D::IDC_EXPORT, "导出", DialogUnitsRect(4, 373, 50, 14));
  t.Add("button", D::IDC_IMPORT, "导入", DialogUnitsRect(60, 373, 50, 14));
  t.Add("default", IDOK, "确定", DialogUnitsRect(448, 373, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(506, 373, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

constexpr int kTabHeaderHeight = 20; // pixels of the tab titles above the pages

} // namespace

CDlgPlant::CDlgPlant(TWorkSet& ws, int mode, CWnd* parent) : CDialog(IDD, parent), m_ws(ws), m_iMode(mode) {
  if (IWorkSetSimDocs* docs = ws.GetSimDocs()) {
    CPrDoc& design = m_iMode == kSystem ? docs->SystemDoc(IWorkSetSimDocs::kDesign) : docs->PlantDoc(IWorkSetSimDocs::kDesign);
    CPrDoc& reference =
        m_iMode == kSystem ? docs->SystemDoc(IWorkSetSimDocs::kReference) : docs->PlantDoc(IWorkSetSimDocs::kReference);
    m_design = std::make_unique<CPrDoc>(design);
    m_reference = std::make_unique<CPrDoc>(reference);
  }
  // The pages get plain pointers to copies the dialog owns. Later changes must therefore be
  // assigned into these objects, as ImportFrom does, and not made by replacing them.
  m_pageDesign.SetDoc(m_design.get());
  m_pageReference.SetDoc(m_reference.get());
  if (m_iMode == kSystem && m_design)
    RefreshSystemCopies();
  // Must follow the refresh; taken earlier, the refreshed values would look like an edit to OnOK.
  m_sAtOpen = DocsText();
}

std::string CDlgPlant::DocsText() const {
  std::string text;
  for (const CPrDoc* doc : {m_design.get(), m_reference.get()}) {
    CMarkup xml;
    if (doc)
      doc->SaveTo(xml);
    // The separator closes each document's part, so content moving from one document to the other
    // still changes the text. A null copy adds an empty part.
    text += xml.GetDoc() + '\x1e';
  }
  return text;
}

CDlgPlant::~CDlgPlant() = default;

bool CDlgPlant::RefreshSystemCopies() {
  if (!m_design || !m_reference)
    return false;
  // The building is built into local objects, not into the dialog's working set. All exits with
  // false lie before the first Update, which is what leaves the copies untouched on failure.
  SEBuilding building;
  TWorkSet ws;
  if (!InitBuilding(building, ws))
    return false;
  // The item is a plain pointer obtained through this scope, so the scope has to stay until both
  // passes are done.
  const CReportRuleScope scope;
  CRTradeOffItem* item = nullptr;
  if (!GetTradeOffItem(*scope.Get(), item))
    return false;
  CDoe2 engine;
  engine.SetBuilding(&building);
  engine.m_iBldgKind = SEnergySimulator::kDesign;
  engine.AutoSet();
  engine.AutoSetAirShanges(engine.m_iBldgKind, item);
  engine.AutoSetEER(engine.m_iBldgKind, item);
  CSystemUpdate().Update(engine, *m_design);
  // The same engine serves the second pass, so the design copy must be updated before the kind is
  // switched. The kind comes first here because the calls below are given it, and the reference
  // building's type is set before AutoSet runs again.
  engine.m_iBldgKind = SEnergySimulator::kReference;
  engine.AutoSetRefBldgType();
  engine.AutoSet();
  engine.AutoSetAirShanges(engine.m_iBldgKind, item);
  engine.AutoSetEER(engine.m_iBldgKind, item);
  CSystemUpdate().Update(engine, *m_reference);
  return true;
}

int CDlgPlant::DoModal() {
  CAcModuleResourceOverride resources;
  EnsurePlantTemplate();
  return CDialog::DoModal();
}

void CDlgPlant::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TAB, m_tab);
}

bool CDlgPlant::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  // The starting size from which OnSize works out its first difference.
  m_iLastWidth = client.Width();
  m_iLastHeight = client.Height();
  const struct {
    CDlgBdlInp* page;
    const char* title;
  } pages[] = {{&m_pageDesign, "设计建筑"}, {&m_pageReference, "参照建筑"}};
  for (const auto& p : pages) {
    p.page->CreatePage(&m_tab);
    p.page->ModifyStyle(0, WS_CHILD | WS_CLIPSIBLINGS);
    // Appending makes the design page tab 0 and the reference page tab 1; ShowTab, CurrentCopy and
    // CurrentPage rely on these numbers.
    m_tab.InsertItem(m_tab.GetItemCount(), p.title);
  }
  // The tab control fills the client area above the buttons; the pages fill it below the titles.
  int buttonHeight = 0;
  if (CWnd* ok = GetDlgItem(IDOK)) {
    CRect r;
    ok->GetWindowRect(&r);
    buttonHeight = r.Height();
  }
  CRect tab;
  m_tab.GetWindowRect(&tab);
  tab.bottom = client.bottom - buttonHeight - 10;
  m_tab.MoveWindow(tab);
  // The pages are children of the tab control, so the rectangle starts at its corner: a tab 364
  // pixels high gives a page from 20 to 364, 344 high.
  const CRect page(0, kTabHeaderHeight, tab.Width(), tab.Height());
  m_pageDesign.MoveWindow(page);
  m_pageReference.MoveWindow(page);
  m_tab.SetCurSel(0);
  // Selecting a tab from code sends no TCN_SELCHANGE, so the page has to be shown explicitly.
  ShowTab(0);
  // Both modes share one template, whose caption fits the plant room only.
  SetWindowText(m_iMode == kSystem ? "系统设置" : "机房设置");
  return true;
}

void CDlgPlant::ShowTab(int tab) {
  m_pageDesign.ShowWindow(tab == 0 ? SW_SHOW : SW_HIDE);
  m_pageReference.ShowWindow(tab == 1 ? SW_SHOW : SW_HIDE);
}

bool CDlgPlant::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->hwndFrom == &m_tab && hdr->code == TCN_SELCHANGE) {
    ShowTab(m_tab.GetCurSel());
    return true;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgPlant::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // The last size is kept while minimized, so restoring the window to it gives a difference of
  // zero and moves nothing.
  if (type == SIZE_MINIMIZED)
    return;
  // The tab and pages grow by the full difference, while the buttons move by half the width and
  // the full height. From 800x600 to 900x650 the buttons shift 50 right and 50 down.
  const int dx = cx - m_iLastWidth, dy = cy - m_iLastHeight;
  for (CWnd* w : {static_cast<CWnd*>(&m_tab), static_cast<CWnd*>(&m_pageDesign), static_cast<CWnd*>(&m_pageReference)})
    if (w->IsWindow()) {
      CRect r;
      w->GetWindowRect(&r);
      r.right += dx;
      r.bottom += dy;
      w->MoveWindow(r);
    }
  for (int id : {static_cast<int>(IDC_EXPORT), static_cast<int>(IDC_IMPORT), IDOK, IDCANCEL})
    if (CWnd* button = GetDlgItem(id)) {
      CRect r;
      button->GetWindowRect(&r);
      r.OffsetRect(dx / 2, dy);
      button->MoveWindow(r);
    }
  m_iLastWidth = cx;
  m_iLastHeight = cy;
}

bool CDlgPlant::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_EXPORT) {
    OnExport();
    return true;
  }
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_IMPORT) {
    OnImport();
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

std::string CDlgPlant::Filter() const {
  return m_iMode == kSystem ? "系统设置(*.syst)|*.syst||" : "机房设置(*.pls)|*.pls||";
}

// In system mode "a" becomes "a.syst", "a.syst" stays, and "a.pls" becomes "a.pls.syst".
std::string CDlgPlant::WithExtension(const std::string& path) const {
  const std::string ext = m_iMode == kSystem ? ".syst" : ".pls";
  return path.find(ext) == std::string::npos ? path + ext : path;
}

// Writes the copy with its edits so far, not the document stored in the working set. When SaveTo
// fails, the file is not touched.
bool CDlgPlant::ExportTo(const std::string& path) const {
  const CPrDoc* doc = GetCurrentTab() == 1 ? m_reference.get() : m_design.get();
  if (!doc)
    return false;
  CMarkup xml;
  return doc->SaveTo(xml) && xml.Save(path);
}

bool CDlgPlant::ImportFrom(const std::string& path) {
  CPrDoc* current = CurrentCopy();
  if (!current)
    return false;
  CMarkup xml;
  if (!xml.Load(path))
    return false;
  // Reading goes into a second copy, so a failure halfway leaves the current one whole. The
  // assignment afterwards keeps the object's address, which the page holds.
  CPrDoc read(*current);
  if (!read.LoadFrom(xml))
    return false;
  *current = read;
  return true;
}

void CDlgPlant::OnExport() {
  CFileDialog dlg(false, nullptr, nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, Filter().c_str(), this);
  dlg.SetTitle(m_iMode == kSystem ? "导出系统设置" : "导出机房设置");
  if (dlg.DoModal() != IDOK)
    return;
  if (!ExportTo(WithExtension(dlg.GetPathName())))
    adsout << "导出失败！";
}

void CDlgPlant::OnImport() {
  CFileDialog dlg(true, nullptr, nullptr, OFN_HIDEREADONLY, Filter().c_str(), this);
  dlg.SetTitle(m_iMode == kSystem ? "导入系统设置" : "导入机房设置");
  if (dlg.DoModal() != IDOK)
    return;
  if (!ImportFrom(WithExtension(dlg.GetPathName()))) {
    adsout << "导入失败！";
    return;
  }
  // The document changed beneath the page, whose tree still shows the old content.
  CurrentPage().RebuildTree();
}

void CDlgPlant::OnOK() {
  // Copies as they opened are not stored: what the refresh from the model put in them, the run
  // puts into the stored documents itself (CDoe2 before its input is written).
  if (IWorkSetSimDocs* docs = m_ws.GetSimDocs(); docs && m_design && m_reference && DocsText() != m_sAtOpen) {
    CPrDoc& design = m_iMode == kSystem ? docs->SystemDoc(IWorkSetSimDocs::kDesign) : docs->PlantDoc(IWorkSetSimDocs::kDesign);
    CPrDoc& reference =
        m_iMode == kSystem ? docs->SystemDoc(IWorkSetSimDocs::kReference) : docs->PlantDoc(IWorkSetSimDocs::kReference);
    // Both documents are written even if only one was edited, since the comparison covers their
    // joined text.
    design = *m_design;
    reference = *m_reference;
  }
  CDialog::OnOK();
}

namespace {

void RunPlantDialog(int mode) {
  TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws) {
    adsout << (mode == CDlgPlant::kSystem ? "\n 系统设置" : "\n 机房设置") << ": 没有当前工作集，请先打开或新建图形!";
    EdSetCommandFailed();
    return;
  }
  // Declared before the dialog so that it is released after it: the lock covers the constructor's
  // refresh as well as the writing in OnOK.
  const AcAxDocLock lock;
  CDlgPlant dlg(*ws, mode, acedGetAcadFrame());
  dlg.DoModal();
}

} // namespace

void CmdXtsz() {
  if (CVesStdSetting::g_stdSet.GetStdName().empty()) {
    AfxMessageBox("请先用【工程设置】命令选择标准!", MB_OK | MB_ICONERROR);
    EdSetCommandFailed();
    return;
  }
  RunPlantDialog(CDlgPlant::kSystem);
}

void CmdJfsz() { RunPlantDialog(CDlgPlant::kPlant); }
