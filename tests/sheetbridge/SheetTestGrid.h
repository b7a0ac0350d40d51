// SheetTestGrid.h - small grids, lists and a recording sink for the grid export tests.
#pragma once

#include "CGridSource.h"
#include "CGridToTable.h"
#include "CListSource.h"

#include <memory>
#include <string>
#include <vector>

namespace sheettest {

// A grid row with its texts and children.
class TestRow : public CGridSourceRow {
public:
  explicit TestRow(std::vector<std::string> texts, TestRow* parent = nullptr)
      : m_texts(std::move(texts)), m_parent(parent) {}
  std::string GetText(int col) const override {
    return col >= 0 && col < static_cast<int>(m_texts.size()) ? m_texts[col] : std::string();
  }
  bool IsParentRow() const override { return !m_children.empty(); }
  bool IsChildRow() const override { return m_parent != nullptr; }
  bool IsFold() const override { return m_fold; }
  int GetChildNum() const override { return static_cast<int>(m_children.size()); }
  const CGridSourceRow* GetChildRow(int i) const override { return m_children.at(i).get(); }

  TestRow* Add(std::vector<std::string> texts) {
    m_children.push_back(std::make_unique<TestRow>(std::move(texts), this));
    return m_children.back().get();
  }
  void Fold() { m_fold = true; }
  const std::vector<std::unique_ptr<TestRow>>& Children() const { return m_children; }

private:
  std::vector<std::string> m_texts;
  TestRow* m_parent;
  std::vector<std::unique_ptr<TestRow>> m_children;
  bool m_fold = false;
};

struct TestColumn {
  std::string name;
  long width = 64;
  bool center = false;
};

// A grid whose rows are listed as the grid control shows them: each top-level row followed by its
// unfolded descendants.
class TestGrid : public CGridSource {
public:
  explicit TestGrid(std::vector<TestColumn> cols) : m_cols(std::move(cols)) {}
  TestRow* AddRoot(std::vector<std::string> texts) {
    m_roots.push_back(std::make_unique<TestRow>(std::move(texts)));
    return m_roots.back().get();
  }
  int GetRowCount() const override { return static_cast<int>(Shown().size()); }
  int GetColumnCount() const override { return static_cast<int>(m_cols.size()); }
  const CGridSourceRow* GetRow(int index) const override { return Shown().at(index); }
  std::string GetColName(int col) const override { return m_cols.at(col).name; }
  long GetColWidth(int col) const override { return m_cols.at(col).width; }
  bool IsColCenterAlign(int col) const override { return m_cols.at(col).center; }

private:
  std::vector<const TestRow*> Shown() const {
    std::vector<const TestRow*> rows;
    for (const auto& r : m_roots)
      AddShown(*r, rows);
    return rows;
  }
  static void AddShown(const TestRow& row, std::vector<const TestRow*>& rows) {
    rows.push_back(&row);
    if (!row.IsFold())
      for (const auto& c : row.Children())
        AddShown(*c, rows);
  }

  std::vector<TestColumn> m_cols;
  std::vector<std::unique_ptr<TestRow>> m_roots;
};

class TestList : public CListSource {
public:
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> items;
  int GetColumnCount() const override { return static_cast<int>(headings.size()); }
  std::string GetColumnHeading(int col) const override { return headings.at(col); }
  int GetItemCount() const override { return static_cast<int>(items.size()); }
  std::string GetItemText(int item, int sub) const override { return items.at(item).at(sub); }
};

// Records every sink call as one line of text, e.g. "value 5 2 ├ a".
class RecordingSink : public CGridToTable {
public:
  using CGridToTable::CGridToTable;
  std::vector<std::string> calls;
  void OnBeforeGet() override { calls.push_back("before"); }
  void SetCellValue(int r, int c, const std::string& t) override { Log("value", r, c, t); }
  void SetCellTextColor(int r, int c, unsigned long v) override { Log("text", r, c, Hex(v)); }
  void SetCellBackColor(int r, int c, unsigned long v) override { Log("back", r, c, Hex(v)); }
  void SetGridLine(int r, int c, int ro, int co) override {
    Log("grid", r, c, std::to_string(ro) + " " + std::to_string(co));
  }
  void SetCenterAlign(int r, int c) override { Log("center", r, c, ""); }
  void SetLeftAlign(int r, int c) override { Log("left", r, c, ""); }
  void SetColWidth(int c, long w) override { Log("width", 0, c, std::to_string(w)); }
  void OnEndGet() override { calls.push_back("end"); }

  // The calls that start with `kind`.
  std::vector<std::string> Of(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.compare(0, kind.size() + 1, kind + " ") == 0)
        out.push_back(c);
    return out;
  }

private:
  static std::string Hex(unsigned long v) {
    char buf[16];
    snprintf(buf, sizeof buf, "%06lX", v);
    return buf;
  }
  void Log(const char* kind, int r, int c, const std::string& rest) {
    calls.push_back(std::string(kind) + " " + std::to_string(r) + " " + std::to_string(c) +
                    (rest.empty() ? "" : " " + rest));
  }
};

} // namespace sheettest
