// AcGiCommonDraw.h - the draw context an entity draws itself into: its current sub-entity traits
// and its geometry. The world draw context (AcGiWorldDraw) serves every view at once; the
// viewport draw context (AcGiViewportDraw) one view.
#pragma once

#include "cad/AcGiGeometry.h"
#include "cad/AcGiSubEntityTraits.h"

class AcGiCommonDraw {
public:
  AcGiCommonDraw() : m_geometry(m_traits) {}
  virtual ~AcGiCommonDraw();
  AcGiCommonDraw(const AcGiCommonDraw&) = delete;
  AcGiCommonDraw& operator=(const AcGiCommonDraw&) = delete;

  AcGiSubEntityTraits& subEntityTraits() { return m_traits; }
  const AcGiSubEntityTraits& subEntityTraits() const { return m_traits; }
  AcGiGeometry& rawGeometry() { return m_geometry; }
  const AcGiGeometry& rawGeometry() const { return m_geometry; }
  // True when the drawing should stop early (a user break); this host never asks to.
  bool regenAbort() const { return false; }

private:
  AcGiSubEntityTraits m_traits;
  AcGiGeometry m_geometry;
};
