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
// Together with 86400 in CalcSpecificHeat this is the reciprocal of kDayOmega, which makes that
// formula the inverse of CalcHeatStoreCoef.
constexpr double kTwoPi = 6.283185307179586;
// Item kind tag of a material in a library archive.
constexpr int kMaterialTag = 0;

// An absolute tolerance, the same for limits as different in size as 0 and 1e6.
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-6; }

// Values outside 0 to 100 are dropped to 0, not clamped to the nearer end: 150 becomes 0, while
// 100 is kept.
float KeepPermeability(float mu) { return mu < 0.0f || mu > 100.0f ? 0.0f : mu; }

std::string Num(double v) { return FormatGeneral(v, 6); }

} // namespace

TMaterial::TMaterial(std::string name) : TTreeItem(std::move(name)) {}

// The caller owns the copy, which has no parent until it is put into a tree.
TMaterial* TMaterial::clone() const {
  TMaterial* copy = new TMaterial(*this);
  copy->SetParent(nullptr);
  return copy;
}

double TMaterial::CalcHeatStoreCoef() const {
  // S = sqrt(c·λ·ρ·ω). With c 920, λ 1.74 and ρ 2500 the product is 4002000 × 7.2722e-5 = 291.0,
  // so S is 17.06.
  return std::sqrt(m_specificHeat * m_conductivity * m_density * kDayOmega);
}

double TMaterial::CalcSpecificHeat() const {
  const double s = m_heatStore;
  // Solves the same relation for c. Conductivity and density form the divisor, so both must be
  // non-zero.
  return s * s * 86400.0 / (m_conductivity * m_density * kTwoPi);
}

bool TMaterial::IsIgnored() const {
  const double lambda = m_conductivity;
  // The end values count as out of range as well: λ must lie strictly between 0 and 100 and S
  // strictly between 0 and 1e6. One bad figure is enough to have the material ignored.
  if (Near(lambda, 0) || lambda < 0 || Near(lambda, 100) || lambda > 100)
    return true;
  const double s = m_heatStore;
  return Near(s, 0) || s < 0 || Near(s, 1e6) || s > 1e6;
}

bool TMaterial::Init(const Texts& t, std::string* refusal) {
  // Every number of the row is read before any field changes, so that a refused row leaves the
  // material as it was. A blank cell means 0 as it always has (no heat storage text: S computed).
  std::string why;
  const auto number = [&](const char* field, const std::string& text) {
    // After the first refusal the remaining cells are no longer read, so the message names the
    // first bad cell in reading order.
    const std::optional<double> v = why.empty() ? ReadFieldNumberOrBlank(field, text, 0.0, &why) : 0.0;
    return v.value_or(0.0);
  };
  const double density = number("密度", t[2]);
  const double conductivity = number("导热系数", t[3]);
  const double specificHeat = number("定压比热", t[4]);
  const double value6 = number("第六值", t[5]);
  const double value7 = number("第七值", t[6]);
  const double heatStore = number("蓄热系数", t[10]);
  const double infiltrate = number("渗透系数", t[11]);
  const std::optional<int> color = why.empty() ? ReadFieldIntOrBlank("颜色", t[8], 0, &why) : 0;
  if (!why.empty() || !color) {
    if (refusal)
      *refusal = why;
    return false;
  }
  // From here on nothing can refuse, so the fields change together.
  m_name = t[1];
  m_id = t[0];
  m_hatch = t[7];
  m_remark = t[9];
  m_color = static_cast<uint8_t>(*color);
  m_density = density;
  m_conductivity = conductivity;
  m_specificHeat = specificHeat;
  m_value6 = value6;
  m_value7 = value7;
  m_heatStore = static_cast<float>(heatStore);
  // A blank or zero S is computed from density, conductivity and specific heat, which is why those
  // three must be assigned before this point.
  if (std::fabs(m_heatStore) < 0.001f)
    m_heatStore = static_cast<float>(CalcHeatStoreCoef());
  m_infiltrate = KeepPermeability(static_cast<float>(infiltrate));
  return true;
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

// The element "S" carries the specific heat, while the heat storage coefficient goes into "HtSt".
// m_value6 and m_value7 are not written. InitFrom looks the elements up in this same order, so
// keep the two in step.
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

bool TMaterial::InitFrom(CMarkup& xml, std::string* refusal) {
  // The numbers are read first: a refused one leaves the material as it was.
  std::string why;
  const auto number = [&](const char* elem, const char* field, double current) {
    // An absent element keeps the material's present value, whereas a blank cell in Init means 0.
    // After a refusal the remaining numbers are skipped.
    if (!why.empty() || !xml.FindElem(elem))
      return current;
    return ReadFieldNumber(field, xml.GetData(), &why).value_or(current);
  };
  // Texts are collected in local copies too, so that a number refused later leaves the material's
  // texts alone.
  std::string name = m_name, id = m_id, hatch = m_hatch, remark = m_remark;
  if (xml.FindElem("Name"))
    name = xml.GetData();
  if (xml.FindElem("Id"))
    id = xml.GetData();
  const double density = number("Dens", "密度", m_density);
  const double conductivity = number("Cond", "导热系数", m_conductivity);
  const double specificHeat = number("S", "定压比热", m_specificHeat);
  if (xml.FindElem("Hatc"))
    hatch = xml.GetData();
  int color = m_color;
  if (why.empty() && xml.FindElem("Colo"))
    color = ReadFieldInt("颜色", xml.GetData(), &why).value_or(color);
  if (xml.FindElem("Comm"))
    remark = xml.GetData();
  const double heatStore = number("HtSt", "蓄热系数", m_heatStore);
  const double infiltrate = number("Infi", "渗透系数", m_infiltrate);
  if (!why.empty()) {
    if (refusal)
      *refusal = why;
    return false;
  }
  m_name = std::move(name);
  m_id = std::move(id);
  m_hatch = std::move(hatch);
  m_remark = std::move(remark);
  m_density = density;
  m_conductivity = conductivity;
  m_specificHeat = specificHeat;
  m_color = static_cast<uint8_t>(color);
  m_heatStore = static_cast<float>(heatStore);
  m_infiltrate = static_cast<float>(infiltrate);
  return true;
}

bool TMaterial::operator==(const TDataSource& ds) const { return m_source && *m_source == ds; }

// Compares each figure at the number of decimals Format prints, so materials that look alike in
// the table are equal. Id, colour, hatch, remark and data source take no part.
bool TMaterial::Equal(const TMaterial& o) const {
  return m_name == o.m_name && CompareFloat(m_density, o.m_density, 1) == 0 &&
         CompareFloat(m_conductivity, o.m_conductivity, 3) == 0 &&
         CompareFloat(m_specificHeat, o.m_specificHeat, 1) == 0 &&
         CompareFloat(m_heatStore, o.m_heatStore, 3) == 0 &&
         CompareFloat(m_value6, o.m_value6, 3) == 0 && CompareFloat(m_value7, o.m_value7, 3) == 0 &&
         CompareFloat(m_infiltrate, o.m_infiltrate, 4) == 0;
}

void TMaterial::SetDataSource(TDataSource* source) {
  // Passing the material's own source back must stop here, since the code below would move it onto
  // itself and then delete it.
  if (source && source == GetDataSource())
    return;
  if (!source) {
    m_source.reset();
    return;
  }
  // Takes ownership: the content is moved into the member and the passed object is deleted, so the
  // caller's pointer is invalid afterwards.
  m_source = std::move(*source);
  delete source;
}

void TMaterial::SetDataSourceFrom(const TMaterial& mat) {
  TDataSource source;
  // If no source can be set from the material, the present one stays.
  if (source.SetMat(mat))
    m_source = std::move(source);
}

void TMaterial::operator>>(CArchive& ar) const {
  // The kind tag goes first, but operator<< starts at the name, so the tag must already have been
  // read when that is called.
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
  // S is derived from the figures read just above, so this must follow them.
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
    // Creates an empty source when there is none, to have an object to read the record into.
    if (!m_source)
      m_source.emplace();
    *m_source << ar;
  }
}

std::optional<int> TMaterial::ReadId(std::string* refusal) const {
  // The material's name goes into the field label, so a refusal tells which material has the bad
  // id.
  return ReadFieldInt("材料" + GetName() + "的编号", m_id, refusal);
}
