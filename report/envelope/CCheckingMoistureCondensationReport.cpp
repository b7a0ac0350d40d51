// CCheckingMoistureCondensationReport.cpp - the internal condensation check.
#include "envelope/CCheckingMoistureCondensationReport.h"

#include "draftkernel/Ftoa.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "CVaporPressCal.h"
#include "foundation/SVeskUtil.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CCheckingMoistureCondensation.h"
#include "rules/items/CCheckingMoistureItem.h"
#include "rules/language/CRItemCheck.h"

#include "base/StrFormat.h"

#include <cmath>

namespace {

constexpr uint32_t kInterfaceColour = 0xFF0000;

std::string Num(double v, int prec) { return std::isfinite(v) ? ftoa(v, prec) : std::string(CWordTable::kNoFigureText); }

// The status of one construction: 1 when Ho,i reaches the required value, -2 when either is no
// number, else -1 (-3 with trade-off allowed).
int StructStatus(const CCheckingMoistureItem& c, bool canTradeOff) {
  if (!std::isfinite(c.m_dHoi) || !std::isfinite(c.m_dHoiNeed))
    return -2;
  if (c.IsOK())
    return 1;
  return canTradeOff ? -3 : -1;
}

void WriteParameters(CWordWriter& writer, const CCheckingMoistureCondensation& item) {
  CWordTable table = writer.AddTableWithWidths(7, 2, {210.552, 256.115}, 1);
  const double ti = item.GetTi(), te = item.GetTe();
  const double pi = g_VPCal.GetVaporPress(ti) * item.GetPhiI() * 0.01;
  const double pe = g_VPCal.GetVaporPress(te) * item.GetPhiE() * 0.01;
  const struct {
    const char* label;
    double value;
    int prec;
  } rows[] = {{"采暖期天数", item.GetHeatingDays(), 0},
              {"室内计算温度(℃)", ti, 2},
              {"室内计算相对湿度(%)", item.GetPhiI(), 2},
              {"室内空气水蒸气分压力(Pa)", pi, 2},
              {"采暖期室外平均温度(℃)", te, 2},
              // A relative humidity is in per cent.
              {"采暖期室外平均湿度(%)", item.GetPhiE(), 2},
              {"室外空气水蒸气分压力(Pa)", pe, 2}};
  for (int r = 0; r < 7; ++r) {
    table.SetCellText(r + 1, 1, rows[r].label);
    table.SetCellText(r + 1, 2, Num(rows[r].value, rows[r].prec));
    table.SetCellAlign(r + 1, 2, 1);
  }
  table.SetColumnShading(1, CWordTable::kHeaderShading);
  writer.GoToEnd();
  writer.NewParagraph();
}

void WriteConstruction(CWordWriter& writer, const CReportItem& item, const CCheckingMoistureItem& c) {
  TMatStruct& st = *c.m_pStruct;
  TMultiMat& layers = st.GetLayers();
  const int nLayers = static_cast<int>(layers.GetLength());
  CWordTable table = writer.AddTableWithMergedHeader(
      2 + nLayers + 1 + 11 + 3, 7, {167.25, 42.45, 53.77, 53.77, 42.45, 53.77, 53.204},
      {"材料名称\r\n（由外到内）", "厚度δ", "导热系数λ", "修正系数", "热阻R", "蒸汽渗透系数", "蒸汽渗透阻"},
      // μ as the library keeps it (per kPa), H = δ/μ × 1000 in m²·h·Pa/g.
      {"", "(mm)", "W/(m.K)", "α", "(㎡K)/W", "g/(m.h.kPa)", "(m2.h.Pa)/g"}, 1);
  int row = 3;
  int thick = 0;
  double sumR = 0.0, sumH = 0.0;
  for (TMatLayer* l = layers.GetFirst(); l; l = layers.GetNext(l), ++row) {
    const TMaterial* mat = l->GetMaterial();
    table.SetCellText(row, 1, mat ? mat->GetName() : l->GetMatId());
    table.SetCellInt(row, 2, l->GetThick());
    if (!mat || mat->IsIgnored()) {
      table.SetCellText(row, 3, CWordTable::kNoFigureText);
      table.SetCellText(row, 4, CWordTable::kNoFigureText);
      table.SetCellText(row, 6, CWordTable::kNoFigureText);
    } else {
      table.SetCellDouble(row, 3, mat->GetConductivity(), 3);
      table.SetCellDouble(row, 4, l->GetAdjust(), 2);
      table.SetCellDouble(row, 6, mat->GetInfiltrate(), 4);
    }
    const double r = l->CalcR();
    const double h = l->CalcH() * 1000.0;
    table.SetCellDouble(row, 5, r, 3);
    table.SetCellDouble(row, 7, h, 2);
    if (l == c.m_pInsLayer)
      for (int col = 1; col <= 7; ++col)
        table.SetCellTextColor(row, col, kInterfaceColour);
    thick += l->GetThick();
    sumR += r;
    sumH += h;
  }
  table.SetCellText(row, 1, "各层之和∑");
  table.SetCellInt(row, 2, thick);
  table.SetCellText(row, 3, CWordTable::kNoFigureText);
  table.SetCellText(row, 4, CWordTable::kNoFigureText);
  table.SetCellDouble(row, 5, sumR, 3);
  table.SetCellDouble(row, 7, sumH, 4);
  ++row;

  double rIn = 0.0, rOut = 0.0;
  st.CalcAirR(rIn, rOut);
  const double surfaces = st.GetExR() + rIn + rOut;
  const struct {
    std::string label;
    std::string value;
  } results[] = {
      {StrFormat("热阻Ro=%.2f+∑R", surfaces), Num(c.m_dRo, 3)},
      {"冷凝计算界面温度θc(℃)", Num(c.m_dThetaC, 3)},
      {"冷凝计算界面内侧的蒸汽渗透阻Ho.i (m2.h.Pa/g)", Num(c.m_dHoi, 3)},
      {"冷凝计算界面内侧所需的蒸汽渗透阻 (m2.h.Pa/g)", Num(c.m_dHoiNeed, 3)},
      {"冷凝计算界面至围护结构外表面之间的蒸汽渗透阻Ho.e (m2.h.Pa/g)", Num(c.m_dHoe, 3)},
      {"冷凝计算界面至围护结构内表面之间的热阻Ro.i(m2.K/W)", Num(c.m_dRoi, 3)},
      {"采暖期室外平均饱和水蒸气分压力(Pa)", Num(c.m_dPe, 3)},
      {"室内空气水蒸气分压力Pi(Pa)", Num(c.m_dPi, 3)},
      {"采暖期保温材料重量湿度的允许增量[Δω](%)", StrFormat("%d", c.m_iDw)},
      // A density the library does not hold is no figure.
      {"保温材料的干密度ρ0(kg/m3)", c.m_dRho0 > 0.0 ? Num(c.m_dRho0, 3) : std::string(CWordTable::kNoFigureText)},
      {"冷凝计算界面处与界面温度θc对应的饱和水蒸气分压力Ps.c(Pa)", Num(c.m_dPsc, 2)},
  };
  const int firstResult = row;
  for (const auto& res : results) {
    table.SetCellText(row, 1, res.label);
    table.SetCellText(row, 5, res.value);
    table.SetCellAlign(row, 5, 1);
    ++row;
  }
  const int status = StructStatus(c, item.IfCanTradeOff());
  const std::string format = StrFormat("Ho.i≥%%.%df", CCheckingMoistureCondensation::Get_iH_O_i_Pre());
  const std::string requirement =
      std::isfinite(c.m_dHoiNeed) ? StrFormat(format.c_str(), c.m_dHoiNeed) : std::string("Ho.i≥") + CWordTable::kNoFigureText;
  table.SetCellText(row, 1, "标准依据");
  table.SetCellText(row, 5, item.GetValidation().m_sRef);
  table.SetCellText(row + 1, 1, "标准要求");
  table.SetCellText(row + 1, 5, requirement);
  table.SetCellText(row + 2, 1, "结论");
  table.SetCellText(row + 2, 5, SVeskUtil::GetCheckStatus(static_cast<Vesk::CheckStatus>(status)),
                    !IsPassStatus(status));
  for (int r = firstResult; r <= row + 2; ++r) {
    table.AddMergeCell(r, 1, r, 4);
    table.AddMergeCell(r, 5, r, 7);
    table.SetCellShading(r, 1, CWordTable::kHeaderShading);
  }
  table.ApplyMerges();
}

} // namespace

int CCheckingMoistureCondensationReport::Write(CReportItem& item, CConclusionRowList& rows, int level) {
  CRItemCheckList checks;
  const int status = item.Validate(checks, m_pReport->m_pBuilding);
  if (checks.Length() == 0)
    return status;
  const int req = item.GetValidation().m_iReq;
  AppendConclusionRow(rows, item, GetCheckStatusText(status, req), status);
  // The row carries the item's Chinese name.
  rows.back()->m_sName = item.GetChsName();

  CWordWriter& writer = m_pReport->m_writer;
  auto* moist = dynamic_cast<CCheckingMoistureCondensation*>(&item);
  writer.AppendHeading("环境参数", level);
  if (moist)
    WriteParameters(writer, *moist);
  writer.AppendHeading("检查项", level);
  XList<CCheckingMoistureItem> found(1);
  if (moist && m_pReport->m_pBuilding)
    moist->Checking(found, *m_pReport->m_pBuilding);
  if (found.Length() == 0) {
    writer.TypeText("根据《民用建筑热工设计规范（GB 50176-93）》第6.1.1条，没有应进行内部冷凝受潮验算的构造。");
    writer.TypeFormattedText("第6.1.1条  外侧有卷材或其他密闭防水层的平屋顶结构，以及保温层外侧有密实保护层的多层墙体结构，"
                             "当内侧结构层为加气混凝土和砖等多孔材料时，应进行内部冷凝受潮验算。",
                             0xFF0000, true, 0);
    writer.NewParagraph();
    return status;
  }
  for (int i = 0; i < found.Length(); ++i) {
    const CCheckingMoistureItem& c = found[i];
    if (!c.m_pStruct)
      continue;
    writer.AppendHeading(c.m_pStruct->GetName(), level);
    WriteConstruction(writer, item, c);
    writer.GoToEnd();
    writer.NewParagraph();
  }
  return status;
}
