// TItemGroupTables.cpp - TItemGroup's table files: reading and writing MATERIAL.DBF and
// STRUCTURE.DBF, and importing the older two-table construction layout.
//
// The 名称 column holds an item's group path below the root and its own name, joined by "\".
// Rows are reused in place when a tree is written back; rows the tree no longer fills are marked
// deleted, and the table is never packed here.
#include "library/TItemGroup.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"
#include "library/LibTablePair.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "settings/CEGlobalSetting.h"
#include "ui/MessageBoxService.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// Material table columns in the order of TMaterial's twelve texts; empty: not a table column.
const std::array<const char*, 12> kMatColumns = {"编号", "名称", "密度", "导热系数", "定压比热", "", "",
                                                 "填充图案", "颜色", "备注", "蓄热系数", "渗透系数"};
// Construction table columns in the order of TMatStruct's eight texts.
const std::array<const char*, 8> kStructColumns = {"编号", "名称", "传热系数", "热惰性指标",
                                                   "透光比例", "作法", "图片", "备注"};
constexpr int kHeatStoreText = 10;
// Tables of this many columns predate the heat storage column.
constexpr int kOldMatColumnCount = 12;

bool HasMatColumns(XDbfTable& t) {
  for (size_t i = 0; i < kMatColumns.size(); ++i)
    if (i != kHeatStoreText && *kMatColumns[i] && !t.GetFieldContent(kMatColumns[i]))
      return false;
  return true;
}

bool HasStructColumns(XDbfTable& t) {
  for (const char* name : kStructColumns)
    if (!t.GetFieldContent(name))
      return false;
  return true;
}

std::string LastPart(const std::string& text) { return TPath(text).GetLast(); }

std::string ColumnText(XDbfTable& t, const char* name) {
  XFieldContent* f = t.GetFieldContent(name);
  return f ? f->GetText() : std::string();
}

// True when the text fits the column (a character column holds a limited number of bytes of code
// page 936).
bool FitsColumn(const XFieldContent& f, const std::string& text) {
  std::string bytes;
  if (!Cp936FromUtf8(text, bytes))
    return false;
  return f.GetInfo().type != 'C' || static_cast<int>(bytes.size()) <= f.GetInfo().width;
}

// The message of a table that did not open: `format` with the path, then on a line of its own why
// the connection could not open it (missing, truncated, damaged, not a table).
std::string CannotOpenText(const char* format, const std::string& path, const CodeBase& cb) {
  std::string text = StrFormat(format, path);
  std::string why = cb.GetError();
  if (why.rfind(path + ": ", 0) == 0)
    why.erase(0, path.size() + 2);
  if (!why.empty())
    text += "\n" + why;
  return text;
}

// A row of a library table whose number is not one: left out of the library, and the table, the
// row (from 1) and the cell named on the command line, so that no figure is made from it.
void SayRowRefused(const char* kind, const std::string& path, const XDbfTable& t, const std::string& why) {
  adsout << "\n " << StrFormat("%s %s 第%d行未读入：%s", kind, path, t.GetRecordNo() + 1, why);
}

// One leaf's texts and the columns they go to.
struct RowTexts {
  std::string item;
  std::vector<std::pair<XFieldContent*, std::string>> cells;
};

// A switch of the folder's material and construction tables that a stopped writer left half done is
// completed before either table is read, so that the two read belong together; what a writer killed
// before its journal left (staged tables, temporary files of unfinished table saves) goes then too,
// and files of others under such names are kept and named.
void FinishTablePairFirst(const std::string& path) {
  std::string why;
  if (!FinishLibTablePair(path, &why)) {
    adsout << "\n 材料库与构造库的更换未能完成：" << why;
    return;
  }
  std::vector<std::string> kept;
  const std::vector<std::string> leftovers = RemoveLibTablePairLeftovers(path, &kept);
  if (!leftovers.empty())
    adsout << "\n 已删除上次中断的保存留下的 " << Join(leftovers, "、") << "，材料库及构造库仍是那次保存之前的。";
  if (!kept.empty())
    adsout << "\n " << Join(kept, "、") << " 不是保存时写的，已保留。";
}

} // namespace

bool TItemGroup::OpenMatLib(const std::string& path, bool clear, int libIndex) {
  FinishTablePairFirst(path);
  CodeBase cb;
  cb.SetReadOnly(true);
  XDbfTable* t = cb.Open(path);
  if (!t) {
    AfxMessageBox(CannotOpenText("不能打开材料库:%s!", path, cb));
    return false;
  }
  if (!HasMatColumns(*t)) {
    AfxMessageBox(StrFormat("非标准材料库:%s!", path));
    t->Close();
    return false;
  }
  const bool readHeatStore = t->GetFieldNum() != kOldMatColumnCount && t->GetFieldContent("蓄热系数");
  if (clear)
    Clear();
  const bool suffix = veskSet.IsSubSameNameMaterial() != 0;
  TMaterial::Texts texts;
  for (t->MoveFirst(1); !t->IsEOF(); t->MoveNext(1)) {
    if (t->IsDeleted())
      continue;
    for (size_t i = 0; i < kMatColumns.size(); ++i)
      if (*kMatColumns[i] && (i != kHeatStoreText || readHeatStore))
        texts[i] = ColumnText(*t, kMatColumns[i]);
    const std::string fullName = texts[1];
    const std::string name = LastPart(fullName);
    auto mat = std::make_unique<TMaterial>(name);
    texts[1] = name;
    std::string why;
    if (!mat->Init(texts, &why)) {
      SayRowRefused("材料库", path, *t, why);
      continue;
    }
    mat->SetLibIndex(libIndex);
    TMaterial* m = mat.get();
    if (Append(m, fullName, true)) {
      mat.release();
      if (!suffix)
        m->SetName(name);
    }
  }
  t->Close();
  return true;
}

bool TItemGroup::MakeMatLib(const std::vector<std::string>& paths) {
  Clear();
  for (size_t i = 0; i < paths.size(); ++i)
    if (!OpenMatLib(paths[i], false, static_cast<int>(i)))
      return false;
  return true;
}

bool TItemGroup::OpenStructLib(const std::string& path, TMatLib* /*matLib*/) {
  FinishTablePairFirst(path);
  CodeBase cb;
  cb.SetReadOnly(true);
  XDbfTable* t = cb.Open(path);
  if (!t) {
    AfxMessageBox(CannotOpenText("不能打开构造库:%s!", path, cb));
    return false;
  }
  if (!HasStructColumns(*t)) {
    AfxMessageBox(StrFormat("非标准构造库:%s!", path));
    t->Close();
    return false;
  }
  Clear();
  TMatStruct::Texts texts;
  for (t->MoveFirst(1); !t->IsEOF(); t->MoveNext(1)) {
    if (t->IsDeleted())
      continue;
    for (size_t i = 0; i < kStructColumns.size(); ++i)
      texts[i] = ColumnText(*t, kStructColumns[i]);
    const std::string fullName = texts[1];
    texts[1] = LastPart(fullName);
    auto st = std::make_unique<TMatStruct>(texts[1]);
    std::string why;
    if (!st->Init(texts, &why)) {
      SayRowRefused("构造库", path, *t, why);
      continue;
    }
    if (Append(st.get(), fullName, true))
      st.release();
  }
  t->Close();
  return true;
}

void TItemGroup::OpenOldLib(const std::string& structPath, const std::string& layerPath,
                            const std::string& groupName, TMatLib* /*matLib*/) {
  auto* group = new TItemGroup(groupName);
  group->SetParent(this);
  AddTail(group);
  CodeBase cb;
  cb.SetReadOnly(true);
  XDbfTable* t = cb.Open(structPath);
  if (!t) {
    AfxMessageBox(structPath);
    return;
  }
  for (t->MoveFirst(1); !t->IsEOF(); t->MoveNext(1)) {
    if (t->IsDeleted())
      continue;
    const std::string path = groupName + "\\" + ColumnText(*t, "Group_id") + "\\" + ColumnText(*t, "Cname");
    auto st = std::make_unique<TMatStruct>();
    st->Init({ColumnText(*t, "Door_id"), LastPart(path), "", "", "", "", "", ColumnText(*t, "Anotation")});
    if (Append(st.get(), path, true))
      st.release();
  }
  t->Close();
  XDbfTable* layers = cb.Open(layerPath);
  if (!layers) {
    AfxMessageBox(layerPath);
    return;
  }
  TMatStruct* current = nullptr;
  std::string previousId;
  bool first = true;
  for (layers->MoveFirst(1); !layers->IsEOF(); layers->MoveNext(1)) {
    if (layers->IsDeleted())
      continue;
    const std::string structId = ColumnText(*layers, "Struct_id");
    if (first || structId != previousId) {
      current = group->FindStructByID(structId);
      previousId = structId;
      first = false;
    }
    if (!current)
      continue;
    // A material id that is no number is kept as it stands, so that it links to no material,
    // rather than read as 0 and linked to whatever material has the id 0.
    const std::string rawId = Trim(ColumnText(*layers, "Material_i"));
    int value = 0;
    const std::string matId = ParseInt(rawId, value) ? StrFormat("%d", value) : rawId;
    // The length is whole millimetres; a fraction keeps its whole part as it always has.
    std::string why;
    const std::optional<double> length = ReadFieldNumberOrBlank("Length", ColumnText(*layers, "Length"), 0.0, &why);
    if (!length || std::fabs(*length) >= 2147483647.0) {
      SayRowRefused("构造层表", layerPath, *layers,
                    length ? FieldRefusal("Length", ColumnText(*layers, "Length"), "不是整数") : why);
      continue;
    }
    current->SetSC(1.0);
    TMatLayer layer(false);
    layer.SetMatId(matId);
    layer.SetThick(static_cast<int>(*length));
    current->GetLayers().AddTail(layer);
  }
  layers->Close();
}

bool TItemGroup::Save(const std::string& path, bool material) {
  CodeBase cb;
  XDbfTable* t = cb.Open(path);
  if (!t) {
    AfxMessageBox(CannotOpenText("不能打开材料库:%s!", path, cb));
    return false;
  }
  const bool columnsOk = material ? HasMatColumns(*t) : HasStructColumns(*t);
  if (!columnsOk) {
    // The table is left as it was, and the caller learns that nothing was saved.
    AfxMessageBox(material ? StrFormat("非标准材料库:%s! 无法保存到该文件", "MATERIAL.DBF")
                           : StrFormat("非标准构造库:%s! 无法保存到该文件", "STRUCTURE.DBF"));
    t->Close();
    return false;
  }

  // Every leaf's texts, checked against the columns before the first row changes: a text that a
  // column cannot hold whole would otherwise be cut or dropped in the saved library.
  std::vector<RowTexts> rows;
  std::string problem;
  VisitLeaves([&](TTreeItem* item, TItemGroup*) {
    RowTexts row;
    item->GetPathName2(row.item);
    if (material) {
      auto* m = dynamic_cast<TMaterial*>(item);
      if (!m)
        return;
      TMaterial::Texts texts;
      m->Format(texts, true);
      for (size_t i = 0; i < kMatColumns.size(); ++i)
        if (*kMatColumns[i])
          if (XFieldContent* f = t->GetFieldContent(kMatColumns[i]))
            row.cells.emplace_back(f, texts[i]);
    } else {
      auto* s = dynamic_cast<TMatStruct*>(item);
      if (!s)
        return;
      TMatStruct::Texts texts;
      s->Format(texts, true);
      for (size_t i = 0; i < kStructColumns.size(); ++i)
        row.cells.emplace_back(t->GetFieldContent(kStructColumns[i]), texts[i]);
    }
    for (const auto& [field, text] : row.cells)
      if (problem.empty() && !FitsColumn(*field, text))
        problem = StrFormat("%s: %s 的%s“%s”超出该列或含有无法保存的字符，未保存", path, row.item,
                            field->GetName(), text);
    rows.push_back(std::move(row));
  });
  if (!problem.empty()) {
    AfxMessageBox(problem);
    t->Close();
    return false;
  }

  t->MoveTo(0);
  for (const RowTexts& row : rows) {
    while (!t->IsEOF() && t->IsDeleted())
      t->MoveNext(0);
    if (t->IsEOF())
      t->AppendEnd();
    for (const auto& [field, text] : row.cells)
      field->SetText(text);
    t->MoveNext(0);
  }
  for (; !t->IsEOF(); t->MoveNext(0))
    t->Delete();
  if (!t->Close()) {
    AfxMessageBox(StrFormat("不能打开材料库:%s!", path));
    return false;
  }
  return true;
}
