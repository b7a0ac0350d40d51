// CDocWorkSetMap.cpp - the registry of the open drawings' working sets and its dump.
#include "app/CDocWorkSetMap.h"

#include "app/CurWorkSet.h"

#include "library/CGetJwServer.h"
#include "model/GetDTCompassAngle.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <string>
#include <vector>

CDocWorkSetMap g_DocWorkSets;

namespace {

constexpr const char* kWorkSetFile = "qel_workset.ws";

// Keeps the folder's working-set file as "<file>.bak" before it is replaced. A copy, not a move: a
// save that fails then still finds the project's file in place. A failing copy does not stop the
// save (one older generation is a courtesy, the current file is what matters).
void BackUpWorkSetFile(const std::string& folder) {
  const std::string path = folder + kWorkSetFile;
  std::string bytes;
  if (FileExists(path) && ReadFileBytes(path, bytes))
    WriteFileAtomic(path + ".bak", bytes);
}

} // namespace

CDocWorkSetMap::~CDocWorkSetMap() { FreeAllWorkSets(); }

void CDocWorkSetMap::Register(const SWorkSetKey& key, TWorkSet* workSet) {
  m_map.emplace(key, workSet);
  if (!m_wsNumbers.count(workSet))
    m_wsNumbers[workSet] = m_nextWsNumber++;
}

void CDocWorkSetMap::Destroy(TWorkSet* workSet) {
  if (!workSet)
    return;
  if (m_pCurWorkSet == workSet)
    m_pCurWorkSet = nullptr;
  m_wsNumbers.erase(workSet);
  delete workSet;
}

void CDocWorkSetMap::ForgetDoc(const AcApDocument* doc) { m_docNumbers.erase(doc); }

void CDocWorkSetMap::RestartNumbersWhenEmpty() {
  if (!m_map.empty())
    return;
  m_wsNumbers.clear();
  m_docNumbers.clear();
  m_nextWsNumber = 1;
  m_nextDocNumber = 1;
}

int CDocWorkSetMap::NumberOf(const TWorkSet* workSet) const {
  auto it = m_wsNumbers.find(workSet);
  return it == m_wsNumbers.end() ? 0 : it->second;
}

int CDocWorkSetMap::NumberOf(const AcApDocument* doc) const {
  auto it = m_docNumbers.find(doc);
  return it == m_docNumbers.end() ? 0 : it->second;
}

TWorkSet* CDocWorkSetMap::ActivateDocWorkSet(AcApDocument* doc) {
  if (!doc)
    return nullptr;
  if (!m_docNumbers.count(doc))
    m_docNumbers[doc] = m_nextDocNumber++;
  const SWorkSetKey key = MakeWorkSetKey(doc);
  auto it = m_map.find(key);
  TWorkSet* ws = nullptr;
  if (it == m_map.end()) {
    ws = new TWorkSet();
    if (key.m_iKind == 1 || !ws->Open(key.m_sFolder.c_str(), 0)) {
      // A folder whose file is missing or unreadable gets a fresh working set of the defaults.
      if (key.m_iKind == 0) {
        delete ws;
        ws = new TWorkSet();
      }
      g_BalcFixup.fromDefaults = true;
      ws->LoadDefault();
    }
    Register(key, ws);
  } else {
    ws = it->second;
    if (key.m_iKind == 0 && !it->first.m_docs.count(doc)) {
      auto node = m_map.extract(it);
      node.key().m_docs.insert(doc);
      m_map.insert(std::move(node));
    }
  }
  m_pCurWorkSet = ws;
  g_GetJwServer.OnCityChanged();
  // Label mode: no central plant where the air-conditioning systems need none.
  if (veskSet.IsTARN())
    ws->SetCentralHeatCold();
  return ws;
}

TWorkSet* CDocWorkSetMap::DetachDocFromWorkSet(AcApDocument* doc, bool& erased) {
  erased = false;
  for (auto it = m_map.begin(); it != m_map.end(); ++it) {
    const SWorkSetKey& key = it->first;
    if (key.m_iKind == 1 ? key.m_pDoc != doc : !key.m_docs.count(doc))
      continue;
    TWorkSet* ws = it->second;
    if (key.m_iKind == 1 || key.m_docs.size() == 1) {
      m_map.erase(it);
      erased = true;
    } else {
      auto node = m_map.extract(it);
      node.key().m_docs.erase(doc);
      m_map.insert(std::move(node));
    }
    return ws;
  }
  return nullptr;
}

void CDocWorkSetMap::ReleaseDocWorkSet(AcApDocument* doc) {
  bool erased = false;
  TWorkSet* ws = DetachDocFromWorkSet(doc, erased);
  ForgetDoc(doc);
  if (erased)
    Destroy(ws);
  RestartNumbersWhenEmpty();
}

bool CDocWorkSetMap::SaveDocWorkSet(AcApDocument* doc) {
  if (!doc)
    return false;
  bool erased = false;
  TWorkSet* old = DetachDocFromWorkSet(doc, erased);
  SWorkSetKey key = MakeWorkSetKey(doc);
  auto it = m_map.find(key);
  TWorkSet* ws = nullptr;
  if (it != m_map.end()) {
    // Another open drawing of the target folder: its working set wins.
    ws = it->second;
    if (key.m_iKind == 0) {
      auto node = m_map.extract(it);
      node.key().m_docs.insert(doc);
      m_map.insert(std::move(node));
    }
    if (erased)
      Destroy(old);
  } else if (old) {
    // The working set goes along, or a copy when other drawings still use the old folder.
    ws = erased ? old : new TWorkSet(*old);
    Register(key, ws);
  } else {
    // A document never activated, saved where no open drawing is: nothing of it is registered, and
    // writing defaults over the folder's file would lose the project.
    RestartNumbersWhenEmpty();
    return false;
  }
  if (!m_docNumbers.count(doc))
    m_docNumbers[doc] = m_nextDocNumber++;

  // A project that takes its north from the drawing keeps the angle of the saved drawing's north
  // arrow (that drawing's own, also when another one is active); without an arrow it keeps its own.
  CCurEnvSetting& env = ws->m_curEnvSetting;
  double north = 0.0;
  if (env.GetAutoCompassAng() && GetDTCompassAngle(north, doc->database()))
    env.SetAngle(north);

  bool saved = true;
  if (key.m_iKind == 0) {
    BackUpWorkSetFile(key.m_sFolder);
    ws->SetPath(key.m_sFolder.c_str());
    saved = ws->Save(0);
    if (!saved)
      adsout << "\n 工作集未能写入 " << key.m_sFolder << kWorkSetFile << "，原有文件保留。";
  }
  // The active drawing's project stays in force, whichever drawing was saved.
  AcApDocument* active = acDocManager->mdiActiveDocument();
  if (TWorkSet* activeWs = active ? FindDocWorkSet(active) : nullptr)
    m_pCurWorkSet = activeWs;
  else if (active == doc || !active)
    m_pCurWorkSet = ws;
  return saved;
}

void CDocWorkSetMap::FreeAllWorkSets() {
  for (auto& [key, ws] : m_map)
    delete ws;
  m_map.clear();
  m_pCurWorkSet = nullptr;
  RestartNumbersWhenEmpty();
}

TWorkSet* CDocWorkSetMap::FindDocWorkSet(AcApDocument* doc) const {
  if (!doc)
    return nullptr;
  auto it = m_map.find(MakeWorkSetKey(doc));
  return it == m_map.end() ? nullptr : it->second;
}

bool CDocWorkSetMap::ForEach(const std::function<bool(TWorkSet&)>& pred) const {
  for (const auto& [key, ws] : m_map)
    if (!pred(*ws))
      return false;
  return true;
}

std::string CDocWorkSetMap::Dump() const {
  std::string text = StrFormat("\n目前共有%d个ws, 当前:%d", Count(), NumberOf(m_pCurWorkSet));
  int index = 0;
  for (const auto& [key, ws] : m_map) {
    text += StrFormat("\n  第%d个:", ++index);
    if (key.m_iKind == 0) {
      text += StrFormat("\n    路径:%s", key.m_sFolder.c_str());
      text += StrFormat("\n    AcDocs(%d):", static_cast<int>(key.m_docs.size()));
      // In the order of their numbers: the set's own order is that of the addresses.
      std::vector<int> numbers;
      for (const AcApDocument* doc : key.m_docs)
        numbers.push_back(NumberOf(doc));
      std::sort(numbers.begin(), numbers.end());
      for (int number : numbers)
        text += StrFormat("%d ", number);
    } else {
      text += StrFormat("\n    AcDoc:%d", NumberOf(key.m_pDoc));
    }
    text += StrFormat("\n    wsPtr:%d", NumberOf(ws));
  }
  return text;
}

TWorkSet* ActivateDocWorkSet(AcApDocument* doc) { return g_DocWorkSets.ActivateDocWorkSet(doc); }
void ActivateCurDocWorkSet() { g_DocWorkSets.ActivateDocWorkSet(curDoc()); }
bool SaveDocWorkSet(AcApDocument* doc) { return g_DocWorkSets.SaveDocWorkSet(doc); }
void ReleaseDocWorkSet(AcApDocument* doc) { g_DocWorkSets.ReleaseDocWorkSet(doc); }
void FreeAllWorkSets() { g_DocWorkSets.FreeAllWorkSets(); }
TWorkSet* FindDocWorkSet(AcApDocument* doc) { return g_DocWorkSets.FindDocWorkSet(doc); }
void DumpWorkSets() { adsout << g_DocWorkSets.Dump(); }

// ---- CurWorkSet.h ----

TWorkSet* GetCurWorkSet() { return g_DocWorkSets.GetCurWorkSet(); }
void SetCurWorkSet(TWorkSet* workSet) { g_DocWorkSets.SetCurWorkSet(workSet); }

CCurEnvSetting& GetCurEnvSetting() {
  if (TWorkSet* ws = GetCurWorkSet())
    return ws->m_curEnvSetting;
  static CCurEnvSetting s_none;
  return s_none;
}

bool CheckCurStd() {
  TWorkSet* ws = GetCurWorkSet();
  if (ws && !ws->GetStdName().empty())
    return true;
  adsout << "\n请设置节能标准!";
  return false;
}

bool ForEachWorkSet(const std::function<bool(TWorkSet&)>& pred) { return g_DocWorkSets.ForEach(pred); }
