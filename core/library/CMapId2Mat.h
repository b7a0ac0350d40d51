// CMapId2Mat.h - a temporary map from material id text to material, for linking the layers of many
// constructions at once. It does not own the materials.
#pragma once

#include <map>
#include <string>

class TMaterial;

class CMapId2Mat {
public:
  // A later material under an id already present replaces the earlier one.
  void Add(const std::string& id, TMaterial* mat) { m_map[id] = mat; }
  // The material of that id, or null.
  TMaterial* Find(const std::string& id) const {
    const auto it = m_map.find(id);
    return it == m_map.end() ? nullptr : it->second;
  }
  size_t GetCount() const { return m_map.size(); }
  void Clear() { m_map.clear(); }

private:
  std::map<std::string, TMaterial*> m_map;
};
