// SWorkSetKey.h - the key under which the working set of an open drawing is registered.
//
// Saved drawings of one folder share one working set: their key is the folder (kind 0), and the
// entry lists the open documents that use it. An untitled drawing has a working set of its own:
// its key is the document itself (kind 1). A document is untitled when the file name the host
// reports for it holds no '/' (the host names new drawings "Drawing<n>.dwx").
#pragma once

#include <set>
#include <string>

class AcApDocument;

struct SWorkSetKey {
  // 0: a drawing with a file in a folder; 1: an untitled drawing.
  int m_iKind = 0;
  // Kind 0: the folder of the drawing's file, up to and including the last '/'; empty for kind 1.
  std::string m_sFolder;
  // Kind 0: the open documents of the folder that use the entry (no part of the order).
  std::set<AcApDocument*> m_docs;
  // Kind 1: the untitled document.
  AcApDocument* m_pDoc = nullptr;

  // Kind first; folders by their code-page-936 bytes, case-sensitive (folders that differ only in
  // letter case are two projects); untitled documents by identity.
  bool operator<(const SWorkSetKey& other) const;
};

// True when the host reports no folder for the document (also for a null document).
bool IsUntitledDoc(const AcApDocument* doc);
// The folder of the document's file, up to and including the last '/'; empty when untitled. For a
// file opened through a symbolic link, the folder of the file the link leads to.
std::string GetDocFolder(const AcApDocument* doc);
// The key of a document: kind 0 with its folder and the document as the only member of m_docs, or
// kind 1 with the document.
SWorkSetKey MakeWorkSetKey(AcApDocument* doc);
