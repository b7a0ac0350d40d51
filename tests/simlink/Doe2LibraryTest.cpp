// Doe2LibraryTest.cpp - materials, glass types, layers and constructions: the DOE-2 U-value, the
// choice between the layered and the quick form, the layer lists, and the shipped starter library
// read back from the written file.
#include "Doe2TestSupport.h"

#include "library/TItemGroup.h"
#include "library/TMatLib.h"
#include "library/TMatLayer.h"
#include "library/TMaterial.h"
#include "library/TPath.h"
#include "settings/CStructDatEx.h"

#include "base/AdsOut.h"

#include <cstdlib>
#include <set>

namespace {

using Doe2LibraryStrings = std::vector<std::string>;

// The standard's surface resistances (m²K/W) of vertical surfaces for the scope.
class ScopedSurfaceR {
public:
  // The present values are read in the initializer list, before the body overwrites them, so the
  // destructor can put them back. Objects may nest: an inner one saves what the outer one set and
  // returns to it at its closing brace.
  ScopedSurfaceR(double rIn, double rOut)
      : m_in(Std().GetSurfaceR(CVesStdSetting::R_VER_IN)), m_out(Std().GetSurfaceR(CVesStdSetting::R_VER_OUT)) {
    Std().SetSurfaceR(CVesStdSetting::R_VER_IN, rIn);
    Std().SetSurfaceR(CVesStdSetting::R_VER_OUT, rOut);
  }
  ~ScopedSurfaceR() {
    Std().SetSurfaceR(CVesStdSetting::R_VER_IN, m_in);
    Std().SetSurfaceR(CVesStdSetting::R_VER_OUT, m_out);
  }

private:
  static CVesStdSetting& Std() { return CVesStdSetting::g_stdSet; }
  double m_in, m_out;
};

// Returns a new material that the caller must own or hand on. The heat store coefficient comes
// last because its calculation takes no arguments and so has to find density, conductivity and
// specific heat already set.
TMaterial* Mat(const std::string& id, const std::string& name, double density, double lambda, double c) {
  auto* m = new TMaterial(name);
  m->SetId(id);
  m->SetDensity(density);
  m->SetConductivity(lambda);
  m->SetSpecificHeat(c);
  m->SetHeatStoreCoef(m->CalcHeatStoreCoef());
  return m;
}

// A material library of published values (GB 50176-93 Appendix 4: cement mortar, clay brick
// masonry, expanded polystyrene) and constructions made of it.
struct Library {
  TMatLib lib{"材料库"};
  Library() {
    lib.Append(Mat("1", "水泥砂浆", 1800, 0.93, 1050), TPath(), false);
    lib.Append(Mat("2", "重砂浆砌筑粘土砖砌体", 1800, 0.81, 1050), TPath(), false);
    lib.Append(Mat("3", "聚苯乙烯泡沫塑料", 30, 0.042, 1380), TPath(), false);
  }
  // The make-up text lists `material id*thickness in mm` from layer to layer, so "1*20,2*240" is
  // 20 mm of mortar and 240 mm of brick. The order of calls matters: the layers must exist before
  // their materials are looked up in `lib`, and the materials must be found before the U-value and
  // the inertia index D are calculated from them.
  std::unique_ptr<TMatStruct> Make(const std::string& id, const std::string& usage, const std::string& makeUp) {
    auto st = std::make_unique<TMatStruct>("构造" + id);
    st->SetIdText(id);
    st->SetUsageName(usage);
    st->GetLayers().Init(makeUp);
    st->FindMatPtrIn(lib, false);
    st->CalUValue();
    st->CalInertiaIndex();
    return st;
  }
  // Σδ/λ of the layers (m²K/W), computed here from the make-up.
  static double LayerR(const std::vector<std::pair<double, int>>& layers) {
    // Thickness is in mm and is turned into metres: 1500 mm at 0.81 W/(m·K) gives 1.5 / 0.81 =
    // 1.852 m²K/W.
    double r = 0;
    for (auto [lambda, mm] : layers)
      r += mm * 0.001 / lambda;
    return r;
  }
};

TEST_F(Doe2Fixture, doe2_u_value_leaves_out_the_outer_surface_while_the_correction_is_on) {
  ScopedSurfaceR r(0.11, 0.04);
  TMatStruct st("外墙一");
  st.SetUsageName("外墙");
  // The ordinary U-value here is 1/0.54 = 1.852. Taking the outer resistance 0.04 out of the total
  // 0.54 leaves 0.50, hence the 2.0 expected below.
  st.SetUValue(1.0 / (0.11 + 0.04 + 0.39));
  EXPECT_NEAR(GetDoe2UValue(st), 2.0, 1e-9) << "1/(Rs + Ri) with Rs 0.39 and Ri 0.11";
  g_bDoe2KCorrection = false;
  EXPECT_NEAR(GetDoe2UValue(st), 1.0 / 0.54, 1e-9) << "correction off: the ordinary U-value";
  // The correction has to be on again, or the next check would get the ordinary U-value for the
  // wrong reason.
  g_bDoe2KCorrection = true;
  {
    ScopedSurfaceR large(0.11, 0.2);
    EXPECT_NEAR(GetDoe2UValue(st), 1.0 / 0.54, 1e-9) << "Re above 0.1: the ordinary U-value";
  }
  {
    // The outer `ScopedSurfaceR` values are back in force here, so only the inner resistance
    // differs from the first check. The result is a fixed 0.001, hence the exact comparison.
    ScopedSurfaceR noInner(0.0, 0.04);
    EXPECT_EQ(GetDoe2UValue(st), 0.001) << "no inner surface resistance";
  }
  st.SetUValue(1e-5);
  EXPECT_EQ(GetDoe2UValue(st), 0.001) << "a U-value below 0.0001";
}

TEST(Doe2ConsForm, layered_form_within_lag_d_value_and_ground_limits) {
  const struct {
    const char* what;
    // The initializers below give, in order: has layers, lag in hours, D value, β, underground.
    // The rows sit on both sides of each limit: a lag from 1 to 27 h and a D up to 8 are still
    // accepted at the limit itself, while β 0.05 is refused, and only for an underground
    // construction.
    SDoe2ConsForm form;
    bool layered;
  } cases[] = {
      {"lag 27 h and D 8.0", {true, 27.0, 8.0, 1.0, false}, true},
      {"lag 27.01 h", {true, 27.01, 8.0, 1.0, false}, false},
      {"lag 1 h", {true, 1.0, 2.0, 1.0, false}, true},
      {"lag 0.99 h", {true, 0.99, 2.0, 1.0, false}, false},
      {"D 8.01", {true, 10.0, 8.01, 1.0, false}, false},
      {"underground, β 0.05", {true, 10.0, 3.0, 0.05, true}, false},
      {"above ground, β 0.05", {true, 10.0, 3.0, 0.05, false}, true},
      {"underground, β 0.055", {true, 10.0, 3.0, 0.055, true}, true},
      {"no layers", {false, 10.0, 3.0, 1.0, false}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Doe2UseLayers(c.form), c.layered) << c.what;
}

TEST_F(Doe2Fixture, quick_and_layered_cons_with_the_u_value_computed_apart) {
  ScopedSurfaceR r(0.11, 0.04);
  // Declared before the constructions so that it is destroyed after them, as their layers were
  // looked up in it.
  Library lib;
  // 20 mortar, 240 brick, 20 mortar: D about 3.3, a lag of some hours: layers.
  auto brick = lib.Make("7", "外墙", "1*20,2*240,1*20");
  // 1500 mm of brick: D far above 8: the U-value only.
  auto thick = lib.Make("8", "外墙", "2*1500");
  auto file = NewFile();
  file->WriteConstruction(*brick);
  file->WriteConstruction(*thick);
  ASSERT_FALSE(file->Failed()) << file->Error();
  const std::vector<BdlCommand> cmds = ReadBdl(file->Text());
  // Two commands for the first construction, LAYERS and the CONS that refers to it, and a single
  // CONS for the second.
  ASSERT_EQ(cmds.size(), 3u) << file->Text();
  EXPECT_EQ(cmds[0].words[0], "L7");
  EXPECT_EQ(cmds[0].words[1], "LAYERS");
  EXPECT_EQ(cmds[0].Value("MAT"), "(M1,M2,M1)");
  EXPECT_EQ(cmds[0].Value("TH"), "(0.020,0.240,0.020)");
  // The 17 characters end right after ABS, so the test does not depend on the value written for
  // it.
  EXPECT_EQ(cmds[1].Text().substr(0, 17), "G7 CONS LA=L7 ABS");
  EXPECT_EQ(cmds[2].words[1], "CONS");
  // With Rs 1.852 the corrected U-value is 1/1.962 = 0.510, and with the outer resistance 1/2.002
  // = 0.500. The tolerance of 0.0015 allows for rounding in the text and still tells the two
  // apart.
  const double rs = Library::LayerR({{0.81, 1500}});
  EXPECT_NEAR(std::atof(cmds[2].Value("U").c_str()), 1.0 / (0.11 + rs), 0.0015) << "1/(Ri + Σδ/λ)";
  g_bDoe2KCorrection = false;
  // A fresh file, and `WriteCons` called directly, so the CONS is the first command and can be
  // read at index 0.
  auto off = NewFile();
  off->WriteCons(*thick);
  EXPECT_NEAR(std::atof(ReadBdl(off->Text())[0].Value("U").c_str()), 1.0 / (0.11 + rs + 0.04), 0.0015)
      << "1/(Ri + Σδ/λ + Re)";
}

TEST_F(Doe2Fixture, a_construction_without_layers_gets_only_a_quick_cons) {
  auto file = NewFile();
  TMatStruct st("无层");
  st.SetIdText("9");
  st.SetUsageName("外墙");
  st.SetUValue(0.5);
  st.SetDValue(3.0);
  file->WriteConstruction(st);
  const std::vector<std::string> lines = Lines(file->Text());
  ASSERT_EQ(lines.size(), 1u) << file->Text();
  // Compared only up to the decimal point: the digits depend on the surface resistances, which
  // this test does not set.
  EXPECT_EQ(lines[0].substr(0, 12), "G9 CONS U=0.");
}

TEST_F(Doe2Fixture, ten_layers_give_nine_and_one_message_and_the_extra_layer_comes_first) {
  ScopedSurfaceR r(0.11, 0.04);
  Library lib;
  // The tenth layer is the only one of material 3, so M3 missing from the lists shows that the cut
  // is made at the end.
  auto ten = lib.Make("12", "外墙", "1*10,2*10,1*10,2*10,1*10,2*10,1*10,2*10,1*10,3*10");
  auto file = NewFile();
  std::string mats, thicks;
  {
    // The block ends this capture before the second one further down starts, so each holds the
    // message of its own call.
    AdsOutCapture out;
    file->MakeLayerLists(*ten, mats, thicks);
    EXPECT_EQ(out.Text(), "\nDOE2.1每个构造的材料层数不能超过9, 构造id:12");
  }
  EXPECT_EQ(mats, "M1,M2,M1,M2,M1,M2,M1,M2,M1");
  EXPECT_EQ(thicks, "0.010,0.010,0.010,0.010,0.010,0.010,0.010,0.010,0.010");

  const int was = veskSet.IsDOE2CalcAddR();
  // Restores the setting also when an ASSERT leaves the test early.
  OnScopeExit restore([was] { veskSet.SetDOE2CalcAddR(was); });
  veskSet.SetDOE2CalcAddR(1);
  // The extra resistance counts where no project limits it (the fixture makes its own current
  // again at the end).
  SetCurWorkSet(nullptr);
  auto* ex = new CStructDatEx(12, 0);
  // The number is read from the front of the text and the words in brackets are ignored; the
  // ASSERT below makes sure of it before the lists are checked.
  ex->SetExR("0.2(空气间层)");
  ten->SetExData(ex);
  ASSERT_NEAR(ex->GetExRVal(), 0.2, 1e-12);
  AdsOutCapture out;
  file->MakeLayerLists(*ten, mats, thicks);
  // The extra resistance takes one of the nine places as MX12 with a nominal thickness of 0.001,
  // so only the first eight real layers remain.
  EXPECT_EQ(mats, "MX12,M1,M2,M1,M2,M1,M2,M1,M2");
  EXPECT_EQ(thicks, "0.001,0.010,0.010,0.010,0.010,0.010,0.010,0.010,0.010");
  EXPECT_EQ(out.Text(), "\nDOE2.1每个构造的材料层数不能超过9, 构造id:12");
  file->WriteExtraResMaterial(*ex);
  EXPECT_EQ(ReadBdl(file->Text()).back().Text(), "MX12 MATERIAL RES=0.200");
}

TEST_F(Doe2Fixture, glass_type_in_both_forms) {
  ScopedSurfaceR r(0.11, 0.04);
  TMatStruct win("普通中空玻璃窗六加十二加六");
  win.SetIdText("21");
  win.SetUsageName("外窗");
  win.SetUValue(2.7);
  win.SetSC(0.8);
  // The usage name makes it a window. Without that the construction would not be written as a
  // GLASS-TYPE and the comparisons below would mean nothing.
  ASSERT_TRUE(win.ParentNameIsWindow());
  const bool was = CVesStdSetting::g_stdSet.IsDoe2WinK();
  OnScopeExit restore([was] { CVesStdSetting::g_stdSet.SetDoe2WinK(was); });
  CVesStdSetting::g_stdSet.SetDoe2WinK(false);
  auto corrected = NewFile();
  corrected->WriteConstruction(win);
  // Read back from the object, so the expected texts follow what `GetSC` returns.
  const double sc = win.GetSC();
  // Corrected form: 1/2.7 = 0.3704, less the outer resistance 0.04 gives 0.3304, so G-C is 3.03.
  // The uncorrected K goes into the comment line.
  EXPECT_EQ(Lines(corrected->Text()),
            (Doe2LibraryStrings{"$ 普通中空玻璃窗六加十二加六 K=2.7 ",
                     StrFormat("G21 GLASS-TYPE G-C=%.2f S-C=%.2f ..", 1.0 / (1.0 / 2.7 - 0.04), sc)}));
  CVesStdSetting::g_stdSet.SetDoe2WinK(true);
  auto plain = NewFile();
  plain->WriteConstruction(win);
  // With the switch on, the U-value itself is the G-C, and the comment has no need to repeat it as
  // K.
  EXPECT_EQ(Lines(plain->Text()), (Doe2LibraryStrings{"$ 普通中空玻璃窗六加十二加六 ", StrFormat("G21 GLASS-TYPE G-C=2.7 S-C=%g ..", sc)}));
}

TEST_F(Doe2Fixture, materials_with_long_names_are_commented_with_their_id) {
  auto file = NewFile();
  // The name has 23 characters. In the expected text the blank after COND=0.93 is character 30,
  // and the next one would be character 43, too late for the first piece.
  std::unique_ptr<TMaterial> m(Mat("33", "这是一个名字超过二十个字符的很长很长的材料名称", 1800, 0.93, 1050));
  file->WriteMaterial(*m);
  // The material line is cut after its last blank within 39 characters.
  EXPECT_EQ(Lines(file->Text()), (Doe2LibraryStrings{"$ 33 ", "M33 MATERIAL TH=0.1 COND=0.93 ", "DENS=1.8e+03 S-H=1.05e+03 .."}));
}

TEST_F(Doe2Fixture, the_shipped_starter_library_is_written_whole) {
  const std::string data = std::string(VESK_SOURCE_DIR) + "/data/StrucLib/";
  ASSERT_TRUE(ws.m_matLib.OpenMatLib(data + "MATERIAL.DBF"));
  // The materials are opened first because the structure library is given the material library
  // when it is opened.
  ASSERT_TRUE(ws.m_structLib.OpenStructLib(data + "STRUCTURE.DBF", ws.m_matLib));
  auto file = NewFile();
  file->WriteLibrary(ws);
  ASSERT_FALSE(file->Failed()) << file->Error();
  std::set<std::string> materials, layers, cons;
  size_t materialCount = 0, consCount = 0;
  // The library also holds items that are not materials, such as groups. The cast gives null for
  // those and they are not counted.
  for (TTreeItem** p = ws.m_matLib.GetFirst(); p; p = ws.m_matLib.GetNext(p))
    materialCount += dynamic_cast<TMaterial*>(*p) ? 1 : 0;
  ws.m_structLib.ForEachStruct([&](TMatStruct&) { ++consCount; });
  // One pass in file order: a name enters its set only when its command is reached, so a reference
  // to something defined further down fails the lookup.
  for (const BdlCommand& c : ReadBdl(file->Text())) {
    ASSERT_GE(c.words.size(), 2u) << c.Text();
    EXPECT_LE(c.words[0].size(), 16u) << "DOE-2 names have at most 16 characters: " << c.Text();
    if (c.words[1] == "MATERIAL")
      materials.insert(c.words[0]);
    else if (c.words[1] == "LAYERS") {
      layers.insert(c.words[0]);
      std::string list = c.Value("MAT");
      // Guards the `size() - 2` below, which would wrap round on a shorter text. The substring
      // drops the brackets: "(M1,M2)" becomes "M1,M2".
      ASSERT_GE(list.size(), 2u) << c.Text();
      for (const std::string& m : Split(list.substr(1, list.size() - 2), ","))
        EXPECT_TRUE(materials.count(m)) << m << " of " << c.words[0] << " is defined before";
    } else if (c.words[1] == "CONS" || c.words[1] == "GLASS-TYPE") {
      cons.insert(c.words[0]);
      const std::string la = c.Value("LA");
      // A quick CONS and a GLASS-TYPE name no layers and have nothing to look up.
      if (!la.empty()) {
        EXPECT_TRUE(layers.count(la)) << la;
      }
    } else {
      ADD_FAILURE() << "unexpected command " << c.Text();
    }
  }
  // The sets keep a repeated name once, so equal counts also show that no two materials, and below
  // no two constructions, share a name.
  EXPECT_EQ(materials.size(), materialCount);
  EXPECT_EQ(cons.size(), consCount + 1) << "every construction and AirCons";
  EXPECT_TRUE(cons.count("AirCons"));
}

} // namespace
