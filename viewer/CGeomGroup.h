// CGeomGroup.h - the building elements of one element kind and material in the 3D scene, their faces
// sorted into planes, and the planar shadows those planes receive.
#pragma once

#include "viewer/CGeomEntity.h"
#include "viewer/CGeomPlane.h"

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/SMaterialGL.h"
#include "draftkernel/XPoint.h"

#include <memory>
#include <vector>

class CGeomGroup {
public:
  // Flags: kGroupTranslucent (1), kGroupNoShadows (4), kGroupUnpickable (8) (CVesVisSet.h).
  CGeomGroup() = default;
  virtual ~CGeomGroup() = default;
  CGeomGroup(const CGeomGroup&) = delete;
  CGeomGroup& operator=(const CGeomGroup&) = delete;

  // Takes the element and puts each of its faces into the first plane that accepts it (an empty one,
  // or one of the same normal through the face's first corner), or into a new plane.
  CGeomEntity& AddEntity(std::unique_ptr<CGeomEntity> entity);
  // The element at `index`, or null out of range.
  CGeomEntity* GetEntity(int index) const;
  void SetFlag(int bit, bool on);
  bool HasFlag(int bit) const { return (m_flags & bit) != 0; }

  // Draws the elements: `model` is applied to them; mode bit 1 front sides, bit 2 back sides, 0 plan.
  void Draw(const AcGeMatrix3d& model, int mode) const;
  // Collects for every plane of this group the faces of `groups` that may shade it (once a scene).
  void PrepareShadowReceivers(const std::vector<std::unique_ptr<CGeomGroup>>& groups);
  // Chooses the casters of every plane for light travelling along `sunDir` (unit).
  void UpdateShadowCasters(const XPoint& sunDir);
  // Draws the group with the stencil shadows of its casters; `sunLight` and `shadeLight` are the
  // colours of light 0 in the sun and in the shade.
  void DrawWithShadows(const XPoint& sunDir, const SMaterialGL& sunLight, const SMaterialGL& shadeLight) const;
  // Draws the faces that shade the ground (the caller has set up the projection onto it).
  void DrawGroundShadows() const;

  void SetKeyVisible(int key, bool visible);
  void ShowOnlyKey(int key);
  void ShowKeys(const std::vector<int>& keys);

  std::vector<std::unique_ptr<CGeomEntity>> m_entities;
  std::vector<std::unique_ptr<CGeomPlane>> m_planes;
  SMaterialGL m_material;
  int m_flags = 0;
  int m_kind = 0;
};

// Light `light` (GL_LIGHT0 ...) takes the ambient, diffuse and specular colours of `colours`.
void ApplyLightColours(unsigned light, const SMaterialGL& colours);
