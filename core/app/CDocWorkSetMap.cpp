// CDocWorkSetMap.cpp - the registry of the open drawings' working sets and its dump.
#include "app/CDocWorkSetMap.h"

#include "app/CoreReactors.h"
#include "app/CurWorkSet.h"

#include "library/CGetJwServer.h"
#include "model/GetDTCompassAngle.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CDornRptItem.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"

#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/CException.h"
#include "base/CFile.h"
#include "base/CMemFile.h"
#include "base/FileIO.h"
#include "base/FileSetReplace.h"
#include "base/FileStamp.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include "settings/WorkSetFileMerge.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

CDocWorkSetMap g_DocWorkSets;

namespace {

constexpr const char* kWorkSetFile = "qel_workset.ws";

// Keeps the folder's working-set file as "<file>.bak" before it is replaced. A copy, not a move: a
// save that fails then still finds the project's file in place. A failing copy does not stop the
// save (one older generation is a courtesy, the current file is what matters). In a drawing's save
// the copy is one of the files put in place with the drawing.
void BackUpWorkSetFile(const std::string& folder, FileSetWriter* set) {
  const std::string path = folder + kWorkSetFile;
  std::string bytes;
  if (!FileExists(path) || !ReadFileBytes(path, bytes))
    return;
  // A backup that is a link out of the folder is replaced, never written through.
  if (set)
    set->Stage(path + ".bak", bytes, nullptr, LinkWrite::kKeepInFolder);
  else
    WriteFileAtomic(path + ".bak", bytes, nullptr, LinkWrite::kKeepInFolder);
}

// What a file is on disk now (FileStamp.h); none when there is no file. A file replaced (a save
// renames a new one into place) or written has another.
std::optional<SFileStamp> StampNow(const std::string& path) {
  SFileStamp stamp;
  if (!ReadFileStamp(path, stamp))
    return std::nullopt;
  return stamp;
}

// Names for a line: the first few, then how many more.
std::string NameList(const std::vector<std::string>& names) {
  constexpr size_t kShown = 8;
  std::vector<std::string> shown(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(std::min(names.size(), kShown)));
  std::string text = Join(shown, "、");
  if (names.size() > kShown)
    text += StrFormat(" 等 %d 项", static_cast<int>(names.size()));
  return text;
}

// Reads the folder's project file into the working set without the boxes of a failed activation
// (which announce the defaults); false when it does not load whole.
bool ReadWorkSetFile(TWorkSet& ws, const std::string& folder) {
  CFile file;
  if (!file.Open(folder + kWorkSetFile, CFile::modeRead | CFile::typeBinary))
    return false;
  bool ok = false;
  try {
    ok = ws.OpenWsFile(file, 0);
  } catch (const CException&) {
    ok = false;
  }
  file.Abort();
  ws.SetPath(folder.c_str());
  return ok;
}

// The working set in its file form: what a save would write. Empty when it cannot be written. The
// first write of a working set brings its library groups up to date, so the form is taken from a
// second write: it is then the same for as long as nothing is changed.
std::string ArchiveImage(const TWorkSet& ws) {
  try {
    for (int pass = 0;; ++pass) {
      CMemFile file;
      if (!ws.SaveWsFile(file, 0))
        return std::string();
      if (pass == 1)
        return file.Data();
    }
  } catch (const CException&) {
    return std::string();
  }
}

// The settings a project file holds, in the form this program writes them: two files of the same
// settings compare equal whichever program state wrote them. A working set that held the fixed room
// types writes a schedule entry for each of them, one that did not writes none (its overrides wait
// for the types): both sides take the installation's fixed types before they are written, so only
// the overrides themselves count. Empty when the bytes do not load.
std::string SettingsForm(const std::string& bytes) {
  TWorkSet ws;
  try {
    CMemFile file(bytes);
    if (!ws.OpenWsFile(file, 0))
      return std::string();
  } catch (const CException&) {
    return std::string();
  }
  if (CWorkSetRoomTypes* roomTypes = CWorkSetRoomTypes::HolderOf(&ws))
    roomTypes->RefreshFixedTypes(&ws);
  return ArchiveImage(ws);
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
  m_unread.erase(workSet);
  m_read.erase(workSet);
  delete workSet;
}

bool CDocWorkSetMap::OpenFolderWorkSet(TWorkSet*& ws, const std::string& folder) {
  const std::string file = folder + kWorkSetFile;
  SReadFile read;
  read.folder = folder;
  bool opened = false;
  // The bytes kept are those the working set was read from: the file is the same before the read
  // and after its bytes were taken (a save of another program puts a new file in place), else it is
  // read again.
  for (int attempt = 0;; ++attempt) {
    const std::optional<SFileStamp> before = StampNow(file);
    opened = ws->Open(folder.c_str(), 0);
    read.present = FileExists(file) && ReadFileBytes(file, read.bytes);
    if (StampNow(file) == before || attempt == 2)
      break;
    delete ws;
    ws = new TWorkSet();
  }
  if (!read.present)
    read.bytes.clear();
  m_read[ws] = std::move(read);
  return opened;
}

bool CDocWorkSetMap::MeetOtherSave(const std::string& folder, TWorkSet& ws, std::string& why) {
  auto it = m_read.find(&ws);
  if (it == m_read.end() || it->second.folder != folder)
    return true; // the working set arrives in this folder: MeetFolderFile decided
  SReadFile& read = it->second;
  const std::string file = folder + kWorkSetFile;
  std::string disk;
  if (!FileExists(file) || !ReadFileBytes(file, disk))
    return true; // no file there now: nothing of another save to lose
  if (read.present && disk == read.bytes)
    return true; // as read, or as this session's last save put it in place
  if (!read.pending.empty() && disk == read.pending) {
    // This session's last save, put in place after all (its journal completed later).
    read.present = true;
    read.bytes = disk;
    read.pending.clear();
    return true;
  }
  const std::string other = "项目设置文件 " + file + " 在本次打开之后已被另一次保存（" + FileSaveTime(file) + "）改写";
  const auto refuse = [&](const std::string& reason) {
    why = other + "：" + reason + "，本次保存未写入（请关闭本图后重新打开，读入那次保存的设置，再做本次的修改）";
    adsout << "\n " << why << "。";
    return false;
  };
  const std::string base = read.present ? read.bytes : read.defaults;
  if (m_unread.count(&ws) || base.empty())
    return refuse("本次打开时没有读入它可合并的内容");
  // The three files in one form: each read and written again as this program writes it.
  const std::string baseForm = SettingsForm(base);
  const std::string mineForm = SettingsForm(ArchiveImage(ws));
  const std::string theirForm = SettingsForm(disk);
  if (theirForm.empty())
    return refuse("那次保存的文件未能完整读入");
  if (baseForm.empty() || mineForm.empty())
    return refuse("无法与那次保存比较");
  SWorkSetMerge merge;
  std::string error;
  if (!MergeWorkSetFiles(baseForm, mineForm, theirForm, merge, error)) {
    if (!merge.conflicts.empty())
      return refuse("两次都改了 " + NameList(merge.conflicts) + "，改得不同");
    return refuse("无法合并（" + error + "）");
  }
  TWorkSet merged;
  bool loaded = false;
  try {
    CMemFile bytes(merge.bytes);
    loaded = merged.OpenWsFile(bytes, 0);
  } catch (const CException&) {
    loaded = false;
  }
  if (!loaded)
    return refuse("合并后的设置未能读入");
  // The working set takes the merged settings; what it holds beside its file stays.
  merged.SetPath(folder.c_str());
  const CDornRptItem reportItem = ws.GetDornRptItem();
  ws = merged;
  ws.GetDornRptItem() = reportItem;
  if (CWorkSetRoomTypes* roomTypes = CWorkSetRoomTypes::HolderOf(&ws))
    roomTypes->RefreshFixedTypes(&ws);
  // The drawing in front works with this project: what depends on it follows the merged settings.
  if (AcApDocument* active = acDocManager->mdiActiveDocument(); active && FindDocWorkSet(active) == &ws)
    ReloadForWorkSet(ws);
  std::string said = other + "：已合并，保留那次保存的 " + (merge.kept.empty() ? std::string("设置") : NameList(merge.kept));
  if (!merge.applied.empty())
    said += "，本次修改的 " + NameList(merge.applied) + " 写在其上";
  adsout << "\n " << said << "。";
  read.present = true;
  read.bytes = disk;
  return true;
}

void CDocWorkSetMap::NoteSaved(const std::string& folder, TWorkSet& ws, bool present, const std::string& disk,
                               const std::string& written, bool inPlace, FileSetWriter* set) {
  SReadFile& read = m_read[&ws];
  if (read.folder != folder) {
    // Arriving in the folder: its file as found is what a failed save leaves.
    read.folder = folder;
    read.present = present;
    read.bytes = present ? disk : std::string();
  }
  read.pending = written;
  if (inPlace) {
    read.present = true;
    read.bytes = written;
    read.pending.clear();
  } else if (set) {
    // Once the drawing's save is in place, what it staged is this session's reading of the file.
    const TWorkSet* key = &ws;
    set->AfterCommit([this, key, folder, written] {
      auto it = m_read.find(key);
      if (it == m_read.end() || it->second.folder != folder)
        return;
      it->second.present = true;
      it->second.bytes = written;
      it->second.pending.clear();
    });
  }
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
    if (key.m_iKind == 1 || !OpenFolderWorkSet(ws, key.m_sFolder)) {
      // A folder whose file is missing or unreadable gets a fresh working set of the defaults.
      if (key.m_iKind == 0) {
        auto read = m_read.extract(ws);
        delete ws;
        ws = new TWorkSet();
        if (!read.empty()) {
          read.key() = ws;
          m_read.insert(std::move(read));
        }
      }
      g_BalcFixup.fromDefaults = true;
      ws->LoadDefault();
      // A file that is there but did not load holds the project: saves must not lose it.
      const std::string file = key.m_sFolder + kWorkSetFile;
      if (key.m_iKind == 0 && FileExists(file)) {
        m_unread[ws] = SUnreadFile{file, std::string(), false};
        adsout << "\n 项目设置文件 " << file << " 未能完整读入，本图暂用默认设置。该文件不会被覆盖：修改项目设置后保存时，它先另存为 "
               << kWorkSetFile << ".bad。";
      }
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

void CDocWorkSetMap::NoteActivated(TWorkSet* workSet) {
  // A folder without a project file: the defaults the working set was made from are what another
  // session starting there read too.
  if (auto read = m_read.find(workSet); read != m_read.end() && !read->second.present && read->second.defaults.empty())
    read->second.defaults = ArchiveImage(*workSet);
  auto it = m_unread.find(workSet);
  if (it == m_unread.end() || it->second.taken)
    return;
  it->second.image = ArchiveImage(*workSet);
  it->second.taken = true;
}

bool CDocWorkSetMap::IsUnchangedSinceLoad(const TWorkSet* workSet) const {
  auto it = m_unread.find(workSet);
  if (it == m_unread.end() || it->second.replace)
    return false;
  // Without its first form (never activated through the reactor) no change can be told: the file
  // is kept.
  return !it->second.taken || it->second.image.empty() || ArchiveImage(*workSet) == it->second.image;
}

TWorkSet* CDocWorkSetMap::MeetFolderFile(const std::string& folder, TWorkSet* arriving, bool& write) {
  write = true;
  const std::string file = folder + kWorkSetFile;
  auto* there = new TWorkSet();
  const bool read = ReadWorkSetFile(*there, folder);
  std::string folderBytes;
  if (read && ReadFileBytes(file, folderBytes)) {
    const std::string theirs = SettingsForm(folderBytes);
    if (!theirs.empty() && SettingsForm(ArchiveImage(*arriving)) == theirs) {
      delete there; // the same settings: nothing to choose
      return arriving;
    }
  }
  const std::string question =
      "文件夹 " + folder + " 已有项目设置文件 " + kWorkSetFile + "，" +
      (read ? std::string("其设置与本图的项目设置不同。") : std::string("该文件未能完整读入。")) +
      "\n是：保留该文件夹的项目设置" + (read ? "，本图改用它" : "，本图暂用自己的设置，该文件不被覆盖") +
      "；\n否：用本图的项目设置替换它" + (read ? "（原文件留作 .bak）" : "（原文件另存为 .bad）") + "。";
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDNO) {
    adsout << "\n 已用本图的项目设置替换文件夹 " << folder << " 的 " << kWorkSetFile << "。";
    if (!read)
      m_unread[arriving] = SUnreadFile{file, std::string(), true, true}; // written after it is kept
    delete there;
    return arriving;
  }
  write = false;
  if (read) {
    adsout << "\n 保留了文件夹 " << folder << " 的项目设置 " << kWorkSetFile << "，本图改用该设置。";
    there->SetPath(folder.c_str());
    return there;
  }
  // The folder's file stays untouched until the drawing's project is changed and saved.
  adsout << "\n 保留了文件夹 " << folder << " 未能读入的 " << kWorkSetFile << "，未覆盖；本图暂用自己的项目设置。";
  m_unread[arriving] = SUnreadFile{file, ArchiveImage(*arriving), true};
  delete there;
  return arriving;
}

bool CDocWorkSetMap::WriteToFolder(const std::string& folder, TWorkSet& ws, bool unchangedSinceLoad, FileSetWriter* set) {
  const std::string file = folder + kWorkSetFile;
  // Saved with the drawing when the drawing's save takes files of this folder.
  if (set && !set->InFolder(file, LinkWrite::kKeepInFolder))
    set = nullptr;
  // Another program saving into the folder finishes first; what it saved is then on disk to be
  // compared (the drawing's save holds the lock already).
  FolderLock lock(folder, FolderLock::kWait);
  std::string why;
  if (!MeetOtherSave(folder, ws, why)) {
    if (set)
      set->Refuse(why);
    return false;
  }
  std::string disk;
  const bool present = FileExists(file) && ReadFileBytes(file, disk);
  auto unread = m_unread.find(&ws);
  if (unread != m_unread.end() && unread->second.path == file) {
    if (unchangedSinceLoad) {
      adsout << "\n 项目设置未改动：未能读入的 " << file << " 保留原样，未写入。";
      return true;
    }
    std::string keptAs;
    if (FileExists(file) && !KeepUnreadFile(file, keptAs)) {
      adsout << "\n 未能另存未能读入的 " << file << "，项目设置未写入，原文件保留。";
      return false;
    }
    if (!keptAs.empty())
      adsout << "\n 未能读入的项目设置文件已另存为 " << keptAs << "。";
    // The .bak keeps the generation before the unreadable file; that file itself is kept above.
  } else {
    BackUpWorkSetFile(folder, set);
  }
  std::string outside;
  if (LinksOutOfFolder(file, &outside))
    adsout << "\n 项目设置文件 " << file << " 是指向文件夹之外（" << (outside.empty() ? std::string("无法追随") : outside)
           << "）的链接：保存时以本项目自己的文件取代该链接，链接所指的文件不改动。";
  ws.SetPath(folder.c_str());
  // What is staged is kept: the next save tells this session's file from another's by it.
  std::string staged;
  const auto write = [&ws, &staged](const std::string& path, std::string&) {
    return ws.SaveWsFile(path, 0) && ReadFileBytes(path, staged);
  };
  bool written = false;
  if (set) {
    written = set->Stage(file, write, &why, LinkWrite::kKeepInFolder);
  } else {
    // Written alone: whole, and in the link's place when it is a link out of the folder.
    CMemFile image;
    try {
      written = ws.SaveWsFile(image, 0) && WriteFileAtomic(file, image.Data(), &why, LinkWrite::kKeepInFolder);
    } catch (const CException&) {
      written = false;
    }
    if (written)
      staged = image.Data();
  }
  if (!written) {
    adsout << "\n 工作集未能写入 " << file << "，原有文件保留。";
    return false;
  }
  NoteSaved(folder, ws, present, disk, staged, set == nullptr, set);
  if (unread != m_unread.end() && unread->second.path == file)
    m_unread.erase(unread); // the folder's file is whole now
  return true;
}

bool CDocWorkSetMap::SaveDocWorkSet(AcApDocument* doc) {
  if (!doc)
    return false;
  // Where the drawing came from: arriving in another folder meets that folder's own project file.
  std::string oldFolder;
  bool hadEntry = false;
  for (const auto& [k, w] : m_map)
    if (k.m_iKind == 1 ? k.m_pDoc == doc : k.m_docs.count(doc) > 0) {
      oldFolder = k.m_sFolder;
      hadEntry = true;
      break;
    }
  bool erased = false;
  TWorkSet* old = DetachDocFromWorkSet(doc, erased);
  SWorkSetKey key = MakeWorkSetKey(doc);
  auto it = m_map.find(key);
  TWorkSet* ws = nullptr;
  bool write = true;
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
    if (key.m_iKind == 0 && hadEntry && oldFolder != key.m_sFolder && FileExists(key.m_sFolder + kWorkSetFile)) {
      TWorkSet* chosen = MeetFolderFile(key.m_sFolder, ws, write);
      if (chosen != ws) {
        if (erased)
          Destroy(ws);
        else
          delete ws; // the copy made above, never registered
        ws = chosen;
        // The drawing now works with the folder's project: what depends on it is loaded again, as
        // an activation does, when it is the drawing in front.
        if (acDocManager->mdiActiveDocument() == doc)
          ReloadForWorkSet(*ws);
      }
    }
    Register(key, ws);
  } else {
    // A document never activated, saved where no open drawing is: nothing of it is registered, and
    // writing defaults over the folder's file would lose the project.
    RestartNumbersWhenEmpty();
    return false;
  }
  if (!m_docNumbers.count(doc))
    m_docNumbers[doc] = m_nextDocNumber++;

  // Whether the user changed a project whose file did not load is told before the save's own
  // update of the north below.
  const bool unchanged = IsUnchangedSinceLoad(ws);
  // A project that takes its north from the drawing keeps the angle of the saved drawing's north
  // arrow (that drawing's own, also when another one is active); without an arrow it keeps its own.
  CCurEnvSetting& env = ws->m_curEnvSetting;
  double north = 0.0;
  if (env.GetAutoCompassAng() && GetDTCompassAngle(north, doc->database()))
    env.SetAngle(north);

  bool saved = true;
  if (key.m_iKind == 0) {
    if (write) {
      saved = WriteToFolder(key.m_sFolder, *ws, unchanged, doc->saveSet());
    } else {
      // The folder's own file is the working set's now: later saves compare with it.
      ws->SetPath(key.m_sFolder.c_str());
      std::string disk;
      const std::string file = key.m_sFolder + kWorkSetFile;
      const bool present = FileExists(file) && ReadFileBytes(file, disk);
      NoteSaved(key.m_sFolder, *ws, present, disk, disk, present, nullptr);
    }
  }
  // The drawing is not saved without its project: the drawing's save fails whole.
  if (!saved)
    if (FileSetWriter* set = doc->saveSet())
      set->Refuse("项目设置 " + key.m_sFolder + kWorkSetFile + " 未能写入");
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
  m_unread.clear();
  m_read.clear();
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
