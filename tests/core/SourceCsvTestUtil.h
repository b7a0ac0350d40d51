// SourceCsvTestUtil.h - the readable sources of the shipped tables (data/sys/src/*.csv) for the
// tests that hold a shipped table against its source, and the check that a row's values stand in
// the quoted evidence of its source.
#pragma once

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using SourceCsvRow = std::map<std::string, std::string>;

inline std::string ShippedSourcePath(const std::string& name) {
  return std::string(VESK_SOURCE_DIR) + "/data/sys/src/" + name;
}

// The data rows of a shipped source: a header line, then rows; lines starting with '#' and blank
// lines are skipped; fields may be quoted ('"', a doubled quote standing for one). A row with
// another number of fields than the header fails the test.
inline std::vector<SourceCsvRow> ReadSourceRows(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(ShippedSourcePath(name), bytes)) << name;
  std::vector<SourceCsvRow> rows;
  std::vector<std::string> header;
  for (std::string line : Split(bytes, "\n")) {
    line = TrimRight(line);
    if (line.empty() || line[0] == '#')
      continue;
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
      const char ch = line[i];
      if (ch == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (ch == '"') {
        quoted = !quoted;
      } else if (ch == ',' && !quoted) {
        fields.emplace_back();
      } else {
        fields.back() += ch;
      }
    }
    if (header.empty()) {
      header = fields;
      continue;
    }
    EXPECT_EQ(fields.size(), header.size()) << name << ": " << line;
    SourceCsvRow row;
    for (size_t i = 0; i < header.size(); ++i)
      row[header[i]] = i < fields.size() ? Trim(fields[i]) : std::string();
    rows.push_back(row);
  }
  return rows;
}

// A number of a source cell; an empty or unreadable cell fails the test and reads 0.
inline double SourceNum(const std::string& text) {
  double v = 0.0;
  EXPECT_TRUE(ParseDouble(text, v)) << "not a number: \"" << text << "\"";
  return v;
}

namespace source_csv_detail {

inline std::string Digits(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9')
      out += c;
  return out;
}

// The digit strings a published table may print a value as: as written ("1.00" gives "100"),
// without trailing decimal zeros ("1"), and for a share below 1 as a percentage ("0.20" gives "20").
inline std::vector<std::string> Forms(const std::string& value) {
  std::vector<std::string> forms = {Digits(value)};
  const size_t dot = value.find('.');
  if (dot != std::string::npos) {
    std::string trimmed = value;
    while (trimmed.back() == '0')
      trimmed.pop_back();
    if (trimmed.back() == '.')
      trimmed.pop_back();
    forms.push_back(Digits(trimmed));
    double v = 0.0;
    if (ParseDouble(value, v) && v > 0.0 && v < 1.0) {
      const long percent = std::lround(v * 100.0);
      if (std::fabs(v * 100.0 - static_cast<double>(percent)) < 1e-9)
        forms.push_back(std::to_string(percent));
    }
  }
  return forms;
}

} // namespace source_csv_detail

// Whether the non-empty `values`, in their order, stand in `evidence` as the source printed them:
// the evidence is read as its digits alone (sources run numbers together or put junk between their
// digits: "0、83", "15000.79.16" for 1500 / 0.70 / 9.16), and each value must follow the previous one.
inline ::testing::AssertionResult EvidenceShows(const std::string& evidence, const std::vector<std::string>& values) {
  const std::string digits = source_csv_detail::Digits(evidence);
  size_t from = 0;
  for (const std::string& value : values) {
    if (value.empty())
      continue;
    size_t best = std::string::npos, bestLen = 0;
    for (const std::string& form : source_csv_detail::Forms(value)) {
      const size_t at = form.empty() ? std::string::npos : digits.find(form, from);
      if (at != std::string::npos && (best == std::string::npos || at < best)) {
        best = at;
        bestLen = form.size();
      }
    }
    if (best == std::string::npos)
      return ::testing::AssertionFailure() << value << " is not in the evidence \"" << evidence << "\"";
    from = best + bestLen;
  }
  return ::testing::AssertionSuccess();
}
