// CPtrMap.h - source object to its copy, filled while a whole building model is copied.
//
// The building and storey copies enter every source object with its copy before the objects' own
// CopyTo operations run; those read the map to re-point their references into the copy. A pointer
// the map does not know keeps its value (a reference to something that was not copied).
#pragma once

#include <map>

class CPtrMap {
public:
  // Enters source -> copy; a second entry for the same source replaces the first.
  void Set(const void* source, void* copy) { m_map[source] = copy; }
  bool Has(const void* source) const { return m_map.count(source) != 0; }
  std::size_t Size() const { return m_map.size(); }

  // The copy entered for exactly that pointer, or the pointer itself. Null maps to null unless an
  // entry for null was made.
  template <class T> T* MapPtr(T* p) const {
    auto it = m_map.find(static_cast<const void*>(p));
    return it == m_map.end() ? p : static_cast<T*>(it->second);
  }

private:
  std::map<const void*, void*> m_map;
};
