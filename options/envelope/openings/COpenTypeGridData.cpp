// COpenTypeGridData.cpp - the records of the opening-type table: collection from the drawing,
// representative areas, sort, defaults and stored types, warnings and the commit.
#include "openings/COpenTypeGrid.h"

#include "openings/OpeningCollection.h"

#include "app/CurWorkSet.h"
#include "model/SEOpening.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWindow.h"
#include "settings/TWorkSet.h"

#include "cad/AcAxDocLock.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbOpened.h"

#include "base/Automation.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// A stored door ratio below this reads as a door that opens fully.
constexpr double kMinDoorRatio = 0.01;

// The openable length that gives the openable area `m` (m²) with the width and the frame scale;
// the length as it stands when that would divide by zero.
double LengthForArea(double m, double width, double scale, double length) {
  const double across = width * scale;
  if (across == 0.0)
    return length;
  const double l = m / across;
  return std::isfinite(l) ? l : length;
}

} // namespace

SOpenTypeRecord* COpenTypeGrid::AddRecord(std::unique_ptr<SOpenTypeRecord> record) {
  auto& list = m_records[OpenTypeSlot(record->collectedType)];
  list.push_back(std::move(record));
  return list.back().get();
}

void COpenTypeGrid::LoadFromDrawing() {
  CollectRecords();
  SetRepresentativeAreas();
  SortRecords();
  ApplyDefaults();
  FillRows(-1);
}

void COpenTypeGrid::CollectRecords() {
  for (auto& list : m_records)
    list.clear();
  ForEachOpeningObject([&](const SOpeningObject& o) {
    auto& list = m_records[OpenTypeSlot(o.glazType)];
    SOpenTypeRecord* record = nullptr;
    for (auto& r : list)
      if (r->collectedType == o.glazType && r->label == o.label) {
        record = r.get();
        break;
      }
    if (!record) {
      auto fresh = std::make_unique<SOpenTypeRecord>();
      fresh->collectedType = o.glazType;
      fresh->label = o.label;
      fresh->switchable = o.switchable; // the first object of a label decides
      list.push_back(std::move(fresh));
      record = list.back().get();
    }
    record->AddObject(o.area, o.structId, o.orients);
  });
}

void COpenTypeGrid::SetRepresentativeAreas() {
  for (auto& list : m_records)
    for (auto& r : list)
      r->area = r->RepresentativeArea();
}

void COpenTypeGrid::SortRecords() {
  // Labels in 16-bit code units, exactly; equal labels keep their order.
  for (auto& list : m_records)
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
      return Utf16FromUtf8(a->label) < Utf16FromUtf8(b->label);
    });
}

void COpenTypeGrid::ApplyDefaults() {
  TWorkSet* ws = GetCurWorkSet();
  for (auto& list : m_records) {
    for (auto& r : list) {
      COpeningType& v = r->values;
      const int code = r->collectedType;
      if (v.GetGapLen().empty())
        v.SetGapLen("0");
      v.SetGlazType(code);
      v.SetSealLevel(DefaultSealGrade(code));
      v.SetOpenRatio(DefaultOpenRatio(code));
      if (ws)
        if (const COpeningType* stored = ws->FindOpeningType(r->label.c_str(), code))
          v = *stored;
      if (code >= COpeningType::GT_EXT_DOOR && code <= COpeningType::GT_UNIT_DOOR && v.GetOpenRatio() < kMinDoorRatio)
        v.SetOpenRatio(1.0);
      if (!v.IsOpenAreaNull()) {
        const double m = v.GetOpenRatio() * r->area;
        const double scale = v.FrameEffect2Scale();
        if (std::fabs(m - v.GetOpenWidth() * v.GetOpenLen() * scale) > kAreaTolerance)
          v.SetOpenLen(LengthForArea(m, v.GetOpenWidth(), scale, v.GetOpenLen()));
      }
      const long first = r->structs.empty() ? -1 : r->structs.front().id;
      v.SetStructId(first == -1 ? 0 : static_cast<int>(first));
    }
  }
  BuildWarnings();
}

void COpenTypeGrid::BuildWarnings() {
  m_warnings.clear();
  for (const auto& list : m_records) {
    for (const auto& r : list) {
      if (r->areas.size() <= 1)
        continue;
      // The area as the command line's stream writes a double: "%g".
      const std::string area = StrFormat("%g", r->area);
      const std::string name = GlazTypeDisplayName(r->collectedType);
      std::string line;
      if (TrimRight(r->label).empty())
        line = "没有编号的多个" + name + "对象有不同面积，程序按 " + area + " 计算！";
      else
        line = "编号为 \"" + r->label + "\" 的多个" + name + "对象有不同面积，程序按 " + area + " 计算！";
      if (!m_warnings.empty())
        m_warnings += "\n";
      m_warnings += line;
    }
  }
}

void COpenTypeGrid::CommitToWorkSet() {
  TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return;
  std::vector<SOpenTypeEntities> groups;
  CollectOpeningEntities(groups);
  // The types stored before: a row starts from its label's stored type, so that what the table
  // does not show is kept. A stored type of a label no row lists stays while an object of the
  // drawing carries the label (a dormer's window, which the table does not list); one whose label
  // left the drawing goes.
  std::vector<COpeningType> before;
  for (int i = 0; i < ws->m_openingTypes.Length(); ++i)
    before.push_back(ws->m_openingTypes[i]);
  std::vector<bool> taken(before.size(), false);
  ws->m_openingTypes.Reset();
  AcAxDocLock lock;
  TStructLib* lib = &ws->m_structLib;
  std::set<std::string> listed;
  for (int i = 0; i < GetRowCount(); ++i) {
    CSGridRow* row = GetRowPtr(i);
    const std::string label = row->GetText(kColLabel);
    listed.insert(label);
    const int code = DoorWinStr2GlazType(row->GetText(kColType));
    COpeningType* type = ws->FindOpeningType(label.c_str(), code);
    const COpeningType* stored = nullptr;
    if (!type) {
      type = new COpeningType();
      for (size_t k = 0; k < before.size() && !stored; ++k)
        if (!taken[k] && before[k].GetGlazType() == code && before[k].GetLabel() == label) {
          *type = before[k];
          stored = &before[k];
          taken[k] = true;
        }
      type->SetLabel(label);
      ws->m_openingTypes.Append(type);
    }
    type->SetOpenRatio(CellNumber(row->GetText(kColRatio)));
    type->SetOpenLen(CellNumber(row->GetText(kColLength)));
    type->SetOpenWidth(CellNumber(row->GetText(kColWidth)));
    type->SetGlsDistExt(CellNumber(row->GetText(kColGlassDist)));
    type->SetFrameEffect(FrameEffectCode(row->GetText(kColFrame)));
    type->SetGlazType(code);
    type->SetSealLevel(CellInteger(row->GetText(kColGrade)));
    type->SetGapLen(row->GetText(kColGap));
    const std::string structText = row->GetText(kColStruct);
    const SOpenTypeRecord* record = RecordOf(row);
    // An empty construction cell nobody filled (objects of several constructions) keeps the stored
    // type's construction.
    if (!(stored && structText.empty() && (!record || !record->structChosen)))
      type->SetStructId(StructTextToId(lib, code, structText, DefaultStructTextOf(code)));

    if (!record)
      continue;
    const auto group = std::find_if(groups.begin(), groups.end(), [&](const SOpenTypeEntities& g) {
      return g.label == label && g.glazType == record->collectedType;
    });
    if (group == groups.end())
      continue;
    // An empty construction cell that nobody filled stands for the objects' own constructions.
    const bool keepStructs = structText.empty() && !record->structChosen;
    const int storedId = type->GetStoredStructId();
    for (AcDbObjectId id : group->ids) {
      AcDbEntity* raw = nullptr;
      if (acdbOpenObject(raw, id, AcDb::kForWrite) != Acad::eOk)
        continue; // keeps its construction and curtain-wall flag
      AcDbOpened<AcDbEntity> ent(raw);
      if (code != record->collectedType)
        CPrWindow::SetIsCurtain(ent.get(), code == COpeningType::GT_CURTAIN_WALL ? 1 : 0);
      if (keepStructs)
        continue;
      tagPrThermoObject data;
      data._GetDataFrom(ent.get());
      // The default construction (0) is written as none, the object then takes its group's first.
      data.m_lStructID = storedId == 0 ? -1 : storedId;
      data._SetDataTo(ent.get());
    }
  }
  const std::set<std::string> onDrawing = OpeningLabelsOfDrawing();
  for (size_t k = 0; k < before.size(); ++k)
    if (!taken[k] && !listed.count(before[k].GetLabel()) && onDrawing.count(before[k].GetLabel()))
      ws->m_openingTypes.Append(new COpeningType(before[k]));
}

std::string COpenTypeGrid::RowsState() const {
  std::string state;
  for (int i = 0; i < GetRowCount(); ++i) {
    const CSGridRow* row = GetRowPtr(i);
    for (int c = 0; c < kColumnCount; ++c)
      state += row->GetText(c) + '\x1f';
    const SOpenTypeRecord* record = RecordOf(row);
    state += record && record->structChosen ? "1\n" : "0\n";
  }
  return state;
}
