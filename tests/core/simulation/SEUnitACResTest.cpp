// SEUnitACResTest.cpp - unit air-conditioner results: the file of each building kind beside the
// project, its layout read back with a plain XML reader, the round trip and the failures.
#include "core/CoreTestContext.h"
#include "core/model/EngineDouble.h"

#include "simulation/SEUnitACResList.h"

#include "base/FileIO.h"
#include "draftkernel/CMarkup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Checks how unit air-conditioner results travel between a list in memory and an XML file whose
// path the list works out from the current project and its own building kind. Each test sets up a
// project, fills a list or writes the file by hand, then loads and compares. The project has to
// exist before a save or load, since folder and file name come from it. The derived class only
// makes the path method public, so that the name can be tested without touching the disk.
class ExposedList : public SEUnitACResList {
public:
  using SEUnitACResList::GetDefualtFile;
  using SEUnitACResList::SEUnitACResList;
};

// The fixed values are chosen to strain the file format: 123456.789 has more digits than "%g"
// keeps, and the note holds characters that XML must escape. The record is allocated here and
// handed straight to Append; no test deletes one.
SEUnitACResDat* Record(const char* label, double eer, double energy, int cool, int heat) {
  auto* r = new SEUnitACResDat;
  r->Label = label;
  r->EER = eer;
  r->Energy = energy;
  r->HeatingEER = 2.9;
  r->HeatingEnergy = 123456.789;
  r->Note = "南向 <A&B>";
  r->UnitCool = cool;
  r->UnitHeat = heat;
  return r;
}

} // namespace

TEST(SEUnitACResList, file_names_of_the_building_kinds) {
  {
    // Built in its own block before any project exists, so the path has neither folder nor project
    // name, and kind 1 does not add its "_REF" either.
    const ExposedList none(1);
    EXPECT_EQ(none.GetDefualtFile(), ".AcUnitRes");
  }
  CEngineTestProject project("住宅A");
  const std::string folder = project.Folder();
  const struct {
    int kind;
    const char* suffix;
  } cases[] = {{0, ""}, {1, "_REF"}, {2, "_BASE"}};
  for (const auto& c : cases) {
    const ExposedList list(c.kind);
    EXPECT_EQ(list.GetBldgType(), c.kind);
    EXPECT_EQ(list.GetDefualtFile(), folder + "住宅A" + c.suffix + ".AcUnitRes") << c.kind;
  }
}

TEST(SEUnitACResList, saved_file_reads_back) {
  CEngineTestProject project("P");
  SEUnitACResList list(1);
  EXPECT_EQ(list.HasHeatUnitAc(), 0);
  // The first record has no heating unit and the second has one, so the answer turning from 0 to 1
  // shows that a single heating record is enough.
  list.Append(Record("户101", 3.1, 1234.5, 1, 0));
  list.Append(Record("户102", 2.7, 0.000123456789, 1, 1));
  EXPECT_EQ(list.HasHeatUnitAc(), 1);
  ASSERT_TRUE(list.SaveToFile());
  const std::string path = project.Folder() + "P_REF.AcUnitRes";
  ASSERT_TRUE(std::filesystem::exists(path));

  // The layout, read with the XML kit on its own: ResRoot > UnitACRes > UnitAC, "%g" reals.
  CMarkup file;
  ASSERT_TRUE(file.Load(path));
  ASSERT_TRUE(file.FindElem("ResRoot"));
  file.IntoElem();
  ASSERT_TRUE(file.FindElem("UnitACRes"));
  file.IntoElem();
  ASSERT_TRUE(file.FindElem("UnitAC"));
  // FindElem moves on to the next sibling, so the second call lands on 户102, whose small energy
  // value tests the rounding.
  ASSERT_TRUE(file.FindElem("UnitAC"));
  file.IntoElem();
  const char* order[] = {"Label", "EER", "Energy", "HeatingEER", "HeatingEnergy", "Note", "UnitCool", "UnitHeat"};
  const char* texts[] = {"户102", "2.7", "0.000123457", "2.9", "123457", "南向 <A&B>", "1", "1"};
  // The search only runs forward from the current element, so this loop also fixes the order in
  // which the elements are written.
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(file.FindElem(order[i])) << order[i];
    EXPECT_EQ(file.GetData(), texts[i]) << order[i];
  }

  SEUnitACResList read(1);
  // A leftover record proves that loading replaces the contents: the length must be 2 afterwards,
  // not 3.
  read.Append(Record("stale", 1, 1, 0, 0));
  ASSERT_TRUE(read.LoadFormFile());
  ASSERT_EQ(read.Length(), 2);
  EXPECT_EQ(read[0]->Label, "户101");
  EXPECT_DOUBLE_EQ(read[0]->Energy, 1234.5);
  EXPECT_EQ(read[1]->Note, "南向 <A&B>");
  // The text form keeps six significant digits, so 123456.789 returns as 123457, while 1234.5
  // above survives unchanged.
  EXPECT_DOUBLE_EQ(read[1]->HeatingEnergy, 123457);
  EXPECT_EQ(read.HasHeatUnitAc(), 1);
  EXPECT_LT(SEUnitACResDat::Compare(read[0], read[1]), 0);

  // Kind 0 looks for P.AcUnitRes, but only P_REF.AcUnitRes was saved, so the kinds do not fall
  // back on each other's files.
  SEUnitACResList design(0);
  EXPECT_FALSE(design.LoadFormFile()) << "the design building's file was not written";
}

TEST(SEUnitACResList, empty_or_partial_files) {
  CEngineTestProject project("P");
  const std::string path = project.Folder() + "P.AcUnitRes";
  SEUnitACResList list(0);
  ASSERT_TRUE(WriteFileAtomic(path, "<ResRoot><UnitACRes/></ResRoot>"));
  list.Append(Record("stale", 1, 1, 0, 0));
  // A well-formed file without records counts as a failure, yet the old contents are still
  // dropped.
  EXPECT_FALSE(list.LoadFormFile());
  EXPECT_EQ(list.Length(), 0);

  ASSERT_TRUE(WriteFileAtomic(path, "<ResRoot><UnitACRes><UnitAC><Label>A</Label><Extra/></UnitAC></UnitACRes></ResRoot>"));
  ASSERT_TRUE(list.LoadFormFile());
  ASSERT_EQ(list.Length(), 1);
  const SEUnitACResDat& r = *list[0];
  EXPECT_EQ(r.Label, "A");
  // Elements absent from the file leave the defaults standing, 2.3 for both ratios and 0 for the
  // flags, and the unknown Extra element is ignored.
  EXPECT_DOUBLE_EQ(r.EER, 2.3);
  EXPECT_DOUBLE_EQ(r.HeatingEER, 2.3);
  EXPECT_EQ(r.UnitCool, 0);
  EXPECT_EQ(r.UnitHeat, 0);

  ASSERT_TRUE(WriteFileAtomic(path, "<ResRoot><UnitACRes><UnitAC>"));
  EXPECT_FALSE(list.LoadFormFile());
  // The root name is checked too: a proper record under another root is not read.
  ASSERT_TRUE(WriteFileAtomic(path, "<Other><UnitACRes><UnitAC/></UnitACRes></Other>"));
  EXPECT_FALSE(list.LoadFormFile());
  std::filesystem::remove(path);
  EXPECT_FALSE(list.LoadFormFile());
}

// Every number of a record is read whole: a hostile text keeps the record with that figure not
// known (its default held), and the list names the file, the line of the element and the text.
TEST(SEUnitACResList, a_value_that_is_not_one_number_is_refused_and_named) {
  CEngineTestProject project("P");
  const std::string path = project.Folder() + "P.AcUnitRes";
  // Table order is the order the elements are written in, and the line count below relies on the
  // Figure values rising in that same order.
  const struct {
    const char* element;
    SEUnitACResDat::Figure figure;
  } places[] = {{"EER", SEUnitACResDat::kEER},
                {"Energy", SEUnitACResDat::kEnergy},
                {"HeatingEER", SEUnitACResDat::kHeatingEER},
                {"HeatingEnergy", SEUnitACResDat::kHeatingEnergy},
                {"UnitCool", SEUnitACResDat::kUnitCool},
                {"UnitHeat", SEUnitACResDat::kUnitHeat}};
  // A leading number is not enough: "1,5" stops at the comma and is refused for what follows.
  // "1e400" is well formed but exceeds the range of a double, so it is refused as not finite.
  const struct {
    const char* value;
    const char* why;
  } hostile[] = {{"1.5abc", "数值后有多余字符"}, {"abc", "不是数值"},      {"", "不是数值"},
                 {"nan", "不是有限数值"},        {"1e400", "不是有限数值"}, {"-", "不是数值"},
                 {"1,5", "数值后有多余字符"}};
  for (const auto& p : places)
    for (const auto& h : hostile) {
      SCOPED_TRACE(std::string(p.element) + "=" + h.value);
      // The record's elements one a line: the hostile one on line 5 + its place.
      std::string text = "<ResRoot>\n<UnitACRes>\n<UnitAC>\n<Label>户1</Label>\n";
      int line = 5;
      for (const auto& q : places) {
        // This compares pointers, not text, which works because both entries come from the same
        // table.
        const bool bad = q.element == p.element;
        // Counts the figures placed before the bad one. For HeatingEER, EER and Energy precede it,
        // so the expected line is 5 + 2 = 7.
        if (!bad && q.figure < p.figure)
          ++line;
        text += std::string("<") + q.element + ">" + (bad ? h.value : "1") + "</" + q.element + ">\n";
      }
      text += "</UnitAC>\n</UnitACRes>\n</ResRoot>\n";
      ASSERT_TRUE(WriteFileAtomic(path, text));
      SEUnitACResList list(0);
      ASSERT_TRUE(list.LoadFormFile());
      ASSERT_EQ(list.Length(), 1);
      const SEUnitACResDat& r = *list[0];
      EXPECT_EQ(r.Label, "户1");
      for (const auto& q : places)
        EXPECT_EQ(r.Known(q.figure), q.figure != p.figure) << q.element;
      const SEUnitACResDat defaults;
      EXPECT_DOUBLE_EQ(r.EER, p.figure == SEUnitACResDat::kEER ? defaults.EER : 1.0);
      EXPECT_DOUBLE_EQ(r.Energy, p.figure == SEUnitACResDat::kEnergy ? defaults.Energy : 1.0);
      EXPECT_EQ(r.UnitHeat, p.figure == SEUnitACResDat::kUnitHeat ? 0 : 1);
      // A refused UnitHeat stays at 0, so the only record no longer counts as heating.
      EXPECT_EQ(list.HasHeatUnitAc(), p.figure == SEUnitACResDat::kUnitHeat ? 0 : 1);
      ASSERT_EQ(list.GetRefusals().size(), 1u);
      EXPECT_EQ(list.GetRefusals()[0],
                path + " 第" + std::to_string(line) + "行 <" + p.element + "> \"" + h.value + "\" " + h.why);
    }
  // A flag of 1.5 is no whole number; a whole file reads with nothing refused.
  ASSERT_TRUE(WriteFileAtomic(path, "<ResRoot><UnitACRes><UnitAC><Label>A</Label><EER>3</EER>"
                                    "<UnitCool>1.5</UnitCool></UnitAC></UnitACRes></ResRoot>"));
  SEUnitACResList list(0);
  ASSERT_TRUE(list.LoadFormFile());
  ASSERT_EQ(list.GetRefusals().size(), 1u);
  EXPECT_NE(list.GetRefusals()[0].find("<UnitCool> \"1.5\" 不是整数"), std::string::npos) << list.GetRefusals()[0];
  EXPECT_DOUBLE_EQ(list[0]->EER, 3.0);
  // Emptied first so that the saved file holds just the new record; the load that follows must
  // also leave no refusal over from the earlier one.
  list.Reset();
  list.Append(Record("B", 3.1, 10, 1, 1));
  ASSERT_TRUE(list.SaveToFile());
  ASSERT_TRUE(list.LoadFormFile());
  EXPECT_TRUE(list.GetRefusals().empty());
  EXPECT_EQ(list[0]->Refused, 0u);
}

// A save that cannot be written (its folder is gone) answers false.
TEST(SEUnitACResList, a_save_that_cannot_be_written_fails) {
  CEngineTestProject project("P");
  SEUnitACResList list(0);
  list.Append(Record("A", 3, 1, 1, 0));
  // Points the project at a folder that does not exist; the save must report failure and must not
  // create the folder.
  project.WorkSet().SetPath((project.Folder() + "missing/").c_str());
  EXPECT_FALSE(list.SaveToFile());
  EXPECT_FALSE(std::filesystem::exists(project.Folder() + "missing"));
}
