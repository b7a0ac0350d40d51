// COtherParaGrid.cpp - the rows of the other building parameters, their show rules and value maps.
#include "project/COtherParaGrid.h"

#include "project/CProjectSettingPage.h"

#include "app/CurWorkSet.h"
#include "app/TextHelpers.h"
#include "foundation/CSCellComboEx.h"
#include "foundation/StrArr.h"
#include "model/StdPredicates.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "draftkernel/CSGridCell.h"
#include "draftkernel/CSGridCol.h"
#include "draftkernel/CSGridTreeRow.h"

#include "base/NumberText.h"
#include "base/Text.h"

#include "ui/MessageBoxService.h"

#include <cmath>
#include <optional>

namespace {

// Shows building parameters as editable text rows and turns the texts back into stored codes.
// Build reads the settings and the working set into items, FillGrid makes rows for the visible
// ones, CommitTexts copies edited cells back into the items, and Apply maps them to setter calls.
// Apply reads the items and not the cells, so CanApply or CommitTexts has to run first. The row
// name is the key that joins Build, the number checks and Apply, so a renamed row must change in
// all of them.
constexpr double kPi = 3.14159265358979323846;
constexpr const char* kInOutRow = "室内外高差";
constexpr const char* kInOutTip =
    "室内外高差用法：1，用来计算地面K；2，若小于-300并且一层的外墙没有设置地下比例时，自动计算地下比例；";
constexpr const char* kYesNo = "是|否";

bool EqualNoCase(const std::string& a, const char* b) { return AsciiLower(a) == AsciiLower(b); }
const char* YesNo(bool on) { return on ? "是" : "否"; }
bool IsYes(const std::string& text) { return EqualNoCase(text, "是"); }

// The index of `text` among the texts (letter case ignored); `fallback` when none matches.
int IndexOfText(const std::string& text, std::initializer_list<const char*> texts, int fallback) {
  // The position found is the code to store, so callers must list the texts in code order: "轻型"
  // among "重型", "中型", "轻型" gives 2.
  int i = 0;
  for (const char* t : texts) {
    if (EqualNoCase(text, t))
      return i;
    ++i;
  }
  return fallback;
}

// The rows whose value is a number the user types; `whole` for a whole number.
struct SNumberRow {
  const char* name;
  bool whole;
};
// Being listed here is what makes a row subject to the number checks, both while editing and
// before saving. The names must equal those given in Build.
constexpr SNumberRow kNumberRows[] = {{"主朝向角度", false}, {kInOutRow, true}, {"周边屋顶宽", false}};

const SNumberRow* NumberRowOf(const std::string& name) {
  for (const SNumberRow& r : kNumberRows)
    if (name == r.name)
      return &r;
  return nullptr;
}

// The refusal of a number row's text ("" when it reads whole).
std::string RefusalOf(const SNumberRow& row, const std::string& text) {
  // The parsed number is dropped; only the refusal text matters here.
  std::string refusal;
  if (row.whole)
    ReadFieldInt(row.name, text, &refusal);
  else
    ReadFieldNumber(row.name, text, &refusal);
  return refusal;
}

} // namespace

void SParaEditor::Set(int editorKind, const char* choiceText) {
  kind = editorKind;
  // Drops earlier choices, so the editor can be set again. "是|否" then gives two choices.
  choices.clear();
  if (choiceText)
    StrToStrArr(choiceText, choices, '|');
}

COtherParaGrid::COtherParaGrid() : CSGrid(1) {
  AppendColumn("属性", 210);
  AppendColumn("值", 50);
  GetCol(0)->SetReadOnly();
}

void COtherParaGrid::Build(const CVesStdSetting& std, CCurEnvSetting* settings) {
  // Grid rows point at these items, so after this line they dangle until FillGrid replaces them;
  // Refresh therefore calls both in turn. An early return below leaves the grid empty.
  m_groups.clear();
  TWorkSet* ws = GetCurWorkSet();
  if (!ws || !settings)
    return;
  // The project page, when attached, takes precedence over the stored settings for both the city
  // and the building type.
  const std::string city = m_pPrjPage ? m_pPrjPage->GetCity() : settings->GetCity();
  const bool jiangsu = city.find("江苏") != std::string::npos;
  const bool residential = m_pPrjPage ? !m_pPrjPage->IsPublicBuilding() : settings->GetProjectType() == 1;
  // With a valid set the bit decides both ways: it can show a row whose own rule is false and hide
  // one whose rule is true.
  const bool ctrlValid = std.IfCtrlShowFlagValid();
  const bool active = IfShowActiveBldEnclSeriesPro(std);
  // Shown by the control-show bit when the standard has a valid set, else by the row's own rule.
  auto shown = [&](bool byDefault, int bit) { return ctrlValid ? std.HasCtrlShowFlag(bit) : byDefault; };

  auto group = [&](const char* name) {
    m_groups.push_back(std::make_unique<SParaGroup>());
    m_groups.back()->name = name;
    // The pointer stays good when m_groups grows, because the vector moves the owning pointers and
    // not the groups.
    return m_groups.back().get();
  };
  auto row = [](SParaGroup* g, const char* name, std::string value, int kind, const char* choices, bool visible) {
    auto item = std::make_unique<SParaItem>();
    item->name = name;
    item->value = std::move(value);
    item->editor.Set(kind, choices);
    // Hidden rows are built as well; FillGrid and Apply skip them by this flag.
    item->visible = visible ? 1 : 0;
    g->items.push_back(std::move(item));
  };

  // In these tables the last text also stands for any stored value outside the listed codes.
  static const char* kStorey[] = {"按≤3层计算", "按4~5层计算", "按≥6层计算", "按实际楼层计算"};
  static const char* kSun[] = {"直接受益式", "集热蓄热墙式（有通风孔）", "集热蓄热墙式（无通风孔）", "附加阳光间式"};
  static const char* kWeight[] = {"重型", "中型", "轻型", "自动计算确定"};

  SParaGroup* bld = group("建筑设置");
  row(bld, "体形特征", settings->GetBuildingType() == 1 ? "条形" : "点状", 4, "条形|点状", shown(residential, 4));
  row(bld, "建筑朝向", settings->GetBldgOrient() != 0 ? "东西" : "南北", 4, "南北|东西", shown(jiangsu, 8));
  // Stored in radians and edited in degrees with one decimal: pi / 2 shows as 90. Apply converts
  // back.
  row(bld, "主朝向角度", DoubleToStr(settings->GetMainAngle() * 180.0 / kPi, 1, true), 0, nullptr,
      shown(std.GetOrientMethod() == 1, 16));
  // Codes 0 to 2 index the table; any other value shows "自动计算确定", which Apply stores as 3.
  const int weight = settings->GetBldgWeightType();
  row(bld, "建筑物重量级别", kWeight[weight >= 0 && weight <= 2 ? weight : 3], 4, "重型|中型|轻型|自动计算确定",
      shown(jiangsu, 32));
  const int activeFlag = ws->GetActiveBldFlg();
  row(bld, "被动主动建筑", activeFlag == 1 ? "主动建筑I类" : activeFlag == 2 ? "主动建筑II类" : "被动建筑", 4,
      "被动建筑|主动建筑I类|主动建筑II类", shown(active, 0x8000));
  row(bld, "围护结构系列", ws->GetEnclSeriesFlg() == 2 ? "系列二" : "系列一", 4, "系列一|系列二",
      shown(active, 0x10000));
  row(bld, "顶层阁楼空间", ws->GetTopLivingSpcFlg() != 0 ? "居住" : "非居住", 4, "非居住|居住", shown(active, 0x20000));
  // Codes 0 to 2 name a storey range. A stored -1 picks index 3, "按实际楼层计算", and Apply turns that
  // text back into -1.
  const int storey = ws->GetJSCalcStoreyFlag();
  row(bld, "体形系数超标时计算楼层", kStorey[storey >= 0 && storey <= 2 ? storey : 3], 4,
      "按≤3层计算|按4~5层计算|按≥6层计算|按实际楼层计算", shown(active, 0x40000));
  // These codes start at 1, hence the shift: 2 shows kSun[1], while 4 and any value outside 1 to 3
  // show kSun[3]. The row's visibility comes from its own rule alone, without a control-show bit.
  const int sun = ws->GetXZSunEgMode();
  row(bld, "太阳能集热方式", kSun[sun >= 1 && sun <= 3 ? sun - 1 : 3], 4,
      "直接受益式|集热蓄热墙式（有通风孔）|集热蓄热墙式（无通风孔）|附加阳光间式", IfShowXZSunEgModePro(std));

  SParaGroup* model = group("模型计算");
  row(model, "楼梯间采暖", YesNo(settings->GetBitInf(CCurEnvSetting::BI_STAIRWELL_HEATED)), 4, kYesNo,
      shown(residential, 64));
  row(model, "楼梯间不封闭", YesNo(settings->IsStairWellNotClosed()), 4, kYesNo, shown(jiangsu, 128));
  row(model, "封闭阳台采暖", YesNo(settings->GetBitInf(CCurEnvSetting::BI_BALC_HEATED)), 4, kYesNo,
      shown(residential, 256));
  row(model, "首层封闭阳台挑空", YesNo(settings->GetBitInf(CCurEnvSetting::BI_BALC_OVERHANG)), 4, kYesNo,
      shown(residential, 512));
  row(model, "柱穿过梁板", YesNo(ws->IsColumnPassSlab()), 4, kYesNo, shown(true, 1));
  row(model, "上边界绝热", YesNo(settings->GetBitInf(CCurEnvSetting::BI_UPPER_ADIABATIC)), 4, kYesNo,
      shown(true, 8192));
  row(model, "下边界绝热", YesNo(settings->GetBitInf(CCurEnvSetting::BI_LOWER_ADIABATIC)), 4, kYesNo,
      shown(true, 0x4000));
  row(model, kInOutRow, std::to_string(settings->GetInOutDistance()), 0, nullptr,
      shown(std.GetGrdKCalcMethod() == 1, 1024));
  // The default is false, so this row appears only when the standard has a valid control-show set
  // with bit 2048.
  row(model, "周边屋顶宽", DoubleToStr(ws->SideRoofDist(), 3, true), 0, nullptr, shown(false, 2048));
  row(model, "启用环境遮阳", YesNo(ws->GetUseEnvShading()), 4, kYesNo,
      shown(veskSet.GetEnvShadingMethod() != 0, 4096));

  SParaGroup* report = group("报告设置");
  row(report, "输出平面简图到计算书", YesNo(ws->IsExpPMJT()), 4, kYesNo, shown(true, 2));
}

void COtherParaGrid::Refresh(const CVesStdSetting& std, CCurEnvSetting* settings) {
  Build(std, settings);
  FillGrid();
}

void COtherParaGrid::FillGrid() {
  DeleteAll();
  for (const auto& g : m_groups) {
    // A group whose items are all hidden gets no heading row.
    bool any = false;
    for (const auto& item : g->items)
      any = any || item->visible;
    if (!any)
      continue;
    CSGridRow* head = AppendRow();
    head->SetText(0, g->name);
    auto* tree = dynamic_cast<CSGridTreeRow*>(head);
    for (const auto& item : g->items) {
      if (!item->visible)
        continue;
      CSGridTreeRow* child = AppendChildRow(head);
      child->SetText(0, item->name);
      child->SetText(1, item->value);
      // The row data only refers to the item, which stays owned by m_groups. Group rows get no
      // such data, and that is how ItemOf tells them apart.
      child->SetRowData(new COtherParaRowData(item.get()));
    }
    if (tree)
      tree->UnFold();
  }
  RowsChanged();
  if (IsWindow())
    Invalidate();
}

SParaItem* COtherParaGrid::ItemOf(const CSGridRow* row) const {
  // Null means a group row, a missing row or a row with other data; the editing and colour methods
  // rely on this.
  auto* data = row ? dynamic_cast<COtherParaRowData*>(row->GetRowData()) : nullptr;
  return data ? data->m_pItem : nullptr;
}

void COtherParaGrid::CommitTexts() {
  for (int i = 0; i < GetRowCount(); ++i) {
    CSGridRow* r = GetRowPtr(i);
    // Hidden items have no grid row, so their values stay as Build set them.
    if (SParaItem* item = ItemOf(r))
      item->value = r->GetText(1);
  }
}

std::vector<std::string> COtherParaGrid::NumberRefusals() const {
  std::vector<std::string> refusals;
  for (const auto& g : m_groups)
    for (const auto& item : g->items)
      if (const SNumberRow* row = item->visible ? NumberRowOf(item->name) : nullptr)
        if (std::string refusal = RefusalOf(*row, item->value); !refusal.empty())
          refusals.push_back(std::move(refusal));
  return refusals;
}

bool COtherParaGrid::CanApply(CCurEnvSetting* settings) {
  // Must come before the check, which reads the items: otherwise it would judge the values from
  // before the last edits.
  CommitTexts();
  if (const std::vector<std::string> refusals = NumberRefusals(); !refusals.empty()) {
    std::string text = "其他设置中以下数值无法读取，未保存：";
    for (const std::string& r : refusals)
      text += "\n" + r;
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Without a working set or settings the answer is false and no message is shown.
  return GetCurWorkSet() && settings;
}

// Searches across all groups and returns the first match, hidden or not, so names must be unique
// in the whole grid.
SParaItem* COtherParaGrid::FindItem(const std::string& name) const {
  for (const auto& g : m_groups)
    for (const auto& item : g->items)
      if (item->name == name)
        return item.get();
  return nullptr;
}

void COtherParaGrid::Apply(CCurEnvSetting* settings) {
  TWorkSet* ws = GetCurWorkSet();
  if (!ws || !settings)
    return;
  // The value of a visible row, or null: hidden rows keep what is stored.
  auto value = [&](const char* name) -> const std::string* {
    const SParaItem* item = FindItem(name);
    return item && item->visible ? &item->value : nullptr;
  };
  if (auto v = value("体形特征"))
    settings->SetBuildingType(EqualNoCase(*v, "条形") ? 1 : 2);
  if (auto v = value("建筑朝向"))
    settings->SetBldgOrient(EqualNoCase(*v, "南北") ? 0 : 1);
  // A number row stores only a text read whole (CanApply has refused the others).
  auto number = [&](const char* name) -> std::optional<double> {
    const std::string* v = value(name);
    return v ? ReadFieldNumber(name, *v) : std::nullopt;
  };
  // Degrees back to radians: 90 is stored as pi / 2.
  if (auto v = number("主朝向角度"))
    settings->SetMainAngle(*v * kPi / 180.0);
  if (auto v = value("建筑物重量级别"))
    settings->SetBldgWeightType(IndexOfText(*v, {"重型", "中型", "轻型"}, 3));
  if (auto v = value("被动主动建筑"))
    ws->SetActiveBldFlg(IndexOfText(*v, {"被动建筑", "主动建筑I类", "主动建筑II类"}, 0));
  if (auto v = value("围护结构系列"))
    ws->SetEnclSeriesFlg(EqualNoCase(*v, "系列二") ? 2 : 1);
  if (auto v = value("顶层阁楼空间"))
    ws->SetTopLivingSpcFlg(EqualNoCase(*v, "非居住") ? 0 : 1);
  // "按实际楼层计算" is left out of the list on purpose of the fallback: it matches nothing and is stored
  // as -1.
  if (auto v = value("体形系数超标时计算楼层"))
    ws->SetJSCalcStoreyFlag(IndexOfText(*v, {"按≤3层计算", "按4~5层计算", "按≥6层计算"}, -1));
  // The index is moved to codes starting at 1: "集热蓄热墙式（有通风孔）" is index 1 and stored as 2, and
  // "附加阳光间式" takes the fallback 3 and is stored as 4.
  if (auto v = value("太阳能集热方式"))
    ws->SetXZSunEgMode(IndexOfText(*v, {"直接受益式", "集热蓄热墙式（有通风孔）", "集热蓄热墙式（无通风孔）"}, 3) + 1);
  if (auto v = value("楼梯间采暖"))
    settings->SetBitInf(CCurEnvSetting::BI_STAIRWELL_HEATED, IsYes(*v));
  if (auto v = value("楼梯间不封闭"))
    settings->SetStairWellNotClosed(IsYes(*v));
  if (auto v = value("封闭阳台采暖"))
    settings->SetBitInf(CCurEnvSetting::BI_BALC_HEATED, IsYes(*v));
  if (auto v = value("首层封闭阳台挑空"))
    settings->SetBitInf(CCurEnvSetting::BI_BALC_OVERHANG, IsYes(*v));
  if (auto v = value("柱穿过梁板"))
    ws->SetColumnPassSlab(IsYes(*v));
  if (auto v = value("上边界绝热"))
    settings->SetBitInf(CCurEnvSetting::BI_UPPER_ADIABATIC, IsYes(*v));
  if (auto v = value("下边界绝热"))
    settings->SetBitInf(CCurEnvSetting::BI_LOWER_ADIABATIC, IsYes(*v));
  // Read as a whole number and not through `number`, matching the `whole` mark that the checks use
  // for this row.
  if (const std::string* v = value(kInOutRow))
    if (const std::optional<int> n = ReadFieldInt(kInOutRow, *v))
      settings->SetInOutDistance(*n);
  if (auto v = number("周边屋顶宽"))
    ws->SetSideRoof(*v);
  if (auto v = value("启用环境遮阳"))
    ws->SetUseEnvShading(IsYes(*v));
  if (auto v = value("输出平面简图到计算书"))
    ws->SetExpPMJT(IsYes(*v));
}

COLORREF COtherParaGrid::GetCellTextColor(int row, int col) const {
  const CSGridCell* cell = GetCell(row, col);
  return cell ? GetCellTextColor(*cell) : RGB(0, 0, 0);
}

COLORREF COtherParaGrid::GetCellTextColor(const CSGridCell& cell) const {
  if (cell.GetColIndex() == 0 && cell.GetRow() && ItemOf(cell.GetRow()) && cell.GetRow()->GetText(0) == kInOutRow)
    return RGB(0, 0, 255);
  return RGB(0, 0, 0);
}

COLORREF COtherParaGrid::GetBackColor(const CSGridCell& cell) const {
  // No item behind the row means a group heading, which gets the light yellow.
  if (cell.GetRow() && !ItemOf(cell.GetRow()))
    return RGB(255, 255, 220);
  return CSGrid::GetBackColor(cell);
}

bool COtherParaGrid::OnBeforeEdit(CSGridCell& cell) {
  if (!ItemOf(cell.GetRow())) {
    // A group row is not edited: the whole row is selected instead.
    SelectRow(IndexOf(cell.GetRow()));
    return false;
  }
  return true;
}

CSCellCtrl* COtherParaGrid::OnGetEditCtrl(CSGridCell& cell) {
  const SParaItem* item = ItemOf(cell.GetRow());
  // Only choice rows get a combo box; null is returned for the others, whose kind 0 means a plain
  // edit.
  if (item && item->editor.kind == 4)
    return new CSCellComboEx(&cell, 0);
  return nullptr;
}

void COtherParaGrid::OnCellComboString(CSGridCell& cell, CComboBox& combo) {
  const SParaItem* item = ItemOf(cell.GetRow());
  if (!item)
    return;
  // Emptied first so that the list holds just this row's choices.
  combo.ResetContent();
  for (const std::string& choice : item->editor.choices)
    combo.AddString(choice);
}

bool COtherParaGrid::OnModified(CSGridCell& cell, const std::string& newText) {
  // A number row takes only a number read whole: any other text is refused, named, and the cell
  // keeps its value.
  const SParaItem* item = ItemOf(cell.GetRow());
  if (const SNumberRow* row = item ? NumberRowOf(item->name) : nullptr) {
    if (const std::string refusal = RefusalOf(*row, newText); !refusal.empty()) {
      // The cell still holds its old text at this point, so the message can quote the value being
      // kept.
      AfxMessageBox(refusal + "，保留原值“" + cell.GetText() + "”。", MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
  }
  // The item is not updated here; an accepted text reaches it at the next CommitTexts.
  Invalidate();
  return true;
}

bool COtherParaGrid::OnCellTip(int row, int col, std::string& tip) const {
  const CSGridRow* r = GetRowPtr(row);
  if (col == 0 && r && ItemOf(r) && r->GetText(0) == kInOutRow) {
    tip = kInOutTip;
    return true;
  }
  return false;
}
