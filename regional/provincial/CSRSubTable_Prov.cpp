// CSRSubTable_Prov.cpp - the solar radiation of one category at one latitude and one grade.
#include "CSRSubTable_Prov.h"

#include "SunRadSectionName.h"

#include "draftkernel/XIniAccess.h"

// Serves nine orientation codes from six stored columns. The getters and setters of values go
// through Resolve, which picks the column and tells whether its hours are mirrored; totals and
// means ignore that flag, since mirroring reorders the hours without changing their sum. Open and
// Save walk the columns by index instead, so the order of kKeys must agree with the cases of
// GetColumn. The grade given to Reset becomes part of the section name, so it has to be set before
// Open or Save.
void CSRSubTable_Prov::Reset(int grade) {
  m_iGrade = grade;
  for (CSRColumn_Prov& c : m_col)
    c = CSRColumn_Prov();
}

const CSRColumn_Prov* CSRSubTable_Prov::GetColumn(int orient, bool mirrored) const {
  switch (orient) {
  case S: return &m_col[0];
  case SE: return &m_col[1];
  case E: return &m_col[2];
  case NE: return &m_col[3];
  case N: return &m_col[4];
  case H: return &m_col[5];
  case NW: return mirrored ? &m_col[3] : nullptr;
  case W: return mirrored ? &m_col[2] : nullptr;
  case SW: return mirrored ? &m_col[1] : nullptr;
  default: return nullptr;
  }
}

CSRColumn_Prov* CSRSubTable_Prov::GetColumn(int orient, bool mirrored) {
  // The cast only takes off the const added in this same line; the object itself is not const
  // here.
  return const_cast<CSRColumn_Prov*>(static_cast<const CSRSubTable_Prov*>(this)->GetColumn(orient, mirrored));
}

// Stored orientations are tried first, because a mirrored lookup finds S or E as well and would
// flip their hours. `mirrored` therefore ends true only for NW, W and SW, and for unknown codes,
// where the result is null.
const CSRColumn_Prov* CSRSubTable_Prov::Resolve(int orient, bool& mirrored) const {
  mirrored = false;
  if (const CSRColumn_Prov* c = GetColumn(orient, false))
    return c;
  mirrored = true;
  return GetColumn(orient, true);
}

double CSRSubTable_Prov::GetData(int orient, int hour) const {
  bool mirrored = false;
  const CSRColumn_Prov* c = Resolve(orient, mirrored);
  return c ? c->GetValue(hour, mirrored) : 0.0;
}

double CSRSubTable_Prov::GetTolData(int orient) const {
  bool mirrored = false;
  const CSRColumn_Prov* c = Resolve(orient, mirrored);
  return c ? c->m_dTotal : 0.0;
}

double CSRSubTable_Prov::GetAvgData(int orient) const {
  bool mirrored = false;
  const CSRColumn_Prov* c = Resolve(orient, mirrored);
  return c ? c->m_dAvg : 0.0;
}

void CSRSubTable_Prov::SetData(int orient, int hour, double value) {
  bool mirrored = false;
  CSRColumn_Prov* c = const_cast<CSRColumn_Prov*>(Resolve(orient, mirrored));
  if (c == nullptr || hour < CSRColumn_Prov::kFirstHour || hour > CSRColumn_Prov::kLastHour)
    return;
  // Hours 6 to 18 map onto themselves, so the index stays within 0 to 12. Writing W at 15 stores
  // hour 9, index 3, of the E column and so also changes what E gives at 9.
  if (mirrored)
    hour = 24 - hour;
  c->m_dValue[hour - CSRColumn_Prov::kFirstHour] = value;
}

void CSRSubTable_Prov::SetTolData(int orient, double value) {
  bool mirrored = false;
  if (CSRColumn_Prov* c = const_cast<CSRColumn_Prov*>(Resolve(orient, mirrored)))
    c->m_dTotal = value;
}

void CSRSubTable_Prov::SetAvgData(int orient, double value) {
  bool mirrored = false;
  if (CSRColumn_Prov* c = const_cast<CSRColumn_Prov*>(Resolve(orient, mirrored)))
    c->m_dAvg = value;
}

bool CSRSubTable_Prov::Open(XIniAccess& ini, std::string_view category, double latitude, std::string* error) {
  const std::string section = MakeSectionName(category, latitude, m_iGrade);
  if (ini.GetSection(section) != XIniAccess::kFound) {
    // A reason already in the string stays, because CSRLatitude_Prov::Open passes one string
    // through all its grades. A caller that wants this section's reason must hand in an empty one.
    if (error && error->empty())
      *error = "缺少节[" + section + "]";
    return false;
  }
  bool ok = true;
  for (int i = 0; i < kColumns; ++i) {
    std::string why;
    if (!m_col[i].Open(ini, kKeys[i], &why)) {
      ok = false;
      if (error && error->empty())
        *error = "节[" + section + "]：" + why;
    }
  }
  return ok;
}

bool CSRSubTable_Prov::Save(std::string& text, std::string_view category, double latitude) const {
  text += "[" + MakeSectionName(category, latitude, m_iGrade) + "]\n";
  bool ok = true;
  for (int i = 0; i < kColumns; ++i)
    ok = m_col[i].Save(text, kKeys[i]) && ok;
  return ok;
}
