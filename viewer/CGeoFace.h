// CGeoFace.h - a face of the 3D scene with the element it belongs to.
#pragma once

#include "draftkernel/SGeomFace.h"

class CGeomEntity;

class CGeoFace : public SGeomFace {
public:
  CGeoFace() = default;
  CGeoFace(const SGeomFace& face, CGeomEntity* owner) : SGeomFace(face), m_owner(owner) {}
  ~CGeoFace() override = default;
  CGeoFace(const CGeoFace&) = default;
  CGeoFace& operator=(const CGeoFace&) = default;

  // The element; faces made by splitting another take its owner.
  CGeomEntity* m_owner = nullptr;
};
