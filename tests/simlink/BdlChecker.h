// BdlChecker.h - a test-only reader of a whole BDL input file that finds what the DOE-2 reader
// would refuse or misread: a line over 80 characters, a command left without its "..", a name
// used before it is defined in its section, a name defined twice in a section.
//
// It reads the text the way the DOE-2 input reader does and knows nothing of the writer: "$"
// starts a comment (to the line's end), ".." ends a command, blanks, "=", "(", ")" and ","
// separate words. The three input sections (INPUT LOADS, INPUT SYSTEMS, INPUT PLANT) each have
// their own names. A command defines a name when its first word is followed by a command word
// ("NAME SPACE", "NAME = REPORT-BLOCK", "NAME=SYSTEM"). The words after the keywords that refer to
// other commands are names in use (materials are not checked: the layer lists may name materials
// of the DOE-2 library, which the file does not define). A number DOE-2 cannot read ("inf", "nan", an exponent form
// such as "1e+02") is reported wherever it stands.
#pragma once

#include "base/Text.h"
#include "base/Utf32Text.h"

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

struct BdlProblem {
  int line;
  std::string what;
};

inline std::vector<BdlProblem> CheckBdl(const std::string& text) {
  // The commands that define a named object.
  static const std::set<std::string> kDefining{
      "SCH", "SCHEDULE", "D-SCH", "DAY-SCHEDULE", "W-SCH", "WEEK-SCHEDULE", "MAT", "MATERIAL", "LA", "LAYERS",
      "CONS", "CONSTRUCTION", "GLASS-TYPE", "SPACE-CONDITIONS", "SPACE", "E-W", "EXTERIOR-WALL", "ROOF", "I-W",
      "INTERIOR-WALL", "U-W", "UNDERGROUND-WALL", "UNDERGROUND-FLOOR", "WINDOW", "DOOR", "POLYGON",
      "BUILDING-SHADE", "FIXED-SHADE", "ZONE", "ZONE-CONTROL", "ZONE-AIR", "SYSTEM", "SYSTEM-CONTROL",
      "SYSTEM-EQUIPMENT", "SYSTEM-FANS", "REPORT-BLOCK", "HOURLY-REPORT", "PLANT-EQUIPMENT", "P-E",
      "PLANT-ASSIGNMENT", "DAY-RESET-SCH"};
  // The keywords whose values name other commands (every value in their parentheses).
  static const std::set<std::string> kRefs{
      "CONSTRUCTION", "CONS", "LAYERS", "LA", "SCHEDULE", "SCH", "DAY-SCHEDULE",
      "WEEK-SCHEDULE", "SPACE-CONDITIONS", "NEXT-TO", "POLYGON", "GLASS-TYPE", "SHADING-SCHEDULE",
      "ZONE-NAMES", "SYSTEM-NAMES", "REPORT-BLOCK", "REPORT-SCHEDULE", "PEOPLE-SCHEDULE", "L-SCH",
      "LIGHTING-SCHEDULE", "E-SCH", "EQUIP-SCHEDULE", "INF-SCHEDULE", "INF-SCH", "COOL-TEMP-SCH",
      "HEAT-TEMP-SCH", "ZONE-CONTROL", "ZONE-AIR", "SYSTEM-CONTROL", "SYSTEM-EQUIPMENT", "SYSTEM-FANS",
      "HEATING-SCHEDULE", "COOLING-SCHEDULE", "FAN-SCHEDULE", "VARIABLE-TYPE"};
  // Values that are code-words, not names.
  static const std::set<std::string> kWords{"PLT-1", "BUILDING", "ALL", "WD", "WEH"};
  std::vector<BdlProblem> problems;
  std::map<std::string, int> defined; // name -> line, in the current section
  struct Word {
    std::string text;
    int line;
  };
  std::vector<Word> cmd;
  auto finish = [&](int line) {
    if (cmd.empty())
      return;
    // "INPUT LOADS" and the other section heads start a new scope of names.
    if (cmd[0].text == "INPUT") {
      defined.clear();
      cmd.clear();
      return;
    }
    size_t start = 0;
    std::string cls;
    if (cmd.size() >= 2 && kDefining.count(cmd[1].text)) {
      cls = cmd[1].text;
      start = 2;
    } else if (cmd.size() >= 3 && cmd[1].text == "=" && kDefining.count(cmd[2].text)) {
      cls = cmd[2].text;
      start = 3;
    }
    if (!cls.empty() && cls != "PLANT-ASSIGNMENT") {
      if (defined.count(cmd[0].text))
        problems.push_back({cmd[0].line, "defined twice: " + cmd[0].text});
      defined[cmd[0].text] = cmd[0].line;
    }
    // A second command inside this one: its ".." was left out.
    for (size_t i = start + 1; i + 1 < cmd.size(); ++i)
      if ((cmd[i].text == "SPACE" || cmd[i].text == "ZONE" || cmd[i].text == "SYSTEM" || cmd[i].text == "SCH" ||
           cmd[i].text == "SCHEDULE" || cmd[i].text == "HOURLY-REPORT" || cmd[i].text == "E-W") &&
          cmd[i - 1].text != "=" && cmd[i + 1].text != "=" && cmd[i - 1].text != "(" && cmd[i - 1].text != ",")
        problems.push_back({cmd[i].line, "command without \"..\" before line " + std::to_string(cmd[i].line)});
    // Names in use. A schedule's own name line ("NAME SCHEDULE THRU ...") is no reference.
    for (size_t i = start; i < cmd.size(); ++i) {
      if (!kRefs.count(cmd[i].text) || i + 1 >= cmd.size())
        continue;
      size_t j = i + 1;
      if (cmd[j].text == "=")
        ++j;
      // Schedules "THRU DEC 31 (ALL)" and the types of commands are no names.
      if (cmd[i].text == "SCHEDULE" && i == 1)
        continue;
      std::vector<std::string> names;
      if (j < cmd.size() && cmd[j].text == "(") {
        for (++j; j < cmd.size() && cmd[j].text != ")"; ++j)
          if (cmd[j].text != ",")
            names.push_back(cmd[j].text);
      } else if (j < cmd.size()) {
        names.push_back(cmd[j].text);
      }
      for (const std::string& n : names) {
        if (kWords.count(n) || (!n.empty() && (std::isdigit(static_cast<unsigned char>(n[0])) || n[0] == '-')))
          continue;
        if (!defined.count(n))
          problems.push_back({cmd[i].line, cmd[i].text + " names " + n + ", not defined before"});
      }
    }
    cmd.clear();
    (void)line;
  };
  int lineNo = 0;
  for (std::string line : Split(text, "\n")) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (Utf32FromUtf8(line).size() > 80)
      problems.push_back({lineNo, "line over 80 characters"});
    const size_t comment = line.find('$');
    if (comment != std::string::npos)
      line.erase(comment);
    std::string word;
    static const std::regex kBadNumber(R"([-+]?(inf|nan|infinity|[0-9]+(\.[0-9]*)?[eE][-+]?[0-9]+))",
                                       std::regex::icase);
    auto flush = [&] {
      if (!word.empty()) {
        if (std::regex_match(word, kBadNumber))
          problems.push_back({lineNo, "a number DOE-2 cannot read: " + word});
        cmd.push_back({word, lineNo});
      }
      word.clear();
    };
    for (size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '.' && i + 1 < line.size() && line[i + 1] == '.' && word.empty()) {
        finish(lineNo);
        ++i;
      } else if (c == ' ' || c == '\t') {
        flush();
      } else if (c == '=' || c == '(' || c == ')' || c == ',') {
        flush();
        cmd.push_back({std::string(1, c), lineNo});
      } else {
        word += c;
      }
    }
    flush();
    // "STOP" or "END" without ".." would run into the next command; they always close with it.
  }
  if (!cmd.empty())
    problems.push_back({cmd.front().line, "the last command has no \"..\""});
  return problems;
}

inline std::string ProblemsText(const std::vector<BdlProblem>& problems) {
  std::string out;
  for (const BdlProblem& p : problems)
    out += "line " + std::to_string(p.line) + ": " + p.what + "\n";
  return out;
}
