// CDlgThermalTypeSel.cpp - the choice of a bridge form by its picture.
#include "tools/CDlgThermalTypeSel.h"

#include "app/TextHelpers.h"
#include "library/CLinearThermalGroup.h"
#include "library/CLinearThermalItem.h"
#include "library/CLinearThermalLib.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/StrFormat.h"

#include <algorithm>

namespace {

void EnsureThermalTypeSelTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgThermalTypeSel::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgThermalTypeSel::IDD;
  t.caption = "热桥形式";
  t.rect = DialogUnitsRect(0, 0, 330, 230);
  t.Add("custom", CDlgThermalTypeSel::IDC_LAYOUT, "", DialogUnitsRect(7, 7, 220, 216));
  t.Add("listctrl", CDlgThermalTypeSel::IDC_VALUES, "", DialogUnitsRect(232, 7, 91, 150));
  t.Add("static", 10150, "注：", DialogUnitsRect(232, 162, 91, 10));
  t.Add("static", CDlgThermalTypeSel::IDC_NOTE_K, "K -主断面传热系数", DialogUnitsRect(232, 174, 91, 10));
  t.Add("static", 10177, "Ψ-线传热系数", DialogUnitsRect(232, 186, 91, 10));
  t.Add("default", IDOK, "确定", DialogUnitsRect(232, 209, 43, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(280, 209, 43, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

// ---- the layout with captions

std::string CImgNameLayoutCtrl::Caption(int index) const {
  return index >= 0 && index < static_cast<int>(m_captions.size()) ? m_captions[static_cast<size_t>(index)]
                                                                    : std::string();
}

void CImgNameLayoutCtrl::SetCaption(int index, const std::string& caption) {
  if (index < 0)
    return;
  if (index >= static_cast<int>(m_captions.size()))
    m_captions.resize(static_cast<size_t>(index) + 1);
  m_captions[static_cast<size_t>(index)] = caption;
}

bool CImgNameLayoutCtrl::OnDrawImage(int index, const CRect& cell) {
  CRect picture = cell;
  if (!Caption(index).empty())
    picture.bottom -= kCaptionHeight;
  return DrawPicture(index, picture);
}

void CImgNameLayoutCtrl::OnClickImage(int index) {
  CImageLayoutCtrl::OnClickImage(index);
  if (CWnd* parent = GetParent())
    parent->SendMessage(kClickMessage, 0, 0);
}

void CImgNameLayoutCtrl::OnDblClickImage(int index) {
  CImageLayoutCtrl::OnDblClickImage(index);
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, IDOK, 0);
}

// ---- the dialog

CDlgThermalTypeSel::CDlgThermalTypeSel(std::vector<std::string> pictures, std::vector<std::string> forms,
                                       const std::string& current, const SContext& context, CWnd* parent)
    : CDialog(IDD, parent), m_sChosen(current), m_context(context) {
  m_layout.SetImages(std::move(pictures));
  m_layout.SetBackColor(0xC0C0C0);
  m_layout.SetFrame(true);
  m_layout.SetCellsPerSide(forms.size() < 5 ? 2 : 3);
  const auto at = std::find(forms.begin(), forms.end(), current);
  const int currentIndex = at == forms.end() ? -1 : static_cast<int>(at - forms.begin());
  m_layout.SetCaptions(std::move(forms));
  if (currentIndex >= 0)
    m_layout.SetCurSel(currentIndex);
}

int CDlgThermalTypeSel::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureThermalTypeSelTemplate();
  return CDialog::DoModal();
}

void CDlgThermalTypeSel::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_VALUES, m_values);
}

bool CDlgThermalTypeSel::OnInitDialog() {
  CDialog::OnInitDialog();
  m_layout.Create(this, IDC_LAYOUT);
  m_layout.Paint();
  if (m_context.thicknessMode)
    SetDlgItemText(IDC_NOTE_K, "D -保温层厚度");
  m_values.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  m_values.InsertColumn(0, m_context.thicknessMode ? "D" : "K", LVCFMT_LEFT, 42);
  m_values.InsertColumn(1, "Ψ", LVCFMT_LEFT, 50);
  FillValues();
  return true;
}

void CDlgThermalTypeSel::FillValues() {
  m_values.DeleteAllItems();
  const int cur = m_layout.GetCurSel();
  if (cur >= 0)
    m_sChosen = m_layout.Caption(cur);
  const std::string& name = m_sChosen;
  if (!m_context.lib || name.empty())
    return;
  const CLinearThermalGroup* group = m_context.lib->FindGroup(m_context.position);
  const CLinearThermalItem* item = group ? group->FindItem(m_context.heatType, name) : nullptr;
  if (!item)
    return;
  for (int i = 0; i < item->GetRows().Length(); ++i) {
    const CLinearThermalData& row = item->GetRows()[i];
    const int line = m_values.InsertItem(i, DoubleToStr(row.GetThick(), 2, m_context.thicknessMode));
    m_values.SetItemText(line, 1, StrFormatC("%.2f", row.GetTran()));
  }
}

void CDlgThermalTypeSel::OnOK() {
  const int cur = m_layout.GetCurSel();
  if (cur >= 0)
    m_sChosen = m_layout.Caption(cur);
  CDialog::OnOK();
}

LRESULT CDlgThermalTypeSel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CImgNameLayoutCtrl::kClickMessage) {
    FillValues();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
