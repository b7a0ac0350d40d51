// WorkSetFileMerge.h - two saves of one project's "qel_workset.ws" made from one reading, merged
// part by part.
//
// Two sessions that read the same project file and each changed the project write two files. The
// merge takes the file the other session saved and lays this session's changes over it, part by
// part: the standard's name, each reserved text and number, each element of the working set's XML
// (opening types, shading types, room types, systems, options ...), the material library, the
// construction library, each value of the project settings record (the stored building figures,
// the city, the absorptances ...) and each element of the settings' own XML. A part this session
// left as it read it keeps the other save's form; a part only this session changed takes this
// session's form; a part both changed to one form is that form; a part both changed to two forms is
// a conflict, and then no file is made.
//
// The three files are compared in one form: each as this program writes it (version 2, read and
// written again by the caller), so that two files of the same settings have the same parts.
#pragma once

#include <string>
#include <vector>

struct SWorkSetMerge {
  std::string bytes;                  // the merged file (empty when there are conflicts)
  std::vector<std::string> kept;      // parts the other save changed, kept (their names)
  std::vector<std::string> applied;   // parts this session changed, laid over them
  std::vector<std::string> conflicts; // parts the two changed to different forms
};

// Merges `mine` (this session's file) and `theirs` (the other save's) over `base` (the file both
// read). True with the merged file in `merge.bytes`; false with the conflicting parts named in
// `merge.conflicts`, or with `error` when a file cannot be taken apart (not of the written form).
bool MergeWorkSetFiles(const std::string& base, const std::string& mine, const std::string& theirs, SWorkSetMerge& merge,
                       std::string& error);
