// FaceVolume.h - the volume between a planar face of space and the plane z = 0.
#pragma once

#include "draftkernel/XPointList.h"

// Signed volume (drawing units^3) of the prism between the planar face through the points and the
// plane z = 0: the face's plan area times the height of its centroid, positive for a face turning
// counter-clockwise seen from above (+z) and lying above the plane. A closing repeat of the first
// point is allowed. Summed over the faces of a closed body turned outwards, it gives the body's
// volume. Fewer than three points give 0.
double CountFaceVolume(const XPointList& pts);
