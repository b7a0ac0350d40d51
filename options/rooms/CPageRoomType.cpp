// CPageRoomType.cpp - the load pages of the room type sheet.
#include "rooms/CPageRoomType.h"

#include "app/CurWorkSet.h"
#include "records/CPrRoomType.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"
#include "simulation/BuildTypeNames.h"

#include "ui/CComboBox.h"
#include "ui/CEdit.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <optional>

namespace {

// Indexed by the row number q, like every per-row array in CPageRoomType. The texts also name the
// field in refusal messages.
constexpr const char* kRoomTypeLabels[CPageRoomType::kCount] = {"夏季设计室温", "冬季设计室温", "夏季设计湿度", "冬季设计湿度",
                                                        "新风量",       "人员密度",     "照明功率密度", "设备功率密度"};
// The order of the unit lists is part of the data: a combo index is cast straight to the room
// type's unit and back, so moving an entry would change the meaning of stored values.
constexpr const char* kPersonUnits[] = {"总量(人)", "人均(m^2/人)", "单位面积(人/m^2)"};
constexpr const char* kPowerUnits[] = {"总量(W)", "人均(W/人)", "单位面积(W/m^2)"};
constexpr const char* kWetUnits[] = {"总量(kg/h)", "人均(kg/h.人)", "单位面积(kg/h.m^2)"};
constexpr const char* kLabour[] = {"静坐", "极轻劳动", "轻劳动", "中等劳动", "重劳动"};
constexpr const char* kLuminaires[] = {"明装荧光灯", "暗装荧光灯或明装白炽灯"};
// The calculation goal under which the reference column is not shown.
constexpr int kGoalWithoutReference = 3;
// Unit statics of the design column: fresh air, occupancy, lighting, equipment.
constexpr int kDesignUnitIds[] = {10253, 10262, 10265, 10266};

// Returns 0 when no work set is open, so callers can compare the result without a check of their
// own.
int ProjectType() {
  TWorkSet* ws = GetCurWorkSet();
  return ws ? ws->m_curEnvSetting.GetProjectType() : 0;
}

// %g keeps six significant digits and drops trailing zeros: 26.0 shows as "26" and 0.033333333 as
// "0.0333333".
std::string G(double v) { return StrFormat("%g", v); }

// The room type's space-file field of a row of the page (0 for a row without one).
int SpaceFieldOf(int row) {
  // Humidity, fresh air and occupancy rows yield 0. Callers test for it first and then skip both
  // the emptiness check and FillField.
  switch (row) {
  case CPageRoomType::kSummerT:
    return CPrRoomType::kFieldSummerTemp;
  case CPageRoomType::kWinterT:
    return CPrRoomType::kFieldWinterTemp;
  case CPageRoomType::kLight:
    return CPrRoomType::kFieldLight;
  case CPageRoomType::kEquip:
    return CPrRoomType::kFieldEquip;
  default:
    return 0;
  }
}

// The array reference lets the compiler deduce the number of items. They are appended to
// controls.back(), which is the combo just added.
template <size_t N> void AddCombo(CDialogTemplate& t, int id, const char* const (&items)[N], CRect r) {
  t.Add("combo", id, "", r);
  for (const char* s : items)
    t.controls.back().items.emplace_back(s);
}

// Registers the two page templates, each only when the module lacks it, so both page constructors
// can call this in any order.
void EnsurePageRoomTypeTemplates() {
  using P = CPageRoomType;
  if (!CUiResources::Find(VESK_MODULE_NAME, P::IDD)) {
    CDialogTemplate t;
    t.id = P::IDD;
    t.caption = "参数设置";
    t.rect = DialogUnitsRect(0, 0, 330, 250);
    t.Add("static", -1, "建筑类型", DialogUnitsRect(7, 9, 50, 10));
    t.Add("combo", P::IDC_BLDG_TYPE, "", DialogUnitsRect(60, 7, 120, 100));
    t.Add("group", P::IDC_REF_GROUP, "", DialogUnitsRect(5, 24, 160, 200));
    t.Add("static", P::IDC_REF_CAPTION, "", DialogUnitsRect(10, 30, 100, 10));
    t.Add("group", P::IDC_DESIGN_GROUP, "", DialogUnitsRect(168, 24, 158, 200));
    t.Add("static", P::IDC_DESIGN_CAPTION, "", DialogUnitsRect(172, 30, 100, 10));
    for (int q = 0; q < P::kCount; ++q) {
      // Rows are 20 units apart, so row 4 (fresh air) starts at 44 + 4 * 20 = 124. The unit combos
      // below are placed at 124, 144, 164 and 184 to line up with rows 4 to 7; a change of the
      // spacing has to be made there too.
      const int y = 44 + q * 20;
      // The label ids run on from 10281 by row, and ApplyVisibility computes them the same way to
      // hide a row.
      t.Add("static", 10281 + q, kRoomTypeLabels[q], DialogUnitsRect(10, y + 2, 55, 10));
      t.Add("edit", P::kRefIds[q], "", DialogUnitsRect(66, y, 40, 12));
      t.Add("edit", P::kDesignIds[q], "", DialogUnitsRect(172, y, 40, 12));
      t.Add("check", P::kSameIds[q], "", DialogUnitsRect(250, y + 2, 74, 10));
    }
    AddCombo(t, P::IDC_FAF_UNIT, P::kFreshAirUnits, DialogUnitsRect(108, 124, 55, 80));
    AddCombo(t, P::IDC_PERSON_UNIT, kPersonUnits, DialogUnitsRect(108, 144, 55, 80));
    AddCombo(t, P::IDC_LIGHT_UNIT, kPowerUnits, DialogUnitsRect(108, 164, 55, 80));
    AddCombo(t, P::IDC_EQUIP_UNIT, kPowerUnits, DialogUnitsRect(108, 184, 55, 80));
    for (int i = 0; i < 4; ++i)
      t.Add("static", kDesignUnitIds[i], "", DialogUnitsRect(214, 126 + i * 20, 34, 10));
    t.Add("check", P::IDC_COOLING, "空调", DialogUnitsRect(10, 230, 40, 10));
    t.Add("check", P::IDC_HEATING, "采暖", DialogUnitsRect(60, 230, 40, 10));
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
  using K = CPageRoomTypePilk;
  if (!CUiResources::Find(VESK_MODULE_NAME, K::IDD)) {
    CDialogTemplate t;
    t.id = K::IDD;
    t.caption = "参数设置";
    t.rect = DialogUnitsRect(0, 0, 330, 260);
    AddCombo(t, K::IDC_BLDG_TYPE, K::kBuildingTypes, DialogUnitsRect(60, 7, 100, 80));
    const struct {
      int id;
      const char* kind;
      const char* label;
    } fields[] = {
        {10049, "edit", "设备得热"},   {10085, "combo", "开始运行时间"}, {10086, "combo", "结束运行时间"},
        {10084, "check", "有设备罩"},  {10101, "combo", "设备时间表"},   {10047, "edit", "人员密度"},
        {10087, "combo", "进入时刻"},  {10088, "combo", "离开时刻"},     {10089, "edit", "集群系数"},
        {10102, "combo", "人员时间表"}, {10048, "edit", "灯散热量"},     {10091, "combo", "开灯时刻"},
        {10092, "combo", "关灯时刻"},  {10103, "combo", "灯光时间表"},   {10043, "edit", "夏季设计室温"},
        {10044, "edit", "冬季设计室温"}, {10045, "edit", "夏季设计湿度"}, {10051, "edit", "冬季设计湿度"},
        {10046, "edit", "新 风 量"},   {10094, "edit", "其它湿负荷"},    {10095, "edit", "其它冷负荷"},
        {10096, "edit", "其它热负荷"}, {10097, "edit", "间隙附加系数"},  {10099, "edit", "轻型附加系数"},
        {10098, "edit", "其它附加系数"}, {10192, "check", "空调"},       {10193, "check", "采暖"},
    };
    int y = 24;
    for (const auto& f : fields) {
      // The three day-schedule combos are created hidden and do not advance y, so the next field
      // takes their place without a gap.
      const bool daySch = f.id == 10101 || f.id == 10102 || f.id == 10103;
      t.Add("static", -1, f.label, DialogUnitsRect(7, y + 2, 60, 10));
      t.controls.back().hidden = daySch;
      // A check box carries its label as its own text; edits and combos start with an empty text.
      t.Add(f.kind, f.id, std::string(f.kind) == "check" ? f.label : "", DialogUnitsRect(70, y, 60, 12));
      t.controls.back().hidden = daySch;
      if (!daySch)
        y += 8;
    }
    AddCombo(t, 10090, kLabour, DialogUnitsRect(140, 24, 60, 80));
    AddCombo(t, 10093, kLuminaires, DialogUnitsRect(140, 40, 90, 80));
    AddCombo(t, 1005, kPowerUnits, DialogUnitsRect(240, 24, 80, 80));
    AddCombo(t, 1006, kPersonUnits, DialogUnitsRect(240, 40, 80, 80));
    AddCombo(t, 1008, kPowerUnits, DialogUnitsRect(240, 56, 80, 80));
    AddCombo(t, 1009, CPageRoomType::kFreshAirUnits, DialogUnitsRect(240, 72, 80, 80));
    AddCombo(t, 1010, kWetUnits, DialogUnitsRect(240, 88, 80, 80));
    AddCombo(t, 1011, kPowerUnits, DialogUnitsRect(240, 104, 80, 80));
    AddCombo(t, 1012, kPowerUnits, DialogUnitsRect(240, 120, 80, 80));
    t.Add("button", K::IDC_APPLY, "应用到引用此类型的房间对象", DialogUnitsRect(140, 240, 180, 14));
    CUiResources::Register(VESK_MODULE_NAME, t);
  }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CPageRoomType

CPageRoomType::CPageRoomType() : ETSLayoutPropertyPage(IDD) {
  // The building type aliases are collected here because OnInitDialog only copies them into the
  // combo.
  EnsurePageRoomTypeTemplates();
  FillBuildingTypes();
}

// Builds two lists in step: the alias shown at a combo index and the position of that type in the
// standard's name list. Empty names are skipped, so the two numberings can differ: for the names
// "A", "", "B" the positions are 0 and 2, and combo index 1 stands for position 2.
void CPageRoomType::FillBuildingTypes() {
  m_bldgPositions.clear();
  m_bldgAliases.clear();
  const std::vector<std::string>& names = CVesStdSetting::g_stdSet.GetBldUseTyNameArr();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty())
      continue;
    m_bldgPositions.push_back(static_cast<int>(i));
    m_bldgAliases.push_back(CVesStdSetting::g_stdSet.BldUseTypeKey2Alias(names[i]));
  }
}

// Translates the room type into what the controls show, without touching them. The building type
// takes two steps, from name to list position and then to combo index, because empty names have no
// combo entry.
void CPageRoomType::SetData(const CPrRoomType& type) {
  const std::vector<std::string>& names = CVesStdSetting::g_stdSet.GetBldUseTyNameArr();
  const auto found = std::find(names.begin(), names.end(), type.GetBldgType());
  // No match selects the last entry; the combo index is that of the list position.
  const int position = found != names.end() ? static_cast<int>(found - names.begin()) : static_cast<int>(names.size()) - 1;
  const auto at = std::find(m_bldgPositions.begin(), m_bldgPositions.end(), position);
  // A position without a combo entry, such as an empty last name, falls back to the last combo
  // entry. With no entries at all the index becomes -1.
  m_iBldgType = at != m_bldgPositions.end() ? static_cast<int>(at - m_bldgPositions.begin())
                                            : static_cast<int>(m_bldgPositions.size()) - 1;
  // The arrays ref, design and has must list the quantities in the same row order as
  // kRoomTypeLabels and the control id tables, since the loop below joins them by q alone.
  const double ref[kCount] = {type.SummerT, type.WinterT, type.SummerFa, type.WinterFa,
                              type.FreshAirFlow, type.People, type.Light, type.Equip};
  const double design[kCount] = {type.GetSummerTemp2(true), type.GetWinterTemp2(true), type.GetSummerDamp2(true),
                                 type.GetWinterDamp2(true), type.GetFreshAirFlow2(true), type.GetPeopleNum2(true),
                                 type.GetLightQ(true),      type.GetEquipQ2(true)};
  const bool has[kCount] = {type.HasSummerTempDesign(),  type.HasWinterTempDesign(), type.HasSummerDampDesign(),
                            type.HasWinterDampDesgin(),  type.HasFreshAirFlowDesign(), type.HasPeopleNumDesign(),
                            type.HasLightQDesign(),      type.HasEquipQDesign()};
  for (int q = 0; q < kCount; ++q) {
    // A field the standard's space file left empty shows empty, not the program's default.
    const int field = SpaceFieldOf(q);
    // Only rows with a space field can show empty; for the others field is 0 and the number is
    // shown.
    const bool empty = field && !type.HasFieldValue(static_cast<CPrRoomType::SpaceField>(field), false);
    m_sRef[static_cast<size_t>(q)] = empty ? std::string() : G(ref[q]);
    // The design box is left blank only if the reference field is empty and there is no design
    // value either. A design value of its own shows even beside an empty reference.
    m_sDesign[static_cast<size_t>(q)] = empty && !has[q] ? std::string() : G(design[q]);
    m_bSame[static_cast<size_t>(q)] = !has[q];
  }
  const int faf = static_cast<int>(type.FAFUnit);
  // A unit outside 0 to 3 is shown as an empty text, which also keeps the table from being read
  // out of bounds.
  m_sFreshAirUnit = faf >= 0 && faf < 4 ? kFreshAirUnits[faf] : "";
  m_iPersonUnit = static_cast<int>(type.PersonUnit);
  m_iLightUnit = static_cast<int>(type.LightUnit);
  m_iEquipUnit = static_cast<int>(type.EquipUnit);
  // Zone type 0 stands for a cooled room, so this box is the inverse of the number; GetData writes
  // 0 or 1 back accordingly.
  m_bCooling = type.eZoneType == 0;
  m_bHeating = type.GetHeating() != 0;
}

// Works in two passes: the first reads the texts into optionals, the second writes them to the
// room type. An optional left empty means that the row was passed over, which is different from a
// typed zero.
bool CPageRoomType::GetData(CPrRoomType& type, std::string* refusal) const {
  // The typed numbers are read whole before anything is stored: one that is not a number leaves the
  // room type as it was and names the field and the text.
  const std::string refName = GetRefBuildTypeName2();
  const std::string designName = GetDesignBuildTypeName2();
  FieldNumberReader numbers;
  std::array<std::optional<double>, kCount> refValue, designValue;
  for (int q = 0; q < kCount; ++q) {
    const std::string& text = m_sRef[static_cast<size_t>(q)];
    const int field = SpaceFieldOf(q);
    // An empty field stays empty until a value is typed.
    if (field && Trim(text).empty() && !type.HasFieldValue(static_cast<CPrRoomType::SpaceField>(field), false))
      continue;
    // The column name is put before the row label, so a message tells the reference field from the
    // design field of the same quantity.
    refValue[static_cast<size_t>(q)] = numbers.Number(refName + kRoomTypeLabels[q], text);
  }
  for (int q = 0; q < kCount; ++q) {
    // These two cases leave designValue empty. The last loop of this function must go on treating
    // the same rows separately, because it dereferences the optional of every other row.
    if ((q == kLight && m_bWholeEnergy) || m_bSame[static_cast<size_t>(q)])
      continue;
    designValue[static_cast<size_t>(q)] = numbers.Number(designName + kRoomTypeLabels[q], m_sDesign[static_cast<size_t>(q)]);
  }
  // No member of the room type has been written up to this point, and no refusal can happen after
  // it.
  if (numbers.Refused()) {
    if (refusal)
      *refusal = numbers.Joined("\n");
    return false;
  }
  const std::vector<std::string>& names = CVesStdSetting::g_stdSet.GetBldUseTyNameArr();
  int index = m_iBldgType;
  // An index outside the combo is taken as the last entry, the same fallback as in SetData. If
  // there are no entries it becomes -1 and the building type stays as it is.
  if (index < 0 || index >= static_cast<int>(m_bldgPositions.size()))
    index = static_cast<int>(m_bldgPositions.size()) - 1;
  if (index >= 0) {
    const int position = m_bldgPositions[static_cast<size_t>(index)];
    // The positions were collected in the constructor while the names are fetched now, so the
    // position is checked against the present length of the list.
    if (position >= 0 && position < static_cast<int>(names.size()))
      type.SetBldgType(names[static_cast<size_t>(position)]);
  }
  // The pointers keep the row order of SetData, so row q writes the same quantity that it was
  // loaded from.
  double* ref[kCount] = {&type.SummerT, &type.WinterT, &type.SummerFa, &type.WinterFa,
                         &type.FreshAirFlow, &type.People, &type.Light, &type.Equip};
  for (int q = 0; q < kCount; ++q) {
    if (!refValue[static_cast<size_t>(q)])
      continue;
    *ref[q] = *refValue[static_cast<size_t>(q)];
    // Goes together with the assignment above: a typed value ends the empty state of the field,
    // which SetData would otherwise show as blank.
    if (const int field = SpaceFieldOf(q))
      type.FillField(static_cast<CPrRoomType::SpaceField>(field));
  }
  int faf = 1; // any other text: per person
  // The fresh air unit is kept as text, so its number is found by comparison: the text equal to
  // kFreshAirUnits[2] gives 2.
  for (int u = 0; u < 4; ++u)
    if (m_sFreshAirUnit == kFreshAirUnits[u])
      faf = u;
  // Casting to the member's own type lets a plain combo index be assigned whatever type the unit
  // is declared with.
  type.FAFUnit = static_cast<decltype(type.FAFUnit)>(faf);
  type.EquipUnit = static_cast<decltype(type.EquipUnit)>(m_iEquipUnit);
  type.LightUnit = static_cast<decltype(type.LightUnit)>(m_iLightUnit);
  type.PersonUnit = static_cast<decltype(type.PersonUnit)>(m_iPersonUnit);
  type.SetHeating(m_bHeating ? 1 : 0);
  type.eZoneType = m_bCooling ? 0 : 1;
  using Setter = void (*)(CPrRoomType&, double);
  using Clearer = void (*)(CPrRoomType&);
  // The lambdas capture nothing and so convert to plain function pointers, which lets row q pick
  // its setter by index. Both this table and the one for clearing must keep the row order.
  const Setter set[kCount] = {
      [](CPrRoomType& t, double v) { t.SetSummerTempDesign(v); },
      [](CPrRoomType& t, double v) { t.SetWinterTempDesign(v); },
      [](CPrRoomType& t, double v) { t.SetSummerDampDesign(v); },
      [](CPrRoomType& t, double v) { t.SetWinterDampDesign(v); },
      [](CPrRoomType& t, double v) { t.SetFreshAirFlowDesign(v); },
      [](CPrRoomType& t, double v) { t.SetPeopleNumDesign(v); },
      [](CPrRoomType& t, double v) { t.SetLightQDesign(v); },
      [](CPrRoomType& t, double v) { t.SetEquipQDesign(v); }};
  const Clearer clear[kCount] = {
      [](CPrRoomType& t) { t.ClearSummerTempDesign(); },
      [](CPrRoomType& t) { t.ClearWinterTempDesign(); },
      [](CPrRoomType& t) { t.ClearSummerDampDesign(); },
      [](CPrRoomType& t) { t.ClearWinterDampDesign(); },
      [](CPrRoomType& t) { t.ClearFreshAirFlowDesign(); },
      [](CPrRoomType& t) { t.ClearPeopleNumDesign(); },
      [](CPrRoomType& t) { t.ClearLightQDesign(); },
      [](CPrRoomType& t) { t.ClearEquipQDesign(); }};
  for (int q = 0; q < kCount; ++q) {
    if (q == kLight && m_bWholeEnergy)
      continue; // the lighting page owns it
    // A ticked row removes the design value instead of storing a copy of the reference, so the
    // next SetData finds none and ticks the box again.
    if (m_bSame[static_cast<size_t>(q)])
      clear[q](type);
    else
      set[q](type, *designValue[static_cast<size_t>(q)]);
  }
  return true;
}

// Runs in both directions, depending on pDX. The fresh air unit travels as text while the other
// three units travel as list indexes, which is why GetData has to look up the first and can cast
// the others.
void CPageRoomType::DoDataExchange(CDataExchange* pDX) {
  ETSLayoutPropertyPage::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_BLDG_TYPE, m_iBldgType);
  for (int q = 0; q < kCount; ++q) {
    DDX_Text(pDX, kRefIds[q], m_sRef[static_cast<size_t>(q)]);
    DDX_Text(pDX, kDesignIds[q], m_sDesign[static_cast<size_t>(q)]);
    DDX_Check(pDX, kSameIds[q], m_bSame[static_cast<size_t>(q)]);
  }
  DDX_CBString(pDX, IDC_FAF_UNIT, m_sFreshAirUnit);
  DDX_CBIndex(pDX, IDC_PERSON_UNIT, m_iPersonUnit);
  DDX_CBIndex(pDX, IDC_LIGHT_UNIT, m_iLightUnit);
  DDX_CBIndex(pDX, IDC_EQUIP_UNIT, m_iEquipUnit);
  DDX_Check(pDX, IDC_COOLING, m_bCooling);
  DDX_Check(pDX, IDC_HEATING, m_bHeating);
}

bool CPageRoomType::OnInitDialog() {
  // The entries have to be in place before the base OnInitDialog, because the exchange selects the
  // building type by index and an empty list has nothing to select.
  if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_BLDG_TYPE)))
    for (const std::string& alias : m_bldgAliases)
      combo->AddString(alias);
  ETSLayoutPropertyPage::OnInitDialog();
  if (m_pRoomType)
    Show();
  return true;
}

// Sets which controls can be used; which of them are visible is left to ApplyVisibility. In a
// residential project the building type is fixed. In whole-energy mode the lighting row is locked,
// as the lighting page edits that value.
void CPageRoomType::UpdateControls() {
  if (!IsWindow())
    return;
  if (CWnd* w = GetDlgItem(IDC_BLDG_TYPE))
    w->EnableWindow(ProjectType() != CCurEnvSetting::PT_RESIDENTIAL);
  for (int q = 0; q < kCount; ++q) {
    if (CWnd* w = GetDlgItem(kRefIds[q]))
      w->EnableWindow(!(q == kLight && m_bWholeEnergy));
    if (CWnd* w = GetDlgItem(kDesignIds[q]))
      w->EnableWindow(!(q == kLight && m_bWholeEnergy));
    if (CWnd* w = GetDlgItem(kSameIds[q]))
      w->EnableWindow(!(q == kLight && m_bWholeEnergy));
  }
}

// Shows or hides the columns and rows for the current settings, then refreshes captions and unit
// texts. It reads the unit combos and may change m_bSame, so callers have to fill the controls
// before the call.
void CPageRoomType::ApplyVisibility() {
  if (!IsWindow())
    return;
  auto show = [this](int id, bool on) {
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(on ? SW_SHOW : SW_HIDE);
  };
  // One condition governs the whole design column, including its frame, caption, edits and unit
  // texts.
  const bool designShown = veskSet.IsTARN() != 0 || m_bWholeEnergy;
  show(IDC_DESIGN_GROUP, designShown);
  show(IDC_DESIGN_CAPTION, designShown);
  for (int q = 0; q < kCount; ++q)
    show(kDesignIds[q], designShown);
  for (int id : kDesignUnitIds)
    show(id, designShown);
  const bool noReference =
      IsRefBudSpaceParaFromDesigned() != 0 || static_cast<int>(GetDornCalGoal()) == kGoalWithoutReference;
  show(IDC_REF_GROUP, !noReference);
  show(IDC_REF_CAPTION, !noReference);
  for (int q = 0; q < kCount; ++q) {
    // Without a reference column nothing can be equal to it, so every tick is dropped and GetData
    // will store the design values as values of their own. Only the members change here; the boxes
    // follow with the next UpdateData(false).
    if (noReference)
      m_bSame[static_cast<size_t>(q)] = false;
    // The box compares the two columns, so it is shown only when both of them are.
    show(kSameIds[q], !noReference && designShown);
  }
  // Has to come after the column switches above, which would otherwise show these rows again. It
  // hides everything from the fresh air row down and leaves temperatures and humidities visible.
  if (!IsCalSpaceNR()) {
    for (int q = kFreshAir; q < kCount; ++q) {
      show(10281 + q, false);
      show(kRefIds[q], false);
      show(kDesignIds[q], false);
      show(kSameIds[q], false);
    }
    for (int id : {IDC_FAF_UNIT, IDC_PERSON_UNIT, IDC_LIGHT_UNIT, IDC_EQUIP_UNIT})
      show(id, false);
    for (int id : kDesignUnitIds)
      show(id, false);
  }
  // A ticked design box is read-only rather than disabled; OnCommand keeps its text equal to the
  // reference.
  for (int q = 0; q < kCount; ++q)
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(kDesignIds[q])))
      edit->SetReadOnly(m_bSame[static_cast<size_t>(q)]);
  // Captions.
  const std::string ref = GetRefBuildTypeName2();
  if (CWnd* w = GetDlgItem(IDC_DESIGN_CAPTION))
    w->SetWindowText(std::string(GetDesignBuildTypeName2()) + "：");
  if (CWnd* w = GetDlgItem(IDC_REF_CAPTION))
    w->SetWindowText(ref + "：");
  for (int id : kSameIds)
    if (CWnd* w = GetDlgItem(id))
      w->SetWindowText("与" + ref + "同");
  // Unit texts of the design column.
  const int unitCombos[] = {IDC_FAF_UNIT, IDC_PERSON_UNIT, IDC_LIGHT_UNIT, IDC_EQUIP_UNIT};
  // unitCombos and kDesignUnitIds are paired by index. The design column has no unit combo of its
  // own and repeats the text chosen in the reference column.
  for (int i = 0; i < 4; ++i)
    if (CWnd* combo = GetDlgItem(unitCombos[i]); combo && GetDlgItem(kDesignUnitIds[i])) {
      std::string text;
      combo->GetWindowText(text);
      GetDlgItem(kDesignUnitIds[i])->SetWindowText(text);
    }
}

// Loads the room type and brings the window up to date. Without a window only the members are set,
// and OnInitDialog calls this again once the controls exist.
void CPageRoomType::Show() {
  if (!m_pRoomType)
    return;
  SetData(*m_pRoomType);
  if (!IsWindow())
    return;
  // The first exchange must precede ApplyVisibility, which copies the text of the unit combos. The
  // second one passes on the ticks that ApplyVisibility may have removed.
  UpdateData(false);
  UpdateControls();
  ApplyVisibility();
  UpdateData(false);
}

// Takes the room type as a parameter, so the target need not be the one set as m_pRoomType.
// Without a window the members are stored as they stand.
bool CPageRoomType::Store(CPrRoomType& type) {
  if (IsWindow())
    UpdateData(true);
  std::string refusal;
  if (GetData(type, &refusal))
    return true;
  AfxMessageBox(refusal + "\n请输入数值。");
  return false;
}

bool CPageRoomType::OnSetActive() {
  if (m_pRoomType)
    Show();
  return ETSLayoutPropertyPage::OnSetActive();
}

bool CPageRoomType::OnKillActive() {
  // GetData reads the members, so this relies on the base call, which in MFC moves the controls
  // into them. A refused number returns false and keeps the user on the page with the text still
  // there.
  if (!ETSLayoutPropertyPage::OnKillActive())
    return false;
  std::string refusal;
  if (m_pRoomType && !GetData(*m_pRoomType, &refusal)) {
    AfxMessageBox(refusal + "\n请输入数值。");
    return false;
  }
  return true;
}

// Handles ticks, typing in a reference box and changes of unit; everything else goes to the base
// class.
bool CPageRoomType::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  for (int q = 0; q < kCount; ++q) {
    if (id == kSameIds[q] && code == BN_CLICKED) {
      // Fetches the new tick and the latest reference text before they are used. With 26 as
      // reference and 25 as design, ticking turns the design text to 26; unticking leaves 26 there
      // as the starting value.
      UpdateData(true);
      if (m_bSame[static_cast<size_t>(q)])
        m_sDesign[static_cast<size_t>(q)] = m_sRef[static_cast<size_t>(q)];
      // Comes before UpdateData(false), so that ticks it removes reach the boxes in the same pass.
      ApplyVisibility();
      UpdateData(false);
      return true;
    }
    // While the row is ticked, each change of the reference text is copied straight into the
    // design box. Working on the window text avoids a full exchange, which would rewrite the box
    // being typed in. The copy raises a change for the design id, which no branch here handles, so
    // it does not loop.
    if (id == kRefIds[q] && code == EN_CHANGE && m_bSame[static_cast<size_t>(q)]) {
      if (CWnd* ref = GetDlgItem(id); ref && GetDlgItem(kDesignIds[q])) {
        std::string text;
        ref->GetWindowText(text);
        GetDlgItem(kDesignIds[q])->SetWindowText(text);
      }
      return true;
    }
  }
  // The new unit has to appear beside the design column, and ApplyVisibility is what copies that
  // text.
  if (code == CBN_SELCHANGE && (id == IDC_FAF_UNIT || id == IDC_PERSON_UNIT || id == IDC_LIGHT_UNIT || id == IDC_EQUIP_UNIT)) {
    ApplyVisibility();
    return true;
  }
  return ETSLayoutPropertyPage::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// CPageRoomTypePilk

CPageRoomTypePilk::CPageRoomTypePilk() : ETSLayoutPropertyPage(IDD) { EnsurePageRoomTypeTemplates(); }

// The list must stay in step with OnInitDialog, which deletes entry 4 from the combo for public
// projects.
std::vector<std::string> CPageRoomTypePilk::OfferedBuildingTypes() const {
  std::vector<std::string> types(std::begin(kBuildingTypes), std::end(kBuildingTypes));
  if (ProjectType() == CCurEnvSetting::PT_PUBLIC)
    types.pop_back(); // "居住建筑"
  return types;
}

void CPageRoomTypePilk::SetData(const CPrRoomType& type) {
  for (int i = 0; i < 5; ++i)
    if (type.GetBldgType() == kBuildingTypes[i])
      m_iBldgType = i;
  // A field the standard's space file left empty shows empty, not the program's default.
  auto shown = [&type](CPrRoomType::SpaceField field, double value) {
    // Used for the four quantities with a space field; the rest are shown as numbers
    // unconditionally.
    return type.HasFieldValue(field, false) ? G(value) : std::string();
  };
  m_sEquip = shown(CPrRoomType::kFieldEquip, type.Equip);
  m_sPeople = G(type.People);
  m_sLight = shown(CPrRoomType::kFieldLight, type.Light);
  m_sMassCo = G(type.MassCo);
  m_sSummerT = shown(CPrRoomType::kFieldSummerTemp, type.SummerT);
  m_sWinterT = shown(CPrRoomType::kFieldWinterTemp, type.WinterT);
  m_sSummerFa = G(type.SummerFa);
  m_sWinterFa = G(type.WinterFa);
  m_sFreshAir = G(type.FreshAirFlow);
  m_sOWet = G(type.OWet);
  m_sOCold = G(type.OCold);
  m_sOHeat = G(type.OHeat);
  m_sInterModiCo = G(type.InterModiCo);
  m_sLightModiCo = G(type.LightModiCo);
  m_sOtherModiCo = G(type.OtherModiCo);
  m_iEquipUnit = static_cast<int>(type.EquipUnit);
  m_iPersonUnit = static_cast<int>(type.PersonUnit);
  m_iLightUnit = static_cast<int>(type.LightUnit);
  m_iFafUnit = static_cast<int>(type.FAFUnit);
  m_iOWetUnit = static_cast<int>(type.OWetUnit);
  m_iOColdUnit = static_cast<int>(type.OColdUnit);
  m_iOHeatUnit = static_cast<int>(type.OHeatUnit);
  m_bEquipWC = type.EquipWC != 0;
  // Labour level and luminaire type count from 1 in the room type and from 0 in the combos: level
  // 3 selects index 2, "轻劳动". GetData adds the 1 back.
  m_iLabLev = type.LabLev - 1;
  m_iLightType = type.LightType - 1;
  // A group with a day schedule runs all day.
  m_iEquipST = type.EquipDaySch.empty() ? type.EquipST : 0;
  // All day means hours 0 to 23, as the combos offer the hours 0 to 23. The same pair is used for
  // occupancy and lighting below.
  m_iEquipET = type.EquipDaySch.empty() ? type.EquipET : 23;
  m_iPersonST = type.BodyDaySch.empty() ? type.PersonST : 0;
  m_iPersonET = type.BodyDaySch.empty() ? type.PersonET : 23;
  m_iLightST = type.LightDaySch.empty() ? type.iLightStartTime : 0;
  m_iLightET = type.LightDaySch.empty() ? type.iLightEndTime : 23;
  m_bCooling = type.GetCooling() != 0;
  m_bHeating = type.GetHeating() != 0;
}

bool CPageRoomTypePilk::GetData(CPrRoomType& type, std::string* refusal) const {
  // The typed numbers are read whole before anything is stored (see CPageRoomType::GetData).
  FieldNumberReader numbers;
  // An empty field stays empty until a value is typed.
  auto optional = [&](CPrRoomType::SpaceField field, const char* name, const std::string& text) -> std::optional<double> {
    // A blank text is passed over only while the field has no value. If the field already has one,
    // the blank goes to the number reader like any other text.
    if (Trim(text).empty() && !type.HasFieldValue(field, false))
      return std::nullopt;
    return numbers.Number(name, text);
  };
  const std::optional<double> summerT = optional(CPrRoomType::kFieldSummerTemp, "夏季设计室温", m_sSummerT);
  const std::optional<double> winterT = optional(CPrRoomType::kFieldWinterTemp, "冬季设计室温", m_sWinterT);
  const std::optional<double> equip = optional(CPrRoomType::kFieldEquip, "设备得热", m_sEquip);
  const std::optional<double> light = optional(CPrRoomType::kFieldLight, "灯散热量", m_sLight);
  // These quantities have no empty state, so their texts are always read.
  const double summerFa = numbers.Number("夏季设计湿度", m_sSummerFa);
  const double winterFa = numbers.Number("冬季设计湿度", m_sWinterFa);
  const double freshAir = numbers.Number("新风量", m_sFreshAir);
  const double people = numbers.Number("人员密度", m_sPeople);
  const double massCo = numbers.Number("集群系数", m_sMassCo);
  const double oWet = numbers.Number("其它湿负荷", m_sOWet);
  const double oCold = numbers.Number("其它冷负荷", m_sOCold);
  const double oHeat = numbers.Number("其它热负荷", m_sOHeat);
  const double interModiCo = numbers.Number("间隙附加系数", m_sInterModiCo);
  const double lightModiCo = numbers.Number("轻型附加系数", m_sLightModiCo);
  const double otherModiCo = numbers.Number("其它附加系数", m_sOtherModiCo);
  // The one exit for bad numbers; below this point the room type is changed step by step without
  // any way back.
  if (numbers.Refused()) {
    if (refusal)
      *refusal = numbers.Joined("\n");
    return false;
  }
  // An index outside the five entries, such as -1 for no selection, leaves the building type
  // unchanged.
  if (m_iBldgType >= 0 && m_iBldgType < 5)
    type.SetBldgType(kBuildingTypes[m_iBldgType]);
  // Writes the number and marks the field as filled in one step. When nothing was typed it does
  // neither, so an empty field remains empty.
  auto take = [&type](CPrRoomType::SpaceField field, const std::optional<double>& typed, double& value) {
    if (!typed)
      return;
    value = *typed;
    type.FillField(field);
  };
  take(CPrRoomType::kFieldSummerTemp, summerT, type.SummerT);
  take(CPrRoomType::kFieldWinterTemp, winterT, type.WinterT);
  type.SummerFa = summerFa;
  type.WinterFa = winterFa;
  type.FreshAirFlow = freshAir;
  type.People = people;
  take(CPrRoomType::kFieldEquip, equip, type.Equip);
  take(CPrRoomType::kFieldLight, light, type.Light);
  // The day-schedule combos stand on "[空]": the groups run by their hours.
  type.EquipDaySch.clear();
  // Clearing the schedules matters for the next SetData: a name left here would make it show 0 to
  // 23 instead of the hours stored below.
  type.BodyDaySch.clear();
  type.LightDaySch.clear();
  // A combo index can be stored as the hour itself, because OnInitDialog adds the hours 0 to 23 in
  // order: index 8 is "8".
  type.EquipST = m_iEquipST;
  type.EquipET = m_iEquipET;
  type.PersonST = m_iPersonST;
  type.PersonET = m_iPersonET;
  type.iLightStartTime = m_iLightST;
  type.iLightEndTime = m_iLightET;
  type.EquipWC = m_bEquipWC ? 1 : 0;
  type.MassCo = massCo;
  type.LabLev = m_iLabLev + 1;
  type.LightType = m_iLightType + 1;
  // As on the other page, the list order of each unit combo equals the numbering of the unit. Here
  // the fresh air unit is an index too and needs no text comparison.
  type.EquipUnit = static_cast<decltype(type.EquipUnit)>(m_iEquipUnit);
  type.PersonUnit = static_cast<decltype(type.PersonUnit)>(m_iPersonUnit);
  type.LightUnit = static_cast<decltype(type.LightUnit)>(m_iLightUnit);
  type.FAFUnit = static_cast<decltype(type.FAFUnit)>(m_iFafUnit);
  type.OWetUnit = static_cast<decltype(type.OWetUnit)>(m_iOWetUnit);
  type.OColdUnit = static_cast<decltype(type.OColdUnit)>(m_iOColdUnit);
  type.OHeatUnit = static_cast<decltype(type.OHeatUnit)>(m_iOHeatUnit);
  type.OWet = oWet;
  type.OCold = oCold;
  type.OHeat = oHeat;
  type.InterModiCo = interModiCo;
  type.LightModiCo = lightModiCo;
  type.OtherModiCo = otherModiCo;
  type.SetCooling(m_bCooling ? 1 : 0);
  type.SetHeating(m_bHeating ? 1 : 0);
  return true;
}

// The bare ids are those of the field table in the template function and must be changed in both
// places. The day-schedule combos 10101 to 10103 are left out on purpose of the exchange, so no
// member holds their selection.
void CPageRoomTypePilk::DoDataExchange(CDataExchange* pDX) {
  ETSLayoutPropertyPage::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_BLDG_TYPE, m_iBldgType);
  DDX_Text(pDX, 10049, m_sEquip);
  DDX_CBIndex(pDX, 1005, m_iEquipUnit);
  DDX_CBIndex(pDX, 10085, m_iEquipST);
  DDX_CBIndex(pDX, 10086, m_iEquipET);
  DDX_Check(pDX, 10084, m_bEquipWC);
  DDX_Text(pDX, 10047, m_sPeople);
  DDX_CBIndex(pDX, 1006, m_iPersonUnit);
  DDX_CBIndex(pDX, 10087, m_iPersonST);
  DDX_CBIndex(pDX, 10088, m_iPersonET);
  DDX_Text(pDX, 10089, m_sMassCo);
  DDX_CBIndex(pDX, 10090, m_iLabLev);
  DDX_Text(pDX, 10048, m_sLight);
  DDX_CBIndex(pDX, 1008, m_iLightUnit);
  DDX_CBIndex(pDX, 10091, m_iLightST);
  DDX_CBIndex(pDX, 10092, m_iLightET);
  DDX_CBIndex(pDX, 10093, m_iLightType);
  DDX_Text(pDX, 10043, m_sSummerT);
  DDX_Text(pDX, 10044, m_sWinterT);
  DDX_Text(pDX, 10045, m_sSummerFa);
  DDX_Text(pDX, 10051, m_sWinterFa);
  DDX_Text(pDX, 10046, m_sFreshAir);
  DDX_CBIndex(pDX, 1009, m_iFafUnit);
  DDX_Text(pDX, 10094, m_sOWet);
  DDX_CBIndex(pDX, 1010, m_iOWetUnit);
  DDX_Text(pDX, 10095, m_sOCold);
  DDX_CBIndex(pDX, 1011, m_iOColdUnit);
  DDX_Text(pDX, 10096, m_sOHeat);
  DDX_CBIndex(pDX, 1012, m_iOHeatUnit);
  DDX_Text(pDX, 10097, m_sInterModiCo);
  DDX_Text(pDX, 10099, m_sLightModiCo);
  DDX_Text(pDX, 10098, m_sOtherModiCo);
  DDX_Check(pDX, 10192, m_bCooling);
  DDX_Check(pDX, 10193, m_bHeating);
}

bool CPageRoomTypePilk::OnInitDialog() {
  if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_BLDG_TYPE)); combo && ProjectType() == CCurEnvSetting::PT_PUBLIC) {
    // Has to happen before the data exchange. Entry 4 is the last one, so the other indexes keep
    // their meaning, and a member still at 4 is moved to 0 because that entry no longer exists.
    combo->DeleteString(4);
    if (m_iBldgType == 4)
      m_iBldgType = 0;
  }
  // The hours are added in ascending order starting at 0, which is what makes index and hour the
  // same number.
  for (int id : {10085, 10086, 10087, 10088, 10091, 10092})
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id)))
      for (int h = 0; h < 24; ++h)
        combo->AddString(std::to_string(h));
  for (int id : {10101, 10102, 10103}) {
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id));
    if (!combo)
      continue;
    // The selected text is remembered before the list is emptied and looked up afterwards, because
    // its index may differ in the new list.
    const std::string kept = combo->GetCurSel() >= 0 ? combo->GetLBText(combo->GetCurSel()) : std::string();
    combo->ResetContent();
    // Added first so that index 0 stands for no schedule; the fallback below and Show both select
    // it by that number.
    combo->AddString(kNoDaySchedule);
    // Without a work set the combo offers only the entry for no schedule.
    if (TWorkSet* ws = GetCurWorkSet())
      for (int i = 0; i < ws->m_daySchMgr.Length(); ++i)
        combo->AddString(ws->m_daySchMgr[i]->GetName());
    const int at = kept.empty() ? -1 : combo->FindStringExact(-1, kept);
    combo->SetCurSel(at >= 0 ? at : 0);
  }
  ETSLayoutPropertyPage::OnInitDialog();
  if (m_pRoomType)
    Show();
  return true;
}

// Locks the building type in residential projects and hides the apply button each time the page is
// shown.
void CPageRoomTypePilk::UpdateControls() {
  if (!IsWindow())
    return;
  if (CWnd* w = GetDlgItem(IDC_BLDG_TYPE))
    w->EnableWindow(ProjectType() != CCurEnvSetting::PT_RESIDENTIAL);
  if (CWnd* w = GetDlgItem(IDC_APPLY))
    w->ShowWindow(SW_HIDE);
}

void CPageRoomTypePilk::Show() {
  if (!m_pRoomType)
    return;
  SetData(*m_pRoomType);
  if (!IsWindow())
    return;
  // The exchange does not cover the day-schedule combos, so they are put back to entry 0
  // separately. That agrees with GetData, which clears the schedule names.
  UpdateData(false);
  for (int id : {10101, 10102, 10103})
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id)))
      combo->SetCurSel(0);
  UpdateControls();
}

// Same course as CPageRoomType::Store: controls into members when there is a window, then GetData,
// with a message box on refusal.
bool CPageRoomTypePilk::Store(CPrRoomType& type) {
  if (IsWindow())
    UpdateData(true);
  std::string refusal;
  if (GetData(type, &refusal))
    return true;
  AfxMessageBox(refusal + "\n请输入数值。");
  return false;
}

bool CPageRoomTypePilk::OnSetActive() {
  if (m_pRoomType)
    Show();
  return ETSLayoutPropertyPage::OnSetActive();
}

bool CPageRoomTypePilk::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_APPLY && HIWORD(wParam) == BN_CLICKED) {
    // The request goes two levels up, past the direct parent to the window that owns it. If either
    // is missing nothing is sent, but the click still counts as handled.
    if (CWnd* parent = GetParent())
      if (CWnd* library = parent->GetParent())
        library->SendMessage(WM_APPLY_TO_ROOMS, 0, 0);
    return true;
  }
  return ETSLayoutPropertyPage::OnCommand(wParam, lParam);
}
