// EntityModel.cpp - the primitive entities of a drawing entity, by repeated explode.
#include "draftkernel/EntityModel.h"

#include "cad/AcDb3dSolid.h"
#include "cad/AcDbEntity.h"
#include "draftkernel/XEntityDevice.h"

namespace {
constexpr int kMaxDepth = 16;

int Collect(const AcDbEntity* e, AcDbVoidPtrArray& out, int depth) {
  AcDbVoidPtrArray pieces;
  if (depth >= kMaxDepth || e->explode(pieces) != Acad::eOk || pieces.length() == 0) {
    ReleaseEntSet(pieces);
    AcDbEntity* copy = e->cloneEntity();
    if (copy == nullptr)
      return 0;
    out.append(copy);
    return 1;
  }
  int n = 0;
  for (int i = 0; i < pieces.length(); ++i)
    if (const auto* piece = static_cast<const AcDbEntity*>(pieces[i]))
      n += Collect(piece, out, depth + 1);
  ReleaseEntSet(pieces);
  return n;
}
} // namespace

int InitModel(const AcDbEntity* entity, AcDbVoidPtrArray& primitives) {
  return entity == nullptr ? 0 : Collect(entity, primitives, 0);
}

int ExplodeAcis(const AcDbEntity* solid, AcDbVoidPtrArray& faces) {
  const AcDb3dSolid* body = AcDb3dSolid::cast(solid);
  if (body == nullptr)
    return 0;
  AcDbVoidPtrArray pieces;
  if (body->explode(pieces) != Acad::eOk) {
    ReleaseEntSet(pieces);
    return 0;
  }
  for (int i = 0; i < pieces.length(); ++i)
    faces.append(pieces[i]);
  return pieces.length();
}
