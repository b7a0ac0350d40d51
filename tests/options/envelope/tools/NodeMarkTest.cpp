// NodeMarkTest.cpp - thermal bridge node marks: the label of a node name, and "RQ_JDBZ" on a
// one-room building with a node table: marks at wall corners, a node without walls, the lists and
// the index text position chosen in the window at the prompts.
#include "tools/CLTNodeMarkDlg.h"
#include "tools/SLTNodeMarkEdJig.h"

#include "../support/EnvelopeFixture.h"
#include "support/ScopedGlobals.h"

#include "library/CNewLinearThermalLib.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbObject.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbSheet.h"
#include "draftkernel/TDbSymbIndexPointer.h"
#include "ui/CModelessDialog.h"
#include "ui/CWnd.h"

#include "base/AdsOut.h"

#include <string>
#include <vector>

namespace {

TEST(NodeMark, labels_of_node_names) {
  const struct {
    const char* name;
    const char* label;
  } cases[] = {
      {"W-1", "1/W"},
      {"A-B", "B/A"},
      {"A-B-C", "B-C/A"}, // split at the first "-"
      {"外墙-12", "12/外墙"},
      {"W1", "W1/"},     // no "-": the whole name and "/"
      {"", "/"},
      {"-3", "3/"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildNodeLabel(c.name), c.label) << c.name;
}

struct SMark {
  std::vector<std::string> texts;
  XPoint position, target;
  double offset = 0, range = 0;
  AcDbObjectId styles[2];
};

class NodeMarks : public EnvelopeDrawing {
protected:
  void SetUp() override {
    EnvelopeDrawing::SetUp();
    m_savedMode = g_iNewLTLibErrMode;
    g_iNewLTLibErrMode = 1;
    DrawRoom({});
  }
  void TearDown() override {
    CNewLinearThermalLib::g_NewLTLib.Reset();
    g_iNewLTLibErrMode = m_savedMode;
    EnvelopeDrawing::TearDown();
  }
  // The node table: exterior wall corners W-1, W-2 and, when asked, one tee N-1.
  void AddNodeTable(bool tee = true) {
    auto* sheet = new TDbSheet;
    ASSERT_EQ(sheet->InitSheet(3, 3, 8.0, 25.0), Acad::eOk);
    const std::vector<std::vector<std::string>> cells = {
        {"", "外墙-外墙(W)", tee ? "外墙-内墙(N)" : ""}, {"1", "0.5", tee ? "0.3" : ""}, {"2", "0.6", ""}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        sheet->SetText(r, c, cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    sheet->setLayer(InitStdLayer(CNewLinearThermalLib::kLayer, 1, &Db()));
    AddToModelSpace(sheet, 1, &Db());
  }
  std::string Run(const std::string& script) {
    EdScriptResponder responder(script);
    EdResponderScope scope(&responder);
    const EdAnswerFilter old = EdSetAnswerFilter([](std::string_view line) {
      if (!CModelessDialog::TargetOf(line))
        return false;
      std::string error;
      EXPECT_TRUE(CModelessDialog::ApplyScriptLine(line, error)) << error;
      CWnd::PumpMessages();
      return true;
    });
    AdsOutCapture out;
    CmdNodeMarks();
    EdSetAnswerFilter(old);
    return out.Text();
  }
  std::vector<SMark> Marks() {
    std::vector<SMark> marks;
    std::vector<AcDbObjectId> ids;
    GetEntityFromDatabase(ids, &Db());
    for (const AcDbObjectId& id : ids) {
      TDbSymbIndexPointer* p = nullptr;
      if (acdbOpenObject(p, id, AcDb::kForRead) != Acad::eOk || !p)
        continue;
      marks.push_back({p->GetTexts(), p->GetPosition(), p->GetTarget(), p->GetTextOffset(), p->GetRangeDiameter(),
                       {p->GetTextStyle(0), p->GetTextStyle(1)}});
      p->close();
    }
    return marks;
  }
  int m_savedMode = 0;
};

TEST_F(NodeMarks, a_mark_at_a_corner_with_the_second_node_preselected) {
  AddNodeTable();
  // The south-west corner (0, 0) with a range of 500 mm, the mark up and to the left of it.
  const std::string out = Run("0,0\n500,0\n-2000,1000\n\n");
  const std::vector<SMark> marks = Marks();
  ASSERT_EQ(marks.size(), 1u) << out;
  EXPECT_EQ(marks[0].texts, std::vector<std::string>{"2/W"});
  EXPECT_DOUBLE_EQ(marks[0].target.x, 0.0);
  EXPECT_DOUBLE_EQ(marks[0].target.y, 0.0);
  EXPECT_DOUBLE_EQ(marks[0].position.x, -2000.0);
  EXPECT_DOUBLE_EQ(marks[0].position.y, 1000.0);
  EXPECT_DOUBLE_EQ(marks[0].range, 1000.0);
  EXPECT_LT(marks[0].offset, 0.0) << "the node lies right of the mark: the text goes left";
  for (const AcDbObjectId& style : marks[0].styles)
    EXPECT_EQ(style, Db().textstyle()) << "both texts in the drawing's current style";
}

TEST_F(NodeMarks, a_node_without_two_walls_ends_the_command_and_earlier_marks_stay) {
  AddNodeTable();
  // A good mark at the south-east corner (text to the right), then the middle of the room.
  const std::string out = Run("12000,0\n12300,0\n14000,1000\n6000,3000\n6500,3000\n");
  EXPECT_NE(out.find("\n不正确的节点！\n"), std::string::npos) << out;
  const std::vector<SMark> marks = Marks();
  ASSERT_EQ(marks.size(), 1u) << out;
  EXPECT_GT(marks[0].offset, 0.0);
  EXPECT_DOUBLE_EQ(marks[0].range, 600.0);
}

TEST_F(NodeMarks, the_tee_list_with_one_node_and_the_index_text_placed_by_hand) {
  AddNodeTable();
  // The tee list (its only node), the index text asked for and put 1500 mm left of the mark.
  const std::string out =
      Run("in 10038 check 10187 1\nin 10038 check 10185 1\n0,6000\n400,6000\n1000,7000\n-500,7000\n\n");
  EXPECT_NE(out.find("请指定索引文字位置"), std::string::npos) << out;
  const std::vector<SMark> marks = Marks();
  ASSERT_EQ(marks.size(), 1u) << out;
  EXPECT_EQ(marks[0].texts, std::vector<std::string>{"1/N"});
  EXPECT_DOUBLE_EQ(marks[0].offset, -1500.0);
  CLTNodeMarkDlg::s_bTextPos = false;
}

TEST_F(NodeMarks, without_a_node_table_the_command_ends_at_once) {
  const std::string out = Run("0,0\n500,0\n-2000,1000\n\n");
  EXPECT_EQ(out.find("请指定节点位置"), std::string::npos) << out;
  EXPECT_TRUE(Marks().empty());
}

} // namespace
