// CSunCalData.h - the sun of a chosen day and time at the project's latitude, and the process-wide
// sun emulation state (date, time range, current time, shadows) shared by the model views.
#pragma once

#include "draftkernel/XPoint.h"

// Date, time range, current time and the shadow switch of the model views; in memory only.
struct CSunEmulateState {
  int m_nMonth = 6;
  int m_nDay = 22;
  int m_nStartHour = 8;
  int m_nStartMinute = 0;
  int m_nEndHour = 16;
  int m_nEndMinute = 0;
  int m_nHour = 10;
  int m_nMinute = 0;
  bool m_bShowShadow = false;
};

// The one emulation state of the process.
CSunEmulateState& GetSunEmulateState();

class CSunCalData {
public:
  // The calendar year used for the leap day; the default reads the system clock.
  using YearSource = int (*)();

  // Latitude and longitude from the current project when there is one, else Beijing's.
  CSunCalData();
  virtual ~CSunCalData();

  // Sets the source of "the current year" (nullptr: the system clock).
  void SetYearSource(YearSource source) { m_yearSource = source; }
  int CurrentYear() const;

  // Direction in which the light travels at that clock time on the emulation state's date, as a
  // unit vector (x east, y north, z up); z < 0 while the sun is above the horizon.
  XPoint SunDirection(int hour, int minute) const;
  // The same for an explicit date and clock time in hours.
  XPoint SunDirectionAt(int month, int day, double clockHours) const;

  // Day of year of a date (1 January is 1), counting 29 February in a leap year.
  static int DayOfYear(int month, int day, int year);
  // Index 0-23 of the solar term a date belongs to: the term of that date or the last one before
  // it (12-23 to 1-5 belong to term 23). `exact` tells whether the date is the term's own date.
  static int SolarTerm(int month, int day, bool* exact = nullptr);
  // Declination (degrees) and equation of time (hours) of a date.
  static double Declination(int month, int day, int year);
  static double EquationOfTime(int month, int day, int year);
  // Light direction for a declination, equation of time, latitude (degrees) and clock hours.
  static XPoint Direction(double declination, double equationOfTime, double latitude,
                          double clockHours);

  // Display angles (degrees) of a light direction: azimuth in [0, 360), altitude of the sun.
  static void DisplayAngles(const XPoint& dir, double& azimuth, double& altitude);
  // The light direction of display angles typed by the user (not normalised).
  static XPoint DirectionFromAngles(double azimuth, double altitude);

  double m_dLongitude;
  double m_dLatitude;

private:
  YearSource m_yearSource = nullptr;
};
