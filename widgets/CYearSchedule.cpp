// CYearSchedule.cpp - a year divided into spans of week schedules.
#include "CYearSchedule.h"

#include "CImpYearSchedule.h"
#include "CSchException.h"
#include "CScheduleMgr.h"

CYearSchedule::CYearSchedule(CScheduleMgr* owner) : CSchedule(owner), m_imp(std::make_unique<CImpYearSchedule>()) {}

CYearSchedule::CYearSchedule(const CYearSchedule& other)
    : CSchedule(other), m_imp(std::make_unique<CImpYearSchedule>(*other.impYearSchedule())) {}

CYearSchedule& CYearSchedule::operator=(const CYearSchedule& other) {
  if (this != &other) {
    auto copy = std::make_unique<CImpYearSchedule>(*other.impYearSchedule());
    CSchedule::operator=(other);
    m_imp = std::move(copy);
  }
  return *this;
}

CYearSchedule::~CYearSchedule() = default;

bool CYearSchedule::setName(const std::string& name) {
  if (schMgrPtr() && schMgrPtr()->hasYearSchedule(name))
    return false;
  return CSchedule::setName(name);
}

CImpYearSchedule* CYearSchedule::impYearSchedule() const {
  if (!m_imp)
    throw CSchException(SCH_EXC_NO_IMPL);
  return m_imp.get();
}

bool CYearSchedule::insertSpan(const CDate& end, const std::string& weekName) {
  return impYearSchedule()->insert(end, weekName);
}

bool CYearSchedule::deleteSpan(const CDate& end) { return impYearSchedule()->erase(end); }

unsigned CYearSchedule::getNumSpan() const { return impYearSchedule()->size(); }

CDate CYearSchedule::getDate(unsigned i) const { return impYearSchedule()->date(i); }

const std::string& CYearSchedule::getWeekSchName(unsigned i) const { return impYearSchedule()->weekName(i); }

bool CYearSchedule::Equal(const CYearSchedule& other) const {
  const CImpYearSchedule& a = *impYearSchedule();
  const CImpYearSchedule& b = *other.impYearSchedule();
  if (a.size() != b.size())
    return false;
  // The end dates take part: two years that switch weeks on different days are different
  // schedules, and taking one for the other would run the building on the wrong periods.
  for (unsigned i = 0; i < a.size(); ++i) {
    if (!(a.date(i) == b.date(i)) || a.weekName(i) != b.weekName(i))
      return false;
  }
  return true;
}

TSchType CYearSchedule::GetSchType_1st() const {
  const CScheduleMgr* mgr = schMgrPtr();
  if (!mgr)
    return 2;
  const CImpYearSchedule& spans = *impYearSchedule();
  for (unsigned i = 0; i < spans.size(); ++i) {
    const std::string& name = spans.weekName(i);
    if (name.empty())
      continue;
    const int index = mgr->findWeekSchedule(name);
    if (index >= 0)
      return mgr->getWeekSchedule(static_cast<unsigned>(index)).GetSchType_1st();
  }
  return 2;
}

void CYearSchedule::Dump(std::string& out) const {
  CSchedule::Dump(out);
  const CImpYearSchedule& spans = *impYearSchedule();
  for (unsigned i = 0; i < spans.size(); ++i) {
    out += spans.date(i).GetDigitStr();
    out += spans.weekName(i);
    out += "\n";
  }
}
