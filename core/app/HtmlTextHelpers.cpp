// HtmlTextHelpers.cpp - address markers, link elements and HTML fragment files.
#include "app/HtmlTextHelpers.h"

#include "base/FileIO.h"

#include <string_view>

namespace {

constexpr std::string_view kHttp = "http://";
constexpr std::string_view kWww = "www.";

// Where the address that starts at `pos` ends: the first blank or comma from there, or the end.
std::size_t AddressEnd(const std::string& text, std::size_t pos) {
  const std::size_t e = text.find_first_of(" ,", pos);
  return e == std::string::npos ? text.size() : e;
}

void AppendEscaped(std::string& out, std::string_view text, bool blanksAsNbsp) {
  for (char c : text) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case ' ':
      if (blanksAsNbsp) {
        out += "&nbsp;";
        break;
      }
      [[fallthrough]];
    default: out += c;
    }
  }
}

} // namespace

namespace CPPHtmlStcTool {

bool HasHtmlLink(const std::string& text, int& pos) {
  pos = -1;
  std::size_t p = text.find(kHttp);
  if (p == std::string::npos)
    p = text.find(kWww);
  if (p == std::string::npos)
    return false;
  pos = static_cast<int>(p);
  return true;
}

bool HasHtmlLink(const std::string& text) {
  int pos = -1;
  return HasHtmlLink(text, pos);
}

std::string MakeLinkStr(const std::string& address, const std::string& shown, bool addPrefix) {
  std::string href = address;
  if (addPrefix && href.find(kHttp) == std::string::npos)
    href.insert(0, kHttp);
  return "<a href=\"" + href + "\" target=\"WndName\">" + shown + "</a>";
}

std::string AdjustLinkStr(const std::string& address, bool addPrefix) { return MakeLinkStr(address, address, addPrefix); }

} // namespace CPPHtmlStcTool

std::string TransformLinkStr(const std::string& text) {
  std::string result;
  std::size_t from = 0;
  // Each pass links the first address of what is left; the blank or comma ending it stays.
  for (;;) {
    const std::string rest = text.substr(from);
    int p = -1;
    if (!CPPHtmlStcTool::HasHtmlLink(rest, p)) {
      result += rest;
      return result;
    }
    const std::size_t start = static_cast<std::size_t>(p);
    const std::size_t end = AddressEnd(rest, start);
    result += rest.substr(0, start);
    result += CPPHtmlStcTool::AdjustLinkStr(rest.substr(start, end - start), true);
    if (end == rest.size())
      return result;
    from += end;
  }
}

std::string HtmlLine(const std::string& line) {
  // Addresses are found in the plain line, so an address ends at its own blank, and the escaping
  // of what surrounds them cannot make or break one.
  std::string out;
  std::size_t from = 0;
  while (from < line.size()) {
    const std::string rest = line.substr(from);
    int p = -1;
    if (!CPPHtmlStcTool::HasHtmlLink(rest, p)) {
      AppendEscaped(out, rest, true);
      break;
    }
    const std::size_t start = static_cast<std::size_t>(p);
    const std::size_t end = AddressEnd(rest, start);
    AppendEscaped(out, std::string_view(rest).substr(0, start), true);
    std::string address;
    AppendEscaped(address, std::string_view(rest).substr(start, end - start), false);
    out += CPPHtmlStcTool::AdjustLinkStr(address, true);
    from += end;
  }
  return out;
}

bool StrArr2Html(const std::vector<std::string>& lines, const std::string& path, std::string* error) {
  std::string page = "<font style=\"font-size:12px\">\n";
  for (const std::string& line : lines) {
    page += HtmlLine(line);
    page += "\n<BR>\n";
  }
  page += "</font>\n";
  return WriteFileAtomic(path, page, error);
}

bool StrArr2Html(const std::string& text, const std::string& path, std::string* error) {
  return StrArr2Html(std::vector<std::string>{text}, path, error);
}
