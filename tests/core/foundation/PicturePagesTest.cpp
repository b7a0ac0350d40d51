// PicturePagesTest.cpp - the picture windows (size, dragging, closing clicks, a missing file) and the
// description page (documents shown directly or as an escaped HTML page, size grip).
#include "foundation/PicturePages.h"

#include "app/HtmlTextHelpers.h"

#include "draftkernel/FileRemoveList.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "support/ScopedGlobals.h"
#include "ui/CUiResources.h"
#include "ui/CUiResponder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

// Runs `onShown` on each modal dialog as it appears; then the dialog gets no more actions.
class CShownResponder : public CUiResponder {
public:
  explicit CShownResponder(std::function<void(CDialog&)> onShown) : m_onShown(std::move(onShown)) {}
  void DialogShown(CDialog& dialog) override {
    ++m_shown;
    m_onShown(dialog);
  }
  void DialogClosed(CDialog&, int result) override { m_result = result; }
  bool NextAction(CDialog&, CUiAction&) override { return false; }
  int AnswerMessageBox(const MessageBoxCall&, bool&) override { return 0; }
  bool AnswerFileDialog(CFileDialogRequest&) override { return false; }
  int m_shown = 0;
  int m_result = -100;

private:
  std::function<void(CDialog&)> m_onShown;
};

// A 24-bit bottom-up BMP of one colour.
std::string Bmp(int w, int h) {
  const int row = (w * 3 + 3) & ~3;
  const int size = 54 + row * h;
  std::string b(static_cast<std::size_t>(size), '\0');
  auto put = [&](int at, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i)
      b[static_cast<std::size_t>(at + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B', b[1] = 'M';
  put(2, static_cast<std::uint32_t>(size), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(w), 4);
  put(22, static_cast<std::uint32_t>(h), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, static_cast<std::uint32_t>(row * h), 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      put(54 + y * row + x * 3, 0x3080C0, 3);
  return b;
}

class PictureFiles : public ::testing::Test {
protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vesk-pict-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl + "/";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(WriteFileAtomic(m_dir + name, bytes));
    return m_dir + name;
  }
  std::string m_dir;
};

CRect PicturePagesRectOf(const CWnd& w) {
  CRect r;
  w.GetWindowRect(&r);
  return r;
}

TEST_F(PictureFiles, a_picture_window_takes_the_pictures_size_drags_anywhere_and_closes_on_a_double_or_right_click) {
  const std::string path = Write("p.bmp", Bmp(40, 30));
  for (UINT closing : {WM_NCLBUTTONDBLCLK, WM_NCRBUTTONUP}) {
    CShownResponder responder([&](CDialog& dlg) {
      EXPECT_EQ(PicturePagesRectOf(dlg).Width(), 40);
      EXPECT_EQ(PicturePagesRectOf(dlg).Height(), 30);
      EXPECT_EQ(dlg.SendMessage(WM_NCHITTEST), HTCAPTION);
      dlg.SendMessage(WM_NCLBUTTONUP);
      dlg.SendMessage(WM_NCRBUTTONDOWN);
      EXPECT_FALSE(dlg.IsEnded()) << "other clicks only get default processing";
      dlg.SendMessage(closing);
      EXPECT_TRUE(dlg.IsEnded());
    });
    CUiResponderScope scope(&responder);
    MessageBoxRecorder boxes;
    ShowStaticJpgGif(path);
    EXPECT_EQ(responder.m_shown, 1);
    EXPECT_EQ(responder.m_result, IDOK);
    EXPECT_TRUE(boxes.Calls().empty());
  }
}

TEST_F(PictureFiles, a_missing_picture_warns_and_a_damaged_one_keeps_the_template_size) {
  CShownResponder responder([](CDialog& dlg) { EXPECT_EQ(PicturePagesRectOf(dlg), CRect(0, 0, 155, 87)) << "103 x 58 dialog units"; });
  CUiResponderScope scope(&responder);
  MessageBoxRecorder boxes;
  ShowStaticJpgGif(m_dir + "absent.jpg");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "未找到所需图片！");
  EXPECT_EQ(boxes.Calls()[0].caption, "警告：");
  EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(responder.m_shown, 0) << "no window";

  std::string bmp = Bmp(40, 30);
  ShowStaticJpgGif(Write("cut.bmp", bmp.substr(0, 60)));
  EXPECT_EQ(responder.m_shown, 1);
  EXPECT_EQ(boxes.Calls().size(), 1u);
}

TEST(BitmapWindow, takes_the_bitmaps_size_or_keeps_its_template_size) {
  CUiBitmap bitmap;
  bitmap.id = 64123;
  bitmap.width = 21;
  bitmap.height = 13;
  bitmap.pixels.assign(21 * 13, 0);
  CUiResources::RegisterBitmap("EnergyModel", bitmap); // the module that shows it
  CSize seen;
  CShownResponder responder([&](CDialog& dlg) { seen = CSize(PicturePagesRectOf(dlg).Width(), PicturePagesRectOf(dlg).Height()); });
  CUiResponderScope scope(&responder);
  ShowStaticBmp(64123);
  EXPECT_EQ(seen, CSize(21, 13));
  ShowStaticBmp(64124);
  EXPECT_EQ(seen, CSize(155, 87));
}

class DescriptionPage : public PictureFiles {
protected:
  ScopedValue<std::vector<std::string>> m_removeList{g_lstFileRemove};
  std::string Page() const { return GetTempFolder() + "tmpPDesc.htm"; }
  void TearDown() override {
    std::remove(Page().c_str());
    PictureFiles::TearDown();
  }
};

TEST_F(DescriptionPage, which_documents_are_shown_as_they_stand) {
  struct Case {
    const char* path;
    bool direct;
  } cases[] = {
      {"a/说明.htm", true}, {"a/说明.HTM", true}, {"说明.html", true}, {"x.MHT", true}, {"a.htm", true},
      {".htm", false}, // 4 characters or fewer are always text
      {"说明.txt", false}, {"htmx", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CDlgDescription::IsPageDocument(c.path), c.direct) << c.path;
}

TEST_F(DescriptionPage, a_text_document_becomes_an_escaped_page_in_the_temporary_folder) {
  std::string cp;
  ASSERT_TRUE(Cp936FromUtf8("第一行 www.a.cn 说明\r\n<b>二</b>\n三 & 四\n", cp));
  const std::string doc = Write("说明.txt", cp);
  CDlgDescription dlg(doc);
  EXPECT_EQ(dlg.GetPageAddress(), Page());
  ASSERT_EQ(g_lstFileRemove.size(), 1u);
  EXPECT_EQ(g_lstFileRemove[0], Page());
  CDlgDescription again(doc);
  EXPECT_EQ(g_lstFileRemove.size(), 1u) << "the same page is named once";

  CShownResponder responder([&](CDialog&) {
    EXPECT_EQ(dlg.GetBrowser().GetLocationURL(), Page());
    EXPECT_TRUE(dlg.GetResize().GetGripEnabled());
  });
  CUiResponderScope scope(&responder);
  dlg.DoModal();
  std::string html;
  ASSERT_TRUE(ReadFileBytes(Page(), html));
  EXPECT_EQ(html, "<font style=\"font-size:12px\">\n" + HtmlLine("第一行 www.a.cn 说明") + "\n<BR>\n" +
                      "&lt;b&gt;二&lt;/b&gt;\n<BR>\n三&nbsp;&amp;&nbsp;四\n<BR>\n</font>\n");
  EXPECT_NE(html.find("&nbsp;<a href=\"http://www.a.cn\" target=\"WndName\">www.a.cn</a>&nbsp;说明"), std::string::npos);
}

TEST_F(DescriptionPage, an_html_document_is_shown_directly_and_an_unreadable_one_gives_an_empty_page) {
  const std::string doc = Write("说明.HTM", "<p>x</p>");
  {
    CDlgDescription dlg(doc);
    CShownResponder responder([&](CDialog&) { EXPECT_EQ(dlg.GetBrowser().GetLocationURL(), doc); });
    CUiResponderScope scope(&responder);
    dlg.DoModal();
    EXPECT_FALSE(std::filesystem::exists(Page())) << "no page written for an HTML document";
  }
  CDlgDescription dlg(m_dir + "absent.txt");
  CUiResponderScope scope(nullptr);
  dlg.DoModal();
  std::string html;
  ASSERT_TRUE(ReadFileBytes(Page(), html));
  EXPECT_EQ(html, "<font style=\"font-size:12px\">\n</font>\n");
}

TEST_F(DescriptionPage, the_browser_follows_the_size_and_the_grip_goes_when_maximised) {
  CDlgDescription dlg(Write("d.txt", "x"));
  CShownResponder responder([&](CDialog& d) {
    EXPECT_EQ(PicturePagesRectOf(dlg.GetBrowser()), CRect(6, 5, 446, 259)) << "4, 3, 293 x 169 dialog units";
    EXPECT_EQ(dlg.GetResize().GetMinimumTrackingSize(), CSize(453, 269));
    d.MoveWindow(0, 0, 553, 319);
    EXPECT_EQ(PicturePagesRectOf(dlg.GetBrowser()), CRect(6, 5, 546, 309));
    d.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(553, 319));
    EXPECT_FALSE(dlg.GetResize().GetGripEnabled());
    d.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_TRUE(dlg.GetResize().GetGripEnabled());
    EXPECT_EQ(PicturePagesRectOf(dlg.GetBrowser()), CRect(6, 5, 546, 309)) << "minimising moves nothing";
  });
  CUiResponderScope scope(&responder);
  dlg.DoModal();
}

} // namespace
