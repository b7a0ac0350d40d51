// RectEditCommands.cpp - CPBH, SXBL, KQCS and JWDC1.
#include "RectEditCommands.h"

#include "BridgeModes.h"
#include "BridgeParams.h"
#include "CDlgBorderType.h"
#include "LinearHeatTransferCalc.h"
#include "MaterialRect.h"
#include "QelLinearHeatTranBaseline.h"

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/EntitySelection.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/STemperatureField.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbRect.h"
#include "draftkernel/XLine.h"
#include "draftkernel/XPushPrec.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/HostFrame.h"

#include "cad/EdCommandLine.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbOpened.h"
#include "cad/AcDbPoint.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCoordSys.h"
#include "cad/EdPrompts.h"

#include "base/AdsOut.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Commands that select material rectangles and change them in place, or compute heat flow from
// them. The editing commands ask for a value by prompt or dialog, select through the material
// filter and then write to the rectangles. The numbering counter and the output scale live here
// between calls, so a command proposes what the last one left. CmdJWDC1 goes further: it writes
// the air values, fills and solves a temperature field, and subtracts the flow through the plain
// parts at the baselines from the section's flow.
int g_counter = 0;
// A negative value means no scale is known yet; CmdSXBL then fetches one before it prompts.
double g_scale = -1.0;

// Owns a result buffer chain and releases it on every way out of a command. It must not be copied,
// since both copies would release the same chain.
struct FilterList {
  resbuf* rb;
  ~FilterList() { acutRelRb(rb); }
};

// Runs `f` on every rectangle of the set that opens for write.
template <class F> void ForEachRect(const PickSet& set, F f) {
  for (AcDbObjectId id : set.GetIds()) {
    AcDbEntity* raw = nullptr;
    // An entity that cannot be opened for write, for example on a locked layer, is passed over and
    // the rest go on.
    if (acdbOpenObject(raw, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    AcDbOpened<AcDbEntity> ent(raw);
    if (TDbRect* rect = TDbRect::cast(ent.get()))
      f(*rect);
  }
}

// A point of the user coordinate system in the world.
XPoint UcsToWorld(const XPoint& p) {
  const ads_point in = {p.x, p.y, p.z};
  ads_point out;
  resbuf from{};
  resbuf to{};
  // The codes 1 and 0 stand for the current user system and the world system, and the zero
  // argument of acedTrans marks the input as a point, so the origin's shift is applied as well. If
  // the conversion fails, the point comes back unconverted.
  from.restype = RTSHORT;
  from.resval.rint = 1;
  to.restype = RTSHORT;
  to.resval.rint = 0;
  if (acedTrans(in, &from, &to, 0, out) != RTNORM)
    return p;
  return XPoint(out[0], out[1], out[2]);
}

// Sets the kind of every side of the rectangle the point lies on (both sides at a corner).
void SetPickedSides(TDbRect& rect, const XPoint& p, int kind) {
  // The corners are rebuilt from centre and size. With fabs, the lower left corner stays lower
  // left even for a negative size: centre (100, 50) and size 40 by 20 give (80, 40) to (120, 60).
  const XPoint c = rect.GetCenter();
  const double hx = std::fabs(rect.GetSizeX()) / 2.0;
  const double hy = std::fabs(rect.GetSizeY()) / 2.0;
  const XPoint ll(c.x - hx, c.y - hy), lr(c.x + hx, c.y - hy), ul(c.x - hx, c.y + hy), ur(c.x + hx, c.y + hy);
  // The side's present boundary comes in as a copy and only its kind is replaced, so its other
  // values are written back unchanged.
  auto retype = [&](const XLine& side, SBoundarySpec spec, auto set) {
    if ((p & side) != 3)
      return;
    spec.m_nKind = kind;
    (rect.*set)(spec);
  };
  retype(XLine(ll, lr), rect.GetBottomBound(), &TDbRect::SetBottomBound);
  retype(XLine(ul, ur), rect.GetTopBound(), &TDbRect::SetTopBound);
  retype(XLine(ll, ul), rect.GetLeftBound(), &TDbRect::SetLeftBound);
  retype(XLine(lr, ur), rect.GetRightBound(), &TDbRect::SetRightBound);
}

} // namespace

int GetRectNumberCounter() { return g_counter; }
double GetRectOutputScale() { return g_scale; }
void ResetRectEditCommands() {
  g_counter = 0;
  g_scale = -1.0;
}

void CmdCPBH() {
  char prompt[96];
  std::snprintf(prompt, sizeof prompt, "\n 输入起始编号<%d>:", g_counter);
  int value = 0;
  const int rc = acedGetInt(prompt, &value);
  // Enter alone gives RTNONE and keeps the number shown in the prompt; any other result, such as a
  // cancel, ends the command with the counter unchanged.
  if (rc == RTNORM)
    g_counter = value;
  else if (rc != RTNONE)
    return;
  FilterList filter{MatRectFilter()};
  PickSet set;
  if (SelectEntities("\n 选择要修改的材料块:", set, filter.rb) != RTNORM)
    return;
  // The counter moves on only for rectangles really written, so skipped entities leave no gap.
  // Starting at 5 with three rectangles gives 5, 6 and 7, and the next call proposes 8.
  ForEachRect(set, [](TDbRect& rect) {
    rect.SetBlockIndex(static_cast<unsigned>(g_counter));
    ++g_counter;
  });
}

void CmdSXBL() {
  // The first call takes the scale from GetPScale, or 50 if that answers false. It is kept even if
  // the prompt below is cancelled.
  if (g_scale < 0.0 && !GetPScale(g_scale))
    g_scale = 50.0;
  char prompt[96];
  std::snprintf(prompt, sizeof prompt, "\n 输入出图比例<%g>:", g_scale);
  double value = 0.0;
  const int rc = acedGetReal(prompt, &value);
  if (rc == RTNORM)
    g_scale = value;
  else if (rc != RTNONE)
    return;
  FilterList filter{MatRectFilter()};
  PickSet set;
  if (SelectEntities("\n选择材料块:", set, filter.rb) != RTNORM)
    return;
  const double scale = g_scale;
  ForEachRect(set, [scale](TDbRect& rect) { rect.SetPScale(scale); });
}

void CmdKQCS() {
  CDlgBorderOfMatRect dlg(acedGetAcadFrame());
  if (dlg.DoModal() != IDOK)
    return;
  FilterList filter{MatRectFilter()};
  PickSet set;
  if (SelectEntities("\n选择要修改的材料块:", set, filter.rb) != RTNORM)
    return;
  ApplyAirParameters(set.GetIds(), CDlgBorderOfMatRect::Values());
}

void CmdRQBJ() {
  CDlgBorderType dlg(acedGetAcadFrame());
  {
    // The override is needed only while the dialog template is loaded, so the block ends it before
    // the picking starts.
    CAcModuleResourceOverride resources;
    dlg.Create(CDlgBorderType::IDD, acedGetAcadFrame());
  }
  // The dialog is modeless and would hold the keyboard; the focus goes back to the drawing so that
  // input reaches the prompt.
  if (CWnd* view = acedGetAcadDwgView())
    view->SetFocus();
  FilterList filter{MatRectFilter()};
  for (;;) {
    AcDbObjectId id;
    XPoint picked;
    if (SelectEntity1("\n 选择要设置的矩形边界<退出>:", id, picked, filter.rb) != RTNORM)
      break;
    // Read again after each pick, so a kind changed in the dialog between two picks takes effect
    // at once. If the user has closed the window, the last kind read stays in use.
    if (dlg.GetSafeHwnd() != nullptr)
      dlg.UpdateData(true);
    // Picks come in user coordinates while the rectangle's sides are compared in world
    // coordinates.
    const XPoint p = UcsToWorld(picked);
    AcDbEntity* raw = nullptr;
    if (acdbOpenObject(raw, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    AcDbOpened<AcDbEntity> ent(raw);
    if (TDbRect* rect = TDbRect::cast(ent.get()))
      SetPickedSides(*rect, p, dlg.m_nKind);
  }
  dlg.SaveKind();
  if (dlg.GetSafeHwnd() != nullptr)
    dlg.DestroyWindow();
}

void CmdJWDC1() {
  {
    CDlgBorderOfMatRect dlg(acedGetAcadFrame());
    if (dlg.DoModal() != IDOK)
      return;
  }
  const SAirValues air = CDlgBorderOfMatRect::Values();
  const double dT = air.inTemp - air.outTemp;
  // Written as a negation so that a difference that is not a number also ends the command. Inside
  // has to be at least one degree warmer than outside, which also keeps the divisions by dT below
  // away from zero.
  if (!(dT >= 1.0))
    return;

  // Baselines are plain lines on the baseline layer or the baseline entities that CRJX and XZJX
  // draw (these with their own band, as XXCR takes them).
  const std::string baseLayer = LayerKey2Name(kHBBaselineLayerKey);
  // The -4 items bracket three alternatives: a QEL_RECT whose group 70 says material, a LINE on
  // the baseline layer, or a baseline entity.
  FilterList pickFilter{acutBuildList(-4, "<or", -4, "<and", RTDXF0, "QEL_RECT", 70, TDbRect::kMaterial, -4, "and>",
                                      -4, "<and", RTDXF0, "LINE", 8, baseLayer.c_str(), -4, "and>", RTDXF0,
                                      "QEL_LHT_BASLINE", -4, "or>", 0)};
  PickSet picked;
  if (SelectEntities("\nSelect Material Blocks and baseline:", picked, pickFilter.rb) != RTNORM || picked.IsEmpty())
    return;
  FilterList lineFilter{acutBuildList(RTDXF0, "LINE", 8, baseLayer.c_str(), 0)};
  const PickSet lines = picked.BaseFilter(lineFilter.rb);
  FilterList baselineFilter{acutBuildList(RTDXF0, "QEL_LHT_BASLINE", 0)};
  const PickSet baselines = picked.BaseFilter(baselineFilter.rb);
  // The filter admits only three kinds, so what is neither a line nor a baseline entity is a
  // rectangle.
  PickSet rects;
  for (AcDbObjectId id : picked.GetIds())
    if (!lines.Has(id) && !baselines.Has(id))
      rects.Add(id);

  // The air values must be in the rectangles before the field is filled from them. They stay there
  // even if the calculation then stops.
  ApplyAirParameters(rects.GetIds(), air);
  STemperatureField::g_eSolveType = 2;
  auto field = std::make_unique<STemperatureField>();
  int rotated = 0;
  FillFieldFromRects(*field, rects, rotated);
  // One rotated rectangle is enough to give up the calculation, since the field would lack a
  // correct picture of the section.
  if (rotated > 0) {
    adsout << "\n 注意：不支持旋转过的材料块!";
    EdSetCommandFailed();
    return;
  }
  try {
    if (!field->CalFieldT(true)) {
      adsout << "\n 计算失败!";
      EdSetCommandFailed();
      return;
    }
    const double qout = field->CalQout();
    const double qin = field->CalQin();
    adsout << "\n放热量(W)=" << qout << ";  吸热量(W)=" << qin;
    adsout << "\n单元格数目=" << field->GetCellNum();
    LinearHeatTransferCalc::WriteCellTemperatures(*field);

    // A section without an inside-air side has no inner surface: no temperature and no mark.
    XPoint where;
    const double tmin = field->CalTmin(true, where);
    if (std::isfinite(tmin)) {
      auto* mark = new AcDbPoint(where.AsPoint());
      InitStdLayer(kHBResultLayerKey);
      mark->setLayer(LayerKey2Name(kHBResultLayerKey).c_str());
      // A null id means that the drawing did not take the point over, so it still belongs to this
      // code and has to be deleted here.
      if (AddToModelSpace(mark).isNull())
        delete mark;
      adsout << "\n内表面最低温度(°C)=" << tmin;
    } else {
      adsout << "\n内表面最低温度(°C)=－";
    }

    double q1 = 0.0;
    bool counted = false;
    for (AcDbObjectId id : lines.GetIds()) {
      AcDbEntity* raw = nullptr;
      if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk)
        continue;
      AcDbOpened<AcDbEntity> ent(raw);
      const AcDbLine* line = AcDbLine::cast(ent.get());
      if (line == nullptr)
        continue;
      const AcGePoint3d a = line->startPoint();
      const AcGePoint3d b = line->endPoint();
      // Both tests compare coordinates within the tolerance, and horizontal is tried first, so a
      // line too short to have a direction counts as horizontal. Slanted lines are reported and
      // skipped.
      const bool horizontal = std::fabs(a.y - b.y) < _angSnap;
      const bool vertical = !horizontal && std::fabs(a.x - b.x) < _angSnap;
      if (!horizontal && !vertical) {
        adsout << "\n基线必须水平或垂直!";
        continue;
      }
      const XPoint m((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
      // A plain line has no range of its own, so the band reaches 500 units to either side of its
      // midpoint: a horizontal line at y = 1000 is measured from 500 to 1500.
      const XPoint lower = horizontal ? XPoint(m.x, m.y - 500.0, m.z) : XPoint(m.x - 500.0, m.y, m.z);
      const XPoint upper = horizontal ? XPoint(m.x, m.y + 500.0, m.z) : XPoint(m.x + 500.0, m.y, m.z);
      const double r = BandResistance(*field, m, upper, lower, horizontal);
      // The limit keeps 1 / r finite and also drops a negative or undefined resistance; such a
      // line adds nothing and does not set counted.
      if (r > 1e-9) {
        adsout << "\n主体K(W/m2)=" << 1.0 / r;
        // Flow is temperature difference times length over resistance, with the length scaled by
        // 0.001: dT = 30, length 2000 and r = 2 add 30 to q1.
        q1 += std::fabs(dT) * std::hypot(b.x - a.x, b.y - a.y) * 0.001 / r;
        counted = true;
      }
    }
    for (AcDbObjectId id : baselines.GetIds()) {
      AcDbEntity* raw = nullptr;
      if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk)
        continue;
      AcDbOpened<AcDbEntity> ent(raw);
      if (const auto* baseline = QelLinearHeatTranBaseline::cast(ent.get()))
        counted = LinearHeatTransferCalc::AddPlainPartFlow(*baseline, *field, std::fabs(dT), q1) || counted;
    }
    // The coefficient is the mean of the inward and outward flows, less q1, per degree. Flows of
    // 62 and 58 with q1 = 30 and dT = 30 give (60 - 30) / 30 = 1.
    adsout << "\n平板传热量(W)=" << q1;
    // Without a plain part the section's whole flow would pass for Ψ: none is given.
    if (!counted)
      adsout << kNoPlainPart << kPsiUnknown;
    else
      adsout << "\n线性传热系数(W/m)=" << ((std::fabs(qin) + std::fabs(qout)) * 0.5 - std::fabs(q1)) / std::fabs(dT);
  } catch (...) {
    adsout << "\n发生重大错误!";
  }
}
