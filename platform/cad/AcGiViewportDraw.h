// AcGiViewportDraw.h - the draw context of an entity's drawing for one view (viewport).
#pragma once

#include "cad/AcGiCommonDraw.h"

class AcGiViewportDraw : public AcGiCommonDraw {
public:
  explicit AcGiViewportDraw(int viewportNumber = 1) : m_number(viewportNumber) {}
  AcGiGeometry& geometry() { return rawGeometry(); }
  // The number of the view drawn (1: the model-space view).
  int viewportNumber() const { return m_number; }

private:
  int m_number;
};
