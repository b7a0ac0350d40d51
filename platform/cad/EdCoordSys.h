// EdCoordSys.h - conversion of points and displacements between the world, user, display and
// entity coordinate systems of a document.
//
// World (0) is the drawing's fixed system; user (1) is the document's UCS; display (2, and 3 for
// paper-space display, which is the same here) is the view's system (EdViewState.h); an entity
// system is given by its extrusion normal, with x and y by the arbitrary-axis rule of the drawing
// exchange format and its origin at the world origin. A displacement is converted without the
// origins.
#pragma once

#include "cad/AcGeMatrix3d.h"
#include "cad/AcGeVector3d.h"
#include "cad/EdCodes.h"

struct resbuf;

class EdViewState;

struct EdCoordSys {
  enum Kind { kWorld = 0, kUser = 1, kDisplay = 2, kPaperDisplay = 3, kEntity = 4 };
  Kind kind = kWorld;
  AcGeVector3d normal = AcGeVector3d::kZAxis; // kEntity only

  static EdCoordSys World() { return {kWorld, AcGeVector3d::kZAxis}; }
  static EdCoordSys User() { return {kUser, AcGeVector3d::kZAxis}; }
  static EdCoordSys Display() { return {kDisplay, AcGeVector3d::kZAxis}; }
  static EdCoordSys Entity(const AcGeVector3d& n) { return {kEntity, n}; }
};

// The matrix from a system to the world. False for an entity system with a zero normal.
bool EdSystemToWorld(const EdViewState& view, const EdCoordSys& sys, AcGeMatrix3d& m);
// Converts a point (or, with `displacement`, a vector). False when a system is invalid.
bool EdTransform(const EdViewState& view, const double in[3], const EdCoordSys& from, const EdCoordSys& to,
                 bool displacement, double out[3]);

// The host's conversion between the current document's systems. `from` and `to` name a system by an
// integer item (RTSHORT or RTLONG: 0 world, 1 user, 2 display, 3 paper-space display), an
// extrusion direction (RT3DPOINT or RTPOINT: that entity system) or an entity (RTENAME: the system
// of its extrusion direction, the z axis when it has none). With `disp` nonzero the point is a
// displacement. RTNORM, or RTERROR for a system it cannot read (the result is left alone).
int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);
