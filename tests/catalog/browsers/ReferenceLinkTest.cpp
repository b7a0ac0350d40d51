// ReferenceLinkTest.cpp - where a reference key's page comes from (standard file, vesk.ini,
// default) and how the link is made (web address, local path, compiled help page).
#include "browsers/ReferenceLink.h"

#include "browsers/CDlgHtml.h"

#include "../CatalogFixture.h"

#include <gtest/gtest.h>

namespace {

class ReferenceLinkTest : public CatalogRoot {
protected:
  std::string Root(const std::string& rel) const { return m_dir + "/" + rel; }
};

TEST_F(ReferenceLinkTest, LookupTable) {
  WriteText(Root("sys/std/标准A"), "[工程构造]\n修正系数参考=\"sys\\std.htm\"\n修正系数参考=sys\\second.htm\n"
                                    "Web=  http://a.cn/p\nWEB2=HTTP://B.CN\nMixed=Http.htm\n"
                                    "Help=sys\\help.chm::/ref/k.htm\nOut=..\\..\\etc\\passwd\n");
  WriteText(Root("sys/vesk.ini"), "[工程构造]\n修正系数参考=sys\\vesk.htm\n可见光透射比参考=sys\\vis.htm\n");
  WriteText(Root("evil"), "[工程构造]\n修正系数参考=sys\\evil.htm\n");
  const std::string deflt = "sys\\典型外窗K与SC·典型玻璃可见光透射比列表.htm";
  struct Case {
    std::string std, key, deflt;
    bool ok;
    std::string link;
  };
  const Case cases[] = {
      {"标准A", "修正系数参考", "", true, Root("sys/std.htm")},      // the first entry, quotes removed
      {"标准B", "修正系数参考", "", true, Root("sys/vesk.htm")},     // no standard file: vesk.ini
      {"标准A", "可见光透射比参考", "", true, Root("sys/vis.htm")},  // not in the standard: vesk.ini
      {"标准A", "外窗遮阳系数参考", deflt, true, Root("sys/典型外窗K与SC·典型玻璃可见光透射比列表.htm")},
      {"标准A", "外窗遮阳系数参考", "", false, ""},
      {"标准A", "修正系数参考X", "", false, ""},                      // exact keys only
      {"标准A", "Web", "", true, "http://a.cn/p"},
      {"标准A", "WEB2", "", true, "HTTP://B.CN"},
      {"标准A", "Mixed", "", true, Root("Http.htm")},                 // "Http" is a local path
      {"标准A", "Help", "", true, "mk:@MSITStore:" + Root("sys/help.chm") + "::/ref/k.htm"},
      {"标准A", "Out", "", false, ""},                                // climbs out of the installation
      {"../../evil", "修正系数参考", "", true, Root("sys/vesk.htm")}, // a standard name may not climb out
  };
  for (const Case& c : cases) {
    std::string link = "x";
    EXPECT_EQ(FindReferenceLink(c.std, c.key, c.deflt, link), c.ok) << c.key;
    EXPECT_EQ(link, c.link) << c.std << " " << c.key;
  }
}

TEST_F(ReferenceLinkTest, ShowReferenceShowsTheFoundPageOnly) {
  WriteText(Root("sys/vesk.ini"), "[工程构造]\n修正系数参考=sys\\vesk.htm\n");
  EXPECT_FALSE(ShowReference(nullptr, "外窗传热系数参考", ""));
  EXPECT_FALSE(ModuleHelpPage().IsWindow());
  ASSERT_TRUE(ShowReference(nullptr, "修正系数参考", ""));
  EXPECT_EQ(ModuleHelpPage().m_browser.GetLocationURL(), Root("sys/vesk.htm"));
  CloseHelpPage();
}

} // namespace
