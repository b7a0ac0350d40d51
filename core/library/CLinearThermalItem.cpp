// CLinearThermalItem.cpp - ψ look-ups of one bridge detail over the insulation thickness.
#include "library/CLinearThermalItem.h"

#include "library/CLinearThermal.h"
#include "library/ThermalTol.h"
#include "settings/CVesStdSetting.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"

#include <algorithm>
#include <cmath>

void CLinearThermalItem::LoadFrom(CMarkup& xml) {
  m_rows.Reset();
  m_sIndex = xml.GetAttrib("Index");
  m_sPic = xml.GetAttrib("Pic");
  m_iHeatType = static_cast<int>(LinearThermalNumber(xml, "HeatType", m_iHeatType, true).value_or(m_iHeatType));
  xml.IntoElem();
  while (xml.FindElem("Data")) {
    auto* row = new CLinearThermalData;
    row->LoadFrom(xml);
    m_rows.Append(row);
  }
  xml.OutOfElem();
}

void CLinearThermalItem::SaveTo(CMarkup& xml) const {
  xml.AddElem("Item");
  xml.SetAttrib("Index", m_sIndex);
  xml.SetAttrib("Pic", m_sPic);
  xml.SetAttrib("HeatType", m_iHeatType);
  xml.IntoElem();
  for (int i = 0; i < m_rows.Length(); ++i)
    m_rows[i].SaveTo(xml);
  xml.OutOfElem();
}

void CLinearThermalItem::GetVal1Val2(double thick, double& lower, double& upper) const {
  lower = upper = thick;
  const int n = m_rows.Length();
  if (n == 0)
    return;
  if (thick < m_rows[0].GetThick() || n == 1) {
    lower = upper = m_rows[0].GetThick();
    return;
  }
  if (thick > m_rows[n - 1].GetThick()) {
    lower = upper = m_rows[n - 1].GetThick();
    return;
  }
  int i = 0;
  while (i < n && m_rows[i].GetThick() < thick)
    ++i;
  if (i == n) // only when a thickness is not a number: keep the last row
    i = n - 1;
  lower = m_rows[i > 0 ? i - 1 : 0].GetThick();
  upper = m_rows[i].GetThick();
}

double CLinearThermalItem::FindItem(double thick) const {
  const int n = m_rows.Length();
  if (n == 0)
    return 0.0;
  int i = 0;
  while (i < n && !(m_rows[i].GetThick() > thick))
    ++i;
  if (i == 0)
    return m_rows[0].GetTran();
  if (i == n)
    return m_rows[n - 1].GetTran();
  const double mid = (m_rows[i - 1].GetThick() + m_rows[i].GetThick()) * 0.5;
  return mid <= thick ? m_rows[i].GetTran() : m_rows[i - 1].GetTran();
}

double CLinearThermalItem::FindItem_InsertVal(double thick) const {
  const double t = AtofC(StrFormatC("%.3f", thick));
  double a = 0.0, b = 0.0;
  GetVal1Val2(t, a, b);
  const double ya = FindItem(a);
  const double yb = FindItem(b);
  if (std::fabs(a - b) < kTolThickness)
    return ya;
  return ya + (t - a) * (yb - ya) / (b - a);
}

double CLinearThermalItem::GetLK(double thick) const {
  return CVesStdSetting::g_stdSet.GetLTGetValMethod() == 0 ? FindItem_InsertVal(thick) : FindItem(thick);
}

bool CLinearThermalItem::BetterThan(const CLinearThermalItem& other) const {
  if (m_iHeatType != other.m_iHeatType)
    return false;
  const int n = std::min(m_rows.Length(), other.m_rows.Length());
  for (int i = 0; i < n; ++i) {
    const double mine = m_rows[i].GetTran();
    const double theirs = other.m_rows[i].GetTran();
    if (std::fabs(mine - theirs) >= kTolPsi)
      return mine < theirs;
  }
  return false;
}

bool CLinearThermalItem::InitLinearThermal(CLinearThermal& record, double thick) const {
  const int n = m_rows.Length();
  if (n == 0)
    return false;
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (std::fabs(m_rows[i].GetThick() - thick) < std::fabs(m_rows[best].GetThick() - thick))
      best = i;
  record.SetIndexName(m_sIndex);
  record.SetTran(m_rows[best].GetTran());
  return true;
}
