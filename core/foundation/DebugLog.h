// DebugLog.h - the debug log "log.txt" in the installation root.
#pragma once

#include <string>

// Appends the text as it is (no line break added) to "log.txt" in the installation root
// (g_sAppRoot), creating the file when missing, while the global switch for debug information is
// on (asked of the foundation's context); otherwise does nothing. A log that cannot be written is
// skipped silently: logging never stops a run.
void ExportToLogFile(const std::string& text);
