// SpaceUsageCallback.cpp - the usage text of a room entity from its room record.
#include "foundation/SpaceUsageCallback.h"

#include "foundation/FoundationContext.h"

#include "draftkernel/TDbSpace.h"

int GetSpaceUsageText(TDbSpace* space, std::string& usage) {
  if (!space)
    return 0;
  const IFoundationContext* context = g_FoundationContext.Get("the usage of a room");
  if (!context)
    return 0;
  std::optional<std::string> name = context->RoomUsageName(space);
  usage = name && !name->empty() ? *name : "默认";
  return 1;
}
