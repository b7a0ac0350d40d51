// RunLog.h - the run logs of the shading calculations: a text file named after the run in the
// drawing's folder, kept in code page 936, the previous one moved aside under its time of last
// change before a new run writes it.
#pragma once

#include <string>
#include <string_view>

// Writes the bytes to the file: created when missing, emptied first unless `append` (then written
// at its end). Other writers are kept out while it writes (an exclusive advisory lock). False when
// the file cannot be opened or written.
bool WriteTextFile(const std::string& path, std::string_view text, bool append);

// The log file of the current drawing's folder: prefix + ".log". Empty when the drawing has no
// folder (never saved): then nothing is logged.
std::string RunLogPath(const char* prefix);

// Moves an existing log of the drawing's folder to prefix + its time of last change
// ("%Y年%m月%d日%H_%M_%S", local time) + ".log". A rotated log of the same second is never
// overwritten: the new name gets "_2", "_3", ... before ".log". False when there was a log that
// could not be moved.
bool RotateRunLog(const char* prefix);

// Writes the UTF-8 text, in code page 936, to the drawing folder's log prefix + ".log" (appended
// or replacing it). False when there is no drawing folder or the file cannot be written.
bool AppendRunLog(std::string_view text, bool append, const char* prefix);
