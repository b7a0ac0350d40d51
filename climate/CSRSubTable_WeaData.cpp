// CSRSubTable_WeaData.cpp - the summer solar irradiance of one latitude and one transparency grade.
#include "CSRSubTable_WeaData.h"

#include "draftkernel/XIniAccess.h"

#include "base/StrFormat.h"

namespace {

const char* const kKeys[CSRSubTable_WeaData::kColumns] = {"S", "SE", "E", "NE", "N", "H"};
const char* const kSetNames[3] = {"Tol", "WinZ", "WinS"};

} // namespace

int CSRSubTable_WeaData::ColumnIndex(int orient, bool mirror) {
  switch (orient) {
  case S: case SE: case E: case NE: case N:
    return orient;
  case H:
    return 5;
  case NW:
    return mirror ? NE : -1;
  case W:
    return mirror ? E : -1;
  case SW:
    return mirror ? SE : -1;
  default:
    return -1;
  }
}

const CSRColumn_WeaData* CSRSubTable_WeaData::GetColumn(int orient, bool mirror) const {
  const int i = ColumnIndex(orient, mirror);
  return i < 0 ? nullptr : &m_col[i];
}

CSRColumn_WeaData* CSRSubTable_WeaData::GetColumn(int orient, bool mirror) {
  const int i = ColumnIndex(orient, mirror);
  return i < 0 ? nullptr : &m_col[i];
}

double CSRSubTable_WeaData::GetData(int orient, int hour) const {
  if (const CSRColumn_WeaData* own = GetColumn(orient, false))
    return own->GetData(hour, false);
  if (const CSRColumn_WeaData* partner = GetColumn(orient, true))
    return partner->GetData(hour, true);
  return 0.0;
}

double CSRSubTable_WeaData::GetTolData(int orient) const {
  const CSRColumn_WeaData* c = GetColumn(orient, true);
  return c ? c->GetTol() : 0.0;
}

double CSRSubTable_WeaData::GetAvgData(int orient) const {
  const CSRColumn_WeaData* c = GetColumn(orient, true);
  return c ? c->GetAverage() : 0.0;
}

void CSRSubTable_WeaData::SetData(int orient, int hour, double value) {
  CSRColumn_WeaData* c = GetColumn(orient, false);
  if (c && CSRColumn_WeaData::Is6To18(hour))
    c->SetValue(hour - 6, value);
}

void CSRSubTable_WeaData::SetTolData(int orient, double value) {
  if (CSRColumn_WeaData* c = GetColumn(orient, false))
    c->SetTol(value);
}

void CSRSubTable_WeaData::SetAvgData(int orient, double value) {
  if (CSRColumn_WeaData* c = GetColumn(orient, false))
    c->SetAverage(value);
}

std::string CSRSubTable_WeaData::GetNameCSV(int dataSet, int latitude, int grade) {
  const char* set = dataSet >= 0 && dataSet < 3 ? kSetNames[dataSet] : kSetNames[2];
  return StrFormat("%s-%d-%d", set, latitude, grade);
}

bool CSRSubTable_WeaData::Save(std::string& out, int dataSet, int latitude, int grade) const {
  out += "[" + GetNameCSV(dataSet, latitude, grade) + "]\n";
  bool ok = true;
  for (int i = 0; i < kColumns; ++i)
    ok = m_col[i].Save(out, kKeys[i]) && ok;
  return ok;
}

bool CSRSubTable_WeaData::Open(XIniAccess& ini, int dataSet, int latitude, int grade, std::string* error) {
  const std::string section = GetNameCSV(dataSet, latitude, grade);
  if (ini.GetSection(section) != XIniAccess::kFound) {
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
