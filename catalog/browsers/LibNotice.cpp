// LibNotice.cpp - the notice text and page of a library folder.
#include "browsers/LibNotice.h"

#include "module/LibFolders.h"

#include "app/HtmlTextHelpers.h"
#include "base/FileIO.h"
#include "draftkernel/FileRemoveList.h"

#include <filesystem>
#include <vector>

namespace {

// The address of a link element: quotes and markup characters escaped so a folder name cannot end
// the attribute.
std::string EscapeAttribute(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    default: out += c;
    }
  }
  return out;
}

std::string InFolder(const std::string& folder, const char* name) {
  if (folder.empty())
    return name;
  const char last = folder.back();
  return folder + (last == '/' || last == '\\' ? "" : "/") + name;
}

} // namespace

LibNotice BuildLibNotice(const std::string& folder, const std::string& fileName) {
  LibNotice notice;
  const std::string start = "<font style=\"font-size:12px\">";
  // The construction browser's text keeps the line feed after the opening tag, the material
  // browser's does not; both pages have it.
  notice.text = start + (fileName == "tmpAd.htm" ? "\n" : "");
  std::string page = start + "\n";

  std::vector<std::string> lines;
  if (!ReadTextLines(lines, InFolder(folder, "ad.txt")))
    lines.clear();
  for (const std::string& line : lines) {
    const std::string html = HtmlLine(line);
    notice.text += html + "\r\n";
    page += html + "\n<BR>\n";
  }

  for (const char* name : {"ad.mht", "ad.htm", "ad.html"}) {
    const std::string path = InFolder(folder, name);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
      notice.moreTarget = path;
      const std::string link = CPPHtmlStcTool::MakeLinkStr(EscapeAttribute(path), "更多...", false);
      notice.text += link + "\r\n";
      page += link + "\n";
      break;
    }
  }

  notice.text += "</font>";
  page += "</font>\n";
  notice.file = GetTempFolder() + fileName;
  AddFileToRemove(notice.file);
  notice.written = WriteFileAtomic(notice.file, page, &notice.error);
  return notice;
}
