// SWZH1 through cadhost on a copy of the sample house: the pictures of the chosen views written to
// the project's picture folder (six with the first choice, none with nothing ticked), the model
// inserted as a block reference at the picked point; cancelled, or left at the point prompt, the
// drawing saved byte for byte as it was.
#include "base/FileIO.h"
#include "host/cases/HostProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kStoreyCombinationHostSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/";

class StoreyCombinationHostSampleCopy {
public:
  StoreyCombinationHostSampleCopy() {
    std::string pattern = (fs::temp_directory_path() / "viewer-swzh1-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a temporary folder");
    m_dir = pattern + "/";
    for (const char* f : {"residential-2storey.dwx", "qel_workset.ws"})
      fs::copy_file(kStoreyCombinationHostSample + f, m_dir + f);
  }
  ~StoreyCombinationHostSampleCopy() {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  // Runs the script lines on the sample, then saves it as out.dwx.
  HostProcess Run(const std::string& lines) const {
    WriteFileAtomic(m_dir + "s.scr", lines + "SAVEAS\nout.dwx\n");
    return RunHost((std::string("--data '") + VESK_SOURCE_DIR + "/data' --load EnergyModel,SceneViewer residential-2storey.dwx --script s.scr"),
                   m_dir);
  }
  std::set<std::string> Pictures() const {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(m_dir + "pic", ec))
      names.insert(e.path().filename().string());
    return names;
  }
  std::string Saved() const {
    std::string text;
    ReadFileBytes(m_dir + "out.dwx", text);
    return text;
  }
  const std::string& Dir() const { return m_dir; }

private:
  std::string m_dir;
};

size_t StoreyCombinationHostCount(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

std::uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

TEST(StoreyCombination, the_first_choice_saves_six_views_and_nothing_is_inserted) {
  StoreyCombinationHostSampleCopy s;
  const HostProcess run = s.Run("SWZH1\nmenu 12347\nrclick 212\nOK\nCancel\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::set<std::string> expected = {"左视图.bmp",     "右视图.bmp",     "西南轴侧图.bmp",
                                          "东南轴侧图.bmp", "西北轴侧图.bmp", "东北轴侧图.bmp"};
  EXPECT_EQ(s.Pictures(), expected) << run.out;
  // Each a 24-bit picture of the preview; the six views differ from one another.
  std::set<std::string> contents;
  for (const std::string& name : expected) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(s.Dir() + "pic/" + name, bytes)) << name;
    ASSERT_GT(bytes.size(), 54u) << name;
    EXPECT_EQ(bytes.substr(0, 2), "BM") << name;
    EXPECT_GT(Le32(bytes, 18), 0u) << name;
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24) << name;
    contents.insert(bytes);
  }
  EXPECT_EQ(contents.size(), 6u);
  // Cancelled: no reference, and the block made for the preview is gone from the saved drawing.
  const std::string saved = s.Saved();
  ASSERT_FALSE(saved.empty()) << run.out << run.err;
  EXPECT_EQ(StoreyCombinationHostCount(saved, "<object class=\"AcDbBlockReference\""), 0u);
  EXPECT_EQ(StoreyCombinationHostCount(saved, "<object class=\"AcDbBlockTableRecord\""), 2u);
}

TEST(StoreyCombination, nothing_ticked_saves_nothing) {
  StoreyCombinationHostSampleCopy s;
  const HostProcess run = s.Run("SWZH1\nmenu 12347\nrclick 212\ncheck 235 0\ncheck 236 0\ncheck 239 0\n"
                                "check 240 0\ncheck 241 0\ncheck 242 0\nOK\nCancel\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(s.Pictures().empty());
}

TEST(StoreyCombination, insert_puts_a_reference_at_the_point_or_erases_the_block) {
  StoreyCombinationHostSampleCopy s;
  HostProcess run = s.Run("SWZH1\npress 32941\npress 32925\nOK\n5000,7000\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("点取插入位置点"), std::string::npos) << run.out;
  std::string saved = s.Saved();
  EXPECT_EQ(StoreyCombinationHostCount(saved, "<object class=\"AcDbBlockReference\""), 1u) << run.out;
  EXPECT_EQ(StoreyCombinationHostCount(saved, "<object class=\"AcDbBlockTableRecord\""), 3u);

  // Escape at the point prompt: nothing inserted, the block erased.
  run = s.Run("SWZH1\nOK\n^C\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  saved = s.Saved();
  EXPECT_EQ(StoreyCombinationHostCount(saved, "<object class=\"AcDbBlockReference\""), 0u) << run.out;
  EXPECT_EQ(StoreyCombinationHostCount(saved, "<object class=\"AcDbBlockTableRecord\""), 2u);
}

TEST(StoreyCombination, not_inserting_leaves_the_drawing_as_it_was) {
  StoreyCombinationHostSampleCopy s;
  HostProcess run = s.Run("");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string untouched = s.Saved();
  ASSERT_FALSE(untouched.empty());
  const struct {
    const char* what;
    const char* script;
  } cases[] = {
      {"cancelled", "SWZH1\nCancel\n"},
      {"views turned and pictures saved, then cancelled", "SWZH1\npress 32941\nmenu 12347\nrclick 212\nOK\nCancel\n"},
      {"OK, then escape at the point prompt", "SWZH1\nOK\n^C\n"},
  };
  for (const auto& c : cases) {
    run = s.Run(c.script);
    ASSERT_EQ(run.status, 0) << c.what << "\n" << run.out << run.err;
    EXPECT_TRUE(s.Saved() == untouched) << c.what << ": the saved drawing differs\n" << run.out;
  }
}

} // namespace
