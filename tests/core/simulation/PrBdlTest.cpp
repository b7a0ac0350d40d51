// PrBdlTest.cpp - the BDL text of simulation input objects and documents against golden texts
// written by hand from the language's rules (data/*.bdl), and read back by a strict reader of the
// command syntax written here apart from the writer.
#include "core/simulation/PrDocTestSchema.h"

#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/CPrObject.h"
#include "simulation/CPrObjectClass.h"
#include "simulation/CPrProperty.h"
#include "simulation/CPrPropertyClass.h"

#include "base/FileIO.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---- A reader of the command syntax ----
//
// One command:   [NAME=]COMMAND            (no blanks; a name holds none of "[](),= \t\n")
//                  KEYWORD = value         (two blanks, the keyword, " = ", the value)
//                  THRU   MON DD           (end dates: three blanks and no equals sign)
//                ..                        (terminator, followed by an empty line)
// A list value stands in parentheses; a list of more than two values continues on lines that each
// start with its comma.
struct SBdlValue {
  std::string keyword;
  std::string value; // a list without its parentheses, its pieces joined by ','
  bool list = false;
  int lines = 1;
};
struct SBdlCommand {
  std::string name;
  std::string command;
  std::vector<SBdlValue> values;
};

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}
bool IsWord(std::string_view s) {
  if (s.empty())
    return false;
  for (char c : s)
    if (!IsWordChar(c))
      return false;
  return true;
}

// Reads every command of `text`; false with the reason and the line number on the first fault.
bool ReadBdl(const std::string& text, std::vector<SBdlCommand>& commands, std::string& error) {
  if (!text.empty() && text.back() != '\n') {
    error = "the text does not end with a line feed";
    return false;
  }
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  auto fail = [&](std::size_t at, const std::string& why) {
    error = "line " + std::to_string(at + 1) + ": " + why + " [" + (at < lines.size() ? lines[at] : "") + "]";
    return false;
  };
  std::size_t i = 0;
  while (i < lines.size()) {
    SBdlCommand cmd;
    const std::string& head = lines[i];
    const std::size_t eq = head.find('=');
    cmd.command = eq == std::string::npos ? head : head.substr(eq + 1);
    if (eq != std::string::npos) {
      cmd.name = head.substr(0, eq);
      if (cmd.name.empty() || cmd.name.find_first_of("[](),= \t") != std::string::npos)
        return fail(i, "invalid name");
    }
    if (!IsWord(cmd.command) || cmd.command != AsciiUpper(cmd.command))
      return fail(i, "invalid command word");
    for (++i;; ++i) {
      if (i >= lines.size())
        return fail(i, "command without terminator");
      const std::string& line = lines[i];
      if (line == "..") {
        if (i + 1 >= lines.size() || !lines[i + 1].empty())
          return fail(i, "terminator not followed by an empty line");
        i += 2;
        break;
      }
      if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ')
        return fail(i, "keyword line not indented by two blanks");
      std::size_t k = 2;
      while (k < line.size() && line[k] != ' ')
        ++k;
      SBdlValue v;
      v.keyword = line.substr(2, k - 2);
      if (!IsWord(v.keyword))
        return fail(i, "invalid keyword");
      const char* sep = EqualsNoCase(v.keyword, "THRU") ? "   " : " = ";
      if (line.compare(k, 3, sep) != 0)
        return fail(i, "wrong separator after the keyword");
      std::string value = line.substr(k + 3);
      if (value.empty() || value[0] == ' ' || (EqualsNoCase(v.keyword, "THRU") && value.find('=') != std::string::npos))
        return fail(i, "missing value");
      if (value[0] == '(') {
        v.list = true;
        while (value.back() != ')') {
          if (++i >= lines.size() || lines[i].empty() || lines[i][0] != ',')
            return fail(i, "list not continued by a line starting with its comma");
          value += lines[i];
          ++v.lines;
        }
        value = value.substr(1, value.size() - 2);
      }
      if (value.find_first_of("()") != std::string::npos)
        return fail(i, "parenthesis inside a value");
      v.value = value;
      cmd.values.push_back(std::move(v));
    }
    commands.push_back(std::move(cmd));
  }
  return true;
}

std::size_t Pieces(const std::string& list) {
  std::size_t n = 1;
  for (char c : list)
    n += c == ',';
  return n;
}

void CollectObjects(const CPrDocNode& node, std::vector<const CPrObject*>& objects) {
  if (node.IsObject())
    objects.push_back(node.GetObject());
  for (int i = 0; i < node.GetChildCount(); ++i)
    CollectObjects(*node.GetChild(i), objects);
}

// The keyword an input reader takes a written keyword for: day schedules of the types TEMP and
// RADT give their values under the type, reset schedules their limits with the type as suffix.
std::string ReadKeyword(const CPrObject& obj, const std::string& written) {
  const std::string type = obj.GetPropertyValue("TYPE", 1);
  const std::string up = AsciiUpper(written);
  if (obj.IsEqual2Objet("DAY-SCHEDULE") && (up == "TEMP" || up == "RADT")) {
    EXPECT_EQ(written, type) << "values written under another keyword than the type";
    return "VALUES";
  }
  if (obj.IsEqual2Objet("DAY-RESET-SCH"))
    for (const char* limit : {"SUPPLY-HI", "SUPPLY-LO"}) {
      const std::string base = limit;
      if (up == base + "-TEMP" || up == base + "-RATIO") {
        EXPECT_TRUE(obj.FindProperty("TYPE", 1)) << written;
        EXPECT_EQ(up == base + "-TEMP", EqualsNoCase(type, "TEMP")) << written;
        return base;
      }
    }
  return written;
}

// Reads the document's BDL text and finds in it every object in tree order with each of its
// written values, in order.
void ExpectReadsBack(const CPrDoc& doc, const std::string& text) {
  std::vector<SBdlCommand> commands;
  std::string error;
  ASSERT_TRUE(ReadBdl(text, commands, error)) << error;
  std::vector<const CPrObject*> objects;
  CollectObjects(doc, objects);
  ASSERT_EQ(commands.size(), objects.size());
  for (std::size_t c = 0; c < objects.size(); ++c) {
    const CPrObject& obj = *objects[c];
    const SBdlCommand& cmd = commands[c];
    EXPECT_EQ(cmd.name, obj.NeedName() ? obj.GetUniqueName() : "");
    EXPECT_EQ(cmd.command, obj.GetClass().GetTrueName());
    std::size_t v = 0;
    for (int p = 0; p < obj.GetPropertyCount(); ++p) {
      const CPrProperty& prop = *obj.GetProperty(p);
      if (prop.GetValue().empty() || !prop.GetClass().IsOutputBdl())
        continue;
      ASSERT_LT(v, cmd.values.size()) << obj.GetUniqueName() << " lacks " << prop.GetClass().GetName();
      const SBdlValue& read = cmd.values[v++];
      EXPECT_EQ(ReadKeyword(obj, read.keyword), prop.GetClass().GetName()) << obj.GetUniqueName();
      EXPECT_EQ(read.value, prop.GetValue()) << obj.GetUniqueName() << " " << read.keyword;
      EXPECT_EQ(read.list, prop.GetClass().IsMultiValue()) << obj.GetUniqueName() << " " << read.keyword;
      const std::size_t pieces = Pieces(prop.GetValue());
      EXPECT_EQ(read.lines, read.list && pieces > 2 ? static_cast<int>(pieces) : 1) << read.keyword;
    }
    EXPECT_EQ(v, cmd.values.size()) << obj.GetUniqueName() << " has lines of no value";
  }
}

std::string Golden(const char* name) {
  std::string text;
  EXPECT_TRUE(ReadFileBytes(std::string((std::string(VESK_TEST_DATA_DIR) + "/simulation/data/")) + name, text)) << name;
  return text;
}

class PrBdl : public ::testing::Test {
protected:
  void SetUp() override { LoadPrDocTestSchema(m_schema); }

  // A new object of the command under a name, with values by keyword (first occurrences unless
  // the keyword repeats in the list).
  CPrObject& Make(CPrDoc& doc, const char* cls, const char* name,
                  std::initializer_list<std::pair<const char*, const char*>> values) {
    CPrObject* obj = doc.AppendNewObject(cls);
    EXPECT_NE(obj, nullptr) << cls;
    obj->SetUniqueName(name);
    std::map<std::string, int> seen;
    for (const auto& [key, value] : values)
      EXPECT_NE(obj->AssurePropertyValue(key, ++seen[key], value), nullptr) << key;
    return *obj;
  }
  static std::string Bdl(std::initializer_list<const CPrObject*> objects) {
    std::string text;
    for (const CPrObject* obj : objects)
      obj->AppendBDL(text);
    return text;
  }

  CPrMgr m_schema;
};

TEST_F(PrBdl, the_worked_day_schedule_writes_its_values_under_its_type) {
  CPrDoc doc(m_schema);
  const CPrObject& s1 = Make(doc, "DAY-SCHEDULE", "S1", {{"TYPE", "TEMP"}, {"HOURS", "1,24"}, {"VALUES", "20,22,24"}});
  EXPECT_EQ(Bdl({&s1}), Golden("day_schedule_temp.bdl"));
}

TEST_F(PrBdl, lists_of_one_and_two_pieces_stay_on_their_line_and_longer_ones_break) {
  CPrDoc doc(m_schema);
  const CPrObject& l1 = Make(doc, "SYSTEM", "L1", {{"SUPPLY-T", "0.5"}});
  const CPrObject& l2 = Make(doc, "SYSTEM", "L2", {{"SYSTEM-TYPE", "PVAVS"}, {"SUPPLY-T", "1,8"}});
  const CPrObject& l3 = Make(doc, "SYSTEM", "L3", {{"HEAT-SOURCE", "ELECTRIC"}, {"SUPPLY-T", "a,b,c"}});
  EXPECT_EQ(Bdl({&l1, &l2, &l3}), Golden("lists.bdl"));
}

TEST_F(PrBdl, end_dates_follow_thru_after_three_blanks) {
  CPrDoc doc(m_schema);
  const CPrObject& y1 = Make(doc, "SCHEDULE", "Y1",
                             {{"THRU", "JUN 30"}, {"WEEK-SCHEDULE", "W1"}, {"THRU", "DEC 31"}, {"WEEK-SCHEDULE", "W2"}});
  EXPECT_EQ(Bdl({&y1}), Golden("thru.bdl"));
}

TEST_F(PrBdl, day_and_reset_schedules_substitute_their_keywords_by_type) {
  CPrDoc doc(m_schema);
  const CPrObject& f1 = Make(doc, "DAY-SCHEDULE", "F1", {{"TYPE", "FRACTION"}, {"HOURS", "1,24"}, {"VALUES", "1"}});
  const CPrObject& r1 = Make(doc, "DAY-SCHEDULE", "R1", {{"TYPE", "RADT"}, {"HOURS", "1,24"}, {"VALUES", "18"}});
  const CPrObject& t1 = Make(doc, "DAY-SCHEDULE", "T1", {{"TYPE", "temp"}, {"HOURS", "1,24"}, {"VALUES", "26"}});
  const CPrObject& s1 = Make(doc, "DAY-RESET-SCH", "S1", {{"TYPE", "TEMP"}, {"SUPPLY-HI", "18"}, {"SUPPLY-LO", "12"}});
  const CPrObject& s2 = Make(doc, "DAY-RESET-SCH", "S2", {{"TYPE", "RATIO"}, {"SUPPLY-HI", "0.8"}, {"SUPPLY-LO", "0.2"}});
  const CPrObject& s3 = Make(doc, "DAY-RESET-SCH", "S3", {{"TYPE", "temp"}, {"SUPPLY-HI", "18"}});
  CPrObject& s4 = Make(doc, "DAY-RESET-SCH", "S4", {{"SUPPLY-HI", "18"}, {"SUPPLY-LO", "12"}});
  ASSERT_TRUE(s4.DeleteProperty("TYPE", 1));
  EXPECT_EQ(Bdl({&f1, &r1, &t1, &s1, &s2, &s3, &s4}), Golden("substitutions.bdl"));
}

TEST_F(PrBdl, a_document_writes_its_objects_in_tree_order) {
  CPrDoc doc(m_schema);
  // Made in another order than the tree holds them.
  Make(doc, "DAY-RESET-SCH", "S1", {{"TYPE", "TEMP"}});
  Make(doc, "SYSTEM-VAV", "V1", {});
  Make(doc, "WEEK-SCHEDULE", "W1", {{"DAYS", "ALL"}, {"DAY-SCHEDULE", "D1"}});
  Make(doc, "DAY-SCHEDULE", "D1", {{"HOURS", "1,24"}, {"VALUES", "1"}});
  doc.Find1StObjectByClass("SYSTEM")->SetUniqueName("A1");
  std::string text;
  doc.AppendBDL(text);
  EXPECT_EQ(text, Golden("document.bdl"));
  // The same from a copy, and text is appended to what the caller holds.
  std::string more = "$ header\n";
  CPrDoc(doc).AppendBDL(more);
  EXPECT_EQ(more, "$ header\n" + Golden("document.bdl"));
}

TEST_F(PrBdl, the_golden_texts_obey_the_command_syntax) {
  for (const char* name : {"day_schedule_temp.bdl", "lists.bdl", "thru.bdl", "substitutions.bdl", "document.bdl"}) {
    std::vector<SBdlCommand> commands;
    std::string error;
    EXPECT_TRUE(ReadBdl(Golden(name), commands, error)) << name << ": " << error;
    EXPECT_FALSE(commands.empty()) << name;
  }
}

TEST_F(PrBdl, the_reader_refuses_texts_that_break_the_syntax) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"S1=SYSTEM\n  SUPPLY-T = (1,2)\n..\n", "terminator not followed by an empty line"},
      {"S1=SYSTEM\n  SUPPLY-T = (1,2)\n", "command without terminator"},
      {"S 1=SYSTEM\n..\n\n", "invalid name"},
      {"S1=system\n..\n\n", "invalid command word"},
      {"Y1=SCHEDULE\n  THRU = DEC 31\n..\n\n", "wrong separator"},
      {"S1=SYSTEM\n  SUPPLY-T   (1,2)\n..\n\n", "wrong separator"},
      {"S1=SYSTEM\n SUPPLY-T = 1\n..\n\n", "indented"},
      {"S1=SYSTEM\n  SUPPLY-T = (1\n2\n,3)\n..\n\n", "list not continued"},
      {"S1=SYSTEM\n  SUPPLY-T = (1\n..\n\n", "list not continued"},
      {"S1=SYSTEM\n  SUPPLY-T = \n..\n\n", "missing value"},
      {"S1=SYSTEM\n..\n\nS2=SYSTEM", "line feed"},
  };
  for (const auto& c : cases) {
    std::vector<SBdlCommand> commands;
    std::string error;
    EXPECT_FALSE(ReadBdl(c.text, commands, error)) << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
  }
  std::vector<SBdlCommand> commands;
  std::string error;
  ASSERT_TRUE(ReadBdl("A=B\n  THRU   DEC 31\n  V = (1\n,\n,3)\n..\n\nC\n..\n\n", commands, error)) << error;
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].values[1].value, "1,,3");
  EXPECT_EQ(commands[0].values[1].lines, 3);
  EXPECT_EQ(commands[1].name, "");
}

// Every command of a document with values of every shape reads back as the objects hold them.
TEST_F(PrBdl, a_document_reads_back_command_by_command) {
  CPrDoc doc(m_schema);
  std::string hours24, values24;
  for (int h = 1; h <= 24; ++h) {
    hours24 += (h > 1 ? "," : "") + std::to_string(h);
    values24 += (h > 1 ? "," : "") + std::to_string(10 + h);
  }
  Make(doc, "DAY-SCHEDULE", "D-TEMP", {{"TYPE", "TEMP"}, {"HOURS", "1,8"}, {"VALUES", "18"}, {"HOURS", "9,24"},
                                       {"VALUES", "20,22"}});
  Make(doc, "DAY-SCHEDULE", "D-FRAC", {{"TYPE", "FRACTION"}, {"HOURS", "1,24"}, {"VALUES", values24.c_str()}});
  Make(doc, "DAY-SCHEDULE", "D-RADT", {{"TYPE", "RADT"}, {"HOURS", "1,24"}, {"VALUES", "1,,3"}});
  Make(doc, "WEEK-SCHEDULE", "W1", {{"DAYS", "MON,FRI"}, {"DAY-SCHEDULE", "D-TEMP"}, {"DAYS", "SAT,HOL"},
                                    {"DAY-SCHEDULE", "D-FRAC"}});
  Make(doc, "SCHEDULE", "Y1", {{"THRU", "MAY 31"}, {"WEEK-SCHEDULE", "W1"}, {"THRU", "DEC 31"}, {"WEEK-SCHEDULE", "W1"}});
  Make(doc, "SYSTEM", "S2", {{"SYSTEM-TYPE", "PVAVS"}, {"FAN-SCH", "Y1"}, {"SUPPLY-T", "12,14,16"}});
  Make(doc, "SYSTEM-VAV", "V1", {{"SYSTEM-TYPE", "PVAVS"}});
  Make(doc, "DAY-RESET-SCH", "R-TEMP", {{"TYPE", "TEMP"}, {"SUPPLY-HI", "18"}, {"SUPPLY-LO", "12"}});
  Make(doc, "DAY-RESET-SCH", "R-RATIO", {{"TYPE", "RATIO"}, {"SUPPLY-HI", "0.8"}});
  CPrObject& bare = Make(doc, "DAY-RESET-SCH", "R-BARE", {{"SUPPLY-LO", "0.1"}});
  ASSERT_TRUE(bare.DeleteProperty("TYPE", 1));
  doc.AppendNewObject("LONG-NAMED");
  doc.AppendNewObject(*doc.FindObject("SYSTEM", "S2"));

  std::string text;
  doc.AppendBDL(text);
  ExpectReadsBack(doc, text);
  // A copy writes the same commands but one: copies go through the XML form, which brings the
  // deleted TYPE of R-BARE back empty, and a reset schedule with a TYPE keyword writes its limits
  // with a suffix.
  const CPrDoc copy(doc);
  std::string copied;
  copy.AppendBDL(copied);
  std::string expected = text;
  const std::size_t at = expected.find("  SUPPLY-LO = 0.1\n");
  ASSERT_NE(at, std::string::npos);
  expected.replace(at, 11, "  SUPPLY-LO-RATIO");
  EXPECT_EQ(copied, expected);
  ExpectReadsBack(copy, copied);
}

} // namespace
