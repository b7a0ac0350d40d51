// ThermalChecksSampleRunTest.cpp - the prescriptive report of the residential sample written through
// cadhost with a rule file that also holds the summer insulation, internal condensation, dew-point
// and closed-balcony checks (the shipped rules of the sample's standard on a copy of the data folder,
// these items appended), read back by LibreOffice: every one of them has its section written, none
// is left to the "not provided" placeholder.
#include "platform/office/OfficeOracle.h"
#include "report/writer/WriterTestSupport.h"

#include "base/Cp936.h"
#include "base/FileIO.h"

#include "support/DataFolderCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

constexpr const char* kRuleFile = "sys/STD/严寒和寒冷区居建2018规定指标.rul";

const char* kItems = R"(
ITEM AntiHot "隔热验算" {
    FILTER = "外墙，屋顶";
    DECLARE "内表面最高温度" T PREC 1;
    VALIDATE { REQ = 2; TradeOff = 0; REF = "GB 50176 第5.1.1条"; VALUE = 1; }
}
ITEM CheckingMoistureCondensation "内部冷凝验算" {
    DECLARE "采暖期天数" Z; Z = 120;
    VALIDATE { REQ = 2; TradeOff = 0; REF = "GB 50176-93 第6.1.1条"; DESC = "冷凝验算"; VALUE = 1; }
}
ITEM DewChk "内表面结露验算" {
    ChkType = "外墙，屋顶";
    VALIDATE { REQ = 2; TradeOff = 0; DESC = "内表面不结露"; VALUE = 1; }
}
ITEM ClosedBalcPerform "封闭阳台" {
    NoneInfo = "本工程无封闭阳台";
    VALIDATE { REQ = 2; TradeOff = 0; DESC = "封闭阳台热工"; VALUE = 1; }
}
)";

} // namespace

TEST(ThermalChecksSampleRun, the_sample_report_holds_the_thermal_check_sections) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder dir, data, conv;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  testsupport::CopyDataFolder((std::string(VESK_SOURCE_DIR) + "/data"), data.Path());
  const std::string rules = data.File(kRuleFile);
  std::string bytes, added;
  {
    std::ifstream in(rules, std::ios::binary);
    ASSERT_TRUE(in) << rules;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_TRUE(Cp936FromUtf8(kItems, added));
  ASSERT_TRUE(WriteFileAtomic(rules, bytes + added));

  const std::string cmd = "cd '" + dir.Path() + (std::string("' && ") + CADHOST_PATH + " --data '") + data.Path() +
                          "' --load EnergyModel,ComplianceBook '" + dir.File("residential-2storey.dwx") +
                          "' -c 'JNBG;0' </dev/null 2>&1";
  std::string log;
  ASSERT_EQ(officetest::RunCommand(cmd, &log), 0) << log;
  for (const char* key : {"AntiHot", "CheckingMoistureCondensation", "DewChk", "ClosedBalcPerform"})
    EXPECT_EQ(log.find(std::string("（") + key + "）的输出程序尚未提供"), std::string::npos) << key << "\n" << log;
  std::string doc;
  for (const auto& e : fs::directory_iterator(dir.Path()))
    if (e.path().extension() == ".docx")
      doc = e.path().string();
  ASSERT_FALSE(doc.empty()) << log;
  const std::string txt = officeoracle::SofficeConvert(doc, "txt:Text", conv.Path(), "txt");
  ASSERT_FALSE(txt.empty());
  const std::string text = officetest::ReadText(txt);
  EXPECT_EQ(text.find("的输出程序尚未提供"), std::string::npos) << text;
  // The summer insulation table with its header and trailer.
  EXPECT_NE(text.find("序号\n构造名称\n构造类型\n朝向\n传热系数\n热惰性指标\n面密度"), std::string::npos) << text;
  EXPECT_NE(text.find("GB 50176 第5.1.1条"), std::string::npos);
  // The condensation parameters (a humidity in per cent) and the dew-point conditions.
  EXPECT_NE(text.find("采暖期室外平均湿度(%)"), std::string::npos) << text;
  EXPECT_NE(text.find("Ri内表面换热阻((㎡·K)/W)\n0.11"), std::string::npos) << text;
  // The sample has no closed balcony.
  EXPECT_NE(text.find("本工程无封闭阳台"), std::string::npos) << text;
}
