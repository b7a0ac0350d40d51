// Doe2InputFileTest.cpp - the whole input file written by the engine: code page 936 read back by
// iconv, CRLF line ends, no byte-order mark, the sections in their order; a failed export keeps
// the previous file.
#include "BdlChecker.h"
#include "Doe2TestSupport.h"

#include "base/AdsOut.h"

#include <numbers>

namespace {

using Doe2InputFileStrings = std::vector<std::string>;

TEST_F(Doe2Fixture, the_written_bytes_decoded_by_iconv_are_the_text_with_crlf_line_ends) {
  building.SetNorthAngle(std::numbers::pi / 2);
  const std::string path = doe2.GetInputFilePath();
  EXPECT_EQ(path, m_root.Path() + "/样例工程.inp");
  AdsOutCapture out;
  ASSERT_TRUE(doe2.CreateInputFile(path)) << out.Text();
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
  std::string decoded;
  ASSERT_TRUE(DecodeWithIconv(path, decoded)) << "iconv -f GBK";
  // Every line ends in CRLF and no carriage return stands elsewhere.
  size_t lineEnds = 0;
  for (size_t i = 0; i < decoded.size(); ++i) {
    if (decoded[i] == '\n') {
      ASSERT_GT(i, 0u);
      EXPECT_EQ(decoded[i - 1], '\r') << "at byte " << i;
      ++lineEnds;
    } else if (decoded[i] == '\r') {
      ASSERT_LT(i + 1, decoded.size());
      EXPECT_EQ(decoded[i + 1], '\n');
    }
  }
  EXPECT_EQ(decoded.back(), '\n');
  const Doe2InputFileStrings lines = Lines(decoded);
  EXPECT_EQ(lines.size(), lineEnds);
  for (const std::string& line : lines)
    EXPECT_LE(Utf8CharCount(line), 80u) << line;
  EXPECT_EQ(lines[0], "$ 样例工程.inp   DOE2 Input File");
  EXPECT_EQ(lines[2], "$Created by VESK 26.03.07");
  EXPECT_EQ(Block(decoded, "BUILDING-LOCATION").at(1), "  AZIMUTH= 0");

  // The sections and their closing keywords, in order.
  const std::vector<BdlCommand> cmds = ReadBdl(decoded);
  Doe2InputFileStrings order;
  for (const BdlCommand& c : cmds)
    for (const std::string& w : c.words)
      if (w == "INPUT" || w == "COMPUTE" || w == "END" || w == "STOP")
        order.push_back(w);
  EXPECT_EQ(order, (Doe2InputFileStrings{"INPUT", "END", "COMPUTE", "INPUT", "END", "COMPUTE", "INPUT", "END", "COMPUTE", "STOP"}));
  // The schedule of the hourly reports and the AirCons construction are defined.
  bool yearAll = false, air = false;
  for (const BdlCommand& c : cmds) {
    yearAll = yearAll || (c.words[0] == "YearSchALL1" && c.words[1] == "SCH");
    air = air || (c.words[0] == "AirCons" && c.Value("U") == "15.30");
  }
  EXPECT_TRUE(yearAll);
  EXPECT_TRUE(air);
  EXPECT_EQ(ProblemsText(CheckBdl(decoded)), "");
}

TEST_F(Doe2Fixture, the_infiltration_schedule_follows_the_air_changes) {
  doe2.m_dAirChange = 1.0;
  doe2.m_dAirChange2 = 1.5;
  auto file = NewFile();
  ASSERT_TRUE(doe2.WriteInputFile(*file)) << file->Error();
  ASSERT_FALSE(file->m_strInfSch.empty());
  const Doe2InputFileStrings year = Block(file->Text(), file->m_strInfSch + " SCH");
  ASSERT_EQ(year.size(), 5u) << file->Text();
  EXPECT_EQ(year[1].substr(0, 15), "  THRU MAR 31 W");
  EXPECT_EQ(year[2].substr(0, 15), "  THRU OCT 31 W");
  EXPECT_EQ(year[3].substr(0, 15), "  THRU DEC 31 W");
  EXPECT_NE(file->Text().find("   VALUES=(1.50,1.50,"), std::string::npos);

  doe2.m_dAirChange2 = 0.0;
  auto none = NewFile();
  ASSERT_TRUE(doe2.WriteInputFile(*none));
  EXPECT_TRUE(none->m_strInfSch.empty()) << "no schedule without both rates";
}

TEST_F(Doe2Fixture, a_failed_export_says_why_and_keeps_the_previous_file) {
  const std::string path = doe2.GetInputFilePath();
  ASSERT_TRUE(WriteFileAtomic(path, "previous"));
  const struct {
    const char* what;
    std::function<void()> spoil;
    const char* named;
  } cases[] = {
      {"a city code page 936 cannot hold", [&] { ws.m_curEnvSetting.SetCityText("北京🏙"); }, "北京"},
      {"a latitude that is no number", [&] { ws.GetQXCS().m_dValue[CQxcsItem::V3] = std::nan(""); }, "LAT=%.2f"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    AdsOutCapture out;
    EXPECT_FALSE(doe2.CreateInputFile(path));
    // One line: what failed and why.
    const size_t at = out.Text().find("\n输出DOE2输入文件失败：");
    ASSERT_NE(at, std::string::npos) << out.Text();
    EXPECT_EQ(out.Text().find('\n', at + 1), std::string::npos) << "the failure is the last line: " << out.Text();
    EXPECT_NE(out.Text().find(c.named, at), std::string::npos) << out.Text();
    EXPECT_EQ(out.Text().find("失败", at + 1 + std::string("输出DOE2输入文件失败").size()), std::string::npos) << out.Text();
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "previous");
    ws.m_curEnvSetting.SetCityText("北京");
    ws.GetQXCS().m_dValue[CQxcsItem::V3] = 39.93;
  }
}

} // namespace
