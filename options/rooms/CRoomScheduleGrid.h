// CRoomScheduleGrid.h - the hour grid that edits one day schedule of a room type: one row of 24
// cells, hours "1" to "24", and a kind for each of the six schedules (air conditioning,
// occupancy, lighting, equipment, maximum and minimum working temperature).
//
// Schedules are compact day texts ("8*0,10*1,6*0"). Occupancy, lighting and equipment are stored
// as fractions and shown in percent; the others as stored. The grid stores the long form: 24
// values joined by ",".
#pragma once

#include "draftkernel/CSGrid.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CPrRoomType;

class CRoomScheduleGrid : public CSGrid {
public:
  static constexpr int kHours = 24;
  static constexpr int kColumnWidth = 26; // pixels

  CRoomScheduleGrid();

  // 0 working day, 1 weekend and holiday.
  int m_iHoliday = 0;
  // Called after each accepted cell edit (the page refreshes its buttons).
  std::function<void()> m_onChanged;

  // Empties the grid and shows the schedule of its kind and day kind (`takeDefault` 1: the
  // built-in one, 0: the override when set); values past 24 are not shown, missing ones leave
  // their cells empty.
  virtual void ShowFrom(const CPrRoomType* type, int takeDefault);
  // Sets the 24 cells as the override of the kind and day kind; nothing when they do not make 24
  // values.
  virtual void StoreTo(CPrRoomType* type);

  // The schedule of the kind: `own` 1 the built-in one, 0 the override when set.
  std::string GetSchedule(const CPrRoomType& type, int own) const;
  void SetSchedule(CPrRoomType& type, const char* schedule) const;
  // True when the cells differ from the built-in schedule (hour by hour, 0.001 apart or more; an
  // hour the built-in schedule does not reach counts as different).
  bool DiffersFromDefault(const CPrRoomType& type) const;
  // The long form the cells store (empty cells as "0", percent kinds divided by 100); nothing, and
  // `refusal` (when given) naming the hour and its text, when a cell is not one number.
  std::optional<std::string> CellsAsSchedule(std::string* refusal = nullptr) const;
  // A cell text the kind accepts; false with the kind's message.
  virtual bool CheckCell(const std::string& text, std::string& message) const = 0;
  // Occupancy, lighting and equipment: shown in percent.
  virtual bool IsPercent() const { return false; }
  // Air conditioning: "1" or "0", checked by CheckCell alone; the other kinds' texts are numbers.
  virtual bool IsOnOff() const { return false; }

protected:
  // Schedules of the kind, as the room type names them.
  virtual std::string Get(const CPrRoomType& type, int own) const = 0;
  virtual std::string GetWEH(const CPrRoomType& type, int own) const = 0;
  virtual void Set(CPrRoomType& type, const char* schedule) const = 0;
  virtual void SetWEH(CPrRoomType& type, const char* schedule) const = 0;

  // The kind's check; a refused text shows the message and keeps the old one.
  bool OnModified(CSGridCell& cell, const std::string& newText) override;
  void OnDataChanged() override;
};

// Air conditioning: "1" on, "0" off.
class CACScheduleGrid : public CRoomScheduleGrid {
public:
  bool CheckCell(const std::string& text, std::string& message) const override;
  bool IsOnOff() const override { return true; }

protected:
  std::string Get(const CPrRoomType& type, int own) const override;
  std::string GetWEH(const CPrRoomType& type, int own) const override;
  void Set(CPrRoomType& type, const char* schedule) const override;
  void SetWEH(CPrRoomType& type, const char* schedule) const override;
};

// The percent kinds: a decimal number not below -0.001.
class CPercentScheduleGrid : public CRoomScheduleGrid {
public:
  bool CheckCell(const std::string& text, std::string& message) const override;
  bool IsPercent() const override { return true; }
};

class CPersonSchGrid : public CPercentScheduleGrid {
protected:
  std::string Get(const CPrRoomType& type, int own) const override;
  std::string GetWEH(const CPrRoomType& type, int own) const override;
  void Set(CPrRoomType& type, const char* schedule) const override;
  void SetWEH(CPrRoomType& type, const char* schedule) const override;
};

class CLightSchGrid : public CPercentScheduleGrid {
protected:
  std::string Get(const CPrRoomType& type, int own) const override;
  std::string GetWEH(const CPrRoomType& type, int own) const override;
  void Set(CPrRoomType& type, const char* schedule) const override;
  void SetWEH(CPrRoomType& type, const char* schedule) const override;
};

class CEquipSchGrid : public CPercentScheduleGrid {
protected:
  std::string Get(const CPrRoomType& type, int own) const override;
  std::string GetWEH(const CPrRoomType& type, int own) const override;
  void Set(CPrRoomType& type, const char* schedule) const override;
  void SetWEH(CPrRoomType& type, const char* schedule) const override;
};

// The temperature kinds: any decimal number, ℃.
class CTemperatureScheduleGrid : public CRoomScheduleGrid {
public:
  bool CheckCell(const std::string& text, std::string& message) const override;
};

class CMaxTGrid : public CTemperatureScheduleGrid {
protected:
  std::string Get(const CPrRoomType& type, int own) const override;
  std::string GetWEH(const CPrRoomType& type, int own) const override;
  void Set(CPrRoomType& type, const char* schedule) const override;
  void SetWEH(CPrRoomType& type, const char* schedule) const override;
};

class CMinTSchGrid : public CTemperatureScheduleGrid {
protected:
  std::string Get(const CPrRoomType& type, int own) const override;
  std::string GetWEH(const CPrRoomType& type, int own) const override;
  void Set(CPrRoomType& type, const char* schedule) const override;
  void SetWEH(CPrRoomType& type, const char* schedule) const override;
};

class SEAcSystem;

// An air-conditioning system's schedule: 24 check-box columns, 16 pixels wide, holding "1" or
// "0". For a room type it shows and stores as CACScheduleGrid; two more operations do the same for
// a system.
class CACSysScheduleGrid : public CACScheduleGrid {
public:
  static constexpr int kCheckColumnWidth = 16; // pixels

  CACSysScheduleGrid();
  // Empties the grid and shows the system's schedule of the day kind (its own, else the room
  // type's it takes).
  void ShowFrom(const SEAcSystem* system);
  // Sets the 24 cells as the system's schedule of the day kind; nothing unless they make 24 values.
  void StoreTo(SEAcSystem* system);
  using CRoomScheduleGrid::ShowFrom;
  using CRoomScheduleGrid::StoreTo;
};
