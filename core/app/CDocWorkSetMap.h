// CDocWorkSetMap.h - the registry of the working sets of the open drawings.
//
// Saved drawings of one folder share one working set, read from the folder's "qel_workset.ws"
// (or made from the installation's defaults when that fails) when the first of them is activated,
// written back whenever one of them is saved as a drawing, and freed without writing when the last
// of them closes. An untitled drawing has a working set of its own, made from the defaults. The
// registry owns its working sets; a working set put in force with SetCurWorkSet is not its own.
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
  // previous file as "qel_workset.ws.bak", and makes the active document's working set current. A
  // failed write says so in one line naming the folder and keeps the old file; false then.
  bool SaveDocWorkSet(AcApDocument* doc);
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
  void Register(const SWorkSetKey& key, TWorkSet* workSet);
  // Deletes a working set no longer registered; the current one becomes none when it was this one.
  void Destroy(TWorkSet* workSet);
  void ForgetDoc(const AcApDocument* doc);
  void RestartNumbersWhenEmpty();
  int NumberOf(const TWorkSet* workSet) const;
  int NumberOf(const AcApDocument* doc) const;

  std::map<SWorkSetKey, TWorkSet*> m_map;
  TWorkSet* m_pCurWorkSet = nullptr;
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
