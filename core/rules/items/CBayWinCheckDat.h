// CBayWinCheckDat.h - one bay window as the bay-window item judges it (JGJ 26-2018 4.2.5): where it is,
// the K of its glazing against the window limit of its band lowered by the clause's share, how far it
// stands out of its wall against the clause's limit, and whether its facade (and, on a north facade of
// the cold zone, its room's kind) allows a bay window at all. The item keeps one record per bay window
// until its next evaluation; its rows and the report's bay-window table are made from them.
#pragma once

#include "foundation/VeskCheckStatus.h"

#include <string>

class SESpace;

class CBayWinCheckDat {
public:
  // "第1层 101 TC1(西向)": the room as the room rows name it, the window's label and its facade.
  // A bay window of no room: its label and facade alone.
  std::string Name() const { return (m_sRoom.empty() ? "" : m_sRoom + " ") + m_sLabel + "(" + m_sOrient + ")"; }

  SESpace* m_pSpace = nullptr; // not owned: the model the item evaluated
  std::string m_sRoom;         // RoomLabel of the bay's room ("第1层 第3个房间" without a code)
  std::string m_sLabel;        // the window's label without the conversion's size suffix ("TC1")
  int m_iOrient = 0;           // Vesk::OrientType of the facade the bay faces (0 east .. 3 north)
  std::string m_sOrient;       // "东向", "南向", "西向", "北向"
  std::string m_sRoomKind;     // "卧室", "起居室" ... as the room's type or name says; empty when neither does

  // The glazing's K, W/(m²·K), and the limit it was compared with (the window limit of the band of
  // the room's window-to-wall ratio in that facade, lowered by the clause's share).
  bool m_bHasK = false; // false: the glazing lacks its K ("－")
  double m_dK = 0.0;
  int m_nKPrec = 2;
  bool m_bHasRatio = false;
  double m_dRatio = 0.0; // the room's window-to-wall ratio of the bay's facade ("开间窗墙比")
  int m_nRatioPrec = 2;
  bool m_bHasKLimit = false;
  double m_dKLimit = 0.0;
  Vesk::CheckStatus m_kStatus = Vesk::kCheckUnknown;

  // The projection, mm, from the wall's outer face to the bay's outer face, and its limit (mm).
  double m_dDepth = 0.0;
  bool m_bHasDepthLimit = false;
  double m_dDepthLimit = 0.0;
  Vesk::CheckStatus m_depthStatus = Vesk::kCheckUnknown;

  // Whether the facade (and room) allow a bay window: 1 yes, 0 no, -1 not told; the rule's wording.
  int m_iAllowed = -1;
  std::string m_sPlaceRequire;
  Vesk::CheckStatus m_placeStatus = Vesk::kCheckUnknown;
};
