// SEWindow.cpp - kinds, areas, shading device, environment coefficient, bay data, copies and walk
// of a window.
#include "model/SEWindow.h"

#include "model/CBldgScanner.h"
#include "model/SEBaywinData.h"
#include "model/SEMainEnclosure.h"
#include "model/SEPoly3dWithGrids.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "records/CPrBayWindow.h"
#include "records/CPrThermoObject.h"
#include "records/SEExtShading.h"
#include "records/CPrWindow.h"
#include "settings/COpeningType.h"
#include "settings/TWorkSet.h"
#include "settings/CVesStdSetting.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbHandle.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Second extension flag of the standard: windows report all-covering user-input shading.
constexpr int kExt2InputShadingCovers = 1;
// Second extension flag of the standard: a set-back glass is not turned into a slab.
constexpr int kExt2KeepGlassDistance = 8;
// Glass distances (mm) at or below this are flush with the wall's outer face.
constexpr double kMinGlassDistance = 1e-5;
// Seasons whose user-entered coefficients differ by less than this count as equal.
constexpr double kSeasonScTol = 0.001;

bool IsCountedWindowKind(int k) { return k == SEEnclosure::kExtWindow || k == SEEnclosure::kClosedBalconyWindow; }

// The facade names of orientation classes 0 to 3 in a per-facade text.
const char* const kFacadeNames[] = {"东", "南", "西", "北"};

// Length in bytes of the UTF-8 character starting at s[i] (1 for a stray byte).
size_t CharLen(const std::string& s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}

// A coefficient read from text, kept in [0, 1]; 1.0 when the text does not start with a number (no
// coefficient given). The mark of an unknown coefficient "－" (what the coefficients' text is given
// for one) and a number that is not finite ("nan", "inf", "1e999") give NaN: such a coefficient is
// unknown, which is neither unshaded nor fully shaded.
double CoefOf(const std::string& text) {
  if (Trim(text).rfind("－", 0) == 0)
    return std::nan("");
  const NumberPrefix<double> n = ScanDouble(text);
  if (n.length == 0)
    return 1.0;
  if (!std::isfinite(n.value))
    return std::nan("");
  return std::clamp(n.value, 0.0, 1.0);
}

} // namespace

SEWindow::SEWindow() = default;
SEWindow::~SEWindow() = default;

SEWindow::SEWindow(const SEWindow& other) : SEOpening(other) { *this = other; }

SEWindow& SEWindow::operator=(const SEWindow& other) {
  if (this == &other)
    return *this;
  SEOpening::operator=(other);
  m_fixedKind = other.m_fixedKind;
  m_bKindFixed = other.m_bKindFixed;
  m_pShading.reset(other.m_pShading ? new SEExtShading(*other.m_pShading) : nullptr);
  SetBaywin(other.m_pBaywin ? new SEBaywinData(*other.m_pBaywin) : nullptr);
  m_dBayDepth = other.m_dBayDepth;
  m_fEnvShadeCoef = other.m_fEnvShadeCoef;
  // A copy made during a shading run keeps the cells, the last share and the history.
  m_pGrids.reset(other.m_pGrids ? new SEPoly3dWithGrids(*other.m_pGrids) : nullptr);
  m_shadeGeo = other.m_shadeGeo;
  return *this;
}

void SEWindow::CopyTo(SEOpening& dst, CPtrMap& map) const {
  SEOpening::CopyTo(dst, map);
  if (auto* w = dynamic_cast<SEWindow*>(&dst)) {
    w->m_fixedKind = m_fixedKind;
    w->m_bKindFixed = m_bKindFixed;
    w->m_pShading.reset(m_pShading ? new SEExtShading(*m_pShading) : nullptr);
    w->SetBaywin(m_pBaywin ? new SEBaywinData(*m_pBaywin) : nullptr);
    w->m_dBayDepth = m_dBayDepth;
  }
}

SEEnclosure::EnclosureType SEWindow::GetEnclosureType() {
  if (m_bKindFixed)
    return m_fixedKind;
  SEMainEnclosure* host = GetHost();
  switch (host ? host->GetEnclosureType() : kNoEnclosureType) {
  case kExtWall: case kGableWall: case kRoof: case kOverhangFloor: return kExtWindow;
  case kBalconyAdjWall: return kClosedBalconyWindow;
  default: return kInnerWindow;
  }
}

SEEnclosure::EnclosureType SEWindow::GetEnclosureType2() {
  if (GetCachedType2() != kNoEnclosureType)
    return GetCachedType2();
  EnclosureType t = GetEnclosureType();
  if (t == kExtWindow && GetHost() && GetHost()->GetEnclosureType2() == kBalconyExtWall)
    t = kBalconyExtWindow;
  SetCachedType2(t);
  return t;
}

int SEWindow::InitFrom(SEWall& wall, const TDbOpening& op, const AcDbObjectId& id) {
  const int result = SEOpening::InitFrom(wall, op, id);
  if (!result)
    return 0;
  const std::string label = op.GetLabelText();
  if (!WithEntity(id, [&](const AcDbEntity* e) {
        if (CPrWindow::GetIsCurtain(e))
          SetFeature(kCurtainWall, true);
        TakeWindowData(e, label);
        TakeBayData(e, wall, op);
        return 1;
      }))
    return 0;
  return result;
}

void SEWindow::TakeBayData(const AcDbEntity* e, SEWall& wall, const TDbOpening& op) {
  const SBaywinData& record = op.GetBayData();
  const bool deep = op.GetKind() == TDbOpening::kBayWithDepth && record.m_dDepth > _distSnap;
  const bool linked = op.GetKind() == TDbOpening::kBayWindow && (record.m_nKind != 0 || record.m_dDepth > 0.0);
  if (!deep && !linked)
    return;
  auto bay = std::make_unique<SEBaywinData>();
  // The drawing's bay record: its kind and the three dimensions (the depth among them).
  bay->CopyDbBaywinParam(record);
  bay->GetBotSlab().SetStructureId(static_cast<int>(CPrBayWindow::GetBottomSlabStructID(e)));
  bay->GetSideSlab().SetStructureId(static_cast<int>(CPrBayWindow::GetSideSlabStructID(e)));
  bay->GetTopSlab().SetStructureId(static_cast<int>(CPrBayWindow::GetTopSlabStructID(e)));
  // A side bit set makes that side part of the opening (glazed, as the drawing's opening area counts
  // it): no panel of its own there.
  const int flags = op.GetFlag();
  bay->SetLeftCorn((flags & TDbOpening::kBaySide1) ? SEBaywinData::kNoPanel : SEBaywinData::kPanel);
  bay->SetRightCorn((flags & TDbOpening::kBaySide2) ? SEBaywinData::kNoPanel : SEBaywinData::kPanel);
  if (deep) {
    // A deep opening at the end of its wall turns the corner there: that side has no panel of its
    // own. The end nearer to its wall end decides; an opening within its wall keeps both sides.
    XPoint p1, p2;
    op.GetSidePoints(p1, p2);
    const double atEnd = p2.Distance2d(wall.GetEndPoint()), atStart = p1.Distance2d(wall.GetStartPoint());
    if (atEnd <= atStart && atEnd <= _distSnap)
      bay->SetRightCorn(SEBaywinData::kCorner);
    else if (atStart < atEnd && atStart <= _distSnap)
      bay->SetLeftCorn(SEBaywinData::kCorner);
  } else {
    wall.SetHasBaywin(true);
  }
  // The plan outline, and what the bay adds per unit of window area: its outline (the sides and
  // the front) times the window height plus the top and bottom slabs, and the volume it encloses.
  XPoly2D outline;
  const double width = op.GetWidth(), height = op.GetHeight();
  if (bay->GetPolyCurve(0, GetLocation(), wall.GetAzimuth(), width, 0.0, outline)) {
    const double length = outline.Length(), area = outline.Area();
    bay->SetCurve(length, area);
    const double windowArea = width * height;
    if (windowArea > _distSnap * _distSnap)
      bay->SetAdded(area * height / windowArea, (length * height + 2.0 * area) / windowArea);
  }
  SetBaywin(bay.release());
}

int SEWindow::InitFrom(const XPoly2D& poly, const AcDbObjectId& id) {
  const int result = SEOpening::InitFrom(poly, id);
  SetFeature(kLouver, true);
  WithEntity(id, [&](const AcDbEntity* e) {
    const std::string text = CPrWindow::GetEnvShadeCo(e);
    if (!text.empty())
      SetEnvShadeCoefF(text);
    return 1;
  });
  return result;
}

int SEWindow::InitFrom(SEMainEnclosure& wall, bool flag, const AcDbObjectId& id) {
  const int result = SEOpening::InitFrom(wall, flag, id);
  if (result)
    WithEntity(id, [&](const AcDbEntity* e) {
      TakeWindowData(e, GetLabel());
      return 1;
    });
  return result;
}

void SEWindow::TakeWindowData(const AcDbEntity* e, const std::string& label) {
  SEExtShading device;
  CPrWindow::GetExtShading(e, device);
  const char* key = CPrThermoObject::GetGroupKey(e);
  const std::string kindName = key ? key : "";
  TWorkSet* ws = GetWorkSet();
  if (ws && kindName != "内窗") {
    const COpeningType* type = ws->FindOpeningType(label.c_str(), DoorWinStr2GlazType(kindName));
    if (type)
      device.m_dGlsDistExt = type->GetGlsDistExt() * 1000.0; // metres to drawing mm
    // A set-back glass: the reveal above it shades like a horizontal slab.
    if (!CVesStdSetting::g_stdSet.HasOtherExtFlag2(kExt2KeepGlassDistance) &&
        device.GetShadingType() == SEExtShading::kNone && device.m_dGlsDistExt > kMinGlassDistance) {
      SSlabShading& slab = device.Slab;
      slab.Ah = slab.Eh = slab.Av = slab.Ev = slab.Dh = slab.nStar = 0.0;
      device.SetShadingType(SEExtShading::kSlab);
    }
    device.AdjustByGlsDistExt();
  }
  SetShading(device);
  SetBaywin(nullptr);
  const std::string envText = CPrWindow::GetEnvShadeCo(e);
  if (!envText.empty())
    SetEnvShadeCoefF(envText);
}

double SEWindow::CalWinArea(int o) { return IsCountedWindowKind(GetEnclosureType()) ? AreaFacing(o) : 0.0; }

void SEWindow::ScaleWinSize(int o, double f) {
  if (IsCountedWindowKind(GetEnclosureType()) && CalOrientType1() == o)
    ScaleAbout(f, GetLocation());
}

int SEWindow::HasAllCoverInputExtShading(int mode) {
  const SEExtShading* s = m_pShading.get();
  switch (mode) {
  case 0:
    if (!CVesStdSetting::g_stdSet.HasOtherExtFlag2(kExt2InputShadingCovers) || !s)
      return 0;
    return s->GetShadingType() == SEExtShading::kUserInput && s->UserInput.IfAllCover != 0 ? 1 : 0;
  case 1: return s && s->GetShadingType() == SEExtShading::kUserInput ? 1 : 0;
  case 2: return s ? 1 : 0;
  case 3: return HasFeature(kCurtainWall) || s ? 1 : 0;
  default: return 0;
  }
}

void SEWindow::SetShading(SEExtShading* s) {
  m_pShading.reset(s && s->GetShadingType() != SEExtShading::kNone ? s : nullptr);
  if (s && !m_pShading)
    delete s;
}

void SEWindow::SetShading(const SEExtShading& s) {
  m_pShading.reset(s.GetShadingType() != SEExtShading::kNone ? new SEExtShading(s) : nullptr);
}

void SEWindow::DeleteShading() { m_pShading.reset(); }

bool SEWindow::IsUserInputShading() const {
  return m_pShading && (m_pShading->Acti != 0 || m_pShading->GetShadingType() == SEExtShading::kUserInput);
}

bool SEWindow::IsScSeasonDif() const {
  if (!m_pShading)
    return false;
  if (m_pShading->Acti != 0)
    return true;
  if (m_pShading->GetShadingType() == SEExtShading::kUserInput)
    return std::fabs(m_pShading->UserInput.GetSummerSC() - m_pShading->UserInput.GetWinterSC()) >= kSeasonScTol;
  return false;
}

bool SEWindow::IfFitSeasonDifSc(double maxSummer, double minWinter) const {
  if (!m_pShading || m_pShading->GetShadingType() != SEExtShading::kUserInput)
    return false;
  const double own = SEStructElement::GetSelfSC();
  return m_pShading->UserInput.GetSummerSC() * own <= maxSummer &&
         m_pShading->UserInput.GetWinterSC() * own >= minWinter;
}

double SEWindow::CalSideArea() const {
  if (!m_pBaywin)
    return 0.0;
  const double a = GetBaseArea();
  return (a * m_pBaywin->GetAddSurfacePerArea() - 2.0 * m_pBaywin->GetCurveArea() - a) / 2.0;
}

void SEWindow::SetBaywin(SEBaywinData* d) {
  m_pBaywin.reset(d);
  if (d)
    d->SetWindow(this);
}

void SEWindow::UnitConvert(double f) {
  SEOpening::UnitConvert(f);
  if (m_pShading)
    m_pShading->UnitConvert(f);
  m_shadeGeo.UnitConvert(f);
  if (m_pBaywin)
    m_pBaywin->UnitConvert(f);
  m_dBayDepth *= f;
}

double SEWindow::GetBayDepth() const { return m_pBaywin ? m_pBaywin->GetDepth() : m_dBayDepth; }

void SEWindow::TransformBy(const AcGeMatrix3d& m) {
  SEOpening::TransformBy(m);
  m_shadeGeo.TransformBy(m);
}

double SEWindow::GetEnvShadeCoef() const {
  // Not finite first: -inf lies below the marker's bound as well, and is no marker.
  if (!std::isfinite(m_fEnvShadeCoef))
    return std::nan("");
  if (IsEnvShadeCoefPending())
    return 1.0;
  return std::clamp(static_cast<double>(m_fEnvShadeCoef), 0.0, 1.0);
}

bool SEWindow::SetEnvShadeCoefF(const std::string& text) {
  if (text.empty())
    return false;
  m_fEnvShadeCoef = text.find(':') != std::string::npos ? kEnvPending : static_cast<float>(CoefOf(text));
  return true;
}

double SEWindow::EnvShadeCoefOfText(const std::string& text, int storeyNo, int o) {
  if (text.empty())
    return 1.0;
  std::string rest = text;
  const std::vector<std::string> parts = Split(text, "|");
  if (parts.size() >= 2) {
    const std::string key = StrFormat("%d层:", storeyNo);
    rest.clear();
    bool found = false;
    for (const std::string& p : parts) {
      const size_t at = p.find(key);
      if (at != std::string::npos) {
        rest = p.substr(at + key.size());
        found = true;
        break;
      }
    }
    if (!found)
      return 1.0;
  }
  if (!rest.empty() && rest[0] == '(') {
    if (o < Vesk::kEast || o > Vesk::kNorth || rest.size() < 2)
      return 1.0; // only the four facades are named in such a text
    const std::string inner = rest.substr(1, rest.size() - 2);
    const std::string name = kFacadeNames[o];
    bool found = false;
    for (const std::string& p : Split(inner, ";")) {
      const size_t at = p.find(name);
      if (at == std::string::npos)
        continue;
      const size_t after = at + name.size();
      rest = after < p.size() ? p.substr(after + CharLen(p, after)) : std::string();
      found = true;
      break;
    }
    if (!found)
      return 1.0;
  }
  return CoefOf(rest);
}

void SEWindow::GetEnvShadeCoefFromDb() {
  if (!IsEnvShadeCoefPending() || IsEmptyHandle())
    return;
  std::string text;
  AcDbDatabase* db = acdbWorkingDatabase();
  AcDbObjectId id;
  if (db && db->getAcDbObjectId(id, false, AcDbHandle(GetHandle().c_str())) == Acad::eOk)
    SEObject::WithEntity(id, [&](const AcDbEntity* e) {
      text = CPrWindow::GetEnvShadeCo(e);
      return 1;
    });
  const int storeyNo = GetStorey() ? GetStorey()->GetStoreyIndex() : 0;
  m_fEnvShadeCoef = static_cast<float>(EnvShadeCoefOfText(text, storeyNo, CalOrientType2()));
}

CScanner::TNextAction SEWindow::Scan(CBldgScanner& scanner) {
  if (scanner.OnWindowBegin(*this) == CScanner::kAbort || SEOpening::Scan(scanner) == CScanner::kAbort)
    return CScanner::kAbort;
  if (m_pShading && (scanner.OnExtShadingBegin(*m_pShading) == CScanner::kAbort ||
                     scanner.OnExtShadingEnd(*m_pShading) == CScanner::kAbort))
    return CScanner::kAbort;
  if (m_pBaywin && m_pBaywin->Scan(scanner) == CScanner::kAbort)
    return CScanner::kAbort;
  return scanner.OnWindowEnd(*this) == CScanner::kAbort ? CScanner::kAbort : CScanner::kContinue;
}
