// CExWinReportSZ.h - the external windows of the Shenzhen book: the material table, the thermal
// tables per orientation (for public buildings also the K table), the window K and SC checks and
// the verdicts the rule file's items give for visible transmittance and air-tightness.
//
// Every verdict starts unknown: a check the section does not make (a rule file without the item)
// reads "未知结论", never a pass; a building without windows (or curtain walls) reads "无".
//
// Public buildings are judged per orientation against limits by the window-wall ratio the ratio
// section stored before; residential buildings by the weighted mean SC against the SC their walls
// and mean ratio allow, and by the building's window K. A value or limit that is not there makes its
// check unknown ("未知结论"), never a pass.
#pragma once

#include "city/SZVerdict.h"

#include "model/CFloorCodeRange.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CEnergyReportSZ;
class CWordTable;
class SCalItem;
class SCalMeanValue;

// The label without its size suffix: unchanged when it holds "透光门"; otherwise cut before its
// last "-" when that stands after the first character and has at least four characters after it.
std::string StripLabelSuffix(const std::string& label);

// One distinct window material of the material table.
struct SWinMatRow {
  std::string label;
  std::string structName; // empty when the library has no such construction
  std::string text1, text2;
  double k = 0.0;       // W/(m²·K)
  double glassSC = 1.0; // 1 without window composition
  double scz = 1.0;     // SC with external shading
  double trans = 1.0;   // visible transmittance; 1 without window composition
  int sealLevel = 0;

  // Texts equal, numbers equal at 3 decimals, and the seal levels equal when `withSeal`.
  bool Equals(const SWinMatRow& other, bool withSeal) const;
};

// One window type within an orientation.
struct SWinRow {
  std::string label;
  CFloorCodeRange storeys;
  double area = 0.0; // m², one window
  int count = 1;     // storeys the row stands for
  double scz = 1.0;
  double hsc = 1.0, vsc = 1.0, osc = 1.0; // external shading, 1 without device
  double sc = 1.0;
  double k = 0.0;

  // Same label, area, SCz, HSc, VSc, OSc and SC (and K when `withK`), numbers at 3 decimals.
  bool SameAs(const SWinRow& other, bool withK) const;
};

// The windows of one orientation.
struct SWinGroup {
  int orient = 0; // 0 to 3, east to north
  std::vector<std::unique_ptr<SWinRow>> rows;
  double totalArea = 0.0; // Σ count × area
  double meanSC = 1.0;    // area-weighted; 1 without area
  double meanK = 0.0;     // area-weighted; 0 without area

  // Merges the row into an equal row (storeys and count), else appends it; then the sums.
  void Add(std::unique_ptr<SWinRow> row, bool withK);
};

// Σ w·A·SC / Σ w·A over the groups with the applied standard's orientation weights; 1 when the
// divisor is not above 0.0001.
double GetOrientWeightedSC(const std::vector<std::unique_ptr<SWinGroup>>& groups);

class CExWinReportSZ {
public:
  explicit CExWinReportSZ(CEnergyReportSZ* report) : m_pReport(report) {}
  virtual ~CExWinReportSZ() = default;
  CExWinReportSZ(const CExWinReportSZ&) = delete;
  CExWinReportSZ& operator=(const CExWinReportSZ&) = delete;

  // Collect, the tables, the checks and the conclusions; a user break throws CStopException.
  void Run();
  void Collect();
  void CollectMaterials();
  void CollectGroups();
  void WriteMaterialTable();
  void WriteThermalTable();
  void WriteThermalTablePublic();
  void WriteKTable();
  // Per group: mean K (SC) against the limit of its orientation's ratio, ANDed and stored, the
  // conclusion written ("无" for an orientation without windows). Returns the AND of the groups'
  // verdicts ("无" without windows).
  SZVerdict CheckOrientK();
  SZVerdict CheckOrientSC();
  // The verdicts of the rule file's items, each as the item's own check row concludes; an item the
  // rule file lacks leaves its verdict unknown.
  void CheckRuleItems();
  void WriteConclusions();

  // A material row and a window row of a window item.
  SWinMatRow MakeMatRow(const SCalItem& item) const;
  std::unique_ptr<SWinRow> MakeRow(const SCalItem& item) const;

  const std::vector<SWinMatRow>& Materials() const { return m_mats; }
  const std::vector<std::unique_ptr<SWinGroup>>& Groups() const { return m_groups; }

  SZVerdict m_scFlag = SZVerdict::kUnknown;
  SZVerdict m_kFlag = SZVerdict::kUnknown;
  SZVerdict m_visFlag = SZVerdict::kUnknown;
  SZVerdict m_winAirFlag = SZVerdict::kUnknown;
  SZVerdict m_curtainAirFlag = SZVerdict::kUnknown;

protected:
  // The window items of orientation `orient` (-1 all) into `items`.
  virtual void WindowItems(int orient, SCalMeanValue& items) const;
  // The building's figure `key`; nothing when it is not there.
  virtual std::optional<double> Figure(const std::string& key) const;

  CEnergyReportSZ* m_pReport; // not owned

private:
  bool FindTable(const char* name, CWordTable& table);
  void WriteThermal(bool publicLayout);
  // Whether the building has windows (a group with rows).
  bool HasWindows() const;
  void Conclude(const std::string& bookmark, SZVerdict verdict);

  std::vector<SWinMatRow> m_mats;
  std::vector<std::unique_ptr<SWinGroup>> m_groups;
};
