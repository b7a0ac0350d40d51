// EntityModel.h - the primitive entities of a drawing entity, for code that reads its geometry
// (3D faces, lines, arcs ...) rather than the entity itself.
#pragma once

#include "cad/AcDbObject.h"

class AcDbEntity;

// Appends the primitives of `entity`: a copy of the entity when it does not explode, else the
// primitives of each exploded piece in piece order (nesting at most 16 deep; deeper pieces are
// taken as they are). The set owns what was appended: free it with ReleaseEntSet
// (XEntityDevice.h). Returns how many were appended; 0 for a null entity.
int InitModel(const AcDbEntity* entity, AcDbVoidPtrArray& primitives);

// The faces of a solid (an entity of DXF class "3DSOLID"): one 3D face (AcDbFace) per face of three
// or four points, larger faces as fans of triangles with invisible inner edges, appended to `faces`
// (free with ReleaseEntSet). Returns how many were appended; 0 for a null entity or one of another
// class.
int ExplodeAcis(const AcDbEntity* solid, AcDbVoidPtrArray& faces);
