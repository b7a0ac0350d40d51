// TextTable.cpp - the reference tables' line reader.
#include "browsers/TextTable.h"

#include "module/LibFolders.h"

#include "cad/EdPrompts.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Turns the raw lines of a small text table into titles, widths and rows. ReadTextTable drives the
// work: ScanTextDataLines drops blanks and comments, Split cuts each remaining line into fields,
// and ToInt checks the numbers of the width line. A line that does not fit is reported through
// WarnBadTextLine and left out, and reading goes on with the next one.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b]))
    ++b;
  while (e > b && IsBlank(s[e - 1]))
    --e;
  return s.substr(b, e - b);
}

bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

bool EndsWith(const std::string& s, const char* p) {
  const std::string suffix(p);
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Works in two passes: full-width commas first become ",", then the line is cut at ",". Fields are
// not trimmed, so "a， b,,c" gives "a", " b" and "c".
std::vector<std::string> Split(const std::string& text) {
  // The full-width comma counts as a field separator too.
  static const std::string kWide = "，";
  std::string line;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, kWide.size(), kWide) == 0) {
      line += ',';
      i += kWide.size();
    } else {
      line += text[i++];
    }
  }
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t end = line.find(',', start);
    if (end == std::string::npos)
      end = line.size();
    // Dropping an empty field shifts the later ones left, so a row with a blank column comes out
    // one field short and fails the caller's count.
    if (end > start)
      fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

// Accepts whole numbers from 0 to 10000 with blanks around them; `value` is left alone on failure.
// " 12 " gives 12, while "12a" fails because strtol stops at the "a".
bool ToInt(const std::string& s, int& value) {
  const std::string t = Trim(s);
  if (t.empty())
    return false;
  // strtol sets errno on overflow but does not clear it, so an old error would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(t.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < 0 || v > 10000)
    return false;
  value = static_cast<int>(v);
  return true;
}

} // namespace

std::vector<TextDataLine> ScanTextDataLines(const std::vector<std::string>& lines) {
  std::vector<TextDataLine> data;
  bool inBlock = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Trim(lines[i]);
    // Line comments are recognised first, inside a block comment too: "// ... */" closes nothing.
    if (line.empty() || StartsWith(line, ";") || StartsWith(line, "//"))
      continue;
    if (inBlock) {
      if (EndsWith(line, "*/"))
        inBlock = false;
      continue;
    }
    if (StartsWith(line, "/*")) {
      // The opening line is skipped whole; only a later line ending with "*/" closes the block.
      inBlock = true;
      continue;
    }
    data.push_back({static_cast<int>(i + 1), line});
  }
  return data;
}

std::vector<std::string> SplitTextFields(const std::string& line) { return Split(line); }

void WarnBadTextLine(const std::string& displayName, int lineNo) {
  acutPrintf(" 警告：文件 \"%s\" 第 %d 行有错误，忽略该行！\n", displayName.c_str(), lineNo);
}

bool ReadTextTable(const std::string& path, const std::string& displayName, int headerFields, int rowFields,
                   TextTable& table) {
  table = TextTable();
  std::vector<std::string> lines;
  if (!ReadTextLines(lines, path))
    return false;
  int dataLines = 0;
  for (const TextDataLine& line : ScanTextDataLines(lines)) {
    const std::vector<std::string> fields = Split(line.text);
    // dataLines counts accepted lines only. A bad title line is therefore dropped and the next
    // data line is tried as the titles, still against `headerFields`.
    const int wanted = dataLines < 2 ? headerFields : rowFields;
    bool ok = static_cast<int>(fields.size()) == wanted;
    std::vector<int> widths;
    if (ok && dataLines == 1)
      for (const std::string& f : fields) {
        int w = 0;
        ok = ok && ToInt(f, w);
        widths.push_back(w);
      }
    if (!ok) {
      WarnBadTextLine(displayName, line.number);
      continue;
    }
    if (dataLines == 0)
      table.titles = fields;
    else if (dataLines == 1)
      table.widths = widths;
    else {
      // rows and rowLines grow together, so the same index serves both.
      table.rows.push_back(fields);
      table.rowLines.push_back(line.number);
    }
    ++dataLines;
  }
  return true;
}
