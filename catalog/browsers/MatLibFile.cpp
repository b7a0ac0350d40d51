// MatLibFile.cpp - material files, renumbering and carrying new material ids into constructions.
#include "browsers/MatLibFile.h"

#include "browsers/GridRecordFile.h"
#include "grids/TMatGrid.h"

#include "library/LibTablePair.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/TWorkSet.h"

#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/FileSetReplace.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "ui/MessageBoxService.h"

#include <cstdio>
#include <functional>
#include <limits>

namespace {

// Whether the table at `path` opens and can be written (no message; the writer gives its own).
bool CanWriteTable(const std::string& path, std::string& why) {
  CodeBase cb;
  XDbfTable* t = cb.Open(path);
  if (!t) {
    why = cb.GetError();
    return false;
  }
  const bool writable = !t->IsReadOnly();
  t->Close();
  if (!writable)
    why = path + ": 文件只读";
  return writable;
}

} // namespace

bool ExportMaterialFile(const std::vector<CSGridRow*>& rows, const std::string& path, std::string& error) {
  return WriteGridRecordFile(rows, path, error);
}

namespace {
// The figures a material is computed with. A conductivity of 0 would divide a layer's resistance by
// zero; the heat storage coefficient 0 stands for "computed from the others"; the colour is an
// index of the drawing's 256 colours. The heat storage computed (column 7) is shown, never read.
const std::vector<GridFigureRule>& MaterialRules() {
  constexpr double kAny = std::numeric_limits<double>::max();
  static const std::vector<GridFigureRule> rules = {
      {TMatGrid::kDensity, "密度", 0, false, kAny, false, false},
      {TMatGrid::kCond, "导热系数", 0, true, kAny, false, false},
      {TMatGrid::kSpecHeat, "比热容", 0, false, kAny, false, false},
      {TMatGrid::kHeatStore, "蓄热系数", 0, false, kAny, false, false},
      {TMatGrid::kInfi, "蒸汽渗透系数", 0, false, kAny, false, false},
      {TMatGrid::kColor, "颜色", 0, false, 255, true, true},
  };
  return rules;
}
constexpr int kMaterialColumns = 12;
} // namespace

bool OpenMaterialFile(const std::string& path, GridRecordFileReader& file, std::vector<std::string>& refused,
                      std::string& error, int& held) {
  return file.Open(path, kMaterialColumns, MaterialRules(), refused, error, held);
}

bool ReadMaterialFile(const std::string& path, std::vector<MaterialRecord>& records, std::vector<std::string>& refused,
                      std::string& error, int& held) {
  records.clear();
  GridRecordFileReader file;
  if (!OpenMaterialFile(path, file, refused, error, held))
    return false;
  file.ForEach([&records](GridRecord& r) {
    MaterialRecord rec;
    rec.position = std::move(r.position);
    for (size_t c = 0; c < rec.texts.size(); ++c)
      rec.texts[c] = std::move(r.texts[c]);
    records.push_back(std::move(rec));
  });
  return true;
}

int ImportMaterialRecords(TMatGrid& grid, const std::vector<MaterialRecord>& records) {
  std::vector<GridRecord> rows;
  rows.reserve(records.size());
  for (const MaterialRecord& rec : records)
    rows.push_back({rec.position, {rec.texts.begin(), rec.texts.end()}});
  return ImportGridRecords(grid, rows);
}

IdChanges RenumberMaterialRows(TMatGrid& grid, int start) {
  IdChanges changes;
  grid.FoldAll();
  int counter = start;
  std::function<void(CSGridRow&)> visit = [&](CSGridRow& row) {
    CSGridTreeRow* t = row.AsTreeRow();
    if (t && t->IsParentRow()) {
      for (int i = 0; i < t->GetChildNum(); ++i)
        visit(*t->GetChildRow(i));
      return;
    }
    const std::string id = StrFormat("%d", counter++);
    if (row.GetText(TMatGrid::kId) != id) {
      changes.emplace_back(row.GetText(TMatGrid::kId), id);
      row.SetText(TMatGrid::kId, id);
    }
  };
  for (int i = 0; i < grid.GetRootCount(); ++i)
    visit(*grid.GetRootRow(i));
  if (!changes.empty())
    grid.OnDataChanged();
  return changes;
}

bool CarryIdChanges(const IdChanges& changes, const std::vector<std::string>& matLibPaths, const std::string& structPath,
                    const std::string& savePath) {
  if (changes.empty())
    return true;
  if (matLibPaths.empty())
    return false;
  TWorkSet ws;
  if (!ws.m_matLib.OpenMatLib(matLibPaths[0]))
    return false;
  for (size_t i = 1; i < matLibPaths.size(); ++i)
    if (!ws.m_matLib.TItemGroup::OpenMatLib(matLibPaths[i], false, 0))
      return false;
  if (!ws.m_structLib.OpenStructLib(structPath, ws.m_matLib))
    return false;
  ws.SetupMaterialPt();
  ws.m_structLib.VisitLeaves([&](TTreeItem* item, TItemGroup*) {
    auto* st = dynamic_cast<TMatStruct*>(item);
    if (!st)
      return;
    TMatStruct::Texts t;
    st->Format(t, false);
    std::vector<std::string> parts = Split(t[5], ",", false);
    for (std::string& part : parts) {
      std::vector<std::string> fields = Split(part, "*", false);
      if (fields.size() != 3) {
        // Kept as it stands: dropping it would lose a layer of the construction.
        adsout << StrFormat("构造的做法有误！%s：%s\n", st->GetName(), part);
        continue;
      }
      for (const auto& [from, to] : changes)
        if (fields[0] == from) {
          fields[0] = to;
          break;
        }
      part = fields[0] + "*" + fields[1] + "*" + fields[2];
    }
    t[5] = Join(parts, ",");
    const std::string name = st->GetName();
    t[1] = name;
    st->Init(t);
  });
  return ws.m_structLib.Save(savePath.empty() ? structPath : savePath, false);
}

bool SaveRenumberedPair(const IdChanges& changes, const std::vector<std::string>& matLibPaths,
                        const std::string& structPath, TMatLib& matLib, const std::string& matPath,
                        const std::function<void(int step)>& afterStep) {
  std::string why;
  // The folder's writers keep out of each other's way: no other process cleans up or switches the
  // tables while this save stages and switches them.
  FolderLock lock(PathFolder(PairMatTable(structPath)), FolderLock::kWait);
  // A switch a stopped save left half done is completed first: the tables read are a pair.
  if (!FinishLibTablePair(structPath, &why) || !CanWriteTable(structPath, why) || !CanWriteTable(matPath, why)) {
    AfxMessageBox("不能保存材料库及构造库:" + why);
    return false;
  }
  if (PairMatTable(structPath) != ResolvePath(matPath)) {
    AfxMessageBox("不能保存材料库及构造库:" + matPath + " 与 " + structPath + " 不在同一文件夹");
    return false;
  }
  // What a save stopped before its switch left (the new tables written beside the old ones, parts of
  // them) goes: the old pair is whole.
  std::vector<std::string> kept;
  const std::vector<std::string> leftovers = RemoveLibTablePairLeftovers(structPath, &kept);
  if (!leftovers.empty())
    adsout << "\n 已删除上次中断的保存留下的 " << Join(leftovers, "、") << "，材料库及构造库仍是那次保存之前的。";
  if (!kept.empty())
    adsout << "\n " << Join(kept, "、") << " 不是保存时写的，已保留。";
  // Both new tables are written beside the old ones under staged names of their own (noted before
  // they are written: only what a save noted is ever removed as its leftover, and a file of the user's
  // beside the tables is neither written over nor in the way), each from a copy of its old table (a
  // table is saved into one of its own columns). A library that cannot write its table says why
  // itself.
  FileSetWriter set(LibTablePairJournal(structPath), FolderLock::kWait);
  // Stages `table` as a copy of itself that `write` then writes the new form into; false when it did
  // not stage, with a box unless the library's own writer failed (it says why itself).
  auto stage = [&](const std::string& table, const std::function<bool(const std::string& staged)>& write) {
    bool copied = false;
    const bool ok = set.Stage(
        table,
        [&](const std::string& staged, std::string& error) {
          std::string bytes;
          copied = ReadFileBytes(table, bytes, &error) && WriteFileAtomic(staged, bytes, &error);
          return copied && write(staged);
        },
        &why);
    if (!ok && !copied)
      AfxMessageBox("不能保存材料库及构造库:" + why);
    return ok;
  };
  if (!stage(PairStructTable(structPath),
             [&](const std::string& to) { return CarryIdChanges(changes, matLibPaths, structPath, to); }))
    return false; // the writer removes what it staged
  if (afterStep)
    afterStep(-2);
  // The material table: an emptied library reaches its table too.
  if (!stage(PairMatTable(structPath), [&](const std::string& to) { return matLib.TItemGroup::Save(to, true); }))
    return false;
  if (afterStep)
    afterStep(-1);
  if (!set.Commit(&why, afterStep)) {
    AfxMessageBox("不能保存材料库及构造库:" + why);
    return false;
  }
  if (matLib.GetLength() != 0)
    matLib.SetFilePath(matPath);
  return true;
}
