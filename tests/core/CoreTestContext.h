// CoreTestContext.h - the settings' and the records' contexts as the core tests see them.
//
// The core test program installs one provider of the settings' context for all its tests. At the
// start of every test it answers as an installation with no drawing active (no working set, no
// project settings, no window make-ups, no building model); a test fills in what its case needs,
// and the next test starts from nothing again, whatever the order the tests run in.
#pragma once

#include "model/ModelContext.h"
#include "settings/SettingsContext.h"

#include <optional>
#include <string>
#include <vector>

class CPrMgr;

struct CTestSettingsAnswers {
  // Fills the working-set information; empty: no working set is current.
  bool (*workSetInfo)(SCurWorkSetInfo& info) = nullptr;
  // The current working set; null: none.
  TWorkSet* workSet = nullptr;
  // The current project settings; null: none.
  CCurEnvSetting* env = nullptr;
  // Sets the working set's energy kind; empty: nothing is set (false).
  bool (*setEnType)(int kind) = nullptr;
  // Set: working sets made from now on hold no room type list (as a program without the records
  // layer); clear: each holds the records layer's list, as in the program.
  bool noRoomTypeList = false;
  // Set: working sets made from now on hold no external-shading library (they keep its markup as
  // read); clear: each holds the records layer's library, as in the program.
  bool noExtShadeList = false;
  // Set: working sets made from now on hold no simulation input documents (they keep their markup
  // as read); clear: each holds documents over the schemas below, as in the program.
  bool noSimDocs = false;
  // The system and plant schemas of the documents of working sets made from now on; null: the
  // program's (g_SystemPrMgr, g_PlantPrMgr). A test that sets one keeps it alive longer than the
  // working sets it makes.
  CPrMgr* systemSchema = nullptr;
  CPrMgr* plantSchema = nullptr;
  // Set: working sets made from now on hold no air-conditioning system list (they keep its markup
  // as read); clear: each holds the model layer's list, as in the program.
  bool noAcSystemList = false;
  // The window make-up of a construction id; empty: none.
  const CWinStructTrans* (*winStructTrans)(long id) = nullptr;
  // The building model's values; empty: a test that asks fails.
  double (*buildingArea)(const SEBuilding&) = nullptr;
  int (*storeysAboveGround)(const SEBuilding&) = nullptr;
  double (*heightAboveGround)(const SEBuilding&) = nullptr;
  // Writes an opening's values into an entity's property record; empty: nothing is written (false).
  bool (*setOpeningRecord)(AcDbEntity* entity, int structId, const std::string& gapLen, double gapCo) = nullptr;

  // The records' context (records/RecordsContext.h), installed beside the settings' one.
  // A check rule is being run.
  bool ruleCurrent = false;
  // The reference building's air change of the performance rule file; empty: none.
  std::optional<double> refAirChange;
};

// The answers of the provider in force for the running test.
CTestSettingsAnswers& TestSettings();

// The answers of the model's context for the running test (reset at every test start like the
// settings' answers).
struct CTestModelAnswers {
  // The standard's external-wall K limit; empty: a test that asks fails.
  double (*extWallKLimit)(SEBuilding* building) = nullptr;
  // The closed-balcony check item's values; empty: the standard's rule file holds no such item.
  bool (*closedBalcPerform)(SEBuilding& building, std::vector<SBalcPerformValue>& values) = nullptr;
  // Makes the environment-shading cache a building asks for (owned by the building); empty: none.
  IShadeCache* (*newShadeCache)() = nullptr;
  // The indoor air's dew point; empty: the rules' own calculation (IndoorDewPoint of the dew-point
  // check).
  double (*indoorDewPoint)() = nullptr;
  // The current rule's openable-area room filter (true: the room name is judged); empty: no rule
  // with such an item is current.
  bool (*openAreaFilter)(const std::string& name) = nullptr;
};

CTestModelAnswers& TestModel();
