// CWeathParmDialog.cpp - the browser and editor of the city weather library.
#include "CWeathParmDialog.h"

#include "CGZSolarDlg.h"

#include "CQxcs.h"
#include "CQxcsItem.h"
#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include <cstdint>
#include <memory>

// Browses and edits the weather library through a tree of provinces and cities. A city node
// carries the index of its library record as item data, and RecordOf turns the node back into the
// record. On a selection, values go from record to members to controls (CopyFrom,
// UpdateData(false)); adding and modifying go the other way (UpdateData(true), CopyTo).
// m_provinces and m_cities map names to tree nodes and have to follow the tree's changes.
// kValueIds and kValueFields are parallel: 1055 edits v3, 1059 edits v24.
const int CWeathParmDialog::kValueIds[kValueCount] = {1055, 1056, 1057, 1058, 1060, 1028, 1061, 1030,
                                                      1029, 1031, 1039, 1032, 1033, 1009, 1059};
const char* const CWeathParmDialog::kValueFields[kValueCount] = {"v3",  "v4",  "v6",  "v7",  "v9",
                                                                 "v10", "v12", "v13", "v14", "v15",
                                                                 "v17", "v19", "v20", "v23", "v24"};

namespace {

// The eight orientation radiation columns.
constexpr int kOrientValues[8] = {CQxcsItem::VE, CQxcsItem::VN, CQxcsItem::VNE, CQxcsItem::VNW,
                                  CQxcsItem::VS, CQxcsItem::VSE, CQxcsItem::VSW, CQxcsItem::VW};

// Registers the template for the current module unless it is there already. Hidden rows get their
// controls all the same, because DoDataExchange exchanges them and CopyTo writes their values back
// with the shown ones.
void EnsureWeathParmDialogTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CWeathParmDialog::IDD))
    return;
  CDialogTemplate t;
  t.id = CWeathParmDialog::IDD;
  t.caption = "气象参数";
  t.rect = DialogUnitsRect(0, 0, 420, 260);
  t.Add("static", 0, "地理位置", DialogUnitsRect(7, 7, 100, 10));
  t.Add("tree", CWeathParmDialog::IDC_TREE, "", DialogUnitsRect(7, 20, 120, 232));
  t.Add("static", 0, "所在地区", DialogUnitsRect(135, 9, 50, 10));
  t.Add("combo", CWeathParmDialog::IDC_PROVINCE, "", DialogUnitsRect(190, 7, 80, 120));
  t.Add("static", 0, "城市名称", DialogUnitsRect(280, 9, 50, 10));
  t.Add("edit", CWeathParmDialog::IDC_CITY, "", DialogUnitsRect(335, 7, 78, 13));
  // Label, control, shown.
  const struct {
    const char* label;
    int id;
    bool shown;
  } rows[] = {
      {"北　纬", 1055, true},          {"东　经", 1056, true},
      {"大气压力 冬　季", 1057, true}, {"大气压力 夏　季", 1058, true},
      {"室外计算干球温度 冬季采暖", 1060, true}, {"冬季空气调节", 1028, true},
      {"冬季通风", 1061, false},       {"夏季通风", 1030, false},
      {"夏季空气调节", 1029, true},    {"夏季空气调节日平均", 1031, true},
      {"室外计算湿球温度 夏季空气调节", 1039, false}, {"最冷月月平均湿度", 1032, false},
      {"最热月月平均湿度", 1033, false}, {"室外平均风速 冬　季", 1009, false},
      {"室外平均风速 夏　季", 1059, false}, {"最冷月月平均温度", CWeathParmDialog::IDC_COLDEST, false},
      {"夏季大气透明度(1-6)", CWeathParmDialog::IDC_GRADE, true},
  };
  // A hidden row does not advance y, so the next row takes its place: after 1028 at y = 108, the
  // hidden 1061 and 1030 both sit at 124, where 1029 is shown.
  int y = 28;
  for (const auto& r : rows) {
    t.Add("static", 0, r.label, DialogUnitsRect(135, y + 2, 150, 10));
    t.controls.back().hidden = !r.shown;
    t.Add("edit", r.id, "", DialogUnitsRect(290, y, 60, 13));
    t.controls.back().hidden = !r.shown;
    if (r.shown)
      y += 16;
  }
  t.Add("button", CWeathParmDialog::IDC_MODIFY, "修  改", DialogUnitsRect(360, 30, 53, 14));
  t.Add("button", CWeathParmDialog::IDC_DELETE, "删  除", DialogUnitsRect(360, 48, 53, 14));
  t.Add("button", CWeathParmDialog::IDC_ADD, "添  加", DialogUnitsRect(360, 66, 53, 14));
  t.Add("button", CWeathParmDialog::IDC_RADIATION, "查看辐射数据", DialogUnitsRect(360, 84, 53, 14));
  // Stays hidden until OnSelChanged meets a city of Guizhou.
  t.controls.back().hidden = true;
  t.Add("default", IDOK, "确定", DialogUnitsRect(300, 238, 53, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(360, 238, 53, 14));
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

} // namespace

CWeathParmDialog::CWeathParmDialog(CWnd* parent) : CDialog(IDD, parent) { EnsureWeathParmDialogTemplate(); }

void CWeathParmDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PROVINCE, m_cbProvince);
  DDX_Control(pDX, IDC_MODIFY, m_btnModify);
  DDX_Control(pDX, IDC_DELETE, m_btnDelete);
  DDX_Control(pDX, IDC_ADD, m_btnAdd);
  DDX_Control(pDX, IDC_TREE, m_tree);
  DDX_CBString(pDX, IDC_PROVINCE, m_sProvince);
  DDX_Text(pDX, IDC_CITY, m_sCity);
  for (int i = 0; i < kValueCount; ++i)
    DDX_Text(pDX, kValueIds[i], m_dValues[i]);
  DDX_Text(pDX, IDC_COLDEST, m_dColdestAvg);
  DDX_Text(pDX, IDC_GRADE, m_iGrade);
  // 0 is a city without a grade (the climate library gives none for most cities): accepted as no
  // value, and the solar radiation tables by grade then say that they have no figure for the city.
  if (m_iGrade != 0)
    DDV_MinMaxInt(pDX, m_iGrade, 1, 6);
}

HTREEITEM CWeathParmDialog::FindProvinceNode(const std::string& province) const {
  const auto it = m_provinces.find(province);
  return it == m_provinces.end() ? nullptr : it->second;
}

HTREEITEM CWeathParmDialog::FindCityNode(const std::string& fullName) const {
  const auto it = m_cities.find(fullName);
  return it == m_cities.end() ? nullptr : it->second;
}

bool CWeathParmDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The caller has to set m_pQxcs before DoModal; without it the tree stays empty.
  if (m_pQxcs == nullptr) {
    AfxMessageBox("未正确初始化");
    return true;
  }
  m_provinces.reserve(500);
  // A null record is skipped but still counted by i, so the index stored with a node is the
  // library's own.
  for (int i = 0; i < m_pQxcs->GetItemCount(); ++i)
    if (const CQxcsItem* item = m_pQxcs->GetItem(i))
      AddToTree(*item, i);
  // A requested city that is not in the tree leaves nothing selected here; the first city of the
  // first province is chosen when no city was asked for.
  if (!m_sSelectCity.empty()) {
    if (HTREEITEM city = FindCityNode(m_sSelectCity)) {
      m_tree.Expand(m_tree.GetParentItem(city), TVE_EXPAND);
      m_tree.SelectItem(city);
    }
  } else if (HTREEITEM first = m_tree.GetRootItem()) {
    m_tree.Expand(first, TVE_EXPAND);
    if (HTREEITEM city = m_tree.GetChildItem(first))
      m_tree.SelectItem(city);
  }
  UpdateData(false);
  return true;
}

// Makes the province node and its combo entry once, with the first city of that province. OnAdd
// uses it too, so a new province appears without rebuilding the tree.
void CWeathParmDialog::AddToTree(const CQxcsItem& item, int index) {
  HTREEITEM province = FindProvinceNode(item.m_sProvince);
  if (province == nullptr) {
    province = m_tree.InsertItem(item.m_sProvince);
    m_provinces[item.m_sProvince] = province;
    m_cbProvince.AddString(item.m_sProvince);
  }
  HTREEITEM city = m_tree.InsertItem(item.m_sCity, province);
  m_tree.SetItemData(city, static_cast<std::uintptr_t>(index));
  // The key must be the text GetFullCityName gives: OnDelete erases by it, and m_sSelectCity is
  // looked up by it.
  m_cities[item.GetFullCityName()] = city;
}

// Null for a province node: one with cities is caught by its children, one whose last city was
// deleted by its missing parent. The index is checked against the library's present count before
// use.
CQxcsItem* CWeathParmDialog::RecordOf(HTREEITEM node) const {
  if (node == nullptr || m_pQxcs == nullptr || m_tree.ItemHasChildren(node) || m_tree.GetParentItem(node) == nullptr)
    return nullptr;
  const auto index = static_cast<int>(m_tree.GetItemData(node));
  return index >= 0 && index < m_pQxcs->GetItemCount() ? m_pQxcs->GetItem(index) : nullptr;
}

// Fills the members; the caller shows them with UpdateData(false). TextIndex turns a field name
// such as "v3" into its place in m_dValue.
void CWeathParmDialog::CopyFrom(CQxcsItem& item) {
  m_sProvince = item.m_sProvince;
  m_sCity = item.m_sCity;
  for (int i = 0; i < kValueCount; ++i)
    m_dValues[i] = item.m_dValue[CQxcsItem::TextIndex(kValueFields[i])];
  m_dColdestAvg = item.GetColdestAvgTemp();
  m_iGrade = item.m_iTransparent;
}

// Callers run UpdateData(true) first, or the members would still hold the values from before the
// user's edits. The record style is not written here; OnAdd sets it.
void CWeathParmDialog::CopyTo(CQxcsItem& item) {
  item.m_sProvince = m_sProvince;
  item.m_sCity = m_sCity;
  for (int i = 0; i < kValueCount; ++i)
    item.m_dValue[CQxcsItem::TextIndex(kValueFields[i])] = m_dValues[i];
  item.SetColdsetAvgTemp(m_dColdestAvg);
  item.m_iTransparent = m_iGrade;
}

void CWeathParmDialog::OnSelChanged() {
  CQxcsItem* item = RecordOf(m_tree.GetSelectedItem());
  // A province node has no record: fields and buttons stay as they were.
  if (item == nullptr)
    return;
  const bool guizhou = item->m_sProvince.find("贵州") != std::string::npos;
  if (CWnd* view = GetDlgItem(IDC_RADIATION)) {
    view->EnableWindow(guizhou);
    view->ShowWindow(guizhou ? SW_SHOW : SW_HIDE);
  }
  CopyFrom(*item);
  UpdateData(false);
  m_btnAdd.EnableWindow(true);
  // OnDelete and OnModify test CanModify again; for OnModify the typed name may belong to a city
  // other than the selected one.
  const bool mine = item->CanModify() != 0;
  m_btnDelete.EnableWindow(mine);
  m_btnModify.EnableWindow(mine);
}

void CWeathParmDialog::OnAdd() {
  UpdateData(true);
  if (m_sProvince.empty() || m_sCity.empty()) {
    AfxMessageBox("请输入城市名称!");
    return;
  }
  if (m_pQxcs->ExistsCity(m_sProvince, m_sCity)) {
    AfxMessageBox("城市'" + m_sProvince + "-" + m_sCity + "'已经存在!");
    return;
  }
  // The unique_ptr owns the record until the library has accepted it, so the return after a failed
  // insert frees it.
  auto item = std::make_unique<CQxcsItem>();
  CopyTo(*item);
  item->m_sRecordStyle = "User";
  // The eight orientation columns are taken from the first city of the same province. A province
  // new to the tree has none, and the columns stay as they are after CopyTo.
  if (HTREEITEM province = FindProvinceNode(m_sProvince))
    if (CQxcsItem* first = RecordOf(m_tree.GetChildItem(province)))
      for (int v : kOrientValues)
        item->m_dValue[v] = first->m_dValue[v];
  const int index = m_pQxcs->InsertItem(item.get());
  if (index < 0) {
    AfxMessageBox("添加城市'" + m_sProvince + "-" + m_sCity + "'失败!");
    return;
  }
  CQxcsItem* added = item.release(); // the library owns it now
  AddToTree(*added, index);
}

void CWeathParmDialog::OnModify() {
  UpdateData(true);
  if (m_sProvince.empty() || m_sCity.empty()) {
    AfxMessageBox("请输入城市名称!");
    return;
  }
  if (!m_pQxcs->ExistsCity(m_sProvince, m_sCity)) {
    AfxMessageBox("城市'" + m_sProvince + "-" + m_sCity + "'不存在!");
    return;
  }
  // The target is the city named in the fields, not the selected node. A changed name therefore
  // does not rename a record: it picks another one, or ends in the message above.
  CQxcsItem* item = m_pQxcs->GetItem(CQxcsItem::GetFullCityName(m_sProvince, m_sCity.c_str()));
  if (item == nullptr || item->CanModify() == 0)
    return; // a city of the system stays as it is
  CopyTo(*item);
  m_pQxcs->UpdateItem(item);
}

void CWeathParmDialog::OnDelete() {
  HTREEITEM node = m_tree.GetSelectedItem();
  CQxcsItem* item = RecordOf(node);
  if (item == nullptr || item->CanModify() == 0)
    return;
  // Read before the deletion, since the record may be gone afterwards while m_cities still needs
  // its key.
  const std::string fullName = item->GetFullCityName();
  // The library goes first: when it deletes nothing, the tree and m_cities stay as they were.
  if (m_pQxcs->DeleteItem(static_cast<int>(m_tree.GetItemData(node))) == 0)
    return;
  // The neighbour is looked up while the node still exists: the next city, or the previous one
  // when the last of the list is deleted.
  HTREEITEM next = m_tree.GetNextSiblingItem(node);
  if (next == nullptr)
    next = m_tree.GetPrevSiblingItem(node);
  m_tree.DeleteItem(node);
  m_cities.erase(fullName);
  if (next != nullptr) {
    m_tree.SelectItem(next);
    return;
  }
  // The province has no city left. Its node and combo entry remain, and the two buttons are
  // disabled as there is no record to act on.
  m_sCity.clear();
  UpdateData(false);
  m_btnDelete.EnableWindow(false);
  m_btnModify.EnableWindow(false);
}

void CWeathParmDialog::OnViewRadiation() {
  CQxcsItem* item = RecordOf(m_tree.GetSelectedItem());
  if (item == nullptr)
    return;
  // Keeps this module's resources current until the function returns, so it stands before the
  // dialog.
  CAcModuleResourceOverride resources;
  CGZSolarDlg dlg(this);
  // Set before DoModal because the dialog parses it in OnInitDialog. to_string writes six
  // decimals, 26.58 as "26.580000", and the dialog then shows "26.58".
  dlg.m_sLatitude = std::to_string(item->GetValue("v3"));
  dlg.DoModal();
}

bool CWeathParmDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
  case IDC_ADD:
    OnAdd();
    return true;
  case IDC_MODIFY:
    OnModify();
    return true;
  case IDC_DELETE:
    OnDelete();
    return true;
  case IDC_RADIATION:
    OnViewRadiation();
    return true;
  default:
    return CDialog::OnCommand(wParam, lParam);
  }
}

bool CWeathParmDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // A selection made by SelectItem is reported here like a click, so the code that selects a node
  // need not fill the fields itself.
  if (hdr && static_cast<int>(hdr->idFrom) == IDC_TREE && hdr->code == TVN_SELCHANGED) {
    OnSelChanged();
    return true;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void RunWeatherParamCommand() {
  std::string city;
  if (TWorkSet* ws = GetCurWorkSetPtr())
    city = ws->m_curEnvSetting.GetCity();
  {
    CAcModuleResourceOverride resources;
    CWeathParmDialog dlg(nullptr);
    dlg.m_pQxcs = &GetWeaLib();
    dlg.m_sSelectCity = city;
    dlg.DoModal();
  }
  // Comes after the block above, whose end destroys the dialog and with it the pointer to the
  // library.
  if (WeaLibHasLoaded())
    GetWeaLib().Unload();
}
