// CDaySchMgr.h - the day schedules of a working set, a set keyed by schedule id.
//
// Appending or inserting a schedule whose id a member already has is refused; reading from XML does
// not test the ids, so a file with two schedules of one id keeps both (lookups find the first).
#pragma once

#include "foundation/XSet.h"
#include "settings/CDaySch.h"

#include <string>

class CMarkup;

class CDaySchMgr : public XSet<CDaySch> {
public:
  // The item tag of the XML list: a "DaySchs" element with one "DaySch" child per schedule.
  static constexpr const char* kTag = "DaySch";

  // An empty set owning its schedules.
  CDaySchMgr();
  // Copies go through the XML form, so every member is copied by value as a saved file holds it.
  CDaySchMgr(const CDaySchMgr& other);
  CDaySchMgr& operator=(const CDaySchMgr& other);

  // The first member, in set order, whose id (name) equals the text exactly; null when none.
  CDaySch* FindByID(const std::string& id) const;
  CDaySch* FindByName(const std::string& name) const;
  // "时间表%d" with the smallest number from 1 that no member's name has.
  std::string GetNewName() const;
  // "%d" with the smallest number from 1 that no member's id has.
  std::string GetNewID() const;

  // The list form at the current level. LoadFrom empties the set, appends one member per child in
  // order without testing the ids, and answers whether the list element was found.
  void SaveTo(CMarkup& xml) const;
  bool LoadFrom(CMarkup& xml);

private:
  using KeyCompare = int (*)(const CDaySch*, const void*);
  CDaySch* FindBy(const std::string& key, KeyCompare compare) const;
  std::string FirstFree(const char* format, KeyCompare compare) const;
};
