// CDornMunicipalHeat.cpp - municipal heat as a project's heat source.
#include "settings/CDornMunicipalHeat.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "settings/DornRecordIo.h"

IMPLEMENT_SERIAL(CDornMunicipalHeat, CObject, 1)

int CDornMunicipalHeat::g_iVersion = 1;

void CDornMunicipalHeat::SaveTo(CMarkup& xml) const { SetRealAttrib(xml, "EER", EER); }

void CDornMunicipalHeat::LoadFrom(CMarkup& xml) { EER = RealAttrib(xml, "EER"); }

void CDornMunicipalHeat::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << EER;
    return;
  }
  ReadDornVersion(ar, g_iVersion);
  double eer = 0;
  ar >> eer;
  EER = eer;
}
