// CLinearHeatDlg.cpp - the wall linear heat-transfer check: its window, its table and the command.
#include "app/CLinearHeatDlg.h"

#include "app/CModelessDlgHolder.h"
#include "app/CurWorkSet.h"
#include "app/TextHelpers.h"

#include "library/CLinearThermalType.h"
#include "library/TMatStruct.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "simulation/ModelBuilders.h"

#include "cad/AcDbObject.h"
#include "cad/EdSelection.h"
#include "draftkernel/TDbWall.h"
#include "ui/CDC.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <cmath>

#include <algorithm>
#include <array>
#include <string>

int g_bAutoExpand = 0;
int g_bRecordSize = 0;
CRect g_rcLinearHeatDlg;

namespace {

constexpr COLORREF kMarkColour = 255; // red
constexpr const char* kFormula = "Km = K + (∑ФL)/A";
// The order matches entries 0 to 6 of the array Column returns, and FillTable pairs them by index.
constexpr const char* kLabels[7] = {"构造ID", "构造名称", "主断面传热系数K", "传热面积A", "线传热部分∑ФL", "平均传热系数公式",
                                    "平均传热系数Km"};
// Index of "线传热部分∑ФL" in kLabels; the two must change together.
constexpr int kBridgeRow = 4; // the row the bridges hang under (0-based)
constexpr const char* kNotWall = "选择的不是外墙对象.\n";

// Template 1047: 418 x 132 dialog units.
CDialogTemplate LinearHeatTemplate() {
  CDialogTemplate t;
  t.id = CLinearHeatDlg::IDD;
  t.caption = "线性传热系数：";
  t.rect = DialogUnitsRect(0, 0, 418, 132);
  t.Add("custom", CLinearHeatDlg::IDC_GRID, "", DialogUnitsRect(4, 3, 410, 110));
  t.Add("check", CLinearHeatDlg::IDC_AUTO_EXPAND, "自动展开", DialogUnitsRect(9, 119, 49, 8));
  t.Add("check", CLinearHeatDlg::IDC_RECORD_SIZE, "记录对话框大小", DialogUnitsRect(76, 119, 72, 8));
  return t;
}

void EnsureLinearHeatDlgTemplate() {
  if (!CUiResources::Find(VESK_MODULE_NAME, CLinearHeatDlg::IDD))
    CUiResources::Register(VESK_MODULE_NAME, LinearHeatTemplate());
}

std::string Fixed3(double v) { return DoubleToStr(v, 3, false); }

// One column of the seven top rows for an accumulator; all empty unless it holds exactly one item.
std::array<std::string, 7> Column(const SCalMeanValue& mean, const CLinearHeatDlg& dlg) {
  std::array<std::string, 7> col;
  if (mean.Length() != 1)
    return col;
  // The item is read in place. The callers run SumList on the accumulator first, and with none or
  // several items left the column stays blank.
  const SCalItem& item = *mean.Head();
  col[0] = DoubleToStr(item.m_iStructId);
  // Without a work set or a matching construction the name stays empty, but the id above it is
  // still shown.
  if (dlg.m_pBuilding && dlg.m_pBuilding->GetWorkSet()) {
    const bool balcony = dlg.m_pWall && dlg.m_pWall->GetEnclosureType2() == SEEnclosure::kBalconyAdjWall;
    if (const TMatStruct* st =
            dlg.m_pBuilding->GetWorkSet()->m_structLib.GetAppliedStruct(item.m_iStructId, balcony ? "阳台隔墙" : "外墙"))
      col[1] = st->GetName();
  }
  const double k = mean.CalMeanValue();
  const double a = mean.CalTotalWeight();
  const double h = mean.GetLinearThermalHeat();
  // The bridge heat is spread over the area, and an area within 0.001 of zero leaves K as it is
  // instead of dividing. With K 0.5, heat 1.2 and area 10, Km is 0.5 + 0.12 = 0.62, and the last
  // row reads "0.620 = 0.500 + 1.200/10.000".
  const double km = std::fabs(a) > 0.001 ? k + h / a : k;
  col[2] = Fixed3(k);
  col[3] = Fixed3(a);
  col[4] = Fixed3(h);
  col[5] = kFormula;
  col[6] = StrFormatC("%.3f = %.3f + %.3f/%.3f", km, k, h, a);
  return col;
}

// The bridges of the single item of an accumulator; null when it does not hold exactly one.
const XList<SELinearThermal>* Bridges(const SCalMeanValue& mean) {
  // Points into the accumulator itself, so it is valid only while that accumulator lives
  // unchanged.
  return mean.Length() == 1 ? &mean.Head()->m_linearThermals : nullptr;
}

// Label and value of bridge j of a list, both empty when there is none.
void BridgeTexts(const XList<SELinearThermal>* list, int j, std::string& label, std::string& value) {
  label.clear();
  value.clear();
  // An index past the end gives blanks, which lets FillTable walk two lists of different length
  // with one counter.
  if (!list || j >= list->Length())
    return;
  const SELinearThermal& b = (*list)[j];
  label = CLinearThermalType(b.GetType()).GetTypeChsStr() + "(" + b.GetIndexName() + ")";
  const double heat = b.GetLinearThermalHeat();
  // The count is written only when it is not 1. Transmittance 0.1, length 3, count 2 and a heat of
  // 0.6 read "0.100 * 3.00m * 2 = 0.600". The heat comes from the bridge and is not worked out
  // here.
  value = b.GetCount() == 1 ? StrFormatC("%.3f * %.2fm = %.3f", b.GetTran(), b.GetLength(), heat)
                            : StrFormatC("%.3f * %.2fm * %d = %.3f", b.GetTran(), b.GetLength(),
                                        static_cast<int>(b.GetCount()), heat);
}

} // namespace

// ---- CLinearHeatGrid ------------------------------------------------------------------------

int CLinearHeatGrid::GetMark(const CSGridCell* cell) const {
  // Looks up with find, so asking about a cell adds no entry to the map.
  auto it = m_marks.find(cell);
  return it == m_marks.end() ? 0 : it->second;
}

void CLinearHeatGrid::OnBeforeRefresh(CSGridCell& cell) {
  CSGrid::OnBeforeRefresh(cell);
  // The base class has run by now, so it cannot replace the mark colour. Looking up an unmarked
  // cell here stores a 0 for it, which GetMark also reports as 0; ClearMarks removes these entries
  // with the real marks.
  if (m_marks[&cell] != 0 && GetPaintDC())
    GetPaintDC()->SetTextColor(kMarkColour);
}

// ---- CLinearHeatDlg -------------------------------------------------------------------------

CLinearHeatDlg::CLinearHeatDlg(SEBuilding* building, CWnd* parent) : CModelessDialog(IDD, parent), m_pBuilding(building) {
  EnsureLinearHeatDlgTemplate();
  SetFeature(3);
  // A ticked box takes effect at once (the next fill, the next window), not only when the window's
  // data happen to be read back.
  for (int id : {IDC_AUTO_EXPAND, IDC_RECORD_SIZE})
    GetMessageMap().OnCommand(id, [this] { UpdateData(true); });
}

void CLinearHeatDlg::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  // Both boxes are bound to module-wide variables, so a choice made in one window holds for the
  // next.
  DDX_Check(pDX, IDC_AUTO_EXPAND, g_bAutoExpand);
  DDX_Check(pDX, IDC_RECORD_SIZE, g_bRecordSize);
}

bool CLinearHeatDlg::OnInitDialog() {
  CModelessDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER);
  m_grid.AppendColumn("参数项", 170);
  m_grid.AppendColumn("报告书", 200);
  m_grid.AppendColumn("能耗计算", 200);
  m_grid.SetReadOnly(true);
  m_grid.SetAutoFillRight(true);
  ResetTable();

  // The grid grows with the window; the check boxes move down with the whole change of height.
  m_resize.Create(this, true, 100);
  m_resize.SetGripEnabled(true);
  CRect r;
  GetWindowRect(&r);
  // Half the size the window has at this point, before RestoreDlgSize runs, so a remembered size
  // does not change the limit. A window of 800 by 300 can shrink to 400 by 150.
  m_resize.SetMinimumTrackingSize(CSize(r.Width() / 2, r.Height() / 2));
  m_resize.Add(IDC_GRID, 0, 0, 100, 100);
  m_resize.Add(IDC_AUTO_EXPAND, 0, 100, 0, 0);
  m_resize.Add(IDC_RECORD_SIZE, 0, 100, 0, 0);
  // Runs after the controls are registered with m_resize, so that the layout triggered by the new
  // size includes them.
  RestoreDlgSize();

  // The title carries the building's mean K only with a building and calculation method 0;
  // otherwise the template's caption stays.
  if (m_pBuilding && CVesStdSetting::g_stdSet.GetCalcLTMethod() == 0) {
    double k = 0.0;
    m_pBuilding->CalAttrib("外墙主体K", k);
    SetWindowText(StrFormatC("线性传热系数：(平均外墙主体K = %.3f)", k));
  }
  UpdateData(false);
  return true;
}

void CLinearHeatDlg::OnSize(UINT type, int cx, int cy) {
  CModelessDialog::OnSize(type, cx, cy);
  m_resize.Layout(cx, cy);
}

// OK, Cancel and the close box all end here. The rectangle is saved first because SaveDlgRect
// needs a living window. The base OnCancel is named explicitly, since this class's own OnCancel
// would call OnClose again without end.
void CLinearHeatDlg::OnClose() {
  SaveDlgRect();
  CModelessDialog::OnCancel();
}

void CLinearHeatDlg::OnOK() { OnClose(); }

void CLinearHeatDlg::OnCancel() { OnClose(); }

void CLinearHeatDlg::SaveDlgRect() {
  // With the window gone, the rectangle recorded when it closed is kept. The command relies on
  // this, as it calls here again after the picking.
  if (!IsWindow())
    return;
  CRect r;
  GetWindowRect(&r);
  if (CWnd* parent = GetParent())
    parent->ClientToScreen(&r);
  g_rcLinearHeatDlg = r;
}

void CLinearHeatDlg::RestoreDlgSize() {
  if (!g_bRecordSize || g_rcLinearHeatDlg.Width() <= 0 || g_rcLinearHeatDlg.Height() == 0)
    return;
  CRect r;
  GetWindowRect(&r);
  MoveWindow(r.left, r.top, g_rcLinearHeatDlg.Width(), g_rcLinearHeatDlg.Height(), true);
}

void CLinearHeatDlg::ResetTable() {
  m_grid.DeleteAll();
  m_grid.ClearMarks(); // the marks named cells of the rows just deleted
  for (int i = 0; i < 7; ++i) {
    CSGridRow* row = m_grid.AppendRow();
    row->SetText(0, kLabels[i]);
    if (i == 5) {
      row->SetText(1, kFormula);
      row->SetText(2, kFormula);
    }
  }
  m_grid.Refresh();
}

// Both accumulators must have been through SumList, since Column and Bridges show only one that
// holds a single item. An empty report side resets the table even if the energy side has items.
void CLinearHeatDlg::FillTable(SCalMeanPair& pair) {
  if (pair.m_report.Length() == 0) {
    ResetTable();
    return;
  }
  m_grid.DeleteAll();
  m_grid.ClearMarks();
  const std::array<std::string, 7> report = Column(pair.m_report, *this);
  const std::array<std::string, 7> energy = Column(pair.m_energy, *this);
  CSGridRow* bridgeRow = nullptr;
  for (int i = 0; i < 7; ++i) {
    CSGridRow* row = m_grid.AppendRow();
    row->SetText(0, kLabels[i]);
    row->SetText(1, report[i]);
    row->SetText(2, energy[i]);
    // The texts are compared, not the numbers, so only a difference that can be seen is marked:
    // 1.2304 and 1.2301 both print as 1.230 and stay unmarked.
    if (report[i] != energy[i]) {
      m_grid.MarkCell(row->GetCell(1));
      m_grid.MarkCell(row->GetCell(2));
    }
    // Remembered for later, because the child rows are added after all seven top rows exist.
    if (i == kBridgeRow)
      bridgeRow = row;
  }
  const XList<SELinearThermal>* a = Bridges(pair.m_report);
  const XList<SELinearThermal>* b = Bridges(pair.m_energy);
  // The longer list sets the number of child rows. With two report bridges and three energy
  // bridges the third row has an empty report value, and its two values are marked as different.
  const int count = std::max(a ? a->Length() : 0, b ? b->Length() : 0);
  for (int j = 0; j < count; ++j) {
    std::string labelA, valueA, labelB, valueB;
    BridgeTexts(a, j, labelA, valueA);
    BridgeTexts(b, j, labelB, valueB);
    CSGridTreeRow* child = m_grid.AppendChildRow(bridgeRow);
    if (!child)
      break;
    // Bridges are paired by position in the lists, not by type. Equal labels are written once and
    // different ones joined by "|"; when the report side has none, the text starts with "|".
    child->SetText(0, labelA == labelB ? labelA : labelA + "|" + labelB);
    child->SetText(1, valueA);
    child->SetText(2, valueB);
    if (valueA != valueB) {
      m_grid.MarkCell(child->GetCell(1));
      m_grid.MarkCell(child->GetCell(2));
    }
  }
  // Folding comes after the children are attached, so the tick box setting applies to the complete
  // bridge row.
  if (CSGridTreeRow* tree = bridgeRow ? bridgeRow->AsTreeRow() : nullptr) {
    if (g_bAutoExpand)
      tree->UnFold();
    else
      tree->Fold();
  }
  m_grid.RowsChanged();
  m_grid.Refresh();
}

// ---- "XXCRXS" -------------------------------------------------------------------------------

void CmdLinearHeatTable() {
  TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return;
  const int method = ws->GetThermalMethod();
  // Only methods 2 and 5 with a ConsiderRQ setting of 0 go on. The test comes before the building
  // is set up and the window opens, so a refusal leaves nothing to undo.
  if ((method != 2 && method != 5) || GetCurEnvSetting().GetConsiderRQ() != 0) {
    adsout << " 当前标准没有要求按线传热的方法考虑热桥！\n";
    return;
  }
  // Declared before the dialog so that it outlives it: the dialog keeps a pointer to the building,
  // and m_pWall points to a wall inside it.
  SEBuilding building;
  if (!InitRuleAndBud(building))
    return;
  CLinearHeatDlg dlg(&building, nullptr);
  CModelessDlgHolder holder(&dlg, CLinearHeatDlg::IDD);
  ads_name picked = {0, 0};
  ads_point at = {0.0, 0.0, 0.0};
  // Each pass finds the model walls of the picked wall by handle, gathers their items in a new
  // pair and rebuilds the table. Any answer other than RTNORM ends the loop.
  while (acedEntSel("\n请选择外墙对象<退出>：", picked, at) == RTNORM) {
    // The window closed while the command waited (close box, Enter, Escape): the picking ends.
    if (!dlg.IsWindow())
      break;
    dlg.m_grid.ClearMarks();
    AcDbObjectId id;
    AcDbObject* obj = nullptr;
    if (acdbGetObjectId(id, picked) != Acad::eOk || acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk) {
      dlg.ResetTable();
      adsout << kNotWall;
      continue;
    }
    // The object is open here, so this path closes it before going on, unlike the failed opening
    // above.
    if (!TDbWall::cast(obj)) {
      obj->close();
      dlg.ResetTable();
      adsout << kNotWall;
      continue;
    }
    // Room for the 16 hexadecimal digits of a 64-bit handle and the terminating zero.
    char buf[17] = {};
    if (!obj->getAcDbHandle().getIntoAsciiBuffer(buf, sizeof buf))
      buf[0] = '\0';
    const std::string handle = buf;
    // New for every pick, so items of the wall picked before are not added in.
    SCalMeanPair pair;
    bool matched = false;
    for (int s = 0; s < building.GetStoreys().Length() && !matched; ++s) {
      SEStorey& storey = building.GetStoreys()[s];
      // This loop does not stop at the first match. Several walls of one storey may carry the same
      // handle, and their items are added to the same pair. Only the search through further
      // storeys ends after a match.
      for (int w = 0; w < storey.GetWalls().Length(); ++w) {
        SEWall& wall = storey.GetWalls()[w];
        if (wall.GetHandle() != handle)
          continue;
        // Set before the type is tested, so a wall of the wrong type also ends the search after
        // this storey.
        matched = true;
        const SEEnclosure::EnclosureType type = wall.GetEnclosureType2();
        if (type != SEEnclosure::kExtWall && type != SEEnclosure::kBalconyAdjWall) {
          dlg.ResetTable();
          adsout << kNotWall;
          continue;
        }
        // With several matches the last accepted wall stays here. Column reads its type to choose
        // between the balcony partition and external wall groups when it looks up the construction
        // name.
        dlg.m_pWall = &wall;
        wall.AddCalKD(pair.m_report);
        wall.AddEnclosureK(pair.m_energy, static_cast<Vesk::OrientType>(-1), type, false);
      }
    }
    if (matched && pair.m_report.Length() > 0) {
      // Must come before FillTable, which reads the accumulators only in their summed form.
      pair.m_report.SumList(false, true);
      pair.m_energy.SumList(false, true);
      dlg.FillTable(pair);
    } else {
      // A wall the model does not hold, or one without items: the values of the wall picked
      // before must not stand as if they were this one's.
      dlg.ResetTable();
    }
    obj->close();
  }
  // Destroy does not pass through this class's OnClose, so the rectangle has to be saved while the
  // window still exists. If the user has already closed it, both calls do nothing.
  dlg.SaveDlgRect();
  holder.Destroy();
}
