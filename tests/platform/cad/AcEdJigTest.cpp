// AcEdJigTest.cpp - drags answered from a script: positions, picks, keywords, Enter and cancel.
#include "cad/AcEdJig.h"
#include "cad/EdPrompts.h"

#include "EdTestScript.h"

#include <gtest/gtest.h>

namespace {

// Drags a rectangle's far corner from a fixed base point, recording every update.
class CornerJig : public AcEdJig {
public:
  DragStatus sampler() override { return acquirePoint(corner, AcGePoint3d(0, 0, 0)); }
  bool update() override {
    ++updates;
    return true;
  }
  AcGePoint3d corner;
  int updates = 0;
};

class WidthJig : public AcEdJig {
public:
  DragStatus sampler() override { return acquireDist(width, AcGePoint3d(0, 0, 0)); }
  bool update() override { return true; }
  double width = 0;
};

struct JigCase {
  const char* script;
  AcEdJig::DragStatus status;
  int updates;
  double x;
};

TEST(AcEdJig, drag_events_end_as_the_host_reports_them) {
  const JigCase cases[] = {
      {"~10,10\n~20,5\n30,40\n", AcEdJig::kNormal, 3, 30},
      {"~10,10\n~10,10\n10,10\n", AcEdJig::kNormal, 1, 10}, // unchanged positions are not updated
      {"~10,10\nbase\n", AcEdJig::kKW2, 1, 10},
      {"~10,10\n\n", AcEdJig::kNull, 1, 10},
      {"~10,10\n^C\n", AcEdJig::kCancel, 1, 10},
      {"~10,10\n", AcEdJig::kCancel, 1, 10}, // the script ran out
      {"oops\n@5,5\n", AcEdJig::kNormal, 1, 5},
  };
  for (const JigCase& c : cases) {
    EdTestScript s(c.script);
    CornerJig jig;
    jig.setDispPrompt("\n对角点[旋转(R)/基点(B)]: ");
    jig.setKeywordList("Rotate Base");
    EXPECT_EQ(jig.drag(), c.status) << c.script;
    EXPECT_EQ(jig.updates, c.updates) << c.script;
    EXPECT_DOUBLE_EQ(jig.corner.x, c.x) << c.script;
  }
}

TEST(AcEdJig, keyword_of_a_drag_is_reported_by_get_input) {
  EdTestScript s("r\n");
  CornerJig jig;
  jig.setKeywordList("Rotate Base");
  EXPECT_EQ(jig.drag(), AcEdJig::kKW1);
  std::string kw;
  acedGetInput(kw);
  EXPECT_EQ(kw, "Rotate");
}

TEST(AcEdJig, distances_are_typed_or_measured_and_zero_can_be_refused) {
  EdTestScript s("3,4\n0\n2.5\n");
  WidthJig jig;
  ASSERT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_DOUBLE_EQ(jig.width, 5.0);
  jig.setUserInputControls(RSG_NOZERO);
  ASSERT_EQ(jig.drag(), AcEdJig::kNormal) << "0 is refused, 2.5 is taken";
  EXPECT_DOUBLE_EQ(jig.width, 2.5);
}

TEST(AcEdJig, enter_is_refused_when_input_is_required) {
  EdTestScript s("\n1,1\n");
  CornerJig jig;
  jig.setUserInputControls(RSG_NONULL);
  EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_DOUBLE_EQ(jig.corner.y, 1.0);
}

} // namespace

#include "cad/AcApDocManager.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbDatabase.h"

namespace {

// Drags a circle's centre and adds the circle to the drawing when picked.
class CircleJig : public AcEdJig {
public:
  CircleJig() : m_circle(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 100.0)) {}
  ~CircleJig() override { delete m_circle; }
  DragStatus sampler() override { return acquirePoint(m_centre); }
  bool update() override {
    m_circle->setCenter(m_centre);
    return true;
  }
  AcDbEntity* entity() const override { return m_circle; }
  AcDbCircle* release() {
    AcDbCircle* c = m_circle;
    m_circle = nullptr;
    return c;
  }

private:
  AcDbCircle* m_circle;
  AcGePoint3d m_centre;
};

TEST(AcEdJig, append_adds_the_dragged_entity_to_the_drawing) {
  acDocManager->closeAll();
  acDocManager->newDocument();
  EdTestScript s("~5,5\n250,300\n");
  CircleJig jig;
  ASSERT_EQ(jig.drag(), AcEdJig::kNormal);
  const AcDbObjectId id = jig.append();
  ASSERT_FALSE(id.isNull());
  jig.release(); // the drawing owns it now
  AcDbCircle* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, id, AcDb::kForRead), Acad::eOk);
  EXPECT_DOUBLE_EQ(c->center().x, 250.0);
  EXPECT_DOUBLE_EQ(c->center().y, 300.0);
  c->close();
  acDocManager->closeAll();
}

} // namespace
