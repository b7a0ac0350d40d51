// IsoBandFill.h - one grid cell of the iso-band picture cut into flat-coloured pieces.
//
// The scale has n bands between g_dMin and g_dMax; band j (1..n) has the upper limit
// g_dMin + j * (g_dMax - g_dMin) / n and the colour GetColorV2 of that limit, so a colour names its
// band. A cell is four corners in order around it, each XPoint carrying its temperature in z, with
// the GetColor1 colours of those temperatures. The fill computes the pieces as data (polygons with
// their colours); drawing them is a triangle fan per piece (FillColorPolygon).
#pragma once

#include "draftkernel/XPoint.h"

#include <array>
#include <vector>

// One flat-coloured region of a cell: its nodes in order (temperatures in z) and its colour.
struct IsoPiece {
  std::vector<XPoint> nodes;
  unsigned long colour = 0;
};

// Fills the cell: appends its pieces to `pieces`. One colour gives the cell itself as one piece; two
// neighbouring bands split the cell along the straight iso-line between them; anything else is cut
// into four sub-cells, each filled in turn. Returns false (and appends nothing for that cell) when
// the two colours sit on opposite corners: such a saddle stays blank.
bool FillIsoCell(const std::array<XPoint, 4>& corners, int n, const std::array<unsigned long, 4>& cornerColours,
                 const std::vector<unsigned long>& colourList, std::vector<IsoPiece>& pieces);

// The bands (1..n) whose colours are `a` and `b`; -1 for a colour that names no band.
void BandOfColors(unsigned long a, unsigned long b, int n, int& indexA, int& indexB);

// The upper limit of the first band coloured `colour`; `limit` is left as it was when none is.
void BandLimitOfColor(unsigned long colour, int n, double& limit);

// False when k < 1 or when two colours one or two places apart in the list lie k or more bands
// apart (|index difference| + 1 > k); true otherwise.
bool ColorsWithinBands(const std::vector<unsigned long>& colours, int n, int k);

// The point on AB where the linearly interpolated temperature (z) equals t; the midpoint of A and
// B when their temperatures differ by less than _distSnap.
XPoint EdgeCrossing(const XPoint& a, const XPoint& b, double t);

// The triangle fan of a polygon in plan: (node 0, node k - 1, node k) for k = 2 .. count - 1, after
// reversing a clockwise polygon so that every triangle turns counter-clockwise. Empty for fewer
// than three nodes.
std::vector<std::array<XPoint, 3>> FillColorPolygon(const std::vector<XPoint>& polygon);
