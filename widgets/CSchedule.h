// CSchedule.h - the named base of day, week and year schedules.
//
// Schedules refer to each other by name; the owning CScheduleMgr resolves the names and keeps them
// unique per kind. Schedules compare by name only.
#pragma once

#include <string>

class CScheduleMgr;

// Kind of values a day schedule holds. 2 is the default; 3 marks temperatures (°C). Other values
// are carried and compared without further meaning.
using TSchType = int;

class CSchedule {
public:
  explicit CSchedule(CScheduleMgr* owner = nullptr) : m_owner(owner) {}
  CSchedule(const CSchedule&) = default;
  CSchedule& operator=(const CSchedule&) = default;
  virtual ~CSchedule() = default;

  const std::string& getName() const { return m_name; }
  CScheduleMgr* schMgrPtr() const { return m_owner; }

  // Sets the name. The kinds refuse (false, name unchanged) a name their owner already holds for a
  // schedule of the same kind.
  virtual bool setName(const std::string& name);

  // Appends "Name:", the name and a line feed.
  void Dump(std::string& out) const;

  // Ordinal comparison of the names (by character code, case-sensitive).
  bool operator<(const CSchedule& other) const { return m_name < other.m_name; }
  bool operator==(const CSchedule& other) const { return m_name == other.m_name; }

private:
  friend class CScheduleMgr; // re-points the schedules of a copied manager to the copy

  std::string m_name;
  CScheduleMgr* m_owner;
};
