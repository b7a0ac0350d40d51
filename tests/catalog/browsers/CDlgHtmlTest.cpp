// CDlgHtmlTest.cpp - the module's help page window: created once at the right third of the
// screen, topmost, a second page replacing the first in the same window, "帮助" for no title.
#include "browsers/CDlgHtml.h"

#include "ui/SystemMetrics.h"

#include <gtest/gtest.h>

namespace {

TEST(CDlgHtml, OneWindowAtTheRightThirdShowsTheLatestPage) {
  ShowHelpPage("/tmp/a.htm");
  CDlgHtml& page = ModuleHelpPage();
  ASSERT_TRUE(page.IsWindow());
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  CRect r;
  page.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(cx - cx / 3, 0, cx, cy - 30));
  EXPECT_TRUE(page.IsTopMost());
  EXPECT_TRUE(page.IsWindowVisible());
  EXPECT_EQ(page.GetText(), "帮助");
  EXPECT_EQ(page.m_browser.GetLocationURL(), "/tmp/a.htm");
  CRect b;
  page.m_browser.GetWindowRect(&b);
  EXPECT_EQ(b.Width(), r.Width());

  page.ShowWindow(SW_HIDE);
  ShowHelpPage("http://b.cn/p");
  EXPECT_EQ(&ModuleHelpPage(), &page);
  EXPECT_EQ(page.m_browser.GetLocationURL(), "http://b.cn/p");
  EXPECT_TRUE(page.IsWindowVisible());
  page.ShowPage("/tmp/c.htm", "修正系数参考");
  EXPECT_EQ(page.GetText(), "修正系数参考");

  CloseHelpPage();
  EXPECT_FALSE(page.IsWindow());
}

} // namespace
