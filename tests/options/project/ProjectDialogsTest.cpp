// ProjectDialogsTest.cpp - the name input, the standard selection dialog with its description
// lookup, and the reference pictures.
#include "project/CDlgSelectStd.h"
#include "project/CGetInputDlg.h"
#include "project/ReferencePictures.h"

#include "OptionsTestSupport.h"

#include "support/ScopedGlobals.h"

#include "app/HtmlTextHelpers.h"

#include "draftkernel/FileRemoveList.h"

#include "ui/CUiResources.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cstdio>

using optionstest::TempFolder;

namespace {

// Runs the dialog modally with the script's lines standing in for the user. The three locals build
// on each other, so their order matters: on return the scope ends first, then the responder, then
// the lines it reads.
template <class Dlg> int RunDlg(Dlg& dlg, const char* script) {
  CUiTextLines lines(script);
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  return dlg.DoModal();
}

} // namespace

TEST(GetInputDlg, names_are_checked_for_length_and_blanks) {
  struct Case {
    const char* text;
    bool twoCharMin;
    const char* message; // nullptr: accepted
  };
  // "甲" is one character but three bytes in UTF-8, so its refusal shows that the minimum does not
  // count UTF-8 bytes. An empty name passes while no minimum is set, and a blank is refused at the
  // start, in the middle or at the end.
  const Case cases[] = {
      {"甲", false, nullptr},
      {"甲", true, "名称必须不少于两个字符！"},
      {"甲乙", true, nullptr},
      {"甲 乙", false, "名称不能有空格！"},
      {" 甲乙", true, "名称不能有空格！"},
      {"甲乙 ", false, "名称不能有空格！"},
      {"", false, nullptr},
      {"", true, "名称必须不少于两个字符！"},
  };
  for (const Case& c : cases) {
    CGetInputDlg dlg;
    dlg.m_sText = c.text;
    dlg.m_bTwoCharMin = c.twoCharMin;
    MessageBoxRecorder boxes;
    const int result = RunDlg(dlg, "OK\n");
    if (!c.message) {
      EXPECT_EQ(result, IDOK) << c.text;
      EXPECT_TRUE(boxes.Calls().empty()) << c.text;
      EXPECT_EQ(dlg.m_sText, c.text);
      continue;
    }
    // The script holds a single OK. Once that is refused there is no further line to close the
    // dialog, and the run ends as a cancel.
    EXPECT_EQ(result, IDCANCEL) << "refused, the dialog stays open: " << c.text;
    ASSERT_EQ(boxes.Calls().size(), 1u) << c.text;
    EXPECT_EQ(boxes.Calls()[0].text, c.message) << c.text;
    EXPECT_EQ(boxes.Calls()[0].caption, "警告：");
    // The mask leaves the icon bits, so the check does not depend on which buttons the box has.
    EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
  }
}

TEST(GetInputDlg, caption_and_typed_text) {
  CGetInputDlg dlg;
  dlg.m_sCaption = "新房间类型";
  dlg.m_sText = "旧名";
  // Typing replaces the preset text: the result is "新名", not the old name with the new one
  // appended.
  EXPECT_EQ(RunDlg(dlg, "type 1027 新名\nOK\n"), IDOK);
  EXPECT_EQ(dlg.m_sText, "新名");
}

namespace {

class SelectStdTest : public ::testing::Test {
protected:
  // The files overlap on purpose: 甲 has both .mht and .htm, and 丙 has a .dsc in Desc and another
  // one folder up, so a lookup in the wrong order gives a different page or text. 丁 has the outer
  // .dsc alone, which shows the fallback.
  void SetUp() override {
    m_root.WriteCp936("sys/std/Desc/甲.mht", "mht");
    m_root.WriteCp936("sys/std/Desc/甲.htm", "htm");
    m_root.WriteCp936("sys/std/Desc/乙.html", "html");
    m_root.WriteCp936("sys/std/Desc/丙.dsc", "描述一\r\n描述二\r\n");
    m_root.WriteCp936("sys/std/丙.dsc", "外层描述\r\n");
    m_root.WriteCp936("sys/std/丁.dsc", "丁的描述\r\n");
    // Prepared pages: showing them writes no temporary page, which one test alone writes (the page
    // has one name for every process of the user).
    m_root.WriteCp936("sys/std/Desc/A标准.htm", "A");
    m_root.WriteCp936("sys/std/Desc/B标准.htm", "B");
  }
  void TearDown() override {
    // Matches by part of the name because the list holds whole paths and may carry other files,
    // which must stay. TearDown runs before the fixture's members are destroyed, so the entries
    // added during the test are still listed here.
    for (const std::string& f : g_lstFileRemove)
      if (f.find("tmpStdDesc.htm") != std::string::npos)
        std::remove(f.c_str());
  }
  // What the temporary page holds for these lines, as the page writer writes them.
  std::string Expected(const std::vector<std::string>& lines) {
    // The expected page comes from StrArr2Html as well, so a comparison tests which lines were
    // chosen and not how the page is laid out.
    const std::string path = m_root.File("expected.htm");
    EXPECT_TRUE(StrArr2Html(lines, path));
    return optionstest::ReadText(path);
  }

  TempFolder m_root;
  // Must stay declared after m_root: members are initialised in declaration order, and this one
  // takes the folder's path.
  ScopedAppRoot m_scope{m_root.Path()};
  ScopedValue<std::vector<std::string>> m_removeList{g_lstFileRemove};
};

} // namespace

TEST_F(SelectStdTest, description_is_looked_up_in_order) {
  CDlgSelectStd dlg;
  // Nothing has been looked up yet, so constructing the dialog is enough to put its temporary page
  // on the removal list.
  EXPECT_NE(std::find(g_lstFileRemove.begin(), g_lstFileRemove.end(), dlg.TempPage()), g_lstFileRemove.end());
  struct Case {
    const char* name;
    const char* desc;
    std::string page;                 // a prepared page, or empty for the temporary page
    std::vector<std::string> lines;   // what the temporary page holds
  };
  // 甲 expects .mht to win over .htm, and 丙 expects the two lines from Desc, not "外层描述". 戊 has no
  // file at all, so the description passed in supplies the lines.
  const Case cases[] = {
      {"甲.std", "", m_root.File("sys/std/Desc/甲.mht"), {}},
      {"乙.x.std", "", "", {}}, // base name "乙.x": nothing prepared, empty description
      {"乙.std", "", m_root.File("sys/std/Desc/乙.html"), {}},
      {"丙.std", "", "", {"描述一", "描述二"}},
      {"丁.std", "", "", {"丁的描述"}},
      // Carriage returns become blanks, which the split at line feeds trims away.
      {"戊.std", "第一行\r\n第二行", "", {"第一行", "第二行"}},
  };
  for (const Case& c : cases) {
    const std::string page = dlg.DescriptionPage(c.name, c.desc);
    if (!c.page.empty()) {
      EXPECT_EQ(page, c.page) << c.name;
      continue;
    }
    // Each case without a prepared page gets the same path, so the path alone proves little. The
    // content is read before the next case can overwrite it.
    EXPECT_EQ(page, dlg.TempPage()) << c.name;
    EXPECT_EQ(optionstest::ReadText(page), Expected(c.lines)) << c.name;
  }
}

TEST_F(SelectStdTest, the_chosen_standard_comes_back_on_ok_only) {
  // Parallel lists: entry i of descs belongs to entry i of names. The dialogs hold pointers to
  // both, so the lists are declared outside the blocks and outlive each dialog.
  const std::vector<std::string> names = {"A标准.std", "B标准.std"};
  const std::vector<std::string> descs = {"甲描述", "乙描述"};
  {
    CDlgSelectStd dlg;
    dlg.m_pArrNames = &names;
    dlg.m_pArrDescs = &descs;
    // "b" picks index 1 before the script starts, so a bare OK returns the second name along with
    // descs[1].
    dlg.m_sChosen = "b"; // the first entry beginning with it, letter case ignored
    EXPECT_EQ(RunDlg(dlg, "OK\n"), IDOK);
    EXPECT_EQ(dlg.m_sChosen, "B标准.std");
    EXPECT_EQ(dlg.m_sDesc, "乙描述");
    // The prepared page is shown although "乙描述" was supplied, so a page file takes precedence over
    // the description text.
    EXPECT_EQ(dlg.m_browser.GetLocationURL(), m_root.File("sys/std/Desc/B标准.htm"));
  }
  {
    CDlgSelectStd dlg;
    dlg.m_pArrNames = &names;
    dlg.m_pArrDescs = &descs;
    dlg.m_sChosen = "B标准.std";
    // Starts from B at index 1 and selects index 0, so getting A back shows that the user's choice
    // replaces the preselected entry.
    EXPECT_EQ(RunDlg(dlg, "select 10123 0\nOK\n"), IDOK);
    EXPECT_EQ(dlg.m_sChosen, "A标准.std");
    EXPECT_TRUE(dlg.m_hyperLink.GetURL().empty()) << "no address unless the settings give one";
    EXPECT_FALSE(dlg.m_hyperLink.IsWindowEnabled());
  }
}

TEST(RefPictures, a_picture_of_the_folder_is_shown_and_a_missing_one_reported) {
  TempFolder root;
  // The root is a fresh, empty folder, so no picture file can be found under it and the call has
  // to end in the message box.
  ScopedAppRoot scope(root.Path());
  MessageBoxRecorder boxes;
  ShowRefPicture(kRefPictureTab3, "GIF");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "未找到所需图片！");
  // The same id and type are absent from the resources too, so the box above was raised with
  // neither a file nor a resource to show.
  EXPECT_EQ(CUiResources::FindData("VeskRes", kRefPictureTab3, "GIF"), nullptr);
}
