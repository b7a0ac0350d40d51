// SWorkSetKey.cpp - keys of the working-set registry and the folder of a document.
#include "app/SWorkSetKey.h"

#include "cad/AcApDocument.h"

#include "base/Cp936.h"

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
  const std::string_view name = DocFileName(doc);
  const std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash + 1));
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
