// CLayerSheetFillers.cpp - rows of material layers per construction in the drawing tables.
#include "forms/CLayerSheetFillers.h"

#include "forms/CDwgSheetTable.h"

#include "app/CurWorkSet.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "model/ModelModes.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/Cp936.h"

#include <vector>

// Column numbers (0: not written) of one layout.
struct SLayerLayout {
  enum Kind { kWall, kRoof, kFloor, kSummary };
  // Key of the row: FindLayout compares it for exact equality, so a layer name that differs in one
  // character has no layout.
  const char* layer;
  // Decides which constructions Collect gathers and, for kSummary, that Fill starts writing at row
  // 3 instead of row 2.
  Kind kind;
  // Construction columns.
  int groupCol, nameCol, uCol, dCol, orientCol, areaCol;
  bool groupAndName; // column 1: group name + "：\n" + construction name
  bool groupRuns;    // column 1: the group name once per run of one group
  // Columns joined over all layer rows of one construction. Their text is written in the first of
  // those rows, so a column listed here should not also take per-layer values.
  std::vector<int> merged;
  // Layer columns.
  int matCol, thkCol, densCol, densDecimals, lambdaCol, sCol, sPerAlphaCol, alphaCol, rCol, rDecimals, smCol,
      lambdaAlphaCol;
  bool alphaOnlyMaterial; // α only for a present, not ignored material
  bool thkOnlyMaterial;   // thickness only for a present, not ignored material
  bool densityAnyMaterial; // density for every layer with a material
  bool lambdaAgainOnMaxR; // column 12: λ of the largest-R layer above 0.15
};

namespace {

using L = SLayerLayout;

// clang-format off
const SLayerLayout kLayouts[] = {
  // layer                           kind       grp nam  U   D  ori area g+n   runs  merged           mat thk den dd  λ   S  S/α  α   R  Rd  Sm  λα  αMat  thkMat densAny λ12
  {"外墙热工性能计算表",             L::kWall,    1, 0,  7,  8, 0, 0, false, false, {1, 7, 8},        2,  3,  0, 0,  4,  5,  0,  0,  6, 3,  0,  0, false, false, false, false},
  {"屋面热工性能计算表",             L::kRoof,    1, 0,  7,  8, 0, 0, false, false, {1, 7, 8},        2,  3,  0, 0,  4,  5,  0,  0,  6, 3,  0,  0, false, false, false, false},
  {"外墙热工性能计算表5",            L::kWall,    0, 1,  8,  9, 0, 0, false, false, {1, 8, 9},        2,  3,  0, 0,  4,  0,  5,  6,  7, 3,  0,  0, false, false, false, false},
  {"屋面热工性能计算表5",            L::kRoof,    0, 1,  8,  9, 0, 0, false, false, {1, 8, 9},        2,  3,  0, 0,  4,  0,  5,  6,  7, 3,  0,  0, false, false, false, false},
  {"外墙热工性能计算表6",            L::kWall,    1, 0,  8,  9, 0, 0, false, false, {1, 8, 9},        2,  3,  4, 2,  5,  6,  0,  0,  7, 3,  0,  0, false, false, true,  false},
  {"屋面热工性能计算表6",            L::kRoof,    1, 0,  8,  9, 0, 0, false, false, {1, 8, 9},        2,  3,  4, 2,  5,  6,  0,  0,  7, 3,  0,  0, false, false, true,  false},
  {"外墙热工性能计算表2",            L::kWall,    1, 0,  9, 10, 0, 0, false, false, {1, 9, 10},       2,  3,  4, 1,  5,  6,  0,  0,  7, 3,  0,  0, false, false, false, false},
  {"屋面热工性能计算表2",            L::kRoof,    1, 0,  9, 10, 0, 0, false, false, {1, 9, 10},       2,  3,  4, 1,  5,  6,  0,  0,  7, 3,  0,  0, false, false, false, false},
  {"外墙热工性能计算表3",            L::kWall,    1, 0,  0,  0, 0, 0, false, false, {1},              2,  3,  4, 1,  5,  0,  0,  0,  0, 3,  0,  0, false, true,  false, false},
  {"屋面热工性能计算表3",            L::kRoof,    1, 0,  0,  0, 0, 0, false, false, {1},              2,  3,  4, 1,  5,  0,  0,  0,  0, 3,  0,  0, false, false, false, false},
  {"外墙热工性能计算表4",            L::kWall,    0, 1,  9, 10, 11, 0, false, false, {1, 9, 10, 11},  2,  3,  4, 1,  5,  0,  0,  7,  8, 2,  6,  0, true,  false, false, true},
  {"屋面热工性能计算表4",            L::kRoof,    0, 1,  9, 10, 0, 11, false, false, {1, 9, 10, 11},  2,  3,  4, 1,  5,  0,  0,  7,  8, 2,  6,  0, true,  false, false, true},
  {"屋面热工性能计算表7",            L::kRoof,    0, 1,  9, 10, 0, 11, false, false, {1, 9, 10, 11},  2,  3,  4, 1,  5,  0,  0,  7,  8, 2,  6,  0, true,  false, false, false},
  {"外墙热工性能计算表7",            L::kWall,    0, 2, 10, 11, 0, 0, false, true,  {2, 10, 11, 12},  3,  4,  5, 2,  6,  0,  7,  8,  9, 3,  0,  0, false, false, true,  false},
  {"外墙热工性能计算表8",            L::kWall,    0, 2, 10, 11, 0, 0, false, true,  {2, 10, 11, 12},  3,  4,  5, 2,  0,  7,  0,  8,  9, 3,  0,  6, false, false, true,  false},
  {"挑空楼板热工性能表",             L::kFloor,   0, 0,  5,  0, 0, 0, false, false, {5},              1,  2,  0, 0,  3,  0,  0,  4,  0, 3,  0,  0, true,  false, false, false},
  {"挑空楼板热工性能表4",            L::kFloor,   0, 0,  5,  0, 0, 0, false, false, {5},              1,  2,  0, 0,  3,  0,  0,  0,  0, 3,  4,  0, false, false, false, false},
  {"外围护结构构造及热工性能参数表GX", L::kSummary, 0, 0, 12, 11, 0, 0, true,  false, {1, 11, 12},      2,  4,  3, 1,  5,  0,  0,  9,  7, 2,  6,  0, true,  false, false, false},
};
// clang-format on

const SLayerLayout* FindLayout(const std::string& layer) {
  // The first entry with an equal name wins. The result points into the constant table, so it
  // stays valid and nobody frees it.
  for (const SLayerLayout& l : kLayouts)
    if (layer == l.layer)
      return &l;
  return nullptr;
}

// The null test comes first, so callers may pass the material of a layer that has none; a true
// result also guarantees a non-null pointer.
bool MaterialCounts(const TMaterial* m) { return m && !m->IsIgnored(); }

} // namespace

// An unknown layer name leaves m_pLayout null. Fill tests for that before it calls Collect, which
// dereferences the layout unchecked.
CLayerSheetFiller::CLayerSheetFiller(CRptEnergyData* owner, const std::string& layer)
    : CAuditSheetFiller(owner), m_pLayout(FindLayout(layer)) {}

bool CLayerSheetFiller::HasLayout(const std::string& layer) { return FindLayout(layer) != nullptr; }

// Gathers the constructions of the layout's kind, sums them and then puts them in the order in
// which Fill writes the rows. Without a building the accumulator is left as it was passed in.
void CLayerSheetFiller::Collect(SCalMeanValue& acc) const {
  SEBuilding* b = Building();
  if (!b)
    return;
  auto o = [](int v) { return static_cast<Vesk::OrientType>(v); };
  switch (m_pLayout->kind) {
  case SLayerLayout::kWall:
    b->GetExtWallK(acc, o(-1));
    break;
  case SLayerLayout::kRoof: {
    // The standard's bay-slab switch decides for the roofs only; the mode is put back however the
    // collection ends.
    CModelModeGuard slab(g_iBaySlabMode, CVesStdSetting::g_stdSet.IsBayBoards() ? 1 : 0);
    b->GetExtWallK(acc, o(4));
    break;
  }
  case SLayerLayout::kFloor:
    b->GetExtWallK(acc, o(5));
    break;
  case SLayerLayout::kSummary:
    // The summary takes all three selections into the same accumulator: 4 as for roofs, -1 as for
    // walls, 5 as for floors. The slab mode guard of the roof case is not set here.
    for (int v : {4, -1, 5})
      b->GetExtWallK(acc, o(v));
    break;
  }
  acc.SumList(false, false);
  // Floors keep the order that the summing leaves; the other kinds, the summary included, are
  // ordered by weight.
  if (m_pLayout->kind != SLayerLayout::kFloor)
    acc.SortByWeight();
  // Both conditions hold for one layout, 外墙热工性能计算表8. The other layout with group runs, 外墙热工性能计算表7,
  // stays in weight order, so a group can appear there in several separate runs.
  if (m_pLayout->groupRuns && m_pLayout->lambdaAlphaCol) {
    // Groups in descending code-page-936 order; the exchange sort keeps the area order inside one.
    TWorkSet* cur = GetCurWorkSet();
    // Returns false and leaves the name untouched when there is no current work set or the
    // structure id is not found.
    auto group = [cur](const SCalItem* item, std::string& name) {
      TMatStruct* st = cur ? cur->m_structLib.GetStruct(item->m_iStructId, nullptr) : nullptr;
      if (st)
        name = GroupName(*st);
      return st != nullptr;
    };
    acc.QuickSort([&group](const SCalItem* a, const SCalItem* b) {
      std::string ga, gb;
      // A pair with an unresolved construction compares as equal, so it gives no reason to
      // exchange the two.
      if (!group(a, ga) || !group(b, gb))
        return 0;
      // 1 means that a belongs after b: for the groups "A" and "B" the result is 1, which brings
      // "B" to the front. Equal names give 0.
      return Cp936Compare(ga, gb) < 0 ? 1 : 0;
    });
  }
}

// Works in two passes: the first resolves the constructions and counts their layers to size the
// table, the second writes one row per layer. Both must skip the same constructions, or the row
// count no longer matches the rows written.
void CLayerSheetFiller::Fill(CDwgSheetTable& table) {
  if (!m_pLayout)
    return;
  SCalMeanValue acc;
  Collect(acc);
  // With nothing collected the table is not touched at all, not even its row count.
  if (acc.Length() == 0)
    return;
  TWorkSet* ws = WorkSet();
  const SLayerLayout& L = *m_pLayout;
  const bool summary = L.kind == SLayerLayout::kSummary;
  std::vector<TMatStruct*> structs;
  // Starts with the rows above the data. Two constructions of 3 and 4 layers give 1 + 7 = 8 rows,
  // filled from row 2 to 8; in the summary 2 + 7 = 9, filled from row 3 to 9.
  int count = summary ? 2 : 1;
  for (int i = 0; i < acc.Length(); ++i) {
    TMatStruct* st = ws ? ws->m_structLib.GetStruct((*acc[i]).m_iStructId, nullptr) : nullptr;
    // Null results are stored too, so that structs[i] keeps belonging to acc[i].
    structs.push_back(st);
    if (st)
      count += static_cast<int>(st->GetLayers().GetLength());
  }
  const int firstRow = summary ? 3 : 2;
  table.SetRowCount(count, firstRow, 1);

  int r = firstRow;
  std::string runGroup;
  int runStart = 0;
  for (int i = 0; i < acc.Length(); ++i) {
    TMatStruct* st = structs[static_cast<size_t>(i)];
    const long layers = st ? st->GetLayers().GetLength() : 0;
    // Such an entry added nothing to the count and does not advance r, so the written rows stay
    // contiguous.
    if (!st || layers == 0)
      continue;
    const SCalItem& item = *acc[i];
    const int first = r;
    // Last row of this construction: 3 layers starting at row 2 end at row 4.
    const int last = r + static_cast<int>(layers) - 1;
    const std::string group = GroupName(*st);
    if (L.groupRuns) {
      // Row numbers start at 2 or 3, so a runStart of 0 can stand for "no run open yet".
      if (runStart == 0 || group != runGroup) {
        // Closes the previous run before the new one begins. A run from row 2 followed by a new
        // group at row 6 merges rows 2 to 5; a run of a single row needs no merge.
        if (runStart != 0 && first - 1 > runStart)
          table.MergeCells(runStart, 1, first - 1, 1);
        table.SetCellText(first, 1, group, false);
        runGroup = group;
        runStart = first;
      }
    }
    if (L.groupCol)
      table.SetCellText(first, L.groupCol, group, false);
    if (L.nameCol)
      table.SetCellText(first, L.nameCol, st->GetName(), false);
    if (L.groupAndName)
      table.SetCellText(first, 1, group + "：\n" + st->GetName(), false);
    if (L.uCol)
      table.SetCellDouble(first, L.uCol, st->GetUValue(0), 3);
    if (L.dCol)
      table.SetCellDouble(first, L.dCol, st->GetDValue(), 3);
    if (L.orientCol)
      table.SetCellText(first, L.orientCol, item.m_orients.GetOrientsStr(), false);
    if (L.areaCol)
      table.SetCellDouble(first, L.areaCol, item.m_dWeight, 2);

    // Points at a layer of this construction and is compared by address below; null switches the
    // column 12 value off.
    const TMatLayer* maxR = L.lambdaAgainOnMaxR ? st->GetMatMaxRLay() : nullptr;
    for (long k = 0; k < layers; ++k, ++r) {
      const TMatLayer& layer = st->GetLayers().GetAt(k);
      const TMaterial* m = layer.GetMaterial();
      const bool counts = MaterialCounts(m);
      // The name is written for ignored materials as well, unlike the values that depend on
      // counts.
      if (L.matCol && m)
        table.SetCellText(r, L.matCol, m->GetName(), false);
      if (L.thkCol && (!L.thkOnlyMaterial || counts))
        table.SetCellInt(r, L.thkCol, layer.GetThick());
      // Either alternative implies a non-null m, so the dereference below holds even for ignored
      // materials.
      if (L.densCol && (counts || (L.densityAnyMaterial && m)))
        table.SetCellDouble(r, L.densCol, m->GetDensity(), L.densDecimals);
      if (counts) {
        if (L.lambdaCol)
          table.SetCellDouble(r, L.lambdaCol, m->GetConductivity(), 3);
        // This is the layer's own coefficient, while smCol takes the material's.
        if (L.sCol)
          table.SetCellDouble(r, L.sCol, layer.GetHeatStoreCoef(), 3);
        if (L.smCol)
          table.SetCellDouble(r, L.smCol, m->GetHeatStoreCoef(), 3);
        if (L.lambdaAlphaCol)
          table.SetCellDouble(r, L.lambdaAlphaCol, layer.AdjConductivity(), 3);
        // An adjustment of 0 leaves the cell unwritten instead of dividing by it. A coefficient of
        // 3.6 with an adjustment of 1.2 gives 3.000.
        if (L.sPerAlphaCol && layer.GetAdjust() != 0.0)
          table.SetCellDouble(r, L.sPerAlphaCol, layer.GetHeatStoreCoef() / layer.GetAdjust(), 3);
        // The limit is exclusive: a layer with a resistance of exactly 0.15 gets no value.
        if (maxR == &layer && layer.CalcR() > 0.15)
          table.SetCellDouble(r, 12, m->GetConductivity(), 3);
      }
      if (L.alphaCol && (!L.alphaOnlyMaterial || counts))
        table.SetCellDouble(r, L.alphaCol, layer.GetAdjust(), 2);
      // Written for each layer, even one without a material or with an ignored one.
      if (L.rCol)
        table.SetCellDouble(r, L.rCol, layer.CalcR(), L.rDecimals);
    }
    // Comes after the loop because the range ends at the construction's last layer row; a single
    // layer has nothing to merge.
    if (last > first)
      for (int col : L.merged)
        table.MergeCells(first, col, last, col);
    table.EndTable();
  }
  // The loop closes a run only when the next one starts, so the final run is closed here. r is
  // already one past the last written row, hence r - 1.
  if (L.groupRuns && runStart != 0 && r - 1 > runStart)
    table.MergeCells(runStart, 1, r - 1, 1);
}
