// GbXmlExportTest.cpp - DCGB through cadhost on a copy of the sample house, in both encodings: the
// file is well-formed (xmllint), every reference resolves to an element of the document, and the
// landed gbXML reader of the energy model reads it back with as many spaces, walls, windows and doors
// as the document holds. The document's own elements are counted apart, by pattern, as the oracle.
#include "model/CGbXmlReader.h"
#include "model/GbXmlDocument.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SEOpening.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "host/cases/HostProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kGbXmlExportSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/";

int GbXmlExportCount(const std::string& text, const std::string& pattern) {
  const std::regex re(pattern);
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

class SampleFolder {
public:
  SampleFolder() {
    std::string pattern = (fs::temp_directory_path() / "viewer-dcgb-XXXXXX").string();
    m_dir = mkdtemp(pattern.data()) ? pattern : std::string();
    for (const char* f : {"residential-2storey.dwx", "qel_workset.ws"})
      fs::copy_file(kGbXmlExportSample + f, m_dir + "/" + f);
  }
  ~SampleFolder() {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  const std::string& Dir() const { return m_dir; }

private:
  std::string m_dir;
};

// Runs DCGB with the dialog answers given and saves to out.xml; the host's run.
HostProcess Export(const SampleFolder& s, const std::string& dialog) {
  WriteFileAtomic(s.Dir() + "/s.scr", "DCGB\n" + dialog + "OK\nfile " + s.Dir() + "/out.xml\nbox ok\n");
  return RunHost((std::string("--data '") + VESK_SOURCE_DIR + "/data' --load EnergyModel,SceneViewer residential-2storey.dwx --script s.scr"),
                 s.Dir());
}

void CheckDocument(const std::string& file, const char* encoding) {
  ASSERT_EQ(std::system(("xmllint --noout '" + file + "'").c_str()), 0) << file;
  std::string bytes, text, error;
  ASSERT_TRUE(ReadFileBytes(file, bytes));
  ASSERT_TRUE(GbXmlTextToUtf8(bytes, text, error)) << error;
  EXPECT_NE(text.find(std::string("encoding=\"") + encoding + "\""), std::string::npos);
  EXPECT_NE(text.find("xmlns=\"http://www.gbxml.org/schema\" version=\"0.37\""), std::string::npos);

  // Every reference names an element of the document.
  std::set<std::string> ids;
  const std::regex id(" id=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it)
    EXPECT_TRUE(ids.insert((*it)[1].str()).second) << "id given twice: " << (*it)[1];
  const std::regex ref("(constructionIdRef|spaceIdRef|zoneIdRef|buildingStoreyIdRef|surfaceIdRef|materialIdRef|layerIdRef)=\"([^\"]*)\"");
  int refs = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), ref); it != std::sregex_iterator(); ++it, ++refs)
    EXPECT_TRUE(ids.count((*it)[2].str())) << (*it)[1] << "=\"" << (*it)[2] << "\" resolves to nothing";
  EXPECT_GT(refs, 50);
  // The layered constructions of the sample's library come with their make-up.
  EXPECT_GT(GbXmlExportCount(text, "<Material "), 0);
  EXPECT_EQ(GbXmlExportCount(text, "<Layer "), GbXmlExportCount(text, "<LayerId "));

  // Read back by the energy model's reader.
  SEBuilding building;
  CGbXmlReader reader;
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(ReadGbXmlDocument(reader, file, &building)) << quiet.Text();
  }
  int spaces = 0, walls = 0, windows = 0, doors = 0;
  std::set<std::string> wallHandles;
  const XList<SEStorey>& storeys = building.GetStoreys();
  auto count = [&](const XList<SEOpening>& o) {
    for (int k = 0; k < o.Length(); ++k) {
      windows += o[k].IsWindow();
      doors += o[k].IsDoor();
    }
  };
  for (int i = 0; i < storeys.Length(); ++i) {
    spaces += storeys[i].GetSpaces().Length();
    const XList<SEWall>& w = storeys[i].GetWalls();
    walls += w.Length();
    for (int j = 0; j < w.Length(); ++j)
      count(w[j].GetOpenings());
    // The dormer's window stands in a face of the roof.
    const XList<SEFloor>& f = storeys[i].GetFloors();
    for (int j = 0; j < f.Length(); ++j)
      count(f[j].GetOpenings());
  }
  // The sample's bay window comes back in the wall it stands in, as drawn: the file writes the wall as
  // the bay's conversion cut it (the box's front and two glazed sides, three walls with a window each,
  // and the wall's four pieces around the box: before and after it, under its sill and over its head),
  // and the suite's extension the wall it was, which the model converts again. The dormer's faces
  // and its window are the dormer's, no walls or windows.
  constexpr int kBayPieces = 7, kBayGlass = 3, kDormerWindows = 1;
  EXPECT_EQ(spaces, GbXmlExportCount(text, "<Space "));
  EXPECT_EQ(walls, GbXmlExportCount(text, "surfaceType=\"(Exterior|Interior)Wall\"") - kBayPieces + 1);
  EXPECT_EQ(windows,
            GbXmlExportCount(text, "openingType=\"Operable(Window|Skylight)\"") - kBayGlass + 1 - kDormerWindows);
  EXPECT_EQ(doors, GbXmlExportCount(text, "openingType=\"NonSlidingDoor\""));
  EXPECT_GT(walls, 20);
  EXPECT_GT(windows, 10);
  EXPECT_GT(doors, 0);
}

} // namespace

TEST(GbXmlExportHostRun, utf8_without_chinese_reads_back_whole) {
  SampleFolder s;
  const HostProcess run = Export(s, "");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  CheckDocument(s.Dir() + "/out.xml", "UTF-8");
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(s.Dir() + "/out.xml", bytes));
  EXPECT_EQ(bytes.find("<Description>"), std::string::npos) << "no texts of the data";
  EXPECT_NE(bytes.find("<Name>City-"), std::string::npos);
}

TEST(GbXmlExportHostRun, gb2312_with_chinese_is_written_in_code_page_936_and_reads_back) {
  SampleFolder s;
  const HostProcess run = Export(s, "select 236 0\ncheck 237 0\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  CheckDocument(s.Dir() + "/out.xml", "GB2312");
  std::string bytes, text, error;
  ASSERT_TRUE(ReadFileBytes(s.Dir() + "/out.xml", bytes));
  EXPECT_EQ(bytes.find("中国-"), std::string::npos) << "not UTF-8 bytes";
  ASSERT_TRUE(GbXmlTextToUtf8(bytes, text, error)) << error;
  EXPECT_NE(text.find("<Name>中国-"), std::string::npos);
}

TEST(GbXmlExportHostRun, cancel_writes_nothing) {
  SampleFolder s;
  WriteFileAtomic(s.Dir() + "/s.scr", "DCGB\nCancel\n");
  const HostProcess run = RunHost(
      (std::string("--data '") + VESK_SOURCE_DIR + "/data' --load EnergyModel,SceneViewer residential-2storey.dwx --script s.scr"), s.Dir());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_FALSE(fs::exists(s.Dir() + "/out.xml"));
  EXPECT_EQ(run.out.find("已成功导出"), std::string::npos);
}

// The model is made before the file is asked for; a save dialog cancelled then writes nothing, not
// even a temporary file.
TEST(GbXmlExportHostRun, a_cancelled_save_dialog_writes_no_file) {
  SampleFolder s;
  std::vector<std::string> before;
  for (const auto& entry : fs::directory_iterator(s.Dir()))
    before.push_back(entry.path().filename().string());
  WriteFileAtomic(s.Dir() + "/s.scr", "DCGB\nOK\nfile\n");
  before.push_back("s.scr");
  std::sort(before.begin(), before.end());
  const HostProcess run = RunHost(
      (std::string("--data '") + VESK_SOURCE_DIR + "/data' --load EnergyModel,SceneViewer residential-2storey.dwx --script s.scr"), s.Dir());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("已成功导出"), std::string::npos);
  std::vector<std::string> after;
  for (const auto& entry : fs::directory_iterator(s.Dir()))
    after.push_back(entry.path().filename().string());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
}

TEST(GbXmlExportHostRun, a_drawing_without_a_model_says_so_and_asks_for_no_file) {
  SampleFolder s;
  WriteFileAtomic(s.Dir() + "/s.scr", "DCGB\nOK\n");
  const HostProcess run =
      RunHost((std::string("--data '") + VESK_SOURCE_DIR + "/data' --load EnergyModel,SceneViewer --script s.scr"), s.Dir());
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("\n模型错误!"), std::string::npos) << run.out;
  EXPECT_FALSE(fs::exists(s.Dir() + "/out.xml"));
}
