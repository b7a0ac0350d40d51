// LibraryTestUtil.h - helpers of the library tests: materials and constructions in one line, small
// dBase tables in the temporary folder, and the shipped starter library.
#pragma once

#include "base/FileIO.h"
#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// A material with the values the thermal tests need (S computed from the others).
inline TMaterial* MakeMat(const std::string& id, const std::string& name, double density, double lambda,
                          double c = 1050.0, double mu = 0.0) {
  auto* m = new TMaterial(name);
  m->SetId(id);
  m->SetDensity(density);
  m->SetConductivity(lambda);
  m->SetSpecificHeat(c);
  m->SetHeatStoreCoef(m->CalcHeatStoreCoef());
  m->SetInfiltrate(mu);
  return m;
}

inline TMatStruct* MakeStruct(const std::string& id, const std::string& name, const std::string& makeUp,
                              const std::string& usage = {}) {
  auto* s = new TMatStruct(name);
  s->SetIdText(id);
  s->GetLayers().Init(makeUp);
  s->SetUsageName(usage);
  return s;
}

using TableRow = std::map<std::string, std::string>;

// A dBase table of character columns (12 bytes, 60 for names and make-ups) in the temporary folder,
// with the given rows; rows listed in `deleted` (0-based) are marked deleted. The path, or empty.
inline std::string MakeTable(const std::vector<std::string>& columns, const std::vector<TableRow>& rows,
                             const std::vector<int>& deleted = {}) {
  std::string path = MakeTempFile("lib-", ".dbf");
  std::remove(path.c_str());
  std::vector<FieldInfo> fields;
  for (const std::string& c : columns)
    fields.push_back({c, 'C', c == "名称" || c == "作法" || c == "备注" ? 60 : 12, 0});
  CodeBase db;
  XDbfTable* t = db.Create(path, fields);
  if (!t)
    return {};
  for (size_t i = 0; i < rows.size(); ++i) {
    t->AppendEnd();
    for (const auto& [col, text] : rows[i])
      if (XFieldContent* f = t->GetFieldContent(col))
        f->SetText(text);
  }
  for (int row : deleted)
    if (t->MoveTo(row))
      t->Delete();
  return t->Close() ? path : std::string();
}

// Every row of a table (deleted ones included), as texts by column, with "*" = "1" for a deleted row.
inline std::vector<TableRow> ReadTable(const std::string& path) {
  std::vector<TableRow> rows;
  CodeBase db;
  db.SetReadOnly(true);
  XDbfTable* t = db.Open(path);
  if (!t)
    return rows;
  for (t->MoveFirst(0); !t->IsEOF(); t->MoveNext(0)) {
    TableRow row;
    for (int i = 0; i < t->GetFieldNum(); ++i)
      row[t->GetFieldContent(i)->GetName()] = t->GetFieldContent(i)->GetText();
    row["*"] = t->IsDeleted() ? "1" : "0";
    rows.push_back(row);
  }
  t->Close();
  return rows;
}

inline const std::vector<std::string>& MaterialColumns() {
  static const std::vector<std::string> cols = {"编号", "名称", "密度", "导热系数", "定压比热", "蓄热系数",
                                                "渗透系数", "填充图案", "颜色", "备注"};
  return cols;
}

inline const std::vector<std::string>& StructureColumns() {
  static const std::vector<std::string> cols = {"编号", "名称", "作法", "透光比例", "传热系数", "热惰性指标",
                                                "图片", "备注"};
  return cols;
}

// The installation data folder of the source tree (tests run with VESK_ROOT set to it).
inline std::string ShippedDataRoot() {
  return std::string(VESK_SOURCE_DIR) + "/data";
}

inline std::string ShippedLibFile(const std::string& name) { return ShippedDataRoot() + "/StrucLib/" + name; }
inline std::string SourceFile(const std::string& name) { return ShippedDataRoot() + "/sys/src/" + name; }

// A private copy of a file (the path, or empty).
inline std::string CopyToTemp(const std::string& source, const char* suffix = ".dbf") {
  std::string bytes;
  if (!ReadFileBytes(source, bytes))
    return {};
  std::string path = MakeTempFile("lib-", suffix);
  return !path.empty() && WriteFileAtomic(path, bytes) ? path : std::string();
}
