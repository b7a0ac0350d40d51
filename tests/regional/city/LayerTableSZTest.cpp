// LayerTableSZTest.cpp - the layer tables of the Shenzhen book's envelope sections, written into a
// fixture document, saved, and read back from the saved file.
#include "city/CEnergyReportSZ.h"
#include "city/CEnvelopeSectionSZ.h"
#include "city/CExFloorReportSZ.h"
#include "city/CFHWallReportSZ.h"
#include "city/CWallReportSZ.h"

#include "../../platform/office/OfficeTestSupport.h"

#include "writer/CWordTable.h"

#include "library/TItemGroup.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "model/SCalItem.h"
#include "settings/CStructDatEx.h"

#include "office/RunningPrograms.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordTable.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

std::string F(double v, int decimals) { return StrFormat("%.*f", decimals, v); }

// Gives the test the section's items and constructions without a building model.
template <class Section> class CProbe : public Section {
public:
  using Section::Section;
  void Add(TMatStruct* s, int id, double area) {
    auto* item = new SCalItem();
    item->m_iStructId = id;
    item->m_dWeight = area;
    item->m_dK = s ? s->GetUValue(0) : 1.0;
    this->m_items.Append(item);
    this->m_structs.push_back(s);
  }
};

// One layer: name (null: no material), thickness mm, λ W/(m·K), S W/(m²·K), correction factor.
struct SLayer {
  const char* name;
  int mm;
  double lambda, s, alpha;
};

class LayerTableSZ : public ::testing::Test {
protected:
  void TearDown() override {
    m_report.reset();
    office::QuitAllPrograms();
    for (TMaterial* m : m_mats)
      delete m;
  }
  // A document whose bookmark `name` holds a table of `cols` columns and `rows` rows.
  void Open(const char* name, int rows, int cols) {
    m_report = std::make_unique<CEnergyReportSZ>(nullptr, nullptr);
    ASSERT_TRUE(m_report->m_writer.Open(""));
    m_report->m_writer.TypeText("表：\n");
    m_report->m_writer.InsertTable(rows, cols, 1);
    ASSERT_EQ(m_report->m_writer.AddBookmark(name), 1);
  }
  TMatStruct* Struct(const char* name, const std::vector<SLayer>& layers) {
    auto* st = new TMatStruct(name);
    st->SetParent(&m_group);
    st->SetUsageName("外墙");
    m_group.AddTail(st);
    for (const SLayer& l : layers) {
      TMatLayer layer;
      layer.SetThick(l.mm);
      layer.SetAdjust(l.alpha);
      if (l.name) {
        auto* m = new TMaterial(l.name);
        m->SetConductivity(l.lambda);
        m->SetHeatStoreCoef(l.s);
        m_mats.push_back(m);
        layer.SetMaterial(m, false);
      }
      st->GetLayers().AddTail(layer);
    }
    Recalc(st);
    return st;
  }
  // K and D stored as the layers (and the extra data) give them.
  static void Recalc(TMatStruct* st) {
    st->SetUValue(st->CalcK());
    st->SetDValue(st->GetLayers().CalInertiaIndex());
  }
  // The rows of the saved document's first table, cells joined by "|": a cell covered by a merge
  // from above is "~"; a merge across columns leaves fewer cells in its row, so the cells after it
  // move left and the positions beyond the row's last cell read "~".
  std::vector<std::string> SavedRows() {
    const std::string path = m_dir.File("saved.docx");
    m_report->m_writer.GetDocument()->SaveAs(path, 16);
    office::WordApp app;
    auto doc = app.OpenDocument(path);
    const office::Table t = doc->TableItem(1);
    std::vector<std::string> rows;
    for (int r = 1; r <= t.RowCount(); ++r) {
      std::string line;
      for (int c = 1; c <= t.ColumnCount(); ++c) {
        std::string cell;
        try {
          cell = t.CellText(r, c);
        } catch (const std::exception&) {
          cell = "~";
        }
        line += (c == 1 ? "" : "|") + cell;
      }
      rows.push_back(line);
    }
    return rows;
  }

  officetest::TempFolder m_dir;
  TItemGroup m_group{"外墙"};
  std::vector<TMaterial*> m_mats;
  std::unique_ptr<CEnergyReportSZ> m_report;
};

} // namespace

TEST_F(LayerTableSZ, wall_table_rows_merges_and_corrected_K) {
  Open("外墙热工参数计算表", 3, 10);
  // Mortar, an ignored material (λ 0), a layer without material, concrete.
  TMatStruct* a = Struct("砖墙", {{"水泥砂浆", 20, 0.93, 11.37, 1.0},
                                 {"空气层", 10, 0.0, 0.0, 1.0},
                                 {nullptr, 5, 0, 0, 1.0},
                                 {"钢筋混凝土", 200, 1.74, 17.2, 1.0}});
  auto* ex = new CStructDatEx();
  ex->SetExR("0.15(浅色饰面)");
  a->SetExData(ex);
  Recalc(a);
  TMatStruct* b = Struct("加气块墙", {{"加气混凝土", 200, 0.22, 3.59, 1.25}});
  b->SetUValue(b->CalcK() - 0.1); // a corrected K that reads otherwise
  CProbe<CWallReportSZ> section(m_report.get());
  section.Add(a, 1, 30.0);
  section.Add(b, 2, 10.0);
  AdsOutCapture out;
  ASSERT_TRUE(section.WriteTable());
  EXPECT_EQ(out.Text(), " 输出：外墙热工参数计算表...\n");
  const std::vector<std::string> rows = SavedRows();
  ASSERT_EQ(rows.size(), static_cast<size_t>(1 + (4 + 5) + (1 + 5)));
  double ri = 0, re = 0;
  a->CalcAirR(ri, re);
  EXPECT_EQ(rows[1], "砖墙|外表面换热阻Re|--|--|--|--|" + F(re, 2) + "|--|30.0|75.0");
  const TMatLayer& mortar = a->GetLayers().GetAt(0);
  EXPECT_EQ(rows[2], "~|水泥砂浆|20|0.930|11.370|1.00|" + F(mortar.CalcR(), 4) + "|" + F(mortar.CalcD(), 3) + "|~|~");
  EXPECT_EQ(rows[3], "~|空气层|10|--|--|--|--|--|~|~");
  const TMatLayer& bare = a->GetLayers().GetAt(2);
  EXPECT_EQ(rows[4], "~||5|||1.00|" + F(bare.CalcR(), 4) + "|" + F(bare.CalcD(), 3) + "|~|~");
  EXPECT_EQ(rows[6], "~|内表面换热阻Ri|--|--|--|--|" + F(ri, 2) + "|--|~|~");
  // The measure over columns 3 to 6; area and share merged down to this row.
  EXPECT_EQ(rows[7], "~|附加热阻|措施:浅色饰面|" + F(ex->GetExRVal(), 2) + "|--|~|~|~|~|~");
  EXPECT_EQ(rows[8], "~|各层之和|--|--|--|--|" + F(a->CalcR(), 4) + "|" + F(a->GetLayers().CalInertiaIndex(), 3) + "||");
  EXPECT_EQ(rows[9], "~|传热系数k（W/(㎡.K)）|" + F(a->CalcK(), 3) + "|||~|~|~|~|~");
  EXPECT_EQ(rows[10].substr(0, rows[10].find('|')), "加气块墙");
  EXPECT_EQ(rows[15], "~|传热系数k（W/(㎡.K)）|" + F(b->CalcK(), 3) + "(修正后:" + F(b->GetUValue(0), 3) + ")|||~|~|~|~|~");
}

TEST_F(LayerTableSZ, overhead_floor_and_party_wall_variants_and_a_construction_not_in_the_library) {
  {
    Open("底部架空楼板热工参数计算表", 3, 8);
    TMatStruct* a = Struct("架空楼板", {{"钢筋混凝土", 120, 1.74, 17.2, 1.0}});
    a->SetExData(new CStructDatEx());
    a->GetExData()->SetExR("0.1(架空通风)");
    Recalc(a);
    CProbe<CExFloorReportSZ> section(m_report.get());
    section.Add(a, 1, 20.0);
    section.Add(nullptr, 77, 5.0);
    ASSERT_TRUE(section.WriteTable());
    const std::vector<std::string> rows = SavedRows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(1 + 6 + 1));
    double ri = 0, re = 0;
    a->CalcAirR(ri, re);
    EXPECT_EQ(rows[1], "架空楼板|外表面换热阻Re|--|--|--|" + F(re, 2) + "|20.0|80.0");
    EXPECT_EQ(rows[2], "~|钢筋混凝土|120|1.740|1.00|" + F(a->GetLayers().GetAt(0).CalcR(), 4) + "|~|~");
    EXPECT_EQ(rows[4], "~|附加热阻|架空通风|" + F(a->GetExData()->GetExRVal(), 2) + "|~|~|~|~");
    EXPECT_EQ(rows[6], "~|传热系数k（W/(㎡.K)）|" + F(a->CalcK(), 3) + "|||~|~|~");
    // Not in the library: its id and "--", its area still counted.
    EXPECT_EQ(rows[7], "77|--|--|--|--|--|5.0|20.0");
    m_report.reset();
    office::QuitAllPrograms();
  }
  {
    Open("分户墙热工参数计算表", 3, 6);
    TMatStruct* a = Struct("分户墙", {{"灰砂砖", 200, 1.1, 12.72, 1.0}});
    CProbe<CFHWallReportSZ> section(m_report.get());
    section.Add(a, 1, 20.0);
    ASSERT_TRUE(section.WriteTable());
    const std::vector<std::string> rows = SavedRows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[4], "~|附加热阻|||~|~");
    EXPECT_EQ(rows[6], "~|传热系数k（W/(㎡.K)）|" + F(a->CalcK(), 3) + "|~|~|~");
  }
}

TEST(CountLayerRows, layers_plus_five_and_one_row_for_a_missing_construction) {
  TMatStruct a("a"), b("b");
  TMatLayer layer;
  a.GetLayers().AddTail(layer);
  a.GetLayers().AddTail(layer);
  EXPECT_EQ(CountLayerRows({&a, &b, nullptr}), (2 + 5) + (0 + 5) + 1);
}
