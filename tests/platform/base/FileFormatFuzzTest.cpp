// FileFormatFuzzTest.cpp - thousands of damaged ini files, archives and settings files through their
// readers: nothing crashes, reads stay inside the input, and failures are the documented exceptions.
#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "base/CObject.h"
#include "base/Cp936.h"
#include "base/IniFile.h"
#include "base/SettingsStore.h"
#include "platform/base/MutatedInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kRounds = 3000;

// Every record made while reading is kept here and deleted after the round: records read from a
// damaged archive may share children, so none owns another.
std::vector<std::unique_ptr<CObject>>& Arena() {
  static std::vector<std::unique_ptr<CObject>> arena;
  return arena;
}

class CFuzzRecord : public CObject {
  DECLARE_SERIAL(CFuzzRecord)
public:
  int m_version = 1;
  std::string m_name;
  std::vector<std::string> m_items;
  CObject* m_child = nullptr;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_version << m_name;
      ar.WriteCount(m_items.size());
      for (const std::string& s : m_items)
        ar << s;
      ar.WriteObject(m_child);
    } else {
      ar >> m_version >> m_name;
      const uint64_t n = ar.ReadCount();
      ar.CheckCount(n, 1);
      for (uint64_t i = 0; i < n; ++i)
        m_items.emplace_back(), ar >> m_items.back();
      m_child = ar.ReadObject(&CFuzzRecord::classCFuzzRecord);
      if (m_child)
        Keep(m_child);
    }
  }
  static void Keep(CObject* o) {
    for (const auto& kept : Arena())
      if (kept.get() == o)
        return;
    Arena().emplace_back(o);
  }
};
IMPLEMENT_SERIAL(CFuzzRecord, CObject, 3)

TEST(FileFormatFuzzTest, damaged_archives_read_or_throw_archive_exceptions) {
  CFuzzRecord record;
  record.m_name = "工作集";
  record.m_items = {"a", std::string(300, 'b'), "中文", "😀"};
  CFuzzRecord child;
  record.m_child = &child;
  CMemFile out;
  {
    CArchive ar(&out, CArchive::store);
    ar << 2 << std::string("header") << 1.5;
    ar.WriteObject(&record);
    ar.WriteObject(&record);
  }
  const std::string seed = out.Data();
  std::mt19937 rng(20240131);
  int failures = 0;
  for (int round = 0; round < kRounds; ++round) {
    CMemFile file(Mutate(seed, rng));
    CArchive ar(&file, CArchive::load);
    try {
      int version;
      std::string header;
      double d;
      ar >> version >> header >> d;
      for (int i = 0; i < 2; ++i)
        if (CObject* o = ar.ReadObject())
          CFuzzRecord::Keep(o);
    } catch (const CArchiveException&) {
      ++failures;
    }
    Arena().clear();
  }
  EXPECT_GT(failures, kRounds / 10); // the damage was seen, not only survived
}

TEST(FileFormatFuzzTest, damaged_ini_files_parse_losslessly) {
  std::string seed;
  ASSERT_TRUE(Cp936FromUtf8(
      "; 注释\r\n[基本设置]\r\n计算核心 = 1\r\nArea=12.5\r\n[乚]\r\nk=v\r\n[DOE2]\r\nPath=\"c:\\x\"\r\n", seed));
  std::mt19937 rng(7);
  for (int round = 0; round < kRounds; ++round) {
    const std::string bytes = Mutate(seed, rng);
    IniFile ini;
    ini.Parse(bytes, "fuzz.ini");
    ASSERT_EQ(ini.Bytes(), bytes) << "round " << round; // nothing read is lost or changed
    for (const std::string& section : ini.SectionNames())
      for (const IniFile::Entry& e : ini.Entries(section))
        ASSERT_TRUE(ini.Get(section, e.key).has_value());
    if (!ini.SectionNames().empty()) {
      const std::string section = ini.SectionNames().front();
      if (ini.Set(section, "新键", "值")) {
        IniFile back;
        back.Parse(ini.Bytes());
        ASSERT_EQ(back.Get(section, "新键"), "值") << "round " << round;
      }
    }
  }
}

TEST(FileFormatFuzzTest, damaged_settings_files_load) {
  const std::string seed = "[Software\\Vesk\\Settings\\CDlg]\n\"m_sCurSel\"=\"办公室 \\\"x\\\"\"\n"
                           "\"m_iCurSel\"=dword:00000003\n\"WindowPlacement\"=hex:2c,00,01\n";
  char tmpl[] = "/tmp/vesk-fuzz-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::mt19937 rng(11);
  for (int round = 0; round < kRounds / 3; ++round) {
    const std::string bytes = Mutate(seed, rng);
    // A new name each round: replacing a file's content makes the file system flush it.
    const std::string path = std::string(tmpl) + "/" + std::to_string(round) + ".reg";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    SettingsStore store(path);
    std::string s;
    int i;
    store.GetString("Software\\Vesk\\Settings\\CDlg", "m_sCurSel", s);
    store.GetInt("Software\\Vesk\\Settings\\CDlg", "m_iCurSel", i);
    // What was read is written back in a form that reads the same.
    SettingsStore copy(path + ".copy");
    const std::string text = store.Text();
    FILE* g = std::fopen((path + ".copy").c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), g);
    std::fclose(g);
    ASSERT_TRUE(copy.Load());
    ASSERT_EQ(copy.Text(), text) << "round " << round;
    unlink(path.c_str());
    unlink((path + ".copy").c_str());
  }
  rmdir(tmpl);
}

} // namespace
