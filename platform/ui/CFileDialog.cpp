// CFileDialog.cpp - asking the responder for a path, with the checks of the flags.
#include "ui/CFileDialog.h"

#include "base/FileIO.h"
#include "base/Text.h"

#include <filesystem>

namespace {

// The folder part of a path names an existing folder (a bare name lies in the working folder).
bool FolderExists(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos)
    return true;
  std::error_code ec;
  return std::filesystem::is_directory(slash == 0 ? std::string("/") : path.substr(0, slash), ec);
}

// A relative answer lies in the folder the dialog opened in, as a real dialog takes a typed name;
// without one it stands as typed.
std::string InFolder(const std::string& folder, const std::string& name) {
  const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\' || (name.size() >= 2 && name[1] == ':'));
  if (folder.empty() || absolute)
    return name;
  return folder.back() == '/' || folder.back() == '\\' ? folder + name : folder + "/" + name;
}

std::string LastPart(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

CFileDialog::CFileDialog(bool openFileDialog, const char* defaultExt, const char* fileName, unsigned flags,
                         const char* filter, CWnd*)
    : m_flags(flags) {
  m_request.kind = openFileDialog ? CFileDialogRequest::kOpen : CFileDialogRequest::kSave;
  m_request.defaultExt = defaultExt ? defaultExt : "";
  if (!m_request.defaultExt.empty() && m_request.defaultExt.front() == '.')
    m_request.defaultExt.erase(0, 1);
  m_request.fileName = fileName ? fileName : "";
  m_request.filter = filter ? filter : "";
  m_request.title = openFileDialog ? "Open" : "Save As";
  m_request.overwritePrompt = !openFileDialog && (flags & OFN_OVERWRITEPROMPT);
  m_request.fileMustExist = openFileDialog && (flags & OFN_FILEMUSTEXIST);
}

std::string CFileDialog::WithDefaultExt(const std::string& path, const std::string& ext) {
  if (ext.empty())
    return path;
  const std::string name = LastPart(path);
  return name.find('.') == std::string::npos ? path + "." + ext : path;
}

int CFileDialog::DoModal() {
  CUiResponder* responder = CUiResponder::Current();
  m_path.clear();
  m_paths.clear();
  const bool multi = m_request.kind == CFileDialogRequest::kOpen && (m_flags & OFN_ALLOWMULTISELECT);
  // Each round is one answer; a bounded number keeps a script that repeats a refused name from
  // looping for ever.
  for (int round = 0; responder && round < 100; ++round) {
    CFileDialogRequest request = m_request;
    const bool answered = responder->AnswerFileDialog(request);
    m_request.checks = request.checks; // the boxes keep what was set, even on cancel
    if (!answered || request.path.empty())
      return IDCANCEL;
    // The names of the answer: several for a multiple selection.
    std::vector<std::string> names;
    if (multi) {
      constexpr std::string_view kSep = " | ";
      for (size_t from = 0;;) {
        const size_t at = request.path.find(kSep, from);
        const std::string name = request.path.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (!name.empty())
          names.push_back(name);
        if (at == std::string::npos)
          break;
        from = at + kSep.size();
      }
    } else {
      names.push_back(request.path);
    }
    bool usable = !names.empty();
    std::vector<std::string> paths;
    for (const std::string& name : names) {
      const std::string path = WithDefaultExt(InFolder(m_request.initialFolder, name), m_request.defaultExt);
      if (!CheckAnswer(path)) {
        usable = false;
        break;
      }
      paths.push_back(path);
    }
    if (!usable)
      continue;
    m_path = paths.front();
    m_paths = std::move(paths);
    return IDOK;
  }
  return IDCANCEL;
}

bool CFileDialog::CheckAnswer(const std::string& path) const {
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  if ((m_flags & OFN_PATHMUSTEXIST) && !FolderExists(path)) {
    MessageBoxService::Show(path + "\n路径不存在。\n请检查路径后重试。", m_request.title,
                            MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if ((m_flags & OFN_NOREADONLYRETURN) && exists && IsReadOnlyFile(path)) {
    MessageBoxService::Show(path + "\n此文件是只读的。\n请换一个文件名重试。",
                            m_request.title, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (m_request.fileMustExist && !exists) {
    MessageBoxService::Show(path + "\n找不到文件。\n请检查文件名后重试。", m_request.title,
                            MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (m_request.overwritePrompt && exists &&
      MessageBoxService::Show(path + " 已经存在。\n要替换它吗？", m_request.title,
                              MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
    return false;
  return true;
}

void CFileDialog::AddCheck(int id, std::string_view text, bool checked, bool hidden) {
  m_request.checks.push_back({id, std::string(text), checked, hidden});
}

bool CFileDialog::GetCheck(int id) const {
  for (const CFileDialogRequest::Check& c : m_request.checks)
    if (c.id == id)
      return c.checked;
  return false;
}

std::string CFileDialog::GetFileName() const { return LastPart(m_path); }

std::string CFileDialog::GetFileExt() const {
  const std::string name = GetFileName();
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CFileDialog::GetFileTitle() const {
  const std::string name = GetFileName();
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string CFileDialog::GetFolderPath() const {
  const std::size_t slash = m_path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : m_path.substr(0, slash);
}
