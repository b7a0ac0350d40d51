// OpenTypeFixture.h - a drawing of walls, rooms, doors, windows and skylights for the tests of the
// opening-type table, with a project whose construction library holds two constructions in each
// door and window group, and the applied standard put back afterwards.
#pragma once

#include "buildings/BuildingBuilder.h"

#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "support/ScopedGlobals.h"

#include "cad/AcDbObjectId.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class AcApDocument;
class AcDbEntity;

namespace openingtest {

// What lies on one side of a wall.
enum class Side { kOutside, kRoom, kClosedBalcony, kStair };

// The construction ids of a group: first and second construction ("<group>甲", "<group>乙").
int StructIdOf(const std::string& group, int which);
std::string StructNameOf(const std::string& group, int which);

class OpenTypeDrawing : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  BuildingBuilder& Builder() { return *m_builder; }
  // A wall from (x, y) running 6 m east with its position code, the given spaces on its left
  // (north) and right (south) side.
  AcDbObjectId Wall(double x, double y, int code, Side left, Side right);
  AcDbObjectId Window(AcDbObjectId wall, double along, double width, double height, const std::string& label,
                      int kind = 1);
  AcDbObjectId Door(AcDbObjectId wall, double along, const std::string& label, int doorType);
  // Writes the construction id of an object's thermal-object record (-1: none).
  static void SetStruct(AcDbObjectId id, long structId);
  static long GetStruct(AcDbObjectId id);
  static void SetCurtain(AcDbObjectId id, int on);
  static int GetCurtain(AcDbObjectId id);
  template <class F>
  static void WithWrite(AcDbObjectId id, F f);

  TWorkSet m_ws;

private:
  AcDbObjectId Space(double x, double y, Side kind, AcDbObjectId wall);

  std::unique_ptr<ScopedValue<CVesStdSetting>> m_std;
  std::unique_ptr<BuildingBuilder> m_builder;
  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
  TWorkSet* m_prevWs = nullptr;
};

} // namespace openingtest

#include "cad/AcDbEntity.h"
#include "cad/AcDbObject.h"

template <class F>
void openingtest::OpenTypeDrawing::WithWrite(AcDbObjectId id, F f) {
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  f(e);
  e->close();
}
