// Registrar.h - registry scripts of self-registering modules, applied to the settings store that
// stands for the registry of classes.
//
// A script names keys under a root (HKCR: the registry of classes), each with an optional default
// value (= s 'text'), named values (val Name = s 'text') and keys below it in braces:
//   HKCR
//   {
//     ChartServer.SGraph.1 = s 'SGraph Class' { CLSID = s '{...}' }
//     NoRemove CLSID { ForceRemove {...} = s 'SGraph Class' { InprocServer32 = s '%MODULE%' {
//       val ThreadingModel = s 'Apartment' } } }
//   }
// Registering makes every key and value (ForceRemove first deletes the key with all below it).
// Unregistering deletes every key with what lies below it, except keys marked NoRemove, which stay
// while the keys named inside them are visited. %NAME% is replaced from the replacement map.
// Registering writes the store once, whole: when the write fails the result is a failure.
#pragma once

#include "base/Automation.h"

#include <map>
#include <string>

class SettingsStore;

class CRegistrar {
public:
  explicit CRegistrar(SettingsStore& store) : m_store(store) {}
  void AddReplacement(const std::string& name, const std::string& value) { m_replace[name] = value; }
  // S_OK; E_INVALIDARG for a script that does not parse (nothing changed then); E_FAIL when the store
  // cannot be written.
  HRESULT Register(const std::string& script);
  HRESULT Unregister(const std::string& script);

private:
  HRESULT Apply(const std::string& script, bool registering);
  SettingsStore& m_store;
  std::map<std::string, std::string> m_replace;
};
