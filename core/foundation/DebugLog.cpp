// DebugLog.cpp - the debug log "log.txt" in the user's cache.
#include "foundation/DebugLog.h"

#include "foundation/FoundationContext.h"

#include "base/FileIO.h"

void ExportToLogFile(const std::string& text) {
  const IFoundationContext* context = g_FoundationContext.Get("the debug information switch");
  if (context == nullptr || !context->IsExpDebugInfo())
    return;
  AppendFileBytes(GetAppTempFolder(true) + "log.txt", text);
}
