// WallPieceMeasures.h - the measures the wall's sources share when they work on the pieces of a
// wall's outline: the scale of a snap distance given in drawing units and a piece's straight length.
#pragma once

#include "draftkernel/XCurveSegment.h"

// Snap distances are given in drawing units (mm); in a model converted to metres they are scaled by
// this.
inline constexpr double kMetresPerMm = 0.001;

// The straight distance between a piece's ends (its chord: an arc piece is measured end to end, which
// is what ranking pieces by their span needs), in model units.
inline double PieceChordLength(const XCurveSegment& c) { return c.StartPoint().Distance2d(c.EndPoint()); }
