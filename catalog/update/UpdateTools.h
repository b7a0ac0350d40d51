// UpdateTools.h - what the library update and the library updater program share: running the
// version-control client and capturing its output, the system's error text, the HTTP fetch of the
// update configuration, emptying the library folder and the check of repository addresses.
#pragma once

#include <string>
#include <vector>

// Runs argv (no shell) in `folder` (empty: the current one) and waits for it. With `output` the
// child's standard output and standard error are captured there, in the order they come. Returns
// the exit code; a program that cannot be started returns 1 with "CreateProcess  failed with error
// <n>: <text>" in `error` (when given; otherwise the line goes to a message box).
int RunAndCapture(const std::vector<std::string>& argv, const std::string& folder, std::string* output,
                  std::string* error = nullptr);

// "<operation> failed with error <code>: <system text>" for an errno value.
std::string LastErrorText(const std::string& operation, int code);
// Shows LastErrorText for the calling thread's errno in a message box. Call it on the user-interface
// thread only; worker threads hand the text back instead.
void ShowLastError(const std::string& operation);

// Fetches `address` (http or https only; certificates are checked) with GET, or POST when `body` is
// not empty. True with the body decoded as UTF-8 in `response` only for a status 200-299 and a body
// that arrived whole: its declared length when one was declared, at most 64 KiB, valid UTF-8.
bool HttpRequest(const std::string& address, const std::string& body, std::string& response);
inline constexpr size_t kHttpResponseLimit = 64 * 1024;

// Empties a library folder: files are deleted except "LibConfigW.ini", subfolders are removed except
// "用户" and "LibFetcher" (names compared without case); with `removeSelf` the folder itself goes
// too when it is empty then. Failures to delete are ignored.
void ClearFolder(const std::string& folder, bool removeSelf);
// Whether ClearFolder keeps the entry `name` of a library folder.
bool IsKeptLibEntry(const std::string& name, bool isFolder);

// Whether a repository address may be handed to the version-control client: an svn, http, https or
// file address with something after "://", no blanks, control characters, quotes or shell
// characters, and no leading "-".
bool IsAcceptedRepoAddress(const std::string& address);

// A decimal number at the start of `text` (blanks skipped) that an int holds; false when there is
// none, or when its digits run past what an int holds (a number is never cut to fewer digits).
bool ParseLeadingInt(const std::string& text, int& value);
// The revision the client printed: the number after "Revision:" on its line when that key is
// there, else at the start of the output (the answer of "--show-item revision").
bool ParseClientRevision(const std::string& output, int& revision);
// Whether the XML declaration names the encoding "UTF-8" (any case).
bool DeclaresUtf8Xml(const std::string& xml);

// The entries of the client's "log --xml" answer, newest first: the first entry's revision (0 when
// it has none), and a date ("yyyy-mm-dd") and a message (empty when none) per dated entry.
struct SSvnLog {
  int latestRevision = 0;
  std::vector<std::string> dates;
  std::vector<std::string> messages;
};
// False when the answer is no UTF-8 XML document with a "log" element.
bool ReadSvnLog(const std::string& xml, SSvnLog& log);
