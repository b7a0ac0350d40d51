// CStructDatExTest.cpp - the extra data of a construction: added resistance and absorptance texts,
// the rules by which they apply, and the XML and archive forms.
#include "core/settings/ProjectTestUtil.h"

#include "base/CArchive.h"
#include "base/CFileException.h"
#include "base/CMemFile.h"
#include "draftkernel/CMarkup.h"
#include "library/TMatStruct.h"
#include "settings/CStructDatEx.h"

#include <gtest/gtest.h>

TEST(CStructDatEx, AddedResistanceTextRoundTripsWhereItCounts) {
  CStructDatEx ex(3, 1);
  ex.SetExR("0.2(浅色外饰面(ρ<0.6))");
  EXPECT_DOUBLE_EQ(ex.GetExRValue(), 0.2);
  EXPECT_EQ(ex.GetExRDesc(), "浅色外饰面(ρ<0.6)");
  EXPECT_EQ(ex.GetExR(), "0.2(浅色外饰面(ρ<0.6))"); // no project: it counts
  EXPECT_TRUE(ex.ByRou());

  CCurEnvSetting env;
  CurrentProject project(env);
  SetRegionText(env, "严寒");
  EXPECT_EQ(ex.GetExR(), "0.0(无)");
  EXPECT_EQ(ex.GetExRVal(), 0.0);
  SetRegionText(env, "夏热冬暖");
  EXPECT_DOUBLE_EQ(ex.GetExRVal(), 0.2);
}

TEST(CStructDatEx, AddedResistanceTexts) {
  struct Case {
    const char* in;
    double value;
    const char* desc;
    const char* out;
  } cases[] = {
      {"0.45(用含水多孔材料做面层的屋面)", 0.45, "用含水多孔材料做面层的屋面", "0.45(用含水多孔材料做面层的屋面)"},
      {"0.5(屋面蓄水)", 0.5, "屋面蓄水", "0.5(屋面蓄水)"},
      {"0.001(几乎无)", 0.001, "几乎无", "0.0(几乎无)"}, // not above 0.001: shown as none
      {"无", 0, "无", "0.0(无)"},                       // no number, no parenthesis
      {"(外饰面)", 0, "(外饰面)", "0.0((外饰面))"},     // "(" first: the whole text
      {"0.3(未闭合", 0.3, "未闭合", "0.3(未闭合)"},     // no closing parenthesis to drop
  };
  for (const Case& c : cases) {
    CStructDatEx ex;
    ex.SetExR(c.in);
    EXPECT_DOUBLE_EQ(ex.GetExRValue(), c.value) << c.in;
    EXPECT_EQ(ex.GetExRDesc(), c.desc) << c.in;
    EXPECT_EQ(ex.GetExR(), c.out) << c.in;
  }
}

TEST(CStructDatEx, AbsorptanceTexts) {
  struct Case {
    const char* in;
    double value;
    bool def;
    const char* desc;
  } cases[] = {
      {"0.55(浅色涂料)", 0.55, false, "浅色涂料"},
      {"0.7[默认]", 0.7, true, ""},
      {"[默认]0.7", 0, false, ""}, // the mark at the first position does not count
      {"0.6", 0.6, false, ""},
      {"0.5(浅色", 0.5, false, "浅"}, // the last character goes, whole, even when it is no ")"
  };
  for (const Case& c : cases) {
    CStructDatEx ex;
    ex.SetRou(c.in);
    EXPECT_DOUBLE_EQ(ex.GetRouValue(), c.value) << c.in;
    EXPECT_EQ(ex.IsDefRou(), c.def) << c.in;
    EXPECT_EQ(ex.GetRouDesc(), c.desc) << c.in;
  }
}

TEST(CStructDatEx, AbsorptanceOwnOrProjectDefault) {
  TMatStruct door, roof;
  door.SetUsageName("户门");
  roof.SetUsageName("凸窗顶板");
  CStructDatEx ex(1, 0);
  ex.SetRou("0.7(深色)");
  EXPECT_DOUBLE_EQ(ex.GetRouVal(door, true), 0.7);
  EXPECT_EQ(ex.GetRou(door, true), "0.70(深色)");
  EXPECT_DOUBLE_EQ(ex.GetRouVal(roof, false), 0.7);

  CStructDatEx def(1, 0); // the project default
  EXPECT_EQ(def.GetRouVal(door, true), 0.0); // no project
  CCurEnvSetting env;
  env._SetDoorAbsorbCo(0.65);
  env._SetRoofAbsorbCo(0.45);
  env._SetWallAbsorbCo(0.8);
  CurrentProject project(env);
  EXPECT_DOUBLE_EQ(def.GetRouVal(door, true), 0.65);
  EXPECT_DOUBLE_EQ(def.GetRouVal(roof, false), 0.45);
  EXPECT_EQ(def.GetRou(roof, false), "0.45[默认]");
  TMatStruct wall;
  wall.SetUsageName("外墙");
  EXPECT_DOUBLE_EQ(def.GetRouVal(wall, false), 0.8);
  // Through the construction: its extra data decides, created when an absorptance is set.
  EXPECT_DOUBLE_EQ(wall.GetRou(false), 0.8);
  wall.SetRou(0.5);
  ASSERT_NE(wall.GetExData(), nullptr);
  EXPECT_DOUBLE_EQ(wall.GetRou(false), 0.5);
  wall.SetRou(-1);
  EXPECT_DOUBLE_EQ(wall.GetRou(false), 0.8);
}

TEST(CStructDatEx, SameWhenTheValuesAndTextsAgree) {
  CStructDatEx a(1, 1), b(2, 0);
  EXPECT_TRUE(a.IsSameWith(b)); // id and auto flag are not compared
  b.SetExR("0.2004(无)");
  EXPECT_TRUE(a.IsSameWith(b) == false);
  b.SetExR("0.0004(无)");
  EXPECT_TRUE(a.IsSameWith(b));
  b.SetRou("0.6");
  EXPECT_FALSE(a.IsSameWith(b));
}

TEST(CStructDatEx, XmlFormWritesOnlyWhatIsGiven) {
  CStructDatEx ex(12, 1);
  CMarkup xml;
  xml.AddElem("S");
  ex.SaveTo(xml);
  EXPECT_EQ(xml.GetDoc().find("DefRou"), std::string::npos);
  EXPECT_EQ(xml.GetDoc().find("RouVal"), std::string::npos);
  EXPECT_NE(xml.GetDoc().find("<ExRDesc>无</ExRDesc>"), std::string::npos);

  ex.SetExR("0.3(屋面遮阳)");
  ex.SetRou("0.55(浅色)");
  CMarkup out;
  out.AddElem("S");
  ex.SaveTo(out);
  CMarkup in(out.GetDoc());
  ASSERT_TRUE(in.FindElem("S"));
  CStructDatEx back;
  back.LoadFrom(in);
  EXPECT_EQ(back.GetId(), 12);
  EXPECT_TRUE(back.IsAutoCal());
  EXPECT_TRUE(back.IsSameWith(ex));

  // Missing elements: id and auto flag stay, no absorptance, the project default.
  CMarkup partial("<S><ExRVal>0.2</ExRVal></S>");
  ASSERT_TRUE(partial.FindElem("S"));
  CStructDatEx p(7, 1);
  p.SetRou("0.5(x)");
  p.LoadFrom(partial);
  EXPECT_EQ(p.GetId(), 7);
  EXPECT_DOUBLE_EQ(p.GetExRValue(), 0.2);
  EXPECT_EQ(p.GetRouDesc(), "");
  EXPECT_DOUBLE_EQ(p.GetRouValue(), -1.0);
  EXPECT_TRUE(p.IsDefRou());
}

TEST(CStructDatEx, ArchiveRoundTripsAndRefusesALaterVersion) {
  CStructDatEx ex(42, 1);
  ex.SetExR("0.2(浅色外饰面(ρ<0.6))");
  ex.SetRou("0.5(浅色)");
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ex.Serialize(ar);
  }
  CMemFile in(file.Data());
  CArchive ar(&in, CArchive::load);
  CStructDatEx back;
  back.Serialize(ar);
  EXPECT_EQ(back.GetId(), 42);
  EXPECT_TRUE(back.IsAutoCal());
  EXPECT_EQ(back.GetExRDesc(), ex.GetExRDesc());
  EXPECT_DOUBLE_EQ(back.GetRouValue(), 0.5);
  EXPECT_EQ(back.GetRouDesc(), "浅色");

  CMemFile later;
  {
    CArchive w(&later, CArchive::store);
    w << 3 << 1;
  }
  CMemFile laterIn(later.Data());
  CArchive r(&laterIn, CArchive::load);
  EXPECT_THROW(back.Serialize(r), CFileException);
}

TEST(CStructDatEx, FindByIdComparesTheKeyWithTheItem) {
  CStructDatEx ex(10, 0);
  const long less = 9, same = 10, more = 11;
  EXPECT_EQ(CStructDatEx::FindById(&ex, &less), -1);
  EXPECT_EQ(CStructDatEx::FindById(&ex, &same), 0);
  EXPECT_EQ(CStructDatEx::FindById(&ex, &more), 1);
}
