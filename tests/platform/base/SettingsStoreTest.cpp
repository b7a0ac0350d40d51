// SettingsStoreTest.cpp - the per-user settings store: values by key and name, the file form, batches.
#include "base/SettingsStore.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

namespace {

const char* const kKey = "Software\\Vesk\\Settings\\CDlgSpaceLib";

class SettingsStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vesk-settings-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = std::string(tmpl) + "/";
    m_path = m_dir + "cfg/vesk/settings.reg";
  }
  void TearDown() override { std::system(("rm -rf " + m_dir).c_str()); }
  std::string FileText() {
    std::string text;
    EXPECT_TRUE(ReadFileBytes(m_path, text));
    return text;
  }
  std::string m_dir;
  std::string m_path;
};

TEST_F(SettingsStoreTest, values_round_trip_through_the_file) {
  const std::string tricky = "办公室 \"A\\B\"\nline2";
  const std::string placement(44, '\x2c');
  {
    SettingsStore store(m_path);
    ASSERT_TRUE(store.SetString(kKey, "m_sCurSel", tricky)) << store.GetError();
    ASSERT_TRUE(store.SetInt(kKey, "m_iCurSel", -3));
    ASSERT_TRUE(store.SetBinary("Software\\Vesk\\CStructLibDlg", "WindowPlacement", placement));
  }
  SettingsStore back(m_path);
  std::string s, bytes;
  int i = 0;
  ASSERT_TRUE(back.GetString(kKey, "m_sCurSel", s));
  EXPECT_EQ(s, tricky);
  ASSERT_TRUE(back.GetInt(kKey, "m_iCurSel", i));
  EXPECT_EQ(i, -3);
  ASSERT_TRUE(back.GetBinary("Software\\Vesk\\CStructLibDlg", "WindowPlacement", bytes));
  EXPECT_EQ(bytes, placement);
  EXPECT_TRUE(back.Problems().empty());
  const std::string text = FileText();
  EXPECT_NE(text.find("[Software\\Vesk\\Settings\\CDlgSpaceLib]\n\"m_sCurSel\"=\"办公室 \\\"A\\\\B\\\"\\nline2\"\n"
                      "\"m_iCurSel\"=dword:fffffffd\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\"WindowPlacement\"=hex:2c,2c,"), std::string::npos);
}

TEST_F(SettingsStoreTest, keys_and_names_ignore_case_and_separator_style) {
  SettingsStore store(m_path);
  ASSERT_TRUE(store.SetInt(kKey, "m_iCurSel", 5));
  int i = 0;
  EXPECT_TRUE(store.GetInt("software/VESK//settings\\cdlgspacelib\\", "M_ICURSEL", i));
  EXPECT_EQ(i, 5);
  ASSERT_TRUE(store.SetInt("SOFTWARE\\vesk\\Settings\\CDlgSpaceLib", "M_ICURSEL", 6));
  EXPECT_EQ(store.GetValueNames(kKey), std::vector<std::string>{"m_iCurSel"}); // one value, first spelling
}

TEST_F(SettingsStoreTest, missing_values_and_other_types_leave_the_target_alone) {
  SettingsStore store(m_path);
  store.SetString(kKey, "m_sCurSel", "12");
  int i = 99;
  std::string s = "keep";
  EXPECT_FALSE(store.GetInt(kKey, "m_sCurSel", i)); // a text is not an integer
  EXPECT_EQ(i, 99);
  EXPECT_FALSE(store.GetString(kKey, "m_sOther", s));
  EXPECT_FALSE(store.GetString("Software\\Other", "m_sCurSel", s));
  EXPECT_EQ(s, "keep");
}

TEST_F(SettingsStoreTest, a_batch_writes_once_at_its_end) {
  SettingsStore store(m_path);
  {
    SettingsStore::Batch batch(store);
    store.SetString(kKey, "a", "1");
    store.SetString(kKey, "b", "2");
    EXPECT_FALSE(FileExists(m_path));
  }
  EXPECT_TRUE(FileExists(m_path));
  std::string b;
  EXPECT_TRUE(SettingsStore(m_path).GetString(kKey, "b", b));
}

TEST_F(SettingsStoreTest, refuses_names_it_cannot_store_and_reports_unwritable_files) {
  SettingsStore store(m_path);
  EXPECT_FALSE(store.SetString(kKey, "", "v"));
  EXPECT_FALSE(store.SetString(kKey, "a\nb", "v"));
  EXPECT_FALSE(store.SetString("", "a", "v"));
  EXPECT_FALSE(store.SetString("Key[1]", "a", "v"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "file", "x"));
  SettingsStore blocked(m_dir + "file/settings.reg"); // a folder that cannot exist
  EXPECT_FALSE(blocked.SetInt(kKey, "m_iCurSel", 1));
  EXPECT_FALSE(blocked.GetError().empty());
  int i = 0;
  EXPECT_TRUE(blocked.GetInt(kKey, "m_iCurSel", i)); // kept for this session
}

TEST_F(SettingsStoreTest, damaged_lines_are_reported_and_the_rest_is_read) {
  ASSERT_TRUE(WriteFileAtomic(m_dir + "hand.reg",
                              "[Software\\A]\n\"good\"=\"yes\"\n\"bad\"=dword:12\n"
                              "no quotes=1\n[Broken\n\"lost\"=\"x\"\n[Software\\B]\n\"n\"=dword:0000000a\n"
                              "\"h\"=hex:0g\n"));
  SettingsStore store(m_dir + "hand.reg");
  std::string s;
  int i = 0;
  EXPECT_TRUE(store.GetString("Software\\A", "good", s));
  EXPECT_TRUE(store.GetInt("Software\\B", "n", i));
  EXPECT_EQ(i, 10);
  EXPECT_EQ(store.Problems().size(), 5u);
  EXPECT_FALSE(store.GetString("Broken", "lost", s));
}

namespace {

// A registry-export text as a program of the wide-character world writes it: UTF-16LE with its mark.
std::string Utf16Le(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

} // namespace

// A file the store could not read whole is kept as ".bad" before the first save replaces it, and the
// command line says so once; the values it could read go on into the new file.
TEST_F(SettingsStoreTest, a_file_not_read_whole_is_kept_aside_once_before_it_is_replaced) {
  const struct {
    const char* what;
    std::string bytes;
    bool readValue; // the store read "Software\A" "kept" = "yes"
  } cases[] = {
      {"utf-16", Utf16Le("[Software\\A]\r\n\"kept\"=\"yes\"\r\n"), false},
      {"one damaged line", "[Software\\A]\n\"kept\"=\"yes\"\n\"lost\"=dword:1\n", true},
      {"binary", std::string("\x00\x01\x02[\xff\xfe", 6), false},
  };
  for (const auto& c : cases) {
    const std::string path = m_dir + c.what + ".reg";
    ASSERT_TRUE(WriteFileAtomic(path, c.bytes));
    AdsOutCapture out;
    SettingsStore store(path);
    EXPECT_FALSE(store.Problems().empty()) << c.what;
    EXPECT_TRUE(store.SetString(kKey, "m_sCurSel", "办公室")) << c.what << ": " << store.GetError();
    EXPECT_TRUE(store.SetInt(kKey, "m_iCurSel", 3)) << c.what;
    std::string kept;
    ASSERT_TRUE(ReadFileBytes(path + ".bad", kept)) << c.what;
    EXPECT_EQ(kept, c.bytes) << c.what;
    EXPECT_EQ(Count(out.Text(), path + ".bad"), 1u) << c.what << ": " << out.Text();
    SettingsStore again(path);
    EXPECT_TRUE(again.Problems().empty()) << c.what;
    std::string s;
    EXPECT_TRUE(again.GetString(kKey, "m_sCurSel", s)) << c.what;
    EXPECT_EQ(again.GetString("Software\\A", "kept", s), c.readValue) << c.what;
  }
}

// When the unread file cannot be kept aside, it is not written over: the change stays in memory.
TEST_F(SettingsStoreTest, a_file_not_read_whole_that_cannot_be_kept_aside_is_left_as_it_is) {
  const std::string path = m_dir + "u.reg";
  const std::string bytes = Utf16Le("[Software\\A]\r\n\"kept\"=\"yes\"\r\n");
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  ASSERT_TRUE(std::filesystem::create_directories(path + ".bad")); // the name it would be kept under is taken
  SettingsStore store(path);
  EXPECT_FALSE(store.SetInt(kKey, "m_iCurSel", 3));
  EXPECT_NE(store.GetError().find("不覆盖它"), std::string::npos) << store.GetError();
  EXPECT_TRUE(store.HasUnsavedChanges());
  std::string now;
  ASSERT_TRUE(ReadFileBytes(path, now));
  EXPECT_EQ(now, bytes);
}

// The settings file's place holds a FIFO, a folder or a device: nothing is read (no wait on the
// FIFO), nothing is written there, the values stay for the session, and the command line says once
// that the settings are not kept.
TEST_F(SettingsStoreTest, a_settings_file_that_is_no_regular_file_is_said_once_not_to_keep_the_settings) {
  const std::string fifo = m_dir + "fifo.reg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = m_dir + "folder.reg";
  std::filesystem::create_directories(folder);
  for (const std::string& path : {fifo, folder, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    AdsOutCapture out;
    SettingsStore store(path);
    EXPECT_FALSE(store.SetInt(kKey, "m_iCurSel", 3));
    EXPECT_FALSE(store.SetString(kKey, "m_sCurSel", "办公室"));
    int i = 0;
    EXPECT_TRUE(store.GetInt(kKey, "m_iCurSel", i));
    EXPECT_EQ(i, 3);
    const std::string said = out.Text();
    const std::string line = "\n 设置文件 " + path + " 不能写入（";
    ASSERT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line, said.find(line) + 1), std::string::npos) << "said once: " << said;
    EXPECT_NE(said.find("更改的设置不会保存"), std::string::npos) << said;
  }
  struct stat st;
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(SettingsStoreTest, deleting_a_key_removes_its_subkeys) {
  SettingsStore store(m_path);
  store.SetInt("Software\\Vesk\\Settings\\A", "x", 1);
  store.SetInt("Software\\Vesk\\Settings\\A\\Sub", "y", 2);
  store.SetInt("Software\\Vesk\\Settings\\AB", "z", 3);
  EXPECT_TRUE(store.DeleteValue("Software\\Vesk\\Settings\\AB", "Z"));
  EXPECT_FALSE(store.DeleteValue("Software\\Vesk\\Settings\\AB", "z"));
  store.SetInt("Software\\Vesk\\Settings\\AB", "z", 3);
  EXPECT_TRUE(store.DeleteKey("software\\vesk\\settings\\a"));
  int i = 0;
  EXPECT_FALSE(store.GetInt("Software\\Vesk\\Settings\\A\\Sub", "y", i));
  EXPECT_TRUE(SettingsStore(m_path).GetInt("Software\\Vesk\\Settings\\AB", "z", i));
}

TEST_F(SettingsStoreTest, the_user_store_lives_in_the_configuration_folder) {
  ScopedEnv config("XDG_CONFIG_HOME", m_dir + "cfg");
  EXPECT_EQ(SettingsStore::DefaultUserFile(), m_path);
  ScopedUserSettingsFile user(SettingsStore::DefaultUserFile());
  EXPECT_TRUE(SettingsStore::User().SetString(kKey, "m_sCurSel", "x"));
  EXPECT_TRUE(FileExists(m_path));
}

} // namespace
