// CTemporaryResourceOverride.h - makes a module's dialog resources current for a scope; by default
// the calling module's (see CAcModuleResourceOverride.h).
#pragma once

#include "ui/CAcModuleResourceOverride.h"

class CTemporaryResourceOverride : public CUiResourceScope {
public:
  explicit CTemporaryResourceOverride(std::string_view module = VESK_MODULE_NAME) : CUiResourceScope(module) {}
};
