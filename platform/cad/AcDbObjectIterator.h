// AcDbObjectIterator.h - walks the sub-entities an entity holds in a list (the vertices and face
// records of a mesh, the vertices of an old-style polyline). The owner keeps the entities.
#pragma once

#include "cad/AcDbObjectId.h"

#include <vector>

class AcDbEntity;

// Walks entities that an owner holds in a list.
class AcDbObjectIterator {
public:
  explicit AcDbObjectIterator(std::vector<AcDbEntity*> items) : m_items(std::move(items)) {}
  void start(bool atBeginning = true) { m_pos = atBeginning ? 0 : (m_items.empty() ? 0 : m_items.size() - 1); }
  bool done() const { return m_pos >= m_items.size(); }
  void step(bool backwards = false) {
    if (backwards)
      m_pos = m_pos == 0 ? m_items.size() : m_pos - 1;
    else
      ++m_pos;
  }
  AcDbEntity* entity() const { return done() ? nullptr : m_items[m_pos]; }
  AcDbObjectId objectId() const { return AcDbObjectId(); }

private:
  std::vector<AcDbEntity*> m_items;
  std::size_t m_pos = 0;
};
