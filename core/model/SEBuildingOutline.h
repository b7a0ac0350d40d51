// SEBuildingOutline.h - the outline of a neighbouring building found in the site frame (data part; the model-object operations complete it).
#pragma once

#include "model/SEObject.h"

#include "draftkernel/XPoly2D.h"

class CPtrMap;
class SEStorey;

class SEBuildingOutline : public SEObject {
public:
  SEBuildingOutline() = default;
  // Every field copied (the outline is a copy of its own).
  SEBuildingOutline(const SEBuildingOutline&) = default;
  SEBuildingOutline& operator=(const SEBuildingOutline&) = default;

  SEObject* Clone() const override { return new SEBuildingOutline(*this); }

  // Plan polygon at elevation 0.
  XPoly2D& GetOutline() { return m_outline; }
  const XPoly2D& GetOutline() const { return m_outline; }

  // Bottom elevation and height above it (length units of the model).
  double GetBottom() const { return m_dBottom; }
  double GetHeight() const { return m_dHeight; }

protected:
  XPoly2D m_outline;
  double m_dBottom = 0.0;
  double m_dHeight = 0.0;
  int m_iBalcony = 0; // 1 for an outline made from a balcony
};
