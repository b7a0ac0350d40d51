// EdViewState.h - a document's user coordinate system, view and zoom, with their named copies.
//
// The host draws nothing, but commands set and restore the coordinate system and the view
// ("UCS", "VIEW", "PLAN", "ZOOM") and convert points between the world, user, display and entity
// coordinate systems, so the state is kept and recorded here. The user coordinate system is an
// origin and two axes in world coordinates (mm); the view is a direction from the target towards
// the viewer in world coordinates; the display system has that direction as its z axis and x and y
// by the arbitrary-axis rule, with its origin at the target. Zoom is the drawing window on screen
// (centre and height in display coordinates, mm).
#pragma once

#include "cad/AcGeMatrix3d.h"
#include "cad/AcGePoint3d.h"
#include "cad/AcGeVector3d.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class EdViewState {
public:
  struct Ucs {
    AcGePoint3d origin = AcGePoint3d::kOrigin;
    AcGeVector3d xAxis = AcGeVector3d::kXAxis;
    AcGeVector3d yAxis = AcGeVector3d::kYAxis;
  };
  struct View {
    AcGeVector3d direction = AcGeVector3d::kZAxis;
    AcGePoint3d target = AcGePoint3d::kOrigin;
    AcGePoint3d centre = AcGePoint3d::kOrigin; // display coordinates
    double height = 1000.0;                    // display units (mm)
  };

  const Ucs& ucs() const { return m_ucs; }
  // Sets the user system; false (nothing changed) when the axes are zero or parallel. The y axis is
  // made perpendicular to x within their plane.
  bool setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis);
  void setWorldUcs() { m_ucs = Ucs(); }
  bool isWorldUcs() const;
  // The user system to world (and back).
  AcGeMatrix3d ucsToWorld() const;
  AcGeMatrix3d worldToUcs() const { return ucsToWorld().inverse(); }

  // Named user systems: names ignore ASCII case; saving over a name replaces it.
  void saveUcs(std::string_view name) { m_namedUcs[key(name)] = m_ucs; }
  bool restoreUcs(std::string_view name);
  bool deleteUcs(std::string_view name) { return m_namedUcs.erase(key(name)) > 0; }
  bool hasUcs(std::string_view name) const { return m_namedUcs.count(key(name)) > 0; }

  const View& view() const { return m_view; }
  // Looks along -direction at the target; false for a zero direction.
  bool setViewDirection(const AcGeVector3d& direction);
  // The display system to world.
  AcGeMatrix3d dcsToWorld() const;
  // The plan view of the user system (or of the world system).
  void planView(bool world);
  void saveView(std::string_view name) { m_namedViews[key(name)] = m_view; }
  bool restoreView(std::string_view name);
  bool deleteView(std::string_view name) { return m_namedViews.erase(key(name)) > 0; }
  bool hasView(std::string_view name) const { return m_namedViews.count(key(name)) > 0; }

  // Zoom to a window given by two corners in world coordinates, seen in the current view.
  void zoomWindow(const AcGePoint3d& a, const AcGePoint3d& b);
  void zoomCentre(const AcGePoint3d& centreWorld, double height);
  // Back to the zoom before the last one; false when there is none.
  bool zoomPrevious();

private:
  static std::string key(std::string_view name);
  void pushZoom() { m_zoomHistory.push_back(m_view); }

  Ucs m_ucs;
  View m_view;
  std::map<std::string, Ucs> m_namedUcs;
  std::map<std::string, View> m_namedViews;
  std::vector<View> m_zoomHistory;
};
