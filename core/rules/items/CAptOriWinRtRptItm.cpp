// CAptOriWinRtRptItm.cpp - the dwelling window-to-wall ratio check by orientation.
#include "rules/items/CAptOriWinRtRptItm.h"

#include "rules/framework/FilterList.h"
#include "rules/items/DwellingTypes.h"
#include "rules/items/ItemRowText.h"
#include "rules/items/RoomRatioHelpers.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/ModelModes.h"
#include "model/SEApartment.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "library/CompareFloat.h"
#include "settings/CEGlobalSetting.h"

#include "base/Text.h"
#include "draftkernel/Ftoa.h"
#include "ui/MessageBoxService.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CAptOriWinRtRptItm, CObject)

namespace {

// An entry whose envelope area (m²) is this or less has no ratio and is dropped.
constexpr double kMinEnvelopArea = 1e-6;

} // namespace

CAptOriWinRtRptItm::CAptOriWinRtRptItm() : m_oriLsts(1) {}

bool CAptOriWinRtRptItm::InitAttribsFromStatement() {
  bool ok = CReportItem::InitAttribsFromStatement();
  ok = ReadIntSettings({{"LIST", &m_iList}, {"NUMBER", &m_iNumber}, {"MaxNUMBER", &m_iMaxNumber}}) && ok;
  ok = ReadTextSettings({{"FILTER_OUT", &m_sFilterOut}}) && ok;
  return ok;
}

int CAptOriWinRtRptItm::Prec(const char* orient) const {
  const CRItemAttrib* a = FindAttribByKey((std::string("户型窗墙比-") + orient).c_str());
  return a ? a->m_nPrec : 2;
}

double CAptOriWinRtRptItm::Limit(const char* orient) const {
  const CRItemAttrib* a = FindAttribByKey((std::string("户型窗墙比-") + orient).c_str());
  return a ? a->m_dLimit : 0.0;
}

void CAptOriWinRtRptItm::SetOriWinRatioLmtVal() { CopyGivenRatioLimits(*this, "户型窗墙比-"); }

void CAptOriWinRtRptItm::InitFilterOutLst() { SplitFilterList(m_sFilterOut.c_str(), &m_filterList); }

bool CAptOriWinRtRptItm::FilterOut(const char* name) const { return MatchFilterList(name, &m_filterList); }

bool CAptOriWinRtRptItm::EvaluateAttrib(SEBuilding& building) {
  const bool ok = CReportItem::EvaluateAttrib(building);
  InitFilterOutLst();
  SetOriWinRatioLmtVal();
  StatData(building);
  return ok;
}

void CAptOriWinRtRptItm::StatData(SEBuilding& building) {
  StatData2(building);
  if (veskSet.IsTARN())
    return;
  const XList<COriLstAptmtWinRtDat>& lists = m_oriLsts;
  for (int i = 0; i < lists.Length(); ++i)
    if (lists[i].m_dats.Length() > 0)
      return;
  g_bBreakRepTest = true;
  AfxMessageBox("\"" + m_sChsName + "\"检查项无法进行，没有找到户型对象！", MB_OK);
}

void CAptOriWinRtRptItm::StatData2(SEBuilding& building) {
  m_oriLsts.Reset();
  for (const Vesk::OrientType o : {Vesk::kSouth, Vesk::kNorth, Vesk::kEast, Vesk::kWest}) {
    auto list = std::make_unique<COriLstAptmtWinRtDat>(o);
    if (const CRItemAttrib* max = FindAttribByKey(("户型窗墙比-" + list->m_sName).c_str())) {
      list->m_dMaxRatio = max->m_dLimit;
      list->m_nPrec = max->m_nPrec;
    }
    if (const CRItemAttrib* min = FindAttribByKey(("最小限值-户型窗墙比-" + list->m_sName).c_str()))
      list->m_dMinRatio = min->m_dValue;

    // A dwelling without rooms still stands for its type: later ones of its name are not taken.
    ForEachDwellingType(building, true, [&](SEApartment& dwelling) {
      const DStack<SESpace>& spaces = dwelling.GetSpcLst();
      if (spaces.Length() == 0)
        return;
      auto entry = std::make_unique<CAptmtOriWinRtData>();
      entry->m_sLabel = dwelling.GetCode();
      entry->m_pAptmt = &dwelling;
      for (int k = 0; k < spaces.Length(); ++k) {
        const SESpace& space = spaces[k];
        if (!SpcIfCalcWinRatio(space))
          continue;
        entry->m_dWinArea += space.CalWinArea(o);
        const CModelModeGuard areaMode(g_iSpcAreaMode, 1);
        entry->m_dEnvelopArea += space.CalEnvelopArea2(o);
      }
      const double ratio = entry->GetWinRatio();
      entry->m_bOK = CompareFullValue(ratio, list->m_dMaxRatio) <= 0 &&
                     (!list->HasMinimum() || CompareFullValue(ratio, list->m_dMinRatio) >= 0);
      if (entry->m_dEnvelopArea > kMinEnvelopArea)
        list->m_dats.Append(entry.release());
    });
    if (list->m_dats.Length() > 0)
      m_oriLsts.Append(list.release());
  }
}

int CAptOriWinRtRptItm::GetExpSpaceDat(XList<COriLstAptmtWinRtDat>& out, int number, int maxNumber) const {
  int count = 0;
  for (int i = 0; i < m_oriLsts.Length(); ++i) {
    const COriLstAptmtWinRtDat& list = m_oriLsts[i];
    const bool ok = list.IsOk();
    if (list.m_dats.Length() == 0 || (ok && number == 0))
      continue;
    auto* copy = new COriLstAptmtWinRtDat(list, false);
    for (int j = 0; j < list.m_dats.Length(); ++j)
      if (ok || number < 0 || !list.m_dats[j].m_bOK)
        copy->m_dats.Append(const_cast<CAptmtOriWinRtData*>(&list.m_dats[j]));
    if ((ok && number > 0) || maxNumber > 0)
      copy->m_dats.QuickSort(&CAptmtOriWinRtData::CmpByWinRatio);
    if (ok && number > 0)
      while (copy->m_dats.Length() > number)
        copy->m_dats.Remove(copy->m_dats.Length() - 1);
    if (maxNumber > 0)
      while (copy->m_dats.Length() > maxNumber)
        copy->m_dats.Remove(copy->m_dats.Length() - 1);
    copy->m_dats.QuickSort(&CAptmtOriWinRtData::CmpByWinRatio);
    count += copy->m_dats.Length();
    out.Append(copy);
  }
  return count;
}

Vesk::CheckStatus CAptOriWinRtRptItm::ValidateOriSpc(const COriLstAptmtWinRtDat& list, CRItemCheckList& rows) {
  if (list.m_dats.Length() == 0)
    return Vesk::kCheckNotNeeded;
  const int p = list.m_nPrec;
  std::string require = list.m_sName + "窗墙比≤" + ftoa(list.m_dMaxRatio, p);
  if (list.HasMinimum())
    require = ftoa(list.m_dMinRatio, p) + "≤" + require;

  std::string cat;
  GetCatName(cat);
  auto* head = new CRItemCheck;
  head->m_sTitle = cat + "\\" + list.m_sName;
  head->m_sRequire = require;
  head->m_pItem = this;
  head->m_status = list.IsOk() ? Vesk::kCheckSatisfied : TradeOffStatus(*this, Vesk::kCheckFailed);
  head->m_sResult = ItemStatusText(*this, head->m_status);
  rows.Append(head);

  if (HasOtherFlag(kRowsInCheckList) && g_iDlgRptChkList == 0)
    return head->m_status;
  const std::string entryRequire = list.HasMinimum()
                                       ? "(" + ftoa(list.m_dMinRatio, p) + "," + ftoa(list.m_dMaxRatio, p) + ")"
                                       : ftoa(list.m_dMaxRatio, p);
  for (int i = 0; i < list.m_dats.Length(); ++i) {
    const CAptmtOriWinRtData& e = list.m_dats[i];
    auto* row = new CRItemCheck;
    row->m_sTitle = head->m_sTitle + "\\" + e.m_sLabel;
    row->m_object.SetObject(e.m_pAptmt);
    // A ratio outside its range reads apart from the bound it passes (0.304 beside 0.30).
    const double ratio = e.GetWinRatio();
    const double bound =
        list.HasMinimum() && CompareFullValue(ratio, list.m_dMinRatio) < 0 ? list.m_dMinRatio : list.m_dMaxRatio;
    row->m_sValue = ftoaAgainstLimit(ratio, bound, p, !e.m_bOK);
    row->m_sRequire = entryRequire;
    row->m_status = e.m_bOK ? Vesk::kCheckSatisfied : TradeOffStatus(*this, Vesk::kCheckFailed);
    row->m_sResult = SVeskUtil::GetCheckStatus(row->m_status);
    row->m_pItem = this;
    rows.Append(row);
  }
  return head->m_status;
}

Vesk::CheckStatus CAptOriWinRtRptItm::ValidateSpace(CRItemCheckList& rows) {
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  const XList<COriLstAptmtWinRtDat>& lists = m_oriLsts;
  const bool dialogOnly = HasOtherFlag(kRowsInCheckList);
  if (dialogOnly && g_iDlgRptChkList == 0) {
    for (int i = 0; i < lists.Length(); ++i)
      status = CombineCheckStatus(status, ValidateOriSpc(lists[i], rows));
    return status;
  }
  XList<COriLstAptmtWinRtDat> shown(1);
  const int n = dialogOnly ? GetExpSpaceDat(shown, -1, 0) : GetExpSpaceDat(shown);
  if (n >= 1) {
    for (int i = 0; i < shown.Length(); ++i)
      status = CombineCheckStatus(status, ValidateOriSpc(shown[i], rows));
    return status;
  }
  for (int i = 0; i < lists.Length(); ++i)
    if (lists[i].m_dats.Length() > 0)
      status = CombineCheckStatus(status, lists[i].IsOk() ? Vesk::kCheckSatisfied
                                                              : TradeOffStatus(*this, Vesk::kCheckFailed));
  return status;
}

Vesk::CheckStatus CAptOriWinRtRptItm::DoValidate(CRItemCheckList& rows, SEBuilding*) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  auto* head = new CRItemCheck;
  GetCatName(head->m_sTitle);
  head->m_sRequire = m_validation.m_sDesc;
  if (HasOtherFlag(kRowsInCheckList))
    head->m_pItem = this;
  rows.Append(head);
  const Vesk::CheckStatus status = ValidateSpace(rows);
  head->m_status = status;
  head->m_sResult = ItemStatusText(*this, status);
  return status;
}
