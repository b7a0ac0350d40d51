// CBalcPrFrmData.h - the closed-balcony results of a building: per storey the rooms that have a
// closed balcony, per room each wall between the room and its balcony (CBalcPrFrmOriData) with
// its table rows (CBalcPrFrmOriDataItm), and the queries with which the report prints them storey
// by storey and the building answers the balcony attribute names.
//
// A wall entry passes either by the partition (wall, window and door K and the room's
// window-to-wall ratio meet their limits) or by the balcony's own envelope (roof, side wall, floor
// over open air, windows and the balcony's window-to-wall ratio).
#pragma once

#include "VeskOrient.h"
#include "foundation/VeskCheckStatus.h"

#include <memory>
#include <string>
#include <vector>

class SESpace;

// The bases of the building, storey, room and wall levels of the item data.
class CBldDataCls {
public:
  virtual ~CBldDataCls() = default;
};
class CStoreyDataCls {
public:
  virtual ~CStoreyDataCls() = default;
  std::string m_sName; // "第<n>层"
};
class CSpcDataCls {
public:
  virtual ~CSpcDataCls() = default;
};
class CSpcOriDataCls {
public:
  virtual ~CSpcOriDataCls() = default;
};

// One table row: a nested item's value against its limit.
class CBalcPrFrmOriDataItm {
public:
  // "满足" or "不满足", "未知结论" for a row its table could not decide; a failed "BalcExtWinRatio" row
  // reads "＞<limit>" under a standard whose name contains "天津居建2010".
  std::string GetResult() const;

  std::string m_sEnKey;
  std::string m_sChsName;
  std::string m_sDesc;
  std::string m_sValue;
  std::string m_sLimit;
  bool m_bOk = true;
  bool m_bUnknown = false; // the table could not decide the row (a value or limit is missing)
};

// One wall between a room and its balcony.
class CBalcPrFrmOriData : public CSpcOriDataCls {
public:
  // With a decided result (0 or more) whether it is non-zero; otherwise the ratio and, when the
  // partition passes, its heat rows, else the balcony envelope.
  bool IsRstOk() const { return Status() == Vesk::kCheckSatisfied; }
  // The entry's outcome: satisfied or failed as IsRstOk tells, undetermined ("未知结论") while the
  // item's table could not decide it (result -2).
  Vesk::CheckStatus Status() const;
  // The rows, or 0 when only failures are asked for and the entry passes.
  int GetTabRowCount(int failuresOnly) const;
  // The first row of that English key (ASCII case ignored); null when none.
  const CBalcPrFrmOriDataItm* FindByEnKey(const std::string& key) const;

  Vesk::OrientType m_orient = static_cast<Vesk::OrientType>(0);
  std::string m_sBalcName;
  std::vector<CBalcPrFrmOriDataItm> m_rows;
  bool m_bWallOk = true;  // partition wall, window and door meet their limits
  bool m_bRatioOk = true; // the room's window-to-wall ratio meets its limit
  bool m_bEnvOk = true;   // the balcony's envelope meets its limits (false without a modelled balcony)
  bool m_bHeatOk = true;  // the balcony's heat rows meet their limit
  int m_iResult = -1;     // the item's own table: 1 passed, 0 failed, -2 undetermined, -1 not asked
  bool m_bCanTradeoff = false;
  const SESpace* m_pBalcSpace = nullptr; // not owned
};

// One room with a closed balcony.
class CBalcPrFrmSpcData : public CSpcDataCls {
public:
  explicit CBalcPrFrmSpcData(const SESpace* space = nullptr) : m_pSpace(space) {}
  bool IsRstOk() const;
  // Its walls' outcomes folded together (CombineCheckStatus); 0 without walls.
  Vesk::CheckStatus Status() const;
  // IsRstOk, or every wall allows the trade-off.
  bool CanTradeoff() const;
  int GetTabRowCount(int failuresOnly) const;
  // The room's name (its space name), empty without a room.
  std::string GetName() const;

  const SESpace* m_pSpace = nullptr; // not owned
  std::vector<std::unique_ptr<CBalcPrFrmOriData>> m_walls;
};

class CCBalcPrFrmStoreyData : public CStoreyDataCls {
public:
  bool HasValidItm() const { return !m_spaces.empty(); }
  bool HasFailItm() const;
  int GetTabRowCount(int failuresOnly) const;
  // The walls of its rooms; `unused` does not change the answer.
  int GetBalcCount(int unused = 0) const;

  std::vector<std::unique_ptr<CBalcPrFrmSpcData>> m_spaces;
};

class CBalcPrFrmBldData : public CBldDataCls {
public:
  bool HasValidItm() const { return !m_storeys.empty(); }
  bool IsRstOk() const;
  // Every room's outcome folded together: undetermined when one is, failed when one fails.
  Vesk::CheckStatus Status() const;
  bool CanTradeoff() const;
  int GetTabRowCount(int failuresOnly) const;
  int GetBalcCount(int unused = 0) const;
  // Over the rooms of all storeys in order, in each room its first wall whose partition and ratio
  // results together equal `ok` and whose orientation is `orient` (-1 any); the match of the last
  // room that has one; null when none.
  const CBalcPrFrmOriData* FindBalcWallItem(bool ok, int orient) const;
  const CBalcPrFrmOriData* FindBalcWallOkItm(int orient) const { return FindBalcWallItem(true, orient); }
  const CBalcPrFrmOriData* FindBalcWallFailItm(int orient) const { return FindBalcWallItem(false, orient); }
  // Rooms of every storey by name, ASCII case ignored.
  void Sort();
  // Removes the storeys without rooms.
  void DelInvalidItm();
  void Clear() { m_storeys.clear(); }

  std::vector<std::unique_ptr<CCBalcPrFrmStoreyData>> m_storeys;
};
