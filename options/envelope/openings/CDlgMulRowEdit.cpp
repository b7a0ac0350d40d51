// CDlgMulRowEdit.cpp - the multi-row dialog of the opening-type table.
#include "openings/CDlgMulRowEdit.h"

#include "openings/COpenTypeGrid.h"

#include "model/SEOpening.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include <set>

namespace {

constexpr const char* kCurtainName = "幕墙";

// Adds the text unless the box holds it already.
void AddOnce(CComboBox& box, const std::string& text) {
  if (box.FindStringExact(-1, text) < 0)
    box.AddString(text);
}

void SelectText(CComboBox& box, const std::string& text) {
  const int i = box.FindStringExact(-1, text);
  if (i >= 0)
    box.SetCurSel(i);
}

} // namespace

void EnsureMulRowEditTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgMulRowEdit::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgMulRowEdit::IDD;
  t.caption = "门窗类型－多行编辑";
  t.rect = DialogUnitsRect(0, 0, 276, 114);
  t.Add("static", -1, "开启比例", DialogUnitsRect(7, 9, 60, 10));
  t.Add("combodrop", CDlgMulRowEdit::IDC_RATIO, "", DialogUnitsRect(70, 7, 62, 100));
  t.Add("static", 10156, "开启长度(m)/面积(m2)", DialogUnitsRect(140, 9, 70, 10));
  t.Add("combodrop", CDlgMulRowEdit::IDC_LENGTH, "", DialogUnitsRect(210, 7, 59, 100));
  t.Add("static", 10155, "窗框影响", DialogUnitsRect(7, 27, 60, 10));
  t.Add("combo", CDlgMulRowEdit::IDC_FRAME, "", DialogUnitsRect(70, 25, 62, 100));
  t.Add("static", 10157, "开启宽度(m)/数量", DialogUnitsRect(140, 27, 70, 10));
  t.Add("combodrop", CDlgMulRowEdit::IDC_WIDTH, "", DialogUnitsRect(210, 25, 59, 100));
  t.Add("static", -1, "气密性等级", DialogUnitsRect(7, 45, 60, 10));
  t.Add("combo", CDlgMulRowEdit::IDC_GRADE, "", DialogUnitsRect(70, 43, 62, 100));
  t.Add("static", -1, "玻璃距离外侧(m)", DialogUnitsRect(140, 45, 70, 10));
  t.Add("combodrop", CDlgMulRowEdit::IDC_GLASS_DIST, "", DialogUnitsRect(210, 43, 59, 100));
  t.Add("static", -1, "外门窗类型", DialogUnitsRect(7, 63, 60, 10));
  t.Add("combo", CDlgMulRowEdit::IDC_TYPE, "", DialogUnitsRect(70, 61, 62, 100));
  t.controls.back().disabled = true;
  t.Add("static", CDlgMulRowEdit::IDC_GAP_LABEL, "缝隙长度(mm)", DialogUnitsRect(140, 63, 70, 10));
  t.controls.back().hidden = true;
  t.Add("combodrop", CDlgMulRowEdit::IDC_GAP, "", DialogUnitsRect(210, 61, 59, 100));
  t.controls.back().hidden = true;
  t.Add("static", -1, "外门窗构造", DialogUnitsRect(7, 81, 60, 10));
  t.Add("combo", CDlgMulRowEdit::IDC_STRUCT, "", DialogUnitsRect(70, 79, 199, 100));
  t.controls.back().disabled = true;
  t.Add("default", IDOK, "确　定", DialogUnitsRect(160, 96, 50, 14));
  t.Add("button", IDCANCEL, "取　消", DialogUnitsRect(219, 96, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

CDlgMulRowEdit::CDlgMulRowEdit(COpenTypeGrid* grid, CWnd* parent) : CDialog(IDD, parent), m_pGrid(grid) {}

CDlgMulRowEdit::~CDlgMulRowEdit() = default;

void CDlgMulRowEdit::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GLASS_DIST, m_cbGlassDist);
  DDX_Control(pDX, IDC_WIDTH, m_cbWidth);
  DDX_Control(pDX, IDC_LENGTH, m_cbLength);
  DDX_Control(pDX, IDC_FRAME, m_cbFrame);
  DDX_Control(pDX, IDC_STRUCT, m_cbStruct);
  DDX_Control(pDX, IDC_GRADE, m_cbGrade);
  DDX_Control(pDX, IDC_TYPE, m_cbType);
  DDX_Control(pDX, IDC_RATIO, m_cbRatio);
  DDX_Control(pDX, IDC_GAP, m_cbGap);
}

bool CDlgMulRowEdit::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* w = GetDlgItem(IDC_GAP_LABEL))
    w->ShowWindow(SW_SHOW);
  m_cbGap.ShowWindow(SW_SHOW);

  std::vector<CSGridRow*> rows;
  if (m_pGrid)
    m_pGrid->GetSelectedRows(rows);
  std::set<std::string> frames, grades, types;
  m_structTexts.RemoveAll();
  for (const std::string& text : FrameEffectTexts())
    m_cbFrame.AddString(text);
  const bool curtain = !rows.empty() && rows.front()->GetText(COpenTypeGrid::kColType) == kCurtainName;
  for (const std::string& text : SealGradeTexts(curtain))
    m_cbGrade.AddString(text);
  for (const std::string& text : ChoosableGlazTypeNames())
    m_cbType.AddString(text);
  for (CSGridRow* row : rows) {
    AddOnce(m_cbRatio, row->GetText(COpenTypeGrid::kColRatio));
    AddOnce(m_cbLength, row->GetText(COpenTypeGrid::kColLength));
    AddOnce(m_cbWidth, row->GetText(COpenTypeGrid::kColWidth));
    AddOnce(m_cbGlassDist, row->GetText(COpenTypeGrid::kColGlassDist));
    AddOnce(m_cbGap, row->GetText(COpenTypeGrid::kColGap));
    frames.insert(row->GetText(COpenTypeGrid::kColFrame));
    grades.insert(row->GetText(COpenTypeGrid::kColGrade));
    types.insert(row->GetText(COpenTypeGrid::kColType));
    m_structTexts.AddUnique(row->GetText(COpenTypeGrid::kColStruct));
  }
  // A box with one text shows it; the lists show the rows' text when they all agree.
  for (CComboBox* box : {&m_cbRatio, &m_cbLength, &m_cbWidth, &m_cbGlassDist, &m_cbGap})
    if (box->GetCount() == 1)
      box->SetCurSel(0);
  if (frames.size() == 1)
    SelectText(m_cbFrame, *frames.begin());
  if (grades.size() == 1)
    SelectText(m_cbGrade, *grades.begin());
  if (types.size() == 1)
    SelectText(m_cbType, *types.begin());
  RebuildStructList();
  if (m_structTexts.GetSize() == 1)
    SelectText(m_cbStruct, m_structTexts.GetAt(0));

  const bool byRatio = m_iInputMode == 1;
  m_cbRatio.EnableWindow(byRatio);
  m_cbLength.EnableWindow(!byRatio);
  m_cbWidth.EnableWindow(!byRatio);
  m_cbFrame.EnableWindow(!byRatio);
  return true;
}

void CDlgMulRowEdit::RebuildStructList() {
  m_cbStruct.ResetContent();
  const std::string type = m_cbType.GetText();
  if (type.empty()) {
    m_cbStruct.AddString(kDefaultStruct);
    if (m_structTexts.AllContain(kDefaultStruct))
      m_cbStruct.SetCurSel(0);
    return;
  }
  if (m_pGrid)
    for (const std::string& text : m_pGrid->StructChoices(type))
      m_cbStruct.AddString(text);
}

bool CDlgMulRowEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_TYPE && HIWORD(wParam) == CBN_SELCHANGE) {
    RebuildStructList();
    if (!m_cbType.GetText().empty() && m_cbStruct.GetCount() > 0)
      m_cbStruct.SetCurSel(0);
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgMulRowEdit::OnOK() {
  if (!UpdateData(true))
    return;
  std::vector<CSGridRow*> rows;
  if (m_pGrid)
    m_pGrid->GetSelectedRows(rows);
  const struct {
    const CComboBox* box;
    int col;
  } columns[] = {{&m_cbRatio, COpenTypeGrid::kColRatio},         {&m_cbLength, COpenTypeGrid::kColLength},
                 {&m_cbWidth, COpenTypeGrid::kColWidth},         {&m_cbGlassDist, COpenTypeGrid::kColGlassDist},
                 {&m_cbFrame, COpenTypeGrid::kColFrame},         {&m_cbGrade, COpenTypeGrid::kColGrade},
                 {&m_cbGap, COpenTypeGrid::kColGap},             {&m_cbType, COpenTypeGrid::kColType}};
  const std::string structText = m_cbStruct.GetText();
  for (CSGridRow* row : rows) {
    for (const auto& c : columns) {
      const std::string text = c.box->GetText();
      if (!text.empty())
        row->SetText(c.col, text);
    }
    if (structText.empty())
      continue;
    if (structText != kDefaultStruct)
      row->SetText(COpenTypeGrid::kColStruct, structText);
    else
      row->SetText(COpenTypeGrid::kColStruct,
                   m_pGrid->DefaultStructTextOf(DoorWinStr2GlazType(row->GetText(COpenTypeGrid::kColType))));
    if (SOpenTypeRecord* r = m_pGrid->RecordOf(row))
      r->structChosen = true;
  }
  CDialog::OnOK();
}
