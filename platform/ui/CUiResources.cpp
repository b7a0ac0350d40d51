// CUiResources.cpp - the template registry and the current module.
#include "ui/CUiResources.h"

#include <map>
#include <utility>

namespace {

std::map<std::pair<std::string, UINT>, CDialogTemplate, std::less<>>& Templates() {
  static std::map<std::pair<std::string, UINT>, CDialogTemplate, std::less<>> templates;
  return templates;
}

template <class T> using ModuleMap = std::map<std::pair<std::string, UINT>, T, std::less<>>;

ModuleMap<CMenuTemplate>& Menus() {
  static ModuleMap<CMenuTemplate> menus;
  return menus;
}

ModuleMap<CUiBitmap>& Bitmaps() {
  static ModuleMap<CUiBitmap> bitmaps;
  return bitmaps;
}

ModuleMap<std::string>& Strings() {
  static ModuleMap<std::string> strings;
  return strings;
}

// Data resources by (module, upper-cased "TYPE\nNAME").
std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>>& Data() {
  static std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>> data;
  return data;
}

std::string DataKey(std::string_view name, std::string_view type) {
  std::string key = std::string(type) + "\n" + std::string(name);
  for (char& c : key)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return key;
}

template <class T> const T* FindIn(const ModuleMap<T>& map, std::string_view module, UINT id) {
  auto it = map.find(std::make_pair(std::string(module), id));
  return it == map.end() ? nullptr : &it->second;
}

std::string& Current() {
  static std::string current;
  return current;
}

} // namespace

void CUiResources::Register(std::string_view module, CDialogTemplate dialogTemplate) {
  const UINT id = dialogTemplate.id;
  Templates()[{std::string(module), id}] = std::move(dialogTemplate);
}

void CUiResources::Unregister(std::string_view module) {
  std::erase_if(Templates(), [&](const auto& kv) { return kv.first.first == module; });
  std::erase_if(Menus(), [&](const auto& kv) { return kv.first.first == module; });
  std::erase_if(Bitmaps(), [&](const auto& kv) { return kv.first.first == module; });
  std::erase_if(Strings(), [&](const auto& kv) { return kv.first.first == module; });
  std::erase_if(Data(), [&](const auto& kv) { return kv.first.first == module; });
}

void CUiResources::RegisterData(std::string_view module, std::string_view name, std::string_view type,
                                std::vector<std::uint8_t> bytes) {
  Data()[{std::string(module), DataKey(name, type)}] = std::move(bytes);
}

const std::vector<std::uint8_t>* CUiResources::FindData(std::string_view module, std::string_view name,
                                                        std::string_view type) {
  const std::string key = DataKey(name, type);
  for (const std::string& m : {module.empty() ? Current() : std::string(module), std::string()}) {
    auto it = Data().find({m, key});
    if (it != Data().end())
      return &it->second;
  }
  return nullptr;
}

void CUiResources::RegisterMenu(std::string_view module, CMenuTemplate menu) {
  const UINT id = menu.id;
  Menus()[{std::string(module), id}] = std::move(menu);
}

const CMenuTemplate* CUiResources::FindMenu(std::string_view module, UINT id) { return FindIn(Menus(), module, id); }

const CMenuTemplate* CUiResources::FindMenu(UINT id) {
  if (const CMenuTemplate* m = FindMenu(Current(), id))
    return m;
  return FindMenu("", id);
}

void CUiResources::RegisterBitmap(std::string_view module, CUiBitmap bitmap) {
  const UINT id = bitmap.id;
  Bitmaps()[{std::string(module), id}] = std::move(bitmap);
}

const CUiBitmap* CUiResources::FindBitmap(std::string_view module, UINT id) { return FindIn(Bitmaps(), module, id); }

const CUiBitmap* CUiResources::FindBitmap(UINT id) {
  if (const CUiBitmap* b = FindBitmap(Current(), id))
    return b;
  return FindBitmap("", id);
}

void CUiResources::RegisterString(std::string_view module, UINT id, std::string_view text) {
  Strings()[{std::string(module), id}] = std::string(text);
}

std::string CUiResources::LoadString(UINT id) {
  if (const std::string* s = FindIn(Strings(), Current(), id))
    return *s;
  const std::string* s = FindIn(Strings(), "", id);
  return s ? *s : std::string();
}

const CDialogTemplate* CUiResources::Find(std::string_view module, UINT id) {
  auto it = Templates().find(std::make_pair(std::string(module), id));
  return it == Templates().end() ? nullptr : &it->second;
}

const CDialogTemplate* CUiResources::Find(UINT id) {
  if (const CDialogTemplate* t = Find(Current(), id))
    return t;
  return Find("", id);
}

const std::string& CUiResources::CurrentModule() { return Current(); }

std::string CUiResources::SetCurrentModule(std::string_view module) {
  std::string old = std::move(Current());
  Current() = std::string(module);
  return old;
}
