// FoundationContext.cpp - the foundation's slot for its context.
#include "foundation/FoundationContext.h"

TContextSlot<IFoundationContext> g_FoundationContext("foundation");
