// SourceCsv.h - reads the readable UTF-8 sources of the installation's generated tables
// (data/sys/src/*.csv) for the table generators.
//
// A source is a CSV file with a header line; lines starting with '#' (the file's notes on its
// sources) and blank lines are skipped; fields may be quoted with '"' (a doubled quote inside stands
// for one). Every row holds every column of the header, trimmed, and "#line" with its line number.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

using SourceRow = std::map<std::string, std::string>;

// One CSV line into its fields.
std::vector<std::string> SplitSourceCsvLine(const std::string& line);

// The rows of the source at `path`; false with `error` ("FILE: line N: ...") when the file cannot be
// read or a row has another number of fields than the header.
bool ReadSourceCsv(const std::string& path, std::vector<SourceRow>& rows, std::string& error);

// False with `error` when the source has rows but lacks one of `columns`.
bool SourceHasColumns(const std::vector<SourceRow>& rows, const std::string& path,
                      std::initializer_list<const char*> columns, std::string& error);
