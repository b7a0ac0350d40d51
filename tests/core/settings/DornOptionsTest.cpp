// DornOptionsTest.cpp - the energy-consumption options: the calculation options and their sources by
// goal, the settings file "sys\dorn.ini", applying the options to a working set, the sibling
// calculation's options, the questions asked of the current working set, and the whole record in
// its XML and archive forms.
#include "settings/CDornOptions.h"
#include "settings/CPilkOptions.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "core/settings/SettingsTestUtil.h"

#include "base/AdsOut.h"
#include "base/CArchive.h"
#include "base/CFileException.h"
#include "base/CMemFile.h"
#include "draftkernel/CMarkup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns the bytes that the record's own Serialize writes, so a test can load them into another
// record or cut them and put another version number in front. The record is not const because the
// same Serialize serves both storing and loading.
template <class T> std::string DornOptionsStore(T& record) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  record.Serialize(ar);
  return file.Data();
}

// Feeds bytes to the record's Serialize in load mode. Nothing is caught here: a refused version
// leaves as an exception, which the EXPECT_THROW checks rely on.
template <class T> void DornOptionsLoad(T& record, std::string bytes) {
  CMemFile file(std::move(bytes));
  CArchive ar(&file, CArchive::load);
  record.Serialize(ar);
}

// The four bytes of an int as they lie in memory, for building archives by hand. On a
// little-endian machine 1 becomes 01 00 00 00. It relies on an int being four bytes wide.
std::string DornOptionsInt(int v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// Wraps the body in a root element and steps into it, because the LoadFrom methods look for their
// element at the current level. The caller gets the markup already positioned there.
CMarkup Inside(const std::string& body) {
  CMarkup xml("<R>" + body + "</R>");
  xml.FindElem("R");
  xml.IntoElem();
  return xml;
}

// The working set the options are applied to: its project, its energy kind and its options. Every
// test that installs it starts from Reset().
struct DornOptionsFakeWorkSet {
  // The cases below use 1 for residential and 2 for public projects.
  int projectType = 2;
  // In the cases below 1 and 2 are the cold regions, 3 is hot summer and cold winter, 4 is warm
  // and 5 is mild.
  int region = 2;
  // Counts only while label mode is off; in label mode the kind lives in options.CalcOpt instead.
  int enKind = 0;
  std::string steName = "own.ste";
  CDornOptions options;
  int kindsSet = 0; // how many times the energy kind was set
  // Left null in these tests, which is the case where ShowRouExtRWarning has no library to ask and
  // answers false.
  TStructLib* structLib = nullptr;
};
// The two hooks below receive no working set, so they find it here. It is set only while a
// WorkSetScope lives, and the hooks dereference it unchecked.
DornOptionsFakeWorkSet* g_ws = nullptr;

// Answers from the fake at the moment of the call, so a test may change the project type or region
// halfway through. The options are handed out by pointer, not copied. The energy kind comes from
// the same place SetKind writes it to; the two must stay in step, or a kind just set would not be
// read back.
bool DornOptionsInfo(SCurWorkSetInfo& info) {
  info.iProjectType = g_ws->projectType;
  info.iClimateRegion = g_ws->region;
  info.iEnergyKind = veskSet.IsTARN() ? g_ws->options.CalcOpt.GetEnKind() : g_ws->enKind;
  info.sSteName = g_ws->steName;
  info.pDornOptions = &g_ws->options;
  info.pStructLib = g_ws->structLib;
  return true;
}

// TWorkSet::SetEnType: in label mode the options' kind, otherwise the working set's own.
bool SetKind(int kind) {
  ++g_ws->kindsSet;
  if (veskSet.IsTARN())
    g_ws->options.CalcOpt.SetEnKind(kind);
  else
    g_ws->enKind = kind;
  return true;
}

// Installs `ws` as the current working set for one test, in a private installation root.
class WorkSetScope {
public:
  // The install member is declared before m_savedStd and so is built first; the hooks are set in
  // the body, after TempInstall has done its own setup. The standard is copied before any test
  // code can load another one into the global.
  explicit WorkSetScope(DornOptionsFakeWorkSet& ws) : m_savedStd(CVesStdSetting::g_stdSet) {
    g_ws = &ws;
    TestSettings().workSetInfo = &DornOptionsInfo;
    TestSettings().setEnType = &SetKind;
  }
  // The members are destroyed only after this body, so install undoes its part when g_ws is
  // already null. Nothing may ask for the working set in between.
  ~WorkSetScope() {
    TestSettings().setEnType = nullptr;
    g_ws = nullptr;
    CVesStdSetting::g_stdSet = m_savedStd;
  }
  TempInstall install; // restores the global settings and the root

private:
  // SetWorkSet loads label standards into the global g_stdSet; this copy keeps one test's standard
  // from reaching the next.
  CVesStdSetting m_savedStd;
};

// The label standards for public and residential projects that SetWorkSet picks from. A test
// copies them into its private installation when loading has to succeed, and leaves them out to
// see the failure message.
const char* kLabelFiles[] = {
    "sys/STE/《建筑能效标识技术标准》(JGJ_T 288-2012)-公建.ste",
    "sys/STE/《建筑能效标识技术标准》(JGJ_T 288-2012)-夏热冬暖公建.ste",
    "sys/STE/《建筑能效标识技术标准》(JGJ_T 288-2012)-严寒寒冷居建.ste",
    "sys/STE/《建筑能效标识技术标准》(JGJ_T 288-2012)-夏热冬暖居建.ste",
};

} // namespace

// Equal flags give 0, whether both are set or both clear; DB alone gives 1 and RB alone gives 2.
TEST(CDornCalcOpt, BuildingTypeFromTheTwoFlags) {
  struct Case {
    int db, rb, expected;
  } cases[] = {{1, 1, 0}, {0, 0, 0}, {1, 0, 1}, {0, 1, 2}};
  for (const Case& c : cases) {
    CDornCalcOpt o;
    o.DB = c.db;
    o.RB = c.rb;
    EXPECT_EQ(o.GetBuildingType(), c.expected) << c.db << c.rb;
  }
}

TEST(CDornCalcOpt, SourcesByGoalWithoutTheSettingsFile) {
  TempInstall install; // no sys\dorn.ini
  struct Case {
    int goal;
    // Both arrays are in the order enclosure, air-conditioning system, space parameters. With goal
    // 0 the reference building differs from the design in all three; with goal 1 only in the
    // system, and with goal 2 only in the enclosure, so the comparison isolates the part being
    // rated.
    int des[3], ref[3];
    int le;
  } cases[] = {{0, {0, 0, 0}, {1, 1, 1}, 1}, {1, {0, 0, 0}, {0, 1, 0}, 0}, {2, {0, 0, 0}, {1, 0, 0}, 0}};
  for (const Case& c : cases) {
    CDornCalcOpt o;
    o.CalGoal = static_cast<CDornCalcOpt::GoalType>(c.goal);
    // The design sources start as FromStandard, so the values checked afterwards come from the
    // call and not from a new record's defaults.
    o.DesBudOpt.Set(CDornBudOpt::FromStandard, CDornBudOpt::FromStandard, CDornBudOpt::FromStandard);
    // The result 0 says that the five keys were not all read. The goal's defaults are in place all
    // the same, and LE follows the goal too.
    EXPECT_EQ(o.LoadBudOptFromIni(), 0) << c.goal;
    EXPECT_EQ(o.DesBudOpt.GetEnclosure(), c.des[0]) << c.goal;
    EXPECT_EQ(o.DesBudOpt.GetAcSys(), c.des[1]) << c.goal;
    EXPECT_EQ(o.DesBudOpt.GetSpaceParaType(), c.des[2]) << c.goal;
    EXPECT_EQ(o.RefBudOpt.GetEnclosure(), c.ref[0]) << c.goal;
    EXPECT_EQ(o.RefBudOpt.GetAcSys(), c.ref[1]) << c.goal;
    EXPECT_EQ(o.RefBudOpt.GetSpaceParaType(), c.ref[2]) << c.goal;
    EXPECT_EQ(o.LE, c.le) << c.goal;
  }
}

TEST(CDornCalcOpt, SourcesFromTheSettingsFile) {
  TempInstall install;
  // The shipped file holds each goal's defaults: reading it changes nothing.
  ASSERT_TRUE(install.CopyShipped("sys/dorn.ini"));
  for (int goal : {1, 2}) {
    // One record goes through the file and the other gets only AutoInitBudOpt, so the shipped file
    // is compared with the built-in defaults without repeating their values here.
    CDornCalcOpt fromIni, defaults;
    fromIni.CalGoal = defaults.CalGoal = static_cast<CDornCalcOpt::GoalType>(goal);
    fromIni.CalSpaceNR = defaults.CalSpaceNR = 0;
    fromIni.LoadBudOptFromIni();
    defaults.AutoInitBudOpt();
    EXPECT_EQ(fromIni.DesBudOpt.GetAcSys(), defaults.DesBudOpt.GetAcSys()) << goal;
    EXPECT_EQ(fromIni.RefBudOpt.GetEnclosure(), defaults.RefBudOpt.GetEnclosure()) << goal;
    EXPECT_EQ(fromIni.RefBudOpt.GetAcSys(), defaults.RefBudOpt.GetAcSys()) << goal;
    EXPECT_EQ(fromIni.RefBudOpt.GetSpaceParaType(), defaults.RefBudOpt.GetSpaceParaType()) << goal;
    EXPECT_EQ(fromIni.CalSpaceNR, 0) << goal; // the dialog's choice is kept
  }
  // A section lacking only "计算房间内扰": the four sources set, the flag kept, result 0.
  ASSERT_TRUE(install.Write("sys/dorn.ini", "[围护结构节能率]\n标识建筑空调系统=1\n比对建筑围护结构=0\n"
                                            "比对建筑空调系统=1\n比对建筑房间内扰=1\n"));
  // The four values in the file, 1, 0, 1 and 1, are the reverse of this goal's defaults 0, 1, 0
  // and 0, so each one checked must have come from the file. The result tells whether the section
  // was complete, not whether anything was applied.
  CDornCalcOpt o;
  o.CalGoal = CDornCalcOpt::EnvelopeSavingGoal;
  o.CalSpaceNR = 0;
  EXPECT_EQ(o.LoadBudOptFromIni(), 0);
  EXPECT_EQ(o.DesBudOpt.GetAcSys(), 1);
  EXPECT_EQ(o.RefBudOpt.GetEnclosure(), 0);
  EXPECT_EQ(o.RefBudOpt.GetAcSys(), 1);
  EXPECT_EQ(o.RefBudOpt.GetSpaceParaType(), 1);
  EXPECT_EQ(o.CalSpaceNR, 0);
  // All five keys: 1; the flag is 1 only for a value above 0; goal 0 reads no section.
  struct Case {
    const char* value;
    int flag;
  } cases[] = {{"5", 1}, {"0", 0}, {"-2", 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(install.Write("sys/dorn.ini", std::string("[围护结构节能率]\n标识建筑空调系统=0\n比对建筑围护结构=1\n"
                                                          "比对建筑空调系统=0\n比对建筑房间内扰=0\n计算房间内扰=") +
                                                  c.value + "\n"));
    // A new record has CalSpaceNR at 1, so the cases 0 and -2 show the flag being cleared, while 5
    // shows that the number itself is not stored.
    CDornCalcOpt r;
    r.CalGoal = CDornCalcOpt::EnvelopeSavingGoal;
    EXPECT_EQ(r.LoadBudOptFromIni(), 1) << c.value;
    EXPECT_EQ(r.CalSpaceNR, c.flag) << c.value;
  }
  // A value that is not one whole number is named and counts as missing: the result is 0 and its
  // source or flag keeps what it had ("1x" is no 1, "x" no 0).
  for (const char* bad : {"x", "1x", "1,5", "", "1e400"}) {
    SCOPED_TRACE(bad);
    const std::string t = bad;
    // The bad text goes to three of the five keys, and the other two stay valid, so the good keys
    // cannot hide the bad ones in the result.
    ASSERT_TRUE(install.Write("sys/dorn.ini", "[围护结构节能率]\n标识建筑空调系统=" + t + "\n比对建筑围护结构=" + t +
                                                  "\n比对建筑空调系统=0\n比对建筑房间内扰=0\n计算房间内扰=" + t + "\n"));
    // The second record shows what a source holds when its key is not usable: the default that the
    // goal gave it before the file was read.
    CDornCalcOpt r, defaults;
    r.CalGoal = defaults.CalGoal = CDornCalcOpt::EnvelopeSavingGoal;
    r.CalSpaceNR = defaults.CalSpaceNR = 1;
    defaults.AutoInitBudOpt();
    AdsOutCapture out;
    EXPECT_EQ(r.LoadBudOptFromIni(), 0);
    EXPECT_EQ(r.DesBudOpt.GetAcSys(), defaults.DesBudOpt.GetAcSys());
    EXPECT_EQ(r.RefBudOpt.GetEnclosure(), defaults.RefBudOpt.GetEnclosure());
    EXPECT_EQ(r.CalSpaceNR, 1);
    // All three keys have to be named, which shows that reading goes on after the first bad value.
    for (const char* key : {"标识建筑空调系统", "比对建筑围护结构", "计算房间内扰"})
      EXPECT_NE(out.Text().find("文件\"dorn.ini\"：" + std::string(key) + "“" + t + "”"), std::string::npos)
          << out.Text();
  }
  // A new record has the label goal, so the result is 0 although a dorn.ini still lies in the
  // installation.
  CDornCalcOpt label;
  EXPECT_EQ(label.LoadBudOptFromIni(), 0);
}

TEST(CDornCalcOpt, XmlReadingKeepsOrClearsFlags) {
  TempInstall install;
  CDornCalcOpt o;
  // The default is 1, so only a 0 set beforehand can show that a missing attribute leaves the flag
  // alone. A missing DB is treated differently and becomes 0.
  o.CalSpaceNR = 0;
  CMarkup xml = Inside(R"(<CalcOpt RB="1" LE="1" CE="0" HE="1" EnKind="30" StdName="S" CalTool="T"/>)");
  o.LoadFrom(xml);
  EXPECT_EQ(o.DB, 0);         // missing
  EXPECT_EQ(o.CalSpaceNR, 0); // missing: kept
  EXPECT_EQ(o.CE, 0);
  EXPECT_EQ(o.GetStdName(), "S");
  EXPECT_EQ(o.GetCalTool(), "T");
  EXPECT_EQ(o.GetEnKind(), 30); // outside label mode the kind is kept
  EXPECT_EQ(o.CalGoal, CDornCalcOpt::LabelGoal);

  // In label mode a kind other than 23 becomes 22 unless other-flag 4 is set.
  struct Case {
    int kind;
    bool flag4;
    int expected;
  } cases[] = {{30, false, 22}, {30, true, 30}, {23, false, 23}, {0, false, 22}};
  veskSet.SetTARN(1);
  for (const Case& c : cases) {
    // The flag is global and outlives each pass, so it is set or cleared explicitly for every
    // case. Without the flag, kind 30 turns into 22; with it, 30 stays.
    veskSet.SetOtherFlag(CEGlobalSetting::OF_TARN_DORN_OPTIONS, c.flag4 ? 1 : 0);
    CDornCalcOpt r;
    CMarkup k = Inside("<CalcOpt EnKind=\"" + std::to_string(c.kind) + "\"/>");
    r.LoadFrom(k);
    EXPECT_EQ(r.GetEnKind(), c.expected) << c.kind << " flag " << c.flag4;
  }
}

TEST(CDornCalcOpt, BudOptKeepsDesignAndReferenceApart) {
  CDornCalcOpt o;
  o.CalGoal = CDornCalcOpt::AcSysSavingGoal;
  // The design and reference sources are opposite in all three places, so a reader that mixed up
  // the two groups could not pass.
  o.DesBudOpt.Set(CDornBudOpt::FromDesign, CDornBudOpt::FromStandard, CDornBudOpt::FromStandard);
  o.RefBudOpt.Set(CDornBudOpt::FromStandard, CDornBudOpt::FromDesign, CDornBudOpt::FromDesign);
  CMarkup xml;
  o.SaveTo(xml);
  // Reading starts from a new markup object made from the text, because the one just written is
  // not positioned at its beginning.
  CMarkup back(xml.GetDoc());
  CDornCalcOpt r;
  r.LoadFrom(back);
  EXPECT_EQ(r.CalGoal, CDornCalcOpt::AcSysSavingGoal);
  EXPECT_EQ(r.DesBudOpt.GetSpaceParaType(), CDornBudOpt::FromStandard);
  EXPECT_EQ(r.RefBudOpt.GetSpaceParaType(), CDornBudOpt::FromDesign);
  EXPECT_EQ(r.DesBudOpt.GetAcSys(), CDornBudOpt::FromStandard);
  EXPECT_EQ(r.RefBudOpt.GetEnclosure(), CDornBudOpt::FromStandard);
  // Attribute order on "CalcOpt".
  EXPECT_NE(xml.GetDoc().find(R"(DB="1" RB="1" LE="1" CE="1" HE="1" StdName="" EnKind="0" CalTool="DOE2.1E" CalSpaceNR="1")"),
            std::string::npos)
      << xml.GetDoc();
}

// An archive starts with its version, followed by DB, RB, LE, CE and HE as ints. The version 1
// bytes carry 0, 1, 0, 1, 0 for them. The name, kind, goal and room flag are given values other
// than the defaults first, so their survival shows that an older archive does not reset what it
// lacks.
TEST(CDornCalcOpt, ArchivesOfOlderAndNewerVersions) {
  CDornCalcOpt o;
  o.SetStdName("keep");
  o.SetEnKind(31);
  o.CalGoal = CDornCalcOpt::EnvelopeSavingGoal;
  o.CalSpaceNR = 0;
  // Version 1: the five flags only.
  DornOptionsLoad(o, DornOptionsInt(1) + DornOptionsInt(0) + DornOptionsInt(1) + DornOptionsInt(0) + DornOptionsInt(1) + DornOptionsInt(0));
  EXPECT_EQ(o.DB, 0);
  EXPECT_EQ(o.RB, 1);
  EXPECT_EQ(o.LE, 0);
  EXPECT_EQ(o.CE, 1);
  EXPECT_EQ(o.HE, 0);
  EXPECT_EQ(o.GetStdName(), "keep");
  EXPECT_EQ(o.GetEnKind(), 31);
  EXPECT_EQ(o.GetCalTool(), "DOE2.1E");
  EXPECT_EQ(o.CalGoal, CDornCalcOpt::EnvelopeSavingGoal);
  EXPECT_EQ(o.CalSpaceNR, 0);
  // Version 4 throws and changes nothing.
  EXPECT_THROW(DornOptionsLoad(o, DornOptionsInt(4) + DornOptionsInt(1) + DornOptionsInt(1) + DornOptionsInt(1) + DornOptionsInt(1) + DornOptionsInt(1)), CFileException);
  // The refused archive carries 1 for DB, so the 0 still here shows that the version is checked
  // before any member is assigned.
  EXPECT_EQ(o.DB, 0);
}

TEST(CDornCalcOpt, AutoInitByProjectAndRegion) {
  struct Case {
    int type, region;
    int le, ce, he, db, rb;
  } cases[] = {
      {1, 2, 0, 0, 1, 1, 1}, // residential, cold: cooling off, both buildings, heating on
      {1, 4, 0, 1, 0, 0, 0}, // residential, warm: only lighting off and cooling on
      {2, 3, 0, 1, 1, 0, 0}, // public, hot summer cold winter: both on
      {2, 5, 0, 0, 0, 0, 0}, // mild: nothing
  };
  for (const Case& c : cases) {
    DornOptionsFakeWorkSet ws;
    ws.projectType = c.type;
    ws.region = c.region;
    WorkSetScope scope(ws);
    CDornCalcOpt o;
    // With all five flags at 0, a 1 afterwards was set by AutoInit. The mild region expects zeros
    // throughout, so there nothing may be switched on.
    o.LE = o.CE = o.HE = o.DB = o.RB = 0;
    o.AutoInit();
    EXPECT_EQ(o.LE, c.le) << c.type << "/" << c.region;
    EXPECT_EQ(o.CE, c.ce) << c.type << "/" << c.region;
    EXPECT_EQ(o.HE, c.he) << c.type << "/" << c.region;
    EXPECT_EQ(o.DB, c.db) << c.type << "/" << c.region;
    EXPECT_EQ(o.RB, c.rb) << c.type << "/" << c.region;
  }
}

// SetWorkSet asks the hook for project type and region, picks and loads a label standard, sets the
// energy kind through the other hook, and leaves RB and the name of the result document behind.
// Each case builds its own scope, so no loaded standard or kind carries over to the next.
TEST(CDornCalcOpt, SetWorkSetChoosesFileKindAndDocument) {
  struct Case {
    const char* name;
    int type, region, goal, ce, he, le, startKind;
    // For public projects outside the mild region the kind follows the three flags: all on gives
    // 27, cooling with lighting 28, heating alone 31. The cold residential cases give 33 whatever
    // the flags. In the mild region the starting kind stays, 23 or 7, and 23 also selects the
    // Yunnan documents.
    int kind; // expected energy kind afterwards
    int rb;
    const char* doc;
  } cases[] = {
      {"residential cold envelope", 1, 2, 2, 1, 1, 1, 0, 33, 0, "能效计算结果-严寒寒冷居建-围护结构节能率.doc"},
      {"residential cold ac", 1, 1, 1, 0, 1, 0, 0, 33, 0, "能效计算结果-严寒寒冷居建-空调系统节能率.doc"},
      {"public all off", 2, 3, 0, 0, 0, 0, 31, 31, 1, ""},
      {"public all on", 2, 3, 0, 1, 1, 1, 0, 27, 1, "能效计算结果-公建-照明.doc"},
      {"public cooling lighting", 2, 4, 0, 1, 0, 1, 0, 28, 1, "能效计算结果-夏热冬暖公建-照明.doc"},
      {"public heating", 2, 1, 0, 0, 1, 0, 0, 31, 1, "能效计算结果-采暖公建.doc"},
      {"public envelope goal", 2, 1, 2, 0, 1, 0, 0, 31, 1, "能效计算结果-围护结构节能率.doc"},
      {"public yunnan", 2, 5, 2, 1, 1, 1, 23, 23, 1, "云南省(DBJ 53_T-39-2011)(全能耗)-计算结果.doc"},
      {"residential yunnan", 1, 5, 1, 1, 1, 1, 23, 23, 1, "云南省(DBJ 53_T-39-2011)(全能耗)-计算结果-居建.doc"},
      {"residential warm cooling", 1, 4, 0, 1, 0, 1, 0, 30, 1, "能效计算结果-夏热冬暖公建.doc"},
      {"residential hscw", 1, 3, 0, 0, 0, 0, 0, 34, 1, "能效计算结果-公建.doc"},
      {"residential mild", 1, 5, 0, 1, 1, 1, 7, 7, 1, ""},
  };
  for (const Case& c : cases) {
    DornOptionsFakeWorkSet ws;
    ws.projectType = c.type;
    ws.region = c.region;
    ws.enKind = c.startKind;
    WorkSetScope scope(ws);
    for (const char* file : kLabelFiles)
      ASSERT_TRUE(scope.install.CopyShipped(file)) << file;
    // The mild region uses the project's own standard, which names no result document; that is why
    // the case with kind 7 expects an empty name.
    ASSERT_TRUE(scope.install.Write("sys/STE/own.ste", "[标准概况]\n标准简称=own\n"));
    CDornCalcOpt& o = ws.options.CalcOpt;
    o.CalGoal = static_cast<CDornCalcOpt::GoalType>(c.goal);
    o.CE = c.ce;
    o.HE = c.he;
    o.LE = c.le;
    // A name set beforehand makes an empty result meaningful: the call must have replaced it.
    CVesStdSetting::g_stdSet.SetDotEnergyEfficiencyResult("before.doc");
    AdsOutCapture out;
    o.SetWorkSet();
    // Checked separately because a failed load does not stop SetWorkSet, and the kind would still
    // come out right.
    EXPECT_EQ(out.Text().find("无法加载标准"), std::string::npos) << c.name << ": " << out.Text();
    // Label mode is off here, so the hook wrote the kind to the working set and not to the
    // options.
    EXPECT_EQ(ws.enKind, c.kind) << c.name;
    EXPECT_EQ(o.RB, c.rb) << c.name;
    EXPECT_EQ(CVesStdSetting::g_stdSet.GetDotEnergyEfficienyResult(), c.doc) << c.name;
  }
}

// The label standard's name comes from the project: a name leaving "SYS\STE\" is refused unread,
// though a label file lies where it leads; a name inside is read.
TEST(CDornCalcOpt, SetWorkSetRefusesALabelStandardNamedOutsideItsFolder) {
  struct Case {
    const char* name;
    bool read;
  };
  const Case cases[] = {
      {"own.ste", true},
      {"..\\..\\outside.ste", false},
      {"../outside.ste", false},
      {"/etc/hostname", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DornOptionsFakeWorkSet ws;
    ws.projectType = 1;
    ws.region = 5; // mild: the project's own label standard
    ws.steName = c.name;
    WorkSetScope scope(ws);
    ASSERT_TRUE(scope.install.Write("sys/STE/own.ste", "[标准概况]\n标准简称=own\n"));
    // Seen from sys/STE, two steps up lead to this file and one step up to the next. Both exist,
    // so a refusal comes from the name and not from a failed open.
    ASSERT_TRUE(scope.install.Write("outside.ste", "[标准概况]\n标准简称=outside\n"));
    ASSERT_TRUE(scope.install.Write("sys/outside.ste", "[标准概况]\n标准简称=outside\n"));
    // Starts from an empty standard, so that an empty short name afterwards means nothing was
    // loaded.
    CVesStdSetting::g_stdSet = CVesStdSetting();
    AdsOutCapture out;
    ws.options.CalcOpt.SetWorkSet();
    EXPECT_EQ(CVesStdSetting::g_stdSet.GetStdShortName(), c.read ? "own" : "") << out.Text();
    if (!c.read) {
      EXPECT_NE(out.Text().find(std::string("\n无法加载标准: ") + c.name + " (不在标准文件夹 SYS\\STE\\ 内)"),
                std::string::npos)
          << out.Text();
    }
  }
}

TEST(CDornCalcOpt, SetWorkSetReportsAMissingLabelFileAndGoesOn) {
  DornOptionsFakeWorkSet ws;
  ws.projectType = 1;
  ws.region = 2;
  WorkSetScope scope(ws); // no label files in this installation
  AdsOutCapture out;
  ws.options.CalcOpt.SetWorkSet();
  EXPECT_NE(out.Text().find("\n无法加载标准: "), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("严寒寒冷居建.ste"), std::string::npos) << out.Text();
  // The kind is set although no standard could be loaded.
  EXPECT_EQ(ws.enKind, 33);
  // Without a working set nothing happens.
  TestSettings().workSetInfo = nullptr;
  // A new record has RB at 1, and a cold residential project would have turned it to 0, so the 1
  // checked at the end shows that the call returned early.
  CDornCalcOpt o;
  AdsOutCapture none;
  o.SetWorkSet();
  EXPECT_TRUE(none.Text().empty());
  EXPECT_EQ(o.RB, 1);
}

// The stored flag is 0 throughout, so every answer of 1 comes from a rule that overrides it. The
// flag itself is answered in label mode without a working set, or with an energy-efficiency kind
// and the envelope goal.
TEST(CDornCalcOpt, RoomInternalGainsByModeAndGoal) {
  TempInstall install;
  CDornCalcOpt o;
  o.CalSpaceNR = 0;
  o.CalGoal = CDornCalcOpt::EnvelopeSavingGoal;
  EXPECT_EQ(o.IsCalSpaceNR(), 1); // label mode off
  veskSet.SetTARN(1);
  EXPECT_EQ(o.IsCalSpaceNR(), 0); // no working set
  DornOptionsFakeWorkSet ws;
  WorkSetScope scope(ws);
  // Set again because the scope builds a second TempInstall, which also handles the global
  // settings.
  veskSet.SetTARN(1);
  // The kind is taken from the current working set's options, while the goal is that of the record
  // asked. Changing it here therefore changes the answer of o.
  ws.options.CalcOpt.SetEnKind(22);
  EXPECT_EQ(o.IsCalSpaceNR(), 1); // not an energy-efficiency kind
  ws.options.CalcOpt.SetEnKind(30);
  EXPECT_EQ(o.IsCalSpaceNR(), 0);
  o.CalGoal = CDornCalcOpt::AcSysSavingGoal;
  EXPECT_EQ(o.IsCalSpaceNR(), 1);
}

TEST(DornOptionQueries, AnswersByModeKindAndSources) {
  // Without a working set the goal is LabelGoal; with one but label mode off it is NoGoal. Callers
  // cannot treat the two states alike.
  EXPECT_EQ(GetDornCalGoal(), CDornCalcOpt::LabelGoal); // no working set
  EXPECT_EQ(IsRefBudEnclosureFromDesigned(), 0);
  EXPECT_FALSE(ShowRouExtRWarning());
  DornOptionsFakeWorkSet ws;
  WorkSetScope scope(ws);
  ws.options.CalcOpt.CalGoal = CDornCalcOpt::EnvelopeSavingGoal;
  ws.options.CalcOpt.RefBudOpt.Set(CDornBudOpt::FromDesign, CDornBudOpt::FromStandard, CDornBudOpt::FromDesign);
  ws.options.CalcOpt.DesBudOpt.Set(CDornBudOpt::FromDesign, CDornBudOpt::FromStandard, CDornBudOpt::FromDesign);
  ws.options.CalcOpt.SetEnKind(30);
  EXPECT_EQ(GetDornCalGoal(), CDornCalcOpt::NoGoal); // label mode off
  EXPECT_EQ(IsRefBudEnclosureFromDesigned(), 0);
  EXPECT_EQ(IsDesBudAcSysFromStd(), 0);
  veskSet.SetTARN(1);
  EXPECT_EQ(GetDornCalGoal(), CDornCalcOpt::EnvelopeSavingGoal);
  EXPECT_EQ(IsRefBudEnclosureFromDesigned(), 1);
  EXPECT_EQ(IsRefBudAcSysFromDesigned(), 0);
  EXPECT_EQ(IsRefBudSpaceParaFromDesigned(), 1);
  EXPECT_EQ(IsDesBudAcSysFromStd(), 1);
  // The sources are unchanged; the kind alone turns the answers back to 0.
  ws.options.CalcOpt.SetEnKind(22); // no energy-efficiency kind
  EXPECT_EQ(IsRefBudEnclosureFromDesigned(), 0);
  EXPECT_EQ(IsDesBudAcSysFromStd(), 0);
  EXPECT_FALSE(ShowRouExtRWarning()); // no construction library
}

TEST(CPilkOptions, ResidentialProjectsUseTheirOwnMethods) {
  CPilkOptions p;
  // Stores 0 and false before a residential project is installed, so the 1 and true answered below
  // are visibly not the stored values.
  p.SetAirConditionMethod(static_cast<CPilkOptions::TAirConditionMethod>(0));
  p.SetHolidyOn(false);
  DornOptionsFakeWorkSet ws;
  ws.projectType = 1;
  WorkSetScope scope(ws);
  EXPECT_EQ(p.GetAirConditionMethod(), 1);
  EXPECT_EQ(p.GetInternalGainMethod(), 1);
  EXPECT_EQ(p.GetFreshAirMethod(), 1);
  EXPECT_TRUE(p.GetHolidyOn());
  // For a residential project this setter leaves the stored method at 0, as the XML below and the
  // public project later show. The fresh-air flag, by contrast, is taken.
  p.SetAirConditionMethod(static_cast<CPilkOptions::TAirConditionMethod>(2));
  p.SetCalFreshAir(false);
  EXPECT_FALSE(p.GetCalFreshAir());
  CMarkup xml;
  p.SaveTo(xml);
  EXPECT_NE(xml.GetDoc().find("<TACM>0</TACM>"), std::string::npos) << xml.GetDoc();
  EXPECT_NE(xml.GetDoc().find("<HoliON>0</HoliON>"), std::string::npos) << xml.GetDoc();
  // The getters ask for the project type on each call, so switching the fake to a public project
  // brings the stored values back at once.
  ws.projectType = 2;
  EXPECT_EQ(p.GetAirConditionMethod(), 0);
  EXPECT_FALSE(p.GetHolidyOn());
  p.SetFreshAirMethod(static_cast<CPilkOptions::TFreshAirMethod>(3));
  EXPECT_EQ(p.GetFreshAirMethod(), 3);
  // Both forms carry the stored values; version 1 of the archive has no fresh-air flag.
  CPilkOptions x;
  CMarkup back(xml.GetDoc());
  x.LoadFrom(back);
  EXPECT_FALSE(x.GetCalFreshAir());
  EXPECT_FALSE(x.GetHolidyOn());
  CPilkOptions a;
  DornOptionsLoad(a, DornOptionsStore(p));
  EXPECT_EQ(a.GetFreshAirMethod(), 3);
  EXPECT_FALSE(a.GetCalFreshAir());
  CPilkOptions v1;
  // Version 1 has four single bytes after the version. The explicit length is needed because a
  // plain C string would end at the first zero byte. The flag it lacks keeps its default, true.
  DornOptionsLoad(v1, DornOptionsInt(1) + std::string("\x01\x02\x00\x00", 4));
  EXPECT_EQ(v1.GetAirConditionMethod(), 1);
  EXPECT_EQ(v1.GetInternalGainMethod(), 2);
  EXPECT_FALSE(v1.GetHolidyOn());
  EXPECT_TRUE(v1.GetCalFreshAir());
  // Five bytes follow the version, one more than version 1 needs, so the version number is what
  // gets refused and not a short archive.
  EXPECT_THROW(DornOptionsLoad(v1, DornOptionsInt(3) + std::string(5, '\0')), CFileException);
}

TEST(CDornOptions, SourceValuesForDesignAndReference) {
  CDornOptions o;
  o.SimuParaRef.CSCOP = 5.1;
  o.SimuParaRef.BE = 0.81;
  o.SimuParaDesin.CSCOP = 3.3;
  o.SimuParaDesin.BE = 0.7;
  EXPECT_DOUBLE_EQ(o.GetColdSourceCoefficientOfPerformance(false), 5.1);
  EXPECT_DOUBLE_EQ(o.GetColdSourceCoefficientOfPerformance(true), 5.1); // design from the standard
  EXPECT_DOUBLE_EQ(o.GetHeatSourceEfficiency(true), 0.81);
  // With CSSTR and HSSTR at 0 the design building answers with the averages of its own equipment.
  // Before that it took the reference values, 5.1 and 0.81. The reference building is not
  // affected.
  o.SimuParaDesin.CSSTR = 0;
  o.SimuParaDesin.HSSTR = 0;
  EXPECT_DOUBLE_EQ(o.GetColdSourceCoefficientOfPerformance(true),
                   o.SimuParaDesin.GetAvgColdSourceCoefficientOfPerformance());
  EXPECT_DOUBLE_EQ(o.GetHeatSourceEfficiency(true), o.SimuParaDesin.GetAvgHeatSourceEfficiency());
  EXPECT_DOUBLE_EQ(o.GetHeatSourceEfficiency(false), 0.81);
  // The YunNan variants return CSCOP and BE of the building asked for, here 3.3 and 0.7, and not
  // the averages.
  EXPECT_DOUBLE_EQ(o.GetColdSourceCoefficientOfPerformanceYunNan(true), 3.3);
  EXPECT_DOUBLE_EQ(o.GetHeatSourceEfficiencyYunNan(true), 0.7);
  EXPECT_DOUBLE_EQ(o.GetHeatSourceEfficiencyYunNan(false), 0.81);
}

TEST(CDornOptions, WholeRecordRoundTripsInBothForms) {
  TempInstall install; // label mode off: the energy kind is read as stored
  CDornOptions o;
  o.SimuParaDesin.CSSTR = 0;
  o.SimuParaDesin.bChiller = 1;
  o.SimuParaDesin.ChillerCAP = 1200;
  o.SimuParaRef.BE = 0.83;
  o.ParaOther.nAreaPerPerson = 12.5f;
  o.HotWaterElevator.nHeatWaterRation = 77.0f;
  o.ColdPara.maxL = 321;
  o.ColdPara.CoolPumps[0]->Num = 3;
  o.HeatPara.MaxLoad = 654;
  o.HeatPara.HeatProvider.FuelVal = 3;
  o.CalcOpt.CalGoal = CDornCalcOpt::AcSysSavingGoal;
  o.CalcOpt.SetEnKind(29);
  o.CalcOpt.SetStdName("公共建筑2005");
  o.CalcOpt.LE = 0;
  o.CalcOpt.RefBudOpt.SetAcSys(CDornBudOpt::FromDesign);
  CMarkup xml;
  o.SaveTo(xml);
  // Element order at the level of the options.
  const std::string doc = xml.GetDoc();
  const char* order[] = {"<SimuParaDesin", "<SimuParaRef", "<DornParaOther", "<DornColdPara", "<HeatPara", "<CalcOpt",
                         "<HotWaterElevator"};
  size_t at = 0;
  for (const char* tag : order) {
    // Each search starts where the previous tag was found, so an element written too early is not
    // found and the test stops there.
    const size_t found = doc.find(tag, at);
    ASSERT_NE(found, std::string::npos) << tag << " after " << at;
    at = found;
  }
  CDornOptions x;
  CMarkup back(doc);
  x.LoadFrom(back);
  CDornOptions a;
  DornOptionsLoad(a, DornOptionsStore(o));
  // The XML and archive copies pass the same checks, so a member added to one form but forgotten
  // in the other shows up under that form's name.
  for (CDornOptions* r : {&x, &a}) {
    const std::string form = r == &x ? "xml" : "archive";
    EXPECT_EQ(r->SimuParaDesin.CSSTR, 0) << form;
    EXPECT_DOUBLE_EQ(r->SimuParaDesin.ChillerCAP, 1200) << form;
    EXPECT_DOUBLE_EQ(r->SimuParaRef.BE, 0.83) << form;
    EXPECT_FLOAT_EQ(r->ParaOther.nAreaPerPerson, 12.5f) << form;
    EXPECT_FLOAT_EQ(r->HotWaterElevator.nHeatWaterRation, 77.0f) << form;
    EXPECT_DOUBLE_EQ(r->ColdPara.maxL, 321) << form;
    EXPECT_EQ(r->ColdPara.CoolPumps[0]->Num, 3) << form;
    EXPECT_DOUBLE_EQ(r->HeatPara.MaxLoad, 654) << form;
    EXPECT_EQ(r->HeatPara.HeatProvider.FuelVal, 3) << form;
    EXPECT_EQ(r->GetCalGoal(), CDornCalcOpt::AcSysSavingGoal) << form;
    EXPECT_EQ(r->CalcOpt.GetEnKind(), 29) << form;
    EXPECT_EQ(r->CalcOpt.GetStdName(), "公共建筑2005") << form;
    EXPECT_EQ(r->CalcOpt.LE, 0) << form;
    EXPECT_EQ(r->CalcOpt.RefBudOpt.GetAcSys(), CDornBudOpt::FromDesign) << form;
  }
  // A copy is independent of its source.
  CDornOptions copy(o);
  // The load parameters are reached through pointers. If the copy shared them, this 5 would appear
  // in it as well.
  o.HeatPara.LoadParas[0]->Hour = 5;
  EXPECT_EQ(copy.HeatPara.LoadParas[0]->Hour, 0);
  EXPECT_EQ(copy.CalcOpt.GetEnKind(), 29);
}

TEST(CDornOptions, OlderArchivesKeepTheLaterMembers) {
  CDornOptions o;
  o.SimuParaRef.CSCOP = 6.1;
  o.ColdPara.maxL = 99;
  std::string bytes = DornOptionsStore(o);
  // Version 1 holds the two simulation parameters only: cut after them.
  CDornSimuPara s;
  // The size of one stored parameter record, measured instead of written as a number, so the cut
  // below follows the format when it grows. It holds because the value changed above does not
  // alter the length.
  const size_t simuBytes = DornOptionsStore(s).size();
  // Skips the four bytes of the current version, puts version 1 in front and keeps the design and
  // reference records that follow.
  std::string v1 = DornOptionsInt(1) + bytes.substr(4, 2 * simuBytes);
  CDornOptions r;
  // Differs both from the 99 in the source and from the default, so a 7 afterwards can only mean
  // that the member was not touched.
  r.ColdPara.maxL = 7;
  r.CalcOpt.SetEnKind(31);
  DornOptionsLoad(r, v1);
  EXPECT_DOUBLE_EQ(r.SimuParaRef.CSCOP, 6.1);
  EXPECT_DOUBLE_EQ(r.ColdPara.maxL, 7);
  EXPECT_EQ(r.CalcOpt.GetEnKind(), 31);
  EXPECT_THROW(DornOptionsLoad(r, DornOptionsInt(6) + bytes.substr(4)), CFileException);
  EXPECT_DOUBLE_EQ(r.SimuParaRef.CSCOP, 6.1);
}
