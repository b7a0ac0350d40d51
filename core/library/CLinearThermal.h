// CLinearThermal.h - one linear thermal bridge chosen for a project: its type, the library it was
// taken from, the detail's index name and its ψ.
//
// Copies go through the record's XML form, so a copied ψ has passed "%g" (six significant digits),
// as a record read back from the working-set file has.
#pragma once

#include <string>

class CMarkup;

class CLinearThermal {
public:
  CLinearThermal() = default;
  CLinearThermal(const CLinearThermal& other);
  CLinearThermal& operator=(const CLinearThermal& other);

  // Bridge type (CLinearThermalType::Type).
  int GetType() const { return m_iType; }
  void SetType(int type) { m_iType = type; }
  // Code of the library the record was taken from; a negative code is never refilled from one.
  int GetCode() const { return m_iCode; }
  void SetCode(int code) { m_iCode = code; }
  const std::string& GetIndexName() const { return m_sIndex; }
  void SetIndexName(std::string name) { m_sIndex = std::move(name); }
  // ψ, W/(m·K).
  double GetTran() const { return m_dTran; }
  void SetTran(double tran) { m_dTran = tran; }

  // True while ψ is the value just taken from the library (before the set's halving of the bridges
  // shared by two elements). Kept in memory only; copies carry it, the XML form does not.
  bool IsFromLibrary() const { return m_bFromLibrary; }
  void SetFromLibrary(bool fromLibrary) { m_bFromLibrary = fromLibrary; }

  // Reads the main element: "Type", "Code", "Index", "Tran"; a missing attribute gives the value of
  // a new record (0 or empty).
  void LoadFrom(const CMarkup& xml);
  // Adds an "Item" element after the main element ("%d", "%g").
  void SaveTo(CMarkup& xml) const;

private:
  int m_iType = 0;
  int m_iCode = 0;
  std::string m_sIndex;
  double m_dTran = 0.0;
  bool m_bFromLibrary = false;
};
