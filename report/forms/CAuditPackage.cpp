// CAuditPackage.cpp - export and import of the audit package.
#include "forms/CAuditPackage.h"

#include "forms/PrjInfoXml.h"

#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdLisp.h"
#include "draftkernel/DocData.h"
#include "draftkernel/FileRemoveList.h"
#include "draftkernel/Pack.h"
#include "ui/CFileDialog.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/FindFiles.h"
#include "base/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

std::list<std::string> g_lstImportFolders;

namespace {

constexpr const char* kWorkSetFile = "qel_workset.ws";
constexpr const char* kDrawingExt = ".dwx";

void PutInt32(std::string& out, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

bool GetInt32(const std::string& in, size_t& pos, int32_t& value) {
  if (in.size() - pos < 4)
    return false;
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i)
    u |= static_cast<uint32_t>(static_cast<unsigned char>(in[pos + static_cast<size_t>(i)])) << (8 * i);
  pos += 4;
  value = static_cast<int32_t>(u);
  return true;
}

// The stored name as UTF-8 when it is a bare file name. Names are stored in code page 936; a name
// that is valid UTF-8 and holds characters beyond ASCII was stored by a writer that used UTF-8
// (decoding it again as code page 936 would garble it), so it is taken as it stands.
bool MemberName(const std::string& raw, std::string& name) {
  return Utf8FromCp936OrUtf8(raw, name) && IsBareMemberName(name);
}

// Removes an import folder that failed, with what was unpacked into it, and takes it off the list.
void DropImportFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  g_lstImportFolders.remove(folder);
}

std::string CurrentDrawingPath() {
  AcApDocument* doc = acDocManager ? acDocManager->curDocument() : nullptr;
  return doc ? std::string(doc->fileName()) : std::string();
}

// The base name of a path (no folder, no extension).
std::string BaseName(const std::string& path) {
  std::string name = PathFileName(path);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0)
    name.erase(dot);
  return name;
}

std::string Extension(const std::string& path) {
  const std::string name = PathFileName(path);
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && dot > 0 ? name.substr(dot) : std::string();
}

// Sets the library's per-document switch to 0 for the export and puts the former value back on
// every way out, provided the document's record is still there.
class CAutoUpdateOff {
public:
  CAutoUpdateOff() : m_pData(GetCurDocData()) {
    if (m_pData) {
      m_iSaved = m_pData->m_iAutoUpdate;
      m_pData->m_iAutoUpdate = 0;
    }
  }
  ~CAutoUpdateOff() {
    if (m_pData && GetCurDocData() == m_pData)
      m_pData->m_iAutoUpdate = m_iSaved;
  }
  CAutoUpdateOff(const CAutoUpdateOff&) = delete;
  CAutoUpdateOff& operator=(const CAutoUpdateOff&) = delete;

private:
  SDocData* m_pData;
  int m_iSaved = 1;
};

bool IsDrawingTitled() {
  resbuf rb{};
  if (acedGetVar("DWGTITLED", &rb) != RTNORM)
    return false;
  return rb.resval.rint == 1;
}

} // namespace

bool IsBareMemberName(const std::string& name) {
  if (name.empty() || name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos)
    return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

std::string CAuditPackage::AskPackageFile(bool opening) {
  const std::string current = BaseName(CurrentDrawingPath());
  CFileDialog dlg(opening, "vdf", opening ? nullptr : current.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  opening ? "Vesk auDit Files(*.vdf)|*.vdf|图形(*.dwx)|*.dwx||" : "Vesk auDit Files(*.vdf)|*.vdf||");
  if (dlg.DoModal() != IDOK)
    return {};
  return dlg.GetPathName();
}

bool CAuditPackage::WriteMember(std::string& package, const std::string& path) {
  const std::string temp = MakeTempFile("member", ".qel");
  std::string packed;
  const bool ok = !temp.empty() && Pack(path, temp) == kPackOk && ReadFileBytes(temp, packed);
  if (!temp.empty())
    std::remove(temp.c_str());
  std::string name;
  if (!ok || !Cp936FromUtf8(PathFileName(path), name) || name.empty() || name.size() > 255 ||
      packed.size() > static_cast<size_t>(INT32_MAX) - name.size() - 4) {
    adsout << "\n文件压缩失败：" << path;
    return false;
  }
  PutInt32(package, static_cast<int32_t>(packed.size() + name.size() + 4));
  PutInt32(package, static_cast<int32_t>(name.size() + 4));
  package += name;
  package += packed;
  return true;
}

void CAuditPackage::Export() {
  if (!IsDrawingTitled()) {
    AfxMessageBox("需要先保存当前文档!");
    EdSetCommandFailed();
    return;
  }
  const std::string drawing = CurrentDrawingPath();
  const std::string folder = PathFolder(drawing);
  const std::string ownName = PathFileName(drawing);
  const std::string copyName = BaseName(drawing) + "_R15" + Extension(drawing);
  const std::string copy = folder + copyName;
  CAutoUpdateOff autoUpdate;
  if (acdbSaveAs2000(acdbWorkingDatabase(), copy.c_str()) != Acad::eOk) {
    adsout << "\n保存图形副本失败：" << copy;
    return;
  }
  const std::string target = AskPackageFile(false);
  if (target.empty())
    return;
  std::vector<std::string> drawings, results, xmls;
  FindFiles(folder, std::string("*") + kDrawingExt, drawings);
  FindFiles(folder, "*.esr", results);
  FindFiles(folder, "*.xml", xmls);
  auto own = std::find(drawings.begin(), drawings.end(), ownName);
  if (own != drawings.end())
    drawings.erase(own);
  std::string package(1, static_cast<char>(drawings.size() <= 1 ? 1 : 2));
  // Without the main drawing or the working set the package is no use: nothing is written.
  if (!WriteMember(package, copy))
    return;
  for (const std::string& d : drawings)
    if (d != copyName)
      WriteMember(package, folder + d);
  if (FileExists(folder + kWorkSetFile)) {
    if (!WriteMember(package, folder + kWorkSetFile))
      return;
    for (const std::string& r : results)
      WriteMember(package, folder + r);
    for (const std::string& x : xmls)
      WriteMember(package, folder + x);
  } else {
    adsout << "\n工程目录下缺少" << kWorkSetFile << "文件!";
  }
  std::string error;
  if (!WriteFileAtomic(target, package, &error))
    adsout << "\n无法创建审图数据包：" << target << (error.empty() ? "" : "（" + error + "）");
}

std::string CAuditPackage::MakeImportFolder(const std::string& baseName) {
  const std::string temp = GetTempFolder();
  std::vector<std::string> dirs;
  FindFolders(temp, dirs);
  std::string candidate = baseName;
  for (int n = 1; std::find(dirs.begin(), dirs.end(), candidate) != dirs.end(); ++n)
    candidate = baseName + std::to_string(n);
  const std::string folder = temp + candidate + "/";
  std::error_code ec;
  if (!std::filesystem::create_directory(folder, ec))
    return {};
  g_lstImportFolders.push_back(folder);
  return folder;
}

int CAuditPackage::ReadMember(const std::string& package, size_t& pos, const std::string& folder,
                              std::string& name) {
  std::string stored;
  if (pos >= package.size() || folder.empty())
    return 0;
  int32_t recordLength = 0, nameField = 0;
  if (!GetInt32(package, pos, recordLength) || recordLength <= 0 ||
      static_cast<size_t>(recordLength) > package.size() - pos) {
    adsout << "\n审图数据包已损坏：记录超出文件末尾!";
    return -1;
  }
  const size_t recordEnd = pos + static_cast<size_t>(recordLength);
  // The name field is the name's length + 4, the name 1 to 255 bytes (compared as they stand: the
  // field is outside input, and the smallest one would overflow a subtraction).
  if (!GetInt32(package, pos, nameField) || nameField < 4 + 1 || nameField > 4 + 255 ||
      static_cast<size_t>(nameField) > static_cast<size_t>(recordLength)) {
    adsout << "\n文件名解析错误!";
    return -1;
  }
  const size_t nameLength = static_cast<size_t>(nameField - 4);
  if (!MemberName(package.substr(pos, nameLength), stored)) {
    adsout << "\n文件名解析错误!";
    return -1;
  }
  pos += nameLength;
  if (name.empty())
    name = stored;
  std::string target;
  if (!ResolveInside(folder, name, target)) {
    adsout << "\n文件名解析错误!";
    return -1;
  }
  // The import folder is fresh: a file there already came from an earlier member of the same name,
  // which this one must not replace.
  std::error_code ec;
  if (std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found) {
    adsout << "\n审图数据包中的文件重复：" << name;
    return -1;
  }
  const std::string temp = MakeTempFile("member", ".qel");
  bool ok = !temp.empty();
  if (ok) {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    while (ok && pos < recordEnd) {
      const size_t chunk = std::min(kChunk, recordEnd - pos);
      ok = static_cast<bool>(out.write(package.data() + pos, static_cast<std::streamsize>(chunk)));
      pos += chunk;
    }
    out.close();
    ok = ok && !out.fail() && UnPack(temp, target) == kPackOk;
    std::remove(temp.c_str());
  }
  pos = recordEnd;
  if (!ok) {
    adsout << "\n审图数据包中的文件无法解包：" << name;
    return -1;
  }
  AddFileToRemove(target);
  return 1;
}

bool CAuditPackage::ShowWorkSetNote(const std::string& path) {
  // A working set of the older format (its embedded settings have no root) says so: the reviewer
  // is told that the package comes from another version of the program.
  TWorkSet ws;
  if (!ws.OpenWsFile(path, 0) || !ws.m_bOldFile)
    return false;
  AfxMessageBox(ws.m_sOldFileWarning);
  return true;
}

int CAuditPackage::Import(std::string& drawingPath, std::string& chosenPath) {
  chosenPath = AskPackageFile(true);
  if (chosenPath.empty())
    return 0;
  if (chosenPath.size() > 4 && EndsWithNoCase(chosenPath, kDrawingExt)) {
    drawingPath = chosenPath;
    return 1;
  }
  const std::string base = BaseName(chosenPath);
  std::string package, why;
  if (!ReadFileBytes(chosenPath, package, &why)) {
    // A device, a FIFO or a folder is refused unread, as a file that cannot be opened.
    AfxMessageBox("无法打开审图数据包：" + why);
    return 0;
  }
  if (package.empty() || (package[0] != 1 && package[0] != 2)) {
    AfxMessageBox("所选文件不是审图数据包：" + chosenPath);
    return 0;
  }
  const std::string folder = MakeImportFolder(base);
  if (folder.empty()) {
    AfxMessageBox("无法建立导入文件夹：" + base);
    return 0;
  }
  // Every member must unpack: a package cut short, damaged, or with a member that names no bare
  // file or repeats a name is refused whole, and what was unpacked of it goes.
  size_t pos = 1;
  std::string name = (package[0] & 1) ? base + kDrawingExt : std::string();
  int rc = ReadMember(package, pos, folder, name);
  const bool haveDrawing = rc == 1;
  while (rc == 1) {
    std::string next;
    rc = ReadMember(package, pos, folder, next);
  }
  if (!haveDrawing || rc < 0) {
    DropImportFolder(folder);
    AfxMessageBox("审图数据包无法导入：" + chosenPath);
    return 0;
  }
  drawingPath = folder + name;
  ShowWorkSetNote(folder + kWorkSetFile);
  return 1;
}

void CleanTempFiles() {
  for (const std::string& folder : g_lstImportFolders) {
    std::vector<std::string> names;
    FindFiles(folder, "*", names);
    for (const std::string& n : names)
      std::remove((folder + n).c_str());
    std::error_code ec;
    std::filesystem::remove(folder, ec);
  }
  g_lstImportFolders.clear();
}

void CmdDCST() {
  CAuditPackage package;
  package.Export();
}

void CmdDCSTXML() {
  if (!IsDrawingTitled()) {
    AfxMessageBox("需要先保存当前文档!");
    EdSetCommandFailed();
    return;
  }
  WritePrjInfoXml();
  CAuditPackage package;
  package.Export();
}

void CmdDRST() {
  CAuditPackage package;
  std::string drawing, chosen;
  if (package.Import(drawing, chosen) == 1)
    acDocManager->appContextOpenDocument(drawing.c_str());
  else if (!chosen.empty())
    EdSetCommandFailed(); // a file chosen and refused (the reason was shown); not a cancelled choice
}

void LispImpAudit() {
  CAuditPackage package;
  std::string drawing, chosen;
  if (package.Import(drawing, chosen) != 1) {
    acedRetNil();
    return;
  }
  resbuf* list = acutBuildList(RTSTR, chosen.c_str(), RTSTR, drawing.c_str(), 0);
  acedRetList(list);
  acutRelRb(list);
}
