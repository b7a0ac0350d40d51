// TMatLayer.h - one layer of a construction: a material of the library, a thickness and a
// correction factor.
//
// The layer text is "%s*%d*%.2f": material id, thickness (mm), correction factor. The factor
// multiplies the material's conductivity and heat storage coefficient in every layer calculation
// (the correction of GB 50176 Table B.2 for insulation in use).
#pragma once

#include <string>

class TMaterial;

class TMatLayer {
public:
  explicit TMatLayer(bool ownsMaterial = false) : m_ownsMat(ownsMaterial) {}
  TMatLayer(const std::string& text, bool ownsMaterial);
  // A copy of a layer that owns its material owns a copy of that material, so that each material
  // has one owner whichever layer goes first; a copy of a layer that refers to a library material
  // refers to the same one. Moving hands the material over.
  TMatLayer(const TMatLayer& other);
  TMatLayer& operator=(const TMatLayer& other);
  TMatLayer(TMatLayer&& other) noexcept;
  TMatLayer& operator=(TMatLayer&& other) noexcept;
  virtual ~TMatLayer();

  // A layer with this layer's fields that refers to its material without owning it (the layers of
  // a copied construction refer to the materials of the original).
  TMatLayer Referring() const;

  // Layers have no order and no value equality.
  bool operator==(const TMatLayer&) const { return false; }
  bool operator<(const TMatLayer&) const { return false; }
  bool operator>(const TMatLayer&) const { return false; }

  // Parses a layer text; an empty text or one without "*" leaves the layer unchanged. A thickness
  // or factor that is not one finite number refuses the text: false, the layer unchanged and
  // `refusal` naming the part ("厚度“2o”数值后有多余字符").
  bool Init(const std::string& text, std::string* refusal = nullptr);
  // The layer text "%s*%d*%.2f".
  std::string GetString() const;

  TMaterial* GetMaterial() const { return m_mat; }
  // Releases an owned material, then takes a clone of `mat` (copy flag; nothing with a null `mat`)
  // or refers to it without owning it.
  void SetMaterial(TMaterial* mat, bool copy);
  bool isAutoDelMat() const { return m_ownsMat; }
  void SetAutoDelMat(bool owns) { m_ownsMat = owns; }

  const std::string& GetMatId() const { return m_matId; }
  void SetMatId(std::string id) { m_matId = std::move(id); }
  // Thickness (mm).
  int GetThick() const { return m_thick; }
  void SetThick(int mm) { m_thick = mm; }
  // Thickness (m).
  double GetThickM() const { return m_thick * 0.001; }
  // The correction factor; a value at or below 0.001 given to SetAdjust becomes 1.0.
  double& GetAdjust() { return m_adjust; }
  double GetAdjust() const { return m_adjust; }
  void SetAdjust(double factor) { m_adjust = factor <= 0.001 ? 1.0 : factor; }

  // A new material carrying the factor: named "%s_%d" with the factor × 100, conductivity and S
  // multiplied by it. Null without material or when the factor is within 0.001 of 1.
  TMaterial* GetAdjustedMat() const;
  // Weight per area (kg/m²): thickness × density × 0.001; 0 without material.
  double CalcWeightPerArea() const;

  // Corrected conductivity (W/(m·K)): factor × λ; 0 without material.
  double AdjConductivity() const;
  // Thermal resistance (m²·K/W): thickness / corrected λ; 0 without material or for an ignored one.
  double CalcR() const;
  // Corrected heat storage coefficient (W/(m²·K)): factor × S; 0 without material.
  double GetHeatStoreCoef() const;
  // Thermal inertia index D = R × S (dimensionless).
  double CalcD() const { return GetHeatStoreCoef() * CalcR(); }
  // Vapour resistance: thickness (m) / μ; 0 without material, for an ignored one or |μ| ≤ 0.001.
  double CalcH() const;
  // Scales the thickness so that R becomes r (rounded to whole mm). False without material or when
  // the current R is below 0.01.
  bool SetR(double r);

private:
  void ReleaseMaterial();

  double m_adjust = 1.0;
  std::string m_matId;
  int m_thick = 0;
  TMaterial* m_mat = nullptr;
  bool m_ownsMat = false;
};
