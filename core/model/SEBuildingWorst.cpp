// SEBuildingWorst.cpp - the building's extreme openings: the least-shaded window and the smallest
// visible transmittance.
#include "model/SEBuilding.h"

#include "model/CBldgScanner.h"
#include "model/SCalMeanValue.h"
#include "model/SEWindow.h"

#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

namespace {

// A transmittance within this of the smallest so far replaces it: the last of equal ones wins.
constexpr double kTransTie = 1e-6;

// Keeps the exterior window (kinds 3, 4, 19) of orientation o with the largest shading coefficient.
class COriLeastShadedWinScanner : public CBldgScanner {
public:
  COriLeastShadedWinScanner(int o, bool skipBayParts) : m_o(o), m_skipBayParts(skipBayParts) {}
  CScanner::TNextAction OnOpeningBegin(SEOpening& op) override {
    auto* win = dynamic_cast<SEWindow*>(&op);
    if (!win)
      return CScanner::kContinue;
    const int t = win->GetEnclosureType();
    if (t != SEEnclosure::kExtWindow && t != SEEnclosure::kInnerWindow && t != SEEnclosure::kClosedBalconyWindow)
      return CScanner::kContinue;
    if (!win->IsExterior() || (m_o != -1 && win->CalOrientType1() != m_o))
      return CScanner::kContinue;
    const SEMainEnclosure* host = win->GetHost();
    if (m_skipBayParts && host && host->HasFeature(SEEnclosure::kBayWindowPart) &&
        !host->HasFeature(SEEnclosure::kBayMainWindow))
      return CScanner::kContinue;
    const double c = win->GetExOrEnvShadeCoef(SEWindow::kWholeYear);
    if (c > m_coef) {
      m_coef = c;
      m_win = win;
    }
    return CScanner::kContinue;
  }
  SEWindow* Window() const { return m_win; }
  double Coef() const { return m_coef; }

private:
  int m_o;
  bool m_skipBayParts;
  double m_coef = 0.0;
  SEWindow* m_win = nullptr;
};

} // namespace

SEWindow* SEBuilding::CalMinOriSDWin(Vesk::OrientType o, double& coef, int skipBayParts) {
  COriLeastShadedWinScanner scanner(o, skipBayParts != 0);
  Scan(scanner);
  coef = scanner.Coef();
  return scanner.Window();
}

double SEBuilding::GetVisTransmit(Vesk::OrientType o, std::string& label) const {
  SCalMeanValue acc;
  GetWinKSC(acc, 1, o, 0);
  double least = 1.0;
  for (int i = 0; i < acc.Length(); ++i) {
    const SCalItem& item = *acc[i];
    const CWinStructTrans* make = m_pWorkSet ? m_pWorkSet->GetWinStructTrans(item.m_iStructId) : nullptr;
    const double t = make ? make->m_dTrans : 1.0;
    if (i == 0 || t < least + kTransTie) {
      least = t;
      if (const auto* win = dynamic_cast<const SCalWinSC*>(&item))
        label = win->m_sLabel;
    }
  }
  return least;
}
