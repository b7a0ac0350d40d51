// StructLibFixture.h - a user library "用户库" below a temporary library root with a material table
// (brick 12, mortar 7, polystyrene board 30) and a construction table: walls under "外墙" (3),
// roofs under "屋顶" (2), a window under "外窗" and a door under "外门". The library folder becomes
// the current construction and material folder for the test; the module state is put back after.
#pragma once

#include "catalog/CatalogFixture.h"

#include "module/LayerCatalogModule.h"
#include "module/LibDialogs.h"
#include "module/LibFolders.h"

#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

class StructLibRoot : public CatalogRoot {
protected:
  void SetUp() override {
    CatalogRoot::SetUp();
    m_savedLib = g_MatLib;
    m_settings.emplace(m_dir + "/user.reg");
    MakeLib("用户库", false, false);
    WriteText(Lib("LibConfig.ini"), "[材料库类别]\n类别=用户\n用户=用户库\n");
    m_folder = GetLibRoot() + "用户库\\";
    ASSERT_TRUE(CreateEmptyMatLib(m_folder + "MATERIAL.DBF"));
    ASSERT_TRUE(CreateEmptyStructLib(m_folder + "STRUCTURE.DBF"));
    TMatLib mats;
    auto* walls = new TItemGroup("墙体材料");
    for (auto [id, name, density, cond, store] : {std::tuple{"12", "粘土砖", 1800.0, 0.81, 10.63},
                                                  std::tuple{"7", "水泥砂浆", 1800.0, 0.93, 11.37},
                                                  std::tuple{"30", "聚苯板", 30.0, 0.042, 0.36}}) {
      auto* m = new TMaterial(name);
      m->SetId(id);
      m->SetDensity(density);
      m->SetConductivity(cond);
      m->SetSpecificHeat(1050);
      m->SetHeatStoreCoef(store);
      m->SetParent(walls);
      walls->AddTail(m);
    }
    walls->SetParent(&mats);
    mats.AddTail(walls);
    ASSERT_TRUE(mats.Save(m_folder + "MATERIAL.DBF", true));
    TStructLib lib;
    AddGroup(lib, "外墙", {{"1", "砖墙", "7*20*1.00,12*240*1.00,7*20*1.00"},
                           {"2", "保温砖墙", "7*20*1.00,30*50*1.20,12*240*1.00"},
                           {"3", "薄砖墙", "12*120*1.00"}});
    AddGroup(lib, "屋顶", {{"4", "平屋顶", "30*80*1.00,12*120*1.00"}, {"5", "坡屋顶", "12*100*1.00"}});
    AddGroup(lib, "外窗", {{"6", "中空玻璃窗", "2*0*1.00"}});
    AddGroup(lib, "外门", {{"8", "保温门", "30*40*1.00"}});
    ASSERT_TRUE(lib.Save(m_folder + "STRUCTURE.DBF", false));
  }
  void TearDown() override {
    g_MatLib = m_savedLib;
    m_settings.reset();
    CatalogRoot::TearDown();
  }

  struct SStruct {
    const char* id;
    const char* name;
    const char* makeup;
  };
  static void AddGroup(TStructLib& lib, const char* name, const std::vector<SStruct>& items) {
    auto* group = new TItemGroup(name);
    for (const SStruct& s : items) {
      auto* st = new TMatStruct(s.name);
      st->Init({s.id, s.name, "1.000", "3.000", "0.000", s.makeup, "", ""});
      st->SetParent(group);
      group->AddTail(st);
    }
    group->SetParent(&lib);
    lib.AddTail(group);
  }

  std::string m_folder;
  ScopedValue<bool> m_edit{g_bEditLib, false};
  ScopedValue<std::string> m_matDir{g_sMatLibDir, std::string()};
  ScopedValue<std::string> m_structDir{g_sStructLibDir, std::string()};

private:
  TMatLib m_savedLib;
  std::optional<ScopedUserSettingsFile> m_settings;
};
