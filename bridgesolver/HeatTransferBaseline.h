// HeatTransferBaseline.h - one chain of heat-transfer baselines drawn point by point (CRJX), and
// its drag.
//
// Each pass of a chain drags a new baseline from the current point; "U" takes the last baseline
// back (or, with none, starts a new chain) and "C" (from the third baseline on) closes the chain at
// its first point. ORTHOMODE is 1 while a chain is drawn and has its old value afterwards, whichever
// way the chain ends; the ranges dialog stays open beside the drawing.
#pragma once

#include "draftkernel/TEdJigEx.h"
#include "draftkernel/XPoint.h"

#include "cad/AcDbObjectId.h"

#include <deque>
#include <vector>

class QelLinearHeatTranBaseline;

class CJigHeatTransferBaseline : public TEdJigEx {
public:
  CJigHeatTransferBaseline(QelLinearHeatTranBaseline* baseline, const XPoint& base)
      : m_base(base), m_baseline(baseline) {}
  ~CJigHeatTransferBaseline() override = default;

  // Sets the baseline's end point to the point sampled.
  bool update() override;
  AcDbEntity* entity() const override;
  // The pointer's position with a rubber band from the base point.
  DragStatus sampler() override;

  void SetBasePoint(const XPoint& base) { m_base = base; }

private:
  XPoint m_base;
  QelLinearHeatTranBaseline* m_baseline; // not owned
};

class HeatTransferBaseline {
public:
  enum Result { kEnded = 0, kRestart = 1, kNoFirstPoint = 2 };

  virtual ~HeatTransferBaseline() = default;

  // Draws one chain; kRestart asks the command for a new chain.
  int Run();

  const std::vector<AcDbObjectId>& GetBaselines() const { return m_ids; }

private:
  std::deque<XPoint> m_vertices;
  std::vector<AcDbObjectId> m_ids;
};

// The command CRJX: chains until one ends otherwise than by undoing its first baseline.
void CmdCRJX();
