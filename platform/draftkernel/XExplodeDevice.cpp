// XExplodeDevice.cpp - one-level and full explode of drawing entities into a caller's set.
#include "draftkernel/XExplodeDevice.h"

#include "cad/AcDbEntity.h"
#include "draftkernel/EntityModel.h"
#include "draftkernel/XEntityDevice.h"

int XExplodeDevice::m_bFullExplode = 0;

int XExplodeDevice::Draw(const AcDbEntity* entity) {
  if (entity == nullptr)
    return 0;
  if (m_bFullExplode)
    return InitModel(entity, m_pieces);
  AcDbVoidPtrArray pieces;
  if (entity->explode(pieces) != Acad::eOk || pieces.length() == 0) {
    ReleaseEntSet(pieces);
    AcDbEntity* copy = entity->cloneEntity();
    if (copy == nullptr)
      return 0;
    m_pieces.append(copy);
    return 1;
  }
  for (int i = 0; i < pieces.length(); ++i)
    m_pieces.append(pieces[i]);
  return pieces.length();
}
