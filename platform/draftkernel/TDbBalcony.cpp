// TDbBalcony.cpp - balconies.
#include "draftkernel/TDbBalcony.h"

ACRX_DXF_DEFINE_MEMBERS(TDbBalcony, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_BALCONY, DraftKernel)

TDbBalcony::TDbBalcony() = default;
TDbBalcony::~TDbBalcony() = default;

Acad::ErrorStatus TDbBalcony::SetOutline(const XPoly2D& outline) { return SetField(m_outline, outline); }
Acad::ErrorStatus TDbBalcony::SetStyle(const SBalconyStyle& s) { return SetField(m_style, s); }
Acad::ErrorStatus TDbBalcony::SetOpenEdgeMask(int mask) { return SetField(m_openEdges, mask); }
Acad::ErrorStatus TDbBalcony::SetHeights(double rail, double window, double wall) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_railHeight = rail;
  m_windowHeight = window;
  m_wallHeight = wall;
  return Acad::eOk;
}
Acad::ErrorStatus TDbBalcony::SetRailWidth(double w) { return SetField(m_railWidth, w); }
Acad::ErrorStatus TDbBalcony::SetSlabThickness(double t) { return SetField(m_slabThickness, t); }
Acad::ErrorStatus TDbBalcony::SetWindowText(const std::string& s) { return SetField(m_windowText, s); }
Acad::ErrorStatus TDbBalcony::SetElevation(double z) { return SetField(m_elevation, z); }

void TDbBalcony::FileFields(TDbFieldIO& io) {
  io.Poly(90, -1, 10, 42, m_outline);
  io.Int32(91, m_style.m_nFlags);
  io.Int32(92, m_openEdges);
  io.Real(40, m_railHeight);
  io.Real(41, m_windowHeight);
  io.Real(43, m_wallHeight);
  io.Real(44, m_railWidth);
  io.Real(45, m_slabThickness);
  io.Text(1, m_windowText);
  io.Real(46, m_elevation);
}
