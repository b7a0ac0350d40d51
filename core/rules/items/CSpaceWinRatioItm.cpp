// CSpaceWinRatioItm.cpp - the room window-to-wall ratio check: the records per orientation, the
// lists of the report and the rows.
#include "rules/items/CSpaceWinRatioItm.h"

#include "rules/framework/FilterList.h"
#include "rules/items/ItemRowText.h"
#include "rules/items/RoomRatioHelpers.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/ModelModes.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "library/CompareFloat.h"

#include "base/Text.h"
#include "draftkernel/Ftoa.h"

#include <cmath>
#include <vector>

// The rule items have no runtime class of their own; CObject heads the chain.
IMPLEMENT_DYNAMIC(CSpaceWinRatioItm, CObject)

namespace {

// Areas (m²) below this count as none.
constexpr double kMinArea = 1e-6;
// Limits closer than this count as equal; a common limit below its negative means "limits differ".
constexpr double kLimitTol = 0.0001;
// The common limit of an orientation whose rooms have different limits.
constexpr double kLimitsDiffer = -1.0;

const std::string kRatioKey = "房间窗墙比-";
const std::string kLowLimitKey = "最小限值-房间窗墙比-";

} // namespace

bool CSpaceWinRatioItm::InitAttribsFromStatement() {
  bool ok = CReportItem::InitAttribsFromStatement();
  ok = ReadIntSettings({{"LIST", &m_iList}, {"NUMBER", &m_iNumber}, {"MaxNUMBER", &m_iMaxNumber}}) && ok;
  ok = ReadTextSettings({{"FILTER_OUT", &m_sFilterOut}}) && ok;
  return ok;
}

void CSpaceWinRatioItm::InitFilterOutLst() {
  m_filterOut.Reset();
  SplitFilterList(m_sFilterOut.c_str(), &m_filterOut);
}

bool CSpaceWinRatioItm::FilterOut(const char* name) const { return MatchFilterList(name, &m_filterOut); }

void CSpaceWinRatioItm::SetOriWinRatioLmtVal() { CopyGivenRatioLimits(*this, kRatioKey); }

int CSpaceWinRatioItm::GetPrecOf(const char* orient) const {
  const CRItemAttrib* a = GetValidationItm().FindAttribByKey((kRatioKey + orient).c_str());
  return a ? a->m_nPrec : 2;
}

double CSpaceWinRatioItm::GetLimitOf(const char* orient) const {
  const CRItemAttrib* a = GetValidationItm().FindAttribByKey((kRatioKey + orient).c_str());
  return a ? a->m_dLimit : 0.0;
}

int CSpaceWinRatioItm::GetSpcWinRatioPrec_East() const { return GetPrecOf("东向"); }
int CSpaceWinRatioItm::GetSpcWinRatioPrec_South() const { return GetPrecOf("南向"); }
int CSpaceWinRatioItm::GetSpcWinRatioPrec_West() const { return GetPrecOf("西向"); }
int CSpaceWinRatioItm::GetSpcWinRatioPrec_North() const { return GetPrecOf("北向"); }
int CSpaceWinRatioItm::GetSpcWinRatioPrec_Avg() const { return GetPrecOf("平均"); }
double CSpaceWinRatioItm::GetSpcWinRatioLimit_East() const { return GetLimitOf("东向"); }
double CSpaceWinRatioItm::GetSpcWinRatioLimit_South() const { return GetLimitOf("南向"); }
double CSpaceWinRatioItm::GetSpcWinRatioLimit_West() const { return GetLimitOf("西向"); }
double CSpaceWinRatioItm::GetSpcWinRatioLimit_North() const { return GetLimitOf("北向"); }
double CSpaceWinRatioItm::GetSpcWinRatioLimit_Avg() const { return GetLimitOf("平均"); }

bool CSpaceWinRatioItm::EvaluateAttrib(SEBuilding& building) {
  const bool ok = CReportItem::EvaluateAttrib(building);
  InitFilterOutLst();
  SetOriWinRatioLmtVal();
  StatData(building);
  return ok;
}

void CSpaceWinRatioItm::StatData(SEBuilding& building) {
  m_oriRecords.Reset();
  for (Vesk::OrientType o : {Vesk::kSouth, Vesk::kNorth, Vesk::kEast, Vesk::kWest}) {
    auto* r = new COriSpaceWinRatioDat(o);
    if (const CRItemAttrib* a = FindAttribByKey((kRatioKey + r->m_sName).c_str()))
      r->m_iPrec = a->m_nPrec;
    if (const CRItemAttrib* a = FindAttribByKey((kLowLimitKey + r->m_sName).c_str()))
      r->m_dLowLimit = a->m_dValue;
    m_oriRecords.Append(r);
  }

  std::vector<std::string> handled;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int si = 0; si < storeys.Length(); ++si) {
    XList<SESpace>& spaces = storeys[si].GetSpaces();
    for (int pi = 0; pi < spaces.Length(); ++pi) {
      SESpace& space = spaces[pi];
      if (!SpcIfCalcWinRatio(space))
        continue;
      // Rooms without a code are each judged: they are no copies of one another.
      if (IsRepeatedRoomCode(handled, space.GetCode()))
        continue;
      EvaluateSpcAttrib(space, false, nullptr);

      const Vesk::OrientType o = space.CalMainOrient();
      COriSpaceWinRatioDat* r = nullptr;
      for (int i = 0; i < m_oriRecords.Length() && !r; ++i)
        if (m_oriRecords[i].m_orient == o)
          r = &m_oriRecords[i];
      if (!r)
        continue;
      const double winArea = space.CalWinArea(o);
      if (winArea < kMinArea)
        continue;

      auto* rec = new CSpaceWinRatioDat;
      rec->m_dWinArea = winArea;
      {
        const CModelModeGuard areaMode(g_iSpcAreaMode, 1);
        rec->m_dEnvelopArea = space.CalEnvelopArea2(o);
      }
      if (rec->m_dEnvelopArea > kMinArea)
        rec->m_dRatio = winArea / rec->m_dEnvelopArea;
      rec->m_sSpcCode = space.GetCode();
      rec->m_sSpcUsage = space.GetUsage();
      rec->m_pSpace = &space;
      if (const CRItemAttrib* a = FindAttribByKey((kRatioKey + r->m_sName).c_str())) {
        rec->m_dLimit = a->m_dLimit;
        if (r->m_dLimit > -kLimitTol) {
          if (std::fabs(r->m_dLimit) < kLimitTol)
            r->m_dLimit = rec->m_dLimit;
          else if (std::fabs(r->m_dLimit - rec->m_dLimit) > kLimitTol)
            r->m_dLimit = kLimitsDiffer;
        }
      }
      rec->m_bOk = CompareFullValue(rec->m_dRatio, rec->m_dLimit) <= 0 &&
                   (r->m_dLowLimit >= rec->m_dLimit || CompareFullValue(rec->m_dRatio, r->m_dLowLimit) >= 0);
      r->m_spaces.Append(rec);
    }
  }
}

int CSpaceWinRatioItm::GetExpSpaceDat(XList<COriSpaceWinRatioDat>& out, int number, int maxNumber) const {
  int count = 0;
  for (int i = 0; i < m_oriRecords.Length(); ++i) {
    const COriSpaceWinRatioDat& r = m_oriRecords[i];
    const bool ok = r.IsOk();
    if (r.m_spaces.Length() == 0 || (ok && number == 0))
      continue;
    auto* copy = new COriSpaceWinRatioDat(r, false);
    copy->m_spaces.SetDelFlag(0);
    out.Append(copy);
    for (int k = 0; k < r.m_spaces.Length(); ++k)
      if (ok || number < 0 || !r.m_spaces[k].m_bOk)
        copy->m_spaces.Append(&r.m_spaces[k]);
    if ((ok && number > 0) || maxNumber > 0) {
      copy->m_spaces.QuickSort(&CSpaceWinRatioDat::CmpByWinRatio);
      if (ok && number > 0)
        while (copy->m_spaces.Length() > number)
          copy->m_spaces.Remove(copy->m_spaces.Length() - 1);
      if (maxNumber > 0)
        while (copy->m_spaces.Length() > maxNumber)
          copy->m_spaces.Remove(copy->m_spaces.Length() - 1);
    }
    CSpaceWinRatioDat::SortByLbl(copy->m_spaces);
    count += copy->m_spaces.Length();
  }
  return count;
}

Vesk::CheckStatus CSpaceWinRatioItm::OriStatus(bool ok) const {
  return ok ? Vesk::kCheckSatisfied : TradeOffStatus(*this, Vesk::kCheckFailed);
}

Vesk::CheckStatus CSpaceWinRatioItm::ValidateOriSpc(const COriSpaceWinRatioDat& r, CRItemCheckList& rows) const {
  if (r.m_spaces.Length() == 0)
    return Vesk::kCheckNotNeeded;
  const int prec = r.m_iPrec;
  const bool lower = r.m_dLowLimit < r.m_dLimit;
  std::string require = r.m_sName + "窗墙比≤" + ftoa(r.m_dLimit, prec);
  if (lower)
    require = ftoa(r.m_dLowLimit, prec) + "≤" + require;
  if (r.m_dLimit < -kLimitTol)
    require = r.m_sName + "窗墙比应满足标准要求";

  std::string catName;
  GetCatName(catName);
  auto* row = new CRItemCheck;
  row->m_sTitle = catName + "\\" + r.m_sName;
  row->m_sRequire = require;
  const Vesk::CheckStatus status = OriStatus(r.IsOk());
  row->m_status = status;
  row->m_sResult = ItemStatusText(*this, status);
  rows.Append(row);
  if (HasOtherFlag(kRowsInCheckList) && g_iDlgRptChkList == 0)
    return status;

  for (int i = 0; i < r.m_spaces.Length(); ++i) {
    const CSpaceWinRatioDat& rec = r.m_spaces[i];
    auto* spaceRow = new CRItemCheck;
    spaceRow->m_sTitle = row->m_sTitle + "\\" + rec.m_sSpcCode;
    spaceRow->m_object.SetObject(rec.m_pSpace);
    // A ratio outside its range reads apart from the bound it passes (0.304 beside 0.30).
    const double bound = lower && CompareFullValue(rec.m_dRatio, r.m_dLowLimit) < 0 ? r.m_dLowLimit : rec.m_dLimit;
    spaceRow->m_sValue = ftoaAgainstLimit(rec.m_dRatio, bound, prec, !rec.m_bOk);
    spaceRow->m_sRequire =
        lower ? "(" + ftoa(r.m_dLowLimit, prec) + "," + ftoa(rec.m_dLimit, prec) + ")" : ftoa(rec.m_dLimit, prec);
    spaceRow->m_status = OriStatus(rec.m_bOk);
    spaceRow->m_sResult = SVeskUtil::GetCheckStatus(spaceRow->m_status);
    rows.Append(spaceRow);
  }
  return status;
}

Vesk::CheckStatus CSpaceWinRatioItm::ValidateSpace(CRItemCheckList& rows) {
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  if (HasOtherFlag(kRowsInCheckList) && g_iDlgRptChkList == 0) {
    for (int i = 0; i < m_oriRecords.Length(); ++i)
      status = CombineCheckStatus(status, ValidateOriSpc(m_oriRecords[i], rows));
    return status;
  }
  const bool checkList = HasOtherFlag(kRowsInCheckList);
  XList<COriSpaceWinRatioDat> listed(1);
  if (GetExpSpaceDat(listed, checkList ? -1 : m_iNumber, checkList ? 0 : m_iMaxNumber) > 0) {
    for (int i = 0; i < listed.Length(); ++i)
      status = CombineCheckStatus(status, ValidateOriSpc(listed[i], rows));
    return status;
  }
  for (int i = 0; i < m_oriRecords.Length(); ++i)
    if (m_oriRecords[i].m_spaces.Length() > 0)
      status = CombineCheckStatus(status, OriStatus(m_oriRecords[i].IsOk()));
  return status;
}

Vesk::CheckStatus CSpaceWinRatioItm::DoValidate(CRItemCheckList& rows, SEBuilding*) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  auto* head = new CRItemCheck;
  std::string catName;
  GetCatName(catName);
  head->m_sTitle = catName;
  head->m_sRequire = m_validation.m_sDesc;
  rows.Append(head);
  const Vesk::CheckStatus status = ValidateSpace(rows);
  head->m_status = status;
  head->m_sResult = ItemStatusText(*this, status);
  if (HasOtherFlag(kRowsInCheckList))
    head->m_pItem = this;
  return status;
}
