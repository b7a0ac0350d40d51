// CLTNodeMarkDlg.cpp - the node mark window.
#include "tools/CLTNodeMarkDlg.h"

#include "library/CNewLTType.h"
#include "library/CNewLinearThermalGroup.h"
#include "library/CNewLinearThermalItem.h"
#include "library/CNewLinearThermalLib.h"

#include "ui/CComboBox.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

int CLTNodeMarkDlg::s_iCorner = 0;
int CLTNodeMarkDlg::s_iTee = 0;
bool CLTNodeMarkDlg::s_bTextPos = false;

namespace {

std::vector<std::string> NodeNames(int type) {
  std::vector<std::string> names;
  if (const CNewLinearThermalGroup* group = CNewLinearThermalLib::g_NewLTLib.FindGroup(type)) {
    const DList<CNewLinearThermalItem>& items = group->GetItems();
    for (int i = 0; i < items.Length(); ++i)
      names.push_back(items[i].GetIndexName());
  }
  return names;
}

} // namespace

std::string BuildNodeLabel(const std::string& nodeName) {
  const size_t dash = nodeName.find('-');
  if (dash == std::string::npos)
    return nodeName + "/";
  return nodeName.substr(dash + 1) + "/" + nodeName.substr(0, dash);
}

void EnsureNodeMarkTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CLTNodeMarkDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CLTNodeMarkDlg::IDD;
  t.caption = "节点标注";
  t.rect = DialogUnitsRect(0, 0, 150, 70);
  t.Add("radio", CLTNodeMarkDlg::IDC_FROM_CORNER, "外墙-外墙", DialogUnitsRect(7, 9, 50, 10)).Group();
  t.Add("radio", CLTNodeMarkDlg::IDC_FROM_TEE, "外墙-内墙", DialogUnitsRect(7, 27, 50, 10));
  t.Add("combo", CLTNodeMarkDlg::IDC_CORNER_NODES, "", DialogUnitsRect(60, 7, 83, 80)).Group();
  t.Add("combo", CLTNodeMarkDlg::IDC_TEE_NODES, "", DialogUnitsRect(60, 25, 83, 80));
  t.Add("check", CLTNodeMarkDlg::IDC_TEXT_POS, "指定索引文字位置", DialogUnitsRect(7, 48, 136, 10)).Group();
  CUiResources::Register(VESK_MODULE_NAME, t);
}

CLTNodeMarkDlg::CLTNodeMarkDlg(CWnd* parent) : CModelessDialog(IDD, parent) {
  s_iCorner = 0;
  s_iTee = 0;
  CNewLinearThermalLib::g_NewLTLib.ReLoad();
  m_bUsable = CNewLinearThermalLib::g_NewLTLib.FindGroup(CNewLTType::WallConer90) != nullptr;
  m_corner = NodeNames(CNewLTType::WallConer90);
  m_tee = NodeNames(CNewLTType::WallTee);
}

bool CLTNodeMarkDlg::OnInitDialog() {
  SetFeature(3);
  const struct {
    int id;
    const std::vector<std::string>* names;
    int* index;
  } lists[] = {{IDC_CORNER_NODES, &m_corner, &s_iCorner}, {IDC_TEE_NODES, &m_tee, &s_iTee}};
  for (const auto& l : lists) {
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(l.id))) {
      combo->ResetContent();
      for (const std::string& name : *l.names)
        combo->AddString(name);
    }
    // With more than one node the second is offered first.
    if (l.names->size() > 1)
      *l.index = 1;
  }
  CModelessDialog::OnInitDialog(); // shows the members
  return true;
}

void CLTNodeMarkDlg::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_CORNER_NODES, s_iCorner);
  DDX_CBIndex(pDX, IDC_TEE_NODES, s_iTee);
  DDX_Check(pDX, IDC_TEXT_POS, s_bTextPos);
  DDX_Radio(pDX, IDC_FROM_CORNER, m_iList);
}

void CLTNodeMarkDlg::ReadDialog() {
  if (IsWindow())
    UpdateData(true);
}

std::string CLTNodeMarkDlg::ChosenNode() const {
  const std::vector<std::string>& names = m_iList == 1 ? m_tee : m_corner;
  const int index = m_iList == 1 ? s_iTee : s_iCorner;
  return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)] : std::string();
}

std::string CLTNodeMarkDlg::Label() const { return BuildNodeLabel(ChosenNode()); }
