// UpdateTools.cpp - running and capturing the client, the HTTP fetch, emptying a library folder.
#include "update/UpdateTools.h"

#include "base/ChildProcess.h"
#include "base/Cp936.h"
#include "base/XmlParse.h"
#include "ui/MessageBoxService.h"

#include <curl/curl.h>
#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>

#include <poll.h>
#include <unistd.h>

namespace fs = std::filesystem;

int RunAndCapture(const std::vector<std::string>& argv, const std::string& folder, std::string* output,
                  std::string* error) {
  CChildProcess child;
  std::string why;
  if (!child.Start(argv, folder, output != nullptr, why)) {
    const std::string line = LastErrorText("CreateProcess ", child.GetStartError());
    if (error)
      *error = line;
    else
      AfxMessageBox(line);
    return 1;
  }
  if (output) {
    char buffer[4096];
    for (;;) {
      pollfd fds[2];
      int n = 0;
      for (int fd : {child.StdOutFd(), child.StdErrFd()})
        if (fd >= 0)
          fds[n++] = {fd, POLLIN, 0};
      if (n == 0)
        break;
      if (poll(fds, n, -1) < 0) {
        if (errno == EINTR)
          continue;
        break;
      }
      for (int i = 0; i < n; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
          continue;
        const ssize_t got = read(fds[i].fd, buffer, sizeof buffer - 1);
        if (got > 0) {
          output->append(buffer, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
          if (fds[i].fd == child.StdOutFd())
            child.CloseStdOut();
          else
            child.CloseStdErr();
        }
      }
    }
  }
  return child.Wait();
}

std::string LastErrorText(const std::string& operation, int code) {
  return operation + " failed with error " + std::to_string(code) + ": " + SystemErrorText(code);
}

void ShowLastError(const std::string& operation) { AfxMessageBox(LastErrorText(operation, errno)); }

namespace {

struct SFetch {
  std::string body;
  bool tooLong = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* fetch = static_cast<SFetch*>(user);
  const size_t bytes = size * count;
  if (fetch->body.size() + bytes > kHttpResponseLimit) {
    fetch->tooLong = true;
    return 0; // stops the transfer
  }
  fetch->body.append(data, bytes);
  return bytes;
}

std::once_flag g_curlInit;

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
      return false;
  return true;
}

} // namespace

bool HttpRequest(const std::string& address, const std::string& body, std::string& response) {
  if (!StartsWithNoCase(address, "http://") && !StartsWithNoCase(address, "https://"))
    return false;
  std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl)
    return false;
  SFetch fetch;
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
  headers = curl_slist_append(headers, "Accept: */*");
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fetch);
  if (!body.empty()) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  }
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t declared = -1;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  // A transfer cut short (CURLE_PARTIAL_FILE), too long or failed in any way gives nothing.
  if (code != CURLE_OK || fetch.tooLong || status < 200 || status > 299)
    return false;
  if (declared >= 0 && static_cast<size_t>(declared) != fetch.body.size())
    return false;
  if (!IsValidUtf8(fetch.body))
    return false;
  response = std::move(fetch.body);
  return true;
}

bool IsKeptLibEntry(const std::string& name, bool isFolder) {
  auto lower = [](std::string s) {
    for (char& c : s)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string l = lower(name);
  return isFolder ? (l == "用户" || l == "libfetcher") : l == "libconfigw.ini";
}

void ClearFolder(const std::string& folder, bool removeSelf) {
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(*it);
  for (const fs::directory_entry& e : entries) {
    const std::string name = e.path().filename().string();
    const bool isFolder = e.is_directory(ec) && !e.is_symlink(ec);
    if (IsKeptLibEntry(name, isFolder))
      continue;
    if (isFolder)
      ClearFolder(e.path().string(), true);
    else
      fs::remove(e.path(), ec);
  }
  if (removeSelf)
    fs::remove(folder, ec); // only when it is empty now
}

bool IsAcceptedRepoAddress(const std::string& address) {
  size_t scheme = 0;
  for (const char* s : {"svn://", "http://", "https://", "file://"})
    if (StartsWithNoCase(address, s)) {
      scheme = std::char_traits<char>::length(s);
      break;
    }
  if (scheme == 0 || address.size() <= scheme || !IsValidUtf8(address))
    return false;
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F || std::string_view("\"'`$;&|<>()\\*?!{}^").find(static_cast<char>(c)) != std::string_view::npos)
      return false;
  return true;
}

// A decimal number at the start of `text` (blanks skipped); false when there is none.
bool ParseLeadingInt(const std::string& text, int& value) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  size_t j = i;
  long long number = 0;
  while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
    number = number * 10 + (text[j] - '0');
    if (number > std::numeric_limits<int>::max())
      return false;
    ++j;
  }
  if (j == i)
    return false;
  value = static_cast<int>(number);
  return true;
}

// The revision the client printed: after "Revision:" when that key is there, else the whole output
// (the answer of "--show-item revision").
bool ParseClientRevision(const std::string& output, int& revision) {
  const size_t key = output.find("Revision:");
  std::string text = output.substr(key == std::string::npos ? 0 : key + 9);
  if (key == std::string::npos)
    text.erase(0, text.find_first_not_of(" \t\r\n"));
  text = text.substr(0, text.find('\n'));
  return ParseLeadingInt(text, revision);
}

// The encoding the XML declaration names begins with "UTF-8" (any case).
bool DeclaresUtf8Xml(const std::string& xml) {
  if (xml.rfind("<?xml", 0) != 0)
    return false;
  const size_t end = xml.find("?>");
  const size_t enc = xml.find("encoding", 0);
  if (end == std::string::npos || enc == std::string::npos || enc > end)
    return false;
  size_t q = xml.find_first_of("\"'", enc);
  if (q == std::string::npos || q > end)
    return false;
  std::string value = xml.substr(q + 1, 5);
  for (char& c : value)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return value == "UTF-8";
}

bool ReadSvnLog(const std::string& xml, SSvnLog& log) {
  log = SSvnLog();
  if (xml.empty() || !DeclaresUtf8Xml(xml))
    return false;
  TiXmlDocument doc;
  std::string error;
  if (!ParseXml(doc, xml, "svn log", error, XmlSpace::kKeep))
    return false;
  const TiXmlElement* root = doc.FirstChildElement("log");
  if (!root)
    return false;
  bool first = true;
  for (const TiXmlElement* e = root->FirstChildElement("logentry"); e; e = e->NextSiblingElement("logentry")) {
    if (first) {
      first = false;
      int revision = 0;
      if (const char* r = e->Attribute("revision"); r && ParseLeadingInt(r, revision))
        log.latestRevision = revision;
    }
    const TiXmlElement* date = e->FirstChildElement("date");
    if (!date)
      continue;
    std::string text = date->GetText() ? date->GetText() : "";
    if (const size_t t = text.find('T'); t != std::string::npos && t >= 1)
      text.resize(t);
    log.dates.push_back(text);
    // One message per dated entry, so that a missing one cannot shift the others onto wrong dates.
    const TiXmlElement* msg = e->FirstChildElement("msg");
    log.messages.push_back(msg && msg->GetText() ? msg->GetText() : "");
  }
  return true;
}
