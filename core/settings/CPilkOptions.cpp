// CPilkOptions.cpp - the option set of the sibling load calculation kept in a working set.
#include "settings/CPilkOptions.h"

#include "base/CArchive.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "settings/DornRecordIo.h"
#include "settings/SettingsContext.h"
#include "settings/StoredNumber.h"

IMPLEMENT_SERIAL(CPilkOptions, CObject, 2)

int CPilkOptions::g_iVersion = 2;

namespace {

constexpr int kResidentialProject = 1;

bool IsResidential() {
  SCurWorkSetInfo info;
  return GetCurWorkSetInfo(info) && info.iProjectType == kResidentialProject;
}

// Reads the element's value as a decimal integer when the element is found next; a text that is
// not one is damage (StoredNumber.h).
bool ReadElem(CMarkup& xml, const char* tag, int& value) {
  if (!xml.FindElem(tag))
    return false;
  value = StoredInt(StrFormat("负荷计算选项%s", tag), xml.GetData());
  return true;
}

} // namespace

CPilkOptions::TAirConditionMethod CPilkOptions::GetAirConditionMethod() const {
  return IsResidential() ? AcmResidential : m_acMethod;
}
CPilkOptions::TInternalGainMethod CPilkOptions::GetInternalGainMethod() const {
  return IsResidential() ? IgmResidential : m_igMethod;
}
CPilkOptions::TFreshAirMethod CPilkOptions::GetFreshAirMethod() const {
  return IsResidential() ? FamResidential : m_faMethod;
}
bool CPilkOptions::GetHolidyOn() const { return IsResidential() || m_bHolidayOn; }

void CPilkOptions::SetAirConditionMethod(TAirConditionMethod method) {
  if (!IsResidential())
    m_acMethod = method;
}
void CPilkOptions::SetInternalGainMethod(TInternalGainMethod method) {
  if (!IsResidential())
    m_igMethod = method;
}
void CPilkOptions::SetFreshAirMethod(TFreshAirMethod method) {
  if (!IsResidential())
    m_faMethod = method;
}
void CPilkOptions::SetHolidyOn(bool on) {
  if (!IsResidential())
    m_bHolidayOn = on;
}

void CPilkOptions::SaveTo(CMarkup& xml) const {
  xml.AddElem("TACM", static_cast<int>(m_acMethod));
  xml.AddElem("TIGM", static_cast<int>(m_igMethod));
  xml.AddElem("TFAM", static_cast<int>(m_faMethod));
  xml.AddElem("HoliON", m_bHolidayOn ? 1 : 0);
  xml.AddElem("CalFreshAir", m_bCalFreshAir ? 1 : 0);
}

void CPilkOptions::LoadFrom(CMarkup& xml) {
  int v = 0;
  if (ReadElem(xml, "TACM", v))
    m_acMethod = static_cast<TAirConditionMethod>(v);
  if (ReadElem(xml, "TIGM", v))
    m_igMethod = static_cast<TInternalGainMethod>(v);
  if (ReadElem(xml, "TFAM", v))
    m_faMethod = static_cast<TFreshAirMethod>(v);
  if (ReadElem(xml, "HoliON", v))
    m_bHolidayOn = v != 0;
  if (ReadElem(xml, "CalFreshAir", v))
    m_bCalFreshAir = v != 0;
}

void CPilkOptions::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << static_cast<signed char>(m_acMethod) << static_cast<signed char>(m_igMethod)
       << static_cast<signed char>(m_faMethod) << static_cast<signed char>(m_bHolidayOn ? 1 : 0)
       << static_cast<signed char>(m_bCalFreshAir ? 1 : 0);
    return;
  }
  const int version = ReadDornVersion(ar, g_iVersion);
  signed char ac = 0, ig = 0, fa = 0, holiday = 0, fresh = m_bCalFreshAir ? 1 : 0;
  ar >> ac >> ig >> fa >> holiday;
  if (version >= 2)
    ar >> fresh;
  m_acMethod = static_cast<TAirConditionMethod>(ac);
  m_igMethod = static_cast<TInternalGainMethod>(ig);
  m_faMethod = static_cast<TFreshAirMethod>(fa);
  m_bHolidayOn = holiday != 0;
  m_bCalFreshAir = fresh != 0;
}
