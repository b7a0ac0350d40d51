// DeepExplode.cpp - exploding an entity down to its simplest pieces.
#include "draftkernel/DeepExplode.h"

#include "cad/AcDbEntity.h"

namespace {

constexpr int kMaxDepth = 64; // nested blocks deeper than this are kept as they are

void Explode(AcDbEntity* entity, std::vector<AcDbEntity*>& pieces, int depth) {
  AcDbVoidPtrArray parts;
  if (depth >= kMaxDepth || entity->explode(parts) != Acad::eOk || parts.length() == 0) {
    for (int i = 0; i < parts.length(); ++i)
      delete static_cast<AcDbEntity*>(parts[i]);
    pieces.push_back(entity);
    return;
  }
  delete entity;
  for (int i = 0; i < parts.length(); ++i)
    if (auto* part = static_cast<AcDbEntity*>(parts[i]))
      Explode(part, pieces, depth + 1);
}

} // namespace

bool DeepExplode(const AcDbEntity* entity, std::vector<AcDbEntity*>& pieces) {
  if (entity == nullptr)
    return false;
  AcDbEntity* copy = entity->cloneEntity();
  if (copy == nullptr)
    return false;
  Explode(copy, pieces, 0);
  return true;
}
