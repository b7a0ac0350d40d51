// TMaterial.h - a building material of a material library.
//
// A leaf of a material library tree with its density, conductivity, specific heat, heat storage
// coefficient and vapour permeability, the hatch and colour it is drawn with, and a remark.
// Construction layers point to materials; every thermal value of a construction is computed from
// them. The heat storage coefficient follows GB 50176: S = sqrt(2*pi*c*lambda*rho / T) for the
// period T = 24 h (86400 s).
#pragma once

#include "library/TDataSource.h"

#include "library/TTreeItem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class CMarkup;

class TMaterial : public TTreeItem {
public:
  // The twelve texts of one table row, in the order of Init and Format.
  using Texts = std::array<std::string, 12>;

  explicit TMaterial(std::string name = {});
  // Copies hold copies of the record of origin.
  TMaterial(const TMaterial& other) = default;
  TMaterial& operator=(const TMaterial& other) = default;
  ~TMaterial() override = default;

  // Archive record: kind tag 0, texts, numbers and the optional record.
  void operator>>(CArchive& ar) const override;
  void operator<<(CArchive& ar) override;
  TTreeItem* Clone() const override { return clone(); }

  // A new material with every field and its own copy of the record, but no parent.
  TMaterial* clone() const;

  const std::string& GetId() const { return m_id; }
  // The id read whole: nothing (and `refusal`, when given, naming the material and its id text) for
  // an id text that is not one whole number, which no layer's material id matches.
  std::optional<int> ReadId(std::string* refusal = nullptr) const;
  void SetId(std::string id) { m_id = std::move(id); }
  // Density (kg/m³).
  double GetDensity() const { return m_density; }
  void SetDensity(double v) { m_density = v; }
  // Conductivity λ (W/(m·K)).
  double GetConductivity() const { return m_conductivity; }
  void SetConductivity(double v) { m_conductivity = v; }
  // Specific heat c (J/(kg·K)).
  double GetSpecificHeat() const { return m_specificHeat; }
  void SetSpecificHeat(double v) { m_specificHeat = v; }
  const std::string& GetHatch() const { return m_hatch; }
  void SetHatch(std::string v) { m_hatch = std::move(v); }
  uint8_t GetColor() const { return m_color; }
  void SetColor(uint8_t v) { m_color = v; }
  const std::string& GetRemark() const { return m_remark; }
  void SetRemark(std::string v) { m_remark = std::move(v); }
  // Position (from 0) of the library file the material was read from.
  int GetLibIndex() const { return m_libIndex; }
  void SetLibIndex(int v) { m_libIndex = v; }
  // The sixth and seventh values of the text form: kept, compared and archived; no calculation
  // reads them.
  double GetValue6() const { return m_value6; }
  void SetValue6(double v) { m_value6 = v; }
  double GetValue7() const { return m_value7; }
  void SetValue7(double v) { m_value7 = v; }

  // Heat storage coefficient S for the 24-hour period (W/(m²·K)).
  double GetHeatStoreCoef() const { return m_heatStore; }
  void SetHeatStoreCoef(double s) { m_heatStore = static_cast<float>(s); }
  // Vapour permeability μ (g/(m·h·kPa)); stored without a range check.
  double GetInfiltrate() const { return m_infiltrate; }
  void SetInfiltrate(double mu) { m_infiltrate = static_cast<float>(mu); }

  // S from c, λ and ρ (W/(m²·K)); c back from S, λ and ρ (J/(kg·K)).
  double CalcHeatStoreCoef() const;
  double CalcSpecificHeat() const;
  // True when λ or S is out of the range calculations can use (λ not in (0, 100), S not in
  // (0, 1e6), with a tolerance of 1e-6); thermal sums leave such materials out.
  bool IsIgnored() const;
  bool IsTransparent() const { return false; }

  // Sets the material from the twelve texts of a table row: id, name, density, conductivity,
  // specific heat, sixth value, seventh value, hatch, colour, remark, heat storage coefficient,
  // vapour permeability. An empty (|S| < 0.001) heat storage text computes S; a permeability
  // outside 0..100 becomes 0. A numeric text that is blank reads as 0; one that is not one finite
  // number refuses the row: false, the material unchanged and `refusal` the line naming the column
  // and the text ("导热系数“1,5”数值后有多余字符").
  bool Init(const Texts& texts, std::string* refusal = nullptr);
  // The twelve texts; with `pathName` the name text is the material's path below the root.
  void Format(Texts& texts, bool pathName) const;

  // The XML form: elements Name, Id, Dens, Cond, S, Hatc, Colo, Comm (left out when empty), HtSt,
  // Infi added at the current position; InitFrom reads them in that order, a missing element
  // leaving its field unchanged. A number element whose text is not one finite number refuses the
  // material: false, nothing changed and `refusal` naming the field and the text.
  void FormatTo(CMarkup& xml) const;
  bool InitFrom(CMarkup& xml, std::string* refusal = nullptr);

  // Same id text.
  bool operator==(const TMaterial& other) const { return m_id == other.m_id; }
  // The material has a record equal to the given one.
  bool operator==(const TDataSource& ds) const;
  bool operator<(const TMaterial&) const { return false; }
  bool operator>(const TMaterial&) const { return false; }
  // Value equality: same name, and density (1 decimal), conductivity (3), specific heat (1), S (3),
  // sixth and seventh values (3) and μ (4) equal at those decimals.
  bool Equal(const TMaterial& other) const;

  // The record of origin; null when the material has none.
  const TDataSource* GetDataSource() const { return m_source ? &*m_source : nullptr; }
  TDataSource* GetDataSource() { return m_source ? &*m_source : nullptr; }
  // Takes the record over (the pointer is deleted); null removes the record. Installing the record
  // the material holds changes nothing.
  void SetDataSource(TDataSource* source);
  // Installs a new record holding the given material; on failure the current record stays.
  void SetDataSourceFrom(const TMaterial& mat);

private:
  std::string m_id;
  double m_density = 0;
  double m_conductivity = 0;
  double m_specificHeat = 0;
  std::string m_hatch;
  uint8_t m_color = 0;
  std::string m_remark;
  int m_libIndex = 0;
  float m_heatStore = 0;
  float m_infiltrate = 0;
  double m_value6 = 0;
  double m_value7 = 0;
  std::optional<TDataSource> m_source;
};
