// AcEditor.cpp - the editor's reactors.
#include "cad/AcEditor.h"

#include "cad/AcEditorReactor.h"

#include <algorithm>

AcEditor* acedEditorPtr() {
  static AcEditor editor;
  return &editor;
}

void AcEditor::addReactor(AcEditorReactor* reactor) {
  if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
    m_reactors.push_back(reactor);
}

void AcEditor::removeReactor(AcEditorReactor* reactor) { std::erase(m_reactors, reactor); }

// A reactor may remove itself (or another) while it is told something: walk a copy and skip the
// ones removed meanwhile.
template <class F> void AcEditor::each(F f) {
  for (AcEditorReactor* r : std::vector<AcEditorReactor*>(m_reactors))
    if (std::find(m_reactors.begin(), m_reactors.end(), r) != m_reactors.end())
      f(r);
}

void AcEditor::notifyCommandWillStart(const char* cmdName) {
  each([&](AcEditorReactor* r) { r->commandWillStart(cmdName); });
}

void AcEditor::notifyCommandEnded(const char* cmdName) {
  each([&](AcEditorReactor* r) { r->commandEnded(cmdName); });
}

void AcEditor::notifyCommandCancelled(const char* cmdName) {
  each([&](AcEditorReactor* r) { r->commandCancelled(cmdName); });
}

void AcEditor::notifySaveComplete(AcDbDatabase* db, const char* fileName) {
  each([&](AcEditorReactor* r) { r->saveComplete(db, fileName); });
}
