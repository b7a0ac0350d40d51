// CGrdKDlg.cpp - the ground K window and the command "DMKZ".
#include "app/CGrdKDlg.h"

#include "app/CModelessDlgHolder.h"
#include "app/CurWorkSet.h"
#include "app/TextHelpers.h"

#include "library/CGetGrdK.h"
#include "library/TMatStruct.h"
#include "records/CPrRoom.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbEntity.h"
#include "cad/AcDbObject.h"
#include "cad/EdSelection.h"
#include "draftkernel/TDbSpace.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/AdsOut.h"

#include <string>

namespace {

constexpr const char* kNoData = "－";
constexpr const char* kGroupPerimeter = "周边地面";
constexpr const char* kGroupInner = "非周边地面";
constexpr const char* kPrompt = "\n请选择房间对象<退出>：";

CDialogTemplate GrdKTemplate() {
  CDialogTemplate t;
  t.id = CGrdKDlg::IDD;
  t.caption = "地面K：";
  t.rect = DialogUnitsRect(0, 0, 214, 112);
  t.Add("static", CGrdKDlg::IDC_LABEL, "采暖期室外平均温度", DialogUnitsRect(7, 8, 90, 8));
  t.Add("edit", CGrdKDlg::IDC_VALUE, "", DialogUnitsRect(100, 6, 107, 12));
  t.Add("custom", CGrdKDlg::IDC_GRID, "", DialogUnitsRect(7, 24, 200, 81));
  return t;
}

// Looks the template up first, so it is registered once and each later window finds it there. The
// constructor calls this before any window exists, because the holder creates the window by this
// template number.
void EnsureGrdKDlgTemplate() {
  if (!CUiResources::Find(VESK_MODULE_NAME, CGrdKDlg::IDD))
    CUiResources::Register(VESK_MODULE_NAME, GrdKTemplate());
}

} // namespace

int GrdKDistanceFlag() {
  return GetCurEnvSetting().GetInOutDistance() > CVesStdSetting::g_stdSet.GetInOutDistLmt() ? 1 : 0;
}

CGrdKDlg::CGrdKDlg(CWnd* parent) : CModelessDialog(IDD, parent) {
  EnsureGrdKDlgTemplate();
  SetFeature(3);
  // Loaded afresh for every window: the standard in force may have changed since the last one.
  CGetGrdK& tables = CGetGrdK::gs_GrdK;
  tables.Empty();
  tables.Get();
  // Mode 1 reads K by climate zone; every other mode reads it by outdoor temperature. The
  // constructor only prepares the strings, and OnInitDialog puts them into the controls.
  if (tables.GetMode() != 1) {
    m_sLabel = "采暖期室外平均温度";
    if (const std::optional<double> t = GetHeatingPeriodAvgTempl()) {
      m_dAvgTemp = *t;
      // Kept apart from the value because 0.0 is both the default of m_dAvgTemp and a possible
      // temperature.
      m_bHasAvgTemp = true;
      m_sValue = DoubleToStr(m_dAvgTemp, 3, true);
    } else {
      m_sValue = kNoData;
    }
  } else {
    m_iZone = GetSevereColdSubZone();
    m_sValue = tables.GetGrdZoneName(m_iZone);
    m_sLabel = "气候分区";
  }
}

void CGrdKDlg::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_VALUE, m_sValue);
  DDX_Text(pDX, IDC_LABEL, m_sLabel);
}

// The grid must exist before columns and rows go in. UpdateData(false) comes last and shows the
// label and value the constructor chose.
bool CGrdKDlg::OnInitDialog() {
  CModelessDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER);
  m_grid.AppendColumn("参数项", 100);
  m_grid.AppendColumn("周边地面", 100);
  m_grid.AppendColumn("非周边地面", 100);
  m_grid.SetReadOnly(true);
  m_grid.SetAutoFillRight(true);
  FillEmptyGrdKTable();
  UpdateData(false);
  return true;
}

// Deleting and rebuilding the rows drops the values of the room picked before. FillGrdKTable
// writes by row number 0 to 3, so the order of the labels is fixed.
void CGrdKDlg::FillEmptyGrdKTable() {
  m_grid.DeleteAll();
  const char* labels[4] = {"构造ID", "构造名称", "保温层热阻", GrdKDistanceFlag() ? "构造2K值" : "构造1K值"};
  for (const char* label : labels)
    m_grid.AppendRow()->SetText(0, label);
  m_grid.Refresh();
}

std::string CGrdKDlg::FillGrdKTable(const TMatStruct* perimeter, const TMatStruct* inner) {
  FillEmptyGrdKTable();
  CGetGrdK& tables = CGetGrdK::gs_GrdK;
  const bool zoned = tables.GetMode() == 1;
  const int flag = GrdKDistanceFlag();
  std::string missing;
  const TMatStruct* structs[2] = {perimeter, inner};
  // Kind 0 is the perimeter ground and goes to column 1, kind 1 the non-perimeter ground in column
  // 2. A null construction leaves its column blank and adds nothing to the message.
  for (int kind = 0; kind < 2; ++kind) {
    const TMatStruct* st = structs[kind];
    if (!st)
      continue;
    const int col = kind + 1;
    m_grid.SetCellText(0, col, st->GetIdText());
    m_grid.SetCellText(1, col, st->GetName());
    const double r = st->CalcInsMatR(1.16);
    m_grid.SetCellText(2, col, DoubleToStr(r, 2, false));
    // Loads the tables when they are not loaded (GrdK does the same).
    if (tables.GetTables().empty())
      tables.Get();
    const CGrdTab* tab = tables.FindItem(kind, flag);
    std::string lack;
    // A missing table is named before a missing temperature, and the temperature counts only when
    // the tables are not zoned.
    if (!tab || tab->Rows().empty())
      lack = std::string("地面K值表没有“") + CGetGrdK::TableName(kind, flag) + "”的数据";
    else if (!zoned && !m_bHasAvgTemp)
      lack = "项目没有采暖期室外平均温度";
    if (!lack.empty()) {
      m_grid.SetCellText(3, col, kNoData);
      // Without a temperature both columns give the same text, so it is added once. The result is
      // then "项目没有采暖期室外平均温度，地面K值无法查得。".
      if (missing.find(lack) == std::string::npos)
        missing += (missing.empty() ? "" : "，") + lack;
      continue;
    }
    const double k = zoned ? tables.GrdKZone(r, m_iZone, kind, flag) : tables.GrdK(r, m_dAvgTemp, kind, flag);
    m_grid.SetCellText(3, col, DoubleToStr(k, 2, false));
  }
  m_grid.Refresh();
  return missing.empty() ? missing : missing + "，地面K值无法查得。";
}

void CmdGrdK() {
  if (CVesStdSetting::g_stdSet.GetGrdKCalcMethod() != 1) {
    adsout << " 当前标准地面K的计算方法不是按严寒寒冷居建2010标准要求的查表法做";
    return;
  }
  // Declared before the holder, which keeps a plain pointer to it; the dialog must live until
  // Destroy has run.
  CGrdKDlg dlg(nullptr);
  CModelessDlgHolder holder(&dlg, CGrdKDlg::IDD);
  ads_name picked = {0, 0};
  ads_point at = {0.0, 0.0, 0.0};
  // Each pass handles one pick and leaves the window showing that room. Any answer other than
  // RTNORM ends the picking.
  while (acedEntSel(kPrompt, picked, at) == RTNORM) {
    // The window closed while the command waited: the picking ends.
    if (!dlg.IsWindow())
      break;
    AcDbObjectId id;
    AcDbEntity* ent = nullptr;
    // The object is opened only when the id was found. If either step fails there is nothing to
    // close, so the loop goes straight on.
    if (acdbGetObjectId(id, picked) != Acad::eOk || acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) {
      dlg.FillEmptyGrdKTable();
      adsout << "选择的不是房间对象.\n";
      continue;
    }
    const TDbSpace* space = TDbSpace::cast(ent);
    if (!space) {
      dlg.FillEmptyGrdKTable();
      adsout << "选择的不是房间对象.\n";
    } else if (space->GetKind() != 0) {
      dlg.FillEmptyGrdKTable();
      adsout << "选择的不是正常房间对象.\n";
    } else {
      tagPrRoom room;
      room._GetDataFrom(ent);
      TWorkSet* ws = GetCurWorkSet();
      if (!ws) {
        adsout << "\n没有当前工作集，找不到地面构造。";
        // Leaving the loop here skips the shared close at its end, so the entity is closed first.
        ent->close();
        break;
      }
      const TMatStruct* perimeter = ws->m_structLib.GetAppliedStruct(room.m_lExGroundStructID, kGroupPerimeter);
      const TMatStruct* inner = ws->m_structLib.GetAppliedStruct(room.m_lInsideGroundStructID, kGroupInner);
      if (!perimeter || !inner) {
        // One construction is named even when both are missing, the perimeter one first. The
        // command then ends.
        adsout << "\n构造库中没有找到构造：" << (perimeter ? kGroupInner : kGroupPerimeter) << " ID "
               << (perimeter ? room.m_lInsideGroundStructID : room.m_lExGroundStructID) << "。";
        ent->close();
        break;
      }
      const std::string missing = dlg.FillGrdKTable(perimeter, inner);
      if (!missing.empty())
        adsout << "\n" << missing;
    }
    // Shared close for a wrong object, a room of another kind and a filled table.
    ent->close();
  }
  holder.Destroy();
}
