// CDornBudOpt.cpp - where one building of the label calculation takes its parts from.
#include "settings/CDornBudOpt.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "settings/DornRecordIo.h"

IMPLEMENT_SERIAL(CDornBudOpt, CObject, 1)

int CDornBudOpt::g_iVersion = 1;

namespace {

struct Names {
  const char* enclosure;
  const char* acSys;
  const char* spacePara;
};
constexpr Names kDesignNames{"Envelope", "AcSys", "SpacePara"};
constexpr Names kReferenceNames{"EnvelopeRef", "AcSysRef", "SpaceParaRef"};

const Names& NamesOf(int reference) { return reference ? kReferenceNames : kDesignNames; }

CDornBudOpt::SysType Type(int v) { return static_cast<CDornBudOpt::SysType>(v); }

} // namespace

void CDornBudOpt::SaveTo(CMarkup& xml, int reference) const {
  const Names& n = NamesOf(reference);
  xml.SetAttrib(n.enclosure, m_enclosure);
  xml.SetAttrib(n.acSys, m_acSys);
  xml.SetAttrib(n.spacePara, m_spacePara);
}

void CDornBudOpt::LoadFrom(CMarkup& xml, int reference) {
  const Names& n = NamesOf(reference);
  m_enclosure = Type(IntAttrib(xml, n.enclosure));
  m_acSys = Type(IntAttrib(xml, n.acSys));
  m_spacePara = Type(IntAttrib(xml, n.spacePara));
}

void CDornBudOpt::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << static_cast<int>(m_enclosure) << static_cast<int>(m_acSys) << static_cast<int>(m_spacePara);
    return;
  }
  ReadDornVersion(ar, g_iVersion);
  int enclosure = 0, acSys = 0, spacePara = 0;
  ar >> enclosure >> acSys >> spacePara;
  Set(Type(enclosure), Type(acSys), Type(spacePara));
}
