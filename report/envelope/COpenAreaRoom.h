// COpenAreaRoom.h - the rooms of the openable-area checks: one exterior opening, one room (a space
// with the spaces of its code above it that have no floor) with its six ratios, and the storey and
// system groups the report tables and the check dialog list.
#pragma once

#include <memory>
#include <string>
#include <vector>

class SESpace;

// One exterior opening of a room.
class COpenAreaOpening {
public:
  // kNone: the row of a room judged without any exterior opening (its label "无").
  enum Kind { kNone = -1, kWindow = 0, kDoor = 1, kCurtain = 2 };
  int m_kind = kWindow;
  std::string m_sLabel;     // "未编号" when the opening has none
  double m_dArea = 0.0;     // m²
  double m_dOpenRatio = 0.0;

  // "外窗", "外门", "幕墙", "无" for kNone; "未知" for any other kind.
  static const char* KindName(int kind);
  const char* KindName() const { return KindName(m_kind); }
};

// One room with its openings and ratios. A ratio whose denominator is not above 1e-6 is -2.
class COpenAreaRoom {
public:
  // The openings of the exterior walls of the space and of its same-code spaces without floor;
  // walls carrying extra-feature bit 8 without bit 4 are passed over unless `allWalls`. Doors count
  // only while g_bCountDoorsInOpenArea is set. The room area is the axis area with `axisArea`.
  COpenAreaRoom(SESpace& space, bool allWalls, bool axisArea, bool worst = false);

  std::vector<std::unique_ptr<COpenAreaOpening>> m_openings;
  std::string m_sLabel; // the space code ("未编号"), "(最不利房间)" appended for the worst room
  std::string m_sResult;
  double m_dRoomArea = 0.0;
  double m_dFacadeArea = 0.0;
  double m_wg = -2.0, m_og = -2.0, m_ow = -2.0, m_oh = -2.0, m_oc = -2.0, m_opwall = -2.0;
  bool m_bPass = true;
  bool m_bWorst = false;
  SESpace* m_pSpace = nullptr; // not owned

  // The six ratios from the openings.
  void CalcRatios();
};

struct COpenAreaStorey {
  int m_iStorey = 0;
  std::vector<std::unique_ptr<COpenAreaRoom>> m_rooms;
};

struct COpenAreaSystem {
  std::string m_sName; // "未编号" when unnamed
  std::vector<std::unique_ptr<COpenAreaRoom>> m_rooms;
  double m_dog = 0.0;
  std::string m_sResult;
  bool m_bPass = true;
};
