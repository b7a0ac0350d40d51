// SampleDialogTest.cpp - a two-page settings dialog with a tree, a grid and checks on OK, driven
// by scripts: what OK and Cancel change, the state kept per dialog class, the boxes shown.
#include "sample/SampleSettingsSheet.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/SettingsStore.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

class SampleDialog : public ::testing::Test {
protected:
  void SetUp() override {
    m_settings = MakeTempFile("vesk-ui-settings", ".reg");
    m_userFile.emplace(m_settings);
    RegisterSampleTemplates("SampleModule");
  }
  void TearDown() override {
    CUiResources::Unregister("SampleModule");
    m_userFile.reset();
    std::remove(m_settings.c_str());
  }

  // Runs the dialog on `project` with the script; returns DoModal's answer.
  int Run(SampleProject& project, const char* script) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    CUiResourceScope resources("SampleModule");
    int result = 0;
    {
      SampleSettingsSheet sheet(project);
      result = sheet.DoModal();
      m_modifications = sheet.m_layers.m_grid.modifications;
    }
    m_transcript = responder.Transcript();
    m_errors = responder.Errors();
    m_unanswered = responder.Unanswered();
    m_left = lines.Remaining();
    return result;
  }

  std::vector<std::string> Boxes() const {
    std::vector<std::string> boxes;
    for (const std::string& t : m_transcript)
      if (t.rfind("box ", 0) == 0)
        boxes.push_back(t);
    return boxes;
  }

  std::string m_settings;
  std::optional<ScopedUserSettingsFile> m_userFile;
  std::vector<std::string> m_transcript;
  int m_errors = 0, m_unanswered = 0, m_modifications = 0;
  std::size_t m_left = 0;
};

TEST_F(SampleDialog, ok_stores_every_page_after_the_checks_pass) {
  SampleProject project;
  const int result = Run(project, R"(# page 1
type 3011 综合楼
type 3012 7.2
select 3013 公建
check 3014 1
press 3016
page 1
check 3021 墙体 1
edit 3022 0 1 abc
insert 3022 1
edit 3022 2 0 保温层
edit 3022 2 2 保温板
OK
box ok
edit 3022 0 1 240
edit 3022 2 1 80
OK
box no
type 3012 5.4
OK
)");
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_errors, 0);
  EXPECT_EQ(m_left, 0u);
  EXPECT_EQ(project.name, "综合楼");
  EXPECT_DOUBLE_EQ(project.height, 5.4);
  EXPECT_EQ(project.kind, 1);
  EXPECT_TRUE(project.autoCalc);
  EXPECT_EQ(project.orientation, 1);
  const std::vector<SampleLayer> layers = {{"钢筋混凝土", "240", "混凝土"}, {"抹灰", "20", "砖"}, {"保温层", "80", "保温板"}};
  EXPECT_EQ(project.layers, layers);
  EXPECT_EQ(project.checkedParts, (std::vector<std::string>{"墙体", "墙体/外墙", "墙体/内墙"}));
  // The empty new row failed the thickness check first (row 3), then the height was questioned.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"box \"第1行的厚度无效\" -> OK", "box \"层高大于6米，是否继续?\" -> No"}));

  // State per dialog class: the page that was active when the dialog closed.
  int page = -1;
  EXPECT_TRUE(SettingsStore::User().GetInt("Software\\Vesk\\Settings\\SampleSettingsSheet", "m_iActivePage", page));
  EXPECT_EQ(page, 0);
}

TEST_F(SampleDialog, cancel_keeps_the_project_but_still_stores_the_dialog_state) {
  SampleProject project;
  const SampleProject before = project;
  EXPECT_EQ(Run(project, "page 1\nedit 3022 0 0 新名称\nCancel\n"), IDCANCEL);
  EXPECT_EQ(project.name, before.name);
  EXPECT_EQ(project.layers, before.layers);
  EXPECT_EQ(m_modifications, 1) << "the grid took the edit; Cancel dropped it";
  int page = -1;
  EXPECT_TRUE(SettingsStore::User().GetInt("Software\\Vesk\\Settings\\SampleSettingsSheet", "m_iActivePage", page));
  EXPECT_EQ(page, 1);

  // The next run opens on the page kept.
  SampleProject again;
  EXPECT_EQ(Run(again, "edit 3022 1 1 30\nOK\n"), IDOK) << "page 1 is active from the start";
  EXPECT_EQ(again.layers[1].thickness, "30");
}

TEST_F(SampleDialog, bad_input_is_refused_where_it_is_typed_and_nothing_is_stored) {
  SampleProject project;
  const int result = Run(project, R"(type 3012 高
OK
box ok
type 3012 12
OK
box ok
type 3012 4
page 1
edit 3022 0 0 ""
box ok
edit 3022 0 2 木材
press 9999
Cancel
)");
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(project.height, 3.0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"box \"请输入数字。\" -> OK",
                                               "box \"请输入 2 到 10 之间的数字。\" -> OK",
                                               "box \"名称不能为空\" -> OK"}));
  EXPECT_EQ(m_errors, 2) << "木材 is not in the material list; there is no control 9999";
}

TEST_F(SampleDialog, unanswered_boxes_take_their_default_and_a_script_that_runs_out_cancels) {
  SampleProject project;
  AdsOutCapture out;
  // The height question gets no answer: Yes is its default, so OK goes through.
  EXPECT_EQ(Run(project, "type 3012 8\nOK\n"), IDOK);
  EXPECT_DOUBLE_EQ(project.height, 8.0);
  EXPECT_EQ(m_unanswered, 1);
  EXPECT_NE(out.Text().find("(default, not answered by the script)"), std::string::npos);

  out.Clear();
  EXPECT_EQ(Run(project, "type 3011 半途\nZOOM\n"), IDCANCEL) << "a line that is no dialog action ends the dialog";
  EXPECT_EQ(m_left, 1u) << "ZOOM stays for the host";
  EXPECT_EQ(project.name, "办公楼");
  EXPECT_NE(out.Text().find("no more actions in the script, cancelled"), std::string::npos);
}

TEST_F(SampleDialog, the_file_button_takes_a_path_the_script_gives) {
  const std::string wea = MakeTempFile("vesk-ui-city", ".wea");
  SampleProject project;
  EXPECT_EQ(Run(project, ("press 3018\nfile " + wea + "\nOK\n").c_str()), IDOK);
  EXPECT_EQ(project.weatherFile, wea);
  // Kept per class: a later dialog of a project without a file proposes it.
  SampleProject other;
  EXPECT_EQ(Run(other, "OK\n"), IDOK);
  EXPECT_EQ(other.weatherFile, wea);
  // A file that does not exist is refused (mode 0 opens an existing file) and asked again.
  SampleProject third;
  EXPECT_EQ(Run(third, ("press 3018\nfile " + wea + ".missing\nbox ok\nfile\nOK\n").c_str()), IDOK);
  EXPECT_EQ(third.weatherFile, wea) << "cancelled: the proposed file stays";
  std::remove(wea.c_str());
}

TEST_F(SampleDialog, without_its_module_resources_the_dialog_has_no_controls) {
  SampleProject project;
  CUiTextLines lines("type 3011 x\nOK\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  {
    SampleSettingsSheet sheet(project); // no resource scope: the host has no template 3001
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(sheet.m_general.HasTemplate());
  }
  EXPECT_EQ(responder.Errors(), 1);
  EXPECT_EQ(project.name, "办公楼");
}

} // namespace
