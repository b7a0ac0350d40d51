// CUiResources.cpp - the template registry and the current module.
#include "ui/CUiResources.h"

#include <map>
#include <utility>

namespace {

std::map<std::pair<std::string, UINT>, CDialogTemplate, std::less<>>& Templates() {
  static std::map<std::pair<std::string, UINT>, CDialogTemplate, std::less<>> templates;
  return templates;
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
