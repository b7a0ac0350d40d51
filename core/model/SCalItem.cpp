// SCalItem.cpp - the weighted item: its values by type, its construction and its column and bridge
// questions.
//
// Values by type (GetValue), with what an item lacking the source gives:
//   0 K                   the K field
//   1, 2 D                the second value
//   3 SCz                 window item with SCw: second value / SCw; window item without SCw on a
//                         window element (types 3, 4, 19): the element's own SC; else second value
//   4 SCw                 window item with SCw: SCw; else 1.0
//   5 R                   construction: its check resistance; else 1/K (0 for K at or below 1e-6)
//   6, 7, 8 SRC SCJS SCJSw  window SC item of a window element (item type 0): the window's
//                         CalShadeRadRatio, CalShadeCoefJSz, CalShadeCoefJS; else 1.0
//   9 mass                construction: kg/m²; else 0
//   10 ρ                  construction: solar absorptance (corrected unless switched off); else 0
//   11 glass SC           construction and its window make-up: the glass SC; else 0
//   12 R of insulation    construction: R of its normal insulation layers; else 0
//   13 SHGC               construction: SCw × its SHGC; else 0
//   14 own SHGC           construction: its SHGC; else 0
#include "model/SCalItem.h"

#include "model/SEBuilding.h"
#include "model/SEEnclosure.h"
#include "model/SEStorey.h"
#include "model/SEColumn.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "library/CLinearThermalType.h"
#include "library/CompareFloat.h"
#include "library/TMatStruct.h"
#include "library/ThermalTol.h"
#include "settings/CVesStdSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"
#include "draftkernel/XCurveSegment.h"
#include "draftkernel/XPoly2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

bool g_bCalItemRouCorr = true;

IMPLEMENT_DYNAMIC(SCalItem, CObject)
IMPLEMENT_DYNAMIC(SCalWinSC, SCalItem)

namespace {

// The window item's SCw when it has one (above the zero tolerance).
const SCalWinSC* WinItemWithSCw(const SCalItem& item) {
  const auto* win = dynamic_cast<const SCalWinSC*>(&item);
  return win && win->m_dSCw > kTolThermalZero ? win : nullptr;
}

bool IsWindowKind(int kind) {
  return kind == SEEnclosure::kExtWindow || kind == SEEnclosure::kInnerWindow || kind == SEEnclosure::kClosedBalconyWindow;
}

} // namespace

SCalItem::SCalItem(const SCalItem& other) : CObject(other) { *this = other; }

SCalItem& SCalItem::operator=(const SCalItem& other) {
  if (this == &other)
    return *this;
  m_pStorey = other.m_pStorey;
  m_sName = other.m_sName;
  m_pElement = other.m_pElement;
  m_iType = other.m_iType;
  m_dK = other.m_dK;
  m_dValue2 = other.m_dValue2;
  m_dWeight = other.m_dWeight;
  m_iStructId = other.m_iStructId;
  m_orients = other.m_orients;
  m_linearThermals.Reset();
  for (int i = 0; i < other.m_linearThermals.Length(); ++i)
    m_linearThermals.Append(new SELinearThermal(other.m_linearThermals[i]));
  m_iSubIndex = other.m_iSubIndex;
  return *this;
}

double SCalItem::GetValue(TValueType type) const {
  switch (type) {
  case kValK: return m_dK;
  case kValD:
  case kValD2: return m_dValue2;
  case kValSCz: return GetValueSCz();
  case kValSCw: return GetValueSCw();
  case kValR: return GetValueR();
  case kValSRC: return GetSRC();
  case kValSCJS: return GetSCJS();
  case kValSCJSw: return GetSCJSw();
  case kValMass: return GetValueMass();
  case kValRou: return GetRou();
  case kValGlassSC: return GetGlassSC();
  case kValNormalInsR: return GetValueNHeatInsMatR();
  case kValSHGC: return GetValueSHGC();
  case kValSelfSHGC: return GetValueSelfSHGC();
  }
  return 1.0;
}

double SCalItem::GetValueSCz() const {
  if (const SCalWinSC* win = WinItemWithSCw(*this))
    return m_dValue2 / win->m_dSCw;
  if (dynamic_cast<const SCalWinSC*>(this) && m_pElement && IsWindowKind(m_pElement->GetEnclosureType()))
    return m_pElement->GetSelfSC();
  return m_dValue2;
}

double SCalItem::GetValueSCw() const {
  // A window whose device gives no coefficient keeps it unknown, so the means it enters are too.
  if (const auto* w = dynamic_cast<const SCalWinSC*>(this); w && std::isnan(w->m_dSCw))
    return w->m_dSCw;
  const SCalWinSC* win = WinItemWithSCw(*this);
  return win ? win->m_dSCw : 1.0;
}

double SCalItem::GetValueR() const {
  if (TMatStruct* st = GetStruct())
    return st->CalcCheckR();
  return m_dK > kTolThermalZero ? 1.0 / m_dK : 0.0;
}

namespace {
// The window of a window SC item made from an element (item type 0); null for any other item.
const SEWindow* ItemWindow(const SCalItem& item) {
  if (item.m_iType != SCalItem::kElement || !dynamic_cast<const SCalWinSC*>(&item))
    return nullptr;
  return dynamic_cast<const SEWindow*>(item.m_pElement);
}
} // namespace

double SCalItem::GetSRC() const {
  const SEWindow* w = ItemWindow(*this);
  return w ? w->CalShadeRadRatio() : 1.0;
}

double SCalItem::GetSCJS() const {
  const SEWindow* w = ItemWindow(*this);
  return w ? w->CalShadeCoefJSz() : 1.0;
}

double SCalItem::GetSCJSw() const {
  const SEWindow* w = ItemWindow(*this);
  return w ? w->CalShadeCoefJS() : 1.0;
}

double SCalItem::GetValueMass() const {
  TMatStruct* st = GetStruct();
  return st ? st->CalcWeightPerArea() : 0.0;
}

double SCalItem::GetRou() const {
  TMatStruct* st = GetStruct();
  return st ? st->GetRou(g_bCalItemRouCorr) : 0.0;
}

double SCalItem::GetGlassSC() const {
  TWorkSet* ws = GetWorkSet();
  TMatStruct* st = ws ? ws->m_structLib.GetStruct(m_iStructId, nullptr) : nullptr;
  if (!st)
    return 0.0;
  const CWinStructTrans* trans = ws->GetWinStructTrans(st->GetId());
  return trans ? trans->CalcGlsScValue(st->GetSC()) : 0.0;
}

double SCalItem::GetValueNHeatInsMatR() const {
  TMatStruct* st = GetStruct();
  return st ? st->CalcNormalInsMatR() : 0.0;
}

double SCalItem::GetValueSHGC() const {
  TMatStruct* st = GetStruct();
  return st ? GetValueSCw() * st->GetSHGC() : 0.0;
}

double SCalItem::GetValueSelfSHGC() const {
  TMatStruct* st = GetStruct();
  return st ? st->GetSHGC() : 0.0;
}

SEEnclosure* SCalItem::GetEnclosure() const {
  switch (m_iType) {
  case kElement:
  case kColumnStart:
  case kColumnEnd:
  case kColumnMid:
  case kGirder:
  case kLintel: return m_pElement;
  default: return nullptr;
  }
}

SEBuilding* SCalItem::GetBuilding() const { return m_pStorey ? m_pStorey->GetBuilding() : nullptr; }

TWorkSet* SCalItem::GetWorkSet() const {
  if (SEBuilding* b = GetBuilding())
    if (TWorkSet* ws = b->GetWorkSet())
      return ws;
  return GetCurWorkSetPtr();
}

TMatStruct* SCalItem::GetStruct() const {
  TWorkSet* ws = GetWorkSet();
  return ws ? ws->m_structLib.GetStruct(m_iStructId, nullptr) : nullptr;
}

bool SCalItem::IsCount1() const {
  if (m_iType == kCount1)
    return true;
  if (m_iType != kElement || !m_pElement || m_pElement->HasFeature(SEEnclosure::kBayWindowPart))
    return false;
  const Vesk::OrientType o = m_pElement->CalOrientType1();
  return o == Vesk::kUp || o == Vesk::kDown;
}

bool SCalItem::TypeIsSameAs(const SCalItem& other) const {
  return m_iType == other.m_iType || (IsColu() && other.IsColu());
}

bool SCalItem::IsSameStructWith(const SCalItem& other) const {
  return m_iStructId == other.m_iStructId && CompareFloat(m_dK, other.m_dK, 3) == 0;
}

bool SCalItem::HasExR_Insulate_HaiNan() const {
  TMatStruct* st = GetStruct();
  return st && m_orients.GetOrientCount() > 0 && st->GetExR_Insulate_HaiNan(m_orients.Get1stOrient()) > kTolThermalZero;
}

bool SCalItem::IsLongColu(double limit) const {
  const auto* wall = IsColu() ? dynamic_cast<const SEWall*>(m_pElement) : nullptr;
  if (!wall)
    return false;
  const SEColumn* column = nullptr;
  double along = 0.0;
  if (m_iType == kColumnStart) {
    along = wall->GetColuSLength();
    column = wall->GetStartColumn();
  } else if (m_iType == kColumnEnd) {
    along = wall->GetColuELength();
    column = wall->GetEndColumn();
  } else {
    along = wall->GetColuMidLength(m_iSubIndex);
    const auto& mids = wall->GetMidColumnLst();
    if (m_iSubIndex >= 0 && m_iSubIndex < static_cast<int>(mids.size()))
      column = mids[m_iSubIndex];
  }
  if (CompareFloat(along, limit, 2) > 0)
    return true;
  // The part of the column inside the wall may be short while the column itself is long.
  if (!column)
    return false;
  const XPoint dir = wall->GetEndPoint() - wall->GetStartPoint();
  if (dir.Length2d() < kTolThermalZero)
    return false;
  return CompareFloat(ColumnExtentAlong(column->GetOutline(), dir), limit, 2) > 0;
}

bool SCalItem::IsLongColu() const { return IsLongColu(CVesStdSetting::g_stdSet.GetColumnLen()); }

double SCalItem::ColumnExtentAlong(const XPoly2D& outline, const XPoint& wallDir) {
  const std::vector<XCurveSegment> curves = outline.GetSegments();
  const bool circle = !curves.empty() && std::all_of(curves.begin(), curves.end(), [&](const XCurveSegment& c) {
    return c.IsArc() && c.Center().IsEqual2d(curves.front().Center()) &&
           std::fabs(c.Radius() - curves.front().Radius()) <= kTolThermalZero;
  });
  if (circle)
    return 2.0 * curves.front().Radius();
  XPoly2D pieces(outline);
  pieces.Disperse(30);
  const double wallAngle = wallDir.Angle2d();
  double best = 0.0;
  for (const XCurveSegment& seg : pieces.GetSegments()) {
    const XPoint d = seg.EndPoint() - seg.StartPoint();
    // The angle turned from the piece to the wall, in [0, 2π); one beyond π is taken as π minus it.
    double a = std::fmod(wallAngle - d.Angle2d() + 2.0 * std::numbers::pi, 2.0 * std::numbers::pi);
    if (a > std::numbers::pi)
      a = std::numbers::pi - a;
    best = std::max(best, d.Length2d() * std::cos(a));
  }
  return best;
}

double SCalItem::GetLinearThermalHeat() const {
  double heat = 0.0;
  for (int i = 0; i < m_linearThermals.Length(); ++i)
    heat += m_linearThermals[i].GetLinearThermalHeat();
  return heat;
}

void SCalItem::MultiplyLinearThermalsBy(int n) {
  for (int i = 0; i < m_linearThermals.Length(); ++i) {
    SELinearThermal& bridge = m_linearThermals[i];
    if (CLinearThermalType(bridge.GetType()).CanMultiply())
      bridge.SetCount(bridge.GetCount() * static_cast<unsigned>(n));
  }
}
