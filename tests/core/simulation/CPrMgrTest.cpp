// CPrMgrTest.cpp - the simulation input schema: reading its XML file (element order, attributes,
// reserved names), writing it back, and its cache file (round trip, damaged files, backups, the
// XML file as the master).
#include "simulation/CPrMgr.h"
#include "simulation/CPrObject.h"
#include "simulation/CPrObjectClass.h"
#include "simulation/CPrPropertyClass.h"

#include "core/app/AppTestUtil.h"

#include "draftkernel/CMarkup.h"

#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A schema exercising every element and attribute the file form has.
const char* const kFullSchema = R"(<?xml version="1.0" encoding="UTF-8"?>
<root Name="测试">
  <UnitTable>
    <UnitConvertion IPUnit="F" SIUnit="℃" Multiplier="0.5555555555555556" Plus="-32"/>
    <UnitConvertion IPUnit="FT" SIUnit="m" Multiplier="0.3048"/>
  </UnitTable>
  <CKCs><CKC Name="end"/><CKC Name="STOP"/></CKCs>
  <Objects>
    <Object Name="DAY-SCHEDULE" TrueName="DAY-SCH" ChsName="日时间表" Abbr="DS" Note="说明" Web="http://x/ds"
            MaxCount="0" MaxRepeatCount="24" Required="TRUE" NeedName="true" Group="时间表" PreObjec="P">
      <Propertys>
        <Property Name="TYPE" ChsName="类型" OutputBdl="false" KeyWithImg="true" Type="choice" Group="基本">
          <Keys><Key Name="TEMP" ChsName="温度"/><Key Name="FRACTION" ChsName="比例"/></Keys>
          <Defaults>
            <Default Value="TEMP"><Conditions><Condition PropertyName="A" PropertyValue="1"/><Condition PropertyName="B" PropertyValue="2"/></Conditions></Default>
            <Default Value="FRACTION"/>
          </Defaults>
        </Property>
        <Property Name="HOURS" ChsName="时刻" Required="true" Repeat="true" MaxCount="2" Type="Int" Minimum="1" Maximum="24"/>
        <Property Name="T-MAX" ChsName="温度" IpUints="F" Type="Real" Minimum="32" MaximumL="212" Default="68"/>
        <Property Name="H" ChsName="高度" SiUnits="m" IpUints="F" Type="Real" Default="10"/>
        <Property Name="X" ChsName="未知" SiUnits="furlong" Type="Float" Default="7" ObjectList="DAY"/>
      </Propertys>
      <References><Reference Name="DAY"/><Reference Name="ANY"/></References>
    </Object>
    <Object Name="PLANT-PARAMETERS" ChsName="机房参数" MaxCount="1"/>
  </Objects>
</root>)";

// The empty UnitTable and the absent CKCs leave a schema whose units are none and whose reserved
// names come from the given objects alone, so a test can count exactly what its own elements add.
std::string ObjectsXml(const std::string& objects) {
  return "<root Name=\"S\"><UnitTable/><Objects>" + objects + "</Objects></root>";
}

// False comes back both for text that does not parse and for a root element of another name. The
// markup object ends with this call, so whatever a test checks afterwards has to live in the
// schema itself.
bool Load(CPrMgr& schema, const std::string& text) {
  CMarkup xml(text);
  return schema.LoadFrom(xml);
}

// A plain write: the cut files of the damaged-cache test are many and need no flush to disk.
void WritePlain(const std::string& path, const std::string& bytes) {
  // The stream is a temporary and closes at the end of this statement, so the bytes are in the
  // file before the next line of the caller opens it. Binary mode keeps the bytes as they are on
  // every platform.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Bytes(const std::string& path) {
  std::string bytes;
  ReadFileBytes(path, bytes);
  return bytes;
}

// A count of the schema file that is not one whole number is named with its class or keyword and not
// taken: "1x" is no unique object, "2,5" no two values -- never the count of
// the leading digits.
TEST(CPrMgr, a_count_that_is_not_one_whole_number_is_named_and_not_taken) {
  // Each text fails for a different reason, and the message must name that reason: "1e400" has the
  // form of a number but exceeds the range of a double, while "1.5" is a proper number that is not
  // whole.
  const struct {
    const char* text;
    const char* why;
  } hostile[] = {{"abc", "不是数值"}, {"1x", "数值后有多余字符"}, {"2,5", "数值后有多余字符"},
                 {"1e400", "不是有限数值"}, {"1.5", "不是整数"}};
  for (const auto& h : hostile) {
    SCOPED_TRACE(h.text);
    const std::string t = h.text;
    CPrMgr schema;
    AdsOutCapture out;
    // The same text goes into three attributes at once, two on the object and one on its keyword.
    // Loading still has to succeed: a bad count costs its own value, not the schema.
    ASSERT_TRUE(Load(schema, ObjectsXml("<Object Name=\"P\" MaxCount=\"" + t + "\" MaxRepeatCount=\"" + t +
                                        "\"><Propertys><Property Name=\"H\" Type=\"Int\" MaxCount=\"" + t +
                                        "\"/></Propertys></Object>")));
    const CPrObjectClass* p = schema.FindObjectClass("P");
    ASSERT_NE(p, nullptr);
    // The values expected are those of an absent attribute: 0 for MaxCount and 1 for
    // MaxRepeatCount. Taking leading digits would show here, since "1x" would give 1 and make P a
    // unique object, and "2,5" would give 2 and make H a multi-value keyword.
    EXPECT_EQ(p->GetMaxCount(), 0);
    EXPECT_FALSE(p->IsUniqueObject());
    EXPECT_EQ(p->GetMaxRepeatCount(), 1);
    ASSERT_NE(p->FindPropertyClass("H"), nullptr);
    EXPECT_EQ(p->FindPropertyClass("H")->GetMaxCount(), 0);
    EXPECT_FALSE(p->FindPropertyClass("H")->IsMultiValue());
    for (const std::string field : {"P MaxCount", "P MaxRepeatCount", "H MaxCount"})
      EXPECT_NE(out.Text().find("模式文件：" + field + "“" + t + "”" + h.why + "，未取。"), std::string::npos)
          << out.Text();
  }
}

TEST(CPrMgr, reads_every_element_and_attribute_of_the_schema_file) {
  CPrMgr schema;
  ASSERT_TRUE(Load(schema, kFullSchema));
  EXPECT_EQ(schema.GetName(), "测试");
  ASSERT_EQ(schema.GetUnitCount(), 2);
  // The FT conversion has no Plus attribute, so its offset reads as 0 and the conversion is a
  // plain multiplication.
  EXPECT_EQ(schema.GetUnit(1)->GetPlus(), 0.0);
  ASSERT_EQ(schema.GetObjectClassCount(), 2);

  const CPrObjectClass* day = schema.FindObjectClass("DAY-SCHEDULE");
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->GetTrueName(), "DAY-SCH");
  EXPECT_EQ(day->GetAbbr(), "DS");
  EXPECT_EQ(day->GetWebRef(), "http://x/ds");
  EXPECT_EQ(day->GetMaxRepeatCount(), 24);
  EXPECT_TRUE(day->IsRequired());
  EXPECT_TRUE(day->IsNeedName());
  EXPECT_EQ(day->GetGroup(), "时间表");
  EXPECT_EQ(day->GetPreObjec(), "P");
  // References stands behind Propertys in the object, so this also checks that reading the nested
  // keywords leaves the position where the object's next child can still be found.
  EXPECT_EQ(day->GetReferences(), (std::vector<std::string>{"DAY", "ANY"})) << "References after Propertys";
  EXPECT_TRUE(day->HasReference("ANY"));
  EXPECT_FALSE(day->HasReference("any"));
  EXPECT_EQ(day->GetRepeatPropCount(), 1);
  // Class lookup compares the exact spelling, unlike the reserved names, which are folded to
  // capitals before they are compared.
  EXPECT_EQ(schema.FindObjectClass("day-schedule"), nullptr);
  // This class has no TrueName attribute; the getter answers with the Name instead. The fallback
  // is not stored as a value, which is why saving writes no TrueName for it.
  EXPECT_EQ(schema.FindObjectClass("PLANT-PARAMETERS")->GetTrueName(), "PLANT-PARAMETERS");
  EXPECT_TRUE(schema.FindObjectClass("PLANT-PARAMETERS")->IsUniqueObject());

  const CPrPropertyClass* type = day->FindPropertyClass("TYPE");
  ASSERT_NE(type, nullptr);
  EXPECT_FALSE(type->IsOutputBdl());
  EXPECT_TRUE(type->IsKeyWithImg());
  EXPECT_EQ(type->GetType(), CPrPropertyClass::Choice);
  EXPECT_EQ(type->GetKeyCount(), 2);
  ASSERT_EQ(type->GetDefaultCount(), 2) << "Defaults after Keys";
  EXPECT_EQ(type->GetConditionalDefault(0).GetConditionCount(), 2);
  EXPECT_EQ(type->GetConditionalDefault(0).GetCondition(1).GetPropertyValue(), "2");
  EXPECT_EQ(type->GetConditionalDefault(1).GetConditionCount(), 0);

  // Bounds and defaults of a keyword with a unit are converted to SI; without a unit as written.
  const CPrPropertyClass* tmax = day->FindPropertyClass("T-MAX");
  // Plus is added before the multiplication: (32 - 32) x 5/9 = 0, (212 - 32) x 5/9 = 100 and (68 -
  // 32) x 5/9 = 20. In the other order 32 would come out as about -14.2.
  EXPECT_EQ(tmax->GetMinimum(), "0");
  EXPECT_EQ(tmax->GetMaximumL(), "100");
  EXPECT_EQ(tmax->GetDefault(), "20");
  // Only MaximumL is given for this keyword. The two upper bounds are separate fields, and one
  // does not fill the other.
  EXPECT_EQ(tmax->GetMaximum(), "");
  EXPECT_EQ(day->FindPropertyClass("HOURS")->GetMaximum(), "24");
  // "SiUnits" is looked up first; an unknown unit or type is no error.
  EXPECT_EQ(day->FindPropertyClass("H")->GetUnit(), schema.FindUnitBySi("m"));
  // The default is written in the IP unit although the keyword names both units: 10 x 0.3048 =
  // 3.048.
  EXPECT_EQ(day->FindPropertyClass("H")->GetDefault(), "3.048");
  const CPrPropertyClass* x = day->FindPropertyClass("X");
  // No conversion in the table knows "furlong", so the unit stays null and the default below keeps
  // its written "7". Code that uses a keyword's unit must therefore expect null.
  EXPECT_EQ(x->GetUnit(), nullptr);
  EXPECT_EQ(x->GetType(), CPrPropertyClass::Unknown);
  EXPECT_EQ(x->GetDefault(), "7");
  EXPECT_EQ(x->GetObjectListTag(), "DAY");

  DStack<CPrObjectClass> found;
  schema.FindAllObjectClassByReference("DAY", found);
  schema.FindAllObjectClassByReference("DAY", found);
  // One class refers to "DAY" and the search ran twice into the same stack, giving 1 + 1 entries
  // with the class in it twice. A caller that reuses a stack has to empty it first.
  EXPECT_EQ(found.Length(), 2) << "appended, not emptied";
}

TEST(CPrMgr, reserved_names_gather_commands_keywords_code_words_and_ckcs_in_unique_form) {
  CPrMgr schema;
  ASSERT_TRUE(Load(schema, kFullSchema));
  // The names come in sorted order, so "T-MAX" precedes "TEMP" because the hyphen sorts before
  // letters. The object's TrueName "DAY-SCH", its PreObjec "P" and its references "DAY" and "ANY"
  // are absent: those attributes reserve nothing.
  const std::vector<std::string> expected = {"DAY-SCHEDULE", "DS", "END", "FRACTION", "H", "HOURS", "PLANT-PARAMETERS",
                                             "STOP", "T-MAX", "TEMP", "TYPE", "X"};
  EXPECT_EQ(std::vector<std::string>(schema.GetDefindedCKCs().begin(), schema.GetDefindedCKCs().end()), expected);
  // "PLANT-PARAMETERS" is exactly 16 bytes long, so the "-xyz" behind it is cut off and the names
  // match after folding to capitals.
  ASSERT_NE(schema.FindDefindedCKC("plant-parameters-xyz"), nullptr) << "compared in the first 16 bytes";
  EXPECT_EQ(*schema.FindDefindedCKC("hours"), "HOURS");
  ASSERT_NE(schema.FindDefindedCKC(""), nullptr) << "an empty name counts as found";
  EXPECT_EQ(*schema.FindDefindedCKC(""), "");
  // Append refuses whatever the lookup already finds. An empty name counts as found, so it is
  // refused and never enters the set; "Stop" becomes "STOP", which the CKCs list supplied.
  EXPECT_FALSE(schema.AppendDefindedCKC(""));
  EXPECT_FALSE(schema.AppendDefindedCKC("Stop"));
  EXPECT_TRUE(schema.AppendDefindedCKC("Zone"));
  // The 16-byte rule is no prefix match: "STOPP" is shorter than the limit, is compared whole and
  // differs from "STOP".
  EXPECT_EQ(schema.FindDefindedCKC("Stopp"), nullptr);
}

TEST(CPrMgr, names_equal_in_their_first_16_bytes_give_one_reserved_name) {
  // 16 ASCII bytes agree; and two Chinese names whose 16th byte would cut a character.
  const std::string a = "ABCDEFGHIJKLMNOP-ONE";
  const std::string b = "abcdefghijklmnop-TWO";
  const std::string c1 = "A日时间表日时间表一"; // 1 + 8 x 2 bytes: the cut keeps "A" and 7 characters
  const std::string c2 = "A日时间表日时间表二";
  CPrMgr schema;
  ASSERT_TRUE(Load(schema, ObjectsXml("<Object Name=\"" + a + "\"/><Object Name=\"" + b + "\"/><Object Name=\"" + c1 +
                                      "\"/><Object Name=\"" + c2 + "\"/>")));
  // The cut affects the reserved names, not the classes: all four objects are kept as classes of
  // their own, while their names fall together in two pairs.
  EXPECT_EQ(schema.GetObjectClassCount(), 4);
  ASSERT_EQ(schema.GetDefindedCKCs().size(), 2u);
  EXPECT_EQ(*schema.GetDefindedCKCs().begin(), "ABCDEFGHIJKLMNOP");
  const std::string cut = *std::next(schema.GetDefindedCKCs().begin());
  EXPECT_EQ(cut, "A日时间表日时间");
  // "A" takes 1 byte and each Chinese character 2 in code page 936, so seven characters end at
  // byte 15. An eighth would need bytes 16 and 17, so it is dropped whole and the result is one
  // byte under the limit.
  EXPECT_EQ(Cp936Length(cut), 15u) << "a character is never split";
  EXPECT_EQ(CPrObject::GetUniqueName("ä-zone"), "ä-ZONE") << "only ASCII letters change case";
}

// The lists are searched forward from the current position. With Objects before UnitTable, finding
// UnitTable moves past Objects, which is then not found: 1 unit, 0 classes. A list that is missing
// altogether does not move the position, so without UnitTable both CKCs and Objects are still
// read.
TEST(CPrMgr, the_three_lists_are_found_only_in_their_order) {
  const struct {
    const char* what;
    std::string xml;
    int units, classes;
    // This counts object names as well as CKC entries, because a command's name is reserved too.
    // In order, "K" and "O" give 2; when CKCs is passed over, "O" alone gives 1.
    std::size_t ckcs;
  } cases[] = {
      {"in order", "<root><UnitTable><UnitConvertion IPUnit='A' SIUnit='B'/></UnitTable><CKCs><CKC Name='K'/></CKCs>"
                   "<Objects><Object Name='O'/></Objects></root>", 1, 1, 2},
      {"Objects before UnitTable", "<root><Objects><Object Name='O'/></Objects><UnitTable><UnitConvertion "
                                   "IPUnit='A' SIUnit='B'/></UnitTable></root>", 1, 0, 0},
      {"CKCs before UnitTable", "<root><CKCs><CKC Name='K'/></CKCs><UnitTable/><Objects><Object Name='O'/></Objects></root>",
       0, 1, 1},
      {"no UnitTable", "<root><CKCs><CKC Name='K'/></CKCs><Objects><Object Name='O'/></Objects></root>", 0, 1, 2},
      {"stray elements", "<root><Other/><UnitConvertion IPUnit='A' SIUnit='B'/><CKC Name='K'/><Object Name='Q'/>"
                         "<UnitTable><Junk/><UnitConvertion IPUnit='A' SIUnit='B'/></UnitTable><Objects><X/>"
                         "<Object Name='O'/><Property Name='P'/></Objects></root>", 1, 1, 1},
      {"a second Objects is not read", "<root><Objects><Object Name='O'/></Objects><Objects><Object Name='Q'/></Objects></root>",
       0, 1, 1},
  };
  for (const auto& c : cases) {
    CPrMgr schema;
    ASSERT_TRUE(Load(schema, c.xml)) << c.what;
    EXPECT_EQ(schema.GetUnitCount(), c.units) << c.what;
    EXPECT_EQ(schema.GetObjectClassCount(), c.classes) << c.what;
    EXPECT_EQ(schema.GetDefindedCKCs().size(), c.ckcs) << c.what;
  }
  // Two different failures: well-formed text whose root has another name, and text that breaks off
  // inside a tag.
  CPrMgr none;
  EXPECT_FALSE(Load(none, "<schema/>"));
  EXPECT_FALSE(Load(none, "<root"));
}

TEST(CPrMgr, commands_read_counts_and_flags_from_their_attributes) {
  const struct {
    const char* attributes;
    // An absent MaxCount reads as 0 and an absent MaxRepeatCount as 1. The repeat count also never
    // drops below 1 here: "0" and "-3" are whole numbers but still give 1.
    int maxCount, maxRepeat;
    // The flag is set by the word "true" in any mix of cases and by nothing else in the table.
    // "yes", "1" and " true" with its leading blank all leave it false, so the text is not
    // trimmed.
    bool required;
  } cases[] = {
      {"", 0, 1, false},
      {"MaxRepeatCount='0'", 0, 1, false},
      {"MaxRepeatCount='-3'", 0, 1, false},
      {"MaxRepeatCount='8x' MaxCount='1'", 1, 1, false}, // "8x" is no count: named, not taken
      {"MaxCount='abc'", 0, 1, false},
      {"Required='TRUE'", 0, 1, true},
      {"Required='True'", 0, 1, true},
      {"Required='yes'", 0, 1, false},
      {"Required='1'", 0, 1, false},
      {"Required=' true'", 0, 1, false},
  };
  for (const auto& c : cases) {
    CPrMgr schema;
    ASSERT_TRUE(Load(schema, ObjectsXml(std::string("<Object Name='O' ") + c.attributes + "/>")));
    const CPrObjectClass* o = schema.GetObjectClass(0);
    EXPECT_EQ(o->GetMaxCount(), c.maxCount) << c.attributes;
    EXPECT_EQ(o->GetMaxRepeatCount(), c.maxRepeat) << c.attributes;
    EXPECT_EQ(o->IsRequired(), c.required) << c.attributes;
  }
  // The same spellings on a keyword's flags.
  CPrMgr schema;
  ASSERT_TRUE(Load(schema, ObjectsXml("<Object Name='O'><Propertys><Property Name='A' Required='TRUE' Repeat='yes' "
                                      "OutputBdl='FALSE'/><Property Name='B' Required='1' OutputBdl='no'/></Propertys>"
                                      "</Object>")));
  const CPrPropertyClass* a = schema.GetObjectClass(0)->GetPropertyClass(0);
  const CPrPropertyClass* b = schema.GetObjectClass(0)->GetPropertyClass(1);
  EXPECT_TRUE(a->IsRequired());
  EXPECT_FALSE(a->IsRepeat());
  EXPECT_FALSE(a->IsOutputBdl());
  EXPECT_FALSE(b->IsRequired());
  // OutputBdl is on by default and is turned off by the word "false" alone, so "no" leaves it on.
  // Required and Repeat work the other way round: they are off until "true" is written.
  EXPECT_TRUE(b->IsOutputBdl());
}

TEST(CPrMgr, writing_the_schema_and_reading_it_again_gives_the_same_file) {
  CPrMgr schema;
  ASSERT_TRUE(Load(schema, kFullSchema));
  CMarkup first;
  ASSERT_TRUE(schema.SaveTo(first));
  CPrMgr again;
  CMarkup copy(first.GetDoc());
  ASSERT_TRUE(again.LoadFrom(copy));
  CMarkup second;
  again.SaveTo(second);
  // The second text is compared with the first written one and not with the source, because
  // writing changes the form: the CKCs list grows from the two source entries to all the reserved
  // names. Reading those back adds nothing new, so the form is stable from then on.
  EXPECT_EQ(second.GetDoc(), first.GetDoc());
  // Bounds go back in IP units; the reserved names are all written.
  const std::string doc = first.GetDoc();
  // The bounds are held in SI as 0 and 100 and turned back on writing: 0 / (5/9) + 32 = 32 and 100
  // / (5/9) + 32 = 212. Writing the held values would make the next load convert them twice.
  EXPECT_NE(doc.find("Minimum=\"32\""), std::string::npos) << doc;
  EXPECT_NE(doc.find("MaximumL=\"212\""), std::string::npos);
  EXPECT_NE(doc.find("<CKC Name=\"PLANT-PARAMETERS\""), std::string::npos);
  EXPECT_EQ(doc.find("TrueName=\"PLANT"), std::string::npos) << "an empty TrueName is not written";
  // The order of the lists is part of the format, since the reader searches forward and would miss
  // a list written too early.
  EXPECT_LT(doc.find("<UnitTable"), doc.find("<CKCs")) << doc;
  EXPECT_LT(doc.find("<CKCs"), doc.find("<Objects"));
  // A schema without reserved names writes no "CKCs".
  CPrMgr bare;
  CMarkup bareXml;
  bare.SaveTo(bareXml);
  EXPECT_EQ(bareXml.GetDoc().find("CKCs"), std::string::npos);
}

// ---- Cache file ----

class SchemaCache : public ::testing::Test {
protected:
  std::string Path(const std::string& name) const { return m_dir.Path() + name; }
  CScratchFolder m_dir;
  // The recorder lives as long as the fixture, so a check for no calls at the end of a test covers
  // every load and write before it, unless the test cleared it in between.
  MessageBoxRecorder m_boxes;
};

TEST_F(SchemaCache, write_read_and_write_again_gives_the_same_bytes) {
  CPrMgr schema;
  ASSERT_TRUE(Load(schema, kFullSchema));
  // The second argument allows messages and the third keeps a backup of the old file. A successful
  // write also makes the path the schema's file name, which the next line checks.
  ASSERT_TRUE(schema.WriteTo(Path("a.PrMgr"), true, false));
  EXPECT_EQ(schema.GetFileName(), Path("a.PrMgr"));
  CPrMgr read;
  ASSERT_TRUE(read.ReadFrom(Path("a.PrMgr"), true));
  ASSERT_TRUE(read.WriteTo(Path("b.PrMgr"), true, false));
  // Comparing whole files covers fields that no getter is asked for below: a value lost in reading
  // would be missing from the second file.
  EXPECT_EQ(Bytes(Path("a.PrMgr")), Bytes(Path("b.PrMgr")));
  EXPECT_TRUE(m_boxes.Calls().empty());
  // What was read is the schema, with its units bound again.
  const CPrPropertyClass* t = read.FindObjectClass("DAY-SCHEDULE")->FindPropertyClass("T-MAX");
  // The unit must be the one in the table of the schema that was read, not a pointer into the
  // schema that wrote the file.
  EXPECT_EQ(t->GetUnit(), read.FindUnitByIp("F"));
  // The cache holds SI values and reading it must not convert them again; a second conversion
  // would turn 0 into about -17.8.
  EXPECT_EQ(t->GetMinimum(), "0");
  EXPECT_EQ(read.GetDefindedCKCs(), schema.GetDefindedCKCs());
  EXPECT_EQ(read.FindObjectClass("DAY-SCHEDULE")->GetMaxRepeatCount(), 24);
  // The head and the two version bytes open the file.
  const std::string bytes = Bytes(Path("a.PrMgr"));
  // The first byte, 5, is the length of "PrMgr". The file version follows at offset 6 and the
  // manager record's version at offset 7, the two places that the version test below alters.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x05PrMgr\x01\x01", 8));
}

TEST_F(SchemaCache, every_cut_of_the_file_is_refused_and_leaves_the_schema_empty) {
  CPrMgr schema;
  ASSERT_TRUE(Load(schema, kFullSchema));
  ASSERT_TRUE(schema.WriteTo(Path("full.PrMgr"), false, false));
  const std::string bytes = Bytes(Path("full.PrMgr"));
  // Hundreds of small rewrites: in memory when the machine has a memory file system.
  const std::string cut = std::filesystem::is_directory("/dev/shm")
                              ? "/dev/shm/vesk-cut-" + std::to_string(::getpid()) + ".PrMgr"
                              : Path("cut.PrMgr");
  // A guard object is used because a failing ASSERT returns from the test at once; its destructor
  // removes the file on that way out too.
  struct Remove {
    std::string path;
    ~Remove() { std::remove(path.c_str()); }
  } removeCut{cut};
  // The loop starts with an empty file and stops one byte short of the whole, so the complete
  // file, which would load, is never tried.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    WritePlain(cut, bytes.substr(0, n));
    m_boxes.Clear();
    // The schema is filled first so that an empty result proves that the failed read cleared it.
    CPrMgr read; // not empty before: a name, a reserved name, a command
    read.SetName("before");
    read.AppendDefindedCKC("KEPT");
    read.AppendObjectClass();
    // Without messages the exception's own report is still shown.
    const bool show = n % 2 == 0;
    EXPECT_FALSE(read.ReadFrom(cut, show)) << n;
    EXPECT_TRUE(read.IsEmpty()) << n;
    // The exception's report always appears, and "ReadException" follows only when messages are
    // allowed, hence 2 or 1.
    ASSERT_EQ(m_boxes.Calls().size(), show ? 2u : 1u) << n;
    if (show) {
      EXPECT_EQ(m_boxes.Calls()[1].text, "ReadException");
    }
  }
}

TEST_F(SchemaCache, counts_larger_than_the_file_are_refused_before_anything_is_made) {
  // A file whose unit count says four thousand million units, with nothing behind it.
  const std::string bytes = std::string("\x05PrMgr\x01\x01\x01S", 10) + std::string("\xff\xff\xff\xff", 4);
  ASSERT_TRUE(WriteFileAtomic(Path("huge.PrMgr"), bytes));
  CPrMgr read;
  EXPECT_FALSE(read.ReadFrom(Path("huge.PrMgr"), false));
  EXPECT_TRUE(read.IsEmpty());
  ASSERT_EQ(m_boxes.Calls().size(), 1u);
  EXPECT_NE(m_boxes.Calls()[0].text.find("only"), std::string::npos) << m_boxes.Calls()[0].text;
}

TEST_F(SchemaCache, another_head_and_newer_versions_are_refused_with_their_messages) {
  CPrMgr schema;
  ASSERT_TRUE(Load(schema, kFullSchema));
  ASSERT_TRUE(schema.WriteTo(Path("good.PrMgr"), false, false));
  const std::string good = Bytes(Path("good.PrMgr"));
  const struct {
    const char* what;
    std::string bytes;
    // A single entry is the exact text expected, shown only with messages allowed. Two entries
    // mark a refusal by exception; the empty first one is a placeholder, as that report is checked
    // for a phrase instead of its full text.
    std::vector<std::string> shown; // with messages
  } cases[] = {
      {"head in capitals", "\x05PRMGR" + good.substr(6), {"不认识的文件类型"}},
      {"another file", "\x03XYZ" + good.substr(6), {"不认识的文件类型"}},
      {"file version 2", good.substr(0, 6) + "\x02" + good.substr(7), {"文件版本太新，无法读取，请升级软件"}},
      {"manager record version 2", good.substr(0, 7) + "\x02" + good.substr(8), {"", "ReadException"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteFileAtomic(Path("bad.PrMgr"), c.bytes));
    for (bool show : {true, false}) {
      m_boxes.Clear();
      CPrMgr read;
      ASSERT_TRUE(Load(read, kFullSchema));
      EXPECT_FALSE(read.ReadFrom(Path("bad.PrMgr"), show)) << c.what;
      EXPECT_TRUE(read.IsEmpty()) << c.what;
      std::vector<std::string> shown;
      for (const auto& call : m_boxes.Calls())
        shown.push_back(call.text);
      if (c.shown.size() == 2) { // the exception's report (always), then the reading's message
        ASSERT_EQ(shown.size(), show ? 2u : 1u) << c.what;
        EXPECT_NE(shown[0].find("存档版本不符"), std::string::npos) << shown[0];
        if (show) {
          EXPECT_EQ(shown[1], "ReadException");
        }
      } else {
        EXPECT_EQ(shown, show ? c.shown : std::vector<std::string>()) << c.what;
      }
    }
  }
  // A missing file: false without a message, the schema untouched.
  m_boxes.Clear();
  // A missing file is treated differently from a bad one: the schema keeps its two classes,
  // whereas a file that opens and is refused leaves it empty.
  CPrMgr kept;
  ASSERT_TRUE(Load(kept, kFullSchema));
  EXPECT_FALSE(kept.ReadFrom(Path("missing.PrMgr"), true));
  EXPECT_TRUE(m_boxes.Calls().empty());
  EXPECT_EQ(kept.GetObjectClassCount(), 2);
}

TEST_F(SchemaCache, a_backup_is_kept_only_of_a_file_that_existed) {
  CPrMgr schema;
  ASSERT_TRUE(Load(schema, kFullSchema));
  ASSERT_TRUE(schema.WriteTo(Path("s.PrMgr"), true, true));
  // A backup was asked for, but there was no earlier file to copy.
  EXPECT_FALSE(FileExists(Path("s.PrMgr.bak")));
  const std::string first = Bytes(Path("s.PrMgr"));
  schema.SetName("二");
  ASSERT_TRUE(schema.WriteTo(Path("s.PrMgr"), true, true));
  EXPECT_EQ(Bytes(Path("s.PrMgr.bak")), first);
  EXPECT_NE(Bytes(Path("s.PrMgr")), first);
  // Without keepBackup the backup stays as it was.
  schema.SetName("三");
  ASSERT_TRUE(schema.WriteTo(Path("s.PrMgr"), true, false));
  // The backup still holds the first contents and not those named "二", which this write replaced
  // without saving them.
  EXPECT_EQ(Bytes(Path("s.PrMgr.bak")), first);
  // WriteFile writes to the file name.
  CPrMgr unnamed;
  // A schema that was never written or read has no file name, so there is nowhere to write. The
  // other one took its name from WriteTo.
  EXPECT_FALSE(unnamed.WriteFile(true, false));
  EXPECT_TRUE(schema.WriteFile(false, false));
  EXPECT_TRUE(m_boxes.Calls().empty());
}

TEST_F(SchemaCache, a_file_that_cannot_be_written_leaves_the_old_one) {
  CPrMgr schema;
  ASSERT_TRUE(Load(schema, kFullSchema));
  ASSERT_TRUE(schema.WriteTo(Path("ro/s.PrMgr"), true, false) == false) << "no folder";
  EXPECT_TRUE(m_boxes.Calls().empty()) << "a file that cannot be created: no message";
  std::filesystem::create_directory(Path("ro"));
  ASSERT_TRUE(schema.WriteTo(Path("ro/s.PrMgr"), true, false));
  const std::string old = Bytes(Path("ro/s.PrMgr"));
  // The folder stays writable, and on POSIX systems that is enough to rename a new file over this
  // one. The refusal expected below therefore has to respect the permission of the file itself.
  std::filesystem::permissions(Path("ro/s.PrMgr"), std::filesystem::perms::owner_read);
  schema.SetName("新");
  EXPECT_FALSE(schema.WriteTo(Path("ro/s.PrMgr"), true, true));
  EXPECT_EQ(Bytes(Path("ro/s.PrMgr")), old);
}

TEST_F(SchemaCache, the_xml_file_is_the_master_and_the_cache_serves_when_it_cannot_be_read) {
  const std::string xmlPath = Path("SYSTEM_IDD.xml");
  const std::string cachePath = Path("SYSTEM_IDD.PrMgr");
  ASSERT_TRUE(WriteFileAtomic(xmlPath, kFullSchema));
  CPrMgr schema;
  ASSERT_TRUE(schema.LoadFromXml(xmlPath, true));
  EXPECT_EQ(schema.GetFileName(), cachePath);
  ASSERT_TRUE(FileExists(cachePath)) << "the cache is refreshed after an XML load";
  EXPECT_FALSE(FileExists(cachePath + ".bak"));

  // The XML file changes: it wins over the cache, which follows.
  std::string changed = kFullSchema;
  // The first match is the Name attribute of the root element, so the edit changes the schema's
  // name and nothing else.
  changed.replace(changed.find("测试"), std::string("测试").size(), "改");
  ASSERT_TRUE(WriteFileAtomic(xmlPath, changed));
  CPrMgr second;
  ASSERT_TRUE(second.LoadFromXml(xmlPath, true));
  EXPECT_EQ(second.GetName(), "改");
  // Reading the cache directly shows that it was rewritten; the name of the second schema alone
  // would only prove that the XML was read.
  CPrMgr fromCache;
  ASSERT_TRUE(fromCache.ReadFrom(cachePath, false));
  EXPECT_EQ(fromCache.GetName(), "改");

  // An XML file that is not well formed, or missing: the cache serves, when allowed.
  for (const char* broken : {"<root Name='x'><Objects>", "<other/>"}) {
    ASSERT_TRUE(WriteFileAtomic(xmlPath, broken));
    CPrMgr fallback;
    EXPECT_TRUE(fallback.LoadFromXml(xmlPath, true)) << broken;
    EXPECT_EQ(fallback.GetName(), "改");
    EXPECT_EQ(fallback.GetObjectClassCount(), 2);
    // The cache file is still there and readable here, so the failure shows that the second
    // argument really bars it.
    CPrMgr noCache;
    EXPECT_FALSE(noCache.LoadFromXml(xmlPath, false)) << broken;
    EXPECT_EQ(noCache.GetObjectClassCount(), 0);
  }
  std::filesystem::remove(xmlPath);
  CPrMgr missing;
  EXPECT_TRUE(missing.LoadFromXml(xmlPath, true));
  EXPECT_EQ(missing.GetFileName(), cachePath);
  std::filesystem::remove(cachePath);
  CPrMgr neither;
  EXPECT_FALSE(neither.LoadFromXml(xmlPath, true));
  EXPECT_TRUE(neither.IsEmpty());
  EXPECT_TRUE(m_boxes.Calls().empty());
}

// Both kinds of slash end a folder, whichever comes last, and only a dot behind it starts an
// extension. In "/opt/x\y.tar.xml" the folder ends at the backslash and only ".xml" is replaced,
// giving "y.tar.PrMgr". Without a dot the extension is appended, even to an empty path.
TEST(CPrMgr, file_names_cut_only_the_file_names_extension) {
  const struct {
    const char* path;
    const char* cache;
    const char* folder;
  } cases[] = {
      {"sys\\SYSTEM_IDD.xml", "sys\\SYSTEM_IDD.PrMgr", "sys\\"},
      {"C:\\a.b\\file", "C:\\a.b\\file.PrMgr", "C:\\a.b\\"}, // the folder's dot stays
      {"/opt/a.b/file", "/opt/a.b/file.PrMgr", "/opt/a.b/"},
      {"/opt/x\\y.tar.xml", "/opt/x\\y.tar.PrMgr", "/opt/x\\"},
      {"file", "file.PrMgr", ""},
      {"", ".PrMgr", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CPrMgr::GetPrMgrFileName(c.path), c.cache) << c.path;
    EXPECT_EQ(CPrMgr::GetPath(c.path), c.folder) << c.path;
  }
}

} // namespace
