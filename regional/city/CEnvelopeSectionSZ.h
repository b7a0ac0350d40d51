// CEnvelopeSectionSZ.h - what the opaque-envelope sections of the Shenzhen book share: the
// collection of one kind of element from the building model with the library construction of each
// item, the layer table of those constructions, and the conclusion bookmarks.
//
// A construction that is not in the working set's library is shown by its id with "--", named once
// on the command line, and its item stays in the means. A missing table bookmark costs the table
// only: means, summary bookmarks and verdicts are still written and ANDed.
#pragma once

#include "city/SZVerdict.h"

#include "model/SCalMeanValue.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class CEnergyReportSZ;
class CWordTable;
class SEBuilding;
class TMatStruct;

// The columns of a layer table: the wall and roof table (10 columns, with S, D, area and share), the
// overhead-floor table (8: no S and D) and the party-wall table (6: no S, D, area and share).
struct SLayerTableLayout {
  int columns = 10;
  bool heat = true;          // S and D columns
  bool area = true;          // area and share columns
  bool measurePrefix = true; // the measure text after "措施:"
};

class CEnvelopeSectionSZ {
public:
  explicit CEnvelopeSectionSZ(CEnergyReportSZ* report) : m_pReport(report) {}
  virtual ~CEnvelopeSectionSZ() = default;
  CEnvelopeSectionSZ(const CEnvelopeSectionSZ&) = delete;
  CEnvelopeSectionSZ& operator=(const CEnvelopeSectionSZ&) = delete;

  // The elements of the section and their constructions; false when there are none.
  virtual bool Collect() = 0;

  const SCalMeanValue& Items() const { return m_items; }
  // Construction i belongs to item i; null where the library has none.
  const std::vector<TMatStruct*>& Structs() const { return m_structs; }

protected:
  using BuildingCall = std::function<void(SEBuilding&, SCalMeanValue&)>;
  // Resets the items, fills them by `call` with g_iBaySlabMode set to `baySlabMode` (and
  // g_iK_Insulate_HaiNan to 0 when asked) - both put back on every way out -, lets LeaveBayWinSlab
  // thin them when asked, merges equal items and looks up their constructions. False without items.
  bool CollectBy(const BuildingCall& call, std::optional<int> baySlabMode, bool insulateOff, bool leaveBaySlabs);
  // The same into other lists; with `byArea` the items are sorted by area, largest first, merged
  // by construction and item type, and sorted again.
  bool CollectInto(SCalMeanValue& items, std::vector<TMatStruct*>& structs, const BuildingCall& call,
                   std::optional<int> baySlabMode, bool insulateOff, bool leaveBaySlabs, bool byArea);
  // The table of the bookmark; false, after " 找不到" + name, when there is none.
  bool FindTable(const std::string& name, CWordTable& table);
  // The layer table of the constructions at the bookmark `name`; false when the table is missing.
  bool WriteLayerTable(const std::string& name, const SLayerTableLayout& layout);
  // "满足", "不满足" or "未知结论" (the last two red), or "无" / "不需要", at the bookmark; skipped
  // when it is missing.
  void Conclude(const std::string& bookmark, SZVerdict verdict);
  // "无" at each of the bookmarks: the building has none of the section's elements, so the section
  // judges nothing (never the template's text, never a pass).
  void ConcludeNone(std::initializer_list<const char*> bookmarks);
  // "未知结论" at each of the bookmarks: a check this book does not make (not ANDed into the overall
  // verdicts, which are the book's own checks').
  void ConcludeNotJudged(std::initializer_list<const char*> bookmarks);
  // The corrected K of every construction; nothing for an item without construction.
  std::vector<std::optional<double>> CorrectedKs() const;
  // The mean K (W/(m²·K)) and total weight (m²) of the items.
  double MeanK(double& totalArea) const { return m_items.CalMeanValue(totalArea); }
  // A mean over a total area that is there; nothing over no area.
  static std::optional<double> MeanOf(double mean, double totalArea) {
    return totalArea > 1e-6 ? std::optional<double>(mean) : std::nullopt;
  }

  CEnergyReportSZ* m_pReport; // not owned
  SCalMeanValue m_items;
  std::vector<TMatStruct*> m_structs; // the library's, not owned
};

// The rows a layer table needs for its constructions: the sum of (layer count + 5); a construction
// the library does not hold takes one row.
int CountLayerRows(const std::vector<TMatStruct*>& structs);
