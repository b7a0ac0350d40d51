// TMaterial.cpp - a building material of a material library.
#include "library/TMaterial.h"

#include "base/CArchive.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "library/CompareFloat.h"
#include "settings/TWorkSet.h"
#include "library/TDataSource.h"

#include <cmath>

namespace {

// 2π / 86400: the angular frequency of the 24-hour period (1/s).
constexpr double kDayOmega = 7.27220521664304e-5;
constexpr double kTwoPi = 6.283185307179586;
// Item kind tag of a material in a library archive.
constexpr int kMaterialTag = 0;

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-6; }

float KeepPermeability(float mu) { return mu < 0.0f || mu > 100.0f ? 0.0f : mu; }

std::string Num(double v) { return FormatGeneral(v, 6); }

} // namespace

TMaterial::TMaterial(std::string name) : TTreeItem(std::move(name)) {}

TMaterial* TMaterial::clone() const {
  TMaterial* copy = new TMaterial(*this);
  copy->SetParent(nullptr);
  return copy;
}

double TMaterial::CalcHeatStoreCoef() const {
  return std::sqrt(m_specificHeat * m_conductivity * m_density * kDayOmega);
}

double TMaterial::CalcSpecificHeat() const {
  const double s = m_heatStore;
  return s * s * 86400.0 / (m_conductivity * m_density * kTwoPi);
}

bool TMaterial::IsIgnored() const {
  const double lambda = m_conductivity;
  if (Near(lambda, 0) || lambda < 0 || Near(lambda, 100) || lambda > 100)
    return true;
  const double s = m_heatStore;
  return Near(s, 0) || s < 0 || Near(s, 1e6) || s > 1e6;
}

void TMaterial::Init(const Texts& t) {
  m_name = t[1];
  m_id = t[0];
  m_hatch = t[7];
  m_remark = t[9];
  m_color = static_cast<uint8_t>(AtoiC(t[8]));
  m_density = AtofC(t[2]);
  m_conductivity = AtofC(t[3]);
  m_specificHeat = AtofC(t[4]);
  m_value6 = AtofC(t[5]);
  m_value7 = AtofC(t[6]);
  m_heatStore = static_cast<float>(AtofC(t[10]));
  if (std::fabs(m_heatStore) < 0.001f)
    m_heatStore = static_cast<float>(CalcHeatStoreCoef());
  m_infiltrate = KeepPermeability(static_cast<float>(AtofC(t[11])));
}

void TMaterial::Format(Texts& t, bool pathName) const {
  t[0] = m_id;
  if (pathName)
    GetPathName(t[1]);
  else
    t[1] = m_name;
  t[2] = FormatFixed(m_density, 1);
  t[3] = FormatFixed(m_conductivity, 3);
  t[4] = FormatFixed(m_specificHeat, 1);
  t[5] = FormatFixed(m_value6, 3);
  t[6] = FormatFixed(m_value7, 3);
  t[7] = m_hatch;
  t[8] = StrFormat("%d", static_cast<int>(m_color));
  t[9] = m_remark;
  t[10] = FormatFixed(m_heatStore, 3);
  t[11] = FormatFixed(m_infiltrate, 4);
}

void TMaterial::FormatTo(CMarkup& xml) const {
  xml.AddElem("Name", m_name);
  xml.AddElem("Id", m_id);
  xml.AddElem("Dens", Num(m_density));
  xml.AddElem("Cond", Num(m_conductivity));
  xml.AddElem("S", Num(m_specificHeat));
  xml.AddElem("Hatc", m_hatch);
  xml.AddElem("Colo", static_cast<int>(m_color));
  if (!m_remark.empty())
    xml.AddElem("Comm", m_remark);
  xml.AddElem("HtSt", Num(m_heatStore));
  xml.AddElem("Infi", Num(m_infiltrate));
}

void TMaterial::InitFrom(CMarkup& xml) {
  if (xml.FindElem("Name"))
    m_name = xml.GetData();
  if (xml.FindElem("Id"))
    m_id = xml.GetData();
  if (xml.FindElem("Dens"))
    m_density = AtofC(xml.GetData());
  if (xml.FindElem("Cond"))
    m_conductivity = AtofC(xml.GetData());
  if (xml.FindElem("S"))
    m_specificHeat = AtofC(xml.GetData());
  if (xml.FindElem("Hatc"))
    m_hatch = xml.GetData();
  if (xml.FindElem("Colo"))
    m_color = static_cast<uint8_t>(AtoiC(xml.GetData()));
  if (xml.FindElem("Comm"))
    m_remark = xml.GetData();
  if (xml.FindElem("HtSt"))
    m_heatStore = static_cast<float>(AtofC(xml.GetData()));
  if (xml.FindElem("Infi"))
    m_infiltrate = static_cast<float>(AtofC(xml.GetData()));
}

bool TMaterial::operator==(const TDataSource& ds) const { return m_source && *m_source == ds; }

bool TMaterial::Equal(const TMaterial& o) const {
  return m_name == o.m_name && CompareFloat(m_density, o.m_density, 1) == 0 &&
         CompareFloat(m_conductivity, o.m_conductivity, 3) == 0 &&
         CompareFloat(m_specificHeat, o.m_specificHeat, 1) == 0 &&
         CompareFloat(m_heatStore, o.m_heatStore, 3) == 0 &&
         CompareFloat(m_value6, o.m_value6, 3) == 0 && CompareFloat(m_value7, o.m_value7, 3) == 0 &&
         CompareFloat(m_infiltrate, o.m_infiltrate, 4) == 0;
}

void TMaterial::SetDataSource(TDataSource* source) {
  if (source && source == GetDataSource())
    return;
  if (!source) {
    m_source.reset();
    return;
  }
  m_source = std::move(*source);
  delete source;
}

void TMaterial::SetDataSourceFrom(const TMaterial& mat) {
  TDataSource source;
  if (source.SetMat(mat))
    m_source = std::move(source);
}

void TMaterial::operator>>(CArchive& ar) const {
  ar << kMaterialTag << m_name << m_hatch << m_remark << m_id << m_color;
  ar << m_density << m_conductivity << m_value6 << m_value7 << m_specificHeat;
  ar << m_heatStore << m_infiltrate;
  ar << (m_source ? 1 : 0);
  if (m_source)
    *m_source >> ar;
}

void TMaterial::operator<<(CArchive& ar) {
  ar >> m_name >> m_hatch >> m_remark >> m_id >> m_color;
  ar >> m_density >> m_conductivity >> m_value6 >> m_value7 >> m_specificHeat;
  if (TWorkSet::readVersion == 0) {
    // Files of version 0 predate the two fields.
    m_heatStore = static_cast<float>(CalcHeatStoreCoef());
    m_infiltrate = 0;
  } else {
    ar >> m_heatStore >> m_infiltrate;
    m_infiltrate = KeepPermeability(m_infiltrate);
  }
  int flag = 0;
  ar >> flag;
  if (flag == 1) {
    if (!m_source)
      m_source.emplace();
    *m_source << ar;
  }
}
