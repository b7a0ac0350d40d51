// SettingsStore.h - per-user settings in place of the system registry: keys holding named values.
//
// A key is a path of names separated by '\' ("Software\Vesk\Settings\CDlgSpaceLib"); dialogs keep
// one value per member under the application's "Settings" key, in one key per dialog class. Key
// paths and value names are matched without regard to ASCII case. Values are texts, 32-bit integers
// or bytes; a value read as another type than it was written is missing.
//
// The store lives in one UTF-8 file in the per-user configuration folder ($XDG_CONFIG_HOME, else
// ~/.config, then "vesk/settings.reg"), in the familiar registry-export form:
//   [Software\Vesk\Settings\CDlgSpaceLib]
//   "m_sCurSel"="办公室"
//   "m_iCurSel"=dword:00000003
//   "WindowPlacement"=hex:2c,00,...
// A key's default value (SetDefaultValue; read with GetString and the empty name) is written @="..."
// as the export form has it;
// a key made with CreateKey is kept even while it holds no value.
// Every change writes the file whole or not at all, at once or when the outermost Batch ends. Lines
// that cannot be read are reported in Problems(); the rest is read. A file that was not read whole
// (a line it could not read, or no read at all) is never written over silently: before the first
// save replaces it, its bytes are kept beside it as "<file>.bad" (KeepUnreadFile) and the command
// line says so once; when they cannot be kept, nothing is written. A file that cannot be written
// (a FIFO, a folder or a device in its place, no room, no permission) keeps the changes in memory
// only, and the command line says once that the settings are not kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class SettingsStore {
public:
  // The per-user store, read on first use.
  static SettingsStore& User();
  // Points the per-user store at another file and reads it (tests; the host's own choice).
  static void SetUserFile(std::string path);
  // The per-user file's default path.
  static std::string DefaultUserFile();

  // A store kept in `path`; reads the file when it exists.
  explicit SettingsStore(std::string path);

  bool GetString(std::string_view key, std::string_view name, std::string& value) const;
  bool GetInt(std::string_view key, std::string_view name, int& value) const;
  bool GetBinary(std::string_view key, std::string_view name, std::string& bytes) const;
  // False, with the reason in GetError(), when the key path or name is empty or holds a line break,
  // or when the file cannot be written (the value is kept in memory then).
  bool SetString(std::string_view key, std::string_view name, std::string_view value);
  bool SetInt(std::string_view key, std::string_view name, int value);
  bool SetBinary(std::string_view key, std::string_view name, std::string_view bytes);
  bool DeleteValue(std::string_view key, std::string_view name);
  // The key's unnamed text value; false as SetString.
  bool SetDefaultValue(std::string_view key, std::string_view value);
  // Deletes the key, its values and every key below it.
  bool DeleteKey(std::string_view key);
  // Makes the key (kept in the file even without values); false when the path cannot be stored.
  bool CreateKey(std::string_view key);
  // Whether the key exists (made, holding values, or with keys below it).
  bool KeyExists(std::string_view key) const;
  // The names of the keys directly below `key`.
  std::vector<std::string> GetSubKeyNames(std::string_view key) const;
  // Whether the last write of the file failed (the change is then only in memory).
  bool HasUnsavedChanges() const { return m_dirty; }
  // The names of the key's values in the order they were first written.
  std::vector<std::string> GetValueNames(std::string_view key) const;

  // Defers writing the file until the outermost batch ends (one write for a dialog's members).
  class Batch {
  public:
    explicit Batch(SettingsStore& store) : m_store(store) { ++m_store.m_batch; }
    ~Batch() {
      if (--m_store.m_batch == 0 && m_store.m_dirty)
        m_store.Save();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

  private:
    SettingsStore& m_store;
  };

  bool Load();
  bool Save();
  std::string Text() const;
  const std::string& GetPath() const { return m_path; }
  const std::string& GetError() const { return m_error; }
  const std::vector<std::string>& Problems() const { return m_problems; }

private:
  struct Value {
    std::string name;
    char type; // 's' text, 'd' integer, 'b' bytes
    std::string data;
  };
  struct Key {
    std::string path;
    std::vector<Value> values;
    bool kept = false; // made by CreateKey: written even without values
  };

  const Value* Find(std::string_view key, std::string_view name, char type) const;
  bool Set(std::string_view key, std::string_view name, char type, std::string data, bool unnamed = false);
  bool Changed();
  // Says once that the settings are not kept (a save failed; m_error says why).
  void TellNotKept();
  void Parse(std::string_view text);
  void ParseLines(std::string_view text);

  std::string m_path;
  std::vector<Key> m_keys;
  int m_batch = 0;
  bool m_dirty = false;
  std::string m_error;
  std::vector<std::string> m_problems;
  bool m_unread = false; // the file holds what was not read: keep it aside before the next save
  bool m_toldNotKept = false;
};
