// GridRecordFile.h - the exchange files of the library browsers (materials ".mf", constructions
// ".stf"): rows of a library tree grid with their categories.
//
// Little-endian: a 32-bit count n, then n records, one per data row, each the row's tree position
// (its categories, "\"-joined) and the texts of the grid's columns in order, every one an archived
// text. A reader takes a file whole or not at all; of a whole file, a record whose figure is no
// number, or out of its range, is refused with its reason and nothing of it is taken.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CSGridRow;
class TLibGrid;

struct GridRecord {
  std::string position;
  std::vector<std::string> texts; // one per column
};

// What a column of figures must hold: a finite decimal number (blanks around it allowed) of at least
// `least` (above it when `above`), at most `most`; a whole number when `whole`; an empty text only
// when `mayBeEmpty`.
struct GridFigureRule {
  int column;
  const char* name; // in the reason, as the user knows the column
  double least;
  bool above;
  double most;
  bool whole;
  bool mayBeEmpty;
};

// Writes the rows, each with its subtree's data rows, whole or not at all. False with the reason.
bool WriteGridRecordFile(const std::vector<CSGridRow*>& rows, const std::string& path, std::string& error);
// An exchange file read a record at a time, so that importing it holds the file's bytes and one
// record beside what the grid makes of them, never a list of every record. Open reads the file and
// checks all of it: every record of `columns` texts or none - a count beyond the bytes left, a length
// past the end or a damaged text gives false, the reason and, in `held`, the count the file claimed.
// Of a file read whole, a record that breaks one of `rules` is refused, its reason in `refused`
// ("记录 3（铝）：导热系数“abc”不是数字"). ForEach then hands over the records kept, in file order.
class GridRecordFileReader {
public:
  GridRecordFileReader();
  ~GridRecordFileReader();
  GridRecordFileReader(const GridRecordFileReader&) = delete;
  GridRecordFileReader& operator=(const GridRecordFileReader&) = delete;

  bool Open(const std::string& path, int columns, const std::vector<GridFigureRule>& rules,
            std::vector<std::string>& refused, std::string& error, int& held);
  // Each record kept (`record` is the reader's; the callee may move its texts away). Nothing after
  // a failed Open.
  void ForEach(const std::function<void(GridRecord& record)>& take);

private:
  struct File;
  std::unique_ptr<File> m_file;
};

// Reads every record of `columns` texts or none into `records`, as GridRecordFileReader::Open
// checks them (the records that break a rule left out, their reasons in `refused`).
bool ReadGridRecordFile(const std::string& path, int columns, const std::vector<GridFigureRule>& rules,
                        std::vector<GridRecord>& records, std::vector<std::string>& refused, std::string& error,
                        int& held);
// The reason a record breaks a rule; empty when it keeps them all. `index` counts from 1.
std::string CheckGridRecord(const GridRecord& record, int index, const std::vector<GridFigureRule>& rules);
// Adds the records to the grid under their categories (made when missing); each row keeps the id
// the grid gives it (column 1 of a record is dropped). Folds the grid first and marks it modified.
// Returns the rows added.
int ImportGridRecords(TLibGrid& grid, const std::vector<GridRecord>& records);
// The same with the records of an opened file, taken one at a time.
int ImportGridRecords(TLibGrid& grid, GridRecordFileReader& file);
