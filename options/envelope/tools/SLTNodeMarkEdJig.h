// SLTNodeMarkEdJig.h - the drag of a thermal bridge node mark, and the command "RQ_JDBZ" that
// places marks one after the other: the node point, the range around it (phase 1), the mark's
// place (phase 2) and, when asked for, the place of its text (phase 3).
//
// A node is accepted when at least two walls cross the hexagon of half the range around it. Marks
// placed stay in the drawing; the one being dragged when the user stops is not added.
#pragma once

#include "draftkernel/TEdJigEx.h"

#include <memory>

class AcDbCircle;
class CLTNodeMarkDlg;
class TDbSymbIndexPointer;

class SLTNodeMarkEdJig : public TEdJigEx {
public:
  enum Phase { kRange = 1, kPlacement = 2, kIndexText = 3 };

  explicit SLTNodeMarkEdJig(CLTNodeMarkDlg& dlg);
  ~SLTNodeMarkEdJig() override;

  // Phase 1 takes the point with the node as base point.
  DragStatus sampler() override;
  bool update() override;
  // The circle of the range in phase 1, the mark afterwards.
  AcDbEntity* entity() const override;

  // Starts a node at a world point: the circle back to radius 0.001 around it.
  void StartNode(const XPoint& node);
  // A copy of the mark as it stands, for the drawing.
  TDbSymbIndexPointer* CopyOfSymbol() const;

  int m_iPhase = kRange;
  XPoint m_curPt;  // world
  std::unique_ptr<TDbSymbIndexPointer> m_pSymbol;
  std::unique_ptr<AcDbCircle> m_pCircle;
  XPoint m_nodePt; // world
  CLTNodeMarkDlg& m_dlg;
};

// The handler of "RQ_JDBZ".
void CmdNodeMarks();
