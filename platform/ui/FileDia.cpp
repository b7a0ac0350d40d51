// FileDia.cpp - file and folder dialogs by mode.
#include "ui/FileDia.h"

#include "ui/CFileDialog.h"

#include <filesystem>

int GetFileDia(std::string& path, int mode, const char* ext, const char* title, const char* startFolder) {
  const std::string e = ext ? ext : "";
  const std::string filter = e.empty() ? std::string("*.*|*.*||") : "*." + e + "|*." + e + "||";
  CFileDialog dlg(mode == 0, e.c_str(), path.c_str(),
                  mode == 0 ? OFN_FILEMUSTEXIST | OFN_HIDEREADONLY : OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                  filter.c_str());
  if (title)
    dlg.SetTitle(title);
  if (startFolder)
    dlg.SetInitialFolder(startFolder);
  if (dlg.DoModal() != IDOK)
    return kFileDiaCancelled;
  path = dlg.GetPathName();
  return kFileDiaConfirmed;
}

std::string GetFolderDia(CWnd*, const char* title, const char* startFolder) {
  CUiResponder* responder = CUiResponder::Current();
  if (!responder)
    return {};
  CFileDialogRequest request;
  request.kind = CFileDialogRequest::kFolder;
  request.title = title ? title : "";
  if (startFolder)
    request.initialFolder = startFolder;
  if (!responder->AnswerFileDialog(request) || request.path.empty())
    return {};
  const std::string& path = request.path;
  const bool absolute = path[0] == '/' || path[0] == '\\' || (path.size() >= 2 && path[1] == ':');
  if (!absolute && startFolder && *startFolder) {
    const std::string folder = startFolder;
    request.path = (folder.back() == '/' || folder.back() == '\\' ? folder : folder + "/") + path;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(request.path, ec)) {
    MessageBoxService::Show(request.path + "\n文件夹不存在。", request.title, MB_OK | MB_ICONEXCLAMATION);
    return {};
  }
  return request.path;
}
