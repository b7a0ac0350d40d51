// ScopedGlobals.h - guards that put a process-wide value back when a test's scope ends.
//
// Test programs run every test in one process, in any order (--gtest_shuffle) and more than once
// (--gtest_repeat), so a test that changes a global must leave it as it found it, also when an
// ASSERT ends the test early. These guards do that for the kinds of globals the tests share: a
// plain variable, a context slot, an environment variable, the C locale, the installation root and
// the per-user settings file. ProcessStateCheck.cpp fails a test that leaves one of the process-wide ones changed.
#pragma once

#include "base/AppPaths.h"
#include "base/ContextSlot.h"
#include "base/SettingsStore.h"

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Keeps a copy of a global variable and assigns it back at the end of the scope; the second form
// sets the new value at once.
template <class T>
class ScopedValue {
public:
  explicit ScopedValue(T& global) : m_global(global), m_saved(global) {}
  ScopedValue(T& global, T value) : ScopedValue(global) { m_global = std::move(value); }
  ~ScopedValue() { m_global = std::move(m_saved); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

  const T& Saved() const { return m_saved; }

private:
  T& m_global;
  T m_saved;
};

// Runs a function at the end of the scope: the undo of a change that has its own setter, such as
// `OnScopeExit undo([old = SetHook(mine)] { SetHook(old); });`.
template <class F>
class OnScopeExit {
public:
  explicit OnScopeExit(F undo) : m_undo(std::move(undo)) {}
  ~OnScopeExit() { m_undo(); }
  OnScopeExit(const OnScopeExit&) = delete;
  OnScopeExit& operator=(const OnScopeExit&) = delete;

private:
  F m_undo;
};

// Sets (a value) or removes (nullopt) an environment variable; the previous state comes back.
class ScopedEnv {
public:
  ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
    if (const char* old = std::getenv(name))
      m_saved = old;
    Set(value);
  }
  ~ScopedEnv() { Set(m_saved); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  // Changes the variable again within the scope.
  void Set(const std::optional<std::string>& value) const {
    if (value)
      setenv(m_name.c_str(), value->c_str(), 1);
    else
      unsetenv(m_name.c_str());
  }

private:
  std::string m_name;
  std::optional<std::string> m_saved;
};

// Switches one category of the C locale (LC_NUMERIC, ...) to a named locale; Ok() says whether the
// machine has it. The previous locale of the category comes back.
class ScopedLocale {
public:
  ScopedLocale(int category, const char* name) : m_category(category) {
    const char* old = std::setlocale(category, nullptr);
    m_saved = old ? old : "C";
    m_ok = std::setlocale(category, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(m_category, m_saved.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  bool Ok() const { return m_ok; }

private:
  int m_category;
  std::string m_saved;
  bool m_ok = false;
};

// Makes a folder the installation root (g_sAppRoot) for the scope.
class ScopedAppRoot {
public:
  explicit ScopedAppRoot(std::string_view folder) : m_saved(g_sAppRoot) { SetAppRoot(folder); }
  ~ScopedAppRoot() { g_sAppRoot = m_saved; }
  ScopedAppRoot(const ScopedAppRoot&) = delete;
  ScopedAppRoot& operator=(const ScopedAppRoot&) = delete;

private:
  std::string m_saved;
};

// Points the per-user settings store at another file for the scope; the store then reads the
// previous file again.
class ScopedUserSettingsFile {
public:
  explicit ScopedUserSettingsFile(std::string path) : m_saved(SettingsStore::User().GetPath()) {
    SettingsStore::SetUserFile(std::move(path));
  }
  ~ScopedUserSettingsFile() { SettingsStore::SetUserFile(m_saved); }
  ScopedUserSettingsFile(const ScopedUserSettingsFile&) = delete;
  ScopedUserSettingsFile& operator=(const ScopedUserSettingsFile&) = delete;

private:
  std::string m_saved;
};

// Installs another provider (null: none) in a context slot for the scope.
template <class I>
class ScopedProvider {
public:
  ScopedProvider(TContextSlot<I>& slot, I* provider) : m_slot(slot), m_saved(slot.Install(provider)) {}
  ~ScopedProvider() { m_slot.Install(m_saved); }
  ScopedProvider(const ScopedProvider&) = delete;
  ScopedProvider& operator=(const ScopedProvider&) = delete;

private:
  TContextSlot<I>& m_slot;
  I* m_saved;
};
