// EnclosureDftStruct.cpp - the default construction of an enclosure kind.
#include "foundation/EnclosureDftStruct.h"

#include "foundation/FoundationContext.h"

long GetEnclosureDftStructId(const std::string& kind) {
  const IFoundationContext* context = g_FoundationContext.Get("the default construction of an enclosure kind");
  return context ? context->EnclosureDftStructId(kind) : -1;
}
