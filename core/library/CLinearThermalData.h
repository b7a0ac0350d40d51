// CLinearThermalData.h - one row of a linear thermal bridge table: an insulation thickness and the
// linear heat-transfer coefficient ψ of the bridge at that thickness.
#pragma once

#include <optional>

class CMarkup;

// A number attribute of the linear thermal bridge files (the installation's library, the project's
// set), read whole: an absent or blank one is `whenBlank`; one that is not one number ("abc", "1,5",
// "nan"; with `whole` also "2.5") is named on the command line and gives nothing, so that the
// reader keeps what it had rather than a figure from leading digits or a 0.
std::optional<double> LinearThermalNumber(const CMarkup& xml, const char* name, double whenBlank, bool whole = false);

class CLinearThermalData {
public:
  // Thickness of the wall's insulation (mm) and ψ (W/(m·K)).
  explicit CLinearThermalData(double thick = 30.0, double tran = 0.0) : m_dThick(thick), m_dTran(tran) {}

  double GetThick() const { return m_dThick; }
  void SetThick(double thick) { m_dThick = thick; }
  double GetTran() const { return m_dTran; }
  void SetTran(double tran) { m_dTran = tran; }

  // Reads the attributes "Thick" and "Tran" of the main element (a missing one reads 0, one that is
  // no number is named and reads 0 too: the row gives no bridge). A ψ below 0.00001, negative ones included, reads as 0 unless bit 1 of the global other flags
  // is set (negative ψ allowed).
  void LoadFrom(const CMarkup& xml);
  // Adds a "Data" element after the main element ("%g").
  void SaveTo(CMarkup& xml) const;

private:
  double m_dThick;
  double m_dTran;
};
