// CUiResources.h - dialog templates by module, and the module whose resources are current.
//
// Ids of different modules overlap, so a template is looked up in the current module only; code
// makes its module current for the time it shows a dialog (CUiResourceScope, or the host's
// CAcModuleResourceOverride). Templates of the empty module name belong to the host and are the
// fallback when the current module has no template of that id. Menus, bitmaps and strings are
// resources of modules in the same way.
#pragma once

#include "ui/CDialogTemplate.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A menu resource: items with a command id, or a submenu (popup) of items.
struct CMenuItemTemplate {
  UINT id = 0;          // the command; 0 for a submenu or a separator
  std::string text;     // empty for a separator
  std::vector<CMenuItemTemplate> popup;
  bool IsPopup() const { return !popup.empty(); }
};
struct CMenuTemplate {
  UINT id = 0;
  std::vector<CMenuItemTemplate> items;
};

// A bitmap resource: width x height pixels, row by row from the top, as 0x00BBGGRR colours.
struct CUiBitmap {
  UINT id = 0;
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  COLORREF Pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

class CUiResources {
public:
  // Registers (or replaces) a template of `module`.
  static void Register(std::string_view module, CDialogTemplate dialogTemplate);
  // Removes every template, menu, bitmap and string of the module (when it unloads).
  static void Unregister(std::string_view module);
  // The template `id` of the current module, else of the host; null when neither has it.
  static const CDialogTemplate* Find(UINT id);
  static const CDialogTemplate* Find(std::string_view module, UINT id);

  // Menus, bitmaps and strings of a module, found as templates are (current module, then host).
  static void RegisterMenu(std::string_view module, CMenuTemplate menu);
  static const CMenuTemplate* FindMenu(UINT id);
  static const CMenuTemplate* FindMenu(std::string_view module, UINT id);
  static void RegisterBitmap(std::string_view module, CUiBitmap bitmap);
  static const CUiBitmap* FindBitmap(UINT id);
  static const CUiBitmap* FindBitmap(std::string_view module, UINT id);
  static void RegisterString(std::string_view module, UINT id, std::string_view text);
  // Raw data resources (a picture file kept in the module) by name and type, both compared
  // without regard to ASCII case; found in the module given (the current one when empty), else
  // the host. Null when neither has it.
  static void RegisterData(std::string_view module, std::string_view name, std::string_view type,
                           std::vector<std::uint8_t> bytes);
  static const std::vector<std::uint8_t>* FindData(std::string_view module, std::string_view name,
                                                   std::string_view type);
  // The string; empty when neither the current module nor the host has it.
  static std::string LoadString(UINT id);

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
