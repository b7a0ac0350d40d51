// CRoomXrecData.h - the room xrecord "OSTREVA_ROOM_XREC": ten texts of a space - indoor design
// temperatures and humidities, the usage, the conditioning flags and the air-conditioning system.
//
// Chain order: 1 summer temperature, 2 winter temperature, 3 usage (stored name), 4 air-conditioned,
// 5 heated, 6 spare flag, 7 summer humidity, 8 winter humidity, 9 has floor, 10 system name. Flags
// are written "1"/"0"; on reading 4-6 are set only by "1", 9 is cleared only by "0".
#pragma once

#include <string>

class AcDbEntity;

class CRoomXrecData {
public:
  CRoomXrecData() = default;
  // No xrecord: true, values unchanged. An item that is not text: false, nothing taken.
  bool GetFrom(const AcDbEntity* entity);
  // The entity carries a room xrecord.
  static bool IsOn(const AcDbEntity* entity);
  bool SetTo(AcDbEntity* entity) const;

  // °C and % from the texts; false (value unchanged) for an empty text.
  bool GetSummerTemp(double& value) const;
  bool GetWinterTemp(double& value) const;
  bool GetSummerDamp(double& value) const;
  bool GetWinterDamp(double& value) const;
  // Stores the stored (old) usage name of a display name.
  void SetUsing(const std::string& showName);
  // The display name of the usage, checked against the room types of the current project: with a
  // working set an empty or unknown name becomes its default space type (residential projects know
  // the usage map's dwelling usages, public projects the working set's usable room types; a working
  // set without a room type list keeps a public usage as stored).
  std::string GetUsingName() const;

  std::string m_sSummerTemp, m_sWinterTemp, m_sSummerDamp, m_sWinterDamp;
  std::string m_sUsing; // the stored usage name
  std::string m_sAcSys;
  int m_bIsAC = 1;
  int m_bIsHeating = 1;
  int m_bSpare = 0;
  int m_bHasFloor = 1;
};
