// PolyFaceSelection.h - the command "XZWG": polyface meshes picked in the drawing and kept by the
// orientation they face and the layers they lie on, left as the pick-first selection.
//
// A mesh faces the direction of its area-weighted mean normal: the standard's tilt classes decide
// up and down, else its azimuth classes (against the project's north) decide east, south, west or
// north. A mesh whose faces have no area has no mean normal and so no orientation.
#pragma once

#include <string>
#include <vector>

class AcDbObjectId;
class AcDbPolyFaceMesh;
class CDlgSelOptPolyFace;
class PickSet;
class XPoint;

// The area-weighted mean of the unit normals of the mesh's faces (drawing coordinates); false when
// the faces have no area together. Vertex numbers are taken without sign (a negative one marks a
// hidden edge); a 0 repeats the first corner at the fourth corner and the previous corner
// elsewhere; a face naming a vertex the mesh lacks is left out.
bool PolyFaceMeanNormal(const AcDbPolyFaceMesh& mesh, XPoint& normal);
// The orientation class of a mesh (Vesk::OrientType 0 to 5), or -1 when it has none.
int PolyFaceOrientType(const AcDbPolyFaceMesh& mesh);

// Removes from the set what the options do not keep: with the layer filter on and layer names
// given, everything but polylines on those layers; with the orientation filter on, every polyface
// mesh whose orientation is not ticked (one without orientation included). An entity that does not
// open stays.
void FilterPolyFaces(const CDlgSelOptPolyFace& dlg, PickSet& set);
// The layers a picked entity adds to the layer names: its own, and for a block insertion followed
// by an attribute that attribute's too. Empty when the entity does not open.
std::vector<std::string> LayersOfPick(AcDbObjectId id);
// Fills the options' layer names from polylines picked one after the other ("U" takes the last one
// back); a cancel keeps the former names.
void PickFilterLayers(CDlgSelOptPolyFace& dlg);

void CmdSelPolyFaces(); // "XZWG"
