// CStructSummaryReport.cpp - the construction summaries.
#include "envelope/CStructSummaryReport.h"

#include "draftkernel/Ftoa.h"

#include "envelope/CConstructTableReport.h"
#include "writer/CWordTable.h"

#include "library/CompareFloat.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "rules/framework/CReportItem.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRConstructionItem.h"
#include "rules/language/CROperand.h"
#include "rules/language/CRStatement.h"
#include "rules/language/CRVarable.h"
#include "settings/CVesStdSetting.h"

#include "base/StrFormat.h"

#include <cmath>
#include <strings.h>

namespace {

constexpr uint32_t kBlue = 0xFF0000; // red in the lowest byte

void CollectFrom(XList<CReportItem>& items, SEBuilding* building, std::vector<CStructSimpleReport::SEntry>& out) {
  for (int i = 0; i < items.Length(); ++i) {
    CReportItem& item = items[i];
    if (auto* c = dynamic_cast<CRConstructionItem*>(&item)) {
      DStack<TMatStruct> used;
      c->GetStructDat(used, building);
      for (int k = 0; k < used.Length(); ++k) {
        TMatStruct* st = used[k];
        if (!st)
          continue;
        int count = 0;
        bool listed = false;
        for (const auto& e : out)
          if (e.item == &item) {
            ++count;
            listed = listed || e.st == st;
          }
        if (!listed)
          out.push_back({st, &item, count + 1});
      }
    }
    CollectFrom(item.GetChildren(), building, out);
  }
}

} // namespace

bool CStructSimpleReport::IsDoor(const TMatStruct& st) {
  const TTreeItem* parent = st.GetParent();
  const std::string group = parent ? parent->GetName() : st.GetUsageName();
  // "门" after the group name's first character ("户门", "外门"; not "门窗洞口" ...).
  const size_t first = group.empty() ? 0 : (static_cast<unsigned char>(group[0]) >= 0xE0 ? 3 : 1);
  return group.size() > first && group.find("门", first) != std::string::npos;
}

void CStructSimpleReport::Collect() {
  m_entries.clear();
  if (m_report && m_report->m_pRule)
    CollectFrom(m_report->m_pRule->m_items, m_report->m_pBuilding, m_entries);
}

void CStructSimpleReport::ReadSettings(const CReportItem& item) {
  m_judge = CVesStdSetting::g_stdSet.GetHeatConJudge();
  CRStatementList& statements = const_cast<CReportItem&>(item).GetStatements();
  for (int i = 0; i < statements.Length(); ++i) {
    const CRVarable* v = statements[i].GetVarable();
    if (!v)
      continue;
    const std::string& name = v->GetName();
    const bool integer = v->GetKind() == CROperand::kInt;
    const bool number = integer || v->GetKind() == CROperand::kDouble;
    double value = 0.0;
    if (!number || !v->AsNumberic(value))
      continue;
    if (strcasecmp(name.c_str(), "MinHeatInsR") == 0)
      m_judge.m_dMinHeatInsR = value;
    else if (strcasecmp(name.c_str(), "MinConWeightPerArea") == 0)
      m_judge.m_dMinConsWeight = value;
    else if (strcasecmp(name.c_str(), "MinConThick") == 0)
      m_judge.m_iMinConsThick = static_cast<int>(std::lround(value));
    else if (integer && strcasecmp(name.c_str(), "coLayHeatIns") == 0)
      m_judge.m_clrHeatIns = static_cast<unsigned>(value);
    else if (integer && strcasecmp(name.c_str(), "coLayCon") == 0)
      m_judge.m_clrCons = static_cast<unsigned>(value);
    else if (integer && strcasecmp(name.c_str(), "coLayHeatInsCon") == 0)
      m_judge.m_clrHeatInsCons = static_cast<unsigned>(value);
    else if (integer && strcasecmp(name.c_str(), "ListGlass") == 0)
      m_listGlass = static_cast<int>(value);
  }
}

int CStructSimpleReport::LayerRole(const TMatLayer* layer, const TMatLayer* insLayer,
                                   const TMatLayer* heavyLayer) const {
  if (!layer)
    return 0;
  int role = 0;
  if (layer == insLayer && CompareFullValue(layer->CalcR(), m_judge.m_dMinHeatInsR) >= 0)
    role |= 1;
  if (layer == heavyLayer && CompareFullValue(layer->CalcWeightPerArea(), m_judge.m_dMinConsWeight) >= 0 &&
      layer->GetThick() >= m_judge.m_iMinConsThick)
    role |= 2;
  return role;
}

uint32_t CStructSimpleReport::RoleColour(int role) const {
  switch (role) {
  case 3: return m_judge.m_clrHeatInsCons;
  case 1: return m_judge.m_clrHeatIns;
  case 2: return m_judge.m_clrCons;
  default: return 0;
  }
}

int CStructSimpleReport::Write(CReportItem& item, CConclusionRowList& /*rows*/, int /*level*/) {
  Collect();
  ReadSettings(item);
  CReportWriter& w = m_report->m_writer;
  int index = 0;
  for (const SEntry& e : m_entries) {
    int ofItem = 0;
    for (const SEntry& other : m_entries)
      ofItem += other.item == e.item ? 1 : 0;
    const std::string title = e.item->GetTitle();
    w.TypeColoredText(ofItem == 1 ? StrFormat("%d. %s：", ++index, title)
                                  : StrFormat("%d. %s（%d）：", ++index, title, e.serial),
                      0, true, 2);
    TMatStruct& st = *e.st;
    w.TypeColoredText(st.GetName(), kBlue, false, -2);
    if (CConstructTableReport::IsEnvelopeLayerCategory(st.GetUsageName()))
      w.TypeColoredText("（由外到内）", kBlue, false, -2);
    w.TypeText("\r\n");
    w.TypeText("    ");
    if (st.ParentNameIsWindow()) {
      w.TypeText(StrFormat("传热系数%.3fW/m^2.K，自身遮阳系数%.3f", st.GetUValue(0), st.GetSC()));
    } else if (IsDoor(st)) {
      w.TypeText(StrFormat("传热系数%.3fW/m^2.K", st.GetUValue(0)));
    } else {
      const TMatLayer* ins = st.GetMatMaxRLay();
      const TMatLayer* heavy = st.GetMatMaxWLay();
      bool first = true;
      for (const TMatLayer* p = st.GetLayers().GetFirst(); p; p = st.GetLayers().GetNext(p)) {
        if (!p->GetMaterial())
          continue;
        const uint32_t colour = RoleColour(LayerRole(p, ins, heavy));
        w.TypeColoredText(StrFormat("%s%s %dmm", first ? "" : "＋", p->GetMaterial()->GetName(), p->GetThick()),
                          colour, false, 0);
        first = false;
      }
    }
    w.TypeText("\r\n\r\n");
  }
  return 0;
}

int CStructHeatInsReport::Write(CReportItem& item, CConclusionRowList& /*rows*/, int level) {
  Collect();
  m_listGlass = 0;
  ReadSettings(item);
  WriteLayerTable(level);
  if (m_listGlass) {
    m_report->m_writer.GoToEnd();
    m_report->m_writer.TypeText("\r\n");
    WriteWindowTable(level);
  }
  return 0;
}

void CStructHeatInsReport::WriteLayerTable(int level) {
  struct SRow {
    std::string texts[6];
    int role = 0;
  };
  std::vector<SRow> rows;
  for (const SEntry& e : m_entries) {
    TMatStruct& st = *e.st;
    if (st.ParentNameIsWindow() || st.GetLayers().GetLength() == 0 || IsDoor(st))
      continue;
    const TMatLayer* ins = st.GetMinCondLay();
    const TMatLayer* heavy = st.GetMatMaxWLay();
    const std::pair<const TMatLayer*, int> candidates[] = {{ins, 1}, {heavy, 2}};
    for (const auto& [layer, bit] : candidates) {
      if (!layer || !layer->GetMaterial() || !(LayerRole(layer, ins, heavy) & bit))
        continue;
      const TMaterial& m = *layer->GetMaterial();
      SRow row;
      row.texts[0] = StrFormat("%s（%d）", e.item->GetTitle(), e.serial);
      row.texts[1] = m.GetName();
      row.texts[2] = StrFormat("%d", layer->GetThick());
      row.texts[3] = ftoa(m.GetConductivity(), 3);
      row.texts[4] = ftoa(layer->GetAdjust(), 2);
      row.texts[5] = ftoa(m.GetDensity(), 1);
      row.role = bit;
      bool merged = false;
      for (SRow& earlier : rows)
        if (std::equal(std::begin(earlier.texts), std::end(earlier.texts), std::begin(row.texts))) {
          earlier.role |= bit;
          merged = true;
        }
      if (!merged)
        rows.push_back(row);
    }
  }
  CReportWriter& w = m_report->m_writer;
  w.AppendHeading("构造保温及承重材料", level, true);
  CWordTable table = w.AddTableWithHeader(
      static_cast<int>(rows.size()) + 1, 7, {112.917, 125.935, 45.28, 63.392, 33.96, 45.28, 39.903},
      {"部位", "选用材料", "厚度\r\nδ(mm)", "导热系数λ\r\nW/(m.K)", "修正系数", "密度ρ\r\nkg/m3", "燃烧性能"}, 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 2;
    for (int c = 0; c < 6; ++c) {
      table.SetCellText(r, c + 1, rows[i].texts[c]);
      table.SetCellTextColor(r, c + 1, RoleColour(rows[i].role));
    }
  }
}

void CStructHeatInsReport::WriteWindowTable(int level) {
  std::vector<TMatStruct*> windows;
  for (const SEntry& e : m_entries)
    if (e.st->ParentNameIsWindow())
      windows.push_back(e.st);
  CReportWriter& w = m_report->m_writer;
  w.AppendHeading("选用窗性能表", level, true);
  CWordTable table = w.AddTableWithHeader(static_cast<int>(windows.size()) + 1, 5, {121.69, 165.555, 71.882, 53.77, 53.77},
                                          {"部位", "选用材料", "传热系数K\r\n[W(m^2.K)]", "气密性", "遮阳系数Sw"}, 1);
  for (size_t i = 0; i < windows.size(); ++i) {
    const int r = static_cast<int>(i) + 2;
    table.SetCellText(r, 1, "外窗");
    table.SetCellText(r, 2, windows[i]->GetName());
    table.SetCellText(r, 3, ftoa(windows[i]->GetUValue(0), 3));
    table.SetCellText(r, 5, ftoa(windows[i]->GetSC(), 3));
  }
}

void WriteStructSimpleSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CStructSimpleReport writer(&report);
  writer.Write(item, rows, depth);
}

void WriteStructHeatInsSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CStructHeatInsReport writer(&report);
  writer.Write(item, rows, depth);
}
