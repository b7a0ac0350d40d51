// HeatTransferBaseline.cpp - CRJX.
#include "HeatTransferBaseline.h"

#include "BridgeModes.h"
#include "BridgeParams.h"
#include "CIntVarScope.h"
#include "QelLinearHeatTranBaseline.h"

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/HostFrame.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbOpened.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCoordSys.h"
#include "cad/EdPrompts.h"

#include <memory>

namespace {

// The modeless ranges dialog, destroyed with the scope.
struct CRangesWindow {
  CDlgBaselinePara dlg{acedGetAcadFrame()};
  // The resource override has to be in place while Create looks up the dialog template. The focus
  // then goes back to the drawing view, where the points are picked.
  CRangesWindow() {
    CAcModuleResourceOverride resources;
    dlg.Create(CDlgBaselinePara::IDD, acedGetAcadFrame());
    if (CWnd* view = acedGetAcadDwgView())
      view->SetFocus();
  }
  ~CRangesWindow() {
    // There may be no window to destroy, for instance when Create failed.
    if (dlg.GetSafeHwnd() != nullptr)
      dlg.DestroyWindow();
  }
};

XPoint UcsToWorld(const ads_point in) {
  ads_point out;
  resbuf from{};
  resbuf to{};
  from.restype = RTSHORT;
  // Code 1 is the current UCS and 0 the world system. If the transformation fails, the coordinates
  // are returned unchanged.
  from.resval.rint = 1;
  to.restype = RTSHORT;
  to.resval.rint = 0;
  if (acedTrans(in, &from, &to, 0, out) != RTNORM)
    return XPoint(in[0], in[1], in[2]);
  return XPoint(out[0], out[1], out[2]);
}

void EraseEntity(AcDbObjectId id) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk)
    return;
  e->erase();
  e->close();
}

} // namespace

bool CJigHeatTransferBaseline::update() {
  m_baseline->SetEndPoint(m_point.AsPoint());
  return true;
}

AcDbEntity* CJigHeatTransferBaseline::entity() const { return m_baseline; }

AcEdJig::DragStatus CJigHeatTransferBaseline::sampler() {
  AcGePoint3d p;
  const DragStatus st = acquirePoint(p, m_base.AsPoint());
  // Only a normal sample replaces m_point, so update() keeps the last good position otherwise.
  m_changed = st == kNormal;
  if (m_changed)
    m_point = XPoint(p);
  return st;
}

int HeatTransferBaseline::Run() {
  // Both scope objects undo themselves on every return below, in reverse order: the dialog goes
  // first, then ORTHOMODE gets its old value.
  CIntVarScope ortho("ORTHOMODE", 1);
  CRangesWindow ranges;

  ads_point first;
  const int rc = acedGetPoint(nullptr, "\n 指定第一点", first);
  // Enter instead of a point continues from LASTPOINT; a 2D value gets z = 0.
  if (rc == RTNONE) {
    resbuf rb{};
    if (acedGetVar("LASTPOINT", &rb) != RTNORM || (rb.restype != RT3DPOINT && rb.restype != RTPOINT))
      return kNoFirstPoint;
    first[0] = rb.resval.rpoint[0];
    first[1] = rb.resval.rpoint[1];
    first[2] = rb.restype == RT3DPOINT ? rb.resval.rpoint[2] : 0.0;
  } else if (rc != RTNORM) {
    return kNoFirstPoint;
  }
  XPoint p = UcsToWorld(first);
  const AcDbObjectId layer = InitStdLayer(kHBBaselineLayerKey);

  for (;;) {
    // The pointer owns the baseline until the database takes it, so each early return frees the
    // one still being dragged. The jig only borrows it.
    auto baseline = std::make_unique<QelLinearHeatTranBaseline>();
    if (!layer.isNull())
      baseline->setLayer(layer);
    baseline->setColorIndex(1);
    baseline->SetStartPoint(p.AsPoint());
    // During a drag m_vertices holds one entry more than m_ids: the start point of each drawn
    // baseline plus that of the current one. More than two vertices thus means two drawn
    // baselines, and the third can close the chain.
    m_vertices.push_back(p);
    CJigHeatTransferBaseline jig(baseline.get(), p);
    bool closed = false;
    for (;;) {
      const bool canClose = m_vertices.size() > 2;
      jig.setKeywordList(canClose ? "U C" : "U");
      // The dialog is read before each drag, so ranges edited in between apply from the next
      // prompt on.
      ranges.dlg.UpdateData(true);
      baseline->SetLowerRange(CDlgBaselinePara::m_dLowerRange);
      baseline->SetUpperRange(CDlgBaselinePara::m_dUpperRange);
      const int st = jig.DoIt(canClose ? "\n 指定下一点或 [放弃(U)/闭合(C)]:" : "\n 指定下一点或 [放弃(U)]:");
      if (st == RTKWORD && jig.GetKeywordIndex() == 1) {
        if (m_ids.empty())
          return kRestart;
        // With vertices A, B, C and baselines AB, BC, undoing erases BC, drops C and drags the
        // same object again from B.
        EraseEntity(m_ids.back());
        m_ids.pop_back();
        m_vertices.pop_back();
        baseline->SetStartPoint(m_vertices.back().AsPoint());
        jig.SetBasePoint(m_vertices.back());
        continue;
      }
      if (st == RTKWORD && jig.GetKeywordIndex() == 2 && canClose) {
        // The closing baseline ends at the first vertex, not at the pointer; m_vertices must still
        // be filled when it is read.
        baseline->SetEndPoint(m_vertices.front().AsPoint());
        m_vertices.clear();
        closed = true;
        break;
      }
      if (st == RTNORM)
        break;
      return kEnded;
    }
    // 256 is ByLayer; colour 1 served only for the drag.
    baseline->setColorIndex(256);
    QelLinearHeatTranBaseline* raw = baseline.get();
    const AcDbObjectId id = AddToModelSpace(raw);
    if (id.isNull())
      return kEnded;
    // Ownership is given up only after a valid id has come back; before that, a failed insertion
    // still frees the baseline.
    baseline.release();
    m_ids.push_back(id);
    if (closed)
      return kEnded;
    p = jig.GetPoint();
  }
}

void CmdCRJX() {
  for (;;) {
    // A new object per round starts with empty vertex and id lists.
    HeatTransferBaseline chain;
    if (chain.Run() != HeatTransferBaseline::kRestart)
      break;
  }
}
