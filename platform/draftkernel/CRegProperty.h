// CRegProperty.h - named values of one settings key, as dialogs keep their state per class.
//
// Dialog state lives under GetRegLocation() + "\Settings\" + the dialog's class name, one value
// per member (DialogSettingsKey). Texts and integers are stored as such; doubles are stored as
// texts with 17 significant digits so that they read back exactly; booleans as integers 0 and 1.
// A value that is missing, or was written as another type, leaves the variable as it was.
#pragma once

#include "base/SettingsStore.h"

#include <string>
#include <string_view>

// The application's key in the settings store ("Software\Vesk").
std::string GetRegLocation();
// The key of a dialog class's state: GetRegLocation() + "\Settings\" + className.
std::string DialogSettingsKey(std::string_view className);

namespace ArchReg {

class CRegProperty {
public:
  explicit CRegProperty(std::string key, SettingsStore& store = SettingsStore::User())
      : m_key(std::move(key)), m_store(store) {}

  const std::string& GetKey() const { return m_key; }

  bool Read(std::string_view name, std::string& value) const;
  bool Read(std::string_view name, int& value) const;
  bool Read(std::string_view name, double& value) const;
  bool Read(std::string_view name, bool& value) const;

  bool Write(std::string_view name, std::string_view value);
  bool Write(std::string_view name, const char* value) { return Write(name, std::string_view(value)); }
  bool Write(std::string_view name, int value);
  bool Write(std::string_view name, double value);
  bool Write(std::string_view name, bool value) { return Write(name, value ? 1 : 0); }

private:
  std::string m_key;
  SettingsStore& m_store;
};

} // namespace ArchReg
