// CDaySch.cpp - a day schedule: one value for each of the 24 hours of a day.
#include "settings/CDaySch.h"

#include "base/CArchive.h"
#include "base/CFileException.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "settings/StoredNumber.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CDaySch, CObject, 1)

int CDaySch::g_iVersion = 1;

namespace {

// Two hourly values closer than this belong to one run.
constexpr double kSameValue = 1e-6;

} // namespace

CDaySch::CDaySch() : m_values(kHours, 0.0) {}

CDaySch::CDaySch(const CDaySch& other)
    : CObject(), m_sID(other.m_sID), m_sName(other.m_sName), m_values(other.m_values) {
  ResetSchSegs();
}

CDaySch& CDaySch::operator=(const CDaySch& other) {
  if (this != &other) {
    m_sID = other.m_sID;
    m_sName = other.m_sName;
    m_values = other.m_values;
  }
  ResetSchSegs();
  return *this;
}

bool CDaySch::SetValue(int hour, double value) {
  if (hour < 0 || hour >= static_cast<int>(m_values.size()))
    return false;
  m_values[hour] = value;
  return true;
}

void CDaySch::ResetSchSegs() {
  m_segs.clear();
  if (m_values.size() < static_cast<size_t>(kHours))
    return;
  int start = 0;
  for (int h = 0; h < kHours; ++h) {
    if (std::fabs(m_values[h] - m_values[start]) > kSameValue) {
      m_segs.emplace_back(start, h - 1, m_values[start]);
      start = h;
    }
  }
  m_segs.emplace_back(start, kHours - 1, m_values[start]);
}

void CDaySch::ToString(std::string& out) const {
  out.clear();
  for (const CSchSeg& seg : m_segs) {
    if (!out.empty())
      out += ",";
    out += StrFormat("%d*%g", seg.Used(), seg.m_dValue);
  }
}

std::string CDaySch::ToString() const {
  std::string out;
  ToString(out);
  return out;
}

int CDaySch::Compare(const CDaySch* a, const CDaySch* b) { return a->m_sID.compare(b->m_sID); }

int CDaySch::CompareByID(const CDaySch* sch, const void* key) {
  return sch->m_sID.compare(*static_cast<const std::string*>(key));
}

int CDaySch::CompareByName(const CDaySch* sch, const void* key) {
  return sch->m_sName.compare(*static_cast<const std::string*>(key));
}

void CDaySch::SaveTo(CMarkup& xml) const {
  if (!m_sName.empty())
    xml.AddElem("Name", m_sName);
  if (!m_sID.empty())
    xml.AddElem("ID", m_sID);
  // A schedule read from an archive may hold fewer hours; only those it holds are written.
  const int hours = std::min(kHours, static_cast<int>(m_values.size()));
  for (int h = 0; h < hours; ++h)
    xml.AddElem(StrFormat("T%d", h), StrFormat("%g", m_values[h]));
}

void CDaySch::LoadFrom(CMarkup& xml) {
  // Each element is looked for after the last one found; a failed search leaves the position.
  m_sName = xml.FindElem("Name") ? xml.GetData() : std::string();
  m_sID = xml.FindElem("ID") ? xml.GetData() : std::string();
  m_values.assign(kHours, 0.0);
  for (int h = 0; h < kHours; ++h)
    if (xml.FindElem(StrFormat("T%d", h)))
      m_values[h] = StoredReal(StrFormat("日程\"%s\"的T%d", m_sName, h), xml.GetData());
}

void CDaySch::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << m_sName;
    ar.WriteCount(m_values.size());
    for (double v : m_values)
      ar << v;
    return;
  }
  int version = 0;
  ar >> version;
  if (version != g_iVersion)
    throw CFileException(CFileException::genericException);
  std::string name;
  ar >> name;
  const uint64_t count = ar.ReadCount();
  ar.CheckCount(count, sizeof(double)); // before anything is sized from the count
  std::vector<double> values(static_cast<size_t>(count));
  for (double& v : values)
    ar >> v;
  m_sName = std::move(name);
  m_values = std::move(values);
}
