// CConstructListTables.cpp - how the constructions of an item add up: the list of constructions with
// their areas (m²), area shares, R, K, D and absorptance with the area-weighted average as the total
// row, the external walls by orientation and over all orientations, and the linear thermal bridges
// with ψ (W/(m·K)), length (m) and ψ·L (W/K).
#include "envelope/CConstructTableReport.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"
#include "writer/CWordWriter.h"

#include "foundation/SVeskUtil.h"
#include "library/CLinearThermalType.h"
#include "library/CompareFloat.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/Skylights.h"
#include "model/SEBuildingStdInfo.h"
#include "model/SEEnclosure.h"
#include "model/SEMainEnclosure.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CRConstructionItem.h"
#include "rules/items/GetStructDatByKey.h"
#include "rules/means/CLinTherItems.h"
#include "rules/means/ExtWallKLimit.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "app/CurWorkSet.h"
#include "draftkernel/Ftoa.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <cmath>

namespace {

bool HasWord(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The item's attribute rounded, when it has one.
bool RoundedAttrib(const CReportItem& item, const char* key, int& value) {
  // The value is left untouched when the attribute is absent, so the caller's initial value acts
  // as the default: WriteAverageSection starts the output orientation at 1 and the largest-ratio
  // orientation at -1.
  const CRItemAttrib* a = item.FindAttribByKey(key);
  if (!a)
    return false;
  // Attributes are held as doubles, so rounding rather than truncating makes a stored 2.9999 read
  // as 3.
  value = static_cast<int>(std::lround(a->m_dValue));
  return true;
}

// A merged, centred value row: label shaded in column 1, the value over `first`..`last`.
void ValueRow(CWordTable& table, int row, const std::string& label, const std::string& value, int first, int last) {
  table.SetCellText(row, 1, label);
  table.SetCellShading(row, 1, CWordTable::kHeaderShading);
  table.SetCellText(row, first, value);
  table.SetCellAlign(row, first, 1);
  // The merge is registered on the table here and carried out by the ApplyMerges call that each
  // table writer makes after its last row.
  table.AddMergeCell(row, first, row, last);
}

const char* OrientName(int o) {
  switch (o) {
  case Vesk::kSouth: return "南向";
  case Vesk::kNorth: return "北向";
  case Vesk::kEast: return "东向";
  case Vesk::kWest: return "西向";
  default: return "";
  }
}

} // namespace

// Chooses the item whose limits the printed K and R are matched against. The base class uses the
// section's own item for every kind of table; the wall writer overrides this to use the sub-item
// of an orientation.
const CReportItem& CConstructTableReport::FigureItem(const CReportItem& item, int /*kind*/, int /*orient*/) const {
  return item;
}

// Depends on m_pFigureItem, which a table writer points at an item while it fills a table and sets
// back to null at the end. With no item set, K is plain rounded text, so a new writer must set the
// pointer before its first figure.
std::string CConstructTableReport::KText(double k, int decimals) const {
  return m_pFigureItem ? LimitFigureText(*m_pFigureItem, "K", k, decimals) : ftoa(k, decimals);
}

std::string CConstructTableReport::RText(double r, int decimals) const {
  return m_pFigureItem ? LimitFigureText(*m_pFigureItem, "R", r, decimals) : ftoa(r, decimals);
}

// The factor is printed with two decimals and parsed back, so that K is fitted to the factor the
// reader sees and not to the hidden digits. A factor of 1.146 reads 1.15, and 1.15 is what
// ftoaFactor receives with the finished product text.
std::string CConstructTableReport::ProductText(double k, double factor, const std::string& product) {
  const std::string factorText = ftoa(factor, 2);
  double printed = factor;
  ParseDouble(factorText, printed);
  return ftoaFactor(k, 2, printed, product) + " * " + factorText + " = " + product;
}

// Lays out the columns and records their numbers in the m_col members, which the row writers use
// afterwards; it must run before any row is written. Zero marks a column that is absent. With list
// properties 7 and no absorptance, R, K and D get columns 4, 5 and 6, and 6 is returned as the
// column count.
int CConstructTableReport::AddListColumns(std::vector<double>& widths, std::vector<std::string>& header,
                                          bool withRou) {
  widths = {167.25, 49.525, 47.544};
  header = {"构造名称", "面积(m2)", "面积所占比例"};
  m_colLabel = 1;
  m_colArea = 2;
  m_colShare = 3;
  std::vector<std::string> values;
  int col = 4;
  m_colR = m_colK = m_colD = m_colRou = 0;
  if (m_iListProps & 2) {
    values.push_back("传热阻R\r\n(㎡K) / W");
    m_colR = col++;
  }
  if (m_iListProps & 1) {
    values.push_back("传热系数K\r\nW / (㎡K)");
    m_colK = col++;
  }
  if (m_iListProps & 4) {
    values.push_back("热惰性指标D");
    m_colD = col++;
  }
  if (withRou) {
    values.push_back("太阳辐射吸收系数");
    m_colRou = col++;
  }
  m_colRK = m_colR ? m_colR : m_colK;
  for (const std::string& v : values) {
    header.push_back(v);
    // The value columns share one fixed width, so the table stays equally wide whatever is listed:
    // three columns get about 67.45 each. With no value columns the loop does not run and nothing
    // is divided by zero.
    widths.push_back(202.345 / values.size());
  }
  m_colTextFirst = 2;
  // After the last optional column, col stands one past the end, hence the minus one. Text rows
  // such as the coated K span from column 2 to this column.
  m_colLast = col - 1;
  return col - 1;
}

// Writes one weighted construction. m_dTotalArea must already hold the whole area and m_dSumR must
// have been reset, because the share is taken from the first and the weighted R is added to the
// second. The mode is the table kind handed on by WriteAverageTable.
void CConstructTableReport::WriteListRow(CWordTable& table, const SCalItem& item, int row, int mode) {
  TMatStruct* st = FindStruct(item.m_iStructId);
  table.SetCellText(row, m_colLabel, st ? st->GetName() : std::string(CWordTable::kNoFigureText));
  table.SetCellDouble(row, m_colArea, item.m_dWeight, 2);
  // An area total of 0.001 or less gives share 0 instead of a division by nearly nothing.
  // Otherwise 60 m² of 80 m² gives 0.75, and an R of 2.0 then adds 1.5 to the sum.
  const double share = m_dTotalArea > 0.001 ? item.m_dWeight / m_dTotalArea : 0.0;
  table.SetCellDouble(row, m_colShare, share, 3);
  if (m_colR) {
    const double r = st ? st->CalcCheckR() : 0.0;
    if (st)
      table.SetCellText(row, m_colR, RText(r, m_nRPrec));
    else
      table.SetCellText(row, m_colR, CWordTable::kNoFigureText);
    m_dSumR += r * share;
  }
  if (m_colK) {
    // A K that is zero or tiny counts as not entered and gets the no-figure text.
    // WriteAverageTable applies the same 1e-6 threshold when it decides whether the mean is known.
    std::string text = item.m_dK > 1e-6 ? KText(item.m_dK, m_nKPrec) : std::string(CWordTable::kNoFigureText);
    // The extra resistance is looked up for the first orientation of the entry. The suffix names
    // the orientations in mode 2 alone, since a table of one orientation has that orientation in
    // its heading.
    const double exR = st ? st->GetExR_Insulate_HaiNan(item.m_orients.Get1stOrient()) : 0.0;
    if (exR > 1e-6)
      text += StrFormat("(R'=%.2f%s)", exR, mode == 2 ? item.m_orients.GetOrientsStr() : std::string());
    table.SetCellText(row, m_colK, text);
  }
  if (m_colD)
    table.SetCellDouble(row, m_colD, item.m_dValue2, m_nDPrec);
  if (m_colRou)
    table.SetCellDouble(row, m_colRou, item.GetRou(), 2);
}

// Must equal the rows that WriteListTable and WriteExtraListRows fill together, as the table is
// created with this count before any row is written. An override of one needs a matching override
// of the other.
int CConstructTableReport::ListRowCount(DStack<TMatStruct>& used) const { return used.Length(); }

// The denominator of the shares in WriteListTable. Without a building it is 0, and the callers
// then print shares of 0.
double CConstructTableReport::CalcGroupArea(const std::string& key, int orient) {
  return m_pBuilding ? m_pBuilding->CalStructArea(-1, orient, key, -1.0, -1) : 0.0;
}

// Hook for further rows between the constructions and the total. It returns the next free row, and
// an override has to add its areas and weighted values to the same running sums the total row
// prints.
int CConstructTableReport::WriteExtraListRows(CWordTable& /*table*/, int row, double /*totalArea*/, int /*orient*/) {
  return row;
}

// Lists the used constructions with areas taken from the building, then the total, the coated K
// and the check trailer. The size is fixed up front: three constructions with all of these need 1
// + 3 + 1 + 1 + 3 = 9 rows. The coated row appears here just when the trailer does.
void CConstructTableReport::WriteListTable(DStack<TMatStruct>& used, CReportItem& item) {
  const int orient = -1;
  const bool trailer = NeedsCheckRows(item, 2, orient);
  const int n = ListRowCount(used);
  const bool total = n > 1;
  const bool coating = trailer && m_bCoatingRow;
  std::vector<double> widths;
  std::vector<std::string> header;
  const bool withRou = (m_iListProps & 16) != 0;
  const int cols = AddListColumns(widths, header, withRou);
  CWordTable table =
      Writer().AddTableWithHeader(1 + n + (total ? 1 : 0) + (coating ? 1 : 0) + (trailer ? 3 : 0), cols, widths, header, 1);
  // Removing the suffix turns an item name such as 外墙构造 into the category 外墙, which is the key the
  // building's areas are looked up by.
  std::string key = item.GetChsName();
  ReplaceAll(key, "构造", "");
  const double groupArea = CalcGroupArea(key, orient);
  m_pFigureItem = &FigureItem(item, 2, orient);
  // The sums are members because WriteExtraListRows adds to them too, so they have to be cleared
  // for each table or the previous table's figures would leak into this total.
  m_dTotalArea = m_dTotalShare = m_dSumK = m_dSumD = m_dSumR = m_dSumRou = 0.0;
  m_bSumKMissing = false;
  int row = 2;
  // The row advances in the loop header, so a null entry leaves its reserved row empty and the
  // rows after it still match the count.
  for (int i = 0; i < used.Length(); ++i, ++row) {
    TMatStruct* st = used[i];
    if (!st)
      continue;
    const double area = m_pBuilding ? m_pBuilding->CalStructArea(st->GetId(), orient, "", -1.0, -1) : 0.0;
    // The share is of the area of the whole category, not of the listed rows. That is why the
    // total row prints the summed shares instead of a fixed 1.
    const double share = groupArea > 0.001 ? area / groupArea : 0.0;
    table.SetCellText(row, m_colLabel, st->GetName());
    table.SetCellDouble(row, m_colArea, area, 2);
    table.SetCellDouble(row, m_colShare, share, 2);
    double k = 0.0;
    const bool hasK = StructK(*st, k);
    if (m_colK)
      table.SetCellText(row, m_colK, hasK ? KText(k, m_nKPrec) : std::string(CWordTable::kNoFigureText));
    if (m_colD)
      table.SetCellDouble(row, m_colD, st->GetDValue(), m_nDPrec);
    const double r = st->CalcCheckR();
    if (m_colR)
      table.SetCellText(row, m_colR, RText(r, m_nRPrec));
    const double rou = st->HasRou() ? st->GetRou(true) : 0.0;
    if (m_colRou)
      table.SetCellDouble(row, m_colRou, rou, 2);
    m_dTotalArea += area;
    m_dTotalShare += share;
    m_dSumK += k * share;
    // One unknown K spoils the weighted mean, so it is remembered here and the total and the
    // coated row read as no figure, rather than as an average that took the missing K as something
    // else.
    m_bSumKMissing = m_bSumKMissing || !hasK;
    m_dSumD += st->GetDValue() * share;
    m_dSumR += r * share;
    m_dSumRou += rou * share;
  }
  // Has to come before the total row, since the extra rows still change the sums it prints.
  row = WriteExtraListRows(table, row, groupArea, orient);
  if (total) {
    table.SetCellText(row, m_colLabel, "合计");
    table.SetCellDouble(row, m_colArea, m_dTotalArea, 2);
    table.SetCellDouble(row, m_colShare, m_dTotalShare, 2);
    const bool sumK = !m_bSumKMissing && m_dSumK > 1e-6;
    if (m_colR) {
      // For external walls the total R is the reciprocal of the mean K unless the standard's flag
      // 32 asks for the weighted R. Two equal halves with R 2.0 and 1.0 have K 0.5 and 1.0: the
      // mean K of 0.75 gives R 1.33, while weighting R would give 1.50.
      const bool inverse = m_sChsName == "外墙构造" && !CVesStdSetting::g_stdSet.HasOtherExtFlag(32);
      if (inverse)
        table.SetCellText(row, m_colR, sumK ? RText(1.0 / m_dSumK, m_nRPrec) : std::string(CWordTable::kNoFigureText));
      else
        table.SetCellText(row, m_colR, RText(m_dSumR, m_nRPrec));
    }
    if (m_colK)
      table.SetCellText(row, m_colK, m_bSumKMissing ? std::string(CWordTable::kNoFigureText) : KText(m_dSumK, m_nKPrec));
    if (m_colD)
      table.SetCellDouble(row, m_colD, m_dSumD, m_nDPrec);
    if (m_colRou)
      table.SetCellDouble(row, m_colRou, m_dSumRou, 2);
    ++row;
  }
  if (coating) {
    double kc = m_dSumK;
    if (m_pBuilding) {
      const SEBuildingStdInfo info(*m_pBuilding);
      // The 6 stands in the orientation argument for the walls as a whole; WriteAverageTable
      // passes the same number when its orientation is negative.
      kc = CVesStdSetting::g_stdSet.SHRCModiWallK(info, m_dSumK, 6);
      const int mode = CVesStdSetting::g_stdSet.GetHeatReflectModiMode();
      // In reflection modes 5 and 6 the building is asked for its external-wall K in place of the
      // correction of the overall mean made just above.
      if (HasWord(m_sChsName, "外墙") && (mode == 5 || mode == 6))
        m_pBuilding->CalAttrib("外墙K", kc);
    }
    ValueRow(table, row, "采用反射隔热涂料后K",
             m_bSumKMissing ? std::string(CWordTable::kNoFigureText) : KText(kc, 2), m_colTextFirst, m_colLast);
    ++row;
  }
  // The trailer fills exactly three rows, the number reserved when the table was created.
  // WriteCheckTrailer does not merge the value cells, so the loop does it for each of them.
  if (trailer) {
    WriteCheckTrailer(item, table, row, 2, orient);
    for (int r = row; r < row + 3; ++r)
      table.AddMergeCell(r, m_colTextFirst, r, m_colLast);
  }
  table.ApplyMerges();
  // The pointer refers to the caller's item and is not owned. Clearing it keeps later KText and
  // RText calls from matching figures against a table that is finished.
  m_pFigureItem = nullptr;
}

void CConstructTableReport::WriteAverageSection(SCalMeanValue& mean, CReportItem& item) {
  const bool trailer = NeedsCheckRows(item, 2, -1);
  WriteAverageTable(mean, item, 2, -1, trailer);
}

// Writes a table from a weighted mean: the overall one for kind 2, one orientation for kind 3.
// Besides the table it leaves the mean K in m_dSumK and the coated K in m_dCoatedK, which the wall
// section reads right after each call.
void CConstructTableReport::WriteAverageTable(SCalMeanValue& mean, CReportItem& item, int kind, int orient,
                                              bool trailer) {
  const int n = mean.Length();
  const bool total = n > 1;
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  const int coatingMode = std.GetHeatReflectModiMode();
  // In modes 5 and 6 the external walls get the coated row even without a check trailer, so each
  // orientation's table shows the value that the overall table later weights.
  const bool coating = m_bCoatingRow && (trailer || ((coatingMode == 5 || coatingMode == 6) && m_sChsName == "外墙构造"));
  const bool bridgeRow = m_bLinearBridges && (trailer || m_sChsName == "外墙构造");
  std::vector<double> widths;
  std::vector<std::string> header;
  const int cols = AddListColumns(widths, header, (m_iListProps & 16) != 0);
  CWordTable table = Writer().AddTableWithHeader(
      1 + n + (total ? 1 : 0) + (coating ? 1 : 0) + (bridgeRow ? 1 : 0) + (trailer ? 3 : 0), cols, widths, header, 1);
  m_pFigureItem = &FigureItem(item, kind, orient);
  // Must be set before the row loop, because WriteListRow divides each area by it.
  m_dTotalArea = mean.CalTotalWeight();
  const double meanK = mean.CalMeanValue();
  const double meanD = mean.CalMeanValueEx();
  const double meanRou = mean.CalMeanValue(SCalItem::kValRou);
  m_dSumR = 0.0;
  // A construction whose K was never entered makes the mean unknown.
  bool kMissing = false;
  int row = 2;
  for (int i = 0; i < n; ++i, ++row) {
    WriteListRow(table, *mean[i], row, kind);
    if (mean[i]->m_dK <= 1e-6)
      kMissing = true;
  }
  const std::string kText = kMissing ? std::string(CWordTable::kNoFigureText) : KText(meanK, m_nKPrec);
  if (total) {
    table.SetCellText(row, m_colLabel, "合计");
    table.SetCellDouble(row, m_colArea, m_dTotalArea, 2);
    table.SetCellDouble(row, m_colShare, 1.0, 3);
    if (m_colR) {
      if (m_sChsName == "外墙构造" && !std.HasOtherExtFlag(32))
        table.SetCellText(row, m_colR, !kMissing && meanK > 1e-6 ? RText(1.0 / meanK, m_nRPrec) : std::string(CWordTable::kNoFigureText));
      else
        table.SetCellText(row, m_colR, RText(m_dSumR, m_nRPrec));
    }
    if (m_colK)
      table.SetCellText(row, m_colK, kText);
    if (m_colD)
      table.SetCellDouble(row, m_colD, meanD, m_nDPrec);
    if (m_colRou)
      table.SetCellDouble(row, m_colRou, meanRou, 2);
    ++row;
  }
  m_dSumK = meanK;
  // Without a coating correction the coated K equals the mean K, so a caller that forms their
  // ratio gets 1.
  m_dCoatedK = meanK;
  if (coating) {
    // The uncorrected mean is the starting text and stays when there is no building, or when the
    // settings do not ask for the roof or wall K to be modified.
    std::string text = KText(meanK, 2);
    if (m_pBuilding) {
      const SEBuildingStdInfo info(*m_pBuilding);
      const CCurEnvSetting& env = GetCurEnvSetting();
      if (HasWord(m_sChsName, "屋顶")) {
        const double kc = env.IsModiRoofK() ? std.SHRCModiRoofK(info, meanK) : meanK;
        m_dCoatedK = kc;
        // ε is the corrected K over the mean K, so 0.45 from 0.50 reads ε=0.90. It is left out
        // when the mean is close to zero, where the division has no meaning.
        text = coatingMode == 6 && env.IsModiRoofK() && meanK > 1e-6
                   ? KText(kc, 2) + StrFormat(" (ε=%.2f)", kc / meanK)
                   : KText(kc, 2);
      } else if (HasWord(m_sChsName, "外墙") && env.IsModiWallAvgK()) {
        double kc = std.SHRCModiWallK(info, meanK, orient < 0 ? 6 : orient);
        // Kind 2 replaces the corrected mean with the building's external-wall K, while kind 3
        // keeps the value just worked out for its own orientation.
        if ((coatingMode == 5 || coatingMode == 6) && kind == 2)
          m_pBuilding->CalAttrib("外墙K", kc);
        m_dCoatedK = kc;
        text = coatingMode == 6 && kind == 3 && meanK > 1e-6 ? KText(kc, 2) + StrFormat(" (ε=%.2f)", kc / meanK)
                                                             : KText(kc, 2);
      }
    }
    ValueRow(table, row++, "采用反射隔热涂料后K", kMissing ? std::string(CWordTable::kNoFigureText) : text, m_colTextFirst, m_colLast);
  }
  if (bridgeRow) {
    const CCurEnvSetting& env = GetCurEnvSetting();
    const bool considerRQ = env.GetConsiderRQ() == CCurEnvSetting::YN_YES;
    TWorkSet* ws = WorkSet();
    const int method = ws ? ws->GetThermalMethod() : 0;
    std::string text;
    // The bridge row has three forms: methods 6 and 7 multiply the mean K by a factor, the rest
    // add the bridges' heat per area. With GetConsiderRQ at yes, methods 6 and 7 also use the
    // added form.
    if (method == 6 && !considerRQ) {
      double factor = 1.0;
      if (m_sChsName == "屋顶构造") {
        factor = SCalMeanValue::RoofLTFactor(m_pBuilding ? SkylightArea(*m_pBuilding) : 0.0);
      } else {
        // The walls' factor depends on the bay-window share of the windows, and from exactly 0.3
        // upward the other column of coefficients applies. The roof above takes its factor from
        // the skylight area instead.
        double ratio = 0.0;
        if (m_pBuilding)
          m_pBuilding->CalAttrib("凸窗外窗比", ratio);
        // A failed lookup resets the factor to 1, so the row reads as K times 1.00 and the mean is
        // passed on unchanged.
        if (!GetTMBJScaleLTMethodCoefVal(factor, CompareFullValue(ratio, 0.3) >= 0, meanK))
          factor = 1.0;
      }
      text = ProductText(meanK, factor, KText(meanK * factor, 2));
    } else if (method == 7 && !considerRQ) {
      double ratio = 0.0;
      if (m_pBuilding)
        m_pBuilding->CalAttrib("凸窗外窗比", ratio);
      // Method 7 judges the bay-window share by the standard's own ratio and comparison mode, in
      // contrast to the fixed 0.3 of method 6.
      const bool bay = SCalMeanValue::BayWinShareCounts(ratio, std.GetLTBayWinRatio(), std.GetLTCmpMode());
      // The coefficient table is read at the mean K or, in the standard's other table mode, at the
      // standard's external-wall K limit.
      const double base = std.GetLTTabMode() ? meanK : GetTMScaleLTMethodKL(m_pBuilding);
      double factor = 1.0;
      if (!GetTMBJScaleLTMethodCoefVal(factor, bay, base))
        factor = 1.0;
      text = ProductText(meanK, factor, KText(meanK * factor, 2));
    } else {
      const double heat = mean.GetLinearThermalHeat();
      // Heat in W/K over area in m² is added to K: 0.50 with 12 W/K over 100 m² gives 0.62,
      // printed as 0.50 + 12.00/100.00 = 0.62. A near-zero area leaves the mean as it is.
      const double km = std::fabs(m_dTotalArea) <= 0.001 ? meanK : meanK + heat / m_dTotalArea;
      text = StrFormat("%.2f + %.2f/%.2f = ", meanK, heat, m_dTotalArea) + KText(km, 2);
    }
    ValueRow(table, row++, "考虑线性热桥后的K", kMissing ? std::string(CWordTable::kNoFigureText) : text, m_colTextFirst, m_colLast);
  }
  // Kind and orientation go along so that the wall writer's WriteCheckTrailer can pick the
  // orientation's sub-item for the verdict.
  if (trailer) {
    WriteCheckTrailer(item, table, row, kind, orient);
    for (int r = row; r < row + 3; ++r)
      table.AddMergeCell(r, m_colTextFirst, r, m_colLast);
  }
  table.ApplyMerges();
  m_pFigureItem = nullptr;
}

// Lists the bridges with one merged cell per run of equal type and orientation. The runs are found
// by comparing neighbours and nothing is sorted here, so the items have to arrive grouped by type
// and, within it, by orientation.
void CConstructTableReport::WriteLinearBridgeTable(CLinTherItems& items, CReportItem& /*item*/) {
  std::vector<const CLinTherItem*> rows;
  const bool keepZero = veskSet.IsLTTabExpt0Itm() != 0;
  for (int i = 0; i < items.Length(); ++i) {
    // The test is made on the printed text: 0.0004 and -0.0004 print without a nonzero digit and
    // are dropped, while 0.0006 prints 0.001 and stays. A dropped bridge is missing from the sum
    // as well, unless the setting keeps zero items.
    std::string psi = ftoa(items[i]->m_dPsi, 3);
    std::string digits;
    for (char ch : psi)
      if (ch != '0' && ch != '.' && ch != '-')
        digits += ch;
    if (digits.empty() && !keepZero)
      continue; // ψ that prints as zero
    // The rows borrow pointers into the item list, which therefore has to outlive the table
    // filling.
    rows.push_back(items[i]);
  }
  const int n = static_cast<int>(rows.size());
  CWordTable table = Writer().AddTableWithHeader(
      n + 2, 6, {115.747, 43.865, 72.165, 84.9, 74.995, 74.995},
      {"热桥部位", "朝向", "索引号", "线传热系数Ψ\r\n[W/(m.K)]", "热桥长度L\r\n(m)", "L*Ψ\r\n(W/K)"}, 1);
  int typeStart = 2, oriStart = 2;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const CLinTherItem& it = *rows[i];
    const int row = i + 2;
    const CLinearThermalType type(it.m_type);
    const bool newType = i == 0 || rows[i - 1]->m_type != it.m_type;
    // A new type also starts a new orientation run. Otherwise two types that share an orientation
    // would have their column 2 cells merged across the type boundary.
    const bool newOri = newType || rows[i - 1]->m_orient != it.m_orient;
    if (newType) {
      // Closes the previous run when it has at least two rows. If a type fills rows 2 to 4 and the
      // next begins at 5, then 4 > 2 and rows 2 to 4 are merged; a single row needs no merge.
      if (row - 1 > typeStart)
        table.AddMergeCell(typeStart, 1, row - 1, 1);
      typeStart = row;
      table.SetCellText(row, 1, type.GetTypeChsStr());
    }
    if (newOri) {
      if (row - 1 > oriStart)
        table.AddMergeCell(oriStart, 2, row - 1, 2);
      oriStart = row;
      table.SetCellText(row, 2, SVeskUtil::GetOriDesc(it.m_orient));
    }
    table.SetCellText(row, 3, it.m_sName);
    // The stored ψ of a wall corner is half of the corner's value, so the cell shows the halving:
    // a stored 0.040 reads 0.080/2=0.040. The length is printed as stored.
    if (type.IsWallCorner()) {
      table.SetCellText(row, 4, StrFormat("%.3f/2=%.3f", 2 * it.m_dPsi, it.m_dPsi));
      table.SetCellDouble(row, 5, it.m_dLength, 2);
    } else if (type.IsDivideType()) {
      // For these types ψ is doubled and the length halved, which keeps their product: 0.05 over
      // 20 m becomes 0.10 over 10 m, both 1.0 W/K.
      table.SetCellDouble(row, 4, 2 * it.m_dPsi, 3);
      table.SetCellDouble(row, 5, it.m_dLength / 2, 2);
    } else {
      table.SetCellDouble(row, 4, it.m_dPsi, 3);
      table.SetCellDouble(row, 5, it.m_dLength, 2);
    }
    table.SetCellDouble(row, 6, it.Heat(), 2);
    sum += it.Heat();
  }
  const int last = n + 2;
  // The loop closes a run when the next one begins, so the last type and orientation are merged
  // here. With no bridges, last - 1 is 1 and neither merge is made.
  if (last - 1 > typeStart)
    table.AddMergeCell(typeStart, 1, last - 1, 1);
  if (last - 1 > oriStart)
    table.AddMergeCell(oriStart, 2, last - 1, 2);
  table.SetCellText(last, 1, "合计");
  for (int c = 2; c <= 5; ++c)
    table.SetCellText(last, c, CWordTable::kNoFigureText);
  table.SetCellDouble(last, 6, sum, 2);
  table.SetColumnAlign(1, 1);
  table.SetColumnAlign(2, 1);
  table.ApplyMerges();
  NextPlace();
}

// ---- the wall writer ------------------------------------------------------------------------------

CWallConstructTableReport::CWallConstructTableReport(CEnergyReport* report) : CConstructTableReport(report) {
  // The component constructions are gathered once into one list, which supplies the extra rows and
  // the extra layer tables. Without a building the list stays empty and both add nothing.
  if (m_pBuilding)
    for (const char* key : {"梁柱", "热桥梁", "楼板"})
      GetUsedStruct(key, m_components, m_pBuilding);
}

CWallConstructTableReport::~CWallConstructTableReport() = default;

// Inserts the component type as column 2 by running the base layout and moving everything behind
// the name one place right. The base must run first, as it decides which value columns exist.
int CWallConstructTableReport::AddListColumns(std::vector<double>& widths, std::vector<std::string>& header,
                                              bool withRou) {
  CConstructTableReport::AddListColumns(widths, header, withRou);
  // Base: name, area, share, values...; wall: name, component type, area, share, values...
  std::vector<std::string> values(header.begin() + 3, header.end());
  // The value headings were copied out before this assignment replaces the base header. Their
  // widths are shared out anew, because the type column takes part of the space.
  header = {"构造名称", "构件类型", "面积(m2)", "面积所占比例"};
  widths = {147.443, 56.034, 49.525, 47.544};
  for (const std::string& v : values) {
    header.push_back(v);
    widths.push_back(166.121 / values.size());
  }
  // Moves present columns alone: R in column 4 goes to 5, while an absent column must stay 0 or
  // the row writers would take it for an existing one.
  auto shift = [](int& c) {
    if (c)
      ++c;
  };
  m_colArea = 3;
  m_colShare = 4;
  shift(m_colR);
  shift(m_colK);
  shift(m_colD);
  shift(m_colRou);
  m_colRK = m_colR ? m_colR : m_colK;
  m_colLast = static_cast<int>(header.size());
  m_colTextFirst = 2;
  return m_colLast;
}

// Names the part of the wall by the entry's type first, and by its construction's category where
// the type is not enough. An entry without a construction or category counts as the main wall.
std::string CWallConstructTableReport::ComponentType(const SCalItem& item) const {
  switch (item.m_iType) {
  case SCalItem::kColumnStart:
  case SCalItem::kColumnEnd:
  case SCalItem::kColumnMid:
    return "热桥柱";
  case SCalItem::kGirder: {
    if (item.IsGirderSlab())
      return "热桥板";
    TMatStruct* st = FindStruct(item.m_iStructId);
    const std::string category = st ? st->GetUsageName() : std::string();
    if (HasWord(category, "热桥防火隔离带") || HasWord(category, "外墙防火隔离带"))
      return "隔离带";
    return "热桥梁";
  }
  case SCalItem::kLintel: return "窗过梁";
  case 5: return "老虎窗屋顶";
  case 6: return "老虎窗外墙";
  default: {
    TMatStruct* st = FindStruct(item.m_iStructId);
    if (!st || st->GetUsageName() == "外墙" || st->GetUsageName().empty())
      return "主墙体";
    return st->GetUsageName();
  }
  }
}

void CWallConstructTableReport::WriteListRow(CWordTable& table, const SCalItem& item, int row, int mode) {
  // The base fills its cells through the shifted column numbers, which leaves column 2 free for
  // the component type.
  CConstructTableReport::WriteListRow(table, item, row, mode);
  table.SetCellText(row, 2, ComponentType(item));
}

int CWallConstructTableReport::ListRowCount(DStack<TMatStruct>& used) const {
  return used.Length() + m_components.Length();
}

// The beam, column and slab areas are added because component rows are shares of this total too;
// with the walls alone in it, the shares would come out too large.
double CWallConstructTableReport::CalcGroupArea(const std::string& key, int orient) {
  double area = CConstructTableReport::CalcGroupArea(key, orient);
  for (const char* k : {"梁柱", "热桥梁", "热桥板"})
    area += CConstructTableReport::CalcGroupArea(k, orient);
  return area;
}

// Continues the list with the component constructions, using the same share base and running sums
// as the rows above, so that the total row covers both. A null entry keeps its reserved row empty.
int CWallConstructTableReport::WriteExtraListRows(CWordTable& table, int row, double totalArea, int orient) {
  for (int i = 0; i < m_components.Length(); ++i, ++row) {
    TMatStruct* st = m_components[i];
    if (!st)
      continue;
    const double area = m_pBuilding ? m_pBuilding->CalStructArea(st->GetId(), orient, "", -1.0, -1) : 0.0;
    const double share = totalArea > 0.001 ? area / totalArea : 0.0;
    table.SetCellText(row, m_colLabel, st->GetName());
    table.SetCellText(row, 2, st->GetUsageName());
    table.SetCellDouble(row, m_colArea, area, 2);
    table.SetCellDouble(row, m_colShare, share, 2);
    double k = 0.0;
    const bool hasK = StructK(*st, k);
    if (m_colK)
      table.SetCellText(row, m_colK, hasK ? KText(k, m_nKPrec) : std::string(CWordTable::kNoFigureText));
    if (m_colD)
      table.SetCellDouble(row, m_colD, st->GetDValue(), m_nDPrec);
    const double r = st->CalcCheckR();
    if (m_colR)
      table.SetCellText(row, m_colR, RText(r, m_nRPrec));
    m_dTotalArea += area;
    m_dTotalShare += share;
    m_dSumK += k * share;
    m_bSumKMissing = m_bSumKMissing || !hasK;
    m_dSumD += st->GetDValue() * share;
    m_dSumR += r * share;
  }
  return row;
}

void CWallConstructTableReport::WriteLayerTablesOfList(DStack<TMatStruct>& used, CReportItem& item, int level) {
  CConstructTableReport::WriteLayerTablesOfList(used, item, level);
  CConstructTableReport::WriteLayerTablesOfList(m_components, item, level);
}

// Finds an orientation's sub-item by the direction character in its name, among the direct
// children alone, and the first match wins. Null means the orientation is not one of the four or
// has no sub-item. The pointer belongs to the item.
CReportItem* CWallConstructTableReport::OrientSubItem(const CReportItem& item, int orient) const {
  const char* word = orient == Vesk::kEast ? "东" : orient == Vesk::kSouth ? "南" : orient == Vesk::kWest ? "西"
                                                  : orient == Vesk::kNorth ? "北" : nullptr;
  if (!word)
    return nullptr;
  XList<CReportItem>& children = const_cast<CReportItem&>(item).GetChildren();
  for (int i = 0; i < children.Length(); ++i)
    if (HasWord(children[i].GetChsName(), word))
      return &children[i];
  return nullptr;
}

bool CWallConstructTableReport::HasOrientSubItems(const CReportItem& item) const {
  for (int o : {Vesk::kEast, Vesk::kSouth, Vesk::kWest, Vesk::kNorth})
    if (OrientSubItem(item, o))
      return true;
  return false;
}

// A single construction with linear bridges still gets the overall table in check modes 0 and 3,
// because its bridge row is where the K with bridges is shown. Items of another class count as
// check mode 0.
bool CWallConstructTableReport::WantsSection(const CReportItem& item, int kind) const {
  const auto* c = dynamic_cast<const CRConstructionItem*>(&item);
  const int check = c ? c->GetCheckMode() : 0;
  if (kind == 2 && m_bLinearBridges && (check == 0 || check == 3) && m_nStructs == 1)
    return true;
  return CConstructTableReport::WantsSection(item, kind);
}

// Decides which table carries the verdict: kind 1 is the layer table, 2 the overall table, 3 that
// of one orientation. An orientation is checked exactly when it has a sub-item.
bool CWallConstructTableReport::NeedsCheckRows(const CReportItem& item, int kind, int orient) const {
  const auto* c = dynamic_cast<const CRConstructionItem*>(&item);
  const int check = c ? c->GetCheckMode() : 0, list = c ? c->GetListMode() : 1;
  if (kind == 3)
    return OrientSubItem(item, orient) != nullptr;
  // With one construction the layer table could carry the verdict, but it is withheld when
  // orientations have checks of their own, or when linear bridges put the K to be judged in the
  // overall table.
  if (kind == 1 && m_nStructs == 1) {
    if (HasOrientSubItems(item))
      return false;
    if (m_bLinearBridges && list == 1 && check == 0)
      return false;
  }
  // Here the overall table takes over the verdict from the layer table, provided the item has a
  // requirement and a limit to show: rows in the validation table or a value of some kind.
  if (kind == 2 && m_bLinearBridges && m_nStructs == 1 && list == 1 && check == 0) {
    const CRValidation& v = item.GetValidation();
    return v.m_iReq != 0 && (v.m_table.GetRows().Length() > 0 || v.m_table.GetValue().GetKind() != 0);
  }
  return CConstructTableReport::NeedsCheckRows(item, kind, orient);
}

void CWallConstructTableReport::WriteCheckTrailer(CReportItem& item, CWordTable& table, int row, int kind, int orient,
                                                  TMatStruct* st) {
  CReportItem* target = &item;
  // An orientation's verdict comes from its sub-item. If none is found, the section's item is
  // used, in step with FigureItem, so the figures and the verdict refer to the same item.
  if (kind == 3)
    if (CReportItem* sub = OrientSubItem(item, orient))
      target = sub;
  CConstructTableReport::WriteCheckTrailer(*target, table, row, kind, orient, st);
}

const CReportItem& CWallConstructTableReport::FigureItem(const CReportItem& item, int kind, int orient) const {
  if (kind == 3)
    if (const CReportItem* sub = OrientSubItem(item, orient))
      return *sub;
  return item;
}

// Writes a table for each of four orientations and then the overall one. The first pass stores
// area, K and coated K in m_orients, and the scaled and coated overall tables are built from those
// records, so the order matters.
void CWallConstructTableReport::WriteAverageSection(SCalMeanValue& mean, CReportItem& item) {
  int maxOri = -1;
  const bool hasMax = RoundedAttrib(item, "最大窗墙比朝向", maxOri);
  int outOri = 1;
  // Orientation tables are written by default; an attribute of 0 suppresses them. m_orients then
  // stays empty and the overall table falls back to the plain average.
  RoundedAttrib(item, "输出朝向", outOri);
  const bool trailerPerOri = NeedsCheckRows(item, 1, -1);
  const auto* c = dynamic_cast<const CRConstructionItem*>(&item);
  const int style = (item.GetParent() && c && c->GetListMode() == 1 && !trailerPerOri) ? 3 : 2;
  m_orients.clear();
  // Thermal method 4: the walls' main-section K scaled by the standard's coefficients per orientation.
  TWorkSet* ws = WorkSet();
  const bool scaleMethod = ws && ws->GetThermalMethod() == 4 && GetCurEnvSetting().GetConsiderRQ() != CCurEnvSetting::YN_YES;
  const int order[] = {Vesk::kSouth, Vesk::kNorth, Vesk::kEast, Vesk::kWest};
  int index = 0;
  std::string key = item.GetChsName();
  ReplaceAll(key, "构造", "");
  if (outOri != 0) {
    for (int o : order) {
      std::string title = OrientName(o);
      if (hasMax && o == maxOri)
        title += "（最大窗墙比朝向）";
      Writer().TypeText(FormatNoteLine(++index, title, m_bTemplate ? 4 : style));
      SCalMeanValue part;
      DStack<TMatStruct> none;
      {
        // The inner braces limit the bay-slab mode to the gathering of the constructions, so the
        // writing below runs outside the guard.
        const CModelModeGuard bay(g_iBaySlabMode, CVesStdSetting::g_stdSet.IsBayBoards() ? 1 : 0);
        GetStructDatByKey(m_pBuilding, key.c_str(), part, none, static_cast<Vesk::OrientType>(o));
      }
      // The orientation with the largest window-to-wall ratio carries the section's own check.
      // Others get a trailer just when they have a sub-item.
      const bool trailer = (hasMax && o == maxOri && NeedsCheckRows(item, 2, -1)) || NeedsCheckRows(item, 3, o);
      SOrientSummary s;
      s.orient = o;
      s.area = part.CalTotalWeight();
      if (scaleMethod) {
        s.k = WriteScaleCoefTable(item, o, trailer);
        // WriteScaleCoefTable does not set m_dCoatedK, so it is set here; otherwise the record
        // below would take over the value of an earlier table.
        m_dCoatedK = s.k;
      } else {
        WriteAverageTable(part, item, hasMax && o == maxOri ? 2 : 3, o, trailer);
        s.k = part.CalMeanValue();
      }
      s.coatedK = m_dCoatedK;
      // The ratio is the correction factor shown in the coated overall table: 0.54 over 0.60 gives
      // 0.90. A K near zero yields 1.
      s.ratio = s.k > 1e-6 ? s.coatedK / s.k : 1.0;
      m_orients.push_back(s);
      NextPlace();
    }
  }
  Writer().TypeText(FormatNoteLine(++index, "总体", m_bTemplate ? 4 : style));
  // When a largest-ratio orientation exists, the verdict stands under its table and is not
  // repeated under the overall one.
  const bool overallTrailer = NeedsCheckRows(item, 2, -1) && !hasMax;
  const int coatingMode = CVesStdSetting::g_stdSet.GetHeatReflectModiMode();
  if (scaleMethod && !m_orients.empty()) {
    const int n = static_cast<int>(m_orients.size());
    CWordTable table = Writer().AddTableWithHeader(n + 2 + (overallTrailer ? 3 : 0), 4,
                                                   {103.861, 80.938, 107.823, 174.045},
                                                   {"朝向", "面积", "面积所占比例", "平均传热系数K [W/(㎡.K)]"}, 1);
    double area = 0.0, weighted = 0.0;
    for (const SOrientSummary& s : m_orients)
      area += s.area;
    m_pFigureItem = &item;
    int row = 2;
    for (const SOrientSummary& s : m_orients) {
      const double share = area > 0.0001 ? s.area / area : 0.0;
      table.SetCellText(row, 1, OrientName(s.orient));
      table.SetCellDouble(row, 2, s.area, 2);
      table.SetCellDouble(row, 3, share, 3);
      table.SetCellText(row, 4, KText(s.k, m_nKPrec));
      weighted += share * s.k;
      ++row;
    }
    table.SetCellText(row, 1, "合计");
    table.SetCellDouble(row, 2, area, 2);
    table.SetCellDouble(row, 3, 1.0, 3);
    table.SetCellText(row, 4, KText(weighted, m_nKPrec));
    ++row;
    if (overallTrailer) {
      const int first = m_colTextFirst, last = m_colLast;
      // m_colLast describes the list tables, so it is set to this table's four columns for the
      // trailer and restored afterwards.
      m_colLast = 4;
      CConstructTableReport::WriteCheckTrailer(item, table, row, 2, -1);
      for (int r = row; r < row + 3; ++r)
        table.AddMergeCell(r, 2, r, 4);
      m_colTextFirst = first;
      m_colLast = last;
    }
    table.ApplyMerges();
  } else if (GetCurEnvSetting().IsModiWallAvgK() && (coatingMode == 5 || coatingMode == 6) && !m_orients.empty()) {
    const int n = static_cast<int>(m_orients.size());
    CWordTable table = Writer().AddTableWithHeader(
        n + 2 + (overallTrailer ? 3 : 0), 6, {77.542, 77.542, 78.108, 78.391, 77.542, 77.542},
        {"朝向", "面积", "面积所占比例", "传热系数K [W/(㎡.K)]", "修正系数ε", "修正后K [W/(㎡.K)]"}, 1);
    double area = 0.0, weighted = 0.0;
    for (const SOrientSummary& s : m_orients)
      area += s.area;
    m_pFigureItem = &item;
    int row = 2;
    for (const SOrientSummary& s : m_orients) {
      table.SetCellText(row, 1, std::string(SVeskUtil::GetOriDesc(s.orient)) + "向");
      table.SetCellDouble(row, 2, s.area, 2);
      table.SetCellDouble(row, 3, area > 0.0001 ? s.area / area : 0.0, 3);
      table.SetCellText(row, 4, KText(s.k, 2));
      table.SetCellDouble(row, 5, s.ratio, 2);
      table.SetCellText(row, 6, KText(s.coatedK, 2));
      // Sums K times area here and divides by the area in the total row: 100 m² at 0.54 and 50 m²
      // at 0.60 give 84 / 150 = 0.56.
      weighted += s.coatedK * s.area;
      ++row;
    }
    table.SetCellText(row, 1, "合计");
    table.SetCellDouble(row, 2, area, 2);
    table.SetCellDouble(row, 3, 1.0, 3);
    table.SetCellText(row, 6, KText(area > 0.0001 ? weighted / area : 0.0, m_nKPrec));
    ++row;
    if (overallTrailer) {
      const int first = m_colTextFirst, last = m_colLast;
      m_colLast = 6;
      CConstructTableReport::WriteCheckTrailer(item, table, row, 2, -1);
      for (int r = row; r < row + 3; ++r)
        table.AddMergeCell(r, 2, r, 6);
      m_colTextFirst = first;
      m_colLast = last;
    }
    table.ApplyMerges();
  } else {
    WriteAverageTable(mean, item, 2, -1, overallTrailer);
  }
  // The two tables built in this method set the figure item without clearing it, so it is cleared
  // here for all branches.
  m_pFigureItem = nullptr;
  ToPlace();
}

// Writes one orientation's walls in three groups, each with its own coefficient, and returns the
// area-weighted scaled K, which the caller keeps for the overall table. Both coefficients start at
// 1, meaning no scaling.
double CWallConstructTableReport::WriteScaleCoefTable(CReportItem& item, int orient, bool trailer) {
  double cPlain = 1.0, cBay = 1.0;
  GetTMScaleLTMethodCoefVal(cPlain, cBay, m_pBuilding);
  // The walls of the orientation by what they carry: nothing, ordinary windows, bay windows.
  SCalMeanValue groups[3];
  const char* const names[3] = {"无窗", "有普通窗", "有凸窗"};
  const double coefs[3] = {1.0, cPlain, cBay};
  // The walls one by one (the weighted items of the section are merged by construction).
  SCalMeanValue walls;
  if (m_pBuilding) {
    const CModelModeGuard bay(g_iBaySlabMode, CVesStdSetting::g_stdSet.IsBayBoards() ? 1 : 0);
    m_pBuilding->GetExtWallK(walls, static_cast<Vesk::OrientType>(orient));
  }
  for (int i = 0; i < walls.Length(); ++i) {
    const SCalItem* it = walls[i];
    SEEnclosure* e = it ? it->m_pElement : nullptr;
    if (!e || !(e->GetEnclosureType() == SEEnclosure::kExtWall || e->GetEnclosureType() == SEEnclosure::kBalconyAdjWall))
      continue;
    const auto* main = dynamic_cast<const SEMainEnclosure*>(e);
    // A bay window outranks ordinary openings: a wall with both goes to group 2 and takes the bay
    // coefficient.
    const int g = e->HasFeature(SEEnclosure::kHasBayWindow) ? 2 : (main && main->GetOpenings().Length() > 0) ? 1 : 0;
    // The weight is multiplied on a clone, which leaves the gathered list as it was. The
    // multiplier is asked for with the original entry, since it is the list `walls` that knows it.
    SCalItem* copy = it->Clone();
    copy->m_dWeight = it->m_dWeight * walls.GetMultiplier(*it);
    groups[g].Append(copy);
  }
  int count = 0;
  double total = 0.0;
  for (SCalMeanValue& g : groups) {
    g.SetCount(false);
    // Rows are counted after this step because entries may be merged by it, and the table is
    // created with the count found here.
    g.SumList(false, false);
    g.SortByWeight();
    count += g.Length();
    total += g.CalTotalWeight();
  }
  CWordTable table = Writer().AddTableWithHeader(
      1 + count + (count > 1 ? 1 : 0) + (trailer ? 3 : 0), 7, {62.26, 69.901, 48.11, 48.11, 89.711, 71.882, 79.523},
      {"类别", "构造名称", "面积\r\n㎡", "面积所\r\n占比例", "主断面传热系数\r\nW/(㎡·K)", "修正系数ψ",
       "平均传热系数\r\nW/(㎡·K)"},
      1);
  m_pFigureItem = &FigureItem(item, 3, orient);
  int row = 2;
  double sum = 0.0;
  for (int g = 0; g < 3; ++g) {
    const int n = groups[g].Length();
    if (n == 0)
      continue;
    table.SetCellText(row, 1, names[g]);
    table.SetCellText(row, 6, ftoa(coefs[g], 1));
    table.SetCellShading(row, 6, 0xE6E6E6);
    // The group's name and coefficient are written in its first row, and the cells below are
    // merged into it when the group has more than one row.
    if (n > 1) {
      table.AddMergeCell(row, 1, row + n - 1, 1);
      table.AddMergeCell(row, 6, row + n - 1, 6);
    }
    for (int i = 0; i < n; ++i, ++row) {
      const SCalItem& it = *groups[g][i];
      const TMatStruct* st = FindStruct(it.m_iStructId);
      const double k = it.GetValue(SCalItem::kValK);
      table.SetCellText(row, 2, st ? st->GetName() : std::string());
      table.SetCellDouble(row, 3, it.m_dWeight, 2);
      table.SetCellDouble(row, 4, total > 0.001 ? it.m_dWeight / total : 0.0, 3);
      // The main-section K reads so that it and the coefficient multiply to the mean printed.
      const std::string scaledK = KText(k * coefs[g], m_nKPrec);
      // Takes the coefficient as printed, with one decimal. With K 0.50 and 1.24 the product 0.62
      // uses the full value, while the K shown is fitted to the printed 1.2.
      double coef = coefs[g];
      ParseDouble(ftoa(coefs[g], 1), coef);
      table.SetCellText(row, 5, ftoaFactor(k, m_nKPrec, coef, scaledK));
      table.SetCellText(row, 7, scaledK);
      sum += k * coefs[g] * it.m_dWeight;
    }
  }
  // Each K was scaled before weighting: 60 m² at 0.50 × 1.0 and 40 m² at 0.50 × 1.2 give (30 + 24)
  // / 100 = 0.54. Without area the result is 0.
  const double scaled = total > 0.001 ? sum / total : 0.0;
  if (count > 1) {
    table.SetCellText(row, 1, "合计");
    for (int c : {2, 5, 6})
      table.SetCellText(row, c, "—");
    table.SetCellDouble(row, 3, total, 2);
    table.SetCellDouble(row, 4, 1.0, 3);
    table.SetCellText(row, 7, KText(scaled, m_nKPrec));
    ++row;
  }
  if (trailer) {
    const int last = m_colLast;
    // The trailer needs this table's seven columns in m_colLast; the list tables' value is put
    // back once the merges are registered.
    m_colLast = 7;
    WriteCheckTrailer(item, table, row, 3, orient);
    for (int r = row; r < row + 3; ++r)
      table.AddMergeCell(r, m_colTextFirst, r, 7);
    m_colLast = last;
  }
  table.ApplyMerges();
  m_pFigureItem = nullptr;
  return scaled;
}
