// AcEditor.h - the editor object: the reactors that hear its commands and saves.
#pragma once

#include <vector>

class AcDbDatabase;
class AcEditorReactor;

class AcEditor {
public:
  // Adding a reactor twice keeps one; removing one that is absent does nothing.
  void addReactor(AcEditorReactor* reactor);
  void removeReactor(AcEditorReactor* reactor);

  // The host's notifications, in the order the reactors were added.
  void notifyCommandWillStart(const char* cmdName);
  void notifyCommandEnded(const char* cmdName);
  void notifyCommandCancelled(const char* cmdName);
  void notifySaveComplete(AcDbDatabase* db, const char* fileName);

private:
  template <class F> void each(F f);
  std::vector<AcEditorReactor*> m_reactors;
};

AcEditor* acedEditorPtr();
#define acedEditor (acedEditorPtr())
