// CDaySch.h - a day schedule: one value for each of the 24 hours of a day.
//
// The values are use rates, set-points or fractions, as the room types that refer to the schedule by
// its id decide. Besides the values a schedule keeps its runs of equal values as segments, from which
// its compact text form ("8*0,16*1": hour count * value) is made; the segments are rebuilt by
// ResetSchSegs and by assignment, not by every change of a value.
#pragma once

#include "base/CObject.h"
#include "settings/CSchSeg.h"

#include <string>
#include <vector>

class CMarkup;

class CDaySch : public CObject {
  DECLARE_SERIAL(CDaySch)

public:
  // Archive version of the record.
  static int g_iVersion;
  static constexpr int kHours = 24;

  // No id, no name, 24 zero values, no segments.
  CDaySch();
  // Copies id, name and values, then rebuilds the segments.
  CDaySch(const CDaySch& other);
  CDaySch& operator=(const CDaySch& other);
  ~CDaySch() override = default;

  // The key by which room types refer to the schedule.
  const std::string& GetID() const { return m_sID; }
  void SetID(const std::string& id) { m_sID = id; }
  // The name shown to the user.
  const std::string& GetName() const { return m_sName; }
  void SetName(const std::string& name) { m_sName = name; }
  // The hourly values, index = hour. 24 of them, unless an archive stored another count.
  const std::vector<double>& GetValues() const { return m_values; }
  void SetValues(const std::vector<double>& values) { m_values = values; }
  // Sets the value of one hour; false when the schedule holds no value for that hour.
  bool SetValue(int hour, double value);

  // The runs of equal values, as the last ResetSchSegs left them.
  const std::vector<CSchSeg>& GetSchSegs() const { return m_segs; }
  // Rebuilds the runs: an hour starts a new run when its value differs by more than 1e-6 from the
  // first value of the current run. No runs when fewer than 24 values are held.
  void ResetSchSegs();
  // The runs as "hours*value" (the value with "%g"), joined by ","; empty without runs.
  void ToString(std::string& out) const;
  std::string ToString() const;

  // Exact comparisons: of two ids, and of the id or the name with *key (a std::string); 0 when equal.
  static int Compare(const CDaySch* a, const CDaySch* b);
  static int CompareByID(const CDaySch* sch, const void* key);
  static int CompareByName(const CDaySch* sch, const void* key);

  // XML: child elements at the current level of the element the owner opened: "Name" and "ID" (each
  // only when not empty), then "T0" to "T23". Reading gives a missing name or id an empty text and a
  // missing hour the value 0; the segments are not rebuilt.
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: version 1, the name, the values (count, then the doubles). The id is not part of it and
  // keeps its value on reading; the segments are not rebuilt. A version other than 1 throws
  // CFileException (generic); a record that ends early throws CArchiveException, the schedule
  // unchanged either way.
  void Serialize(CArchive& ar) override;

private:
  std::string m_sID;
  std::string m_sName;
  std::vector<double> m_values;
  std::vector<CSchSeg> m_segs;
};
