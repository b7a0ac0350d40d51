// DebugLog.h - the debug log "log.txt" in the user's cache.
#pragma once

#include <string>

// Appends the text as it is (no line break added) to "log.txt" in the program's temporary folder in
// the user's cache (GetAppTempFolder), creating the file when missing, while the global switch for
// debug information is on (asked of the foundation's context); otherwise does nothing. The
// installation is never written. A log that cannot be written is skipped silently: logging never
// stops a run.
void ExportToLogFile(const std::string& text);
