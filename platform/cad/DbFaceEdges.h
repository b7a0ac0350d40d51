// DbFaceEdges.h - the invisible-edge bits of a four-sided face (bit i set: edge i is hidden).
#pragma once

#include "cad/AcadErrorStatus.h"

// The bits for edges 0 to 3 given whether each is visible.
int DbInvisibleEdgeBits(bool e0visible, bool e1visible, bool e2visible, bool e3visible);
// Whether edge index (0 to 3) is visible; eInvalidIndex outside 0 to 3.
Acad::ErrorStatus DbEdgeVisibleAt(int bits, int index, bool& visible);
// Shows or hides edge index (0 to 3); eInvalidIndex (bits untouched) outside 0 to 3.
Acad::ErrorStatus DbSetEdgeVisibleAt(int& bits, int index, bool visible);
