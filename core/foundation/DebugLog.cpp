// DebugLog.cpp - the debug log "log.txt" in the installation root.
#include "foundation/DebugLog.h"

#include "foundation/FoundationContext.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"

void ExportToLogFile(const std::string& text) {
  const IFoundationContext* context = g_FoundationContext.Get("the debug information switch");
  if (context == nullptr || !context->IsExpDebugInfo() || g_sAppRoot.empty())
    return;
  AppendFileBytes(ResolvePath(g_sAppRoot + "log.txt"), text);
}
