// CGeomEntity.h - one building element of the 3D scene: its faces, its storey key, its number and
// the property lines shown when it is picked.
#pragma once

#include "viewer/CGeoFace.h"

#include "draftkernel/XPoly2D.h"
#include "foundation/XList.h"
#include "records/SObjectTipEx.h"

#include <memory>
#include <string>
#include <vector>

class CGeomGroup;
struct SMaterialGL;

class CGeomEntity {
public:
  // A colour shift of one element: drawn with its group's material whose diffuse red is multiplied
  // by 1 - value(data).
  struct STint {
    const CGeomGroup* group = nullptr;
    const void* data = nullptr;
    double (*value)(const void* data) = nullptr;
  };

  CGeomEntity() = default;
  virtual ~CGeomEntity() = default;
  CGeomEntity(const CGeomEntity&) = delete;
  CGeomEntity& operator=(const CGeomEntity&) = delete;

  // Stores a copy of the face owned by this element.
  CGeoFace& AddFace(const SGeomFace& face);
  int FaceCount() const { return static_cast<int>(m_faces.size()); }
  // Draws the element as selection name `index`: mode bit 1 front sides, bit 2 back sides, mode 0
  // the plan. Nothing while hidden.
  void Draw(int index, int mode, float lineWidth) const;
  // The picked element: a yellow stippled look of both sides.
  void Highlight() const;

  std::vector<std::unique_ptr<CGeoFace>> m_faces;
  int m_number = 0;
  // Storey number; 0 for the site; negative keys never receive nor cast shadows.
  int m_key = 0;
  std::string m_name;
  XList<SObjectTipEx> m_elementTips{1};
  XList<SObjectTipEx> m_roomTips{1};
  std::vector<XPoly2D> m_outlines;
  bool m_visible = true;
  std::unique_ptr<STint> m_tint;
};

// Draws faces with visible owners: their front sides (stored order) or back sides (reversed order,
// reversed normal); a non-null `normal` replaces the faces' own.
void DrawFaceSides(const std::vector<const CGeoFace*>& faces, bool back, const XPoint* normal = nullptr);
