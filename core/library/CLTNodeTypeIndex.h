// CLTNodeTypeIndex.h - one index pointer of the drawing read as a node name and the walls around it.
#pragma once

#include <string>
#include <vector>

class CLTNodeTypeIndex {
public:
  explicit CLTNodeTypeIndex(std::string nodeName = {}) : m_sNodeName(std::move(nodeName)) {}

  // The node of the node table the pointer names ("W-3").
  const std::string& GetNodeName() const { return m_sNodeName; }
  // Handle texts of the walls around the pointer.
  std::vector<std::string>& GetHandles() { return m_handles; }
  const std::vector<std::string>& GetHandles() const { return m_handles; }

  // True when every handle of the list (ASCII case ignored) is among this entry's walls; an empty
  // list fits every entry.
  bool Fit(const std::vector<std::string>& handles) const;

private:
  std::string m_sNodeName;
  std::vector<std::string> m_handles;
};
