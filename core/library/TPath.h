// TPath.h - a group path inside a library tree, as text.
//
// Components are separated by a single backslash; a path is relative to the group that receives
// it, and its last component is the item's own name (never used as a group name). Example:
// "墙体材料\砖\粘土砖" puts the item 粘土砖 into the group 砖 inside the group 墙体材料.
#pragma once

#include <string>
#include <string_view>

class TPath {
public:
  TPath() = default;
  TPath(std::string text) : m_text(std::move(text)) {}
  TPath(const char* text) : m_text(text ? text : "") {}

  const std::string& Text() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); }
  bool IsEmpty() const { return m_text.empty(); }

  // The text before the first backslash; false (and `head` unchanged) when the path is empty or
  // holds no backslash.
  bool GetHead(std::string& head) const;
  // The text after the first backslash; empty when there is none or it is the last character.
  std::string GetTail() const;
  // The text after the last backslash: empty when the path ends with one, the whole text when it
  // holds none.
  std::string GetLast() const;

private:
  std::string m_text;
};
