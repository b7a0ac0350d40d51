// CJigCreateMatRect.h - the drag of a material rectangle being drawn (JCLK): from the picked start
// point along the dominant direction of the drag, with a fixed thickness across it on one side of
// the drag line (switch 0: above a horizontal drag, right of a vertical one; switch 1: the other).
// The thickness (drawing units, 100 at load) and the switch (0 at load) are module settings.
#pragma once

#include "draftkernel/TEdJigEx.h"
#include "draftkernel/XPoint.h"

class TDbRect;

class CJigCreateMatRect : public TEdJigEx {
public:
  explicit CJigCreateMatRect(TDbRect* rect) : m_rect(rect) {}
  ~CJigCreateMatRect() override = default;

  XPoint m_basePoint;

  // Places the rectangle for the point sampled; always true.
  bool update() override;
  AcDbEntity* entity() const override;
  TDbRect* GetRect() const { return m_rect; }
  // The pointer's position with a rubber band from the base point.
  DragStatus sampler() override;

  static void SetRectThickness(double value);
  static double GetRectThickness();
  // The switch counts 0, 1, 0, ...
  static void ToggleRectSide();
  static int GetRectSide();
  // Both settings back to their values at load.
  static void ResetSettings();

private:
  TDbRect* m_rect; // not owned
};
