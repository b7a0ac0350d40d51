// CSplitPath.cpp - the parts of a path.
#include "settings/CSplitPath.h"

CSplitPath::CSplitPath(std::string_view path) : m_sPath(path) {
  std::string_view rest = path;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    m_sDrive = std::string(rest.substr(0, 2));
    rest.remove_prefix(2);
  }
  size_t sep = rest.find_last_of("\\/");
  if (sep != std::string_view::npos) {
    m_sDir = std::string(rest.substr(0, sep + 1));
    rest.remove_prefix(sep + 1);
  }
  size_t dot = rest.rfind('.');
  if (dot != std::string_view::npos) {
    m_sExt = std::string(rest.substr(dot));
    rest = rest.substr(0, dot);
  }
  m_sName = std::string(rest);
}
