// CDornBudOpt.h - where one building of the energy-efficiency label calculation takes its parts
// from: its envelope, its air-conditioning systems and its rooms' parameters (internal gains), each
// from the design building or from the standard.
#pragma once

#include "base/CObject.h"

class CMarkup;

class CDornBudOpt : public CObject {
  DECLARE_SERIAL(CDornBudOpt)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;

  // Source of a part of a building.
  enum SysType : int { FromDesign = 0, FromStandard = 1 };

  CDornBudOpt() = default;
  CDornBudOpt(SysType enclosure, SysType acSys, SysType spacePara) { Set(enclosure, acSys, spacePara); }
  CDornBudOpt(const CDornBudOpt&) = default;
  CDornBudOpt& operator=(const CDornBudOpt&) = default;
  ~CDornBudOpt() override = default;

  void Set(SysType enclosure, SysType acSys, SysType spacePara) {
    m_enclosure = enclosure;
    m_acSys = acSys;
    m_spacePara = spacePara;
  }
  SysType GetEnclosure() const { return m_enclosure; }
  void SetEnclosure(SysType type) { m_enclosure = type; }
  SysType GetAcSys() const { return m_acSys; }
  void SetAcSys(SysType type) { m_acSys = type; }
  SysType GetSpaceParaType() const { return m_spacePara; }
  void SetSpaceParaType(SysType type) { m_spacePara = type; }

  // XML: three attributes on the element the caller is positioned on, "Envelope", "AcSys",
  // "SpacePara" for `reference` 0 and "EnvelopeRef", "AcSysRef", "SpaceParaRef" for 1. Reading
  // gives a missing attribute 0.
  void SaveTo(CMarkup& xml, int reference) const;
  void LoadFrom(CMarkup& xml, int reference);
  // Archive: version 1; envelope, air-conditioning systems, space parameters (32-bit each). A newer
  // version throws CFileException (none, -1).
  void Serialize(CArchive& ar) override;

private:
  SysType m_enclosure = FromDesign;
  SysType m_acSys = FromDesign;
  SysType m_spacePara = FromDesign;
};
