// FileIO.h - reading files whole, writing them whole or not at all, and temporary files.
#pragma once

#include <string>
#include <string_view>

// Reads a file's bytes. On failure returns false with "<path>: <reason>" in `error`.
bool ReadFileBytes(std::string_view path, std::string& out, std::string* error = nullptr);

// Writes `data` to a temporary file beside `path`, flushes it to disk and renames it into place: a
// failed write leaves the old file as it was. The new file gets mode 0644 (less the umask), or the
// mode of the file it replaces.
bool WriteFileAtomic(std::string_view path, std::string_view data, std::string* error = nullptr);

// Writes a file in pieces and puts it in place whole, as WriteFileAtomic does: the pieces go to a
// temporary file beside `path`, and Commit flushes it and renames it into place. A writer that is
// not committed, or whose writing failed, removes its temporary file and leaves the old file as it
// was. For files too large to assemble in memory first.
class AtomicFileWriter {
public:
  explicit AtomicFileWriter(std::string_view path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False when the temporary file could not be made (GetError says why).
  bool IsOpen() const { return m_fd >= 0; }
  // Appends bytes; false (and every later call false) once a write failed.
  bool Write(std::string_view data);
  // Flushes, gives the file the mode of the file it replaces (0644 less the umask for a new one) and
  // renames it into place. False, the old file untouched, when anything failed.
  bool Commit();
  // What went wrong, "<path>: <reason>"; empty while all went well.
  const std::string& GetError() const { return m_error; }

private:
  void Fail(const char* what);

  std::string m_target;
  std::string m_tmp;
  std::string m_error;
  int m_fd = -1;
};

// The per-user temporary folder ($TMPDIR or /tmp, then "vesk-<uid>/"), created private (0700) on
// first use; ends with '/'. A folder of that name owned by someone else is refused: the answer is
// then a fresh private folder of a unique name.
std::string GetTempFolder();

// Creates a new, empty file of a unique name in the per-user temporary folder, named
// "<prefix>XXXXXX<suffix>", and returns its path (empty on failure). The file is created exclusively,
// so no other process can have placed it there first.
std::string MakeTempFile(std::string_view prefix, std::string_view suffix = {});
