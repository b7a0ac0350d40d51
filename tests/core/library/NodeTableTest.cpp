// NodeTableTest.cpp - thermal bridges from the drawing: the node table read into the node-table
// library, the index pointers read into the node index table, on drawings made with the building
// builder.
#include "library/CLTNodeTypeIndexTab.h"
#include "library/CLinearThermalType.h"
#include "library/CNewLTType.h"
#include "library/CNewLinearThermalLib.h"
#include "library/Poly6Line.h"

#include "buildings/BuildingBuilder.h"
#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/EdViewState.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbSheet.h"
#include "draftkernel/TDbSymbIndexPointer.h"
#include "draftkernel/XPoly2D.h"
#include "foundation/CAutoSysVar.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using NodeTableText = std::vector<std::vector<std::string>>; // rows of cells; row 0 holds the heads

class NodeTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    acDocManager->closeAll();
    ASSERT_NE(acDocManager->newDocument(), nullptr);
    m_db = acdbWorkingDatabase();
    ASSERT_NE(m_db, nullptr);
    m_savedMode = g_iNewLTLibErrMode;
    g_iNewLTLibErrMode = 0;
  }
  void TearDown() override {
    acDocManager->closeAll();
    CNewLinearThermalLib::g_NewLTLib.Reset();
    CLTNodeTypeIndexTab::g_NodeIndexTab.Reset();
    g_iNewLTLibErrMode = m_savedMode;
  }

  AcDbObjectId AddTable(const NodeTableText& cells, const char* layer = CNewLinearThermalLib::kLayer) {
    auto* sheet = new TDbSheet;
    const int rows = static_cast<int>(cells.size());
    const int cols = static_cast<int>(cells.front().size());
    EXPECT_EQ(sheet->InitSheet(rows, cols, 8.0, 25.0), Acad::eOk);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        sheet->SetText(r, c, cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    sheet->setLayer(InitStdLayer(layer, 1, m_db));
    return AddToModelSpace(sheet, 1, m_db);
  }
  AcDbObjectId AddPointer(const XPoint& at, double size, const std::vector<std::string>& texts) {
    auto* pointer = new TDbSymbIndexPointer;
    pointer->SetPoints(at, at + XPoint(800, 800));
    pointer->SetSize(size);
    pointer->SetTexts(texts);
    return AddToModelSpace(pointer, 1, m_db);
  }
  static std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  AcDbDatabase* m_db = nullptr;
  int m_savedMode = 0;
};

CNewLinearThermalLib& Lib() { return CNewLinearThermalLib::g_NewLTLib; }
CLTNodeTypeIndexTab& Tab() { return CLTNodeTypeIndexTab::g_NodeIndexTab; }
// The entries of the index table, read only.
const DList<CLTNodeTypeIndex>& Entries() { return CLTNodeTypeIndexTab::g_NodeIndexTab.GetItems(); }

TEST_F(NodeTableTest, ColumnsBecomeGroupsOfNodesDownToTheFirstEmptyCell) {
  const std::string longPrefix(300, 'P'); // longer than any fixed buffer for node names
  AddTable({
      {"序号", "外墙-屋顶(W)", "门窗左右(C)", "没有括号", "外墙－楼板(" + longPrefix + ")", "未知(X)", "外墙－内墙(T)"},
      {"1", "0.50", "ψ=0.2", "9", "0.1", "0.7", ""},
      {"2", "0.80(W-1)", "0.45", "9", "", "", "0.3"},
      {"3", "", "0.3(W-2)", "9", "", "", ""},
      {"4", "0.9", "", "9", "", "", ""},
  });
  ASSERT_TRUE(Lib().ReLoad());
  // Kept: W (ASCII hyphen read as the full-width one), C, the long prefix and the unknown head;
  // the head without brackets and the column whose first cell is empty are skipped.
  ASSERT_EQ(Lib().GetData().Length(), 4);
  const CNewLinearThermalGroup* roof = Lib().FindGroup(CNewLTType::Wall2Roof);
  ASSERT_NE(roof, nullptr);
  ASSERT_EQ(roof->GetItems().Length(), 2) << "the third cell is empty: the fourth is not read";
  EXPECT_EQ(roof->GetItems()[0].GetIndexName(), "W-1");
  EXPECT_EQ(roof->GetItems()[1].GetIndexName(), "W-2");
  EXPECT_DOUBLE_EQ(Lib().FindItem(CNewLTType::Wall2Roof, "W-1"), 0.50);
  EXPECT_DOUBLE_EQ(Lib().FindItem(CNewLTType::Wall2Roof, "W-2"), 0.30) << "0.80 less the node W-1";
  EXPECT_DOUBLE_EQ(Lib().FindItem(CNewLTType::Wall2Roof, "W-9"), 0.50) << "an unknown node: the group's first";
  EXPECT_NEAR(Lib().FindItem(CNewLTType::Wall2WindowSide, "C-3"), 0.0, 1e-12) << "0.3 less W-2, already reduced";
  EXPECT_DOUBLE_EQ(Lib().FindItem("C-1"), 0.2);
  EXPECT_DOUBLE_EQ(Lib().FindItem("c-1"), 0.0) << "node names compare exactly";
  EXPECT_DOUBLE_EQ(Lib().FindItem(CNewLTType::Wall2Floor, longPrefix + "-1"), 0.1);
  EXPECT_EQ(Lib().FindGroup(CNewLTType::Wall2Floor)->GetItems()[0]->GetIndexName(), longPrefix + "-1");
  EXPECT_EQ(Lib().FindGroup(CNewLTType::WallTee), nullptr);
  EXPECT_EQ(Lib().FindItem(CNewLTType::WallTee, "T-2"), 0.0);
  EXPECT_EQ(Lib().GetData()[3].GetType(), CNewLTType::Unknown);

  std::string name = "W-7";
  Lib().EnsureIndexName(CNewLTType::Wall2Roof, name);
  EXPECT_EQ(name, "W-1");
  name = "W-2";
  Lib().EnsureIndexName(CNewLTType::Wall2Roof, name);
  EXPECT_EQ(name, "W-2");
  name = "x";
  Lib().EnsureIndexName(CNewLTType::WallTee, name);
  EXPECT_EQ(name, "x") << "no group: unchanged";
  EXPECT_EQ(roof->FindItem("  "), &roof->GetItems()[0]);
  EXPECT_TRUE(roof->IsIndexNameValid("W-2"));
  EXPECT_FALSE(roof->IsIndexNameValid(" W-2"));

  // Load keeps what is loaded; ReLoad reads the drawing again.
  AddTable({{"", "外墙－挑空楼板(F)"}, {"", "0.6"}}, "其它");
  Lib().Load();
  EXPECT_EQ(Lib().GetData().Length(), 4);
}

TEST_F(NodeTableTest, NoTableOrSeveralTablesSaySoUnlessQuiet) {
  AddTable({{"", "外墙-屋顶(W)"}, {"", "0.5"}}, "其它"); // not on the node-table layer
  {
    MessageBoxRecorder boxes;
    EXPECT_FALSE(Lib().ReLoad());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "请插入节点表！");
    EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, MB_ICONERROR);
  }
  AddTable({{"", "外墙-屋顶(W)"}, {"", "0.5"}}, "_sys_hbtb"); // layer names compare without case
  AddTable({{"", "外墙-屋顶(W)"}, {"", "0.6"}});
  {
    MessageBoxRecorder boxes;
    EXPECT_FALSE(Lib().ReLoad());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "节点表错误，图上有多个节点表！");
    EXPECT_TRUE(Lib().IsEmpty());
    EXPECT_EQ(Lib().FindItem(CNewLTType::Wall2Roof, "W-1"), 0.0);
  }
  g_iNewLTLibErrMode = 1;
  {
    MessageBoxRecorder boxes;
    EXPECT_FALSE(Lib().ReLoad());
    EXPECT_TRUE(boxes.Calls().empty()) << "the quiet switch";
  }
}

TEST(NodeTableCells, HeadsAndCellsAreReadAsWritten) {
  const struct {
    const char* head;
    bool ok;
    const char* name;
    const char* prefix;
  } heads[] = {
      {"外墙-屋顶(W)", true, "外墙－屋顶", "W"}, {"门窗上口(U-2)", true, "门窗上口", "U－2"},
      {"(P)", true, "", "P"},                   {"无括号", false, "", ""},
      {"反)括号(", false, "", ""},              {"只有(左", false, "", ""},
  };
  for (const auto& h : heads) {
    std::string name, prefix;
    EXPECT_EQ(CNewLinearThermalLib::ParseHead(h.head, name, prefix), h.ok) << h.head;
    if (h.ok) {
      EXPECT_EQ(name, h.name) << h.head;
      EXPECT_EQ(prefix, h.prefix) << h.head;
    }
  }
  const struct {
    const char* cell;
    bool ok; // false: the number part is not one number (the value 0, no node made of it)
    double value;
    const char* ref;
  } cells[] = {
      {"0.352", true, 0.352, ""},  {"ψ=0.352", true, 0.352, ""}, {"0.45(W-2)", true, 0.45, "W-2"},
      {"0.45(W-2))", true, 0.45, "W-2"}, {"(W-1)", true, 0.0, "W-1"}, {"0.3(N-1)", true, 0.3, ""},
      {"=", true, 0.0, ""},        {" 0.5 ", true, 0.5, ""},     {"abc", false, 0.0, ""},
      {"a=0.2=3", false, 0.0, ""}, {"W", false, 0.0, ""},        {"1e999", false, 0.0, ""},
      {"0,35", false, 0.0, ""},    {"nan(W-1)", false, 0.0, "W-1"}, {"0.35x", false, 0.0, ""},
  };
  for (const auto& c : cells) {
    double value = -1.0;
    std::string ref = "stale";
    EXPECT_EQ(CNewLinearThermalLib::ParseCell(c.cell, value, ref), c.ok) << c.cell;
    EXPECT_DOUBLE_EQ(value, c.value) << c.cell;
    EXPECT_EQ(ref, c.ref) << c.cell;
  }
}

TEST(NodeTableTypes, NamesAndConversions) {
  EXPECT_EQ(CNewLTType::GetByTypeChsStr("门窗左右"), CNewLTType::Wall2WindowSide);
  EXPECT_EQ(CNewLTType::GetByTypeChsStr("门窗左右口"), CNewLTType::Unknown) << "the display name is no head";
  EXPECT_EQ(CNewLTType::GetTypeChsStr(CNewLTType::Wall2WindowBottom), "窗下口");
  EXPECT_EQ(CNewLTType::GetHeadStr(CNewLTType::Wall2WindowBottom), "门窗下口");
  EXPECT_EQ(CNewLTType::GetByTypeStr("wallconer90"), CNewLTType::WallConer90);
  EXPECT_EQ(CNewLTType::GetTypeStr(8), "");

  // Library type -> node-table type, and back.
  const int toNode[][2] = {{0, 0}, {1, 5}, {2, 6}, {3, 7}, {4, 4}, {7, 7}, {8, 3}, {9, 3},
                           {10, 1}, {11, 2}, {12, 4}, {13, 13}, {200, 200}};
  for (const auto& p : toNode)
    EXPECT_EQ(static_cast<int>(TurnLTType(p[0])), p[1]) << p[0];
  const int toLibrary[][2] = {{0, 0}, {1, 10}, {2, 11}, {3, 8}, {4, 12}, {5, 1}, {6, 2}, {7, 3}, {-1, -1}, {9, 9}};
  for (const auto& p : toLibrary)
    EXPECT_EQ(TurnLTType(static_cast<CNewLTType::NLTType>(p[0])), p[1]) << p[0];
  for (int type : {0, 1, 2, 3, 8, 10, 11, 12})
    EXPECT_EQ(TurnLTType(TurnLTType(type)), type == 9 ? 8 : type) << type;
}

TEST(Poly6Line, ARegularHexagonAroundThePoint) {
  XPoly2D hexagon;
  GetPoly6Line(hexagon, XPoint(100, 200, 5), 50);
  ASSERT_EQ(hexagon.GetCount(), 6u);
  for (size_t k = 0; k < 6; ++k) {
    const double angle = static_cast<double>(k) * std::numbers::pi / 3.0;
    EXPECT_NEAR(hexagon[k].x, 100 + 50 * std::cos(angle), 1e-9);
    EXPECT_NEAR(hexagon[k].y, 200 + 50 * std::sin(angle), 1e-9);
    EXPECT_EQ(hexagon[k].z, 5.0);
    EXPECT_EQ(hexagon.GetAngle(k), 0.0);
  }
  EXPECT_NEAR(hexagon.PathArea(), -1.5 * std::sqrt(3.0) * 50 * 50, 1e-6) << "counter-clockwise, area 3√3/2 r²";
}

TEST_F(NodeTableTest, APointerNamesTheNodeOfTheWallsItStandsOn) {
  BuildingBuilder b(*m_db);
  const AcDbObjectId south = b.AddWall(XPoint(0, 0), XPoint(6000, 0), 2);
  const AcDbObjectId east = b.AddWall(XPoint(6000, 0), XPoint(6000, 5000), 2);
  const AcDbObjectId north = b.AddWall(XPoint(0, 5000), XPoint(6000, 5000), 2);
  AddPointer(XPoint(6000, 0), 1000, {"3/W", "详图"});       // the south-east corner: two walls
  AddPointer(XPoint(3000, 5000), 1000, {"5/T"});             // the middle of the north wall
  AddPointer(XPoint(3000, 2500), 1000, {"7/W"});             // inside the room: no wall
  AddPointer(XPoint(0, 0), 1000, {});                        // no text
  AddPointer(XPoint(0, 5000), 0, {"8/W"});                   // no size

  // Read in a turned user coordinate system: the pointers' points are world points.
  EdViewState& view = acDocManager->curDocument()->viewState();
  ASSERT_TRUE(view.setUcs(AcGePoint3d(100, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)));
  Tab().ReLoad();
  EXPECT_FALSE(view.isWorldUcs()) << "the user's coordinate system is given back";

  ASSERT_EQ(Entries().Length(), 2);
  const CLTNodeTypeIndex& corner = Entries()[0];
  EXPECT_EQ(corner.GetNodeName(), "W-3");
  EXPECT_EQ(Sorted(corner.GetHandles()), Sorted({south.handle().ascii(), east.handle().ascii()}));
  EXPECT_EQ(Entries()[1].GetNodeName(), "T-5");

  EXPECT_EQ(Tab().FindItem({east.handle().ascii()}), &corner);
  std::string lower = south.handle().ascii();
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  EXPECT_EQ(Tab().FindItem({lower, east.handle().ascii()}), &corner) << "handles compare without case";
  EXPECT_EQ(Tab().FindItem({}), &corner) << "an empty list fits the first entry";
  EXPECT_EQ(Tab().FindItem({north.handle().ascii()}), &Entries()[1]);
  EXPECT_EQ(Tab().FindItem({north.handle().ascii(), east.handle().ascii()}), nullptr);

  EXPECT_EQ(CLTNodeTypeIndexTab::NodeNameOf("12/KL"), "KL-12");
  EXPECT_EQ(CLTNodeTypeIndexTab::NodeNameOf("KL"), "KL-");
}

TEST_F(NodeTableTest, StoreysAccumulateWithObjectSnapsOffMeanwhile) {
  BuildingBuilder b(*m_db);
  // Two storeys side by side, each with one corner pointer.
  b.AddWall(XPoint(0, 0), XPoint(6000, 0), 2);
  b.AddWall(XPoint(6000, 0), XPoint(6000, 5000), 2);
  b.AddWall(XPoint(20000, 0), XPoint(26000, 0), 2);
  b.AddWall(XPoint(26000, 0), XPoint(26000, 5000), 2);
  AddPointer(XPoint(6000, 0), 1000, {"1/W"});
  AddPointer(XPoint(26000, 0), 1000, {"2/W"});
  ASSERT_EQ(SetIntSysVar("OSMODE", 33), RTNORM);

  Tab().LoadStorey(XPoint(-1000, -1000), XPoint(10000, 8000));
  ASSERT_EQ(Entries().Length(), 1);
  Tab().LoadStorey(XPoint(19000, -1000), XPoint(30000, 8000));
  ASSERT_EQ(Entries().Length(), 2);
  EXPECT_EQ(Entries()[0].GetNodeName(), "W-1");
  EXPECT_EQ(Entries()[1].GetNodeName(), "W-2");
  int osmode = 0;
  ASSERT_TRUE(GetIntSysVar("OSMODE", osmode));
  EXPECT_EQ(osmode, 33);

  Tab().Load();
  EXPECT_EQ(Entries().Length(), 2) << "Load keeps what is loaded";
  Tab().ReLoad();
  EXPECT_EQ(Entries().Length(), 2) << "ReLoad starts afresh";
}

} // namespace
