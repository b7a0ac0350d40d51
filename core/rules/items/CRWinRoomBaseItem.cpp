// CRWinRoomBaseItem.cpp - the room window checks' base: gathering the room window data and the
// validation driver.
#include "rules/items/CRWinRoomBaseItem.h"

#include "rules/items/CRWinDat.h"
#include "rules/items/ItemRowText.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/SEBuilding.h"
#include "records/SEExtShading.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"

#include "foundation/DStack.h"
#include "library/ThermalTol.h"

IMPLEMENT_DYNAMIC(CRWinRoomBaseItem, CObject)

namespace {

// Below this a space has no window or no wall in an orientation (m²).
constexpr double kMinArea = 0.0001;

// The attribute whose declaration chooses the summer season for the external shading.
constexpr const char* kSummerSCKey = "房间-外窗SC-夏季";

} // namespace

std::string CRWinRoomBaseItem::RequireText(const std::string& requireFmt, double limit, const char* noLimitText,
                                           bool failed) {
  return limit <= kNoLimitAbove || failed ? StrFormat(requireFmt.c_str(), limit) : std::string(noLimitText);
}

bool CRWinRoomBaseItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  return ReadIntSettings({{"LIST", &m_iListMode}}) && ok;
}

void CRWinRoomBaseItem::StatDate(CRWinOriDat_Bud& data, SEBuilding* building) const {
  const int season = FindAttribByKey(kSummerSCKey) ? SEWindow::kSummer : SEWindow::kWholeYear;
  data.Reset();
  if (!building)
    return;
  XList<SEStorey>& storeys = building->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    SEStorey& storey = storeys[i];
    if (storey.GetStoreyIndex() < 0)
      continue;
    auto* st = new CRWinOriDat_Storey;
    st->m_iStoreyNo = storey.GetStoreyIndex();
    XList<SESpace>& spaces = storey.GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j) {
      SESpace& space = spaces[j];
      if (!space.HasExtOpening())
        continue;
      auto* sp = new CRWinOriDat_Space;
      const int lastOrient = m_bRoofWinMode ? Vesk::kUp : Vesk::kNorth;
      for (int o = Vesk::kEast; o <= lastOrient; ++o) {
        const double envelope = space.CalEnvelopArea(o);
        const double winArea = space.CalWinArea(o);
        if (envelope < kMinArea || winArea < kMinArea)
          continue;
        DStack<SEWindow> wins;
        space.GetWinAreaItem(o, wins);
        if (wins.Length() == 0)
          continue;
        auto* od = new CRWinOriDat;
        od->m_orient = static_cast<Vesk::OrientType>(o);
        od->m_dWinArea = winArea;
        od->m_dEnvelopArea = envelope;
        for (int k = 0; k < wins.Length(); ++k) {
          SEWindow& w = *wins[k];
          if (!m_bWinMode && od->FindWin(w))
            continue;
          auto* d = new CRWinDat;
          d->m_sName = w.GetLabel();
          d->m_iStructId = w.GetApplyStructId();
          d->m_dK = w.GetUValue();
          d->m_pWindow = &w;
          // K and own SC of a real construction are never 0.
          const bool noConstruction = w.GetApplyStruct() == nullptr;
          d->m_bNoK = noConstruction || d->m_dK <= kTolThermalZero;
          if (m_bWinMode) {
            d->m_iOrient = w.CalOrientType1();
            d->m_dSelfSC = w.GetSelfSC();
            d->m_bNoSC = noConstruction || d->m_dSelfSC <= kTolThermalZero;
            d->m_dArea = w.GetBaseArea();
            d->m_dExtSC = w.GetExOrEnvShadeCoef(season);
            if (const SEExtShading* shading = w.GetShading())
              d->m_sShadingName = shading->Name;
          }
          od->m_wins.Append(d);
        }
        if (od->m_wins.Length() > 0)
          sp->Append(od);
        else
          delete od;
      }
      if (sp->Length() > 0) {
        sp->m_sCode = space.GetCode();
        sp->m_sUsage = space.GetUsage();
        sp->m_pSpace = &space;
        st->Append(sp);
      } else {
        delete sp;
      }
    }
    if (st->Length() > 0)
      data.Append(st);
    else
      delete st;
  }
}

Vesk::CheckStatus CRWinRoomBaseItem::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  auto* head = new CRItemCheck;
  GetCatName(head->m_sTitle);
  head->m_sRequire = m_validation.m_sDesc;
  head->m_pItem = this;
  rows.Append(head);
  CRWinOriDat_Bud data;
  StatDate(data, building);
  const Vesk::CheckStatus s = Validate(data, rows);
  head->m_status = s;
  head->m_sResult = ItemStatusText(*this, s);
  return s;
}

Vesk::CheckStatus CRWinRoomBaseItem::Validate(const CRWinOriDat_Bud&, CRItemCheckList&) const {
  return Vesk::kCheckSatisfied;
}

void CRWinRoomBaseItem::Compress(CRWinOriDat_Bud&) const {}

Vesk::CheckStatus CRWinRoomBaseItem::ValidateRows(const CRWinOriDat_Bud& data, CRItemCheckList& rows,
                                                 const SpaceRowFn& onSpace, const OrientRowFn& onOrient) const {
  Vesk::CheckStatus total = Vesk::kCheckSatisfied;
  for (int i = 0; i < data.Length(); ++i) {
    const CRWinOriDat_Storey& storey = data[i];
    for (int j = 0; j < storey.Length(); ++j) {
      const CRWinOriDat_Space& space = storey[j];
      CRItemCheck& spaceRow = AddSpaceRow(rows, space);
      if (onSpace)
        onSpace(space, spaceRow);
      for (int k = 0; k < space.Length(); ++k) {
        const CRWinOriDat& ori = space[k];
        CRItemCheck& oriRow = AddOrientRow(rows, spaceRow, ori);
        onOrient(space, ori, oriRow);
        spaceRow.m_status = CloseRow(oriRow, spaceRow.m_status);
      }
      total = CloseRow(spaceRow, total);
    }
  }
  return total;
}

void CRWinRoomBaseItem::Thin(CRWinOriDat_Bud& data, const SpaceTest& dropSpace, const OrientTest& dropOrient,
                             const WindowTest& passes) const {
  for (int i = data.Length() - 1; i >= 0; --i) {
    CRWinOriDat_Storey& storey = *data[i];
    for (int j = storey.Length() - 1; j >= 0; --j) {
      CRWinOriDat_Space& space = *storey[j];
      if (dropSpace && dropSpace(space)) {
        storey.Remove(j);
        continue;
      }
      for (int k = space.Length() - 1; k >= 0; --k) {
        CRWinOriDat& ori = *space[k];
        if (dropOrient && dropOrient(space, ori)) {
          space.Remove(k);
          continue;
        }
        if (m_iListMode != 2 || !passes)
          continue;
        for (int w = ori.m_wins.Length() - 1; w >= 0; --w)
          if (passes(space, ori, *ori.m_wins[w]))
            ori.m_wins.Remove(w);
        if (ori.m_wins.Length() == 0)
          space.Remove(k);
      }
      if (space.Length() == 0)
        storey.Remove(j);
    }
    if (storey.Length() == 0)
      data.Remove(i);
  }
}

void CRWinRoomBaseItem::ReEvaluateAssigned() const {
  CRVarableList vars;
  AppendParameters(vars);
  // The limits follow from the inputs just written; the item itself is otherwise left as it is.
  const_cast<CRWinRoomBaseItem*>(this)->EvaluateSelfAttribBySet(vars, true);
}

void CRWinRoomBaseItem::WriteInput(const char* key, double value) const {
  if (CRItemAttrib* a = FindAttribByKey(key)) {
    a->m_dValue = value;
    a->m_state = CRItemAttrib::kGiven;
  }
}

CRItemCheck& CRWinRoomBaseItem::AddSpaceRow(CRItemCheckList& rows, const CRWinOriDat_Space& space) const {
  auto* row = new CRItemCheck;
  GetCatName(row->m_sTitle);
  row->m_sTitle += "\\" + space.m_sCode;
  row->m_object.SetObject(space.m_pSpace);
  row->m_status = Vesk::kCheckSatisfied;
  row->m_pItem = const_cast<CRWinRoomBaseItem*>(this);
  rows.Append(row);
  return *row;
}

CRItemCheck& CRWinRoomBaseItem::AddOrientRow(CRItemCheckList& rows, const CRItemCheck& spaceRow,
                                             const CRWinOriDat& ori) const {
  auto* row = new CRItemCheck;
  row->m_sTitle = spaceRow.m_sTitle + "\\" + ori.GetOriDesc();
  row->m_status = Vesk::kCheckSatisfied;
  row->m_pItem = const_cast<CRWinRoomBaseItem*>(this);
  rows.Append(row);
  return *row;
}

void CRWinRoomBaseItem::AddWindowRow(CRItemCheckList& rows, CRItemCheck& oriRow, const CRWinDat& win,
                                     std::string value, std::string require, std::optional<bool> pass) const {
  auto* row = new CRItemCheck;
  row->m_sTitle = oriRow.m_sTitle + "\\" + (win.m_sName.empty() ? std::string("未编号窗") : win.m_sName);
  row->m_object.SetObject(win.m_pWindow);
  row->m_sValue = std::move(value);
  row->m_sRequire = std::move(require);
  if (!pass)
    row->m_status = Vesk::kCheckUnknown;
  else
    row->m_status = *pass ? Vesk::kCheckSatisfied : TradeOffStatus(*this, Vesk::kCheckFailed);
  row->m_sResult = SVeskUtil::GetCheckStatus(row->m_status);
  row->m_pItem = const_cast<CRWinRoomBaseItem*>(this);
  rows.Append(row);
  oriRow.m_status = CombineCheckStatus(oriRow.m_status, row->m_status);
}

Vesk::CheckStatus CRWinRoomBaseItem::CloseRow(CRItemCheck& row, Vesk::CheckStatus total) {
  row.m_sResult = SVeskUtil::GetCheckStatus(row.m_status);
  return CombineCheckStatus(total, row.m_status);
}
