// OfficePrograms.h - whether the word processor and the spreadsheet program count as installed.
//
// The callers have their own messages for a machine without the programs. Both count as installed
// unless switched off here or by the environment variable VESK_NO_OFFICE ("word", "excel" or "all",
// comma-separated), so a script can run a report on a "machine without office programs".
#pragma once

namespace office {

enum class OfficeProgram { Word, Excel };

bool IsProgramInstalled(OfficeProgram program);
// Overrides the environment for the rest of the process (tests).
void SetProgramInstalled(OfficeProgram program, bool installed);

} // namespace office
