// XExplodeDevice.h - explodes drawing entities into free-standing pieces collected in a set that the
// caller owns (free it with ReleaseEntSet, XEntityDevice.h).
//
// Each entity is broken up by its own explode. While the process-wide switch m_bFullExplode is set
// the pieces are broken up again until only primitives are left (lines, arcs, polylines, 3D faces,
// texts: EntityModel.h's InitModel); otherwise the first level of pieces is kept. An entity that
// does not explode is taken as a copy of itself either way. A caller that needs the full explode
// for a run sets the switch with XFullExplodeScope, which puts the former value back.
#pragma once

#include "cad/AcDbObject.h"

class AcDbEntity;

class XExplodeDevice {
public:
  // 1: break pieces down to primitives; 0: one level of the entity's own explode.
  static int m_bFullExplode;

  explicit XExplodeDevice(AcDbVoidPtrArray& pieces) : m_pieces(pieces) {}

  // Appends the pieces of `entity` in explode order; returns how many (0 for a null entity).
  int Draw(const AcDbEntity* entity);
  // The set the pieces go to.
  AcDbVoidPtrArray& GetPieces() const { return m_pieces; }

private:
  AcDbVoidPtrArray& m_pieces;
};

// Sets XExplodeDevice::m_bFullExplode for a scope and restores the former value on leaving it.
class XFullExplodeScope {
public:
  explicit XFullExplodeScope(int fullExplode = 1) : m_old(XExplodeDevice::m_bFullExplode) {
    XExplodeDevice::m_bFullExplode = fullExplode;
  }
  ~XFullExplodeScope() { XExplodeDevice::m_bFullExplode = m_old; }
  XFullExplodeScope(const XFullExplodeScope&) = delete;
  XFullExplodeScope& operator=(const XFullExplodeScope&) = delete;

private:
  int m_old;
};
