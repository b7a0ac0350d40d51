// GridRecordFile.h - the exchange files of the library browsers (materials ".mf", constructions
// ".stf"): rows of a library tree grid with their categories.
//
// Little-endian: a 32-bit count n, then n records, one per data row, each the row's tree position
// (its categories, "\"-joined) and the texts of the grid's columns in order, every one an archived
// text. A reader takes a file whole or not at all.
#pragma once

#include <string>
#include <vector>

class CSGridRow;
class TLibGrid;

struct GridRecord {
  std::string position;
  std::vector<std::string> texts; // one per column
};

// Writes the rows, each with its subtree's data rows, whole or not at all. False with the reason.
bool WriteGridRecordFile(const std::vector<CSGridRow*>& rows, const std::string& path, std::string& error);
// Reads every record of `columns` texts or none: a count beyond the bytes left, a length past the
// end or a damaged text gives false, the reason and, in `held`, the count the file claimed.
bool ReadGridRecordFile(const std::string& path, int columns, std::vector<GridRecord>& records, std::string& error,
                        int& held);
// Adds the records to the grid under their categories (made when missing); each row keeps the id
// the grid gives it (column 1 of a record is dropped). Folds the grid first and marks it modified.
// Returns the rows added.
int ImportGridRecords(TLibGrid& grid, const std::vector<GridRecord>& records);
