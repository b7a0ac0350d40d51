// CDocWorkSetMap.h - the registry of the working sets of the open drawings.
//
// Saved drawings of one folder share one working set, read from the folder's "qel_workset.ws"
// (or made from the installation's defaults when that fails) when the first of them is activated,
// written back whenever one of them is saved as a drawing, and freed without writing when the last
// of them closes. An untitled drawing has a working set of its own, made from the defaults. The
// registry owns its working sets; a working set put in force with SetCurWorkSet is not its own.
//
// Two sessions (two runs of the program) may work on one project. What this session read of the
// folder's project file is kept with the working set; a save compares the file on disk with it,
// under the folder's lock (so also just after another program's save let the lock go). When another
// session has saved the project since, the save merges (WorkSetFileMerge.h): the other save's
// settings are kept and this session's changes laid over them, part by part, and the working set
// takes the merged settings; parts both changed differently refuse the save, which names the other
// save and writes nothing. The other save is never silently replaced.
//
// A project file (or its backup) that is a symbolic link leading out of the folder is never written
// through: the save puts the project's own file in the link's place, in the drawing's staged set,
// and says so; what the link led to stays as it was.
//
// A project file that exists but does not load whole is never written over silently: the drawing
// works with the defaults, a save leaves the file as it is while the project stays as it was made,
// and once the user changed it the unreadable file is first kept beside it as ".bad" (never
// overwritten). A drawing saved into another project's folder whose settings differ from its own
// asks which to keep; the answer by default keeps the folder's file.
//
// Identity numbers tell the working sets and documents apart in the dump ("TDumpWs"): a working set
// gets the next number when it is registered, a document when it is first activated; they restart
// at 1 once the registry is empty.
#pragma once

#include "app/SWorkSetKey.h"

#include <functional>
#include <map>
#include <string>

class AcApDocument;
class FileSetWriter;
class TWorkSet;

class CDocWorkSetMap {
public:
  CDocWorkSetMap() = default;
  ~CDocWorkSetMap();
  CDocWorkSetMap(const CDocWorkSetMap&) = delete;
  CDocWorkSetMap& operator=(const CDocWorkSetMap&) = delete;

  // Registers the document's working set when its key has none (opened from the folder, else from
  // the defaults; the defaults always for an untitled drawing), adds the document to its entry and
  // makes that working set current.
  TWorkSet* ActivateDocWorkSet(AcApDocument* doc);
  // After the document was written as a drawing (its file name is the new one): moves it to the
  // entry of its new folder (joining one in use, else taking its working set along or a copy when
  // other drawings still use the old one), writes the working set to the folder after keeping the
  // previous file as "qel_workset.ws.bak" (both put in place with the drawing when the drawing's
  // save is under way: AcApDocument::saveSet), and makes the active document's working set current. A
  // failed write says so in one line naming the folder and keeps the old file; false then, and the
  // drawing's save under way is refused (the drawing stays as it was too).
  // Arriving in a folder whose own "qel_workset.ws" holds other settings, it asks (a Yes/No box)
  // whether to keep the folder's (Yes, the default: the drawing takes them and nothing is written)
  // or to replace them with the drawing's.
  bool SaveDocWorkSet(AcApDocument* doc);
  // After the activation reloaded what depends on the working set: a working set standing in for a
  // project file that did not load takes its unchanged form now (once), against which a save tells
  // whether the user changed it.
  void NoteActivated(TWorkSet* workSet);
  // The document is closing: it leaves its entry, and an entry left without documents is erased
  // and its working set deleted without being written. A document the registry does not know is
  // ignored.
  void ReleaseDocWorkSet(AcApDocument* doc);
  // Deletes every working set in key order and empties the registry; none is current afterwards.
  void FreeAllWorkSets();

  // The working set registered under the document's key; null when none.
  TWorkSet* FindDocWorkSet(AcApDocument* doc) const;
  // Takes the document out of the entry that holds it (the first in key order). Answers that
  // entry's working set (null when no entry holds it) and whether the entry was erased.
  TWorkSet* DetachDocFromWorkSet(AcApDocument* doc, bool& erased);

  TWorkSet* GetCurWorkSet() const { return m_pCurWorkSet; }
  void SetCurWorkSet(TWorkSet* workSet) { m_pCurWorkSet = workSet; }
  // Calls `pred` with each working set in key order until one answers false; false then.
  bool ForEach(const std::function<bool(TWorkSet&)>& pred) const;
  int Count() const { return static_cast<int>(m_map.size()); }
  // The registry as "TDumpWs" prints it.
  std::string Dump() const;

private:
  // A working set standing in for a project file that exists but did not load whole.
  struct SUnreadFile {
    std::string path;  // the file, "<folder>qel_workset.ws"
    std::string image; // the working set's archive when it was made (empty until taken)
    bool taken = false;
    bool replace = false; // the user chose to replace the file: the next save writes
  };

  // What this session knows of a folder's project file: as it was read (or last found on disk by a
  // save), and what its own last save staged there. A save finding anything else on disk meets
  // another session's save.
  struct SReadFile {
    std::string folder;   // the folder, as the registry keys it
    bool present = false; // whether the folder had the file
    std::string bytes;    // its bytes then, or as this session's last save put them in place
    std::string pending;  // what this session's last save staged, while it is not known to be in place
    std::string defaults; // without a file: the working set as made from the defaults, once activated
  };

  void Register(const SWorkSetKey& key, TWorkSet* workSet);
  // Opens the working set of the folder's project file, keeping what was read: the file is read
  // again when another program replaced it meanwhile.
  bool OpenFolderWorkSet(TWorkSet*& ws, const std::string& folder);
  // Under the folder's lock: when another session saved the project file since this one read it,
  // merges that save into the working set or refuses (false, with the reason said on the command
  // line and in `why`). True when there is nothing to merge.
  bool MeetOtherSave(const std::string& folder, TWorkSet& workSet, std::string& why);
  // A save of the working set: what was on disk before it (`present`, `disk`), what it wrote and
  // whether that is in place already (else it is once the drawing's save set commits).
  void NoteSaved(const std::string& folder, TWorkSet& workSet, bool present, const std::string& disk,
                 const std::string& written, bool inPlace, FileSetWriter* set);
  // The folder's project file holds other settings than the arriving working set: asks which to
  // keep. Answers the working set to register (the folder's when kept) and whether to write it.
  TWorkSet* MeetFolderFile(const std::string& folder, TWorkSet* arriving, bool& write);
  // Writes the working set to its folder, keeping the file before it ("qel_workset.ws.bak"), or,
  // for a file that did not load, writing only once the project changed and keeping that file
  // as ".bad" first (held back otherwise, which is no failure). With the drawing's save set (when
  // it takes files of the folder) both files are staged there and put in place with the drawing.
  // False when the write failed.
  bool WriteToFolder(const std::string& folder, TWorkSet& workSet, bool unchangedSinceLoad, FileSetWriter* set);
  bool IsUnchangedSinceLoad(const TWorkSet* workSet) const;
  // Deletes a working set no longer registered; the current one becomes none when it was this one.
  void Destroy(TWorkSet* workSet);
  void ForgetDoc(const AcApDocument* doc);
  void RestartNumbersWhenEmpty();
  int NumberOf(const TWorkSet* workSet) const;
  int NumberOf(const AcApDocument* doc) const;

  std::map<SWorkSetKey, TWorkSet*> m_map;
  TWorkSet* m_pCurWorkSet = nullptr;
  std::map<const TWorkSet*, SUnreadFile> m_unread;
  std::map<const TWorkSet*, SReadFile> m_read;
  std::map<const TWorkSet*, int> m_wsNumbers;
  std::map<const AcApDocument*, int> m_docNumbers;
  int m_nextWsNumber = 1;
  int m_nextDocNumber = 1;
};

// The registry of the library (static: it exists while the library is mapped).
extern CDocWorkSetMap g_DocWorkSets;

// The registry operations on g_DocWorkSets.
TWorkSet* ActivateDocWorkSet(AcApDocument* doc);
// On the host's drawing-loaded message: the registry step for the host's current document.
void ActivateCurDocWorkSet();
bool SaveDocWorkSet(AcApDocument* doc);
void ReleaseDocWorkSet(AcApDocument* doc);
void FreeAllWorkSets();
TWorkSet* FindDocWorkSet(AcApDocument* doc);
// "TDumpWs": the registry printed on the command line in one text.
void DumpWorkSets();
