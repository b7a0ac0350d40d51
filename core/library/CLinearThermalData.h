// CLinearThermalData.h - one row of a linear thermal bridge table: an insulation thickness and the
// linear heat-transfer coefficient ψ of the bridge at that thickness.
#pragma once

class CMarkup;

class CLinearThermalData {
public:
  // Thickness of the wall's insulation (mm) and ψ (W/(m·K)).
  explicit CLinearThermalData(double thick = 30.0, double tran = 0.0) : m_dThick(thick), m_dTran(tran) {}

  double GetThick() const { return m_dThick; }
  void SetThick(double thick) { m_dThick = thick; }
  double GetTran() const { return m_dTran; }
  void SetTran(double tran) { m_dTran = tran; }

  // Reads the attributes "Thick" and "Tran" of the main element (a missing or unreadable one reads
  // 0). A ψ below 0.00001, negative ones included, reads as 0 unless bit 1 of the global other flags
  // is set (negative ψ allowed).
  void LoadFrom(const CMarkup& xml);
  // Adds a "Data" element after the main element ("%g").
  void SaveTo(CMarkup& xml) const;

private:
  double m_dThick;
  double m_dTran;
};
