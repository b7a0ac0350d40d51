// SEBuildingWorst.cpp - the building's worst spaces and extreme openings: largest window ratios,
// least-shaded window, smallest opening ratios and visible transmittance.
#include "model/SEBuilding.h"

#include "model/CBldgScanner.h"
#include "model/ModelContext.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"

#include "library/CompareFloat.h"
#include "settings/CVesStdSetting.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/Cp936.h"

#include <cmath>

namespace {

// A transmittance within this of the smallest so far replaces it: the last of equal ones wins.
constexpr double kTransTie = 1e-6;

// Keeps the exterior window (kinds 3, 4, 19) of orientation o with the largest shading coefficient.
class COriLeastShadedWinScanner : public CBldgScanner {
public:
  COriLeastShadedWinScanner(int o, bool skipBayParts) : m_o(o), m_skipBayParts(skipBayParts) {}
  // Each path returns kContinue, because a later window can still have a larger coefficient and
  // the whole building has to be walked.
  CScanner::TNextAction OnOpeningBegin(SEOpening& op) override {
    auto* win = dynamic_cast<SEWindow*>(&op);
    if (!win)
      return CScanner::kContinue;
    const int t = win->GetEnclosureType();
    if (t != SEEnclosure::kExtWindow && t != SEEnclosure::kInnerWindow && t != SEEnclosure::kClosedBalconyWindow)
      return CScanner::kContinue;
    // Orientation -1 accepts windows of all orientations.
    if (!win->IsExterior() || (m_o != -1 && win->CalOrientType1() != m_o))
      return CScanner::kContinue;
    const SEMainEnclosure* host = win->GetHost();
    // With m_skipBayParts set, windows in the parts of a bay window are left out unless the part
    // is its main window; a window without a host passes.
    if (m_skipBayParts && host && host->HasFeature(SEEnclosure::kBayWindowPart) &&
        !host->HasFeature(SEEnclosure::kBayMainWindow))
      return CScanner::kContinue;
    // Once a window with a NaN coefficient is held, it stays to the end of the walk. Without this
    // test a later NaN window would replace it.
    if (m_win && std::isnan(m_coef))
      return CScanner::kContinue;
    const double c = win->GetExOrEnvShadeCoef(SEWindow::kWholeYear);
    // NaN outranks any number. Otherwise the comparison is strict, so the first of equal windows
    // wins: 0.4, 0.6, 0.6 keeps the second one. As m_coef starts at 0, a window with coefficient 0
    // is not picked.
    if (std::isnan(c) || c > m_coef) {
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

// Returns null with coef 0 when no window qualifies; coef can also be NaN, so callers should not
// compare it blindly.
SEWindow* SEBuilding::CalMinOriSDWin(Vesk::OrientType o, double& coef, int skipBayParts) {
  COriLeastShadedWinScanner scanner(o, skipBayParts != 0);
  Scan(scanner);
  coef = scanner.Coef();
  return scanner.Window();
}

double SEBuilding::GetVisTransmit(Vesk::OrientType o, std::string& label) const {
  SCalMeanValue acc;
  GetWinKSC(acc, 1, o, 0);
  // This is also the result when the building has no window items, in which case label keeps the
  // caller's text.
  double least = 1.0;
  for (int i = 0; i < acc.Length(); ++i) {
    const SCalItem& item = *acc[i];
    const CWinStructTrans* make = m_pWorkSet ? m_pWorkSet->GetWinStructTrans(item.m_iStructId) : nullptr;
    // An item whose construction is not found, or a building without a working set, counts as
    // fully transparent.
    const double t = make ? make->m_dTrans : 1.0;
    // Transmittances 0.62, 0.5, 0.5 end with the label of the third item, since the tolerance lets
    // an equal value replace the one before.
    if (i == 0 || t < least + kTransTie) {
      least = t;
      if (const auto* win = dynamic_cast<const SCalWinSC*>(&item))
        label = win->m_sLabel;
    }
  }
  return least;
}

namespace {

// m²: a smaller denominator gives ratio 0.
constexpr double kNoDenominator = 1e-6;
// The smallest opening ratio when no space qualifies.
constexpr double kNoOpenRatio = 99.0;

// f(space) for every space of every storey, storeys and spaces in list order (the walk's order).
template <class F>
void ForEachSpace(const XList<SEStorey>& storeys, F f) {
  // Each storey is passed once, whatever its storey count, and f cannot stop the walk. Ties in the
  // searches below therefore depend on list order wherever they compare strictly.
  for (int i = 0; i < storeys.Length(); ++i) {
    XList<SESpace>& spaces = storeys[i].GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j)
      f(storeys[i], spaces[j]);
  }
}

// The generic room type counts as no room-type name.
constexpr const char* kGenericRoomType = "房间";

// The name a room is filtered by: its room-type name, else the project's default room usage (empty
// when the building has no project settings).
std::string FilterName(const SEBuilding& building, const SESpace& s) {
  if (!s.GetDesc().empty() && s.GetDesc() != kGenericRoomType)
    return s.GetDesc();
  const TWorkSet* ws = building.GetWorkSet();
  // Without a working set the current environment setting supplies the usage; the name is empty
  // only if that pointer is null too or the usage itself is empty.
  const CCurEnvSetting* env = ws ? &ws->m_curEnvSetting : GetCurEnvSettingPtr();
  return env ? env->GetRoomUsing() : std::string();
}

// The smallest ratio of one kind: 0 openable to floor, 1 openable to opening, 2 curtain wall,
// 3 window to floor. Rooms underground, without an exterior opening, outside the main spaces when
// asked, or left out by the current rule's openable-area filter do not count. Equal ratios (six
// decimals) go to the smaller room code in code-page-936 byte order.
void MinOpenRatio(const SEBuilding& building, int kind, bool flag, unsigned mainOnly, SESpace*& space, double& a,
                  double& b, double& ratio) {
  // The results are reset first, so a building without a qualifying room gives a null space, zero
  // areas and the ratio 99.
  space = nullptr;
  a = b = 0.0;
  ratio = kNoOpenRatio;
  const std::unique_ptr<IModelContext::IRoomNameFilter> filter = NewOpenAreaRoomFilter();
  ForEachSpace(building.GetStoreys(), [&](const SEStorey& st, SESpace& s) {
    // Only the value 1 restricts the search to main spaces; any other mainOnly lets all rooms
    // through.
    if (st.GetStoreyIndex() < 0 || (mainOnly == 1 && !s.IsMainSpace()) || !s.HasExtOpening())
      return;
    // No filter object means that no room is excluded by name.
    if (filter && !filter->Accepts(FilterName(building, s)))
      return;
    double x = 0.0, y = 0.0, r = 0.0;
    bool ok = false;
    switch (kind) {
    case 0: ok = s.CalOpenRatio2Ground(x, y, r, 0); break;
    // Only this kind uses flag; the other kinds ignore it, which is why their callers can pass a
    // fixed value.
    case 1: ok = s.CalOpenRatio2Hole(x, y, r, flag, -1); break;
    case 2: ok = s.CalCurtainOpenRatio(x, y, r); break;
    default: ok = s.CalWinRatio2Ground(x, y, r); break;
    }
    if (!ok)
      return;
    const int cmp = CompareFloat(r, ratio, 6);
    // Two rooms at 0.25 with codes 1002 and 1001 give room 1001, whichever comes first. The test
    // on space guards the tie against the start value 99, when there is no room yet to compare
    // codes with.
    if (cmp < 0 || (cmp == 0 && space && Cp936Compare(s.GetCode(), space->GetCode()) < 0)) {
      space = &s;
      a = x;
      b = y;
      ratio = r;
    }
  });
}

// The order decides ties in CalMaxWinRatio: with equal ratios in one space, east comes before
// south, west and north.
const Vesk::OrientType kFacades[] = {Vesk::kEast, Vesk::kSouth, Vesk::kWest, Vesk::kNorth};

} // namespace

// If no ratio is above 0, the result is 0 with a null space, and o is left as the caller set it.
double SEBuilding::CalMaxWinRatio(SESpace*& space, Vesk::OrientType& o) const {
  double best = 0.0;
  space = nullptr;
  ForEachSpace(m_storeys, [&](const SEStorey&, SESpace& s) {
    for (Vesk::OrientType f : kFacades) {
      const double r = s.CalWinRatio(f);
      if (r > best) {
        best = r;
        space = &s;
        o = f;
      }
    }
  });
  return best;
}

double SEBuilding::CalMaxWinRatio() const {
  SESpace* space = nullptr;
  Vesk::OrientType o = Vesk::kOrientUndetermined;
  return CalMaxWinRatio(space, o);
}

// Each space is judged by its main orientation alone, so a large window on another side does not
// count. With o = -1 all main orientations take part. winKind 1 asks for a flat window and 2 for a
// bay window towards o; 0 asks for neither.
double SEBuilding::CalWorstSpcWinRatio(const SESpace*& space, int o, int winKind) const {
  double worst = 0.0;
  space = nullptr;
  ForEachSpace(m_storeys, [&](const SEStorey&, SESpace& s) {
    if (!SpcIfCalcWinRatio(s))
      return;
    const int m = s.CalMainOrient();
    // A space that fails the conditions keeps 0 and can never exceed worst, which also starts at
    // 0.
    double v = 0.0;
    if ((o == -1 || m == o) && !(winKind == 1 && !s.HasFlatWin(o)) && !(winKind == 2 && !s.HasBayWin(o)))
      v = s.CalWinRatio2(m);
    if (v > worst) {
      worst = v;
      space = &s;
    }
  });
  return worst;
}

double SEBuilding::CalWorstSpcWinRatio(int o) const {
  const SESpace* space = nullptr;
  return CalWorstSpcWinRatio(space, o, 0);
}

// Runs the search once for each facade and keeps the largest; on equal ratios south wins, then
// north, east and west. When nothing is found, space and o are left untouched, so the caller has
// to initialise both.
void SEBuilding::CalWorstSpcWinRatioSpc(const SESpace*& space, Vesk::OrientType& o, int winKind) const {
  double best = 0.0;
  for (Vesk::OrientType f : {Vesk::kSouth, Vesk::kNorth, Vesk::kEast, Vesk::kWest}) {
    const SESpace* s = nullptr;
    const double r = CalWorstSpcWinRatio(s, f, winKind);
    if (r > best) {
      best = r;
      space = s;
      o = f;
    }
  }
}

namespace {

double WorstSpaceWindows(const SEBuilding& b, const SESpace*& space, Vesk::OrientType& o, int kind, int winKind,
                         int bayMode) {
  // The search writes into locals, so the caller's space and orientation change only when a space
  // was found.
  const SESpace* found = nullptr;
  Vesk::OrientType fo = o;
  b.CalWorstSpcWinRatioSpc(found, fo, winKind);
  if (!found)
    return 0.0;
  space = found;
  o = fo;
  // The bay window mode is set only after the search, so it governs the collecting and averaging
  // of the windows but not the choice of the space.
  CModelModeGuard mode(g_iBayWinMode, bayMode);
  SCalMeanValue acc;
  space->AddCalWinKSC(kind, o, acc, 0);
  // Kind 0 averages kValK, any other kind kValD2.
  return acc.CalMeanValue(kind ? SCalItem::kValD2 : SCalItem::kValK);
}

} // namespace

double SEBuilding::CalWorstSpcWinRatioSpcFlatWinKSC(const SESpace*& space, Vesk::OrientType& o, int kind) const {
  // Flat windows select the space here, and the standard's bay glass setting decides between modes
  // 1 and 0 for the mean; the bay window variant below always uses mode 2.
  return WorstSpaceWindows(*this, space, o, kind, 1, CVesStdSetting::g_stdSet.IsBayGlass() ? 1 : 0);
}

double SEBuilding::CalWorstSpcWinRatioSpcBayWinKSC(const SESpace*& space, Vesk::OrientType& o, int kind) const {
  return WorstSpaceWindows(*this, space, o, kind, 2, 2);
}

double SEBuilding::CalWorstSpcWinRatioSpcFlatWinKSC(int kind) const {
  // The search sets the orientation whenever it finds a space; without one the mean is 0, so the
  // orientation's start value never shows.
  const SESpace* space = nullptr;
  auto o = static_cast<Vesk::OrientType>(kind);
  return CalWorstSpcWinRatioSpcFlatWinKSC(space, o, kind);
}

double SEBuilding::CalWorstSpcWinRatioSpcBayWinKSC(int kind) const {
  const SESpace* space = nullptr;
  auto o = static_cast<Vesk::OrientType>(kind);
  return CalWorstSpcWinRatioSpcBayWinKSC(space, o, kind);
}

double SEBuilding::CalWorstBalcPartitionSpcWinRatio(const SESpace*& space, int o) const {
  double worst = 0.0;
  space = nullptr;
  ForEachSpace(m_storeys, [&](const SEStorey&, SESpace& s) {
    // Looks at the rooms behind a balcony on side o, not at the closed balconies themselves, which
    // CalWorstBalcExtSpcWinRatio covers.
    if (s.IsClosedBalc() || !s.HasBalc(o))
      return;
    const double r = s.CalWinRatio2(o);
    if (r > worst) {
      worst = r;
      space = &s;
    }
  });
  return worst;
}

double SEBuilding::CalWorstBalcPartitionSpcWinRatio(int o) const {
  const SESpace* space = nullptr;
  return CalWorstBalcPartitionSpcWinRatio(space, o);
}

double SEBuilding::CalWorstBalcExtSpcWinRatio(const SESpace*& space, int o) const {
  double worst = 0.0;
  space = nullptr;
  ForEachSpace(m_storeys, [&](const SEStorey&, SESpace& s) {
    if (!s.IsClosedBalc())
      return;
    // The ratio is that of the balcony's own exterior side, not the CalWinRatio2 used for the
    // rooms behind it.
    const double r = s.BalcExtWinRatio(o);
    if (r > worst) {
      worst = r;
      space = &s;
    }
  });
  return worst;
}

double SEBuilding::CalWorstBalcExtSpcWinRatio(int o) const {
  const SESpace* space = nullptr;
  return CalWorstBalcExtSpcWinRatio(space, o);
}

void SEBuilding::CalMinOpenRatio2Ground(SESpace*& space, double& a, double& b, double& ratio, unsigned mainOnly) const {
  MinOpenRatio(*this, 0, true, mainOnly, space, a, b, ratio);
}

void SEBuilding::CalMinOpenRatio2Hole(SESpace*& space, double& a, double& b, double& ratio, bool flag,
                                      unsigned mainOnly) const {
  MinOpenRatio(*this, 1, flag, mainOnly, space, a, b, ratio);
}

void SEBuilding::CalMinCurtainOpenRatio(SESpace*& space, double& a, double& b, double& ratio) const {
  // There is no main-space choice for curtain walls, so the 0 lets other rooms count as well.
  MinOpenRatio(*this, 2, true, 0, space, a, b, ratio);
}

void SEBuilding::CalMinWinRatio2Ground(SESpace*& space, double& a, double& b, double& ratio, unsigned mainOnly) const {
  MinOpenRatio(*this, 3, true, mainOnly, space, a, b, ratio);
}

// Windows and floor are both weighted by the storey count before dividing. Three equal storeys
// with 20 m² of windows on 100 m² plus one with 10 on 100 give 70 / 400 = 0.175.
void SEBuilding::CalWinGroundRatio(double& win, double& floor, double& ratio) const {
  win = floor = ratio = 0.0;
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const SEStorey& st = m_storeys[i];
    XList<SESpace>& spaces = m_storeys[i].GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j) {
      double w = 0.0, f = 0.0, r = 0.0;
      // Only the window area is used; the space's floor area and ratio are dropped because the
      // denominator is the storey's building area, added once per storey below.
      spaces[j].CalWinRatio2Ground(w, f, r, 1);
      win += st.GetStoreyCount() * w;
    }
    floor += st.GetStoreyCount() * st.CalBuildingArea();
  }
  ratio = floor > kNoDenominator ? win / floor : 0.0;
}

double SEBuilding::CalWinGroundRatio() const {
  double win = 0.0, floor = 0.0, ratio = 0.0;
  CalWinGroundRatio(win, floor, ratio);
  return ratio;
}

void SEBuilding::CalOpenWinRatio(double& open, double& win, double& ratio, int o) const {
  open = win = ratio = 0.0;
  ForEachSpace(m_storeys, [&](const SEStorey&, SESpace& s) {
    double a = 0.0, b = 0.0, r = 0.0;
    s.CalOpenRatio2Hole(a, b, r, false, o);
    open += a;
    win += b;
  });
  // The areas are summed before the one division, so large openings weigh more: 2 of 4 m² and 1 of
  // 6 m² give 3 / 10 = 0.3, not the mean of the two ratios.
  ratio = win > kNoDenominator ? open / win : 0.0;
}

double SEBuilding::CalOpenWinRatio(int o) const {
  double open = 0.0, win = 0.0, ratio = 0.0;
  CalOpenWinRatio(open, win, ratio, o);
  return ratio;
}

double SEBuilding::CalMaxOriWinRatio(Vesk::OrientType& o) {
  // The index of a key is cast to the orientation below, so the keys must stay in the order of
  // Vesk::OrientType.
  static const char* const kKeys[4] = {"窗墙比-东向", "窗墙比-南向", "窗墙比-西向", "窗墙比-北向"};
  double best = 0.0;
  for (int i = 0; i < 4; ++i) {
    double value = 0.0;
    // An attribute that does not return 1 is passed over; if none gives a value above 0, o stays
    // unchanged and the result is 0.
    if (CalAttrib(kKeys[i], value) == 1 && value > best) {
      best = value;
      o = static_cast<Vesk::OrientType>(i);
    }
  }
  return best;
}
