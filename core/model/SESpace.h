// SESpace.h - a space (room) of the model: its code, usage and the enclosures around it.
#pragma once

#include "model/SEObject.h"

#include "foundation/DStack.h"

#include <string>

class CPtrMap;
class SEFloor;
class SEStorey;
class SEWall;

class SESpace : public SEObject {
public:
  // Defined where the enclosure classes are complete: the lists' code is instantiated there.
  SESpace();
  ~SESpace() override;
  // The lists refer to enclosures owned by the storey; a copy refers to the same ones.
  SESpace(const SESpace& other);
  SESpace& operator=(const SESpace& other);

  SEObject* Clone() const override { return new SESpace(*this); }
  // OnSpaceBegin, object part, OnSpaceEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  // Slot 7: the assignment with the storey re-pointed; the enclosure lists are re-pointed by the
  // building once every storey is copied.
  virtual void CopyTo(SESpace& dst, const CPtrMap& map) const;

  const std::string& GetCode() const { return m_sCode; }
  void SetCode(const std::string& c) { m_sCode = c; }
  const std::string& GetUsage() const { return m_sUsage; }
  void SetUsage(const std::string& u) { m_sUsage = u; }
  // The usage a space without floor is computed with (its no-internal-gain room type); the usage
  // when none is set.
  const std::string& GetUsageNF() const { return m_sUsageNF.empty() ? m_sUsage : m_sUsageNF; }
  void SetUsageNF(const std::string& u) { m_sUsageNF = u; }
  SEStorey* GetStorey() const { return m_pStorey; }
  void SetStorey(SEStorey* s) { m_pStorey = s; }
  DStack<SEWall>& GetWalls() { return m_walls; }
  DStack<SEFloor>& GetFloors() { return m_floors; }
  DStack<SEFloor>& GetCeilings() { return m_ceilings; }
  // Replaces every entry of the ceiling, floor and wall lists by its image in the map.
  void MapEnclosurePtrs(const CPtrMap& map);

  // ---- features and the simple questions the enclosures ask ----
  // Bits of the feature word.
  enum SpaceFeature : int { kHeated = 1, kNoFloor = 2, kStair = 4, kCooled = 8, kExtFloorInsulated = 16,
                            kHourlyReport = 32, kExcluded = 0x40 };
  int GetFeatures() const { return m_iFeatures; }
  void SetFeature(int bits, bool on) { m_iFeatures = on ? (m_iFeatures | bits) : (m_iFeatures & ~bits); }
  // True when any of the bits is set.
  bool HasFeature(int bits) const { return (m_iFeatures & bits) != 0; }
  // A basement open to the outside (room record mark).
  int GetIfOpeningRoom() const { return m_iIfOpeningRoom; }
  void SetIfOpeningRoom(int mark) { m_iIfOpeningRoom = mark; }

  // The usage is "空房间".
  bool IsNullSpace() const;
  // A staircase or corridor usage; or an "空房间" of a residential project (current project
  // settings) on a storey without apartments.
  bool IsStairSpace() const;
  // Heated (feature 1) under the heating energy types 10, 11, 13, 16 to 20 of the standard,
  // cooled (feature 8) under any other.
  bool IsAirControl() const;
  // The usage contains "封闭阳台".
  bool IsClosedBalcNoCareHeat() const;
  // The same for an unheated space, and never while the balcony orientation is being computed.
  bool IsClosedBalc() const;
  // A wall of orientation o (-1: any) whose kind is 1 or 21.
  bool HasExtWall(int o = -1) const;

private:
  std::string m_sCode;
  std::string m_sUsage;
  std::string m_sUsageNF;
  SEStorey* m_pStorey = nullptr;
  DStack<SEWall> m_walls;
  DStack<SEFloor> m_floors;
  DStack<SEFloor> m_ceilings;
  int m_iFeatures = 0;
  int m_iIfOpeningRoom = 0;
  // Set while the balcony orientation is computed, so that IsClosedBalc answers false meanwhile.
  bool m_bInBalcOrient = false;
};

// Whether the space's windows and walls count for the window-to-wall ratios: false for a closed
// balcony under window-ratio flag 4 (unless g_nClosedBalcMode is 1), for an empty room under flag 2
// and for a usage the standard's window-ratio filter names.
bool SpcIfCalcWinRatio(const SESpace& space);
