// TDbBalcony.h - a balcony: a plan outline at z 0 with rails, an optional enclosure and a slab.
//
// Edge i of the outline runs from node i to node i + 1; bit i of the open-edge mask marks an edge
// without a rail (the edge along the building). An enclosed balcony (style bit value 2) has
// windows of `windowHeight` above a wall of `wallHeight` on its railed edges.
//
// Data codes: 90/10/42 outline (closed), 91 style flags, 92 open-edge mask, 40 rail height,
// 41 window height, 43 wall height, 44 rail width, 45 slab thickness, 1 window text, 46 elevation.
#pragma once

#include "draftkernel/TDbEntity.h"
#include "draftkernel/XPoly2D.h"

#include <string>

class TDbBalcony : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbBalcony);

  struct SBalconyStyle {
    static constexpr int kEnclosed = 2;
    int m_nFlags = 0;
    bool IsFlagBitSet(int bit) const { return (m_nFlags & bit) != 0; }
    void SetFlagBit(int bit, bool on) { m_nFlags = on ? (m_nFlags | bit) : (m_nFlags & ~bit); }
    bool IsEnclosed() const { return IsFlagBitSet(kEnclosed); }
  };

  TDbBalcony();
  ~TDbBalcony() override;

  const XPoly2D& GetOutline() const { return m_outline; }
  Acad::ErrorStatus SetOutline(const XPoly2D& outline);
  const SBalconyStyle& GetStyle() const { return m_style; }
  Acad::ErrorStatus SetStyle(const SBalconyStyle& s);
  int GetOpenEdgeMask() const { return m_openEdges; }
  Acad::ErrorStatus SetOpenEdgeMask(int mask);
  bool IsEdgeOpen(int edge) const { return edge >= 0 && edge < 31 && ((m_openEdges >> edge) & 1) != 0; }
  double GetRailHeight() const { return m_railHeight; }     // mm
  double GetWindowHeight() const { return m_windowHeight; } // mm
  double GetWallHeight() const { return m_wallHeight; }     // mm
  double GetRailWidth() const { return m_railWidth; }       // mm
  double GetSlabThickness() const { return m_slabThickness; } // mm
  Acad::ErrorStatus SetHeights(double rail, double window, double wall);
  Acad::ErrorStatus SetRailWidth(double w);
  Acad::ErrorStatus SetSlabThickness(double t);
  const std::string& GetWindowText() const { return m_windowText; }
  Acad::ErrorStatus SetWindowText(const std::string& s);
  double GetElevation() const { return m_elevation; } // mm
  Acad::ErrorStatus SetElevation(double z);

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  XPoly2D m_outline;
  SBalconyStyle m_style;
  int m_openEdges = 0;
  double m_railHeight = 1500.0;
  double m_windowHeight = 1500.0;
  double m_wallHeight = 300.0;
  double m_railWidth = 100.0;
  double m_slabThickness = 100.0;
  std::string m_windowText;
  double m_elevation = 0.0;
};
