// CBalcPrFrmData.cpp - the closed-balcony results of a building and their queries.
#include "rules/items/CBalcPrFrmData.h"

#include "rules/language/CombineCheckStatus.h"

#include "model/SESpace.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/Text.h"

#include <algorithm>

// Answers verdicts, table-row counts and lookups for the closed-balcony results, working upwards
// from wall entry to room, storey and building. Verdicts are not cached: each call derives them
// again from the flags and result codes held in the wall entries, so a changed flag shows at the
// next query. Only Sort and DelInvalidItm alter the lists, and both leave the wall entries
// themselves untouched.
std::string CBalcPrFrmOriDataItm::GetResult() const {
  if (m_bOk)
    return "满足";
  // Tested after m_bOk, so a row with both flags set still reads as satisfied.
  if (m_bUnknown)
    return "未知结论";
  if (EqualsNoCase(m_sEnKey, "BalcExtWinRatio")) {
    const TWorkSet* ws = GetCurWorkSetPtr();
    if (ws && ws->GetStdName().find("天津居建2010") != std::string::npos)
      return "＞" + m_sLimit;
  }
  return "不满足";
}

Vesk::CheckStatus CBalcPrFrmOriData::Status() const {
  if (m_iResult == Vesk::kCheckUnknown)
    return Vesk::kCheckUnknown;
  // A decided table result overrides the flags; -1 falls through to them. For example, with -1,
  // ratio true, wall false and envelope true the entry passes, and m_bHeatOk is not consulted.
  const bool ok = m_iResult >= 0 ? m_iResult != 0 : m_bRatioOk && (m_bWallOk ? m_bHeatOk : m_bEnvOk);
  return ok ? Vesk::kCheckSatisfied : Vesk::kCheckFailed;
}

int CBalcPrFrmOriData::GetTabRowCount(int failuresOnly) const {
  // An undetermined entry is not OK, so its rows stay in a failures-only count. A failing entry
  // counts all its rows, including those that passed.
  return failuresOnly && IsRstOk() ? 0 : static_cast<int>(m_rows.size());
}

const CBalcPrFrmOriDataItm* CBalcPrFrmOriData::FindByEnKey(const std::string& key) const {
  for (const CBalcPrFrmOriDataItm& r : m_rows)
    if (EqualsNoCase(r.m_sEnKey, key))
      return &r;
  return nullptr;
}

bool CBalcPrFrmSpcData::IsRstOk() const {
  // True for a room without walls, whereas Status then gives kCheckNotNeeded.
  return std::all_of(m_walls.begin(), m_walls.end(), [](const auto& w) { return w->IsRstOk(); });
}

Vesk::CheckStatus CBalcPrFrmSpcData::Status() const {
  Vesk::CheckStatus s = Vesk::kCheckNotNeeded;
  for (const auto& w : m_walls)
    s = CombineCheckStatus(s, w->Status());
  return s;
}

bool CBalcPrFrmSpcData::CanTradeoff() const {
  // Once one wall is not OK, the flag of every wall counts, including those that passed.
  return IsRstOk() || std::all_of(m_walls.begin(), m_walls.end(), [](const auto& w) { return w->m_bCanTradeoff; });
}

int CBalcPrFrmSpcData::GetTabRowCount(int failuresOnly) const {
  int n = 0;
  for (const auto& w : m_walls)
    n += w->GetTabRowCount(failuresOnly);
  return n;
}

std::string CBalcPrFrmSpcData::GetName() const { return m_pSpace ? m_pSpace->GetSpaceName() : std::string(); }

bool CCBalcPrFrmStoreyData::HasFailItm() const {
  // Undetermined rooms count here too, because IsRstOk accepts only a satisfied status.
  return std::any_of(m_spaces.begin(), m_spaces.end(), [](const auto& s) { return !s->IsRstOk(); });
}

int CCBalcPrFrmStoreyData::GetTabRowCount(int failuresOnly) const {
  int n = 0;
  for (const auto& s : m_spaces)
    n += s->GetTabRowCount(failuresOnly);
  return n;
}

int CCBalcPrFrmStoreyData::GetBalcCount(int) const {
  int n = 0;
  for (const auto& s : m_spaces)
    n += static_cast<int>(s->m_walls.size());
  return n;
}

bool CBalcPrFrmBldData::IsRstOk() const {
  for (const auto& st : m_storeys)
    for (const auto& s : st->m_spaces)
      if (!s->IsRstOk())
        return false;
  return true;
}

Vesk::CheckStatus CBalcPrFrmBldData::Status() const {
  Vesk::CheckStatus s = Vesk::kCheckNotNeeded;
  for (const auto& st : m_storeys)
    for (const auto& r : st->m_spaces)
      s = CombineCheckStatus(s, r->Status());
  return s;
}

bool CBalcPrFrmBldData::CanTradeoff() const {
  for (const auto& st : m_storeys)
    for (const auto& s : st->m_spaces)
      if (!s->CanTradeoff())
        return false;
  return true;
}

int CBalcPrFrmBldData::GetTabRowCount(int failuresOnly) const {
  int n = 0;
  for (const auto& st : m_storeys)
    n += st->GetTabRowCount(failuresOnly);
  return n;
}

int CBalcPrFrmBldData::GetBalcCount(int unused) const {
  int n = 0;
  for (const auto& st : m_storeys)
    n += st->GetBalcCount(unused);
  return n;
}

const CBalcPrFrmOriData* CBalcPrFrmBldData::FindBalcWallItem(bool ok, int orient) const {
  const CBalcPrFrmOriData* found = nullptr;
  for (const auto& st : m_storeys)
    for (const auto& s : st->m_spaces)
      for (const auto& w : s->m_walls)
        if ((w->m_bWallOk && w->m_bRatioOk) == ok && (orient == -1 || w->m_orient == orient)) {
          found = w.get();
          // Leaves only the wall loop, so a match in a later room replaces this one.
          break;
        }
  return found;
}

void CBalcPrFrmBldData::Sort() {
  // Rooms with equal names keep their relative order. Only the owning pointers move, so addresses
  // of rooms and walls stay valid.
  for (const auto& st : m_storeys)
    std::stable_sort(st->m_spaces.begin(), st->m_spaces.end(),
                     [](const auto& a, const auto& b) { return CompareNoCase(a->GetName(), b->GetName()) < 0; });
}

void CBalcPrFrmBldData::DelInvalidItm() {
  // Runs backwards so that an erase shifts only storeys already visited: after removing index 1 of
  // 3, the next index is 0.
  for (size_t i = m_storeys.size(); i-- > 0;)
    if (!m_storeys[i]->HasValidItm())
      m_storeys.erase(m_storeys.begin() + static_cast<std::ptrdiff_t>(i));
}
