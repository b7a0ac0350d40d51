// SWorkSetKey.cpp - keys of the working-set registry and the folder of a document.
#include "app/SWorkSetKey.h"

#include "cad/AcApDocument.h"

#include "base/Cp936.h"
#include "base/FileIO.h"

#include <filesystem>
#include <functional>
#include <string_view>

bool SWorkSetKey::operator<(const SWorkSetKey& other) const {
  if (m_iKind != other.m_iKind)
    return m_iKind < other.m_iKind;
  if (m_iKind == 0)
    return Cp936Compare(m_sFolder, other.m_sFolder) < 0;
  return std::less<const AcApDocument*>()(m_pDoc, other.m_pDoc);
}

namespace {
std::string_view DocFileName(const AcApDocument* doc) {
  return doc && doc->fileName() ? std::string_view(doc->fileName()) : std::string_view();
}
} // namespace

bool IsUntitledDoc(const AcApDocument* doc) { return DocFileName(doc).find('/') == std::string_view::npos; }

std::string GetDocFolder(const AcApDocument* doc) {
  std::string name(DocFileName(doc));
  if (name.find('/') == std::string::npos)
    return std::string();
  // A drawing opened through a symbolic link belongs to the project of the file the link leads to:
  // its settings lie beside that file, not beside the link. The folder is normalised only then, so
  // drawings opened by their own names keep the folder as the host spells it.
  std::string target;
  if (FollowLinks(name, target) && target != name)
    name = std::filesystem::path(target).lexically_normal().string();
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

SWorkSetKey MakeWorkSetKey(AcApDocument* doc) {
  SWorkSetKey key;
  if (IsUntitledDoc(doc)) {
    key.m_iKind = 1;
    key.m_pDoc = doc;
  } else {
    key.m_iKind = 0;
    key.m_sFolder = GetDocFolder(doc);
    key.m_docs.insert(doc);
  }
  return key;
}
