// AcGiGeometry.h - what an entity draws into a draw context: polylines, circles, arcs and whole
// entities, each kept with the sub-entity traits current when it was drawn.
//
// This host draws nothing on a screen: the pieces are what a view would show, kept in drawing
// order for whoever asks (the regeneration of a view, tests). Points are world coordinates (mm);
// angles in radians.
#pragma once

#include "cad/AcGiSubEntityTraits.h"
#include "cad/DbGeometry.h"

#include <memory>
#include <string>
#include <vector>

class AcDbEntity;

struct AcGiDrawnPiece {
  enum Kind { kPolyline, kCircle, kArc, kEntity };
  Kind kind = kPolyline;
  std::vector<AcGePoint3d> points;    // kPolyline
  AcGePoint3d center;                 // kCircle, kArc
  double radius = 0.0;                // kCircle, kArc
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  AcGeVector3d startVector;           // kArc: from the centre towards the start
  double sweep = 0.0;                 // kArc: counter-clockwise about the normal
  std::shared_ptr<AcDbEntity> entity; // kEntity: a copy of the entity drawn
  std::string entityClass;            // kEntity: its class name
  // Traits current when the piece was drawn.
  Adesk::GsMarker marker = 0;
  AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
  AcDbObjectId layer;
  int color = 256;
};

class AcGiGeometry {
public:
  explicit AcGiGeometry(const AcGiSubEntityTraits& traits) : m_traits(traits) {}

  void polyline(unsigned count, const AcGePoint3d* points);
  void circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal);
  void circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                   const AcGeVector3d& startVector, double sweepAngle);
  // Draws another entity (a text, a polyline with widths) as part of this one.
  void draw(const AcDbEntity* entity);

  const std::vector<AcGiDrawnPiece>& pieces() const { return m_pieces; }

private:
  AcGiDrawnPiece& add(AcGiDrawnPiece::Kind kind);

  const AcGiSubEntityTraits& m_traits;
  std::vector<AcGiDrawnPiece> m_pieces;
};
