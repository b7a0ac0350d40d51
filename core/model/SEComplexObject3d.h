// SEComplexObject3d.h - a 3D shading obstacle of the building or of a storey (data part; the model-object operations complete it).
//
// The obstacle is a list of planar faces of space (triangles and quadrilaterals) in world
// coordinates of the model.
#pragma once

#include "model/SEObject.h"

#include "draftkernel/X3DFace.h"
#include "foundation/XList.h"

class CPtrMap;
class SEStorey;

class SEComplexObject3d : public SEObject {
public:
  SEComplexObject3d() = default;
  // Every field copied; the faces are copies, never shared.
  SEComplexObject3d(const SEComplexObject3d& other);
  SEComplexObject3d& operator=(const SEComplexObject3d& other);

  SEObject* Clone() const override { return new SEComplexObject3d(*this); }

  // True when it holds at least one face.
  bool IsValid() const { return m_faces.Length() > 0; }
  XList<X3DFace>& GetFaces() { return m_faces; }
  const XList<X3DFace>& GetFaces() const { return m_faces; }
  // The list takes the face over.
  void AddFace(X3DFace* face) { m_faces.Append(face); }

protected:
  XList<X3DFace> m_faces{1};
  int m_iBalcony = 0; // 1 for an obstacle made from a balcony
};
