// CRBayWinRatioDat.h - the window-to-wall ratio of one bay: a room's facade in one orientation, as
// JGJ 26-2018 4.2.3 asks the ratio to be taken ("窗墙面积比应按建筑开间计算"), judged against the limit of
// its orientation. The building's window-ratio item keeps one record per room and orientation for
// its rows, the compliance report and the review form.
#pragma once

#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"

#include <string>

class SESpace;

class CRBayWinRatioDat {
public:
  // "第1层 101": the storey (its range for a standard storey) and the room.
  std::string Where() const {
    const std::string storey = m_iStoreyCount > 1 ? StrFormat("第%d~%d层", m_iStorey, m_iStorey + m_iStoreyCount - 1)
                                                   : StrFormat("第%d层", m_iStorey);
    return storey + " " + m_sCode;
  }
  // The ratio as every page prints it beside its limit: at its precision, a bay above its limit with
  // the decimals that tell it from the limit (0.304 beside ≤0.30).
  std::string RatioText() const { return ftoaAgainstLimit(m_dRatio, m_dLimit, m_nPrec, m_bHasLimit && !m_bOk); }
  // The ratio's excess over its limit (negative within it); the worst bay has the largest.
  double Excess() const { return m_dRatio - m_dLimit; }

  SESpace* m_pSpace = nullptr;       // not owned: the model the item evaluated
  std::string m_sCode;               // the room's code ("第3个房间" on its storey without one)
  int m_iStorey = 0;                 // the storey's number
  int m_iStoreyCount = 1;            // storeys the standard storey stands for
  int m_iOrient = 0;                 // Vesk::OrientType of the facade
  std::string m_sOrient;             // "东向", "南向", "西向", "北向"
  double m_dWinArea = 0.0;           // m², the room's windows facing that way (bay windows by opening)
  double m_dWallArea = 0.0;          // m², the room's walls facing that way, openings included
  double m_dRatio = 0.0;             // the room's "开间窗墙比" of that orientation
  bool m_bHasLimit = false;          // the orientation's limit has a value
  double m_dLimit = 0.0;             // the orientation's limit (Table 4.1.4)
  bool m_bOk = true;                 // within the limit (full value); true without a limit
  int m_nPrec = 2;                   // decimals of the orientation's ratio
};
