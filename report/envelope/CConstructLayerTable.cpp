// CConstructLayerTable.cpp - the layer table of one construction: its layers from the outside to
// the inside with thickness δ (mm), conductivity λ (W/(m·K)), heat storage S (W/(m²·K)), correction
// factor α, R = δ/(λα) and D = R·S (GB 50176), the layers' sum, then the derived rows (added
// resistance, absorptance, R, insulation resistance, K, entered values, coating-corrected K, K with
// linear thermal bridges, surface density, attenuation, delay and decrement, data source) and the
// check trailer.
//
// The derived rows are worked out once (DerivedRows) for both the row count the table is made with
// and the filling, so the two never disagree.
#include "envelope/CConstructTableReport.h"

#include "report/ReportSupport.h"
#include "writer/CWordTable.h"
#include "writer/CWordWriter.h"

#include "app/CurWorkSet.h"
#include "app/TextHelpers.h"
#include "library/CompareFloat.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TPeriodicThermal.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/Skylights.h"
#include "model/SEBuildingStdInfo.h"
#include "model/StdPredicates.h"
#include "rules/framework/CReportItem.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CStructDatEx.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"

#include <cmath>

namespace {

constexpr uint32_t kLayerGrey = 0x999999;
// The standard's other flag that asks for the attenuation, delay and decrement rows.
constexpr int kOtherFlagPeriodicRows = 2048;
// The layers kept on the page of the sums under them: a page that goes on with a layer table shows
// layers, not its header over the sums alone.
constexpr int kLayersKeptWithSums = 2;

bool Has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

bool IsGroundCategory(const std::string& category) { return Has(category, "地面") || Has(category, "地下墙"); }

// One derived row under the layers' sum: label and value; the added resistance's row has its
// description in columns 2 to 5 and its value in column 6.
struct SDerivedRow {
  SDerivedRow(std::string l, std::string v, bool added = false, std::string d = {})
      : label(std::move(l)), value(std::move(v)), addedR(added), desc(std::move(d)) {}
  std::string label;
  std::string value;
  bool addedR = false;
  std::string desc;
};

} // namespace

bool CConstructTableReport::IsEnvelopeLayerCategory(const std::string& category) {
  static const char* const kCategories[] = {"屋顶",   "周边屋顶", "屋顶防火隔离带", "外墙",     "阳台隔墙", "梁柱",
                                            "热桥梁", "热桥板",   "挑空楼板",       "凸窗侧板", "凸窗顶板", "凸窗底板"};
  for (const char* c : kCategories)
    if (category == c)
      return true;
  return false;
}

void CConstructTableReport::AddLayerColumns(std::vector<double>& widths, std::vector<std::string>& header,
                                            std::vector<std::string>& header2, const std::string& category,
                                            int listProps) {
  widths = {167.25, 42.45, 53.77, 53.77, 42.45, 53.77, 53.204};
  const bool vapour = (listProps & 8) != 0;
  header = {IsEnvelopeLayerCategory(category) ? "材料名称\r\n（由外到内）" : "材料名称",
            "厚度δ",
            "导热系数λ",
            "蓄热系数S",
            "修正系数",
            "热阻R",
            vapour ? "蒸汽渗透系数" : "热惰性指标"};
  header2 = {"", "(mm)", "W/(m.K)", "W/(㎡.K)", "α", "(㎡K)/W", vapour ? "g/(m.h.kPa)" : "D=R*S"};
}

namespace {

// Whether the insulation-sum mode is on for the construction under the item.
bool InsulationMode(const CReportItem& item, const TMatStruct& st, int listProps, bool& expansionJoint) {
  expansionJoint = Has(item.GetChsName(), "变形缝") && item.Find1stAttribIncludeSubKey("保温层R", false) != nullptr;
  return (IsGroundCategory(st.GetUsageName()) && (listProps & 1) != 0) || expansionJoint;
}

// The layer counts in the insulation sum: its corrected conductivity is below 1.16 W/(m·K) by its
// full value, as the construction's own insulation R takes it (TMatStruct::CalcInsMatR).
bool IsInsulatingLayer(const TMatLayer& layer) {
  return layer.GetMaterial() && CompareFullValue(layer.AdjConductivity(), 1.16) < 0;
}

} // namespace

// The rows after the layers' sum, in their order and under their conditions.
static std::vector<SDerivedRow> DerivedRows(const CConstructTableReport& w, CReportItem& item, TMatStruct& st,
                                            SCalMeanValue* mean, SEBuilding* building, int listProps, int nStructs,
                                            bool coatingRow, bool bridges, bool bridgesInK, int precR, int precK,
                                            int precD) {
  (void)w;
  std::vector<SDerivedRow> rows;
  const std::string& category = st.GetUsageName();
  const std::string& name = item.GetChsName();
  const bool ground = IsGroundCategory(category);
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  CCurEnvSetting& env = GetCurEnvSetting();

  const double exR = st.GetExR();
  if (exR > 0.001) {
    SDerivedRow r{"附加热阻", "", true, ""};
    if (const CStructDatEx* ex = st.GetExData()) {
      r.desc = ex->GetExRDesc();
      r.value = ftoa(ex->GetExRVal(), 2);
    }
    rows.push_back(r);
  }
  if (st.HasRou() && (listProps & 16)) {
    std::string text = st.GetRouStr(false);
    if (text.empty()) {
      const bool roof = category == "屋顶" || category == "凸窗顶板";
      text = ftoa(roof ? env._GetRoofAbsorbCo(false) : env._GetWallAbsorbCo(false), 2) + "[默认]";
    }
    if (const CStructDatEx* ex = st.GetExData()) {
      const double corr = ex->GetRouVal(st, true), plain = ex->GetRouVal(st, false);
      if (std::fabs(corr - plain) > 1e-5)
        text += StrFormat(" 修正后:%.2f", corr);
    }
    rows.emplace_back(SDerivedRow{"外表面太阳辐射吸收系数", text});
  }
  bool expansionJoint = false;
  const bool insulation = InsulationMode(item, st, listProps, expansionJoint);
  double rIn = 0.0, rOut = 0.0;
  st.CalcAirR(rIn, rOut);
  const double surfaces = exR + rIn + rOut;
  if ((listProps & 2) && !expansionJoint) {
    std::string label = (IsAnHuiStd() && ground) ? "热阻R" : "导热阻R";
    double value = st.CalcMatR();
    if (!ground) {
      label = StrFormat("传热阻R=%.2f+∑R", surfaces);
      value += surfaces;
    }
    rows.emplace_back(SDerivedRow{label, LimitFigureText(item, "R", value, precR)});
  }
  if (insulation) {
    double sum = 0.0;
    for (const TMatLayer* p = st.GetLayers().GetFirst(); p; p = st.GetLayers().GetNext(p))
      if (IsInsulatingLayer(*p))
        sum += p->CalcR();
    rows.emplace_back(SDerivedRow{"保温层∑R\r\nR为λ*α<1.16的材料热阻", LimitFigureText(item, "R", sum, precR)});
  }
  const double k = st.CalcK();
  const bool hasK = k > 1e-6;
  if (listProps & 1) {
    std::string label = StrFormat("传热系数K=1/(%.2f+∑R)", surfaces);
    if (ground) {
      if (std.GetGrdKCalcMethod() == 1)
        label = "传热系数K";
      else if (Has(category, "非周边地面"))
        label = "传热系数K=1/(1/0.30+∑R)";
      else if (Has(category, "周边地面"))
        label = "传热系数K=1/(1/0.52+∑R)";
      else
        label = "传热系数K";
    }
    rows.emplace_back(SDerivedRow{label, hasK ? LimitFigureText(item, "K", k, precK) : CWordTable::kNoFigureText});
  }
  if (!st.IsUnderGndStruct() && !st.IsAutoCal()) {
    // K and D typed in: a K never entered reads "－".
    const double kIn = st.GetUValue(0), d = st.GetDValue();
    const std::string kText = kIn > 1e-6 ? LimitFigureText(item, "K", kIn, precK) : CWordTable::kNoFigureText;
    const std::string dText = d > 1e-6 ? ftoa(d, precD) : CWordTable::kNoFigureText;
    if (listProps & 2) {
      const double r = st.CalcCheckR();
      rows.emplace_back(SDerivedRow{"修正后R, K, D", "R= " + (kIn > 1e-6 ? LimitFigureText(item, "R", r, precR) : std::string(CWordTable::kNoFigureText)) + ",  K = " + kText +
                                          ", D = " + dText});
    } else {
      rows.emplace_back(SDerivedRow{"修正后K, D", "K = " + kText + ", D = " + dText});
    }
    rows.emplace_back(SDerivedRow{"修正原因", ""});
  }
  const int coating = std.GetHeatReflectModiMode();
  if (nStructs == 1 && coatingRow && !(Has(name, "外墙") && (coating == 5 || coating == 6)) && building) {
    const double kk = st.GetUValue(0);
    const SEBuildingStdInfo info(*building);
    if (Has(name, "屋顶")) {
      const double kc = std.SHRCModiRoofK(info, kk);
      rows.emplace_back(SDerivedRow{"采用反射隔热涂料后K", coating == 6 && kk > 1e-6
                                                                ? LimitFigureText(item, "K", kc, 2) + StrFormat(" (ε=%.2f)", kc / kk)
                                                                : LimitFigureText(item, "K", kc, 2)});
    } else if (Has(name, "外墙")) {
      rows.emplace_back(SDerivedRow{"采用反射隔热涂料后K", LimitFigureText(item, "K", std.SHRCModiWallK(info, kk, 6), 2)});
    }
  }
  TWorkSet* ws = building && building->GetWorkSet() ? building->GetWorkSet() : GetCurWorkSet();
  const int method = ws ? ws->GetThermalMethod() : 0;
  const bool considerRQ = env.GetConsiderRQ() == CCurEnvSetting::YN_YES;
  if (nStructs == 1 && bridges && mean) {
    double area = 0.0;
    const double km = mean->CalMeanValue(area);
    if (method == 6 && !considerRQ && name == "屋顶构造") {
      const double f = building ? SCalMeanValue::RoofLTFactor(SkylightArea(*building)) : 1.1;
      rows.emplace_back(SDerivedRow{"考虑线性热桥后的K", CConstructTableReport::ProductText(km, f, LimitFigureText(item, "K", km * f, 2))});
    } else if (!bridgesInK && item.GetEnKey() != "UnHeatBalcWall") {
      const double heat = mean->GetLinearThermalHeat();
      const double kl = std::fabs(area) <= 0.001 ? km : km + heat / area;
      rows.emplace_back(SDerivedRow{"考虑线性热桥后的K", StrFormat("%.2f + %.2f/%.2f = ", km, heat, area) + LimitFigureText(item, "K", kl, 2)});
    }
  }
  if (item.HasOtherFlag(8)) {
    const double m = st.CalcWeightPerArea();
    rows.emplace_back(SDerivedRow{"面密度", Dbl2Str(m, precK) + "(" + (m > 199.99999 ? "重质结构" : "轻质结构") + ")"});
  }
  // The summer behaviour under the outdoor temperature wave (GB 50176 periodic heat transfer), for
  // the constructions the sun heats from outside.
  if (std.HasOtherFlag(kOtherFlagPeriodicRows) &&
      (Has(category, "外墙") || Has(category, "阳台隔墙") || Has(category, "屋顶"))) {
    const TPeriodicThermal periodic(st);
    const double v = periodic.CalcV();
    rows.emplace_back(SDerivedRow{"衰减度ν", ftoa(v, 2)});
    rows.emplace_back(SDerivedRow{"延迟时间ξ", StrFormat("%.2f h", periodic.CalcDelay())});
    // β needs the construction's K: one never entered gives no ratio.
    const double beta = TPeriodicThermal::CalcBelta(st);
    rows.emplace_back(SDerivedRow{"衰减倍数β", st.OnlyGetUValue() * v > 1e-5 ? ftoa(beta, 2)
                                                                           : std::string(CWordTable::kNoFigureText)});
  }
  if (!st.GetRemark().empty())
    rows.emplace_back(SDerivedRow{"数据来源", st.GetRemark()});
  return rows;
}

int CConstructTableReport::LayerTableRowCount(CReportItem& item, TMatStruct& st, SCalMeanValue* mean,
                                              bool withTrailer) {
  const std::vector<SDerivedRow> rows =
      DerivedRows(*this, item, st, mean, m_pBuilding, m_iListProps, m_nStructs, m_bCoatingRow, m_bLinearBridges,
                  m_bBridgesInK, m_nRPrec, m_nKPrec, m_nDPrec);
  const bool bridged = withTrailer && !m_sBridgedMean.empty();
  return 2 + static_cast<int>(st.GetLayers().GetLength()) + 1 + static_cast<int>(rows.size()) + (bridged ? 1 : 0) +
         (withTrailer ? 3 : 0);
}

void CConstructTableReport::AddLayerTable(TMatStruct& st, CReportItem& item, SCalMeanValue* mean, bool withTrailer) {
  std::vector<double> widths;
  std::vector<std::string> header, header2;
  AddLayerColumns(widths, header, header2, st.GetUsageName(), m_iListProps);
  const int count = LayerTableRowCount(item, st, mean, withTrailer);
  CWordTable table = Writer().AddTableWithMergedHeader(count, 7, widths, header, header2, 1);
  WriteLayerTable(m_pBuilding, st, table, item, mean, withTrailer);
  NextPlace();
}

void CConstructTableReport::WriteLayerTable(SEBuilding* building, TMatStruct& st, CWordTable& table, CReportItem& item,
                                            SCalMeanValue* mean, bool withTrailer) {
  const int props = m_iListProps;
  bool expansionJoint = false;
  const bool insulation = InsulationMode(item, st, props, expansionJoint);
  int row = 3;
  int thick = 0;
  double sumR = 0.0, sumD = 0.0, sumMu = 0.0;
  TMultiMat& layers = st.GetLayers();
  for (TMatLayer* p = layers.GetFirst(); p; p = layers.GetNext(p), ++row) {
    const TMaterial* mat = p->GetMaterial();
    if (!mat) {
      adsout << "\n 构造(id=" << st.GetIdText() << ")的材料(id=" << p->GetMatId() << ")不存在!";
      continue;
    }
    const bool thin = p->GetThick() < 1;
    const bool ignored = mat->IsIgnored() || thin;
    table.SetCellText(row, 1, mat->GetName());
    if (thin)
      table.SetCellText(row, 2, CWordTable::kNoFigureText);
    else
      table.SetCellInt(row, 2, p->GetThick());
    if (ignored) {
      for (int c = 3; c <= 5; ++c)
        table.SetCellText(row, c, CWordTable::kNoFigureText);
    } else {
      table.SetCellDouble(row, 3, mat->GetConductivity(), m_nLambdaPrec);
      table.SetCellDouble(row, 4, mat->GetHeatStoreCoef(), m_nSPrec);
      table.SetCellDouble(row, 5, p->GetAdjust(), m_nAdjPrec);
    }
    const double r = p->CalcR();
    table.SetCellDouble(row, 6, r, m_nLayerRPrec);
    if (props & 8) {
      if (mat->IsIgnored())
        table.SetCellText(row, 7, CWordTable::kNoFigureText);
      else
        table.SetCellDouble(row, 7, mat->GetInfiltrate(), 4);
      sumMu += mat->IsIgnored() ? 0.0 : mat->GetInfiltrate();
    } else if (props & 4) {
      table.SetCellDouble(row, 7, p->CalcD(), m_nLayerDPrec);
    }
    thick += p->GetThick();
    sumR += r;
    sumD += p->CalcD();
    if (insulation && !IsInsulatingLayer(*p))
      for (int c = 1; c <= 7; ++c)
        table.SetCellTextColor(row, c, kLayerGrey);
  }
  const int sumRow = row;
  table.SetCellText(row, 1, "各层之和∑");
  table.SetCellInt(row, 2, thick);
  for (int c = 3; c <= 5; ++c)
    table.SetCellText(row, c, CWordTable::kNoFigureText);
  table.SetCellDouble(row, 6, sumR, m_nLayerRPrec);
  if (props & 8)
    table.SetCellDouble(row, 7, sumMu, 4);
  else if (props & 4)
    table.SetCellDouble(row, 7, sumD, m_nDPrec);
  ++row;

  const std::vector<SDerivedRow> rows =
      DerivedRows(*this, item, st, mean, building, props, m_nStructs, m_bCoatingRow, m_bLinearBridges,
                  m_bBridgesInK, m_nRPrec, m_nKPrec, m_nDPrec);
  for (const SDerivedRow& d : rows) {
    table.SetCellText(row, 1, d.label);
    table.SetCellShading(row, 1, CWordTable::kHeaderShading);
    if (d.addedR) {
      table.SetCellText(row, 2, d.desc);
      table.SetCellText(row, 6, d.value);
      table.AddMergeCell(row, 2, row, 5);
    } else {
      table.SetCellText(row, 2, d.value);
      table.SetCellAlign(row, 2, 1);
      table.AddMergeCell(row, 2, row, 7);
    }
    ++row;
  }
  if (withTrailer && !m_sBridgedMean.empty()) {
    // The figure the verdict below judges: the walls' mean K with their structural thermal bridges,
    // not the layers' K above.
    table.SetCellText(row, 1, "校核用平均传热系数\r\n(含结构性热桥)");
    table.SetCellShading(row, 1, CWordTable::kHeaderShading);
    table.SetCellText(row, 2, m_sBridgedMean);
    table.SetCellAlign(row, 2, 1);
    table.AddMergeCell(row, 2, row, 7);
    ++row;
  }
  if (withTrailer) {
    WriteCheckTrailer(item, table, row, 1, -1, &st);
    for (int r = row; r < row + 3; ++r)
      table.AddMergeCell(r, 2, r, 7);
    row += 3;
  }
  table.ApplyMerges();
  // The sums, the K and the check below them go over a page with the last layers they add up: the
  // page the table goes on to never holds its header over them alone.
  table.KeepRowsTogether(std::max(3, sumRow - kLayersKeptWithSums), row - 1);
}
