// GridRecordFile.cpp - writing, reading and importing the rows of a library browser's exchange file.
#include "browsers/GridRecordFile.h"

#include "grids/TLibGrid.h"

#include "base/AppPaths.h"
#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <cmath>

// Turns grid rows into a counted run of archived records and back. Writing builds the whole file
// in memory before it touches the disk. Reading goes over the bytes twice: Open checks every
// record against the figure rules and notes which to keep, then ForEach rewinds and hands over
// just those. Both import forms add rows through the same helpers, so folding, bulk adding and
// refreshing happen in one order.
bool WriteGridRecordFile(const std::vector<CSGridRow*>& rows, const std::string& path, std::string& error) {
  CMemFile mem;
  {
    // The inner block destroys the archive before mem.Data() is read, so nothing is left in its
    // buffer.
    CArchive ar(&mem, CArchive::store);
    int n = 0;
    for (CSGridRow* r : rows)
      if (CSGridTreeRow* t = r->AsTreeRow())
        n += t->GetDataRowCount();
    // The count precedes the records, hence two passes over the rows with the same tree-row
    // filter.
    ar << n;
    for (CSGridRow* r : rows)
      if (CSGridTreeRow* t = r->AsTreeRow())
        t->Serialize(ar);
  }
  return WriteFileAtomic(ResolvePath(path), mem.Data(), &error);
}

// Rules are tried in order and the first one broken gives the reason, so a record yields at most
// one.
std::string CheckGridRecord(const GridRecord& record, int index, const std::vector<GridFigureRule>& rules) {
  const std::string name = record.texts.empty() ? std::string() : record.texts[0];
  for (const GridFigureRule& rule : rules) {
    // A rule for a column the record lacks is skipped, not counted as broken.
    if (rule.column < 0 || static_cast<size_t>(rule.column) >= record.texts.size())
      continue;
    const std::string& text = record.texts[static_cast<size_t>(rule.column)];
    auto reason = [&](const std::string& what) {
      return StrFormat("记录 %d（%s）：%s“%s”%s", index, name, rule.name, text, what);
    };
    if (Trim(text).empty()) {
      if (rule.mayBeEmpty)
        continue;
      return StrFormat("记录 %d（%s）：没有%s", index, name, rule.name);
    }
    double value = 0.0;
    if (!ParseDouble(text, value) || !std::isfinite(value))
      return reason("不是数字");
    if (rule.whole && value != std::floor(value))
      return reason("不是整数");
    // With `least` 0, the text "0" fails when `above` is set and passes when it is not.
    if (rule.above ? !(value > rule.least) : !(value >= rule.least))
      return reason(StrFormat(rule.above ? "应大于 %g" : "不应小于 %g", rule.least));
    if (value > rule.most)
      return reason(StrFormat("不应大于 %g", rule.most));
  }
  return {};
}

struct GridRecordFileReader::File {
  explicit File(std::string data) : bytes(std::move(data)) {}
  int columns = 0;
  // Kept after Open, because ForEach decodes the records from it again.
  CMemFile bytes;
  int count = 0;
  std::vector<bool> kept; // by record
};

// Defined here, where File is complete, as unique_ptr needs that to delete it.
GridRecordFileReader::GridRecordFileReader() = default;
GridRecordFileReader::~GridRecordFileReader() = default;

namespace {
// Reads a record at the archive's position.
void ReadRecord(CArchive& ar, int columns, GridRecord& rec) {
  ar >> rec.position;
  // The record is reused, and a callee may have moved its texts away, so the column count is
  // restored before each read.
  rec.texts.resize(static_cast<size_t>(columns));
  for (std::string& t : rec.texts)
    ar >> t;
}
} // namespace

bool GridRecordFileReader::Open(const std::string& path, int columns, const std::vector<GridFigureRule>& rules,
                                std::vector<std::string>& refused, std::string& error, int& held) {
  // Dropping the earlier file first means a failed Open leaves ForEach nothing to hand over.
  m_file.reset();
  refused.clear();
  held = 0;
  std::string bytes;
  if (!ReadFileBytes(ResolvePath(path), bytes, &error))
    return false;
  auto file = std::make_unique<File>(std::move(bytes));
  file->columns = columns;
  std::vector<std::string> reasons;
  try {
    CArchive ar(&file->bytes, CArchive::load);
    int n = 0;
    ar >> n;
    // Set before the checks, so the caller learns the claimed count even when it is rejected.
    held = n;
    if (n < 0)
      throw CArchiveException(CArchiveException::badIndex, path, "negative record count");
    // The count must fit the bytes left before anything is sized from it: the smallest record is
    // its texts, each an empty narrow text of one length byte.
    ar.CheckCount(static_cast<uint64_t>(n), static_cast<uint64_t>(columns) + 1);
    // With 12 columns the check above asked for 13 bytes a record, so 10 records need at least 130
    // left.
    file->count = n;
    file->kept.assign(static_cast<size_t>(n), false);
    GridRecord rec;
    for (int i = 0; i < n; ++i) {
      ReadRecord(ar, columns, rec);
      std::string why = CheckGridRecord(rec, i + 1, rules);
      // A broken rule does not stop the loop; only an archive error rejects the whole file.
      if (why.empty())
        file->kept[static_cast<size_t>(i)] = true;
      else
        reasons.push_back(std::move(why));
    }
  } catch (const CArchiveException& e) {
    error = path + ": " + (e.m_cause == CArchiveException::endOfFile ? "文件不完整" : "文件已损坏");
    return false;
  }
  // Reasons and file are handed over only once every record has been read.
  refused = std::move(reasons);
  m_file = std::move(file);
  return true;
}

void GridRecordFileReader::ForEach(const std::function<void(GridRecord& record)>& take) {
  if (!m_file)
    return;
  File& f = *m_file;
  f.bytes.SeekToBegin();
  // The file was read whole once: it reads the same way again.
  CArchive ar(&f.bytes, CArchive::load);
  // Read just to move past the count; the loop uses the one Open checked.
  int n = 0;
  ar >> n;
  GridRecord rec;
  for (int i = 0; i < f.count; ++i) {
    // Refused records are read too: their length varies, and the next record starts where this one
    // ends.
    ReadRecord(ar, f.columns, rec);
    if (f.kept[static_cast<size_t>(i)])
      take(rec);
  }
}

bool ReadGridRecordFile(const std::string& path, int columns, const std::vector<GridFigureRule>& rules,
                        std::vector<GridRecord>& records, std::vector<std::string>& refused, std::string& error,
                        int& held) {
  records.clear();
  GridRecordFileReader file;
  if (!file.Open(path, columns, rules, refused, error, held))
    return false;
  file.ForEach([&records](GridRecord& r) { records.push_back(std::move(r)); });
  return true;
}

namespace {
// Adds one record as a row under its categories; false when the grid made none.
bool AddRecord(TLibGrid& grid, const GridRecord& rec) {
  if (rec.texts.empty())
    return false;
  // Texts {"A", "17", "2700"} make a row named "A" with "2700" in column 2; the "17" is dropped.
  CSGridTreeRow* row = grid.CreateTreeItem(rec.position, rec.texts[0]);
  if (!row)
    return false;
  // Column 1 keeps the id the grid gave the new row.
  for (size_t c = 2; c < rec.texts.size(); ++c)
    row->SetText(static_cast<int>(c), rec.texts[c]);
  return true;
}

int Import(TLibGrid& grid, const std::function<int()>& addAll) {
  grid.FoldAll();
  // Lives until the function returns, so it spans the adding, the refresh and the change notice.
  const TLibGrid::BulkAdd bulk(grid);
  const int added = addAll();
  grid.Refresh();
  grid.OnDataChanged();
  return added;
}
} // namespace

int ImportGridRecords(TLibGrid& grid, const std::vector<GridRecord>& records) {
  return Import(grid, [&] {
    int added = 0;
    for (const GridRecord& rec : records)
      added += AddRecord(grid, rec) ? 1 : 0;
    return added;
  });
}

// Each record goes into the grid before the next is decoded. A reader without an opened file adds
// 0 rows, yet the grid is still folded and told of a change.
int ImportGridRecords(TLibGrid& grid, GridRecordFileReader& file) {
  return Import(grid, [&] {
    int added = 0;
    file.ForEach([&](GridRecord& rec) { added += AddRecord(grid, rec) ? 1 : 0; });
    return added;
  });
}
