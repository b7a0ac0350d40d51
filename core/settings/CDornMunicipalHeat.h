// CDornMunicipalHeat.h - municipal heat as a project's heat source: the EER of its network.
#pragma once

#include "base/CObject.h"

class CMarkup;

class CDornMunicipalHeat : public CObject {
  DECLARE_SERIAL(CDornMunicipalHeat)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;

  CDornMunicipalHeat() = default;
  CDornMunicipalHeat(const CDornMunicipalHeat&) = default;
  CDornMunicipalHeat& operator=(const CDornMunicipalHeat&) = default;
  ~CDornMunicipalHeat() override = default;

  // XML: the attribute "EER" on the element the caller is positioned on (missing: 0).
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: version 1, EER.
  void Serialize(CArchive& ar) override;

  double EER = 0.00433; // EER of the heat network
};
