// COpenAreaRoom.cpp - room records of the openable-area checks.
#include "envelope/COpenAreaRoom.h"

#include "report/CEnergyReport.h"

#include "foundation/XList.h"
#include "model/SEOpening.h"
#include "model/SESpace.h"
#include "model/SEWall.h"

namespace {

// A denominator not above this gives no ratio.
constexpr double kMinDenominator = 1e-6;
// Extra-feature bits: an opening of a curtain wall; walls the filtered pass leaves out (bit 8
// without bit 4).
constexpr unsigned kCurtainBit = SEEnclosure::kCurtainWall;
constexpr unsigned kLeftOutBit = 8;
constexpr unsigned kKeptBit = 4;

double Ratio(double num, double den) { return den > kMinDenominator ? num / den : -2.0; }

} // namespace

const char* COpenAreaOpening::KindName(int kind) {
  switch (kind) {
  case kWindow: return "外窗";
  case kDoor: return "外门";
  case kCurtain: return "幕墙";
  case kNone: return "无";
  default: return "未知";
  }
}

COpenAreaRoom::COpenAreaRoom(SESpace& space, bool allWalls, bool axisArea, bool worst)
    : m_bWorst(worst), m_pSpace(&space) {
  m_sLabel = space.GetCode().empty() ? std::string("未编号") : space.GetCode();
  if (worst)
    m_sLabel += "(最不利房间)";
  m_dRoomArea = axisArea ? space.GetAxisAreaM2() : space.GetUseAreaM2();
  m_dFacadeArea = space.CalEnvelopArea(-1);
  XList<SESpace> chain(0);
  space.GetSpc_NoFloorSameCode(chain);
  for (int i = 0; i < chain.Length(); ++i) {
    DStack<SEWall>& walls = chain[i].GetWalls();
    for (int w = 0; w < walls.Length(); ++w) {
      SEWall* wall = walls[w];
      if (!wall || !wall->IsExterior())
        continue;
      if (!allWalls && wall->HasFeature(kLeftOutBit) && !wall->HasFeature(kKeptBit))
        continue;
      XList<SEOpening>& openings = wall->GetOpenings();
      for (int k = 0; k < openings.Length(); ++k) {
        SEOpening& o = openings[k];
        const bool door = o.IsDoor();
        if (door && !g_bCountDoorsInOpenArea)
          continue;
        auto rec = std::make_unique<COpenAreaOpening>();
        // A curtain-wall opening is a window of the model carrying the curtain bit.
        rec->m_kind = o.HasFeature(kCurtainBit) ? COpenAreaOpening::kCurtain
                      : door                    ? COpenAreaOpening::kDoor
                                                : COpenAreaOpening::kWindow;
        rec->m_sLabel = o.GetLabel().empty() ? std::string("未编号") : o.GetLabel();
        rec->m_dArea = o.GetBaseArea();
        rec->m_dOpenRatio = o.GetOpenRatio(true);
        m_openings.push_back(std::move(rec));
      }
    }
  }
  CalcRatios();
}

void COpenAreaRoom::CalcRatios() {
  double transparent = 0, doorWin = 0, doorWinOpen = 0, win = 0, winOpen = 0, open = 0, curtain = 0, curtainOpen = 0;
  for (const auto& o : m_openings) {
    const double a = o->m_dArea;
    const double op = a * o->m_dOpenRatio;
    open += op;
    if (o->m_kind == COpenAreaOpening::kWindow || o->m_kind == COpenAreaOpening::kCurtain)
      transparent += a;
    if (o->m_kind == COpenAreaOpening::kWindow || o->m_kind == COpenAreaOpening::kDoor) {
      doorWin += a;
      doorWinOpen += op;
    }
    if (o->m_kind == COpenAreaOpening::kWindow) {
      win += a;
      winOpen += op;
    }
    if (o->m_kind == COpenAreaOpening::kCurtain) {
      curtain += a;
      curtainOpen += op;
    }
  }
  m_wg = Ratio(transparent, m_dRoomArea);
  m_og = Ratio(open, m_dRoomArea);
  m_oh = Ratio(doorWinOpen, doorWin);
  m_ow = Ratio(winOpen, win);
  m_oc = Ratio(curtainOpen, curtain);
  m_opwall = Ratio(curtainOpen + winOpen, m_dFacadeArea);
}
