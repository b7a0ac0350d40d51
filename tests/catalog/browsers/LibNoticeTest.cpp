// LibNoticeTest.cpp - the notice text and page of a library folder: escaped lines, linked
// addresses, the "更多..." target, the page written whole and named for removal.
#include "browsers/LibNotice.h"

#include "../CatalogFixture.h"

#include "draftkernel/FileRemoveList.h"

#include <gtest/gtest.h>

namespace {

// Brackets each test with a snapshot of the global g_lstFileRemove, so pages a test builds are
// deleted afterwards and the next test starts with the list as this one found it.
class LibNoticeTest : public CatalogRoot {
protected:
  void SetUp() override {
    CatalogRoot::SetUp();
    m_savedRemove = g_lstFileRemove;
  }
  void TearDown() override {
    std::error_code ec;
    // Only names absent from the snapshot are deleted; entries that were listed before the test
    // keep their files. Passing ec makes a failed removal return quietly instead of throwing out
    // of TearDown.
    for (const std::string& f : g_lstFileRemove)
      if (std::find(m_savedRemove.begin(), m_savedRemove.end(), f) == m_savedRemove.end())
        std::filesystem::remove(f, ec);
    // Restored after the loop, which needs the grown list to find what the test added.
    g_lstFileRemove = m_savedRemove;
    CatalogRoot::TearDown();
  }
  // A failed read yields "(missing)", so the comparison fails with a telling text instead of
  // looking like an empty page.
  static std::string Raw(const std::string& path) {
    std::string bytes;
    return ReadFileBytes(path, bytes) ? bytes : "(missing)";
  }
  std::vector<std::string> m_savedRemove;
};

TEST_F(LibNoticeTest, LinesAreEscapedAndLinkedAndTheMoreDocumentIsTheTarget) {
  MakeFolder("公共库");
  WriteText(Lib("公共库/ad.txt"), "<script>alert(1)</script>\n见 http://example.org/lib 说明\n");
  std::ofstream(Lib("公共库/ad.htm")) << "<p>more</p>";
  std::ofstream(Lib("公共库/ad.html")) << "<p>later</p>";

  const LibNotice n = BuildLibNotice(Lib("公共库"), "tmpAd.htm");
  ASSERT_TRUE(n.written) << n.error;
  EXPECT_EQ(n.moreTarget, Lib("公共库/ad.htm")); // "ad.htm" comes before "ad.html"
  EXPECT_EQ(n.text.find("<script>"), std::string::npos);
  EXPECT_NE(n.text.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(n.text.find("<a href=\"http://example.org/lib\""), std::string::npos);
  const std::string more = "<a href=\"" + Lib("公共库/ad.htm") + "\" target=\"WndName\">更多...</a>";
  // The returned text puts "\r\n" between the link and the closing tag, while the page checked
  // below has a bare "\n" there.
  EXPECT_NE(n.text.find(more + "\r\n</font>"), std::string::npos) << n.text;
  // rfind with position 0 can match only at offset 0, which makes this a prefix test.
  EXPECT_EQ(n.text.rfind("<font style=\"font-size:12px\">\n", 0), 0u);

  // The page: the same lines each followed by "\n<BR>\n", the link, the closing tag.
  const std::string page = Raw(n.file);
  EXPECT_EQ(page.rfind("<font style=\"font-size:12px\">\n&lt;script&gt;", 0), 0u) << page;
  EXPECT_NE(page.find("\n<BR>\n见"), std::string::npos);
  EXPECT_NE(page.find(more + "\n</font>\n"), std::string::npos);
  EXPECT_EQ(std::filesystem::path(n.file).filename(), "tmpAd.htm");
  EXPECT_EQ(std::count(g_lstFileRemove.begin(), g_lstFileRemove.end(), n.file), 1);
}

TEST_F(LibNoticeTest, AFolderWithoutNoticeFilesGivesTheBareFrameAndAQuoteInItsNameStaysInTheAttribute) {
  MakeFolder("a\"b");
  const LibNotice bare = BuildLibNotice(Lib("a\"b"), "tmpAd2.htm");
  ASSERT_TRUE(bare.written);
  EXPECT_EQ(bare.text, "<font style=\"font-size:12px\"></font>");
  EXPECT_TRUE(bare.moreTarget.empty());
  EXPECT_EQ(Raw(bare.file), "<font style=\"font-size:12px\">\n</font>\n");

  // Added after the first build, so the second call must look in the folder again and rewrite the
  // same page name.
  std::ofstream(Lib("a\"b/ad.mht")) << "x";
  const LibNotice quoted = BuildLibNotice(Lib("a\"b"), "tmpAd2.htm");
  // The target keeps the raw quote as a usable path; only the markup carries &quot;.
  EXPECT_EQ(quoted.moreTarget, Lib("a\"b/ad.mht"));
  EXPECT_NE(quoted.text.find("a&quot;b/ad.mht\""), std::string::npos) << quoted.text;
  // Written twice, named once.
  EXPECT_EQ(std::count(g_lstFileRemove.begin(), g_lstFileRemove.end(), quoted.file), 1);
}

} // namespace
