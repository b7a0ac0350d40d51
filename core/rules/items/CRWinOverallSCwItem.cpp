// CRWinOverallSCwItem.cpp - the external-shading coefficient check of the windows by facade.
#include "rules/items/CRWinOverallSCwItem.h"

#include "rules/framework/CSideBayWinOriMode1.h"
#include "rules/items/ItemRowText.h"
#include "rules/items/RoomRatioHelpers.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "library/CompareFloat.h"

#include "draftkernel/Ftoa.h"
#include "foundation/SVeskUtil.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Checks the external-shading coefficient of a building's windows facade by facade and produces a
// tree of result rows. EvaluateAttrib walks the storeys, walls and openings, gathers one window
// per space into per-orientation records, sorts them, then copies in the declared limits.
// DoValidate and GetReportRowNum read those records and never rebuild them, so an evaluation has
// to come first. Both rely on the sort order, taking the window at index 0 as the worst of its
// facade.
IMPLEMENT_DYNAMIC(CRWinOverallSCwItem, CObject)

namespace {

// Coefficients closer than this sort as equal.
constexpr double kSCwTie = 1e-5;

const Vesk::OrientType kFacades[] = {Vesk::kEast, Vesk::kSouth, Vesk::kWest, Vesk::kNorth};

// The description goes into the string without a null test, so callers keep to the four facades,
// east to north.
std::string LimitKey(Vesk::OrientType o) { return std::string("限值-外窗SCw-") + SVeskUtil::GetOriDesc(o) + "向"; }

// A coefficient equal to the limit meets it: 0.60 against 0.60 compares as 0 and does not exceed.
bool Exceeds(double sc, const COriSCwItem& rec) {
  return CompareFullValue(sc, rec.m_dLimit) > 0;
}

// A window whose coefficient is unknown (its device gives no number) can be judged neither way.
bool Unknown(double sc) { return !std::isfinite(sc); }

// A window listed beyond the worst: one that fails or cannot be judged.
bool Listed(double sc, const COriSCwItem& rec) { return Unknown(sc) || Exceeds(sc, rec); }

} // namespace

bool COriSCwItem::HasFailItem() const {
  for (int i = 0; i < m_windows.Length(); ++i)
    if (Listed(m_windows[i].m_dSCw, *this))
      return true;
  return false;
}

COriSCwItem* LstOriSCwItm::FindItem(Vesk::OrientType o) {
  for (int i = 0; i < Length(); ++i)
    if (COriSCwItem* rec = (*this)[i]; rec && rec->m_orient == o)
      return rec;
  return nullptr;
}

// The record is appended before it is filled; the list holds the pointer, so `rec` still refers to
// the stored record.
void LstOriSCwItm::SmartAppend(CSCwItem* window, Vesk::OrientType o) {
  COriSCwItem* rec = FindItem(o);
  if (!rec) {
    rec = new COriSCwItem(o);
    Append(rec);
  }
  rec->m_windows.Append(window);
}

void LstOriSCwItm::QuickSortPreItem() {
  for (int i = 0; i < Length(); ++i)
    // Largest first, the unknown ones before all (they may be the worst).
    (*this)[i]->m_windows.QuickSort([](const CSCwItem* a, const CSCwItem* b) {
      // A result of 1 puts `a` behind `b`. NaN compares false with everything, so unknown values
      // are settled here before the numeric test; two unknown ones tie.
      if (Unknown(a->m_dSCw) || Unknown(b->m_dSCw))
        return Unknown(b->m_dSCw) && !Unknown(a->m_dSCw) ? 1 : 0;
      // With 0.50 in `a` and 0.70 in `b` the result is 1 and 0.70 moves ahead; 0.700000 and
      // 0.700005 differ by less than kSCwTie and tie.
      return b->m_dSCw > a->m_dSCw + kSCwTie ? 1 : 0;
    });
  QuickSort([](const COriSCwItem* a, const COriSCwItem* b) { return a->m_orient > b->m_orient ? 1 : 0; });
}

bool CRWinOverallSCwItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  // The settings are read before `ok` is tested, so NUMBER is taken even when the base reports
  // failure.
  return ReadIntSettings({{"NUMBER", &m_iRowCount}}) && ok;
}

void CRWinOverallSCwItem::SetSCwLimitValue() {
  for (int i = 0; i < m_oriItems.Length(); ++i) {
    COriSCwItem& rec = *m_oriItems[i];
    // Must stay ahead of LimitKey, which needs an orientation that has a description.
    if (rec.m_orient < Vesk::kEast || rec.m_orient > Vesk::kNorth)
      continue;
    const CRItemAttrib* a = FindAttribByKey(LimitKey(rec.m_orient).c_str());
    if (!a || a->m_state != CRItemAttrib::kGiven)
      continue;
    rec.m_dLimit = a->m_dValue;
    rec.m_nPrec = a->m_nPrec;
  }
}

bool CRWinOverallSCwItem::EvaluateAttrib(SEBuilding& building) {
  // Lives until the function returns, so the base evaluation and the wall walk below run in the
  // same mode; DoValidate enters it again for its own run.
  const CSideBayWinOriMode1 scope(*this);
  if (!CReportItem::EvaluateAttrib(building))
    return false;
  // The flags are indexed by the orientation value itself, so the four facades must have values 0
  // to 3.
  for (int k = 0; k < 4; ++k)
    if (FindAttribByKey(LimitKey(kFacades[k]).c_str()))
      m_limitDeclared[kFacades[k]] = 1;
  // Cleared after the base has succeeded, which is what keeps the earlier records when it fails.
  m_oriItems.Reset();
  std::vector<std::string> taken;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    XList<SEWall>& walls = storeys[i].GetWalls();
    for (int j = 0; j < walls.Length(); ++j) {
      SEWall& wall = walls[j];
      // Bay-window parts other than the bay's main window stand in for nothing here.
      if (wall.HasFeature(SEEnclosure::kBayWindowPart) && !wall.HasFeature(SEEnclosure::kBayMainWindow))
        continue;
      if (!wall.IsExterior())
        continue;
      const Vesk::OrientType o = wall.CalOrientType1();
      if (o >= Vesk::kEast && o <= Vesk::kNorth && !m_limitDeclared[o])
        continue;
      XList<SEOpening>& openings = wall.GetOpenings();
      for (int k = 0; k < openings.Length(); ++k) {
        auto* win = dynamic_cast<SEWindow*>(&openings[k]);
        if (!win || !win->IsWindow())
          continue;
        SESpace* space = wall.GetLeftSpace();
        if (!space)
          space = wall.GetRightSpace();
        // `taken` spans the whole building, not one facade: a space with a south and an east
        // window is represented by whichever the walk meets first, and the other facade gets no
        // entry for it.
        if (!space || IfSpcCodeInWinGrdRatioCodeArr(taken, space->GetCode().c_str()))
          continue;
        taken.push_back(space->GetCode());
        auto* item = new CSCwItem;
        item->m_sSpcCode = space->GetCode();
        item->m_sWinName = win->GetHandle();
        item->m_pWindow = win;
        item->m_dSCw = win->GetExOrEnvShadeCoef(0);
        m_oriItems.SmartAppend(item, o);
      }
    }
  }
  m_oriItems.QuickSortPreItem();
  SetSCwLimitValue();
  return true;
}

Vesk::CheckStatus CRWinOverallSCwItem::DoValidate(CRItemCheckList& rows, SEBuilding*) {
  const CSideBayWinOriMode1 scope(*this);
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  CRItemCheckList own;
  auto* head = new CRItemCheck;
  head->m_sTitle = RowTitle();
  head->m_sRequire = m_validation.m_sDesc;
  head->m_pItem = this;
  own.Append(head);
  Vesk::CheckStatus total = Vesk::kCheckNotNeeded;
  for (int i = 0; i < m_oriItems.Length(); ++i) {
    const COriSCwItem& rec = *m_oriItems[i];
    auto* oriRow = new CRItemCheck;
    const char* desc = SVeskUtil::GetOriDesc(rec.m_orient);
    oriRow->m_sTitle = head->m_sTitle + "\\" + (desc ? desc : "") + "向";
    oriRow->m_sRequire = "SD≤" + ftoa(rec.m_dLimit, rec.m_nPrec);
    oriRow->m_pItem = this;
    own.Append(oriRow);
    Vesk::CheckStatus oriStatus = Vesk::kCheckNotNeeded;
    const bool anyFail = rec.HasFailItem();
    // A row count below 1 still lists the worst window.
    const int count = anyFail ? std::max(1, m_iRowCount) : 1;
    // Once one window is listed, the rows run on to `count` whatever their verdict: 0.80, 0.50 and
    // 0.40 against 0.60 with a row count of 10 give one failing row and two satisfied ones.
    for (int j = 0; j < rec.m_windows.Length() && j < count; ++j) {
      const CSCwItem& w = rec.m_windows[j];
      auto* row = new CRItemCheck;
      row->m_sTitle = oriRow->m_sTitle + "\\" + w.m_sWinName;
      if (!anyFail)
        row->m_sTitle += "(最不利窗)";
      row->m_object.SetObject(w.m_pWindow);
      if (Unknown(w.m_dSCw)) {
        row->m_sValue = std::string("SD=") + kMissingFigure;
        row->m_status = Vesk::kCheckUnknown;
      } else {
        const bool exceeds = Exceeds(w.m_dSCw, rec);
        row->m_sValue = "SD=" + ftoaAgainstLimit(w.m_dSCw, rec.m_dLimit, rec.m_nPrec, exceeds);
        // Only a window above its limit goes through the trade-off; an unknown one stays
        // undetermined.
        row->m_status = exceeds ? TradeOffStatus(*this, Vesk::kCheckFailed) : Vesk::kCheckSatisfied;
      }
      row->m_sResult = ItemStatusText(*this, row->m_status);
      row->m_pItem = this;
      own.Append(row);
      oriStatus = CombineCheckStatus(oriStatus, row->m_status);
    }
    oriRow->m_status = oriStatus;
    oriRow->m_sResult = ItemStatusText(*this, oriStatus);
    total = CombineCheckStatus(total, oriStatus);
  }
  // The header row was appended first to stand on top, but its verdict is known only now; without
  // records it stays at "not needed".
  head->m_status = total;
  head->m_sResult = ItemStatusText(*this, total);
  rows << own;
  return total;
}

int CRWinOverallSCwItem::GetReportRowNum() const {
  int n = 0;
  for (int i = 0; i < m_oriItems.Length(); ++i) {
    const COriSCwItem& rec = m_oriItems[i];
    if (rec.m_windows.Length() == 0)
      continue;
    ++n;
    if (!rec.HasFailItem())
      continue;
    // Index 0 is already counted. Descending order puts the listed windows in front, so the loop
    // can stop at the first that meets the limit: 0.80, 0.70 and 0.50 against 0.60 count as 2.
    for (int j = 1; j < rec.m_windows.Length() && Listed(rec.m_windows[j].m_dSCw, rec); ++j)
      ++n;
  }
  return n;
}
