// CAcModuleResourceOverride.h - makes the calling module's dialog resources current for a scope.
//
// The module is named by VESK_MODULE_NAME, which each module's build defines; the default argument
// is read where the override is constructed, so every module names itself.
#pragma once

#include "ui/CUiResources.h"

#ifndef VESK_MODULE_NAME
#define VESK_MODULE_NAME ""
#endif

class CAcModuleResourceOverride : public CUiResourceScope {
public:
  explicit CAcModuleResourceOverride(std::string_view module = VESK_MODULE_NAME) : CUiResourceScope(module) {}
};
