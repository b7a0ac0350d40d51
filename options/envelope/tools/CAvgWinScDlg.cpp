// CAvgWinScDlg.cpp - the average shading coefficient of the external windows, its commands and the
// LISP function's run.
#include "tools/CAvgWinScDlg.h"

#include "tools/CCalWinScDlg.h"
#include "tools/PlaceTables.h"
#include "tools/SetupBuildingForCalc.h"

#include "app/CurWorkSet.h"
#include "model/CWorkSetAcSystems.h"
#include "model/SEBuilding.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbObject.h"
#include "cad/AcDbObjectId.h"
#include "cad/AdsCodes.h"
#include "cad/EdPrompts.h"
#include "cad/EdSelection.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CEdit.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace {

void EnsureAvgWinScDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CAvgWinScDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CAvgWinScDlg::IDD;
  t.caption = "平均遮阳系数";
  t.rect = DialogUnitsRect(0, 0, 360, 250);
  t.Add("static", 0, "朝向", DialogUnitsRect(7, 9, 24, 10));
  t.Add("combo", CAvgWinScDlg::IDC_ORIENT, "", DialogUnitsRect(33, 7, 60, 80));
  t.Add("custom", CAvgWinScDlg::IDC_GRID, "", DialogUnitsRect(7, 26, 346, 190));
  t.Add("static", 0, "平均遮阳系数：", DialogUnitsRect(7, 226, 60, 10));
  t.Add("edit", CAvgWinScDlg::IDC_AVERAGE, "", DialogUnitsRect(68, 224, 50, 14));
  t.Add("button", CAvgWinScDlg::IDC_INSERT, "插入图中", DialogUnitsRect(190, 224, 50, 14));
  t.Add("default", IDOK, "确定", DialogUnitsRect(246, 224, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(302, 224, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

const struct {
  const char* name;
  int width;
} kColumns[] = {{"序号", 30},     {"编号", 52},       {"楼层", 50},       {"数量", 40},         {"单个面积", 55},
                {"总面积", 55},   {"自遮阳系数", 67}, {"外遮阳系数", 67}, {"综合遮阳系数", 76}};

const char* const kWinScChoices[] = {"全部", "东向", "南向", "西向", "北向"};

// The working set's environment shading switched for a scope and put back whatever happens.
class CEnvShadingScope {
public:
  CEnvShadingScope(TWorkSet& ws, bool on) : m_ws(ws), m_former(ws.GetUseEnvShading()) { ws.SetUseEnvShading(on); }
  ~CEnvShadingScope() { m_ws.SetUseEnvShading(m_former); }
  CEnvShadingScope(const CEnvShadingScope&) = delete;
  CEnvShadingScope& operator=(const CEnvShadingScope&) = delete;

private:
  TWorkSet& m_ws;
  bool m_former;
};

} // namespace

CAvgWinScDlg::CAvgWinScDlg(SEBuilding* building, CWnd* parent) : CDialog(IDD, parent) {
  m_stat.StatWinInfo(building, 0, -1);
}

int CAvgWinScDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureAvgWinScDlgTemplate();
  return CDialog::DoModal();
}

void CAvgWinScDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ORIENT, m_orient);
}

bool CAvgWinScDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID);
  m_grid.SetReadOnly(true);
  for (const auto& c : kColumns)
    m_grid.AppendColumn(c.name, c.width);
  if (auto* average = dynamic_cast<CEdit*>(GetDlgItem(IDC_AVERAGE)))
    average->SetReadOnly(true);
  for (const char* choice : kWinScChoices)
    m_orient.AddString(choice);
  m_orient.SetCurSel(kSouth);
  Fill(kSouth);
  if (CWnd* insert = GetDlgItem(IDC_INSERT))
    insert->ShowWindow(SW_SHOW);
  return true;
}

namespace {

// A coefficient to three decimals, "－" when it is unknown (no number).
std::string Figure3(double v) { return std::isfinite(v) ? StrFormat("%.3f", v) : std::string("－"); }

} // namespace

double CAvgWinScDlg::Fill(int choice) {
  m_grid.DeleteAll();
  struct OrientGroup {
    const CRptOpenList* rows;
    const char* prefix;
  };
  std::vector<OrientGroup> parts;
  double average = 0.0;
  switch (choice) {
  case kAll:
    parts = {{&m_stat.m_eastWins, "东-"}, {&m_stat.m_southWins, "南-"}, {&m_stat.m_westWins, "西-"}, {&m_stat.m_northWins, "北-"}};
    average = m_stat.CalComplexSc();
    break;
  case kEast: parts = {{&m_stat.m_eastWins, ""}}; break;
  case kSouth: parts = {{&m_stat.m_southWins, ""}}; break;
  case kWest: parts = {{&m_stat.m_westWins, ""}}; break;
  case kNorth: parts = {{&m_stat.m_northWins, ""}}; break;
  default: break;
  }
  if (choice != kAll && parts.size() == 1)
    average = parts.front().rows->m_dComplexSc;
  int number = 0;
  double area = 0.0;
  for (const OrientGroup& part : parts) {
    for (int i = 0; i < part.rows->Length(); ++i) {
      const CRptOpen& r = (*part.rows)[i];
      area += r.TotalArea();
      CSGridRow* row = m_grid.AppendRow();
      const int index = m_grid.IndexOf(row);
      const std::string cells[] = {StrFormat("%d", ++number),
                                   std::string(part.prefix) + r.m_sLabel,
                                   r.m_sStoreyDesc,
                                   StrFormat("%.0f", static_cast<double>(r.m_nCount)),
                                   StrFormat("%.3f", r.m_dArea),
                                   StrFormat("%.3f", r.TotalArea()),
                                   Figure3(r.m_dSCz),
                                   Figure3(r.m_dSCw),
                                   Figure3(r.ComplexSc())};
      for (int c = 0; c < static_cast<int>(std::size(cells)); ++c)
        m_grid.SetCellText(index, c, cells[c]);
    }
  }
  // Without windows (no window area) the facade has no mean coefficient: no number is shown.
  if (!(area > 0.0)) {
    SetDlgItemText(IDC_AVERAGE, "－");
    return std::nan("");
  }
  // A window whose coefficient is unknown leaves the mean unknown.
  SetDlgItemText(IDC_AVERAGE, Figure3(average));
  return average;
}

void CAvgWinScDlg::OnInsert() {
  const int choice = m_orient.GetCurSel();
  const std::string title =
      StrFormat("%s窗遮阳表，平均遮阳系数为%s", choice >= 0 ? m_orient.GetLBText(choice) : std::string(),
                GetDlgItemText(IDC_AVERAGE));
  ShowWindow(SW_HIDE);
  PlaceGridAsTable(m_grid, title.c_str(), nullptr);
  ShowWindow(SW_SHOW);
}

bool CAvgWinScDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(LOWORD(wParam));
  if (id == IDC_ORIENT && HIWORD(wParam) == CBN_SELCHANGE) {
    Fill(m_orient.GetCurSel());
    return true;
  }
  if (id == IDC_INSERT && HIWORD(wParam) == BN_CLICKED) {
    OnInsert();
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void RunAvgWinScDlg(bool environmentShading) {
  TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return;
  const CEnvShadingScope shading(*ws, environmentShading);
  // The model built for the figures initialises the systems: kept as stored.
  CStoredAcSystems stored;
  SEBuilding building;
  if (!SetupBuildingForCalc(building))
    return;
  CAvgWinScDlg dlg(&building);
  dlg.DoModal();
}

void CmdWinSc() {
  // The entities a pick may take, and of the walls only the glass curtain walls (kind 20).
  const RBList pickable(RTDXF0, "QEL_OPENING,QEL_CORNER_WINDOW,QEL_WALL");
  const RBList wall(RTDXF0, "QEL_WALL");
  const RBList curtainWall(RTDXF0, "QEL_WALL", 74, 20);
  for (;;) {
    acedInitGet(0, "Avg");
    ads_name picked{};
    ads_point at{};
    const int status = acedEntSel("\n选择外窗或玻璃幕墙或 [计算平均遮阳系数(A)]<退出>:", picked, at);
    if (status == RTKWORD) {
      std::string keyword;
      acedGetInput(keyword);
      if (keyword == "Avg")
        RunAvgWinScDlg(false);
      return;
    }
    if (status == RTERROR)
      continue; // the pick hit nothing: asked again
    if (status != RTNORM)
      return;
    AcDbObjectId id;
    acdbGetObjectId(id, picked);
    PickSet one;
    one.Add(id);
    if (one.BaseFilter(pickable).IsEmpty())
      continue; // not an entity the pick takes
    if (!one.BaseFilter(wall).IsEmpty() && one.BaseFilter(curtainWall).IsEmpty()) {
      adsout << "\n选择无效, 重新选择!\n";
      continue;
    }
    CCalWinScDlg calculator(nullptr);
    calculator.ReadEntity(id);
    calculator.DoModal();
    return;
  }
}
