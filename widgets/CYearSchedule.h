// CYearSchedule.h - a year divided into spans, each naming the week schedule that runs in it.
//
// Span i runs from the day after the end date of span i-1 (from 1 January for the first span)
// through its own end date, inclusive.
#pragma once

#include "CDate.h"
#include "CSchedule.h"

#include <memory>
#include <string>

class CImpYearSchedule;

class CYearSchedule : public CSchedule {
public:
  explicit CYearSchedule(CScheduleMgr* owner = nullptr);
  CYearSchedule(const CYearSchedule& other);
  CYearSchedule& operator=(const CYearSchedule& other);
  ~CYearSchedule() override;

  // Refused when the owner already holds a year schedule of that name.
  bool setName(const std::string& name) override;

  // The spans. Throws CSchException(SCH_EXC_NO_IMPL) when they are missing.
  CImpYearSchedule* impYearSchedule() const;

  // Adds a span ending on `end` (the week name is not looked up); false when one already ends there.
  bool insertSpan(const CDate& end, const std::string& weekName);
  // False when no span ends on that date.
  bool deleteSpan(const CDate& end);

  unsigned getNumSpan() const;
  // The i-th span in date order; i must be below getNumSpan().
  CDate getDate(unsigned i) const;
  const std::string& getWeekSchName(unsigned i) const;

  // Same spans: the same end dates with the same week schedule names, index by index.
  bool Equal(const CYearSchedule& other) const;

  // The GetSchType_1st of the first named week schedule that the owner holds, in date order; 2
  // when none.
  TSchType GetSchType_1st() const;

  // The base dump, then per span the end date as "month.day" directly followed by the week name,
  // and a line feed.
  void Dump(std::string& out) const;

private:
  std::unique_ptr<CImpYearSchedule> m_imp;
};
