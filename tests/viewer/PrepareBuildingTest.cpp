// PrepareBuildingTest.cpp - the building choice of the model views: the prompt names the comparison
// building of the standard's evaluation method, and leaving it builds no model.
#include "viewer/PrepareBuilding.h"

#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "platform/cad/EdTestScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The applied standard with only an evaluation method, put back afterwards.
class StandardWithMethod {
public:
  explicit StandardWithMethod(int method) : m_saved(CVesStdSetting::g_stdSet) {
    m_file = (std::filesystem::temp_directory_path() / ("viewer-std-" + std::to_string(method) + ".std")).string();
    EXPECT_TRUE(WriteFileAtomic(m_file, Cp936FromUtf8Lossy("[能耗计算]\n评估方法=" + std::to_string(method) + "\n")));
    CVesStdSetting::g_stdSet.LoadFromFile(m_file);
  }
  ~StandardWithMethod() {
    CVesStdSetting::g_stdSet = m_saved;
    std::error_code ec;
    std::filesystem::remove(m_file, ec);
  }
  StandardWithMethod(const StandardWithMethod&) = delete;
  StandardWithMethod& operator=(const StandardWithMethod&) = delete;

private:
  CVesStdSetting m_saved;
  std::string m_file;
};

} // namespace

TEST(PrepareBuilding, the_prompt_names_the_comparison_building_and_leaving_it_builds_nothing) {
  const struct {
    int method;
    const char* answers;
    const char* prompt;
  } cases[] = {
      {1, "X\n", "请选择[设计建筑(D)/参照建筑(R)/退出(X)]<D>:"},
      {2, "x\n", "请选择[设计建筑(D)/基础建筑(B)/退出(X)]<D>:"},
      // The base building's letter is no answer under the reference method: asked again.
      {1, "B\nX\n", "请选择[设计建筑(D)/参照建筑(R)/退出(X)]<D>:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    const StandardWithMethod standard(c.method);
    ASSERT_EQ(CVesStdSetting::g_stdSet.GetEvalMethod(), c.method);
    EdTestScript script(c.answers);
    TWorkSet ws;
    EXPECT_EQ(PrepareChosenBuilding(ws), nullptr);
    const std::string out = script.Output();
    const size_t at = out.find(c.prompt);
    EXPECT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.find("模型错误"), std::string::npos) << out;
    EXPECT_EQ(out.find("标准仅支持设计建筑"), std::string::npos) << out;
  }
}
