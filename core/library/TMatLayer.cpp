// TMatLayer.cpp - one layer of a construction.
#include "library/TMatLayer.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "library/TMaterial.h"
#include "library/ThermalTol.h"

#include <cmath>

TMatLayer::TMatLayer(const std::string& text, bool ownsMaterial) : m_ownsMat(ownsMaterial) {
  Init(text);
}

TMatLayer::TMatLayer(const TMatLayer& other)
    : m_adjust(other.m_adjust), m_matId(other.m_matId), m_thick(other.m_thick),
      m_mat(other.m_ownsMat && other.m_mat ? other.m_mat->clone() : other.m_mat), m_ownsMat(other.m_ownsMat) {}

TMatLayer& TMatLayer::operator=(const TMatLayer& other) {
  if (this != &other) {
    TMatLayer copy(other);
    *this = std::move(copy);
  }
  return *this;
}

TMatLayer::TMatLayer(TMatLayer&& other) noexcept
    : m_adjust(other.m_adjust), m_matId(std::move(other.m_matId)), m_thick(other.m_thick), m_mat(other.m_mat),
      m_ownsMat(other.m_ownsMat) {
  other.m_mat = nullptr;
  other.m_ownsMat = false;
}

TMatLayer& TMatLayer::operator=(TMatLayer&& other) noexcept {
  if (this != &other) {
    ReleaseMaterial();
    m_adjust = other.m_adjust;
    m_matId = std::move(other.m_matId);
    m_thick = other.m_thick;
    m_mat = other.m_mat;
    m_ownsMat = other.m_ownsMat;
    other.m_mat = nullptr;
    other.m_ownsMat = false;
  }
  return *this;
}

TMatLayer TMatLayer::Referring() const {
  TMatLayer layer;
  layer.m_adjust = m_adjust;
  layer.m_matId = m_matId;
  layer.m_thick = m_thick;
  layer.m_mat = m_mat;
  return layer;
}

TMatLayer::~TMatLayer() { ReleaseMaterial(); }

void TMatLayer::ReleaseMaterial() {
  if (m_ownsMat) {
    delete m_mat;
    m_mat = nullptr;
  }
}

bool TMatLayer::Init(const std::string& text, std::string* refusal) {
  const size_t star = text.find('*');
  if (text.empty() || star == std::string::npos)
    return true;
  const std::string rest = text.substr(star + 1);
  const size_t star2 = rest.find('*');
  // The thickness is whole millimetres as written; a fraction some hand-made make-ups carry
  // ("3*0.5*1.00", a film) keeps its whole part as it always has.
  const std::string thickText = star2 != std::string::npos ? rest.substr(0, star2) : rest;
  std::optional<double> thick = ReadFieldNumberOrBlank("厚度", thickText, 0.0, refusal);
  if (thick && std::fabs(*thick) >= 2147483647.0) {
    if (refusal)
      *refusal = FieldRefusal("厚度", thickText, "不是整数");
    thick.reset();
  }
  if (!thick)
    return false;
  double adjust = 1.0;
  if (star2 != std::string::npos) {
    const std::optional<double> factor = ReadFieldNumberOrBlank("修正系数", rest.substr(star2 + 1), 0.0, refusal);
    if (!factor)
      return false;
    adjust = *factor <= 0.001 ? 1.0 : *factor;
  }
  m_matId = text.substr(0, star);
  m_thick = static_cast<int>(*thick);
  m_adjust = adjust;
  return true;
}

// The id goes in as it stands (a "%s" would end it at a NUL a damaged file left in it, and the
// layer would then link to another material when the text is read again).
std::string TMatLayer::GetString() const { return m_matId + StrFormat("*%d*%.2f", m_thick, m_adjust); }

void TMatLayer::SetMaterial(TMaterial* mat, bool copy) {
  TMaterial* owned = m_ownsMat ? m_mat : nullptr;
  if (owned)
    m_mat = nullptr;
  if (copy) {
    if (mat) {
      m_mat = mat->clone(); // cloned before the old one goes, which may be `mat` itself
      m_ownsMat = true;
    }
  } else if (owned && mat == owned) {
    m_mat = owned; // handed its own material again: keeps owning it
    return;
  } else {
    m_mat = mat;
    m_ownsMat = false;
  }
  delete owned;
}

TMaterial* TMatLayer::GetAdjustedMat() const {
  if (!m_mat || std::fabs(m_adjust - 1.0) < kTolFactor)
    return nullptr;
  TMaterial* adjusted = m_mat->clone();
  adjusted->SetName(StrFormat("%s_%d", m_mat->GetName(), static_cast<int>(std::round(m_adjust * 100))));
  adjusted->SetConductivity(m_adjust * m_mat->GetConductivity());
  adjusted->SetHeatStoreCoef(m_adjust * m_mat->GetHeatStoreCoef());
  return adjusted;
}

double TMatLayer::CalcWeightPerArea() const { return m_mat ? m_thick * m_mat->GetDensity() * 0.001 : 0.0; }

double TMatLayer::AdjConductivity() const { return m_mat ? m_adjust * m_mat->GetConductivity() : 0.0; }

double TMatLayer::CalcR() const {
  if (!m_mat || m_mat->IsIgnored())
    return 0.0;
  return m_thick * 0.001 / AdjConductivity();
}

double TMatLayer::GetHeatStoreCoef() const { return m_mat ? m_mat->GetHeatStoreCoef() * m_adjust : 0.0; }

double TMatLayer::CalcH() const {
  if (!m_mat || m_mat->IsIgnored())
    return 0.0;
  const double mu = m_mat->GetInfiltrate();
  if (std::fabs(mu) <= kTolFactor)
    return 0.0;
  return m_thick * 0.001 / mu;
}

bool TMatLayer::SetR(double r) {
  if (!m_mat)
    return false;
  const double current = CalcR();
  if (current < kTolNotGiven)
    return false;
  m_thick = static_cast<int>(std::round(m_thick * r / current));
  return true;
}
