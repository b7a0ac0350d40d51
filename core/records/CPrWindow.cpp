// CPrWindow.cpp - the window data part, coefficients, shading type and window predicates.
#include "records/CPrWindow.h"

#include "records/COpeningXrecData.h"
#include "records/CPrRoof.h"
#include "records/CPrThermoObject.h"
#include "records/QelPrWindow.h"

#include "base/AdsOut.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/QelLouver.h"
#include "draftkernel/RBList.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbCurtainWall.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

namespace {
constexpr const char* kCurtainKey = "VESK_WIN_IS_CURTAIN";
constexpr const char* kValidAreaKey = "VESK_WIN_VALIDAREACO";
constexpr const char* kGlassKey = "VESK_WIN_GLASSCO";
constexpr const char* kInShadeKey = "VESK_WIN_INNERSHADECO";
constexpr const char* kEnvShadeKey = "VESK_WIN_ENV_SHADE_CO";
constexpr const char* kSkylightLayerKey = "建筑-门窗-天窗";
constexpr int kBayWindowKind = 4;
enum { kSlabShading = 1, kShutterShading = 2, kInputShading = 3 };

template <class F>
void ChangeWindow(AcDbEntity* entity, F change) {
  ChangeRecord<QelPrWindow, tagPrWindow>(entity, change);
}

tagPrWindow ReadWindow(const AcDbEntity* entity) { return ReadRecord<QelPrWindow, tagPrWindow>(entity); }

// One device of the shading record: read fresh (from the window object while the object store is
// selected), or written on its own.
template <class Part>
Part ReadPart(const AcDbEntity* entity, Part SEExtShading::*part) {
  Part p;
  if (!CPrBase::g_iOldVer)
    QelPrWindow::ReadField(entity, [&](const QelPrWindow& o) { p = o.m_ExtShade.*part; });
  else
    p.GetDataFrom(entity);
  return p;
}

template <class Part>
void WritePart(AcDbEntity* entity, Part SEExtShading::*part, const Part& p) {
  if (!CPrBase::g_iOldVer)
    QelPrWindow::WriteField(entity, [&](QelPrWindow& o) { o.m_ExtShade.*part = p; });
  else
    p.SetDataTo(entity);
}

int TestById(AcDbObjectId id, int (*test)(const AcDbEntity*)) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
    return false;
  const int result = test(entity);
  entity->close();
  return result;
}

// The outline of a circle or lightweight polyline, and whether it is a closed simple one.
bool SimpleClosedOutline(const AcDbEntity* entity, bool& isOutline) {
  isOutline = true;
  if (const AcDbPolyline* pline = AcDbPolyline::cast(entity)) {
    XPoly2D outline;
    if (!PolyConvert(pline, outline))
      return false;
    return outline.IsClosed() && !outline.IsSelfIntersect();
  }
  if (AcDbCircle::cast(entity))
    return true; // a circle is closed and never crosses itself
  isOutline = false;
  return false;
}

int HasShadingType(const AcDbEntity* entity, int type) {
  return CPrWindow::IsCanShading(entity) && CPrWindow::GetShadingType(entity) == type;
}
int IsSlab(const AcDbEntity* e) { return HasShadingType(e, kSlabShading); }
int IsShutter(const AcDbEntity* e) { return HasShadingType(e, kShutterShading); }
int IsInput(const AcDbEntity* e) { return HasShadingType(e, kInputShading); }
} // namespace

void tagPrWindow::ClearData() {
  m_ExtShade.ClearData();
  m_dValidAreaCo = 1.0;
  m_dGlassCo = 1.0;
  m_dInShadeCo = 1.0;
}

void tagPrWindow::_GetDataFrom(const AcDbEntity* entity) {
  m_ExtShade.GetDataFrom(entity);
  CPrBase::GetRefValue(entity, kValidAreaKey, m_dValidAreaCo);
  CPrBase::GetRefValue(entity, kGlassKey, m_dGlassCo);
  CPrBase::GetRefValue(entity, kInShadeKey, m_dInShadeCo);
  CPrBase::GetRefValue(entity, kEnvShadeKey, m_sEnvShadeCo);
}

void tagPrWindow::_SetDataTo(AcDbEntity* entity) const {
  m_ExtShade.SetDataTo(entity);
  CPrBase::SetRefValue(entity, kValidAreaKey, m_dValidAreaCo);
  CPrBase::SetRefValue(entity, kGlassKey, m_dGlassCo);
  CPrBase::SetRefValue(entity, kInShadeKey, m_dInShadeCo);
  CPrBase::SetRefValue(entity, kEnvShadeKey, m_sEnvShadeCo);
}

void CPrWindow::ClearData() {
  CPrOpening::ClearData();
  tagPrWindow::ClearData();
}

void CPrWindow::GetDataFrom(const AcDbEntity* entity) {
  CPrOpening::GetDataFrom(entity);
  tagPrWindow::_GetDataFrom(entity);
}

void CPrWindow::SetDataTo(AcDbEntity* entity) const {
  CPrOpening::SetDataTo(entity);
  tagPrWindow::_SetDataTo(entity);
}

int CPrWindow::GetIsCurtain(const AcDbEntity* entity) {
  int on = 0;
  CPrBase::GetRefValue(entity, kCurtainKey, on);
  return on;
}

void CPrWindow::SetIsCurtain(AcDbEntity* entity, int on) { CPrBase::SetRefValue(entity, kCurtainKey, on); }

std::string CPrWindow::GetEnvShadeCo(const AcDbEntity* entity) {
  std::string co;
  CPrBase::GetRefValue(entity, kEnvShadeKey, co);
  return co;
}

void CPrWindow::SetEnvShadeCo(AcDbEntity* entity, const std::string& co) {
  CPrBase::SetRefValue(entity, kEnvShadeKey, co);
}

double CPrWindow::GetValidAreaCo(const AcDbEntity* entity) { return ReadWindow(entity).m_dValidAreaCo; }
void CPrWindow::SetValidAreaCo(AcDbEntity* entity, const double& co) {
  ChangeWindow(entity, [&](tagPrWindow& d) { d.m_dValidAreaCo = co; });
}
double CPrWindow::GetGlassCo(const AcDbEntity* entity) { return ReadWindow(entity).m_dGlassCo; }
void CPrWindow::SetGlassCo(AcDbEntity* entity, const double& co) {
  ChangeWindow(entity, [&](tagPrWindow& d) { d.m_dGlassCo = co; });
}
double CPrWindow::GetInShadeCo(const AcDbEntity* entity) { return ReadWindow(entity).m_dInShadeCo; }
void CPrWindow::SetInShadeCo(AcDbEntity* entity, const double& co) {
  ChangeWindow(entity, [&](tagPrWindow& d) { d.m_dInShadeCo = co; });
}

int CPrWindow::GetShadingType(const AcDbEntity* entity) {
  if (!CPrBase::g_iOldVer) {
    int type = 0;
    QelPrWindow::ReadField(entity, [&](const QelPrWindow& o) { type = o.m_ExtShade.Type; });
    return type;
  }
  COpeningXrecData xrec;
  return xrec.GetFrom(entity) ? xrec.m_iShadingType : 0;
}

void CPrWindow::SetShadingType(AcDbEntity* entity, SEExtShading::ShadingType type) {
  if (!CPrBase::g_iOldVer) {
    QelPrWindow::WriteField(entity, [&](QelPrWindow& o) {
      if (type != SEExtShading::kNone)
        o.m_ExtShade.SetDefaultIfAll0();
      o.m_ExtShade.Type = type;
    });
    return;
  }
  COpeningXrecData xrec;
  xrec.GetFrom(entity);
  xrec.m_iShadingType = type;
  xrec.SetTo(entity);
  if (type == SEExtShading::kNone)
    return;
  CPrExtShadeData shade;
  GetExtShade(entity, shade);
  shade.SetDefaultIfAll0();
  shade.Type = type;
  SetExtShade(entity, shade);
}

void CPrWindow::GetExtShade(const AcDbEntity* entity, CPrExtShadeData& shade) {
  if (!CPrBase::g_iOldVer)
    QelPrWindow::ReadField(entity, [&](const QelPrWindow& o) { shade = o.m_ExtShade; });
  else
    shade.GetDataFrom(entity);
}

void CPrWindow::SetExtShade(AcDbEntity* entity, const CPrExtShadeData& shade) {
  if (!CPrBase::g_iOldVer)
    QelPrWindow::WriteField(entity, [&](QelPrWindow& o) { o.m_ExtShade = shade; });
  else
    shade.SetDataTo(entity);
}

void CPrWindow::GetExtShading(const AcDbEntity* entity, SEExtShading& device) {
  CPrExtShadeData shade;
  GetExtShade(entity, shade);
  shade.CopyTo(device);
}

void CPrWindow::GetSlabShading(const AcDbEntity* entity, SESlabShading& slab) {
  slab = ReadPart(entity, &CPrExtShadeData::Slab);
}
void CPrWindow::SetSlabShading(AcDbEntity* entity, const SESlabShading& slab) {
  WritePart(entity, &CPrExtShadeData::Slab, CPrSlabShading(slab));
}
void CPrWindow::GetShutShading(const AcDbEntity* entity, SEShutterShading& shutter) {
  shutter = ReadPart(entity, &CPrExtShadeData::Shutter);
}
void CPrWindow::SetShutShading(AcDbEntity* entity, const SEShutterShading& shutter) {
  WritePart(entity, &CPrExtShadeData::Shutter, CPrShutterShading(shutter));
}
void CPrWindow::GetInputShading(const AcDbEntity* entity, SEUserInputShading& user) {
  user = SEUserInputShading(ReadPart(entity, &CPrExtShadeData::UserInput));
}
void CPrWindow::SetInputShading(AcDbEntity* entity, const SEUserInputShading& user) {
  WritePart(entity, &CPrExtShadeData::UserInput, CPrUserInputShading(user));
}

int CPrWindow::IsWindow(const AcDbEntity* entity) {
  if (entity == nullptr)
    return false;
  if (TDbCurtainWall::cast(entity))
    return true;
  if (const TDbOpening* opening = TDbOpening::cast(entity)) {
    const int kind = opening->GetKind();
    return kind >= 1 && kind <= 6;
  }
  if (TDbCornerWin::cast(entity) || QelLouver::cast(entity))
    return true;
  if (AcDbCircle::cast(entity) || AcDbPolyline::cast(entity))
    if (IsLouver(entity))
      return true;
  if (const TDbWall* wall = TDbWall::cast(entity))
    if (wall->GetWindowFlag() != 0)
      return true;
  const int usage = CPrThermoObject::GetFaceUsageByEntity(entity, true);
  if (usage == CPrThermoObject::kGlassCurtain || usage == CPrThermoObject::kSkylight ||
      usage == CPrThermoObject::kWindow)
    return true;
  return CPrRoof::GetBordType(entity) == 3;
}

int CPrWindow::IsLouver(const AcDbEntity* entity) {
  if (entity == nullptr)
    return false;
  bool isOutline = false;
  const bool simple = SimpleClosedOutline(entity, isOutline);
  return isOutline && simple && entity->layer() == LayerKey2Name(kSkylightLayerKey, 1);
}

int CPrWindow::IsLouver(const ads_name name) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, name) != Acad::eOk)
    return false;
  return TestById(id, [](const AcDbEntity* e) { return CPrWindow::IsLouver(e); });
}

int CPrWindow::DefineLouver(const ads_name name) {
  AcDbObjectId id;
  const bool haveId = acdbGetObjectId(id, name) == Acad::eOk && !id.isNull();
  if (haveId) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
      return false;
    bool isOutline = false;
    const bool simple = SimpleClosedOutline(entity, isOutline);
    entity->close();
    if (!isOutline || !simple)
      return false;
  }
  if (!haveId) {
    adsout << "\n无效实体";
    return false;
  }
  const AcDbObjectId layer = InitStdLayer(kSkylightLayerKey, 1);
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) {
    adsout << "\n不能打开写";
    return false;
  }
  const bool moved = entity->setLayer(layer, true) == Acad::eOk;
  entity->close();
  return moved;
}

int CPrWindow::IsBayWindow(const AcDbEntity* entity) {
  if (const TDbOpening* opening = TDbOpening::cast(entity))
    return opening->GetKind() == kBayWindowKind;
  return TDbCornerWin::cast(entity) != nullptr;
}

int CPrWindow::IsCanShading(const AcDbEntity* entity) {
  if (!IsWindow(entity) || IsLouver(entity))
    return false;
  const int usage = CPrThermoObject::GetFaceUsageByEntity(entity, true);
  return usage != CPrThermoObject::kRoof && usage != CPrThermoObject::kSkylight &&
         usage != CPrThermoObject::kWindow;
}

int CPrWindow::IsCanShading(AcDbObjectId id) {
  return TestById(id, [](const AcDbEntity* e) { return CPrWindow::IsCanShading(e); });
}
int CPrWindow::IsSlabShading(const AcDbEntity* entity) { return IsSlab(entity); }
int CPrWindow::IsSlabShading(AcDbObjectId id) { return TestById(id, &IsSlab); }
int CPrWindow::IsShutShading(const AcDbEntity* entity) { return IsShutter(entity); }
int CPrWindow::IsShutShading(AcDbObjectId id) { return TestById(id, &IsShutter); }
int CPrWindow::IsInputShading(const AcDbEntity* entity) { return IsInput(entity); }
int CPrWindow::IsInputShading(AcDbObjectId id) { return TestById(id, &IsInput); }

int CPrWindow::IsAllCanShading(const AcDbObjectIdArray& ids) {
  return CPrBase::IsAllSame(ids, [](const AcDbEntity* e) { return CPrWindow::IsCanShading(e); });
}
int CPrWindow::IsAllSlabShading(const AcDbObjectIdArray& ids) { return CPrBase::IsAllSame(ids, &IsSlab); }
int CPrWindow::IsAllShutShading(const AcDbObjectIdArray& ids) { return CPrBase::IsAllSame(ids, &IsShutter); }
int CPrWindow::IsAllInputShading(const AcDbObjectIdArray& ids) { return CPrBase::IsAllSame(ids, &IsInput); }

int CPrWindow::IsNotReadOnlyShading(const AcDbEntity* entity) { return CPrExtShadeData::GetName(entity).empty(); }

int CPrWindow::IsReadOnlyShading(AcDbObjectId id) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
    return true;
  const int readOnly = !IsNotReadOnlyShading(entity);
  entity->close();
  return readOnly;
}

int CPrWindow::IsReadOnlyShading(const AcDbObjectIdArray& ids) {
  return !CPrBase::IsAllSame(ids, [](const AcDbEntity* e) { return CPrWindow::IsNotReadOnlyShading(e); });
}

resbuf* CPrWindow::ExtShadingMask() {
  // RBList takes (code, value) pairs; the -3 item (extended data follows) has no value and is
  // linked in by hand.
  RBList head(-4, "<or", RTDXF0, "QEL_OPENING,QEL_CORNER_WINDOW", -4, "<and", RTDXF0, "QEL_WALL", 74, 20, -4, "and>",
              -4, "<and", RTDXF0, "POLYLINE");
  RBList tail(1001, "VESK_FACE_USAGE", -4, "and>", -4, "or>");
  if (head.IsEmpty() || tail.IsEmpty())
    return nullptr;
  resbuf* chain = head.Release();
  resbuf* last = chain;
  while (last->rbnext != nullptr)
    last = last->rbnext;
  last->rbnext = acutNewRb(-3);
  last->rbnext->rbnext = tail.Release();
  return chain;
}
