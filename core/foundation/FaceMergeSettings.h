// FaceMergeSettings.h - the module-wide settings of face merging: how far apart two faces may lie
// and lean and still be merged as one plane, and which merge method runs.
//
// The settings live as long as the library is loaded; the merge prompts change them, the command
// that toggles the old method flips it, and the building model's meshes read the angle.
#pragma once

// Largest difference of two faces' plane offsets (distance of the plane from the origin along its
// normal, drawing units, mm) for them to share a plane group. 5000.0 at load.
extern double g_dMinFacetHeight;
// Largest difference of two faces' inclination, and of their facing direction, for them to share a
// plane (radians). 2 degrees at load.
extern double g_dMinFacetAngle;
// True: faces are merged by a region search over their edges (the old method); false: by the
// face-merging mesh. False at load.
extern bool g_bMergeFacesOld;

// Flips the merge method and returns the new state (true: the old method).
bool FlipMergeFacesOld();
