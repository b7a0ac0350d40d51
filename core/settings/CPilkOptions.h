// CPilkOptions.h - the option set of the sibling load calculation kept in a working set: its
// air-conditioning, internal-gain and fresh-air methods, holidays and fresh air.
//
// Residential projects always use method 1 and holidays: the getters answer that whatever is stored,
// and the setters leave the stored values alone. The stored values are what is written and read.
#pragma once

#include "base/CObject.h"

class CMarkup;

class CPilkOptions : public CObject {
  DECLARE_SERIAL(CPilkOptions)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;

  // Method choices: 0 is the default, 1 the method residential projects always use.
  enum TAirConditionMethod : int { AcmDefault = 0, AcmResidential = 1 };
  enum TInternalGainMethod : int { IgmDefault = 0, IgmResidential = 1 };
  enum TFreshAirMethod : int { FamDefault = 0, FamResidential = 1 };

  CPilkOptions() = default;
  CPilkOptions(const CPilkOptions&) = default;
  CPilkOptions& operator=(const CPilkOptions&) = default;
  ~CPilkOptions() override = default;

  // These four answer 1 (true) for a residential project of the current working set.
  TAirConditionMethod GetAirConditionMethod() const;
  TInternalGainMethod GetInternalGainMethod() const;
  TFreshAirMethod GetFreshAirMethod() const;
  bool GetHolidyOn() const;
  // These four store only for a project that is not residential.
  void SetAirConditionMethod(TAirConditionMethod method);
  void SetInternalGainMethod(TInternalGainMethod method);
  void SetFreshAirMethod(TFreshAirMethod method);
  void SetHolidyOn(bool on);
  bool GetCalFreshAir() const { return m_bCalFreshAir; }
  void SetCalFreshAir(bool on) { m_bCalFreshAir = on; }

  // XML: the elements "TACM", "TIGM", "TFAM", "HoliON", "CalFreshAir" at the current level, each
  // holding its stored value in decimal. Reading looks them up in this order; a missing one keeps
  // its value, a flag reads true when its value is not 0.
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: version 2; the three methods and the holidays flag, one byte each; (2) the fresh-air
  // flag, one byte. A newer version throws CFileException (none, -1) and the record is unchanged.
  void Serialize(CArchive& ar) override;

private:
  TAirConditionMethod m_acMethod = AcmDefault;
  TInternalGainMethod m_igMethod = IgmDefault;
  TFreshAirMethod m_faMethod = FamDefault;
  bool m_bHolidayOn = true;
  bool m_bCalFreshAir = true;
};
