// SEStructElement.cpp - the construction of an element and the thermal values taken from it.
#include "model/SEStructElement.h"

#include "model/CBldgScanner.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TMultiMat.h"
#include "library/TPeriodicThermal.h"
#include "library/TStructLib.h"
#include "settings/CWinStructTrans.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"

#include <algorithm>

namespace {
// Shading coefficients and transmittances pass through here, so a library value of 1.2 reads as
// 1.0 and -0.1 as 0.0.
double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
} // namespace

TWorkSet* SEStructElement::GetWorkSet() const { return GetCurWorkSetPtr(); }

CScanner::TNextAction SEStructElement::Scan(CBldgScanner& scanner) {
  // The element has no children of its own, so the middle step just answers kContinue between the
  // begin and end callbacks.
  return ScanWrapped([&] { return scanner.OnStructElementBegin(*this); }, [] { return CScanner::kContinue; },
                     [&] { return scanner.OnStructElementEnd(*this); });
}

// Both -1 and 0 count as no choice. The chosen id is not checked against the library here;
// ValidateId does that.
int SEStructElement::GetApplyStructId() const { return m_iStructId > 0 ? m_iStructId : GetDefaultStructId(); }

int SEStructElement::GetDefaultStructId() const {
  TWorkSet* ws = GetWorkSet();
  if (!ws)
    return 0;
  const std::string key = GetGroupKey();
  // The group must be known to exist before its first member is asked for by index 0.
  if (key.empty() || !ws->m_structLib.GetStructGroup(key))
    return 0;
  TMatStruct* first = ws->m_structLib.IndexStruct(0, key.c_str());
  // A first construction whose id is not one whole number is no default: 0, as for none.
  const std::optional<long> id = first ? first->ReadId() : std::nullopt;
  return id ? static_cast<int>(*id) : 0;
}

void SEStructElement::ValidateId() {
  TWorkSet* ws = GetWorkSet();
  const std::string key = GetGroupKey();
  // The id is looked up within the element's own group, so an id that exists only in another group
  // is replaced below.
  if (m_iStructId > 0 && ws && ws->m_structLib.GetStruct(m_iStructId, key.c_str()))
    return;
  // This may store 0 when the group has no default. GetApplyStructId then treats the element as
  // unchosen and looks for the default again on each call, so a group filled later is still picked
  // up.
  m_iStructId = GetDefaultStructId();
}

TMatStruct* SEStructElement::GetApplyStruct() const {
  const int id = GetApplyStructId();
  // The working set is fetched only for an id above 0, so an element without choice or default
  // ends in null here, and the value getters below fall back to their fixed defaults.
  TWorkSet* ws = id > 0 ? GetWorkSet() : nullptr;
  return ws ? ws->m_structLib.GetStruct(id, nullptr) : nullptr;
}

double SEStructElement::GetSelfSC() const {
  TMatStruct* st = GetApplyStruct();
  // Without a construction the answer is 1.0, the upper end of the range, so a missing
  // construction never reduces solar gain.
  return st ? Clamp01(st->GetSC()) : 1.0;
}

double SEStructElement::GetGlassSC() const {
  TMatStruct* st = GetApplyStruct();
  return st ? Clamp01(st->GetGlassSC()) : 1.0;
}

double SEStructElement::GetUValue() const {
  TMatStruct* st = GetApplyStruct();
  return st ? st->GetUValue(0) : 0.0;
}

std::string SEStructElement::GetStructName() const {
  TMatStruct* st = GetApplyStruct();
  return st ? st->GetName() : std::string();
}

double SEStructElement::GetDValue() const {
  TMatStruct* st = GetApplyStruct();
  return st ? st->GetDValue() : 0.0;
}

double SEStructElement::GetVisTransmit() const {
  TWorkSet* ws = GetWorkSet();
  // The record is found by the applied id alone, not through GetApplyStruct, so its presence does
  // not depend on the construction being found in the library.
  const CWinStructTrans* rec = ws ? ws->GetWinStructTrans(GetApplyStructId()) : nullptr;
  return rec ? Clamp01(rec->m_dTrans) : 1.0;
}

double SEStructElement::GetRou() const {
  TMatStruct* st = GetApplyStruct();
  return st ? st->GetRou(true) : 0.0;
}

double SEStructElement::CalcWeightPerArea() const {
  TMatStruct* st = GetApplyStruct();
  return st ? st->CalcWeightPerArea() : 0.0;
}

double SEStructElement::GetK_Insulate_HaiNan(int orient) const {
  TMatStruct* st = GetApplyStruct();
  return st ? st->GetK_Insulate_HaiNan(orient) : 0.0;
}

double SEStructElement::CalEnclosureV() const {
  const TMatStruct* st = GetApplyStruct();
  if (!st)
    return 0.0;
  double rIn, rOut;
  // The call fills both resistances, which hold no value before it, so it must come before the
  // calculation that reads them.
  st->CalcAirR_Summer(rIn, rOut);
  return TPeriodicThermal(*st).CalMatV_Scale(rIn, rOut);
}

double SEStructElement::CalEnclosureE() const {
  const TMatStruct* st = GetApplyStruct();
  if (!st)
    return 0.0;
  double rIn, rOut;
  st->CalcAirR_Summer(rIn, rOut);
  return TPeriodicThermal(*st).CalMatE_Hour(rIn, rOut);
}
