// Tests of the drawing review forms: the table interface over drawing tables, the window and
// opening tables filled from a small building, and a drawing template written here, filled through
// the back-end and inserted into the current drawing at a scripted point.
#include "forms/CAuditDoc.h"
#include "forms/CAuditDwgDoc.h"
#include "forms/CAuditSheet.h"
#include "forms/CAuditSheetFiller.h"
#include "forms/CKeyValueCache.h"
#include "forms/CRptEnergyData.h"
#include "forms/CShadeWinGroup.h"
#include "model/SCalItem.h"
#include "forms/CWinSheetFillers.h"
#include "forms/KeyFamilies.h"

#include "core/model/QuantityFixture.h"
#include "core/rules/TradeOffItemFixture.h"

#include "app/CurWorkSet.h"
#include "library/TItemGroup.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "model/ModelModes.h"
#include "library/TStructLib.h"
#include "model/SEDormer.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"
#include "draftkernel/TDbDormer.h"
#include "records/SEExtShading.h"
#include "records/SESlabShading.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "app/TextHelpers.h"
#include "rules/framework/CReportRule.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbLayerTableRecord.h"
#include "cad/AcDbMText.h"
#include "cad/AcDbText.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbSheet.h"
#include "draftkernel/TDbText.h"
#include "office/DatePicture.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Grid = std::vector<std::vector<std::string>>;

Grid Texts(const TDbSheet& sheet) {
  Grid g(static_cast<size_t>(sheet.GetRowCount()));
  for (int r = 0; r < sheet.GetRowCount(); ++r)
    for (int c = 0; c < sheet.GetColCount(); ++c)
      g[static_cast<size_t>(r)].push_back(sheet.GetText(r, c));
  return g;
}

// A sheet of `rows` rows whose first column reads `names` and whose other cells read name + column.
void InitRows(TDbSheet& sheet, const std::vector<std::string>& names, int cols) {
  ASSERT_EQ(sheet.InitSheet(static_cast<int>(names.size()), cols, 8.0, 20.0), Acad::eOk);
  for (int r = 0; r < static_cast<int>(names.size()); ++r)
    for (int c = 0; c < cols; ++c)
      sheet.SetText(r, c, c == 0 ? names[static_cast<size_t>(r)] : names[static_cast<size_t>(r)] + std::to_string(c));
}

std::vector<std::string> FirstColumn(const TDbSheet& sheet) {
  std::vector<std::string> out;
  for (int r = 0; r < sheet.GetRowCount(); ++r)
    out.push_back(sheet.GetText(r, 0));
  return out;
}

// The texts the number formatting gives.
class CRecordTable : public CDwgSheetTable {
public:
  void SetCellText(int, int, const std::string& text, bool) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

TEST(DrawingSheetTable, set_row_count_grows_shrinks_and_copies_the_template_row) {
  struct Case {
    int lastRow, templateRow, result;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {5, 2, -3, {"H", "T", "T", "T", "T", "F"}}, // grow: copies before the template row
      {2, 2, 0, {"H", "T", "F"}},                 // equal: unchanged
      {1, 2, 1, {"H", "F"}},                      // last row above: the template row goes
      {2, 0, 1, {"H", "T"}},                      // template row < 1: the row count
      {4, -1, -1, {"H", "T", "F", "F"}},          // growing from the last row
  };
  for (const Case& c : cases) {
    TDbSheet sheet;
    InitRows(sheet, {"H", "T", "F"}, 3);
    sheet.GetCell(1, 2)->SetGridStyle(4);
    CAuditSheet table(&sheet);
    EXPECT_EQ(table.SetRowCount(c.lastRow, c.templateRow, 1), c.result) << c.lastRow << "," << c.templateRow;
    EXPECT_EQ(FirstColumn(sheet), c.rows) << c.lastRow << "," << c.templateRow;
    if (c.result < 0 && c.templateRow == 2) {
      // Every new row is a copy of the template row, marks included.
      for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(sheet.GetText(r, 1), "T1") << r;
        EXPECT_EQ(sheet.GetCell(r, 2)->GetGridStyle(), 4) << r;
      }
    }
  }
}

TEST(DrawingSheetTable, cells_outside_the_table_are_not_written_and_numbers_are_formatted) {
  TDbSheet sheet;
  InitRows(sheet, {"H", "T"}, 2);
  CAuditSheet table(&sheet);
  EXPECT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.GetColCount(), 2);
  const Grid before = Texts(sheet);
  for (auto [r, c] : {std::pair{0, 1}, {1, 0}, {3, 1}, {1, 3}, {-1, 1}})
    table.SetCellText(r, c, "x", true);
  EXPECT_EQ(Texts(sheet), before);
  table.SetCellText(2, 2, "v", true);
  EXPECT_EQ(sheet.GetText(1, 1), "v");
  EXPECT_EQ(sheet.GetCell(1, 1)->GetGridStyle() & CAuditSheet::kMarkFlag, CAuditSheet::kMarkFlag);
  table.MergeCells(1, 1, 2, 1);
  ASSERT_NE(sheet.FindMerge(1, 0), nullptr);

  CRecordTable rec;
  rec.SetCellInt(1, 1, 7);
  rec.SetCellDouble(1, 1, 12.5, 3);
  rec.SetCellDouble(1, 1, 12.5, 3, false, true);
  rec.SetCellDouble(1, 1, 0.1234, 2, false, true);
  rec.SetCellDouble(1, 1, 10.0, 3);
  EXPECT_EQ(rec.texts, (std::vector<std::string>{"7", "12.500", "12.5", "0.12", "10.000"}));
}

TEST(DrawingSheetTable, opening_rows_compare_by_their_rounded_values) {
  const SOpeningRow base{"C1", "1500X1800", 2.70, 0.81, "窗1", 2.5, 0.501};
  struct Case {
    const char* what;
    SOpeningRow other;
    bool same, sameIgnoringSc;
  };
  const Case cases[] = {
      {"equal", base, true, true},
      {"SC at the third decimal", {"C1", "1500X1800", 2.70, 0.81, "窗1", 2.5, 0.502}, false, true},
      {"SC at the fourth decimal", {"C1", "1500X1800", 2.70, 0.81, "窗1", 2.5, 0.5012}, true, true},
      {"area at the second decimal", {"C1", "1500X1800", 2.74, 0.81, "窗1", 2.5, 0.501}, true, true},
      {"area at the first decimal", {"C1", "1500X1800", 2.80, 0.81, "窗1", 2.5, 0.501}, false, false},
      {"K at the third decimal", {"C1", "1500X1800", 2.70, 0.81, "窗1", 2.501, 0.501}, false, false},
      {"label", {"C2", "1500X1800", 2.70, 0.81, "窗1", 2.5, 0.501}, false, false},
      {"size", {"C1", "1800X1500", 2.70, 0.81, "窗1", 2.5, 0.501}, false, false},
      {"construction", {"C1", "1500X1800", 2.70, 0.81, "窗2", 2.5, 0.501}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base.SameAs(c.other, false), c.same) << c.what;
    EXPECT_EQ(base.SameAs(c.other, true), c.sameIgnoringSc) << c.what;
  }
}

class DrawingFormTest : public TradeOffItemFixture {
protected:
  void SetUp() override {
    TradeOffItemFixture::SetUp();
    LoadStd(1, 7);
    SEBuilding& b = m_qb.Building();
    b.SetWorkSet(&m_project.WorkSet());
    m_oldCur = GetCurWorkSet();
    SetCurWorkSet(&m_project.WorkSet());
    m_project.WorkSet().m_structLib.Clear();
    // Two window constructions of one name whose SC differ at the third decimal.
    AddStruct(11, "铝合金窗", 2.5, 0.501);
    AddStruct(12, "铝合金窗", 2.5, 0.502);
    AddStruct(13, "塑钢窗", 2.2, 0.45);
    m_s1 = m_qb.AddStorey(1);
    m_room = m_qb.AddSpace(m_s1, "办公", true, 60.0);
    m_south = m_qb.AddWall(m_s1, m_room, 0, 0, 10, 0, -1.5707963267948966, Vesk::kSouth);
    m_east = m_qb.AddWall(m_s1, m_room, 10, 0, 10, 6, 0.0, Vesk::kEast);
    GetKeyValueCache().Reset();
    ClearKeyFamilyCaches();
    office::SetClock([] { return office::CivilDate{2024, 3, 5}; });
  }
  void TearDown() override {
    office::SetClock({});
    GetKeyValueCache().Reset();
    ClearKeyFamilyCaches();
    SetCurWorkSet(m_oldCur);
    m_qb.Building().SetWorkSet(nullptr);
    TradeOffItemFixture::TearDown();
  }
  void AddStruct(int id, const char* name, double k, double sc) {
    TStructLib& lib = m_project.WorkSet().m_structLib;
    TItemGroup* grp = lib.GetStructGroup("外窗");
    if (!grp) {
      grp = new TItemGroup("外窗");
      grp->SetParent(&lib);
      lib.AddTail(grp);
    }
    auto* st = new TMatStruct(name);
    st->SetIdText(std::to_string(id));
    st->SetUValue(k);
    st->SetSC(sc);
    st->SetParent(grp);
    grp->AddTail(st);
  }
  SEWindow* AddWindow(SEWall* wall, double w, double h, int structId, const char* label) {
    SEWindow* win = m_qb.AddWindow(wall, w, h, structId);
    win->SetLabel(label);
    return win;
  }
  // The table of that layer after its filler ran over a sheet of a header and one template row.
  Grid FillLayer(const std::string& layer, int cols, const std::vector<std::string>& rows = {"头", "样"}) {
    TDbSheet sheet;
    InitRows(sheet, rows, cols);
    CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
    std::unique_ptr<CAuditSheetFiller> filler = CreateAuditSheetFiller(layer, &data);
    EXPECT_NE(filler, nullptr) << layer;
    if (filler) {
      CAuditSheet table(&sheet);
      filler->Fill(table);
    }
    return Texts(sheet);
  }

  AdsOutCapture m_out; // the run object's note that no energy results are loaded
  QuantityBuilding m_qb;
  TWorkSet* m_oldCur = nullptr;
  SEStorey* m_s1 = nullptr;
  SESpace* m_room = nullptr;
  SEWall* m_south = nullptr;
  SEWall* m_east = nullptr;
};

TEST_F(DrawingFormTest, a_building_without_windows_leaves_every_window_table_as_drawn) {
  for (const char* layer : {"门窗热工性能表", "门窗热工性能表4", "门窗热工性能表6", "天窗热工性能表", "玻璃热工性能表",
                            "外窗热工性能表-江西公建", "外窗热工性能表-福建居建", "户门热工性能表-江西居建"}) {
    TDbSheet sheet;
    InitRows(sheet, {"头", "样"}, 9);
    EXPECT_EQ(FillLayer(layer, 9), Texts(sheet)) << layer;
  }
  EXPECT_EQ(CreateAuditSheetFiller("其他表", nullptr), nullptr);
}

// A dormer's window faces up in the model but is no skylight: the skylight table of a building whose
// only roof window is a dormer's stays as drawn, as the skylight checks count no skylight.
TEST_F(DrawingFormTest, the_skylight_table_leaves_out_a_dormers_window) {
  AddStruct(21, "老虎窗", 2.7, 0.5); // the first window construction: the dormer's window takes it
  TDbDormer e;
  SetTestDormer(e, XPoint(0, 0, 0));
  auto* dormer = new SEDormer(&e, m_s1);
  m_s1->GetDormersW().Append(dormer);
  ASSERT_GT(m_qb.Building().CalWinArea(Vesk::kUp), 0.0) << "the model counts the dormer's window up";
  for (const char* layer : {"天窗热工性能表", "天窗热工性能表2", "天窗热工性能表4"}) {
    TDbSheet sheet;
    InitRows(sheet, {"头", "样"}, 6);
    EXPECT_EQ(FillLayer(layer, 6), Texts(sheet)) << layer;
  }
}

// A window construction whose U the library does not give (0, to be entered from the product's test
// report) reads "－" in every table that shows U, never 0.000.
TEST_F(DrawingFormTest, a_window_without_a_u_value_shows_none_rather_than_zero) {
  AddStruct(14, "单框双玻窗", 0.0, 0.86);
  AddWindow(m_south, 1.5, 1.8, 14, "C1518");
  const struct {
    const char* layer;
    int cols;
    size_t uCol;
  } cases[] = {{"门窗热工性能表", 4, 1}, {"门窗热工性能表2", 5, 1}, {"门窗热工性能表4", 7, 4}, {"门窗热工性能表6", 9, 6}};
  for (const auto& c : cases) {
    const Grid grid = FillLayer(c.layer, c.cols);
    ASSERT_EQ(grid.size(), 2u) << c.layer;
    EXPECT_EQ(grid[1][c.uCol], "－") << c.layer;
  }
}

TEST_F(DrawingFormTest, window_tables_list_constructions_and_opening_tables_distinct_openings) {
  AddWindow(m_south, 1.5, 1.8, 11, "C1518");
  AddWindow(m_south, 1.5, 1.8, 12, "C1518");
  AddWindow(m_east, 1.2, 1.5, 13, "C1215");

  const Grid perf = FillLayer("门窗热工性能表", 4);
  ASSERT_EQ(perf.size(), 4u) << "header and three constructions";
  EXPECT_EQ(perf[1], (std::vector<std::string>{"铝合金窗", "2.500", "0.501", "1.000"}));
  EXPECT_EQ(perf[2], (std::vector<std::string>{"铝合金窗", "2.500", "0.502", "1.000"}));
  EXPECT_EQ(perf[3], (std::vector<std::string>{"塑钢窗", "2.200", "0.450", "1.000"}));
  // Three columns: no transmittance.
  EXPECT_EQ(FillLayer("门窗热工性能表", 3)[3], (std::vector<std::string>{"塑钢窗", "2.200", "0.450"}));

  const Grid by4 = FillLayer("门窗热工性能表4", 7);
  ASSERT_EQ(by4.size(), 4u);
  EXPECT_EQ(by4[3][0], "塑钢窗");
  EXPECT_EQ(by4[3][2], "样2") << "column 3 stays as in the template";
  EXPECT_EQ(by4[3][5], "东");
  EXPECT_EQ(by4[3][6], "1.80");

  // Layout 6 names the group once over its run; layout 8 on every row.
  TDbSheet six;
  InitRows(six, {"头", "样"}, 9);
  {
    CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
    CAuditSheet table(&six);
    CreateAuditSheetFiller("门窗热工性能表6", &data)->Fill(table);
  }
  ASSERT_EQ(six.GetRowCount(), 4);
  EXPECT_EQ(six.GetText(1, 0), "外窗");
  EXPECT_EQ(six.GetText(2, 0), "样");
  const TDbSheet::Merge* merge = six.FindMerge(3, 0);
  ASSERT_NE(merge, nullptr);
  EXPECT_EQ(six.FindMerge(1, 0), merge);
  const Grid eight = FillLayer("门窗热工性能表8", 9);
  EXPECT_EQ(eight[2][0], "外窗");
  EXPECT_EQ(eight[3][2], "塑钢窗");

  // The two C1518 differ in SC at the third decimal only: two rows with SC compared, one without.
  const Grid pub = FillLayer("外窗热工性能表-江西公建", 9, {"样"});
  ASSERT_EQ(pub.size(), 3u);
  EXPECT_EQ(pub[0], (std::vector<std::string>{"C1518", "1500X1800", "样2", "2.7", "0.8", "铝合金窗", "样6", "2.500", "0.501"}));
  EXPECT_EQ(pub[1][8], "0.502");
  EXPECT_EQ(pub[2][1], "1200X1500");
  const Grid home = FillLayer("外窗热工性能表-江西居建", 8, {"样"});
  ASSERT_EQ(home.size(), 2u);
  EXPECT_EQ(home[0], (std::vector<std::string>{"外窗", "C1518", "1500X1800", "2.7", "0.8", "样5", "2.500", "0.501"}));
  EXPECT_EQ(FillLayer("外窗热工性能表-福建居建", 8, {"样"}), home);
  // No doors: the door tables stay as drawn.
  EXPECT_EQ(FillLayer("外门热工性能表-江西公建", 9, {"样"}).size(), 1u);
  EXPECT_EQ(FillLayer("幕墙热工性能表-江西公建", 9, {"样"})[0][0], "样");
}

// A drawing template: fields on "报审表属性", tables on listed layers and one on another layer.
class DrawingTemplateTest : public DrawingFormTest {
protected:
  void SetUp() override {
    DrawingFormTest::SetUp();
    m_previous = acDocManager->curDocument();
    ASSERT_NE(acDocManager->newDocument(), nullptr);
    m_path = m_project.Folder() + "审查表.dwx";
    WriteTemplate(m_path);
  }
  void TearDown() override {
    acDocManager->closeDocument(acDocManager->curDocument());
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
    DrawingFormTest::TearDown();
  }
  static AcDbObjectId Add(AcDbDatabase& db, AcDbEntity* ent, const char* layer) {
    ent->setLayer(AssureLayer(layer, 0, &db));
    return AddToModelSpace(ent, 1, &db);
  }
  static void AddText(AcDbDatabase& db, const char* text, double x, double y) {
    Add(db, new AcDbText(AcGePoint3d(x, y, 0), text, AcDbObjectId(), 3.5), CAuditDwgDoc::kFieldLayer);
  }
  static void AddMText(AcDbDatabase& db, const char* text, double x, double y) {
    auto* m = new AcDbMText;
    m->setLocation(AcGePoint3d(x, y, 0));
    m->setContents(text);
    Add(db, m, CAuditDwgDoc::kFieldLayer);
  }
  static void AddSheet(AcDbDatabase& db, const char* layer, int cols, double y) {
    auto* s = new TDbSheet;
    InitRows(*s, {"头", "样"}, cols);
    s->SetInsertPoint(XPoint(0, y));
    Add(db, s, layer);
  }
  void WriteTemplate(const std::string& path) {
    AcDbDatabase db(true, true);
    AddText(db, "工程名称", 10, 10);
    AddMText(db, "工程名称", 10, 20);
    AddMText(db, "设计说明", 10, 30);
    auto* dk = new TDbText;
    dk->SetText("建设单位");
    Add(db, dk, CAuditDwgDoc::kFieldLayer);
    AddText(db, "日期", 10, 40);
    AddMText(db, "日期", 10, 50);
    AddText(db, "备注", 10, 60);
    AddText(db, "结论", 10, 70);
    Add(db, new AcDbText(AcGePoint3d(0, 0, 0), "标题", AcDbObjectId(), 5.0), "0");
    AddSheet(db, "外窗热工性能表-江西居建", 8, 100);
    AddSheet(db, "外窗热工性能表-福建居建", 8, 200);
    AddSheet(db, "门窗热工性能表", 4, 300);
    AddSheet(db, "其他表", 4, 400);
    ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  }
  // Entities of a database's model space by their kind.
  template <class T> static std::vector<T*> Opened(AcDbDatabase* db, std::vector<AcDbObjectId>& ids) {
    std::vector<T*> out;
    for (const AcDbObjectId& id : db->objectIds()) {
      AcDbEntity* ent = nullptr;
      if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk)
        continue;
      if (T* t = T::cast(ent)) {
        out.push_back(t);
        ids.push_back(id);
      } else {
        ent->close();
      }
    }
    return out;
  }
  static std::string LayerName(const AcDbEntity* ent) {
    AcDbObject* rec = nullptr;
    std::string name;
    if (acdbOpenAcDbObject(rec, ent->layerId(), AcDb::kForRead) == Acad::eOk) {
      if (auto* layer = AcDbLayerTableRecord::cast(rec))
        layer->getName(name);
      rec->close();
    }
    return name;
  }

  AcApDocument* m_previous = nullptr;
  std::string m_path;
};

TEST_F(DrawingTemplateTest, fields_and_tables_are_filled_and_the_form_inserted_at_the_picked_point) {
  AddWindow(m_south, 1.5, 1.8, 11, "C1518");
  AddWindow(m_south, 1.5, 1.8, 12, "C1518");
  CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
  // The standards name drawing forms ".dwg": the drawing of that name is read.
  std::unique_ptr<CAuditDoc> doc(CreateAuditDoc(m_project.Folder() + "审查表.DWG"));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->m_nKind, CAuditDoc::kDrawing);
  doc->m_pOwner = &data;
  EXPECT_EQ(doc->SetFieldValue("工程名称", "x", false), 0) << "no field is known before the names are listed";
  std::vector<std::string> names;
  doc->GetFieldNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"工程名称", "工程名称", "设计说明", "建设单位", "日期", "日期", "备注", "结论"}));
  EXPECT_EQ(doc->SetFieldValue("工程名称", "某办公楼", false), 1);
  EXPECT_EQ(doc->SetFieldValue("设计说明", "第一行\r\n第二行", false), 1);
  EXPECT_EQ(doc->SetFieldValue("建设单位", "某公司", true), 1);
  EXPECT_EQ(doc->SetFieldValue("备注", "", false), 1);
  EXPECT_EQ(doc->SetFieldValue("结论", "不满足", true), 1);
  EXPECT_EQ(doc->SetFieldValue("无此字段", "v", false), 0);
  EXPECT_EQ(doc->SetDateField("日期", "yyyy'年'M'月'd'日'"), 1);
  EXPECT_EQ(doc->SetDateField("无此字段", ""), 0);

  AcDbDatabase* target = curDoc()->database();
  const size_t before = target->objectIds().size();
  EdScriptResponder script("100,200\n");
  EdResponder* old = EdSetResponder(&script);
  doc->Finish();
  EdSetResponder(old);
  doc.reset();
  ASSERT_GT(target->objectIds().size(), before);

  std::vector<AcDbObjectId> ids;
  std::vector<std::string> texts;
  for (AcDbText* t : Opened<AcDbText>(target, ids)) {
    texts.push_back(t->textStringConst());
    if (t->textStringConst() == "某办公楼") {
      EXPECT_DOUBLE_EQ(t->position().x, 110.0);
      EXPECT_DOUBLE_EQ(t->position().y, 210.0);
      EXPECT_EQ(LayerName(t), CAuditDwgDoc::kFieldLayer);
    }
    if (t->textStringConst() == "不满足") {
      EXPECT_EQ(t->colorIndex(), 1);
    }
    t->close();
  }
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"2024年03月05日", "不满足", "某办公楼", "标题"})) << "the empty value erased 备注";
  std::vector<std::string> mtexts;
  for (AcDbMText* m : Opened<AcDbMText>(target, ids)) {
    mtexts.push_back(m->contentsConst());
    m->close();
  }
  std::sort(mtexts.begin(), mtexts.end());
  EXPECT_EQ(mtexts, (std::vector<std::string>{"日期", "某办公楼", "第一行\\P第二行"})) << "a multiline date field keeps its text";
  for (TDbText* t : Opened<TDbText>(target, ids)) {
    EXPECT_EQ(t->GetText(), "某公司");
    EXPECT_EQ(t->colorIndex(), 1);
    t->close();
  }
  std::map<std::string, Grid> tables;
  for (TDbSheet* s : Opened<TDbSheet>(target, ids)) {
    tables[LayerName(s)] = Texts(*s);
    s->close();
  }
  ASSERT_EQ(tables.size(), 4u);
  // Opening rows start at row 1: the one distinct window over the first row, the second as drawn.
  ASSERT_EQ(tables["外窗热工性能表-江西居建"].size(), 2u);
  EXPECT_EQ(tables["外窗热工性能表-江西居建"][1][0], "样");
  EXPECT_EQ(tables["外窗热工性能表-江西居建"][0][1], "C1518");
  EXPECT_EQ(tables["外窗热工性能表-福建居建"], tables["外窗热工性能表-江西居建"]);
  EXPECT_EQ(tables["门窗热工性能表"].size(), 3u);
  EXPECT_EQ(tables["其他表"], (Grid{{"头", "头1", "头2", "头3"}, {"样", "样1", "样2", "样3"}})) << "an unlisted layer stays as drawn";
}

TEST_F(DrawingTemplateTest, quiet_fill_stores_into_the_cache_and_leaves_the_drawing_alone) {
  GetKeyValueCache().SetQuiet(true);
  std::unique_ptr<CAuditDoc> doc(CreateAuditDoc(m_path));
  ASSERT_NE(doc, nullptr);
  std::vector<std::string> names;
  doc->GetFieldNames(names);
  EXPECT_EQ(doc->SetFieldValue("工程名称", "某办公楼", false), 1);
  EXPECT_EQ(doc->SetDateField("日期", ""), 1);
  EXPECT_EQ(doc->SetFieldValue("不在模板中", "v", false), 1);
  AcDbDatabase* target = curDoc()->database();
  const size_t before = target->objectIds().size();
  EdScriptResponder script("");
  EdResponder* old = EdSetResponder(&script);
  EdResetRanOut();
  doc->Finish();
  EXPECT_FALSE(EdInputRanOut()) << "no point is asked";
  EdSetResponder(old);
  EXPECT_EQ(target->objectIds().size(), before);
  for (auto [field, want] : {std::pair{"工程名称", "某办公楼"}, {"日期", "2024年03月05日"}, {"不在模板中", "v"}}) {
    std::string value;
    EXPECT_TRUE(GetKeyValueCache().GetValue(field, value)) << field;
    EXPECT_EQ(value, want) << field;
  }
}

TEST_F(DrawingTemplateTest, a_cancelled_point_or_an_unreadable_template_inserts_nothing) {
  {
    std::unique_ptr<CAuditDoc> doc(CreateAuditDoc(m_path));
    ASSERT_NE(doc, nullptr);
    AcDbDatabase* target = curDoc()->database();
    const size_t before = target->objectIds().size();
    EdScriptResponder script("^C\n");
    EdResponder* old = EdSetResponder(&script);
    doc->Finish();
    EdSetResponder(old);
    EXPECT_EQ(target->objectIds().size(), before);
  }
  const std::string bad = m_project.Folder() + "坏.dwx";
  {
    FILE* f = std::fopen(bad.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a drawing", f);
    std::fclose(f);
  }
  EXPECT_EQ(CreateAuditDoc(bad), nullptr);
  EXPECT_EQ(CreateAuditDoc(m_project.Folder() + "无.dwt"), nullptr);
  // A template without the field layer: no names, tables as drawn.
  AcDbDatabase db(true, true);
  AddSheet(db, "门窗热工性能表", 4, 0);
  const std::string plain = m_project.Folder() + "无字段.dwx";
  ASSERT_EQ(db.saveAs(plain.c_str()), Acad::eOk);
  AddWindow(m_south, 1.5, 1.8, 11, "C1518");
  CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
  CAuditDwgDoc doc;
  doc.m_pOwner = &data;
  ASSERT_TRUE(doc.Open(plain));
  std::vector<std::string> names;
  doc.GetFieldNames(names);
  EXPECT_TRUE(names.empty());
  std::vector<AcDbObjectId> ids;
  for (TDbSheet* s : Opened<TDbSheet>(&doc.SideDatabase(), ids)) {
    EXPECT_EQ(s->GetRowCount(), 2);
    s->close();
  }
  EXPECT_EQ(ids.size(), 1u);
}

} // namespace

namespace {

struct SLayerData {
  const char* name; // empty: a layer without material
  int mm;
  double lambda;
  double density;
  double s;
  double alpha;
};

// Walls of three constructions of 2, 3 and 1 layers, largest area first in that order.
class LayerTableTest : public DrawingFormTest {
protected:
  void SetUp() override {
    DrawingFormTest::SetUp();
    // R: 0.02/0.93 = 0.022 and 0.05/0.030 = 1.667.
    AddLayered(1, "砌体", "保温墙", {{"水泥砂浆", 20, 0.93, 1800, 11.37, 1.0}, {"挤塑聚苯板", 50, 0.030, 30, 0.32, 1.0}});
    // S of the block layer: 10 × 1.25 = 12.5; the middle layer has no material.
    AddLayered(2, "外墙", "砌块墙", {{"石灰砂浆", 20, 0.81, 1600, 10.07, 1.0}, {"", 10, 0, 0, 0, 1.0},
                                    {"加气砌块", 200, 0.20, 700, 10.0, 1.25}});
    // One layer of R 0.24/2.0 = 0.12: no λ repeated.
    AddLayered(3, "外墙", "混凝土墙", {{"钢筋混凝土", 240, 2.0, 2500, 17.2, 1.0}});
    m_south->SetStructId(1);
    m_east->SetStructId(2);
    SEWall* west = m_qb.AddWall(m_s1, m_room, 0, 4, 0, 0, 3.141592653589793, Vesk::kWest);
    west->SetStructId(3);
  }
  void AddLayered(int id, const char* group, const char* name, const std::vector<SLayerData>& layers) {
    TStructLib& lib = m_project.WorkSet().m_structLib;
    TItemGroup* grp = lib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&lib);
      lib.AddTail(grp);
    }
    auto* st = new TMatStruct(name);
    st->SetIdText(std::to_string(id));
    st->SetUValue(0.5 * id);
    st->SetDValue(id + 0.25);
    st->SetParent(grp);
    grp->AddTail(st);
    for (const SLayerData& l : layers) {
      TMatLayer layer;
      layer.SetThick(l.mm);
      layer.SetAdjust(l.alpha);
      if (*l.name) {
        auto& m = m_mats.emplace_back(std::make_unique<TMaterial>(l.name));
        m->SetConductivity(l.lambda);
        m->SetDensity(l.density);
        m->SetHeatStoreCoef(l.s);
        layer.SetMaterial(m.get(), false);
      }
      st->GetLayers().AddTail(layer);
    }
  }
  TDbSheet m_sheet;
  std::vector<std::unique_ptr<TMaterial>> m_mats;
};

// The merged ranges of a column, as "first-last" rows (1-based).
std::vector<std::string> MergesOf(const TDbSheet& sheet, int col) {
  std::vector<std::string> out;
  for (const TDbSheet::Merge& m : sheet.GetMerges()) {
    const int c0 = std::min(m.c1, m.c2), r0 = std::min(m.r1, m.r2), r1 = std::max(m.r1, m.r2);
    if (c0 == col - 1)
      out.push_back(std::to_string(r0 + 1) + "-" + std::to_string(r1 + 1));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(LayerTableTest, one_row_per_layer_with_the_construction_merged_over_its_rows) {
  TDbSheet sheet;
  InitRows(sheet, {"头", "样"}, 8);
  CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
  {
    CAuditSheet table(&sheet);
    CreateAuditSheetFiller("外墙热工性能计算表", &data)->Fill(table);
  }
  ASSERT_EQ(sheet.GetRowCount(), 7) << "header and 2 + 3 + 1 layers";
  EXPECT_EQ(FirstColumn(sheet), (std::vector<std::string>{"头", "砌体", "样", "外墙", "样", "样", "外墙"}));
  EXPECT_EQ(Texts(sheet)[1], (std::vector<std::string>{"砌体", "水泥砂浆", "20", "0.930", "11.370", "0.022", "0.500", "1.250"}));
  // A layer without material: thickness and R only.
  EXPECT_EQ(Texts(sheet)[4], (std::vector<std::string>{"样", "样1", "10", "样3", "样4", "0.000", "样6", "样7"}));
  for (int col : {1, 7, 8})
    EXPECT_EQ(MergesOf(sheet, col), (std::vector<std::string>{"2-3", "4-6"})) << col;
  EXPECT_TRUE(MergesOf(sheet, 2).empty());

  TDbSheet five;
  InitRows(five, {"头", "样"}, 9);
  {
    CAuditSheet table(&five);
    CreateAuditSheetFiller("外墙热工性能计算表5", &data)->Fill(table);
  }
  EXPECT_EQ(five.GetText(5, 0), "样");
  EXPECT_EQ(five.GetText(3, 0), "砌块墙");
  EXPECT_EQ(five.GetText(5, 4), "10.000") << "S / α";
  EXPECT_EQ(five.GetText(5, 5), "1.25");

  TDbSheet four;
  InitRows(four, {"头", "样"}, 12);
  {
    CAuditSheet table(&four);
    CreateAuditSheetFiller("外墙热工性能计算表4", &data)->Fill(table);
  }
  std::vector<std::string> col12;
  for (int r = 1; r < four.GetRowCount(); ++r)
    col12.push_back(four.GetText(r, 11));
  // The block's R is 0.2/(0.2 × 1.25) = 0.8; the concrete's 0.12 is its largest but not above 0.15.
  EXPECT_EQ(col12, (std::vector<std::string>{"样11", "0.030", "样11", "样11", "0.200", "样11"}))
      << "λ again on the largest-R layer above 0.15 only";
  EXPECT_EQ(four.GetText(1, 10), "南");
  EXPECT_EQ(four.GetText(2, 7), "1.67") << "R to 2 decimals";
}

TEST_F(LayerTableTest, layout_8_orders_groups_by_descending_code_page_bytes_keeping_area_order) {
  TDbSheet sheet;
  InitRows(sheet, {"头", "样"}, 12);
  CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
  {
    CAuditSheet table(&sheet);
    CreateAuditSheetFiller("外墙热工性能计算表8", &data)->Fill(table);
  }
  ASSERT_EQ(sheet.GetRowCount(), 7);
  // "外墙" (CD E2 C7 BD) before "砌体" (C6 F6 CC E5) whatever the areas; inside "外墙" the larger first.
  std::vector<std::string> names;
  for (int r = 1; r < 7; ++r)
    names.push_back(sheet.GetText(r, 0) + "|" + sheet.GetText(r, 1));
  EXPECT_EQ(names, (std::vector<std::string>{"外墙|砌块墙", "样|样1", "样|样1", "样|混凝土墙", "砌体|保温墙", "样|样1"}));
  EXPECT_EQ(MergesOf(sheet, 1), (std::vector<std::string>{"2-5", "6-7"})) << "one run per group";
  EXPECT_EQ(sheet.GetText(3, 5), "0.250") << "λ·α";
}

TEST_F(LayerTableTest, the_bay_slab_mode_is_restored_after_the_roof_tables) {
  g_iBaySlabMode = 2;
  CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
  for (const char* layer : {"屋面热工性能计算表", "屋面热工性能计算表7", "外围护结构构造及热工性能参数表GX"}) {
    TDbSheet sheet;
    InitRows(sheet, {"头", "样"}, 12);
    CAuditSheet table(&sheet);
    CreateAuditSheetFiller(layer, &data)->Fill(table);
    EXPECT_EQ(g_iBaySlabMode, 2) << layer;
  }
  g_iBaySlabMode = 0;
}

} // namespace

namespace {

// North windows of one label on storeys 2 and 5 and an east window under an overhang.
class ShadeTableTest : public DrawingFormTest {
protected:
  void SetUp() override {
    DrawingFormTest::SetUp();
    m_weight = CVesStdSetting::g_stdSet.GetScWeight(CVesStdSetting::W_NORTH);
    m_scaled = CVesStdSetting::g_stdSet.GetUseScaleArea();
    for (int n : {2, 5}) {
      SEStorey* s = m_qb.AddStorey(n, 1, 3.0 * (n - 1));
      SESpace* room = m_qb.AddSpace(s, "办公", true, 60.0);
      SEWall* north = m_qb.AddWall(s, room, 10, 6, 0, 6, 1.5707963267948966, Vesk::kNorth);
      AddWindow(north, 1.5, 1.8, 13, "C1518");
    }
  }
  void TearDown() override {
    CVesStdSetting::g_stdSet.SetScWeight(CVesStdSetting::W_NORTH, m_weight);
    CVesStdSetting::g_stdSet.SetUseScaleArea(m_scaled);
    DrawingFormTest::TearDown();
  }
  Grid FillShade(const char* layer, int rows, int cols) {
    TDbSheet sheet;
    std::vector<std::string> names;
    for (int r = 0; r < rows; ++r)
      names.push_back("r" + std::to_string(r));
    InitRows(sheet, names, cols);
    CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
    std::unique_ptr<CAuditSheetFiller> filler = CreateAuditSheetFiller(layer, &data);
    EXPECT_TRUE(filler && filler->NeedsGroups() && filler->Prepare()) << layer;
    if (filler) {
      CAuditSheet table(&sheet);
      filler->Fill(table);
    }
    return Texts(sheet);
  }
  double m_weight = 1.0;
  int m_scaled = 0;
};

// A dormer's window item (kind 7) counts on the dormer's storey; an item of another kind that is
// not an element takes no storey.
TEST_F(ShadeTableTest, a_dormer_window_takes_the_storey_of_its_dormer) {
  SEStorey* top = m_qb.AddStorey(7);
  SCalItem dormerWindow;
  dormerWindow.m_iType = 7;
  dormerWindow.m_pStorey = top;
  dormerWindow.m_dWeight = 1.08;
  const CShadeWinItem fromDormer(dormerWindow);
  EXPECT_EQ(fromDormer.m_storeys.GetDesc(), "7");
  EXPECT_EQ(fromDormer.m_nCount, top->GetStoreyCount());
  SCalItem lintel;
  lintel.m_iType = SCalItem::kLintel;
  lintel.m_pStorey = top;
  EXPECT_EQ(CShadeWinItem(lintel).m_storeys.GetDesc(), "");
}

TEST_F(ShadeTableTest, alike_windows_of_two_storeys_merge_and_the_overall_value_weights_the_orientation) {
  CShadeWinGroupList list;
  list.BuildByOrientation(m_qb.Building());
  ASSERT_EQ(list.m_groups.size(), 1u);
  const CShadeWinGroup& north = *list.m_groups[0];
  EXPECT_STREQ(north.OrientName(), "北");
  ASSERT_EQ(north.m_items.size(), 1u);
  EXPECT_EQ(north.m_items[0]->m_nCount, 2);
  EXPECT_EQ(north.m_items[0]->m_storeys.GetDesc(), "2,5");
  EXPECT_EQ(north.CountShaded(), 0);
  EXPECT_NEAR(north.m_dArea, 2 * 2.7, 1e-9);
  const double meanSc = north.m_dMeanSC;
  EXPECT_NEAR(meanSc, north.m_items[0]->m_dSC, 1e-9);

  CVesStdSetting::g_stdSet.SetScWeight(CVesStdSetting::W_NORTH, 0.8);
  CVesStdSetting::g_stdSet.SetUseScaleArea(1);
  EXPECT_NEAR(list.OverallValue(), meanSc, 1e-9);
  CVesStdSetting::g_stdSet.SetUseScaleArea(0);
  EXPECT_NEAR(list.OverallValue(), 0.8 * meanSc, 1e-9);
  list.Build(m_qb.Building());
  ASSERT_EQ(list.m_groups.size(), 1u);
  EXPECT_EQ(list.m_groups[0]->m_nOrient, -1);
  list.Reset();
  EXPECT_NEAR(list.OverallValue(), 1.0, 1e-12) << "no groups";

  // One row: area of one window, count 2 and their sum; the overall value in column 13.
  const Grid t = FillShade("遮阳系数计算表", 3, 13);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[2][0], "北");
  EXPECT_EQ(t[2][1], "C1518");
  EXPECT_EQ(t[2][2], "2.70");
  EXPECT_EQ(t[2][3], "2");
  EXPECT_EQ(t[2][10], "5.40");
  EXPECT_EQ(t[2][12], Dbl2Str(0.8 * meanSc, 3));
}

TEST_F(ShadeTableTest, an_overhang_alone_fills_the_horizontal_pair_only) {
  SEWindow* east = AddWindow(m_east, 1.5, 1.8, 13, "C1518");
  SESlabShading slab;
  slab.Ah = 0.6;
  slab.Eh = 0.1;
  SEExtShading device(slab);
  device.Name = "挑檐";
  east->SetShading(device);
  const Grid t = FillShade("遮阳系数计算表4", 5, 19);
  ASSERT_EQ(t.size(), 6u) << "four header rows, east and north";
  EXPECT_EQ(t[4][0], "东");
  EXPECT_EQ(t[4][8], "0.60");
  EXPECT_EQ(t[4][9], "1.90") << "the overhang's height above the window plus the window's height";
  EXPECT_EQ(t[4][10], "r410");
  EXPECT_EQ(t[4][11], "r411");
  EXPECT_EQ(t[5][0], "北");
  EXPECT_EQ(t[5][8], "r48") << "a window without device leaves the pair empty";
  EXPECT_EQ(t[5][12], "r412") << "H of 1 is not written";
}

// Layouts 2, 5, 6 and 8 with an east window under an overhang, fins and a baffle (H, V and O all
// below 1) before the north group: each value in the column its layout names.
TEST_F(ShadeTableTest, layouts_2_5_6_and_8_put_each_value_in_its_column) {
  SEWindow* east = AddWindow(m_east, 1.5, 1.8, 11, "C1518E");
  SESlabShading slab;
  slab.Ah = 0.6;
  slab.Eh = 0.1;
  slab.Av = 0.4;
  slab.Ev = 0.1;
  slab.Dh = 0.2;
  SEExtShading device(slab);
  device.Name = "综合";
  east->SetShading(device);
  CShadeWinGroupList list;
  list.BuildByOrientation(m_qb.Building());
  ASSERT_EQ(list.m_groups.size(), 2u);
  const CShadeWinGroup& eg = *list.m_groups[0];
  const CShadeWinGroup& ng = *list.m_groups[1];
  ASSERT_EQ(eg.m_items.size(), 1u);
  const CShadeWinItem& e = *eg.m_items[0];
  const CShadeWinItem& n = *ng.m_items[0];
  // Values that tell the columns apart.
  ASSERT_LT(e.m_dH, 0.999);
  ASSERT_LT(e.m_dV, 0.999);
  ASSERT_LT(e.m_dO, 0.999);
  ASSERT_NE(Dbl2Str(e.m_dH, 3), Dbl2Str(e.m_dV, 3));
  ASSERT_NE(Dbl2Str(e.m_dSC, 3), Dbl2Str(e.m_dSCz, 3));
  const double hvo = e.m_dH * e.m_dV * e.m_dO;
  const std::string overall = Dbl2Str(list.OverallValue(), 3);
  // Cells by 1-based row and column.
  auto cell = [](const Grid& t, int r, int c) { return t.at(static_cast<size_t>(r - 1)).at(static_cast<size_t>(c - 1)); };
  {
    const Grid t = FillShade("遮阳系数计算表2", 3, 12);
    ASSERT_EQ(t.size(), 4u);
    const std::vector<std::string> east3 = {"东",
                                            "C1518E",
                                            "2.70",
                                            "1",
                                            Dbl2Str(e.m_dSCz, 3),
                                            Dbl2Str(e.m_dH, 3),
                                            Dbl2Str(e.m_dV * e.m_dO, 3),
                                            Dbl2Str(hvo, 3),
                                            Dbl2Str(e.m_dSC, 3),
                                            "2.70"};
    for (int c = 1; c <= 10; ++c)
      EXPECT_EQ(cell(t, 3, c), east3[static_cast<size_t>(c - 1)]) << "layout 2 column " << c;
    EXPECT_EQ(cell(t, 3, 12), "r211") << "no mean column";
    EXPECT_EQ(cell(t, 4, 1), "北");
    EXPECT_EQ(cell(t, 4, 4), "2");
    EXPECT_EQ(cell(t, 4, 10), "5.40");
  }
  {
    const Grid t = FillShade("遮阳系数计算表5", 3, 13);
    ASSERT_EQ(t.size(), 4u);
    const std::vector<std::string> east3 = {"东",
                                            "C1518E",
                                            "2.70",
                                            "1",
                                            Dbl2Str(e.m_dSCz, 3),
                                            Dbl2Str(e.m_dH, 3),
                                            Dbl2Str(e.m_dV, 3),
                                            Dbl2Str(e.m_dO, 3),
                                            Dbl2Str(hvo, 3),
                                            Dbl2Str(e.m_dSC, 3),
                                            "2.70",
                                            Dbl2Str(eg.m_dMeanSC, 3),
                                            overall};
    for (int c = 1; c <= 13; ++c)
      EXPECT_EQ(cell(t, 3, c), east3[static_cast<size_t>(c - 1)]) << "layout 5 column " << c;
    EXPECT_EQ(cell(t, 4, 12), Dbl2Str(ng.m_dMeanSC, 3));
    EXPECT_EQ(cell(t, 4, 11), "5.40");
  }
  for (const int layout : {6, 8})
    for (const int type : {CCurEnvSetting::PT_RESIDENTIAL, CCurEnvSetting::PT_PUBLIC}) {
      SCOPED_TRACE(StrFormat("layout %d, project type %d", layout, type));
      const int was = GetCurEnvSetting().GetProjectType();
      GetCurEnvSetting().SetProjectType(type);
      const Grid t = FillShade(StrFormat("遮阳系数计算表%d", layout).c_str(), 4, 19);
      GetCurEnvSetting().SetProjectType(was);
      ASSERT_EQ(t.size(), 5u);
      const std::vector<std::string> east4 = {"东",
                                              "C1518E",
                                              "2.70",
                                              Dbl2Str(e.m_dOpenArea, 2),
                                              "1",
                                              "2.70",
                                              Dbl2Str(eg.m_dArea, 1),
                                              Dbl2Str(e.m_dSCz, 3),
                                              "0.60",
                                              "0.40",
                                              "0.20",
                                              Dbl2Str(e.m_dH, 3),
                                              Dbl2Str(e.m_dV, 3),
                                              Dbl2Str(e.m_dO, 3),
                                              Dbl2Str(hvo, 3),
                                              "r315",
                                              Dbl2Str(eg.m_dMeanSD, 3),
                                              Dbl2Str(eg.m_dMeanSC, 3)};
      for (int c = 1; c <= 18; ++c)
        EXPECT_EQ(cell(t, 4, c), east4[static_cast<size_t>(c - 1)]) << "column " << c;
      // The overall value: always in layout 6, only for a residential building in layout 8.
      const bool overallWritten = layout == 6 || type == CCurEnvSetting::PT_RESIDENTIAL;
      EXPECT_EQ(cell(t, 4, 19), overallWritten ? overall : std::string("r318"));
      // The north window has no device: no depths, H, V or O, and H·V·O = 1.
      EXPECT_EQ(cell(t, 5, 1), "北");
      EXPECT_EQ(cell(t, 5, 5), "2");
      for (int c = 9; c <= 14; ++c)
        EXPECT_EQ(cell(t, 5, c), StrFormat("r3%d", c - 1)) << "north column " << c;
      EXPECT_EQ(cell(t, 5, 15), Dbl2Str(n.m_dH * n.m_dV * n.m_dO, 3));
      EXPECT_EQ(cell(t, 5, 15), "1.000");
    }
}

} // namespace

namespace {

TEST_F(ShadeTableTest, device_tables_list_devices_with_orientations_and_rooms) {
  SESlabShading slab;
  slab.Ah = 0.6;
  SEExtShading overhang(slab);
  overhang.Name = "挑檐";
  m_room->SetCode("1001");
  SESpace* westRoom = m_qb.AddSpace(m_s1, "办公", true, 30.0);
  westRoom->SetCode("1002");
  SEWall* west = m_qb.AddWall(m_s1, westRoom, 0, 6, 0, 0, 3.141592653589793, Vesk::kWest);
  AddWindow(m_east, 1.5, 1.8, 13, "C1")->SetShading(overhang);
  AddWindow(m_south, 1.5, 1.8, 13, "C2")->SetShading(overhang);
  AddWindow(west, 1.5, 1.8, 13, "C3")->SetShading(overhang);
  SEUserInputShading input;
  SEExtShading own(input);
  own.Name = "自定义";
  AddWindow(m_south, 1.0, 1.0, 13, "C4")->SetShading(own);

  const Grid devices = FillShade("遮阳设施性能表", 2, 4);
  ASSERT_EQ(devices.size(), 3u) << "the header and two devices";
  // Orientations in the order the walls stand in the model: south, east, then west.
  EXPECT_EQ(devices[1], (std::vector<std::string>{"外遮阳", "挑檐", "r12", "南、东、西"}));
  EXPECT_EQ(devices[2][1], "自定义");
  EXPECT_EQ(devices[2][3], "南");

  // East and west windows of one device on two rooms: one row, the room of the first met.
  const Grid rooms = FillShade("遮阳设施性能表2", 2, 3);
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[1][0], "1001");
  EXPECT_EQ(rooms[1][2], "挑檐");
}

} // namespace
