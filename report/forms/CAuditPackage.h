// CAuditPackage.h - the audit package: one file that carries a project to the reviewer and back.
//
// The package ("*.vdf") is a kind byte (1: the exported drawing was the folder's only one, 2: there
// were others) followed by member records up to the end of the file, each: record length (4 bytes,
// little-endian, signed: 4 + name length + packed length), name field length (4 bytes: name length
// + 4), the bare file name in code page 936, the member packed by Pack. Members in order: the
// "_R15" copy of the current drawing, the folder's other drawings, the working set "qel_workset.ws",
// the result files "*.esr" and the XML files (among them "PrjInfo.xml").
//
// Import unpacks into a fresh folder under the temporary folder (kept in g_lstImportFolders until the
// plug-in unloads, CleanTempFiles). Stored names are outside input: only bare file names are
// accepted, each once, and every length is checked against the bytes left; a package with any
// member that cannot be unpacked is refused whole.
#pragma once

#include <list>
#include <string>

// The folders that imports made; emptied (and removed from disk) by CleanTempFiles.
extern std::list<std::string> g_lstImportFolders;

class CAuditPackage {
public:
  CAuditPackage() = default;
  virtual ~CAuditPackage() = default;

  // The whole export of the current drawing's folder.
  void Export();
  // 1 with the drawing to open (and the chosen path), 0 when the dialog was cancelled (the chosen
  // path empty) or the package could not be read whole - a device, a FIFO or a folder is not read at
  // all - (a message has said why; nothing of it is left unpacked).
  int Import(std::string& drawingPath, std::string& chosenPath);
  // The chosen path, empty when the dialog was cancelled.
  std::string AskPackageFile(bool opening);

  // Appends the member record of the file at `path` to `package`; false (with a message) when the
  // file cannot be packed.
  bool WriteMember(std::string& package, const std::string& path);
  // Reads the record at `pos` of `package` and unpacks it into `folder` under `name` (empty: the
  // stored name, which is filled in). 1 when a member was unpacked, 0 at the end of the package, -1
  // after a message when the record is malformed, names no bare file, names a file the folder holds
  // already (a repeated member) or cannot be unpacked; reading must stop then. A stored name is
  // code page 936, or UTF-8 when it is valid UTF-8 beyond ASCII.
  int ReadMember(const std::string& package, size_t& pos, const std::string& folder, std::string& name);
  // A new folder "<temp>/<base>", "<temp>/<base>1", ... (ending with '/'), listed for the clean-up;
  // empty when it cannot be created.
  std::string MakeImportFolder(const std::string& baseName);
  // Loads the unpacked working set; true when it had a note to show.
  bool ShowWorkSetNote(const std::string& path);

  // The packed bytes of a record are copied through a buffer of this size.
  static constexpr size_t kChunk = 10240;
};

// Removes every import folder with its files and empties the list.
void CleanTempFiles();

// True when the stored name is a bare file name: not empty, no "\", "/", ":", "..", no control
// character.
bool IsBareMemberName(const std::string& name);

// The commands and the LISP function.
void CmdDCST();
void CmdDCSTXML();
// "DRST": a chosen file that is refused fails the command.
void CmdDRST();
// "ImpAudit": (chosen path, drawing path) to LISP, or nil.
void LispImpAudit();
