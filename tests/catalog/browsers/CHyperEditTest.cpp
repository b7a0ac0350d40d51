// CHyperEditTest.cpp - links found in the notice edit, pressing and releasing by character index,
// and the one launcher's table of what it opens and what it refuses.
#include "browsers/CHyperEdit.h"

#include "../CatalogFixture.h"

#include "base/AdsOut.h"
#include "ui/ShellExecute.h"

#include <gtest/gtest.h>

namespace {

std::uint32_t Link(int start, int length) {
  return static_cast<std::uint32_t>(start) | (static_cast<std::uint32_t>(length) << 16);
}

TEST(CHyperEdit, LinksAreFoundByCharacterIndexAndCutAtTheVisibleEnd) {
  CHyperEdit edit;
  // "见" is one character of three bytes: indices count characters.
  edit.SetWindowText("见 www.a.cn x\r\nmailto:b@c.cn xwww.d HTTP://E.CN 更多...");
  edit.ScanLinks();
  const std::vector<std::uint32_t> expected = {Link(2, 8), Link(14, 13), Link(35, 11), Link(47, 5)};
  EXPECT_EQ(edit.GetLinks(), expected);
  EXPECT_EQ(edit.LinkAt(5), "www.a.cn");
  EXPECT_EQ(edit.LinkAt(30), ""); // "xwww.d" is no link
  EXPECT_EQ(edit.LinkAt(40), "HTTP://E.CN");

  edit.ScanLinks(0, 5); // visible up to inside the first address
  EXPECT_EQ(edit.GetLinks(), std::vector<std::uint32_t>{Link(2, 4)});

  EXPECT_FALSE(edit.IsLink(""));
  EXPECT_FALSE(edit.IsLink(" www.a"));
  EXPECT_TRUE(edit.IsLink("Mailto:x"));
}

TEST(CHyperEdit, HoverColourFollowsTheLinkUnderTheCursor) {
  CHyperEdit edit;
  edit.SetWindowText("http://a.cn http://b.cn");
  edit.ScanLinks();
  ASSERT_EQ(edit.GetLinks().size(), 2u);
  EXPECT_EQ(edit.LinkColor(0, 3), CHyperEdit::kHoverColor);
  EXPECT_EQ(edit.LinkColor(1, 3), CHyperEdit::kLinkColor);
  EXPECT_EQ(edit.LinkColor(0, -1), CHyperEdit::kLinkColor);
  EXPECT_EQ(RGB(86, 15, 240), CHyperEdit::kHoverColor);
}

class HyperEditOpen : public CatalogRoot {};

TEST_F(HyperEditOpen, MoreOpensItsTargetAndPressingOneLinkAndReleasingOverAnotherOpensNothing) {
  MakeFolder("公共库");
  std::ofstream(Lib("公共库/ad.htm")) << "x";
  CHyperEdit edit;
  edit.SetLibraryRoot(Lib());
  edit.SetMoreTarget(Lib("公共库/ad.htm"));
  edit.SetWindowText("http://a.cn 更多...");
  edit.ScanLinks();
  ShellExecuteRecorder shell;
  AdsOutCapture out;

  edit.PressAt(2);
  EXPECT_FALSE(edit.ReleaseAt(13)); // released over "更多..."
  EXPECT_TRUE(shell.Calls().empty());

  edit.PressAt(12);
  EXPECT_TRUE(edit.ReleaseAt(14));
  ASSERT_EQ(shell.Calls().size(), 1u);
  EXPECT_EQ(shell.Calls()[0].file, Lib("公共库/ad.htm"));
  EXPECT_EQ(shell.Calls()[0].verb, "open");

  // With a selection nothing opens.
  edit.SetSel(0, 3);
  edit.PressAt(12);
  EXPECT_FALSE(edit.ReleaseAt(12));
  EXPECT_EQ(shell.Calls().size(), 1u);
}

TEST_F(HyperEditOpen, TheLauncherOpensWebMailAndLibraryFilesAndRefusesTheRest) {
  MakeFolder("公共库");
  std::ofstream(Lib("公共库/ad.htm")) << "x";
  std::ofstream(Lib("../sys/outside.htm")) << "x";
  struct Case {
    std::string link;
    bool handed;        // given to the shell
    std::string opened; // what the shell was given
  };
  const Case cases[] = {
      {"http://a.cn/x", true, "http://a.cn/x"},
      {"HTTPS://a.cn", true, "HTTPS://a.cn"},
      {"www.a.cn", true, "http://www.a.cn"},
      {"mailto:b@c.cn", true, "mailto:b@c.cn"},
      {Lib("公共库/ad.htm"), true, Lib("公共库/ad.htm")},
      {Lib("公共库/../../sys/outside.htm"), false, ""},
      {Lib("公共库/none.htm"), false, ""},
      {"http://a.cn/\"x\" --y", false, ""},
      {"http://", false, ""},
      {"ftp://a.cn", false, ""},
      {"javascript:alert(1)", false, ""},
      {"-rf", false, ""},
      {"公共库/ad.htm", false, ""}, // relative
  };
  for (const Case& c : cases) {
    ShellExecuteRecorder shell;
    AdsOutCapture out;
    CHyperEdit::OpenHyperLink(c.link, Lib());
    if (c.handed) {
      ASSERT_EQ(shell.Calls().size(), 1u) << c.link;
      EXPECT_EQ(shell.Calls()[0].file, c.opened);
    } else {
      EXPECT_TRUE(shell.Calls().empty()) << c.link;
      EXPECT_EQ(out.Text(), "\n链接不能打开: " + c.link + "\n");
    }
  }
}

} // namespace
