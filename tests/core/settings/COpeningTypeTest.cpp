// COpeningTypeTest.cpp - opening types: defaults, seal levels under the standard's gradings, the XML
// record with its older forms, the construction-id range and the property-record update.
#include "core/settings/SettingsTestUtil.h"
#include "core/settings/StoredNumberTestUtil.h"

#include "base/AdsOut.h"
#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "base/CRuntimeClass.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The applied standard with its two seal keys ("外窗气密性标准", "幕墙气密性标准"), read from a
// standard file; the previous standard comes back at the end.
class StdSealKeys {
public:
  StdSealKeys(int win, int curt) : m_saved(CVesStdSetting::g_stdSet) {
    m_root.Write("sys/STD/seal.std", StrFormat("[标准概况]\n外窗气密性标准=%d\n幕墙气密性标准=%d\n", win, curt));
    EXPECT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_root.Dir() + "/sys/STD/seal.std"));
  }
  ~StdSealKeys() { CVesStdSetting::g_stdSet = m_saved; }
  StdSealKeys(const StdSealKeys&) = delete;
  StdSealKeys& operator=(const StdSealKeys&) = delete;

private:
  CVesStdSetting m_saved;
  TempInstall m_root;
};

// Reads one opening type from the children of <OpeningType> in `body`.
COpeningType COpeningTypeRead(const std::string& body, bool* whole = nullptr) {
  CMarkup xml("<OpeningType>" + body + "</OpeningType>");
  EXPECT_TRUE(xml.FindElem("OpeningType"));
  xml.IntoElem();
  COpeningType type;
  const bool ok = type.LoadFrom(xml);
  if (whole)
    *whole = ok;
  return type;
}

COpeningType RoundTrip(const COpeningType& type) {
  CMarkup xml;
  xml.AddElem("OpeningType");
  xml.IntoElem();
  type.SaveTo(xml);
  CMarkup back(xml.GetDoc());
  back.FindElem("OpeningType");
  back.IntoElem();
  COpeningType read;
  EXPECT_TRUE(read.LoadFrom(back));
  return read;
}

void ExpectSameFields(const COpeningType& a, const COpeningType& b, const std::string& label) {
  EXPECT_EQ(a.GetLabel(), b.GetLabel()) << label;
  EXPECT_EQ(a.GetOpenRatio(), b.GetOpenRatio()) << label;
  EXPECT_EQ(a.GetOpenLen(), b.GetOpenLen()) << label;
  EXPECT_EQ(a.GetOpenWidth(), b.GetOpenWidth()) << label;
  EXPECT_EQ(a.GetFrameEffect(), b.GetFrameEffect()) << label;
  EXPECT_EQ(a.GetStructId(), b.GetStructId()) << label;
  EXPECT_EQ(a.GetGlazType(), b.GetGlazType()) << label;
  EXPECT_EQ(a.GetFlowPerLen(), b.GetFlowPerLen()) << label;
  EXPECT_EQ(a.GetFlowPerArea(), b.GetFlowPerArea()) << label;
  EXPECT_EQ(a.GetFlowPerLenFixed(), b.GetFlowPerLenFixed()) << label;
  EXPECT_EQ(a.GetGapLen(), b.GetGapLen()) << label;
  EXPECT_EQ(a.GetGlsDistExt(), b.GetGlsDistExt()) << label;
}

} // namespace

TEST(COpeningType, ANewTypeIsAGradeFourWindowWithoutConstructionOrOpenArea) {
  const COpeningType type;
  EXPECT_EQ(type.GetOldSealLevelWin(), 4);
  EXPECT_EQ(type.GetNewSealLevelWin(), 6);
  EXPECT_DOUBLE_EQ(type.GetFlowPerLen(), 1.5);
  EXPECT_DOUBLE_EQ(type.GetFlowPerArea(), 4.5);
  EXPECT_DOUBLE_EQ(type.GetFlowPerLenFixed(), 0.05);
  EXPECT_DOUBLE_EQ(type.GetOpenRatio(), 0.3);
  EXPECT_EQ(type.GetStructId(), -1);
  EXPECT_TRUE(type.IsOpenAreaNull());
  EXPECT_EQ(type.GetGlazType(), COpeningType::GT_WINDOW);
  EXPECT_EQ(type.GetLabel(), "");
  EXPECT_EQ(type.GetGapLen(), "");
  EXPECT_DOUBLE_EQ(type.GetGapCo(), 0.3); // old grade 4
}

TEST(COpeningType, IsCreatableByItsClassNameAndItsArchiveRecordIsEmpty) {
  const CRuntimeClass* cls = CRuntimeClass::FromName("COpeningType");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->m_wSchema, 1u);
  EXPECT_EQ(COpeningType::g_iVersion, 1);
  std::unique_ptr<CObject> made(cls->CreateObject());
  ASSERT_TRUE(made && made->IsKindOf(&COpeningType::classCOpeningType));

  COpeningType type;
  type.SetLabel("C1");
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    type.Serialize(ar);
  }
  EXPECT_TRUE(file.Data().empty());
}

TEST(COpeningType, LevelsOutsideAGradingWriteTheLoosestClass) {
  COpeningType type;
  type.SetNewSealLevelWin(9);
  EXPECT_DOUBLE_EQ(type.GetFlowPerLen(), 4.0);
  EXPECT_DOUBLE_EQ(type.GetFlowPerArea(), 12.0);
  type.SetOldSealLevelWin(0);
  EXPECT_DOUBLE_EQ(type.GetFlowPerLen(), 6.0);
  EXPECT_DOUBLE_EQ(type.GetFlowPerArea(), 18.0);
  // A level that does not fit a byte is not wrapped onto a listed one (258 would be 2).
  type.SetOldSealLevelWin(258);
  EXPECT_DOUBLE_EQ(type.GetFlowPerLen(), 6.0);

  type.SetOldSealLevelCurt(2);
  EXPECT_EQ(type.GetOldSealLevelCurt(), 2);
  EXPECT_DOUBLE_EQ(type.GetFlowPerLenFixed(), 0.2);
}

TEST(COpeningType, CurtainWallsFollowTheStandardsCurtainWallKey) {
  struct Case {
    int curtKey;
    double flowPerLen, flowPerArea, fixed;
  } cases[] = {
      {1, 1.5, 1.2, 0.05}, // newer grading: per length and per area; the fixed part untouched
      {0, 2.5, 4.5, 0.1},  // older grading: per length and fixed part; the per-area flow untouched
  };
  for (const Case& c : cases) {
    StdSealKeys keys(0, c.curtKey);
    COpeningType wall;
    ASSERT_TRUE(wall.SetGlazType(COpeningType::GT_CURTAIN_WALL));
    wall.SetSealLevel(3);
    EXPECT_DOUBLE_EQ(wall.GetFlowPerLen(), c.flowPerLen) << c.curtKey;
    EXPECT_DOUBLE_EQ(wall.GetFlowPerArea(), c.flowPerArea) << c.curtKey;
    EXPECT_DOUBLE_EQ(wall.GetFlowPerLenFixed(), c.fixed) << c.curtKey;
    EXPECT_EQ(wall.GetSealLevel(), 3) << c.curtKey;
  }
}

TEST(COpeningType, WindowsFollowTheStandardsWindowKey) {
  struct Case {
    int winKey;
    int level;
    double flowPerLen;
  } cases[] = {{1, 8, 0.5}, {1, 3, 3.0}, {0, 3, 2.5}, {0, 5, 0.5}, {2, 3, 2.5}}; // any key but 1: older
  for (const Case& c : cases) {
    StdSealKeys keys(c.winKey, 1);
    for (int glaz : {0, 1, 3, 4, 8, 100}) {
      COpeningType type;
      ASSERT_TRUE(type.SetGlazType(glaz));
      type.SetSealLevel(c.level);
      EXPECT_DOUBLE_EQ(type.GetFlowPerLen(), c.flowPerLen) << c.winKey << " " << glaz;
      EXPECT_EQ(type.GetSealLevel(), c.level) << c.winKey << " " << glaz;
    }
  }
}

TEST(COpeningType, ConstructionIdsBeyondSixteenBitsAreRefusedNotWrapped) {
  struct Case {
    int id;
    bool accepted;
    int stored; // GetStructId afterwards, starting from 12
  } cases[] = {
      {1, true, 1},       {65535, true, 65535},    {0, true, -1},
      {-1, true, -1},     {65536, false, 12}, // would have become 0 (none)
      {65548, false, 12},                     // would have become 12, another construction's id
      {-2, false, 12},    {2147483647, false, 12},
  };
  for (const Case& c : cases) {
    COpeningType type;
    ASSERT_TRUE(type.SetStructId(12));
    EXPECT_EQ(type.SetStructId(c.id), c.accepted) << c.id;
    EXPECT_EQ(type.GetStructId(), c.stored) << c.id;
  }
  COpeningType type;
  EXPECT_FALSE(type.SetGlazType(258)); // would have become 2, a curtain wall
  EXPECT_FALSE(type.SetGlazType(-1));
  EXPECT_EQ(type.GetGlazType(), COpeningType::GT_WINDOW);
}

TEST(COpeningType, AnXmlIdBeyondSixteenBitsIsReportedAndTheOldIdKept) {
  AdsOutCapture out;
  bool whole = true;
  const COpeningType type = COpeningTypeRead("<Label>C1</Label><GlazType>300</GlazType><StructId>65548</StructId>", &whole);
  EXPECT_FALSE(whole);
  EXPECT_EQ(type.GetStructId(), -1);
  EXPECT_EQ(type.GetGlazType(), COpeningType::GT_WINDOW);
  EXPECT_NE(out.Text().find("门窗类型\"C1\"的构造编号65548超出范围"), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("门窗类型\"C1\"的玻璃类型300无效"), std::string::npos) << out.Text();
  EXPECT_EQ(type.GetLabel(), "C1"); // the rest of the record is read
}

TEST(COpeningType, OlderXmlForms) {
  struct Case {
    const char* body;
    const char* gapLen;
    double flowPerLen, flowPerArea, fixed;
    int oldLevel;
  } cases[] = {
      // The older joint length in metres becomes millimetres; with neither form, "0".
      {"<GapLen>0.9</GapLen>", "900", 1.5, 4.5, 0.05, 4},
      {"", "0", 1.5, 4.5, 0.05, 4},
      {"<sGapLen>1200</sGapLen><GapLen>0.9</GapLen>", "1200", 1.5, 4.5, 0.05, 4},
      // A level with a stored flow per length: the flow wins, the level's flow per area stays; the
      // window is graded by both flows, the lower class (q2 12.0 is class 2, q2 2.0 class 4).
      {"<SealLevel>2</SealLevel><FlowPerLen>0.5</FlowPerLen>", "0", 0.5, 12.0, 0.05, 2},
      {"<SealLevel>2</SealLevel><FlowPerLen>0.5</FlowPerLen><FlowPerArea>2</FlowPerArea>", "0", 0.5, 2.0, 0.05, 4},
      // "newSeal" is read past and not used.
      {"<newSeal>1</newSeal><SealLevel>5</SealLevel>", "0", 0.5, 1.5, 0.05, 5},
      // Level 0 is not listed and writes class 1.
      {"<SealLevel>0</SealLevel>", "0", 6.0, 18.0, 0.05, 1},
      // A curtain wall without a level: grade 4 of the older curtain-wall grading.
      {"<GlazType>2</GlazType>", "0", 1.5, 4.5, 0.05, 4},
      {"<SealLevel>1</SealLevel><GlazType>2</GlazType>", "0", 6.0, 4.5, 0.5, 1},
  };
  for (const Case& c : cases) {
    const COpeningType type = COpeningTypeRead(c.body);
    EXPECT_EQ(type.GetGapLen(), c.gapLen) << c.body;
    EXPECT_DOUBLE_EQ(type.GetFlowPerLen(), c.flowPerLen) << c.body;
    EXPECT_DOUBLE_EQ(type.GetFlowPerArea(), c.flowPerArea) << c.body;
    EXPECT_DOUBLE_EQ(type.GetFlowPerLenFixed(), c.fixed) << c.body;
    EXPECT_EQ(type.GetOldSealLevel(), c.oldLevel) << c.body;
  }
}

TEST(COpeningType, MissingElementsKeepTheirFields) {
  const COpeningType type = COpeningTypeRead("<Label>窗1</Label><OpenLen>1.5</OpenLen><FrameEffect>2</FrameEffect>");
  EXPECT_EQ(type.GetLabel(), "窗1");
  EXPECT_DOUBLE_EQ(type.GetOpenRatio(), 0.3);
  EXPECT_EQ(type.GetOpenLen(), 1.5);
  EXPECT_EQ(type.GetFrameEffect(), 2);
  // Elements are looked for in the order written, each after the last one found: an element before
  // it is passed over.
  const COpeningType late = COpeningTypeRead("<OpenRatio>0.5</OpenRatio><Label>C9</Label>");
  EXPECT_EQ(late.GetLabel(), "C9");
  EXPECT_DOUBLE_EQ(late.GetOpenRatio(), 0.3);
}

// A size, share, level, type or id the record wrote as a number is read whole: a text that is not
// one is damage, and the record (so the file holding it) does not load, named with the file, the
// type, the element and the text - never a 0 ("abc") or the digits it starts with ("1,5" as 1).
TEST(COpeningType, StoredNumbersThatAreNotOneRefuseTheRecordNamingIt) {
  const char* const elements[] = {"OpenRatio", "OpenLen", "OpenWidth", "FrameEffect", "GlsDistExt",
                                  "SealLevel", "GlazType", "StructId",  "GapLen"};
  for (const char* element : elements) {
    for (const HostileText& h : kHostileNumbers) {
      SCOPED_TRACE(std::string(element) + " \"" + h.text + "\"");
      CMarkup xml(std::string("<OpeningType><Label>C7</Label><") + element + ">" + h.text + "</" + element +
                  "></OpeningType>");
      ASSERT_TRUE(xml.FindElem("OpeningType"));
      xml.IntoElem();
      COpeningType type;
      ExpectArchiveRefusal([&] { type.LoadFrom(xml, "工程/qel_workset.ws"); },
                           std::string("工程/qel_workset.ws：门窗类型\"C7\"的") + element + "“" + h.text + "”" + h.why);
    }
  }
  // The same elements with numbers (an integer where the record writes one) read as written.
  bool whole = false;
  const COpeningType type = COpeningTypeRead("<Label>C8</Label><OpenRatio>0.25</OpenRatio><OpenLen> 1.2 </OpenLen>"
                                             "<OpenWidth>0.6</OpenWidth><FrameEffect>1</FrameEffect>"
                                             "<GlsDistExt>-0.05</GlsDistExt><SealLevel>3</SealLevel>"
                                             "<GlazType>0</GlazType><StructId>42</StructId><GapLen>0.9</GapLen>",
                                             &whole);
  EXPECT_TRUE(whole);
  EXPECT_DOUBLE_EQ(type.GetOpenRatio(), 0.25);
  EXPECT_DOUBLE_EQ(type.GetOpenLen(), 1.2);
  EXPECT_DOUBLE_EQ(type.GetOpenWidth(), 0.6);
  EXPECT_EQ(type.GetFrameEffect(), 1);
  EXPECT_DOUBLE_EQ(type.GetGlsDistExt(), -0.05);
  EXPECT_EQ(type.GetOldSealLevel(), 3);
  EXPECT_EQ(type.GetStructId(), 42);
  EXPECT_EQ(type.GetGapLen(), "900");
}

// q1 and q2 are read whole. A text that is no finite non-negative number - a word, NaN, a flow below
// zero, one beyond a double ("1e400") - would grade the window 8 as the leading number it starts with
// (0, or infinity read as 0): it is refused, named with the file, the type and the text as written,
// and kept so (saved back unchanged, refused again when read again) until a figure is entered.
TEST(COpeningType, FlowsThatAreNoFiniteNonNegativeNumberAreRefusedAndKept) {
  const char* const hostile[] = {"abc", "nan", "-1.5", "1e400", "inf", "", "1.2abc", "-0.0001"};
  const struct {
    const char* element;
    const char* code;
  } fields[] = {{"FlowPerLen", "q1"}, {"FlowPerArea", "q2"}};
  for (const auto& f : fields) {
    for (const char* text : hostile) {
      SCOPED_TRACE(std::string(f.element) + " \"" + text + "\"");
      const std::string body = std::string("<Label>C2</Label><SealLevel>5</SealLevel><FlowPerLen>") +
                               (f.code == std::string("q1") ? text : "1.0") + "</FlowPerLen><FlowPerArea>" +
                               (f.code == std::string("q2") ? text : "3.0") + "</FlowPerArea>";
      CMarkup xml("<OpeningType>" + body + "</OpeningType>");
      ASSERT_TRUE(xml.FindElem("OpeningType"));
      xml.IntoElem();
      COpeningType type;
      AdsOutCapture out;
      EXPECT_FALSE(type.LoadFrom(xml, "工程/qel_workset.ws"));
      EXPECT_EQ(out.Text(), StrFormat("\n 工程/qel_workset.ws：门窗类型\"C2\"的%s（%s）“%s”不是有限的非负数，未取；"
                                      "其气密性检查为“未知结论”。",
                                      f.code, f.element, text));
      EXPECT_FALSE(type.HasFlows());
      EXPECT_EQ(type.GetFlowRefusal(), std::string(f.code) + "“" + text + "”");
      // Saved as written, and refused again when read back; the other fields come back whole.
      const COpeningType back = [&] {
        AdsOutCapture quiet;
        CMarkup saved;
        saved.AddElem("OpeningType");
        saved.IntoElem();
        type.SaveTo(saved);
        CMarkup again(saved.GetDoc());
        again.FindElem("OpeningType");
        again.IntoElem();
        COpeningType read;
        EXPECT_FALSE(read.LoadFrom(again));
        return read;
      }();
      EXPECT_EQ(back.GetFlowRefusal(), type.GetFlowRefusal());
      EXPECT_EQ(back.GetLabel(), "C2");
      // A figure entered makes the flow known again.
      COpeningType entered = type;
      if (f.code == std::string("q1"))
        entered.SetFlowPerLen(1.0);
      else
        entered.SetFlowPerArea(3.0);
      EXPECT_TRUE(entered.HasFlows());
      EXPECT_EQ(entered.GetFlowRefusal(), "");
    }
  }
  // Numbers written whole are read, blanks around them too; 0 is a flow.
  const struct {
    const char* text;
    double flow;
  } taken[] = {{"0", 0.0}, {" 2.5 ", 2.5}, {"1e-1", 0.1}, {"+1.2", 1.2}};
  for (const auto& t : taken) {
    bool whole = false;
    const COpeningType type = COpeningTypeRead(std::string("<FlowPerArea>") + t.text + "</FlowPerArea>", &whole);
    EXPECT_TRUE(whole) << t.text;
    EXPECT_TRUE(type.HasFlows()) << t.text;
    EXPECT_DOUBLE_EQ(type.GetFlowPerArea(), t.flow) << t.text;
  }
}

TEST(COpeningType, XmlRoundTripKeepsEveryField) {
  struct Case {
    const char* label;
    double ratio, len, width;
    int frame, structId, glaz;
    double perLen, perArea, fixed;
    const char* gap;
    double glass;
  } cases[] = {
      {"C1521", 0.45, 1.2, 0.6, 1, 42, 0, 1.2, 3.6, 0.05, "6800", 0.12},
      {"幕墙-南立面[A]", 0.1, 0, 0, 2, 65535, 2, 0.3, 0.4, 0.02, "12.5", 0},
      {"户门 甲", 0, 2.1, 0.9, 0, 0, 8, 3.3, 9.9, 0.5, "", 0.25},
      {"", 1, 1e-6, 0, 7, 1, 100, 0, 0, 0, "0", -0.05},
  };
  for (const Case& c : cases) {
    COpeningType type;
    type.SetLabel(c.label);
    type.SetOpenRatio(c.ratio);
    type.SetOpenLen(c.len);
    type.SetOpenWidth(c.width);
    type.SetFrameEffect(c.frame);
    ASSERT_TRUE(type.SetStructId(c.structId));
    ASSERT_TRUE(type.SetGlazType(c.glaz));
    type.SetFlowPerLen(c.perLen);
    type.SetFlowPerArea(c.perArea);
    type.SetFlowPerLenFixed(c.fixed);
    type.SetGapLen(c.gap);
    type.SetGlsDistExt(c.glass);
    ExpectSameFields(RoundTrip(type), type, c.label);
  }
}

TEST(COpeningType, SavedElementsInTheirOrder) {
  COpeningType type;
  type.SetLabel("C1");
  ASSERT_TRUE(type.SetStructId(7));
  CMarkup xml;
  xml.AddElem("T");
  xml.IntoElem();
  type.SaveTo(xml);
  EXPECT_EQ(xml.GetDoc(), "<T>\r\n<Label>C1</Label>\r\n<OpenRatio>0.3</OpenRatio>\r\n<OpenLen>0</OpenLen>\r\n"
                          "<OpenWidth>0</OpenWidth>\r\n<FrameEffect>0</FrameEffect>\r\n<GlsDistExt>0</GlsDistExt>\r\n"
                          "<SealLevel>4</SealLevel>\r\n<GlazType>0</GlazType>\r\n<StructId>7</StructId>\r\n"
                          "<sGapLen/>\r\n<FlowPerLen>1.5</FlowPerLen>\r\n<FlowPerArea>4.5</FlowPerArea>\r\n"
                          "<FlowPerLenFixed>0.05</FlowPerLenFixed>\r\n</T>\r\n");
}

TEST(COpeningType, FrameEffectScalesAndOpenArea) {
  const double scale[] = {1.0, 0.8, 0.7, 1.0};
  for (int code = 0; code < 4; ++code)
    EXPECT_DOUBLE_EQ(COpeningType::FrameEffect2Scale(code), scale[code]) << code;
  EXPECT_DOUBLE_EQ(COpeningType::FrameEffect2Scale(-1), 1.0);
  COpeningType type;
  type.SetFrameEffect(2);
  EXPECT_DOUBLE_EQ(type.FrameEffect2Scale(), 0.7);

  type.SetOpenLen(0.5e-5);
  EXPECT_TRUE(type.IsOpenAreaNull());
  type.SetOpenWidth(1e-5);
  EXPECT_FALSE(type.IsOpenAreaNull());
}

TEST(COpeningType, CompareByLabelIsExactAndCaseSensitive) {
  COpeningType type;
  type.SetLabel("C1");
  const std::string same = "C1", lower = "c1", longer = "C1 ";
  EXPECT_EQ(COpeningType::CompareByLabel(&type, &same), 0);
  EXPECT_NE(COpeningType::CompareByLabel(&type, &lower), 0);
  EXPECT_NE(COpeningType::CompareByLabel(&type, &longer), 0);
}

namespace {
struct OpeningRecord {
  AcDbEntity* entity = nullptr;
  int structId = 0;
  std::string gapLen;
  double gapCo = 0;
  int calls = 0;
};
OpeningRecord g_written;
} // namespace

TEST(COpeningType, Upd2OpmWritesIdJointLengthAndCoefficientIntoTheRecord) {
  g_written = OpeningRecord();
  TestSettings().setOpeningRecord = [](AcDbEntity* e, int id, const std::string& gap, double co) {
    g_written = {e, id, gap, co, g_written.calls + 1};
    return true;
  };
  COpeningType type;
  ASSERT_TRUE(type.SetStructId(305));
  type.SetGapLen("4200");
  type.SetOldSealLevelWin(2);
  auto* entity = reinterpret_cast<AcDbEntity*>(0x10);
  EXPECT_TRUE(type.Upd2Opm(entity));
  EXPECT_EQ(g_written.calls, 1);
  EXPECT_EQ(g_written.entity, entity);
  EXPECT_EQ(g_written.structId, 305);
  EXPECT_EQ(g_written.gapLen, "4200");
  EXPECT_DOUBLE_EQ(g_written.gapCo, 0.8);

  // No construction: the record receives -1.
  const COpeningType none;
  EXPECT_TRUE(none.Upd2Opm(entity));
  EXPECT_EQ(g_written.structId, -1);

  TestSettings().setOpeningRecord = [](AcDbEntity*, int, const std::string&, double) { return false; };
  EXPECT_FALSE(type.Upd2Opm(entity));
}
