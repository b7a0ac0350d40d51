// AcEditorReactor.h - notifications of the editor: commands starting and ending, saves completed.
#pragma once

class AcDbDatabase;

class AcEditorReactor {
public:
  virtual ~AcEditorReactor() = default;
  virtual void commandWillStart(const char* /*cmdName*/) {}
  virtual void commandEnded(const char* /*cmdName*/) {}
  virtual void commandCancelled(const char* /*cmdName*/) {}
  // A drawing was written to `fileName` (the name it has now).
  virtual void saveComplete(AcDbDatabase* /*db*/, const char* /*fileName*/) {}
};
