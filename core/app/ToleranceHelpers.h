// ToleranceHelpers.h - comparisons within tolerances: numbers, angles, points, axis-aligned rectangles.
//
// Exported helpers that every deliverable calls, so each tolerance below decides the same question
// everywhere. Comparisons are strict: a difference equal to the tolerance is not "equal", and a
// tolerance of 0 makes nothing equal. Angles are in radians; point coordinates in drawing units (mm).
#pragma once

#include "foundation/DList.h"

class AcDbPolyline;
class XPoint;
class XPoly2D;

// A value this close to an end of the cycle (KeepInCyc) is put at the low end exactly.
inline constexpr double kTolCycleEnd = 1e-6;
// An angle this close below a full turn (radians) reads as 0 when angles are compared.
inline constexpr double kTolFullTurn = 1e-5;
// Coordinates of a rectangle's corners this close are on one axis-parallel edge (drawing units).
inline constexpr double kTolRectangleAxis = 1e-5;
// Values (radians or the cycle's unit) more than this many periods from the low end of a cycle are
// first reduced by a remainder; below it the cycle is walked a period at a time.
inline constexpr double kCycleWalkLimit = 1000.0;

// 1 when |b - a| < tol, else 0.
int IsEqual(double a, double b, double tol);

// Brings `value` into the cycle [lo, hi] by whole periods (hi - lo): a value below lo within
// kTolCycleEnd of it stays, and a value within kTolCycleEnd of lo or hi is set to lo. The result is
// stored in `value` and returned. Callers use lo = 0 and hi = 2*pi.
// Non-finite values come back unchanged, as does every value when hi > lo does not hold (no cycle).
// Values farther than kCycleWalkLimit periods from lo are reduced exactly (fmod) first, so that the
// walk always ends; nearer ones are walked as they are, so ordinary results are untouched.
double KeepInCyc(double& value, double lo, double hi);

// Whether two angles (radians) are equal modulo a full turn: both are brought into [0, 2*pi) with
// KeepInCyc, an angle within kTolFullTurn below 2*pi reads as 0, then IsEqual with `tol` decides.
// A non-finite angle equals nothing.
bool IsRAngEqual(double a, double b, double tol);

// The smallest and largest element of an integer list. Both outputs are set to 0 first; an empty
// list gives false. Null items (a list may hold them) are passed over; a list of only null items
// counts as empty.
bool GetMinMaxVal(const DList<int>& list, int& minVal, int& maxVal);
// True when some (non-null) element equals `value`.
bool DListFind(const DList<int>& list, int value);

// Whether the x (y) coordinates of two points differ by less than `tol`.
bool XptEqualX(const XPoint& p, const XPoint& q, double tol);
bool XptEqualY(const XPoint& p, const XPoint& q, double tol);

// Whether the polygon is an axis-aligned rectangle: exactly four nodes, all at one level (their z
// differ from the first node's by less than `tol`), and edges along the axes within
// kTolRectangleAxis. Only the nodes are looked at: arcs between them are not. Callers pass 1e-5.
bool IsRectangleEncls(const XPoly2D& poly, double tol);
// The same for a polyline, after converting it (PolyConvert) and removing its repeated and
// collinear vertices (XPoly2D::Compress). False for a null polyline.
bool IsRectangleEncls(const AcDbPolyline* pline, double tol);
