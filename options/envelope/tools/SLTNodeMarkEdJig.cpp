// SLTNodeMarkEdJig.cpp - dragging and placing thermal bridge node marks.
#include "tools/SLTNodeMarkEdJig.h"

#include "tools/CLTNodeMarkDlg.h"
#include "tools/ModelessDlgGuard.h"

#include "library/Poly6Line.h"

#include "cad/AcDbCircle.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCoordSys.h"
#include "cad/EdPrompts.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "draftkernel/StdAngle.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbSymbIndexPointer.h"
#include "draftkernel/XPoly2D.h"
#include "ui/HostFrame.h"

#include "base/AdsOut.h"

#include <cmath>

namespace {

// The circle shown while the range is dragged starts this small (drawing units).
constexpr double kStartRadius = 0.001;
constexpr const char* kMarkLayer = "建筑-注释";

// A point or a direction (disp 1) of the user coordinate system in the world.
XPoint UcsToWorld(const XPoint& p, int disp = 0) {
  const ads_point in = {p.x, p.y, p.z};
  ads_point out = {p.x, p.y, p.z};
  // In these type codes 1 means the user coordinate system and 0 the world. If acedTrans fails,
  // the input comes back unchanged.
  resbuf from{}, to{};
  from.restype = RTSHORT;
  from.resval.rint = 1;
  to.restype = RTSHORT;
  to.resval.rint = 0;
  if (acedTrans(in, &from, &to, disp, out) != RTNORM)
    return p;
  return XPoint(out[0], out[1], out[2]);
}

// The jig keeps its node in world coordinates, while the drag's base point and the selection
// polygon are handed over in user coordinates.
XPoint WorldToUcs(const XPoint& p) {
  const ads_point in = {p.x, p.y, p.z};
  ads_point out = {p.x, p.y, p.z};
  resbuf from{}, to{};
  from.restype = RTSHORT;
  from.resval.rint = 0;
  to.restype = RTSHORT;
  to.resval.rint = 1;
  if (acedTrans(in, &from, &to, 0, out) != RTNORM)
    return p;
  return XPoint(out[0], out[1], out[2]);
}

// Heights are ignored, so a difference in z does not enlarge a range or a text length.
double PlanDistance(const XPoint& a, const XPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

SLTNodeMarkEdJig::SLTNodeMarkEdJig(CLTNodeMarkDlg& dlg)
    : m_pSymbol(std::make_unique<TDbSymbIndexPointer>()),
      m_pCircle(std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), kStartRadius)),
      m_dlg(dlg) {
  const AcDbObjectId layer = InitStdLayer(kMarkLayer, 1);
  if (!layer.isNull())
    m_pSymbol->setLayer(layer);
  // The user x axis seen in the world gives the angle of the mark. With a user system turned by 90
  // degrees, (1,0,0) becomes (0,1,0) and atan2(1, 0) is a quarter turn.
  const XPoint x = UcsToWorld(XPoint(1, 0, 0), 1);
  m_pSymbol->SetRotation(CT_std_angle(std::atan2(x.y, x.x)));
  m_pSymbol->SetTexts({dlg.Label()});
  m_pSymbol->SetTextOffset(m_pSymbol->GetDefaultTextBaseLen(1));
  // Both texts of the mark in the drawing's current style.
  const AcDbObjectId style = InitTextStyle(0);
  m_pSymbol->SetTextStyle(0, style);
  m_pSymbol->SetTextStyle(1, style);
}

SLTNodeMarkEdJig::~SLTNodeMarkEdJig() = default;

// One jig serves every pass of the command, so each node has to reset the phase, circle, points
// and range here. The text offset is not reset and carries over from the previous mark.
void SLTNodeMarkEdJig::StartNode(const XPoint& node) {
  m_curPt = m_nodePt = node;
  m_iPhase = kRange;
  m_pCircle->setCenter(AcGePoint3d(node.x, node.y, node.z));
  m_pCircle->setRadius(kStartRadius);
  m_pSymbol->SetPoints(node, node);
  m_pSymbol->SetRangeDiameter(0.0);
}

AcEdJig::DragStatus SLTNodeMarkEdJig::sampler() {
  if (m_iPhase != kRange)
    return TEdJigEx::sampler();
  // Only the range drag is anchored to the node. The base point goes in as user coordinates, and
  // update converts m_point back from the same system.
  const XPoint base = WorldToUcs(m_nodePt);
  AcGePoint3d p;
  const DragStatus status = acquirePoint(p, AcGePoint3d(base.x, base.y, base.z));
  if (status == kNormal) {
    // The comparison must come before m_point is overwritten, or no move would register as a
    // change.
    m_changed = !(XPoint(p.x, p.y, p.z) == m_point);
    m_point = XPoint(p.x, p.y, p.z);
  }
  return status;
}

bool SLTNodeMarkEdJig::update() {
  m_curPt = UcsToWorld(m_point);
  switch (m_iPhase) {
  case kRange: {
    const double r = PlanDistance(m_curPt, m_nodePt);
    // With the cursor on the node the circle stays at kStartRadius while the symbol's range
    // becomes 0.
    m_pCircle->setRadius(std::max(r, kStartRadius));
    m_pSymbol->SetPoints(m_pSymbol->GetPosition(), m_nodePt);
    m_pSymbol->SetRangeDiameter(2.0 * r);
    break;
  }
  case kPlacement: {
    m_pSymbol->SetPoints(m_curPt, m_nodePt);
    if (!CLTNodeMarkDlg::s_bTextPos) {
      // The text keeps its length and goes to the side of the cursor.
      const double len = std::fabs(m_pSymbol->GetTextOffset());
      // With the node at x = 10 and the cursor at x = 4, a length of 500 becomes -500. Taking fabs
      // first keeps the sign from flipping at each further move.
      m_pSymbol->SetTextOffset(m_nodePt.x > m_curPt.x ? -len : len);
    }
    // Read at each update so that text typed into the dialog during the drag shows at once.
    m_dlg.ReadDialog();
    m_pSymbol->SetTexts({m_dlg.Label()});
    break;
  }
  case kIndexText: {
    const XPoint place = m_pSymbol->GetPosition();
    // Here the cursor sets the length as well as the side: a mark at (100,0) and a cursor at
    // (60,30) give a length of 50 and an offset of -50.
    const double len = PlanDistance(place, m_curPt);
    m_pSymbol->SetTextOffset(place.x > m_curPt.x ? -len : len);
    break;
  }
  default:
    break;
  }
  return true;
}

// The jig keeps ownership of both entities; the circle stands in for the mark only while the range
// is dragged.
AcDbEntity* SLTNodeMarkEdJig::entity() const {
  if (m_iPhase == kRange)
    return m_pCircle.get();
  return m_pSymbol.get();
}

// The jig goes on using its own symbol for the next node, so the drawing receives a separate
// object. A property newly set on m_pSymbol must be copied here too, or placed marks will lack it.
TDbSymbIndexPointer* SLTNodeMarkEdJig::CopyOfSymbol() const {
  auto* copy = new TDbSymbIndexPointer();
  copy->setLayer(m_pSymbol->layerId());
  copy->SetName(m_pSymbol->GetName());
  copy->SetPoints(m_pSymbol->GetPosition(), m_pSymbol->GetTarget());
  copy->SetTextHeight(m_pSymbol->GetTextHeight());
  copy->SetSize(m_pSymbol->GetSize());
  copy->SetTexts(m_pSymbol->GetTexts());
  copy->SetRotation(m_pSymbol->GetRotation());
  copy->SetTextOffset(m_pSymbol->GetTextOffset());
  copy->SetRangeDiameter(m_pSymbol->GetRangeDiameter());
  copy->SetTextStyle(0, m_pSymbol->GetTextStyle(0));
  copy->SetTextStyle(1, m_pSymbol->GetTextStyle(1));
  return copy;
}

// Each pass makes one mark in two or three drags over the same jig. The mark is added only at the
// end of a pass, so leaving at any prompt drops the current mark and keeps those already placed.
void CmdNodeMarks() {
  CLTNodeMarkDlg dlg(acedGetAcadFrame());
  if (!dlg.IsUsable())
    return;
  EnsureNodeMarkTemplate();
  ModelessDlgGuard guard(dlg, CLTNodeMarkDlg::IDD);
  SLTNodeMarkEdJig jig(dlg);
  for (;;) {
    ads_point picked;
    if (acedGetPoint(nullptr, "\n请指定节点位置<退出>: ", picked) != RTNORM)
      break;
    jig.StartNode(UcsToWorld(XPoint(picked[0], picked[1], picked[2])));

    // Phase 1: the range; Enter takes 0.
    const int range = jig.DoIt("\n请指定节点范围<0.0>: ");
    // A node at (0,0) and a point at (300,400) give a radius of 500 and a range diameter of 1000.
    if (range == RTNORM)
      jig.m_pSymbol->SetRangeDiameter(2.0 * PlanDistance(jig.m_curPt, jig.m_nodePt));
    else if (range == RTNONE)
      jig.m_pSymbol->SetRangeDiameter(0.0);
    else
      break;

    // Phase 2: at least two walls must cross the range.
    XPoly2D hexagon;
    GetPoly6Line(hexagon, jig.m_nodePt, jig.m_pSymbol->GetRangeDiameter() / 2.0);
    XPointList corners;
    for (size_t i = 0; i < hexagon.size(); ++i)
      corners.Append(WorldToUcs(hexagon[i]));
    PickSet walls;
    // "CP" selects walls inside the polygon as well as those crossing its edge. Fewer than two
    // walls ends the whole command, not just this node.
    if (walls.Get("CP", corners, RBList(RTDXF0, "QEL_WALL")) != RTNORM || walls.GetCount() < 2) {
      adsout << "\n不正确的节点！\n";
      break;
    }
    jig.m_iPhase = SLTNodeMarkEdJig::kPlacement;
    // The update of the range drag does not read the dialog, so edits made during it are picked up
    // here.
    dlg.ReadDialog();
    jig.m_pSymbol->SetTexts({dlg.Label()});
    if (jig.DoIt("\n请指定标注放置位置<退出>: ") != RTNORM)
      break;

    // Phase 3: the index text's place.
    dlg.ReadDialog();
    // With the option off, the placement drag has already chosen the side of the text and no third
    // drag is needed.
    if (CLTNodeMarkDlg::s_bTextPos) {
      jig.m_iPhase = SLTNodeMarkEdJig::kIndexText;
      if (jig.DoIt("\n请指定索引文字位置<退出>: ") != RTNORM)
        break;
    }
    AddToCurrentSpace(jig.CopyOfSymbol());
  }
}
