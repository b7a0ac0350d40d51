// CWinKSC1Dlg.cpp - the typical-window page: built-in frame and glass materials, area averages.
#include "project/CWinKSC1Dlg.h"

#include "foundation/ComboDroppedWidth.h"

#include "ui/CAdUiTab.h"
#include "ui/CAdUiTabMainDialog.h"
#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include <vector>

namespace {

// Shows and edits a typical window as a frame material and a glass material, with averages
// calculated from them. The constructor registers the dialog template and fills the fields, so a
// caller can change them before the window exists. Data then runs from the composition to the
// fields, through DoDataExchange to the controls and back, and into the composition on OK. The
// averages live in the page's fields alone, and a caller that needs them must take them from
// there.
void EnsureWinKSC1DlgTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CWinKSC1Dlg::IDD))
    return;
  using D = CWinKSC1Dlg;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "典型建筑门窗热工参数";
  t.rect = DialogUnitsRect(0, 0, 300, 190);
  int y = 8;
  // Each call places a label and its control, then moves down 15 units. Eleven rows from 8 end at
  // 173, so the source line at 175 with height 8 ends at 183, inside the page height of 190. A
  // combo gets height 120 to leave room for its drop-down list.
  auto row = [&](const char* label, const char* kind, int id) {
    t.Add("static", -1, label, DialogUnitsRect(8, y + 2, 110, 8));
    t.Add(kind, id, "", DialogUnitsRect(120, y, 170, std::string(kind) == "combo" ? 120 : 12));
    y += 15;
  };
  row("窗框型材", "combo", D::IDC_FRAME_MAT);
  row("窗框传热系数 W/(m2.K)", "edit", D::IDC_FRAME_K);
  row("窗框遮阳系数", "edit", D::IDC_FRAME_SC);
  row("窗框窗洞比", "edit", D::IDC_FRAME_RATIO);
  row("玻璃型材", "combo", D::IDC_WIN_MAT);
  row("玻璃传热系数 W/(m2.K)", "edit", D::IDC_WIN_K);
  row("玻璃遮阳系数", "edit", D::IDC_WIN_SC);
  row("可见光透射比", "edit", D::IDC_TRANS);
  row("玻璃层数", "edit", D::IDC_LAYERS);
  row("平均传热系数 W/(m2.K)", "edit", D::IDC_AVG_K);
  row("平均遮阳系数", "edit", D::IDC_AVG_SC);
  t.Add("static", D::IDC_SOURCE, "数据来源：《全国民用建筑工程设计技术措施—节能专篇/建筑》",
        DialogUnitsRect(8, y + 2, 284, 8));
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

void Fill(CComboBox& combo, const std::vector<std::string>& names) {
  combo.ResetContent();
  for (const std::string& n : names)
    combo.AddString(n);
  SetMaxDroppedWidth(&combo);
}

} // namespace

CWinKSC1Dlg::CWinKSC1Dlg(CWinStructTrans* trans, CWnd* parent) : CAdUiTabChildDialog(IDD, parent), m_pTrans(trans) {
  EnsureWinKSC1DlgTemplate();
  GetMessageMap().OnCommand(IDC_FRAME_MAT, [this] { OnFrameMatChange(); }, CBN_SELCHANGE);
  GetMessageMap().OnCommand(IDC_WIN_MAT, [this] { OnWinMatChange(); }, CBN_SELCHANGE);
  ReadTrans();
}

// The averages are not touched here, so callers that change the materials set them separately.
void CWinKSC1Dlg::TransToFields(const CWinStructTrans& t) {
  m_sFrameMat = t.m_sFrameMat;
  m_dFrameK = t.m_dFrameK;
  m_dFrameSc = t.m_dFrameSc;
  m_dFrameAreaRatio = t.m_dFrameAreaRatio;
  m_sWinMat = t.m_sWinMat;
  m_dWinK = t.m_dWinK;
  m_dWinSc = t.m_dWinSc;
  m_dTrans = t.m_dTrans;
  m_dGlassLayerNum = t.m_iGlassLayerNum;
}

CWinStructTrans CWinKSC1Dlg::FieldsToTrans() const {
  CWinStructTrans t;
  WriteTrans(t);
  return t;
}

void CWinKSC1Dlg::WriteTrans(CWinStructTrans& t) const {
  t.m_iDataMode = 1;
  t.m_sFrameMat = m_sFrameMat;
  t.m_sWinMat = m_sWinMat;
  t.m_dFrameAreaRatio = m_dFrameAreaRatio;
  t.m_dFrameK = m_dFrameK;
  t.m_dFrameSc = m_dFrameSc;
  // The layer count is edited as a double and cut to a whole number here, so 2.7 is stored as 2.
  t.m_iGlassLayerNum = static_cast<int>(m_dGlassLayerNum);
  t.m_dTrans = m_dTrans;
  t.m_dWinK = m_dWinK;
  t.m_dWinSc = m_dWinSc;
}

void CWinKSC1Dlg::ReadTrans() {
  // This path leaves the averages as they are: 0.0 after construction, until the caller presets
  // them or Recalc runs.
  if (m_pTrans && m_pTrans->m_iDataMode == 1) {
    TransToFields(*m_pTrans);
    return;
  }
  CWinStructTrans t;
  t.m_iDataMode = 1;
  std::vector<std::string> frames, glasses;
  CWinStructTrans::GetFrameMatList(frames);
  CWinStructTrans::GetWinMatList(glasses);
  if (!frames.empty())
    t.SetFrameMat(frames.front());
  if (!glasses.empty())
    t.SetWinMat(glasses.front());
  TransToFields(t);
  m_dAvgK = t.CalcUValue();
  m_dAvgSc = t.CalcScValue();
}

bool CWinKSC1Dlg::OnInitDialog() {
  CAdUiTabChildDialog::OnInitDialog();
  std::vector<std::string> names;
  CWinStructTrans::GetFrameMatList(names);
  Fill(m_frameCombo, names);
  // The vector is reused, so the frame names are cleared before the glass names are fetched.
  names.clear();
  CWinStructTrans::GetWinMatList(names);
  Fill(m_winCombo, names);
  // Runs after both lists are filled, since a material name can be selected in a combo only once
  // it is listed there.
  UpdateData(false);
  return true;
}

// Each range check directly follows the exchange of its own field, so a refusal concerns the
// control just read. The controls are attached first because the later exchanges work on them.
void CWinKSC1Dlg::DoDataExchange(CDataExchange* pDX) {
  CAdUiTabChildDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FRAME_MAT, m_frameCombo);
  DDX_Control(pDX, IDC_WIN_MAT, m_winCombo);
  DDX_CBString(pDX, IDC_FRAME_MAT, m_sFrameMat);
  DDX_Text(pDX, IDC_FRAME_K, m_dFrameK);
  DDV_MinMaxDouble(pDX, m_dFrameK, 0.0, 20.0);
  DDX_Text(pDX, IDC_FRAME_SC, m_dFrameSc);
  DDV_MinMaxDouble(pDX, m_dFrameSc, 0.0, 1.0);
  DDX_Text(pDX, IDC_FRAME_RATIO, m_dFrameAreaRatio);
  DDV_MinMaxDouble(pDX, m_dFrameAreaRatio, 0.0, 1.0);
  DDX_CBString(pDX, IDC_WIN_MAT, m_sWinMat);
  DDX_Text(pDX, IDC_WIN_K, m_dWinK);
  DDV_MinMaxDouble(pDX, m_dWinK, 0.0, 20.0);
  DDX_Text(pDX, IDC_WIN_SC, m_dWinSc);
  DDV_MinMaxDouble(pDX, m_dWinSc, 0.0, 1.0);
  DDX_Text(pDX, IDC_TRANS, m_dTrans);
  DDV_MinMaxDouble(pDX, m_dTrans, 0.0, 1.0);
  DDX_Text(pDX, IDC_LAYERS, m_dGlassLayerNum);
  DDV_MinMaxDouble(pDX, m_dGlassLayerNum, 1.0, 4.0);
  DDX_Text(pDX, IDC_AVG_K, m_dAvgK);
  DDV_MinMaxDouble(pDX, m_dAvgK, 0.0, 20.0);
  DDX_Text(pDX, IDC_AVG_SC, m_dAvgSc);
  DDV_MinMaxDouble(pDX, m_dAvgSc, 0.0, 1.0);
}

void CWinKSC1Dlg::OnMatChange(bool frame) {
  if (!UpdateData(true))
    return;
  // The composition starts from the values on screen, so edits to the other material survive the
  // change. The chosen material is then set on it, and the averages are calculated from the result
  // before everything is shown again.
  CWinStructTrans t = FieldsToTrans();
  if (frame)
    t.SetFrameMat(m_sFrameMat);
  else
    t.SetWinMat(m_sWinMat);
  m_dAvgK = t.CalcUValue();
  m_dAvgSc = t.CalcScValue();
  TransToFields(t);
  UpdateData(false);
}

void CWinKSC1Dlg::OnFrameMatChange() { OnMatChange(true); }
void CWinKSC1Dlg::OnWinMatChange() { OnMatChange(false); }

bool CWinKSC1Dlg::Recalc() {
  if (!UpdateData(true))
    return false;
  // Unlike OnMatChange, this does not set a material again, so values typed over the material's
  // own are the ones averaged.
  const CWinStructTrans t = FieldsToTrans();
  m_dAvgK = t.CalcUValue();
  m_dAvgSc = t.CalcScValue();
  UpdateData(false);
  return true;
}

void CWinKSC1Dlg::OnMainDialogOK() {
  const CAdUiTabMainDialog* main = GetMainDialog();
  const CAdUiTab* tab = main ? main->GetAcadTabPointer() : nullptr;
  // Both pages of the dialog hold the same composition. Without the active-page test the inactive
  // page would also write its values and its data mode.
  if (m_pTrans && tab && tab->GetActiveDialog() == this)
    WriteTrans(*m_pTrans);
}
