// DbFaceEdges.cpp - the invisible-edge bits of a four-sided face.
#include "cad/DbFaceEdges.h"

int DbInvisibleEdgeBits(bool e0visible, bool e1visible, bool e2visible, bool e3visible) {
  return (e0visible ? 0 : 1) | (e1visible ? 0 : 2) | (e2visible ? 0 : 4) | (e3visible ? 0 : 8);
}

Acad::ErrorStatus DbEdgeVisibleAt(int bits, int index, bool& visible) {
  if (index < 0 || index > 3)
    return Acad::eInvalidIndex;
  visible = (bits & (1 << index)) == 0;
  return Acad::eOk;
}

Acad::ErrorStatus DbSetEdgeVisibleAt(int& bits, int index, bool visible) {
  if (index < 0 || index > 3)
    return Acad::eInvalidIndex;
  if (visible)
    bits &= ~(1 << index);
  else
    bits |= 1 << index;
  return Acad::eOk;
}
