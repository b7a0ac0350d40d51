// LayerCatalogHostRunTest.cpp - LayerCatalog through cadhost on a copy of the data folder: the
// editing switch twice, the commands still to come unknown, and a clean unload that writes nothing
// into the library root's settings files.
#include "host/cases/HostProcess.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class DataCopy {
public:
  DataCopy() {
    std::string pattern = (fs::temp_directory_path() / "catalog-run-XXXXXX").string();
    m_dir = mkdtemp(pattern.data()) ? pattern : std::string();
    fs::copy(VESK_DATA_DIR, m_dir + "/data", fs::copy_options::recursive);
  }
  ~DataCopy() {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  const std::string& Dir() const { return m_dir; }
  std::string Bytes(const std::string& relative) const {
    std::string bytes;
    ReadFileBytes(m_dir + "/data/" + relative, bytes);
    return bytes;
  }

private:
  std::string m_dir;
};

} // namespace

TEST(LayerCatalogHostRun, editlib_twice_then_a_clean_unload) {
  DataCopy data;
  const std::string config = data.Bytes("newStructLib/LibConfig.ini");
  const std::string configW = data.Bytes("newStructLib/LibConfigW.ini");
  ASSERT_FALSE(configW.empty());
  const HostProcess run = RunHost("--data '" + data.Dir() + "/data' --load EnergyModel,LayerCatalog -c 'EditLib;EditLib'",
                                  data.Dir());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const size_t on = run.out.find("\n 编辑构造库材料库：开启");
  const size_t off = run.out.find("\n 编辑构造库材料库：关闭");
  EXPECT_NE(on, std::string::npos) << run.out;
  EXPECT_NE(off, std::string::npos) << run.out;
  EXPECT_LT(on, off);
  EXPECT_EQ(run.err.find("LayerCatalog"), std::string::npos) << run.err;
  // Unloading at exit with no library browsed writes nothing.
  EXPECT_EQ(data.Bytes("newStructLib/LibConfigW.ini"), configW);
  EXPECT_EQ(data.Bytes("newStructLib/LibConfig.ini"), config);

  // The library commands come with their windows: not registered yet.
  const HostProcess gzk = RunHost("--data '" + data.Dir() + "/data' --load EnergyModel,LayerCatalog -c 'GZK'", data.Dir());
  EXPECT_EQ(gzk.status, 1) << gzk.out << gzk.err;
  EXPECT_NE(gzk.out.find("未知命令"), std::string::npos) << gzk.out;
}
