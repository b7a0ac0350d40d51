// CDaySchTest.cpp - day schedules: runs of equal hours and their text, the XML and archive records,
// and the set of a working set's schedules keyed by id.
#include "settings/CDaySch.h"
#include "base/CArchive.h"
#include "base/CArchiveException.h"
#include "base/CFileException.h"
#include "base/CMemFile.h"
#include "base/CRuntimeClass.h"
#include "draftkernel/CMarkup.h"
#include "settings/CDaySchMgr.h"
#include "settings/CSchSeg.h"

#include "core/settings/StoredNumberTestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Builds a schedule through its setters. Tests that read the runs call ResetSchSegs on the result
// or copy it first, and do not rely on the setters to build them.
CDaySch Make(const std::string& id, const std::string& name, const std::vector<double>& values) {
  CDaySch sch;
  sch.SetID(id);
  sch.SetName(name);
  sch.SetValues(values);
  return sch;
}

// 24 values: `a` for hours [0, split), `b` after.
std::vector<double> TwoRuns(int split, double a, double b) {
  std::vector<double> v(24, b);
  for (int h = 0; h < split; ++h)
    v[h] = a;
  return v;
}

// Takes a non-const reference because the same Serialize both stores and loads, with the archive's
// mode choosing the direction.
std::string Bytes(CDaySch& sch) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  sch.Serialize(ar);
  return file.Data();
}

// Exceptions from Serialize pass through to the caller, which the tests of damaged records depend
// on.
void Load(CDaySch& sch, std::string bytes) {
  CMemFile file(std::move(bytes));
  CArchive ar(&file, CArchive::load);
  sch.Serialize(ar);
}

} // namespace

TEST(CSchSeg, HoursOfARun) {
  // Used is end - start + 1 and goes negative when the run passes midnight; Dif adds the missing
  // 24 hours. For 22 to 2, Used gives 2 - 22 + 1 = -19 and Dif gives -19 + 24 = 5.
  struct Case {
    int start, end;
    int used, dif;
  } cases[] = {{0, 23, 24, 24}, {7, 17, 11, 11}, {5, 5, 1, 1}, {22, 2, -19, 5}, {23, 0, -22, 2}};
  for (const Case& c : cases) {
    const CSchSeg seg(c.start, c.end, 1.0);
    EXPECT_EQ(seg.Used(), c.used) << c.start << "-" << c.end;
    EXPECT_EQ(seg.Dif(), c.dif) << c.start << "-" << c.end;
  }
  const CSchSeg seg(7, 17, 0.5);
  // With an hour as argument the count runs from the start to that hour, both included: 9 - 7 + 1
  // = 3.
  EXPECT_EQ(seg.Used(9), 3);
  EXPECT_EQ(seg.Get(9), 3);
  // Before the start Used goes negative, 5 - 7 + 1 = -1, while Get stops at 0.
  EXPECT_EQ(seg.Used(5), -1);
  EXPECT_EQ(seg.Get(5), 0);
  EXPECT_EQ(seg.Get(6), 0);
  EXPECT_EQ(seg.Get(7), 1);
}

TEST(CDaySch, ANewScheduleHasTwentyFourZeroHoursAndNoRuns) {
  CDaySch sch;
  EXPECT_EQ(sch.GetValues(), std::vector<double>(24, 0.0));
  EXPECT_TRUE(sch.GetSchSegs().empty());
  // The text is made from the runs and not from the hours, so it stays empty until ResetSchSegs
  // has built them.
  EXPECT_EQ(sch.ToString(), "");
  sch.ResetSchSegs();
  EXPECT_EQ(sch.ToString(), "24*0");
  const CRuntimeClass* cls = CRuntimeClass::FromName("CDaySch");
  ASSERT_NE(cls, nullptr);
  // CreateObject hands over a new object by its base pointer, and the unique_ptr frees it.
  std::unique_ptr<CObject> made(cls->CreateObject());
  EXPECT_TRUE(made && made->IsKindOf(&CDaySch::classCDaySch));
}

TEST(CDaySch, RunsAndText) {
  std::vector<double> office(24, 1.0);
  // Hours 7 to 17 are eleven hours, which leaves seven before and six after: "7*1,11*0.5,6*1".
  for (int h = 7; h <= 17; ++h)
    office[h] = 0.5;
  // Values drifting by less than 1e-6 an hour stay in a run only while within 1e-6 of its first value.
  std::vector<double> drift(24, 0.0);
  // Hours 0 to 2 hold 0, 4e-7 and 8e-7. Hour 3 holds 1.2e-6, more than 1e-6 from the first value,
  // and opens a new run, so 24 hours give eight runs of three. Comparing neighbours instead would
  // give a single run.
  for (int h = 0; h < 24; ++h)
    drift[h] = h * 4e-7;
  struct Case {
    const char* name;
    std::vector<double> values;
    const char* text;
    size_t runs;
  } cases[] = {
      {"office", office, "7*1,11*0.5,6*1", 3},
      {"constant", std::vector<double>(24, 26.0), "24*26", 1},
      {"two runs", TwoRuns(8, 0, 1), "8*0,16*1", 2},
      {"drift", drift, "3*0,3*1.2e-06,3*2.4e-06,3*3.6e-06,3*4.8e-06,3*6e-06,3*7.2e-06,3*8.4e-06", 8},
      {"last hour", TwoRuns(23, 0.2, 0.3), "23*0.2,1*0.3", 2},
  };
  for (const Case& c : cases) {
    CDaySch sch = Make("", "", c.values);
    sch.ResetSchSegs();
    EXPECT_EQ(sch.ToString(), c.text) << c.name;
    EXPECT_EQ(sch.GetSchSegs().size(), c.runs) << c.name;
  }
  CDaySch office3 = Make("", "", office);
  office3.ResetSchSegs();
  const std::vector<CSchSeg>& segs = office3.GetSchSegs();
  ASSERT_EQ(segs.size(), 3u);
  EXPECT_EQ(segs[1].m_iStart, 7);
  // The end hour belongs to the run, so the next run starts at 18.
  EXPECT_EQ(segs[1].m_iEnd, 17);
  EXPECT_EQ(segs[1].m_dValue, 0.5);
  EXPECT_EQ(segs[2].m_iStart, 18);
  EXPECT_EQ(segs[2].m_iEnd, 23);
}

TEST(CDaySch, AssignmentRebuildsTheRunsAndFewerThan24ValuesGiveNone) {
  const CDaySch source = Make("3", "办公", TwoRuns(8, 0, 1));
  CDaySch copy;
  // ResetSchSegs was never called on the source here, yet the copy has runs, because assignment
  // builds them from the values.
  copy = source;
  EXPECT_EQ(copy.GetID(), "3");
  EXPECT_EQ(copy.GetName(), "办公");
  EXPECT_EQ(copy.ToString(), "8*0,16*1");
  const CDaySch constructed(source);
  EXPECT_EQ(constructed.ToString(), "8*0,16*1");

  CDaySch shortDay = Make("", "", std::vector<double>(10, 1.0));
  shortDay.ResetSchSegs();
  // Ten values are no full day, so no runs are made, not even one of ten hours.
  EXPECT_TRUE(shortDay.GetSchSegs().empty());
  // The limit is the number of values held and not 24: with ten values, 9 is the last hour that
  // can be set.
  EXPECT_FALSE(shortDay.SetValue(12, 1.0));
  EXPECT_TRUE(shortDay.SetValue(9, 2.0));
  EXPECT_FALSE(shortDay.SetValue(-1, 2.0));
}

TEST(CDaySch, XmlRecord) {
  CMarkup xml("<DaySch><Name>住宅</Name><T0>1</T0><T1>0.5</T1><T6>0</T6><T23>0.25</T23></DaySch>");
  ASSERT_TRUE(xml.FindElem("DaySch"));
  // LoadFrom reads the children at the current position, so the caller has to step into the
  // element first.
  xml.IntoElem();
  // Fills every field with something else, so whatever LoadFrom fails to overwrite shows up below.
  CDaySch sch = Make("old", "old", std::vector<double>(24, 9.0));
  sch.ResetSchSegs();
  sch.LoadFrom(xml);
  EXPECT_EQ(sch.GetID(), ""); // missing: empty, not kept
  EXPECT_EQ(sch.GetName(), "住宅");
  std::vector<double> expected(24, 0.0); // missing hours (T5 among them) read as 0
  expected[0] = 1;
  expected[1] = 0.5;
  expected[23] = 0.25;
  EXPECT_EQ(sch.GetValues(), expected);
  EXPECT_EQ(sch.ToString(), "24*9"); // the runs are not rebuilt by reading

  // An hour the record wrote as a number that is not one is damage, named with the schedule, the
  // hour and the text: never 0, nor the digits it starts with.
  for (const HostileText& h : kHostileNumbers) {
    CMarkup damaged(std::string("<DaySch><Name>住宅</Name><T0>1</T0><T6>") + h.text + "</T6></DaySch>");
    ASSERT_TRUE(damaged.FindElem("DaySch"));
    damaged.IntoElem();
    // T0 is sound, so the refusal must come from T6.
    CDaySch read;
    ExpectArchiveRefusal([&] { read.LoadFrom(damaged); }, std::string("日程\"住宅\"的T6“") + h.text + "”" + h.why);
  }
}

TEST(CDaySch, XmlWritesNameAndIdOnlyWhenSet) {
  CMarkup xml;
  xml.AddElem("D");
  xml.IntoElem();
  Make("", "", std::vector<double>(24, 0.0)).SaveTo(xml);
  xml.ResetPos();
  xml.FindElem("D");
  xml.IntoElem();
  // FindElem without a name takes the next child. Finding T0 first proves that no empty Name or ID
  // element was written before the hours.
  EXPECT_TRUE(xml.FindElem());
  EXPECT_EQ(xml.GetTagName(), "T0");
}

TEST(CDaySch, RoundTripsThroughXmlAndArchive) {
  std::vector<double> ramp(24);
  // Steps of 0.25 are exact in binary and short in decimal, so the values can be compared for
  // equality after passing through text.
  for (int h = 0; h < 24; ++h)
    ramp[h] = 18 + h * 0.25;
  struct Case {
    const char* id;
    const char* name;
    std::vector<double> values;
  } cases[] = {
      {"1", "时间表1", TwoRuns(8, 0, 1)},
      {"办公-夏季", "办公 夏季(工作日)", ramp},
      {"x", "", std::vector<double>(24, -3.5)},
  };
  for (const Case& c : cases) {
    const CDaySch sch = Make(c.id, c.name, c.values);
    CMarkup xml;
    xml.AddElem("DaySch");
    xml.IntoElem();
    sch.SaveTo(xml);
    // Parses the written text afresh, so the test covers the document itself and not the writer's
    // state in memory.
    CMarkup back(xml.GetDoc());
    back.FindElem("DaySch");
    back.IntoElem();
    CDaySch fromXml;
    fromXml.LoadFrom(back);
    EXPECT_EQ(fromXml.GetID(), sch.GetID()) << c.id;
    EXPECT_EQ(fromXml.GetName(), sch.GetName()) << c.id;
    EXPECT_EQ(fromXml.GetValues(), sch.GetValues()) << c.id;

    // Storing needs a non-const schedule, hence the copy.
    CDaySch toStore = sch;
    CDaySch fromArchive = Make("kept", "other", std::vector<double>(24, 7.0));
    Load(fromArchive, Bytes(toStore));
    EXPECT_EQ(fromArchive.GetID(), "kept") << c.id; // the id is not part of the archive record
    EXPECT_EQ(fromArchive.GetName(), sch.GetName()) << c.id;
    EXPECT_EQ(fromArchive.GetValues(), sch.GetValues()) << c.id;
  }
}

TEST(CDaySch, ArchiveLayout) {
  CDaySch sch = Make("9", "A", std::vector<double>(24, 0.0));
  const std::string bytes = Bytes(sch);
  // version 1, name "A" (1-byte length), count 24 (16 bits), 24 doubles; no id.
  ASSERT_EQ(bytes.size(), 4u + 2u + 2u + 24u * 8u);
  // Numbers are stored low byte first, so 24 is 18 00 in hexadecimal. The literal is split before
  // the "A" because \x01A would be read as one escape, and the length is given because the text
  // contains zero bytes.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x01\x00\x00\x00\x01"
                                            "A\x18\x00",
                                            8));
}

TEST(CDaySch, BadArchivesFailAndLeaveTheScheduleUnchanged) {
  CDaySch source = Make("", "S", TwoRuns(8, 0, 1));
  const std::string good = Bytes(source);
  std::string version2 = good;
  // The first byte is the lowest of the 32-bit version, so changing it alone turns version 1 into
  // 2.
  version2[0] = 2;
  std::string version0 = good;
  version0[0] = 0;
  // A count far beyond the data: 0xFFFF then 32 bits.
  std::string hugeCount = good.substr(0, 6) + std::string("\xFF\xFF\xFF\xFF\xFF\x0F", 6) + good.substr(8, 16);
  // An unknown version raises a CFileException, missing data a CArchiveException. In the huge
  // count, 0xFFFF announces a 32-bit count, here 0x0FFFFFFF, with only 16 bytes behind it; reading
  // must fail there.
  struct Case {
    const char* name;
    std::string bytes;
    bool fileException;
  } cases[] = {
      {"version 2", version2, true},
      {"version 0", version0, true},
      {"truncated", good.substr(0, good.size() - 3), false},
      {"count beyond the data", hugeCount, false},
      {"empty", std::string(), false},
  };
  for (const Case& c : cases) {
    CDaySch sch = Make("id", "before", std::vector<double>(24, 4.0));
    if (c.fileException) {
      // Written as try and catch because the cause inside the exception is checked as well as its
      // type.
      try {
        Load(sch, c.bytes);
        ADD_FAILURE() << c.name << ": no exception";
      } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::genericException) << c.name;
      }
    } else {
      EXPECT_THROW(Load(sch, c.bytes), CArchiveException) << c.name;
    }
    // The name comes before the values in the record, so a load that fails later has already read
    // it. Nothing may be assigned to the schedule until the whole record has been read.
    EXPECT_EQ(sch.GetName(), "before") << c.name;
    EXPECT_EQ(sch.GetValues(), std::vector<double>(24, 4.0)) << c.name;
  }
}

TEST(CDaySch, AScheduleOfAnotherHourCountFromAnArchiveWritesOnlyItsHours) {
  std::string bytes("\x01\x00\x00\x00\x01"
                    "B\x02\x00",
                    8);
  const double values[2] = {0.5, 0.75};
  // Appends the raw bytes of the doubles, the form in which the archive keeps them.
  bytes.append(reinterpret_cast<const char*>(values), sizeof values);
  CDaySch sch;
  Load(sch, bytes);
  ASSERT_EQ(sch.GetValues().size(), 2u);
  CMarkup xml;
  xml.AddElem("D");
  xml.IntoElem();
  sch.SaveTo(xml);
  // No ID element appears because the archive record carries none, and the hours stop at T1
  // because only two values were loaded.
  EXPECT_EQ(xml.GetDoc(), "<D>\r\n<Name>B</Name>\r\n<T0>0.5</T0>\r\n<T1>0.75</T1>\r\n</D>\r\n");
}

TEST(CDaySchMgr, DuplicateIdsAreReadButNotAppended) {
  CMarkup xml("<DaySchs Length=\"2\"><DaySch><Name>甲</Name><ID>1</ID></DaySch>"
              "<DaySch><Name>乙</Name><ID>1</ID></DaySch></DaySchs>");
  CDaySchMgr mgr;
  EXPECT_TRUE(mgr.LoadFrom(xml));
  ASSERT_EQ(mgr.Length(), 2);
  ASSERT_NE(mgr.FindByID("1"), nullptr);
  // With two members under one id, the search returns the first in list order; the second can
  // still be found by its name.
  EXPECT_EQ(mgr.FindByID("1")->GetName(), "甲");
  EXPECT_EQ(mgr.FindByName("乙"), mgr[1]);
  EXPECT_EQ(mgr.FindByID("2"), nullptr);
  EXPECT_EQ(mgr.FindByName("丙"), nullptr);

  auto third = std::make_unique<CDaySch>(Make("1", "丙", std::vector<double>(24, 0.0)));
  EXPECT_FALSE(mgr.Append(third.get())); // refused: stays with the caller
  third->SetID("2");
  // Once accepted, the schedule belongs to the set, so the unique_ptr lets go of it.
  EXPECT_TRUE(mgr.Append(third.release()));
  EXPECT_EQ(mgr.Length(), 3);

  CMarkup none("<Other/>");
  EXPECT_FALSE(mgr.LoadFrom(none));
  // A failed read still empties the set; the three earlier members are gone.
  EXPECT_EQ(mgr.Length(), 0);
}

TEST(CDaySchMgr, NewNamesAndIdsTakeTheFirstFreeNumber) {
  // Name and id are searched separately. In the last case id 1 is free because the ids are "2" and
  // "x", while the name 时间表1 is taken, so the results are 时间表2 and 1.
  struct Case {
    std::vector<std::pair<const char*, const char*>> members; // id, name
    const char* newName;
    const char* newId;
  } cases[] = {
      {{}, "时间表1", "1"},
      {{{"1", "时间表1"}, {"3", "时间表3"}}, "时间表2", "2"},
      {{{"1", "时间表2"}, {"2", "时间表1"}}, "时间表3", "3"},
      {{{"2", "a"}, {"x", "时间表1"}}, "时间表2", "1"},
  };
  for (const Case& c : cases) {
    CDaySchMgr mgr;
    for (const auto& [id, name] : c.members)
      ASSERT_TRUE(mgr.Append(new CDaySch(Make(id, name, std::vector<double>(24, 0.0)))));
    EXPECT_EQ(mgr.GetNewName(), c.newName);
    EXPECT_EQ(mgr.GetNewID(), c.newId);
  }
}

TEST(CDaySchMgr, CopiesAreIndependentAndKeepTheMembers) {
  CDaySchMgr mgr;
  ASSERT_TRUE(mgr.Append(new CDaySch(Make("1", "住宅", TwoRuns(8, 0, 1)))));
  ASSERT_TRUE(mgr.Append(new CDaySch(Make("2", "办公", TwoRuns(18, 1, 0.2)))));
  CDaySchMgr copy(mgr);
  ASSERT_EQ(copy.Length(), 2);
  EXPECT_EQ(copy[1]->GetName(), "办公");
  EXPECT_EQ(copy[1]->GetValues(), TwoRuns(18, 1, 0.2));
  // The copy holds its own schedule objects, so renaming one leaves the source as it was.
  EXPECT_NE(copy[0], mgr[0]);
  copy[0]->SetName("改");
  EXPECT_EQ(mgr[0]->GetName(), "住宅");

  CDaySchMgr assigned;
  // This member must disappear: assignment replaces the contents, so the length becomes 2 and not
  // 3.
  ASSERT_TRUE(assigned.Append(new CDaySch()));
  assigned = mgr;
  EXPECT_EQ(assigned.Length(), 2);
  CDaySch duplicate = Make("2", "", {});
  // A refused schedule is not taken over, which is why the address of a local object can be passed
  // here.
  EXPECT_FALSE(assigned.Append(&duplicate)); // still a set keyed by id
  const CDaySchMgr& itself = assigned;
  // An assignment that emptied the target before copying would lose both members here.
  assigned = itself; // assigned to itself
  EXPECT_EQ(assigned.Length(), 2);
}

TEST(CDaySchMgr, XmlListForm) {
  CDaySchMgr mgr;
  ASSERT_TRUE(mgr.Append(new CDaySch(Make("1", "A", std::vector<double>(24, 0.0)))));
  CMarkup xml;
  mgr.SaveTo(xml);
  xml.ResetPos();
  ASSERT_TRUE(xml.FindElem("DaySchs"));
  // The attribute holds the number of schedules in the list.
  EXPECT_EQ(xml.GetAttrib("Length"), "1");
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem("DaySch"));
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem("Name"));
  EXPECT_EQ(xml.GetData(), "A");
}
