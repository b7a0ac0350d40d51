// CSheetRoomType.h - the tabbed editor of one room type that the room type library embeds: a load
// page and, by configuration and energy kind, the schedule pages or the whole-energy lighting page.
//
// Configurations: product code 4 of the host is the Pilk configuration, every other code the
// standard one. Energy kind 23 (whole energy) brings the lighting page. Tabs:
//   standard, not 23: load page, working-day schedules, holiday schedules
//   standard, 23:     load page, lighting page
//   Pilk:             Pilk load page, the two schedule pages when "IsLoadForYear" answers non-zero,
//                     then the lighting page under energy kind 23
#pragma once

#include "rooms/CLightOfRoomPage.h"
#include "rooms/CPageRoomSchedule.h"
#include "rooms/CPageRoomType.h"

#include "ui/ETSLayout.h"

#include <functional>
#include <vector>

class CPrRoomType;

class CSheetRoomType : public ETSLayoutPropertySheet {
public:
  // The host product code of the Pilk configuration.
  static constexpr int kPilkProduct = 4;
  static constexpr int kWholeEnergyKind = 23;

  CSheetRoomType();

  // The pages of a configuration, in tab order.
  enum Page { kLoad, kSchedule, kHolidaySchedule, kPilk, kLight };
  static std::vector<Page> TabsFor(int productCode, bool wholeEnergy, bool loadForYear);
  // The configuration in force: archSet's product code, the energy kind of the current working set
  // (not 23 without one) and the answer of "IsLoadForYear" (asked anew each time).
  static int ProductCode();
  static bool IsWholeEnergy();
  // Who answers "IsLoadForYear" (tests put their own answer here); the LISP query by default.
  static std::function<bool()> s_loadForYear;

  // Adds the tabs of the configuration in force.
  void AddTabs();
  // Shows a room type in the pages of the configuration.
  void SetRoomType(CPrRoomType* type);
  // Writes the pages' values into a room type (the schedule pages only with `withSchedules`).
  // false (a box naming the field and its text shown) when a typed number is not one number.
  bool StoreRoomType(CPrRoomType* type, bool withSchedules);
  CPrRoomType* GetRoomType() const { return m_pRoomType; }

  CPageRoomType m_pageRoomType;
  CPageRoomSchedule m_pageSchedule;
  CPageRoomHolidaySchedule m_pageHoliday;
  CPageRoomTypePilk m_pagePilk;
  CLightOfRoomPage m_pageLight;

private:
  CPrRoomType* m_pRoomType = nullptr;
};
