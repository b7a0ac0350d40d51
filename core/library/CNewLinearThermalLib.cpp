// CNewLinearThermalLib.cpp - reading the node table of the drawing and looking up its nodes.
#include "library/CNewLinearThermalLib.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "cad/AcDbEntity.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbSheet.h"
#include "ui/MessageBoxService.h"

#include <cmath>
#include <optional>
#include <vector>

int g_iNewLTLibErrMode = 0;
CNewLinearThermalLib CNewLinearThermalLib::g_NewLTLib;

void CNewLinearThermalLib::Load() {
  if (IsEmpty())
    ReLoad();
}

bool CNewLinearThermalLib::ReLoad() {
  Reset();
  std::vector<AcDbObjectId> ids, tables;
  GetEntByDxf(kDxfName, ids, 0);
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (EqualsNoCase(ent->layer(), kLayer))
      tables.push_back(id);
    ent->close();
  }
  if (tables.size() != 1) {
    if (g_iNewLTLibErrMode == 0)
      AfxMessageBox(tables.empty() ? "请插入节点表！" : "节点表错误，图上有多个节点表！", MB_OK | MB_ICONERROR);
    return false;
  }
  TDbSheet* sheet = nullptr;
  if (acdbOpenObject(sheet, tables.front(), AcDb::kForRead) != Acad::eOk)
    return false;
  LoadFrom(*sheet);
  sheet->close();
  return true;
}

bool CNewLinearThermalLib::ParseHead(std::string_view head, std::string& name, std::string& prefix) {
  const std::string text = Replaced(head, "-", "－");
  const size_t open = text.find('(');
  const size_t close = text.find(')');
  if (open == std::string::npos || close == std::string::npos || close < open)
    return false;
  name = text.substr(0, open);
  prefix = text.substr(open + 1, close - open - 1);
  return true;
}

bool CNewLinearThermalLib::ParseCell(std::string_view cell, double& value, std::string& refName) {
  refName.clear();
  std::string_view number = cell;
  if (const size_t bracket = cell.find('('); bracket != std::string_view::npos) {
    number = cell.substr(0, bracket);
    if (const size_t w = cell.find('W'); w != std::string_view::npos) {
      std::string_view ref = cell.substr(w);
      while (!ref.empty() && ref.back() == ')')
        ref.remove_suffix(1);
      refName = std::string(ref);
    }
  }
  if (const size_t eq = number.find('='); eq != std::string_view::npos)
    number = number.substr(eq + 1);
  const std::optional<double> v = ReadFieldNumberOrBlank("ψ", number, 0.0);
  value = v.value_or(0.0);
  return v.has_value();
}

void CNewLinearThermalLib::LoadFrom(const TDbSheet& sheet) {
  for (int col = 1; col < sheet.GetColCount(); ++col) {
    std::string name, prefix;
    if (!ParseHead(sheet.GetHeadText(col), name, prefix))
      continue;
    auto* group = new CNewLinearThermalGroup(CNewLTType::GetByTypeChsStr(name));
    // Row 0 of the table holds the heads; node r + 1 stands in table row r + 1.
    for (int row = 1; row < sheet.GetRowCount(); ++row) {
      const std::string cell = sheet.GetText(row, col);
      if (cell.empty())
        break;
      double value = 0.0;
      std::string refName;
      if (!ParseCell(cell, value, refName)) {
        // No node is made from a figure that is not one (never its leading digits or a 0).
        adsout << "\n 节点表 " << name << " 第" << row << "行“" << cell << "”不是数值，该节点未读入。";
        continue;
      }
      group->GetItems().Append(new CNewLinearThermalItem(prefix + "-" + StrFormatC("%d", row), value, refName));
    }
    if (group->GetItems().Length() > 0)
      m_groups.Append(group);
    else
      delete group;
  }
  ManagePXLTType();
}

void CNewLinearThermalLib::ManagePXLTType() {
  for (int g = 0; g < m_groups.Length(); ++g) {
    DList<CNewLinearThermalItem>& items = m_groups[g].GetItems();
    for (int i = 0; i < items.Length(); ++i) {
      CNewLinearThermalItem& item = *items[i];
      if (!item.GetRefName().empty())
        item.SetValue(item.GetValue() - FindItem(item.GetRefName()));
    }
  }
}

CNewLinearThermalGroup* CNewLinearThermalLib::FindGroup(int type) const {
  for (int g = 0; g < m_groups.Length(); ++g)
    if (m_groups[g].GetType() == type)
      return &m_groups[g];
  return nullptr;
}

double CNewLinearThermalLib::FindItem(int type, std::string_view indexName) const {
  const CNewLinearThermalGroup* group = FindGroup(type);
  const CNewLinearThermalItem* item = group ? group->FindItem(indexName) : nullptr;
  return item ? item->GetValue() : 0.0;
}

double CNewLinearThermalLib::FindItem(std::string_view indexName) const {
  for (int g = 0; g < m_groups.Length(); ++g) {
    const DList<CNewLinearThermalItem>& items = m_groups[g].GetItems();
    for (int i = 0; i < items.Length(); ++i)
      if (items[i].GetIndexName() == indexName)
        return items[i].GetValue();
  }
  return 0.0;
}

void CNewLinearThermalLib::EnsureIndexName(int type, std::string& indexName) const {
  if (const CNewLinearThermalGroup* group = FindGroup(type))
    group->EnsureIndexName(indexName);
}
