// CEnvelopeSectionSZ.cpp - collection, layer tables and conclusions of the envelope sections.
#include "city/CEnvelopeSectionSZ.h"

#include "city/CEnergyReportSZ.h"

#include "writer/CWordTable.h"
#include "writer/CWordWriter.h"

#include "app/CurWorkSet.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TMultiMat.h"
#include "library/TStructLib.h"
#include "library/TThermalParams.h"
#include "model/LeaveBayWinSlab.h"
#include "model/ModelModes.h"
#include "model/SEBuilding.h"
#include "settings/CStructDatEx.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <set>

namespace {

// Puts an int back at the end of its scope.
class CIntRestore {
public:
  // The value is saved on construction and written back by the destructor, so it also returns when
  // an exception leaves the scope. The int must outlive this object.
  explicit CIntRestore(int& value) : m_ref(value), m_saved(value) {}
  ~CIntRestore() { m_ref = m_saved; }
  CIntRestore(const CIntRestore&) = delete;
  CIntRestore& operator=(const CIntRestore&) = delete;

private:
  int& m_ref;
  int m_saved;
};

std::string Fixed(double v, int decimals) { return StrFormat("%.*f", decimals, v); }

constexpr const char* kDash = "--";

} // namespace

// The 5 fixed rows are outer surface, inner surface, additional resistance, sums and K. The count
// must match how far WriteLayerTable advances r: a construction of 3 layers and a missing one need
// 8 + 1 = 9 rows.
int CountLayerRows(const std::vector<TMatStruct*>& structs) {
  int rows = 0;
  for (const TMatStruct* s : structs)
    rows += s ? static_cast<int>(s->GetLayers().GetLength()) + 5 : 1;
  return rows;
}

bool CEnvelopeSectionSZ::CollectBy(const BuildingCall& call, std::optional<int> baySlabMode, bool insulateOff,
                                   bool leaveBaySlabs) {
  return CollectInto(m_items, m_structs, call, baySlabMode, insulateOff, leaveBaySlabs, false);
}

bool CEnvelopeSectionSZ::CollectInto(SCalMeanValue& items, std::vector<TMatStruct*>& structs, const BuildingCall& call,
                                     std::optional<int> baySlabMode, bool insulateOff, bool leaveBaySlabs,
                                     bool byArea) {
  // Cleared before the building is checked, so that a false return never leaves the elements of an
  // earlier collection behind.
  items.Reset();
  structs.clear();
  SEBuilding* building = m_pReport->m_pBuilding;
  if (!building)
    return false;
  {
    // Both globals are saved even when they are not overridden. The inner block ends right after
    // the call, so thinning and merging below already run with the previous settings.
    CIntRestore slabs(g_iBaySlabMode);
    CIntRestore insulate(g_iK_Insulate_HaiNan);
    if (baySlabMode)
      g_iBaySlabMode = *baySlabMode;
    if (insulateOff)
      g_iK_Insulate_HaiNan = 0;
    call(*building, items);
  }
  if (leaveBaySlabs)
    LeaveBayWinSlab(items);
  // Merging changes the weights, so a second sort is needed: with areas 40, 30 and 25, where the
  // last two merge, the result is 40 and 55 and the order has to turn round.
  if (byArea) {
    items.SortByWeight();
    items.SumList(false, true);
    items.SortByWeight();
  } else {
    items.SumList(false, false);
  }
  if (items.Length() == 0)
    return false;
  // The lookup comes after thinning, merging and sorting because structs is matched to items by
  // index. Missing constructions are pushed as null to keep that pairing.
  TWorkSet* ws = GetCurWorkSet();
  std::set<int> named;
  for (int i = 0; i < items.Length(); ++i) {
    const int id = items[i]->m_iStructId;
    TMatStruct* s = ws ? ws->m_structLib.GetStruct(static_cast<long>(id), nullptr) : nullptr;
    // The insert runs only for a missing construction and succeeds once per id, so several items
    // sharing that id give one warning.
    if (!s && named.insert(id).second)
      adsout << "\n 警告：构造库中找不到" << id << "号构造";
    structs.push_back(s);
  }
  return true;
}

bool CEnvelopeSectionSZ::FindTable(const std::string& name, CWordTable& table) {
  if (!m_pReport->m_writer.GetBookmarkTable(name, table)) {
    adsout << " 找不到" << name;
    return false;
  }
  adsout << " 输出：" << name << "...\n";
  return true;
}

bool CEnvelopeSectionSZ::WriteLayerTable(const std::string& name, const SLayerTableLayout& l) {
  CWordTable table;
  if (!FindTable(name, table))
    return false;
  // The additional row is row 1, which is left as the template has it; the constructions start at
  // row 2.
  table.ResizeRows(CountLayerRows(m_structs) + 1, 0, 1);
  double total = 0.0;
  // Only the total area is wanted here, as the divisor of the shares; the returned mean is
  // dropped.
  m_items.CalMeanValue(total);
  // Columns: λ, S, correction, R, D; area and share behind them.
  const int colLambda = 4;
  // A column number of 0 means the table lacks that column, and the code below tests for it. With
  // heat the order is λ 4, S 5, correction 6, R 7, D 8, area 9, share 10; without it λ 4,
  // correction 5, R 6, area 7, share 8. lastValue stops before the area columns.
  const int colS = l.heat ? 5 : 0;
  const int colAdjust = l.heat ? 6 : 5;
  const int colR = l.heat ? 7 : 6;
  const int colD = l.heat ? 8 : 0;
  const int colArea = l.area ? colR + (l.heat ? 2 : 1) : 0;
  const int lastValue = l.heat ? colD : colR;
  auto dashes = [&](int row, int from, int to) {
    for (int c = from; c <= to; ++c)
      table.SetCellText(row, c, kDash);
  };
  int r = 2;
  for (int i = 0; i < m_items.Length(); ++i) {
    const SCalItem& item = *m_items[i];
    const double area = item.m_dWeight;
    // An area of 30 in a total of 120 gives 25.0; a total near zero gives 0 instead of a division
    // by zero.
    const double share = total > 1e-6 ? area / total * 100.0 : 0.0;
    TMatStruct* s = m_structs[static_cast<std::size_t>(i)];
    // Exactly one row is used here, as CountLayerRows assumes. Area and share are still written
    // because the item counts in the total.
    if (!s) {
      table.SetCellText(r, 1, std::to_string(item.m_iStructId));
      dashes(r, 2, lastValue);
      if (l.area) {
        table.SetCellDouble(r, colArea, area, 1);
        table.SetCellDouble(r, colArea + 1, share, 1);
      }
      ++r;
      continue;
    }
    const TMultiMat& layers = s->GetLayers();
    const int n = static_cast<int>(layers.GetLength());
    double ri = 0.0, re = 0.0;
    s->CalcAirR(ri, re);
    // Outer surface.
    table.SetCellText(r, 1, s->GetName());
    // The name cell spans all n + 5 rows of the block: with r = 2 and 3 layers that is rows 2 to
    // 9, and the next construction starts at row 10.
    table.AddMergeCell(r, 1, r + n + 4, 1);
    table.SetCellText(r, 2, "外表面换热阻Re");
    dashes(r, 3, colR - 1);
    table.SetCellDouble(r, colR, re, 2);
    if (colD)
      table.SetCellText(r, colD, kDash);
    if (l.area) {
      table.SetCellDouble(r, colArea, area, 1);
      table.SetCellDouble(r, colArea + 1, share, 1);
    }
    // Layers.
    for (int k = 0; k < n; ++k) {
      const TMatLayer& layer = layers.GetAt(k);
      const int row = r + 1 + k;
      const TMaterial* mat = layer.GetMaterial();
      if (mat)
        table.SetCellText(row, 2, mat->GetName());
      table.SetCellInt(row, 3, layer.GetThick());
      // An ignored material shows its name and thickness only. A layer without material takes the
      // other path: λ and S stay unwritten, but correction, R and D still come from the layer
      // itself.
      if (mat && mat->IsIgnored()) {
        dashes(row, colLambda, lastValue);
        continue;
      }
      if (mat) {
        table.SetCellDouble(row, colLambda, mat->GetConductivity(), 3);
        if (colS)
          table.SetCellDouble(row, colS, mat->GetHeatStoreCoef(), 3);
      }
      table.SetCellDouble(row, colAdjust, layer.GetAdjust(), 2);
      table.SetCellDouble(row, colR, layer.CalcR(), 4);
      if (colD)
        table.SetCellDouble(row, colD, layer.CalcD(), 3);
    }
    // Inner surface.
    const int inner = r + n + 1;
    table.SetCellText(inner, 2, "内表面换热阻Ri");
    dashes(inner, 3, colR - 1);
    table.SetCellDouble(inner, colR, ri, 2);
    if (colD)
      table.SetCellText(inner, colD, kDash);
    // Additional resistance.
    const int extra = r + n + 2;
    table.SetCellText(extra, 2, "附加热阻");
    // Without extra data the text and value cells are not written, yet the row is kept and merged
    // so that the rows below keep their places.
    if (const CStructDatEx* ex = s->GetExData()) {
      table.SetCellText(extra, 3, (l.measurePrefix ? "措施:" : "") + ex->GetExRDesc());
      table.SetCellDouble(extra, colR, ex->GetExRVal(), 2);
    }
    table.AddMergeCell(extra, 3, extra, colR - 1);
    if (colD)
      table.SetCellText(extra, colD, kDash);
    if (l.area) {
      // The area and share cells span from the outer surface to the additional resistance; the
      // sums and K rows lie outside the merge.
      table.AddMergeCell(r, colArea, extra, colArea);
      table.AddMergeCell(r, colArea + 1, extra, colArea + 1);
    }
    // Sums.
    const int sum = r + n + 3;
    table.SetCellText(sum, 2, "各层之和");
    dashes(sum, 3, colR - 1);
    // The sums come from the construction and its layers, not from the printed cells, so they can
    // differ in the last digit from adding up the rounded rows.
    table.SetCellDouble(sum, colR, s->CalcR(), 4);
    if (colD)
      table.SetCellDouble(sum, colD, layers.CalInertiaIndex(), 3);
    // K, and the corrected K when it reads otherwise.
    const int kRow = r + n + 4;
    table.SetCellText(kRow, 2, "传热系数k（W/(㎡.K)）");
    // The texts are compared rather than the numbers, so a difference that rounding hides is not
    // shown: 0.9996 and 0.9999 both read 1.000. Values of 0.850 and 0.935 give "0.850(修正后:0.935)".
    const std::string computed = Fixed(s->CalcK(), 3);
    const std::string corrected = Fixed(s->GetUValue(0), 3);
    table.SetCellText(kRow, 3, computed == corrected ? computed : computed + "(修正后:" + corrected + ")");
    table.AddMergeCell(kRow, 3, kRow, lastValue);
    r += n + 5;
  }
  // Merges are only noted while the rows are filled and carried out last, because merged cells
  // would upset the row and column numbers used for writing.
  table.ApplyMerges();
  return true;
}

void CEnvelopeSectionSZ::Conclude(const std::string& bookmark, SZVerdict verdict) {
  m_pReport->m_writer.SetBookmarkText(bookmark, SZConclusionText(verdict), SZConclusionRed(verdict));
}

// This writes text only; the report's overall result is not touched here.
void CEnvelopeSectionSZ::ConcludeNone(std::initializer_list<const char*> bookmarks) {
  for (const char* bookmark : bookmarks)
    Conclude(bookmark, SZVerdict::kNone);
}

void CEnvelopeSectionSZ::ConcludeNotJudged(std::initializer_list<const char*> bookmarks) {
  for (const char* bookmark : bookmarks)
    Conclude(bookmark, SZVerdict::kUnknown);
}

std::vector<std::optional<double>> CEnvelopeSectionSZ::CorrectedKs() const {
  std::vector<std::optional<double>> ks;
  for (TMatStruct* s : m_structs)
    ks.push_back(s ? std::optional<double>(s->GetUValue(0)) : std::nullopt);
  return ks;
}
