// CUiResources.h - dialog templates by module, and the module whose resources are current.
//
// Ids of different modules overlap, so a template is looked up in the current module only; code
// makes its module current for the time it shows a dialog (CUiResourceScope, or the host's
// CAcModuleResourceOverride). Templates of the empty module name belong to the host and are the
// fallback when the current module has no template of that id.
#pragma once

#include "ui/CDialogTemplate.h"

#include <string>
#include <string_view>

class CUiResources {
public:
  // Registers (or replaces) a template of `module`.
  static void Register(std::string_view module, CDialogTemplate dialogTemplate);
  // Removes every template of the module (when it unloads).
  static void Unregister(std::string_view module);
  // The template `id` of the current module, else of the host; null when neither has it.
  static const CDialogTemplate* Find(UINT id);
  static const CDialogTemplate* Find(std::string_view module, UINT id);

  static const std::string& CurrentModule();
  // Sets the current module and returns the previous one.
  static std::string SetCurrentModule(std::string_view module);
};

// Makes a module's resources current while it lives.
class CUiResourceScope {
public:
  explicit CUiResourceScope(std::string_view module) : m_previous(CUiResources::SetCurrentModule(module)) {}
  ~CUiResourceScope() { CUiResources::SetCurrentModule(m_previous); }
  CUiResourceScope(const CUiResourceScope&) = delete;
  CUiResourceScope& operator=(const CUiResourceScope&) = delete;

private:
  std::string m_previous;
};
