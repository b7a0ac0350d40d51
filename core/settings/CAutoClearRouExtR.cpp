// CAutoClearRouExtR.cpp - the guard over the absorptance-given extra resistances.
#include "settings/CAutoClearRouExtR.h"

#include "draftkernel/CMarkup.h"
#include "settings/CStructDatEx.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

namespace {

TStructLib* CurStructLib() {
  SCurWorkSetInfo info;
  return GetCurWorkSetInfo(info) ? info.pStructLib : nullptr;
}

} // namespace

CAutoClearRouExtR::CAutoClearRouExtR(bool automatic) : m_bAuto(automatic) {
  if (m_bAuto)
    m_bCleared = ClearRouExtR();
}

CAutoClearRouExtR::~CAutoClearRouExtR() {
  if (m_bAuto && m_bCleared)
    RestoreRouExtR();
}

bool CAutoClearRouExtR::ClearRouExtR() {
  TStructLib* lib = CurStructLib();
  if (!lib)
    return false;
  CMarkup xml;
  xml.AddElem("Root");
  xml.IntoElem();
  TWorkSet::SaveSturctEx(*lib, xml);
  m_sSavedXml = xml.GetDoc();
  lib->EnsureNoStructure_AddR_ByRou();
  return true;
}

bool CAutoClearRouExtR::RestoreRouExtR() {
  CMarkup xml(m_sSavedXml);
  if (!xml.FindElem("Root"))
    return false;
  TStructLib* lib = CurStructLib();
  if (!lib)
    return false;
  xml.IntoElem();
  XList<CStructDatEx> list(1);
  TWorkSet::ReadStructExList(xml, list);
  lib->SetStructEx(list);
  return true;
}
