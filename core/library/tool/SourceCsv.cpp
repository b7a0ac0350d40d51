// SourceCsv.cpp - reads the readable UTF-8 sources of the generated tables.
#include "library/tool/SourceCsv.h"

#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/Text.h"

std::vector<std::string> SplitSourceCsvLine(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

bool ReadSourceCsv(const std::string& path, std::vector<SourceRow>& rows, std::string& error) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, &error))
    return false;
  std::vector<std::string> header;
  int lineNo = 0;
  for (const std::string& raw : Split(bytes, "\n")) {
    ++lineNo;
    const std::string line = TrimRight(raw);
    if (line.empty() || line[0] == '#')
      continue;
    std::vector<std::string> fields = SplitSourceCsvLine(line);
    if (header.empty()) {
      header = std::move(fields);
      continue;
    }
    if (fields.size() != header.size()) {
      error = StrFormat("%s: line %d: %zu fields, the header has %zu", path, lineNo, fields.size(), header.size());
      return false;
    }
    SourceRow row;
    for (size_t i = 0; i < header.size(); ++i)
      row[header[i]] = Trim(fields[i]);
    row["#line"] = std::to_string(lineNo);
    rows.push_back(std::move(row));
  }
  return true;
}

bool SourceHasColumns(const std::vector<SourceRow>& rows, const std::string& path,
                      std::initializer_list<const char*> columns, std::string& error) {
  for (const char* col : columns) {
    if (!rows.empty() && !rows.front().count(col)) {
      error = path + ": no column " + col;
      return false;
    }
  }
  return true;
}
