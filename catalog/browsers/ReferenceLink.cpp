// ReferenceLink.cpp - the reference-link lookup.
#include "browsers/ReferenceLink.h"

#include "browsers/CDlgHtml.h"

#include "app/CurWorkSet.h"
#include "settings/CStdSubPath.h"
#include "settings/TWorkSet.h"

#include "base/AppPaths.h"
#include "draftkernel/DelQuote.h"
#include "draftkernel/XIniAccess.h"
#include "draftkernel/XIniDesc.h"

namespace {

// The first value of `key` in section "工程构造" of `path`; false when the file, section or key is
// missing.
bool LinkIn(const std::string& path, const std::string& key, std::string& value) {
  if (path.empty() || !FileExists(path))
    return false;
  XIniAccess ini(path);
  if (!ini.IsFileValid() || ini.GetSection("工程构造") != XIniAccess::kFound)
    return false;
  for (int i = 0; i < ini.GetDescCount(); ++i)
    if (const XIniDesc* d = ini.GetDesc(i); d && d->GetKey() == key) {
      value = DelQuote(d->GetValue());
      return true;
    }
  return false;
}

} // namespace

bool FindReferenceLink(const std::string& stdName, const std::string& key, const std::string& defaultLink,
                       std::string& link) {
  link = defaultLink;
  std::string found;
  std::string stdFile;
  // The standard's name comes from the project: it may not leave the standards folder.
  if (!stdName.empty() && ResolveInside(ResolvePath("sys/std"), stdName, stdFile) && !FileExists(stdFile))
    CareStdSubPathCS(stdFile, stdName, 0, nullptr);
  if (LinkIn(stdFile, key, found) || LinkIn(ResolvePath("sys/vesk.ini"), key, found))
    link = found;
  if (link.empty())
    return false;
  const std::size_t start = link.find_first_not_of(" \t");
  link = start == std::string::npos ? std::string() : link.substr(start);
  if (link.empty())
    return false;
  if (link.rfind("http", 0) == 0 || link.rfind("HTTP", 0) == 0)
    return true;
  const std::size_t chm = link.find(".chm::/");
  const std::string file = chm == std::string::npos ? link : link.substr(0, chm + 4);
  std::string local;
  if (!ResolveInside(g_sAppRoot, file, local)) {
    link.clear();
    return false;
  }
  link = chm == std::string::npos ? local : "mk:@MSITStore:" + local + link.substr(chm + 4);
  return true;
}

bool ShowReference(CWnd* parent, const std::string& key, const std::string& defaultLink) {
  (void)parent; // the help page window belongs to the desktop, not to the asking window
  const TWorkSet* ws = GetCurWorkSet();
  std::string link;
  if (!FindReferenceLink(ws ? ws->GetStdName() : std::string(), key, defaultLink, link))
    return false;
  ShowHelpPage(link);
  return true;
}
