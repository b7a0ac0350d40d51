// TextHelpers.cpp - text lists, number texts, path and file chores, diagnostics on the command line.
#include "app/TextHelpers.h"

#include "draftkernel/Ftoa.h"
#include "draftkernel/TextWords.h"

#include "ui/MessageBoxService.h"

#include "cad/AcGePoint3d.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

std::string StrArrToStr(const std::vector<std::string>& items, const std::string& sep) {
  std::string s;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0)
      s += sep;
    s += items[i];
  }
  return s;
}

std::string StrArrToStr(const std::vector<std::string>& items, char sep) {
  return StrArrToStr(items, std::string(1, sep));
}

void StrArrToStr(std::string& out, const std::vector<std::string>& items, const std::string& sep) {
  out = StrArrToStr(items, sep);
}

void GetWordArr(std::vector<std::string>& out, const std::string& text) {
  out.clear();
  std::string word;
  for (int n = 1; CT_strnth(text, n, word) != nullptr; ++n)
    out.push_back(word);
}

void StrXLstMessageBox(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items)
    text += item + "\n";
  text += StrFormat("\n共%d个！", static_cast<int>(items.size()));
  AfxMessageBox(text, MB_OK);
}

std::string DoubleToStr(int value) { return StrFormat("%d", value); }

std::string DoubleToStr(double value, int decimals, bool trim) {
  if (decimals < 0)
    decimals = 0;
  // The one rounding of printed figures (half away from zero on the decimal reading).
  std::string s = ftoa(value, decimals);
  if (trim && decimals >= 1) {
    while (!s.empty() && s.back() == '0')
      s.pop_back();
    while (!s.empty() && s.back() == '.')
      s.pop_back();
  }
  return s;
}

std::string Dbl2Str(double value, int decimals) { return DoubleToStr(value, decimals, false); }

void qelConfirmBackslash(std::string& path) {
  if (path.empty() || (path.back() != '\\' && path.back() != '/'))
    path += '\\';
}

int qelCreateFile(const std::string& path) {
  if (path.empty())
    return 0;
  const std::string resolved = ResolvePath(path);
  // No O_TRUNC: an existing file keeps its content. Other readers are never locked out, and a pipe
  // nobody reads from answers at once (0) instead of blocking.
  int fd = -1;
  do
    fd = ::open(resolved.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0)
    return 0;
  ::close(fd);
  return 1;
}

void DeleteTmpFile() {
  if (g_sAppRoot.empty())
    return; // no installation: nothing of ours to delete, and never a file of the working folder
  const std::string path = ResolvePath("tmp\\tmpdwg.dwg");
  if (FileExists(path))
    ::unlink(path.c_str());
}

void PrintPt(const AcGePoint3d& pt, const char* label) {
  adsout << "\n" << (label ? label : "")
         << StrFormat(" ptt.x = %.3f, ptt.y = %.3f, ptt.z = %.3f\n", pt.x, pt.y, pt.z);
}

void PrintPt(const double pt[3], const char* label) { PrintPt(AcGePoint3d(pt[0], pt[1], pt[2]), label); }
