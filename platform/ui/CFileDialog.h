// CFileDialog.h - the open and save file dialogs, answered by the responder.
//
// The chosen name gets the default extension when it has none. An open dialog that wants an
// existing file, and a save dialog that asks before replacing one, check the answer: a missing
// file is reported in a message box and a replacement is asked Yes/No; either way the responder is
// asked again, until it confirms a usable name or cancels. So are, when the flags ask for it, a
// name in a folder that does not exist (OFN_PATHMUSTEXIST) and an existing read-only file
// (OFN_NOREADONLYRETURN). An open dialog with OFN_ALLOWMULTISELECT takes several names in one answer,
// separated by " | " (GetPathNames); each is checked as above, and GetPathName gives the first.
#pragma once

#include "ui/CUiResponder.h"
#include "ui/UiDefs.h"

#include <string>
#include <vector>

constexpr unsigned OFN_READONLY = 0x00000001;
constexpr unsigned OFN_OVERWRITEPROMPT = 0x00000002;
constexpr unsigned OFN_HIDEREADONLY = 0x00000004;
constexpr unsigned OFN_NOCHANGEDIR = 0x00000008;
constexpr unsigned OFN_ALLOWMULTISELECT = 0x00000200;
constexpr unsigned OFN_PATHMUSTEXIST = 0x00000800;
constexpr unsigned OFN_FILEMUSTEXIST = 0x00001000;
constexpr unsigned OFN_NOREADONLYRETURN = 0x00008000;

class CWnd;

class CFileDialog {
public:
  CFileDialog(bool openFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr,
              unsigned flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
              CWnd* parent = nullptr);
  virtual ~CFileDialog() = default;

  // IDOK with a path, or IDCANCEL.
  virtual int DoModal();

  void SetTitle(std::string_view title) { m_request.title = std::string(title); }
  void SetInitialFolder(std::string_view folder) { m_request.initialFolder = std::string(folder); }
  const CFileDialogRequest& Request() const { return m_request; }

  std::string GetPathName() const { return m_path; }
  // Every name chosen, in the answer's order (one for a dialog without OFN_ALLOWMULTISELECT).
  const std::vector<std::string>& GetPathNames() const { return m_paths; }
  // The name with its extension, the extension alone (no dot), the name without it, the folder.
  std::string GetFileName() const;
  std::string GetFileExt() const;
  std::string GetFileTitle() const;
  std::string GetFolderPath() const;

  // Extra check boxes of a derived dialog's template, shown with the file list and answered with
  // it; their states after DoModal (whatever it returned) are read with GetCheck.
  void AddCheck(int id, std::string_view text, bool checked, bool hidden = false);
  bool GetCheck(int id) const;

  // Adds `ext` to a name whose last part has no extension.
  static std::string WithDefaultExt(const std::string& path, const std::string& ext);

private:
  // The checks of one chosen name (folder, read-only, existence, replacement); false after the
  // message that refuses it.
  bool CheckAnswer(const std::string& path) const;

  CFileDialogRequest m_request;
  unsigned m_flags;
  std::string m_path;
  std::vector<std::string> m_paths;
};
