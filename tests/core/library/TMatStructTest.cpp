// TMatStructTest.cpp - constructions and layers: layer and make-up texts, linking to a library,
// ownership of materials, correction factors folded into the library, equality, the archive record
// and the layer sums.
#include "LibraryTestUtil.h"

#include "base/AdsOut.h"
#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "foundation/List.h"
#include "library/CMapId2Mat.h"
#include "settings/CStructDatEx.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A library root holding materials directly (no groups).
struct SmallLib {
  TMatLib lib{"材料库"};
  TMaterial* Add(TMaterial* m) {
    lib.Append(m, TPath(), false);
    return m;
  }
};

} // namespace

TEST(TMatLayer, LayerTextForms) {
  struct Case {
    const char* text;
    const char* id;
    int thick;
    double factor;
    const char* written;
  } cases[] = {
      {"5*240", "5", 240, 1.0, "5*240*1.00"},
      {"5*240*0", "5", 240, 1.0, "5*240*1.00"}, // a factor at or below 0.001 becomes 1
      {"5*240*1.15", "5", 240, 1.15, "5*240*1.15"},
      {"12* 30 *1.2", "12", 30, 1.2, "12*30*1.20"},  // blanks around a number
      {"5*240*abc", "", 0, 1.0, "*0*1.00"},          // refused: the layer as it was made
      {"12* 30mm*1.2", "", 0, 1.0, "*0*1.00"},       // never its leading digits
      {"*20", "", 20, 1.0, "*20*1.00"},
  };
  for (const Case& c : cases) {
    TMatLayer layer(c.text, false);
    EXPECT_EQ(layer.GetMatId(), c.id) << c.text;
    EXPECT_EQ(layer.GetThick(), c.thick) << c.text;
    EXPECT_DOUBLE_EQ(layer.GetAdjust(), c.factor) << c.text;
    EXPECT_EQ(layer.GetString(), c.written) << c.text;
  }
  TMatLayer unchanged("7*10*1.1", false);
  unchanged.Init("no star");
  EXPECT_EQ(unchanged.GetString(), "7*10*1.10");

  // An id with a NUL in it (a damaged file) is written whole: cut, it would name another material.
  const std::string withNul("9\0*20*1.00", 10);
  TMatLayer damaged(withNul, false);
  EXPECT_EQ(damaged.GetMatId(), std::string("9\0", 2));
  EXPECT_EQ(damaged.GetString(), withNul);
}

TEST(TMultiMat, MakeUpTextRoundTripsAndRefusesMalformedPieces) {
  TMultiMat layers;
  layers.Init("1*20*1.00,3*200*1.25,5*20");
  ASSERT_EQ(layers.GetLength(), 3);
  EXPECT_EQ(layers.Format(), "1*20*1.00,3*200*1.25,5*20*1.00");
  EXPECT_EQ(layers.TolThick(), 240);

  // A piece that is no layer refuses the make-up, the layers as they were.
  EXPECT_FALSE(layers.Init("5*20,abc"));
  EXPECT_EQ(layers.Format(), "1*20*1.00,3*200*1.25,5*20*1.00");

  layers.Init("no layers here");
  EXPECT_EQ(layers.GetLength(), 0);
  layers.Init("");
  EXPECT_EQ(layers.Format(), "");
}

TEST(TMatStruct, WindowGlassLayersComeFromTheFirstLayerId) {
  struct Case {
    const char* makeUp;
    int glass;
  } cases[] = {{"3*0*1.00", 3}, {"1*0", 1}, {"0*0", 2}, {"4*0", 2}, {"", 2},
               // a count that is not one whole number is the default, never its leading digit
               {"3x*0", 2}, {"1.5*0", 2}, {"1,5*0", 2}, {"1e400*0", 2}};
  for (const Case& c : cases) {
    std::unique_ptr<TMatStruct> st(MakeStruct("1", "窗", c.makeUp, "外窗"));
    EXPECT_EQ(st->GetWinNumLayer(), c.glass) << c.makeUp;
  }
}

// An id text that is not one whole number is no id: named with its construction, never read as its
// leading digits or 0, and matching no layer's material.
TEST(TMatStruct, AnIdThatIsNotOneWholeNumberIsNoId) {
  for (const char* id : {"abc", "12abc", "1,5", "", "1e400", "12.5", "99999999999"}) {
    SCOPED_TRACE(id);
    std::unique_ptr<TMatStruct> st(MakeStruct(id, "砖墙", "12*240"));
    std::string refusal;
    EXPECT_FALSE(st->ReadId(&refusal).has_value());
    EXPECT_NE(refusal.find("砖墙"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(std::string("“") + id + "”"), std::string::npos) << refusal;
    EXPECT_EQ(st->GetId(), TMatStruct::kUnreadId);
    EXPECT_NE(st->GetId(), 12);
    EXPECT_NE(st->GetId(), 0);
    EXPECT_NE(st->GetId(), -1);
  }
  std::unique_ptr<TMatStruct> whole(MakeStruct(" 12 ", "砖墙", "12*240"));
  EXPECT_EQ(whole->ReadId(), 12L);
  EXPECT_EQ(whole->GetId(), 12);

  // A layer's material id is read whole too: "12abc" is not material 12.
  for (const char* layerId : {"12abc", "12.0x", "1,2"}) {
    std::unique_ptr<TMatStruct> st(MakeStruct("1", "墙", std::string(layerId) + "*240"));
    EXPECT_FALSE(st->GetMatIdUsed(12)) << layerId;
    EXPECT_FALSE(st->GetMatIdUsed(1)) << layerId;
  }
}

TEST(TMatStruct, UsageNameKinds) {
  struct Case {
    const char* usage;
    bool window, inner, ground, underground;
  } cases[] = {
      {"外窗", true, false, false, false},       {"幕墙", true, false, false, false},
      {"凸窗顶板", false, false, false, false},  {"内墙", false, true, false, false},
      {"户门", false, true, false, false},       {"楼板", false, true, false, false},
      {"周边地面", false, false, true, true},    {"地下墙", false, false, true, true},
      {"地面", false, false, true, false},       {"外墙", false, false, false, false},
      {"控温与非控温空间隔墙", false, true, false, false},
  };
  for (const Case& c : cases) {
    TMatStruct st;
    st.SetUsageName(c.usage);
    EXPECT_EQ(st.ParentNameIsWindow(), c.window) << c.usage;
    EXPECT_EQ(st.ParentNameFindInnerFloor(), c.inner) << c.usage;
    EXPECT_EQ(st.ParentNameFindGroundFloor(), c.ground) << c.usage;
    EXPECT_EQ(st.IsUnderGndStruct(), c.underground) << c.usage;
  }
}

TEST(TMatStruct, LinksLayersToLibraryMaterialsAndNamesConstructionsWithMissingOnes) {
  SmallLib lib;
  TMaterial* mortar = lib.Add(MakeMat("1", "水泥砂浆", 1800, 0.93));
  TMaterial* brick = lib.Add(MakeMat("2", "粘土砖", 1800, 0.81));
  TMatLib structs("构造库");
  TMatStruct* st = MakeStruct("10", "砖墙", "1*20,2*240,1*20");
  structs.Append(st, "外墙\\砖墙", false);

  AdsOutCapture out;
  EXPECT_TRUE(st->FindMatPtrIn(lib.lib, false));
  EXPECT_EQ(st->GetLayers().GetAt(0).GetMaterial(), mortar);
  EXPECT_EQ(st->GetLayers().GetAt(1).GetMaterial(), brick);
  EXPECT_FALSE(st->GetLayers().GetAt(1).isAutoDelMat());
  EXPECT_EQ(out.Text(), "");

  st->GetLayers().Init("1*20,9*240");
  EXPECT_FALSE(st->FindMatPtrIn(lib.lib, false));
  EXPECT_EQ(st->GetLayers().GetAt(1).GetMaterial(), nullptr);
  EXPECT_EQ(out.Text(), " 构造(ID=10)有材料未找到!\n  构造名：构造库\\外墙\\砖墙\n");
}

// A layer whose id names no material (empty, or text that is no number) must stay unlinked even
// when the library holds a material of an empty or zero id, and the construction is reported.
TEST(TMatStruct, LayerWithoutAMaterialIdNeverLinksToAnUnrelatedMaterial) {
  SmallLib lib;
  lib.Add(MakeMat("", "空行", 1000, 0.5));
  lib.Add(MakeMat("0", "零号", 1000, 0.5));
  std::unique_ptr<TMatStruct> st(MakeStruct("11", "墙", "2*240,*20,x*20"));
  AdsOutCapture out;
  EXPECT_FALSE(st->FindMatPtrIn(lib.lib, false));
  EXPECT_EQ(st->GetLayers().GetAt(1).GetMaterial(), nullptr);
  EXPECT_EQ(st->GetLayers().GetAt(2).GetMaterial(), nullptr);
  EXPECT_NE(out.Text().find("构造(ID=11)有材料未找到"), std::string::npos);

  CMapId2Mat map;
  lib.lib.AddMat2Map(map);
  EXPECT_FALSE(st->GetLayers().FindMatPtrIn(map, false));
  EXPECT_EQ(st->GetLayers().GetAt(1).GetMaterial(), nullptr);
}

TEST(TMatStruct, WindowConstructionsAreNotLinked) {
  SmallLib lib;
  lib.Add(MakeMat("2", "玻璃?", 2500, 0.76));
  std::unique_ptr<TMatStruct> st(MakeStruct("12", "双玻窗", "2*0", "外窗"));
  AdsOutCapture out;
  EXPECT_TRUE(st->FindMatPtrIn(lib.lib, false));
  EXPECT_EQ(st->GetLayers().GetAt(0).GetMaterial(), nullptr);
  EXPECT_FALSE(st->GetMatIdUsed(2));
}

TEST(TMatStruct, CopiesReferToTheSourceMaterialsUnlessAskedToOwnThem) {
  SmallLib lib;
  TMaterial* brick = lib.Add(MakeMat("2", "粘土砖", 1800, 0.81));
  TMatStruct src("砖墙");
  src.SetIdText("3");
  src.GetLayers().Init("2*240");
  src.FindMatPtrIn(lib.lib, false);
  src.SetUValue(1.5);

  TMatStruct shared(src);
  EXPECT_EQ(shared.GetLayers().GetAt(0).GetMaterial(), brick);
  EXPECT_FALSE(shared.GetLayers().GetAt(0).isAutoDelMat());

  TMatStruct own;
  own.CopyFrom(src, true);
  const TMatLayer& layer = own.GetLayers().GetAt(0);
  ASSERT_NE(layer.GetMaterial(), nullptr);
  EXPECT_NE(layer.GetMaterial(), brick);
  EXPECT_TRUE(layer.isAutoDelMat());
  EXPECT_TRUE(layer.GetMaterial()->Equal(*brick));
  EXPECT_TRUE(own.IsSameWith(src));

  // A copy of an owning construction refers to the owner's materials: destroying both destroys
  // each material once (the sanitizer build checks it).
  auto* again = new TMatStruct(own);
  EXPECT_EQ(again->GetLayers().GetAt(0).GetMaterial(), layer.GetMaterial());
  EXPECT_FALSE(again->GetLayers().GetAt(0).isAutoDelMat());
  delete again;
  own = src; // assignment releases the owned copies
  EXPECT_EQ(own.GetLayers().GetAt(0).GetMaterial(), brick);
}

TEST(TMatLayer, SetMaterialTakesClonesOrReferences) {
  std::unique_ptr<TMaterial> m(MakeMat("1", "砖", 1800, 0.81));
  TMatLayer layer(false);
  layer.SetMaterial(m.get(), true);
  ASSERT_NE(layer.GetMaterial(), m.get());
  EXPECT_TRUE(layer.isAutoDelMat());
  TMaterial* own = layer.GetMaterial();
  layer.SetMaterial(own, true); // a clone of its own material: cloned before the old one goes
  EXPECT_TRUE(layer.GetMaterial()->Equal(*m));
  layer.SetMaterial(m.get(), false);
  EXPECT_EQ(layer.GetMaterial(), m.get());
  EXPECT_FALSE(layer.isAutoDelMat());
  layer.SetMaterial(nullptr, true); // copy of nothing: nothing else changes
  EXPECT_EQ(layer.GetMaterial(), m.get());
}

TEST(TMatStruct, IsSameWithComparesValuesAtThreeDecimalsAndTheMakeUp) {
  TMatStruct a("墙"), b("墙");
  a.GetLayers().Init("1*200");
  b.GetLayers().Init("1*200");
  a.SetUValue(0.5004);
  b.SetUValue(0.5001);
  EXPECT_TRUE(a.IsSameWith(b));
  b.SetUValue(0.5006);
  EXPECT_FALSE(a.IsSameWith(b));
  b.SetUValue(0.5004);
  b.GetLayers().Init("1*201");
  EXPECT_FALSE(a.IsSameWith(b));
}

TEST(TMatStruct, FoldingCorrectionFactorsIntoTheLibrary) {
  SmallLib lib;
  lib.Add(MakeMat("1", "岩棉板", 150, 0.045, 1220));
  lib.Add(MakeMat("4", "水泥砂浆", 1800, 0.93));
  TMatStruct st("墙");
  st.GetLayers().Init("1*80*1.2,4*20*1.0005,1*50*1.2");
  st.FindMatPtrIn(lib.lib, false);
  st.MakeAdjustEqualTo1(lib.lib);

  const TMatLayer& first = st.GetLayers().GetAt(0);
  EXPECT_DOUBLE_EQ(first.GetAdjust(), 1.0);
  ASSERT_NE(first.GetMaterial(), nullptr);
  EXPECT_EQ(first.GetMaterial()->GetName(), "岩棉板_120");
  EXPECT_EQ(first.GetMatId(), "5"); // the next free id
  EXPECT_NEAR(first.GetMaterial()->GetConductivity(), 0.054, 1e-12);
  EXPECT_EQ(lib.lib.FindMatByID("5"), first.GetMaterial());
  // Within 0.001 of 1: left as it is.
  EXPECT_DOUBLE_EQ(st.GetLayers().GetAt(1).GetAdjust(), 1.0005);
  EXPECT_EQ(st.GetLayers().GetAt(1).GetMatId(), "4");
  // The same corrected material again is found, not added twice.
  EXPECT_EQ(st.GetLayers().GetAt(2).GetMaterial(), first.GetMaterial());
  EXPECT_EQ(lib.lib.GetLeafNum(), 3);
}

TEST(TMatStruct, InsulatingLayerIsAddedOnlyWhenNoLayerInsulates) {
  SmallLib lib;
  lib.Add(MakeMat("1", "岩棉板", 150, 0.045, 1220));
  lib.Add(MakeMat("2", "粘土砖", 1800, 0.81));
  lib.Add(MakeMat("3", "轻质", 500, 0.3));
  struct Case {
    const char* makeUp;
    bool added;
  } cases[] = {{"2*240", true}, {"2*240,3*100", false}, {"", true}}; // 0.3 exactly already insulates
  for (const Case& c : cases) {
    TMatStruct st("墙");
    st.GetLayers().Init(c.makeUp);
    st.FindMatPtrIn(lib.lib, false);
    const long before = st.GetLayers().GetLength();
    st.AddInsulatingLayerFrom(&lib.lib);
    ASSERT_EQ(st.GetLayers().GetLength(), before + (c.added ? 1 : 0)) << c.makeUp;
    if (c.added) {
      EXPECT_EQ(st.GetLayers().GetLast()->GetString(), "1*10*1.00") << c.makeUp;
    }
  }
}

TEST(TMatStruct, LayerPickersKeepTheEarlierLayerOnTies) {
  SmallLib lib;
  lib.Add(MakeMat("1", "砂浆", 1800, 0.93));
  lib.Add(MakeMat("2", "砖", 1800, 0.81));
  lib.Add(MakeMat("3", "岩棉", 150, 0.045, 1220));
  TMatStruct st("墙");
  st.GetLayers().Init("1*20,2*240,3*80,2*240");
  st.FindMatPtrIn(lib.lib, false);
  TMultiMat& l = st.GetLayers();
  EXPECT_EQ(st.GetMaxThickLay(), &l.GetAt(1));
  EXPECT_EQ(st.GetMinCondLay(), &l.GetAt(2));
  EXPECT_EQ(st.GetMaxSMatLayer(), &l.GetAt(0)); // mortar's S is the largest
  EXPECT_EQ(st.GetMatMaxRLay(), &l.GetAt(2));   // 0.08/0.045 = 1.78
  EXPECT_EQ(st.GetMatMaxWLay(), &l.GetAt(1));
  // 20 mm × 1800 + 240 × 1800 × 2 + 80 × 150 = 36 + 864 + 12 kg/m²
  EXPECT_NEAR(st.CalcWeightPerArea(), 912.0, 1e-9);
  EXPECT_TRUE(st.IsWeightConstruct1());
}

// GB 50176: R = d/λ; a correction factor multiplies λ. 240 mm of λ 0.81: 0.2963; × 1.25: 0.2370.
TEST(TMatLayer, ResistanceInertiaAndVapourResistance) {
  std::unique_ptr<TMaterial> brick(MakeMat("2", "砖", 1800, 0.81, 1050, 0.105));
  TMatLayer layer("2*240*1.0", false);
  layer.SetMaterial(brick.get(), false);
  EXPECT_NEAR(layer.CalcR(), 0.2963, 5e-5);
  EXPECT_NEAR(layer.CalcD(), 0.2963 * 10.55, 0.003);
  EXPECT_NEAR(layer.CalcH(), 0.24 / 0.105, 1e-6);
  layer.SetAdjust(1.25);
  EXPECT_NEAR(layer.CalcR(), 0.2370, 5e-5);
  EXPECT_TRUE(layer.SetR(0.5));
  EXPECT_EQ(layer.GetThick(), 506); // 240 × 0.5 / 0.2370 rounded
  TMatLayer none("9*100", false);
  EXPECT_EQ(none.CalcR(), 0.0);
  EXPECT_FALSE(none.SetR(1.0));
}

TEST(TMultiMat, SumsAndScalingToAResistance) {
  SmallLib lib;
  lib.Add(MakeMat("1", "砂浆", 1800, 0.93));
  lib.Add(MakeMat("2", "砖", 1800, 0.81));
  TMatStruct st("墙");
  st.GetLayers().Init("1*20,2*240,1*20");
  st.FindMatPtrIn(lib.lib, false);
  const TMultiMat& l = st.GetLayers();
  const double r = 0.02 / 0.93 * 2 + 0.24 / 0.81;
  EXPECT_NEAR(l.CalR(), r, 1e-12);
  EXPECT_NEAR(l.CalR1m(1), 0.24 / 0.81 + 0.02 / 0.93, 1e-12);
  EXPECT_NEAR(l.CalUValue(0.11, 0.04), 1 / (r + 0.15), 1e-12);
  EXPECT_NEAR(st.GetD(), 0.02 / 0.93 * 11.37 * 2 + 0.24 / 0.81 * 10.55, 0.01);
  EXPECT_TRUE(st.GetLayers().SetR(1.0));
  EXPECT_NEAR(st.GetLayers().CalR(), 1.0, 0.01);
}

TEST(TMatStruct, ArchiveRecordLoadsUnlinkedWithItsStoredValues) {
  TMatStruct st("砖墙");
  st.SetIdText("7");
  st.SetRemark("备注");
  st.SetPicture("p.jpg");
  st.SetUValue(1.234);
  st.SetDValue(3.5);
  st.SetSC(0.6);
  st.GetLayers().Init("1*20,2*240*1.25");
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    st >> ar;
  }
  CMemFile in(file.Data());
  CArchive ar(&in, CArchive::load);
  int tag = -1;
  ar >> tag;
  EXPECT_EQ(tag, 1);
  TMatStruct back;
  back << ar;
  EXPECT_EQ(back.GetName(), "砖墙");
  EXPECT_EQ(back.GetIdText(), "7");
  EXPECT_EQ(back.GetRemark(), "备注");
  EXPECT_EQ(back.GetPicture(), "p.jpg");
  EXPECT_DOUBLE_EQ(back.OnlyGetUValue(), 1.234);
  EXPECT_DOUBLE_EQ(back.GetStoredSC(), 0.6);
  EXPECT_EQ(back.GetLayers().Format(), "1*20*1.00,2*240*1.25");
  EXPECT_EQ(back.GetLayers().GetAt(0).GetMaterial(), nullptr);
  EXPECT_TRUE(back.IsSameWith(st));
}

TEST(TMatStruct, TableTextsRoundTrip) {
  TMatStruct st;
  ASSERT_TRUE(st.Init({"21", "楼板", "2.9994", "1.6774", "", "19*20*1.00,1*120*1.00", "pic", "rem"}));
  TMatStruct::Texts t;
  st.Format(t, false);
  const TMatStruct::Texts expected = {"21", "楼板", "2.999", "1.677", "0.000", "19*20*1.00,1*120*1.00", "pic", "rem"};
  EXPECT_EQ(t, expected);
  // A figure that is not one refuses the row and changes nothing.
  std::string why;
  EXPECT_FALSE(st.Init({"22", "屋面", "0.5", "3", "abc", "", "", ""}, &why));
  EXPECT_EQ(why, "透光比例“abc”不是数值");
  st.Format(t, false);
  EXPECT_EQ(t, expected);
}

// An owning layer copied into a list and then destroyed: the list's layer keeps a material of its
// own. (Copies used to share the owned material, and both freed it: a use-after-free that the
// sanitizer build reports.)
TEST(TMatLayer, CopyOfAnOwningLayerOwnsAMaterialOfItsOwn) {
  std::unique_ptr<TMaterial> brick(MakeMat("2", "砖", 1800, 0.81));
  List<TMatLayer> list;
  {
    TMatLayer layer("2*240*1.00", false);
    layer.SetMaterial(brick.get(), true);
    list.AddTail(layer);
    EXPECT_NE(list.GetAt(0).GetMaterial(), layer.GetMaterial());
  }
  const TMatLayer& kept = list.GetAt(0);
  ASSERT_NE(kept.GetMaterial(), nullptr);
  EXPECT_TRUE(kept.isAutoDelMat());
  EXPECT_EQ(kept.GetMaterial()->GetName(), "砖");
  EXPECT_NEAR(kept.CalcR(), 0.24 / 0.81, 1e-12);

  // A layer that refers to a library material copies as a reference; assigning an owning layer
  // over it gives it a material of its own.
  TMatLayer ref("2*240*1.00", false);
  ref.SetMaterial(brick.get(), false);
  TMatLayer other = ref;
  EXPECT_EQ(other.GetMaterial(), brick.get());
  EXPECT_FALSE(other.isAutoDelMat());
  other = kept;
  EXPECT_NE(other.GetMaterial(), kept.GetMaterial());
  EXPECT_TRUE(other.isAutoDelMat());
  other = ref; // the owned copy is freed, the reference taken
  EXPECT_EQ(other.GetMaterial(), brick.get());
}

// A copied layer list refers to the materials of the original, owned or not, and owns none.
TEST(TMultiMat, CopiesReferToTheOriginalsMaterials) {
  std::unique_ptr<TMaterial> brick(MakeMat("2", "砖", 1800, 0.81));
  TMultiMat layers;
  layers.Init("2*240,2*20");
  layers[0].SetMaterial(brick.get(), true);
  layers[1].SetMaterial(brick.get(), false);
  TMultiMat copy(layers);
  TMultiMat assigned;
  assigned = layers;
  for (const TMultiMat* l : {&copy, &assigned}) {
    ASSERT_EQ(l->GetLength(), 2);
    EXPECT_EQ(l->GetAt(0).GetMaterial(), layers.GetAt(0).GetMaterial());
    EXPECT_EQ(l->GetAt(1).GetMaterial(), brick.get());
    EXPECT_FALSE(l->GetAt(0).isAutoDelMat());
    EXPECT_FALSE(l->GetAt(1).isAutoDelMat());
  }
}

// Layers that own their materials keep them when the list is reordered (the sanitizer build
// catches a material deleted by a temporary copy).
TEST(TMultiMat, MovingAndReversingLayersKeepsTheirOwnMaterials) {
  std::unique_ptr<TMaterial> brick(MakeMat("2", "砖", 1800, 0.81));
  std::unique_ptr<TMaterial> wool(MakeMat("3", "岩棉", 150, 0.045, 1220));
  TMultiMat layers;
  layers.Init("2*240,3*80,2*20");
  layers[0].SetMaterial(brick.get(), true);
  layers[1].SetMaterial(wool.get(), true);
  layers[2].SetMaterial(brick.get(), true);
  ASSERT_TRUE(layers.Move(0, 3));
  EXPECT_EQ(layers.Format(), "3*80*1.00,2*20*1.00,2*240*1.00");
  EXPECT_EQ(layers.GetCur(), 2);
  EXPECT_TRUE(layers.GetAt(2).isAutoDelMat());
  EXPECT_EQ(layers.GetAt(2).GetMaterial()->GetName(), "砖");
  EXPECT_FALSE(layers.Move(1, 2));
  layers.Reverse();
  EXPECT_EQ(layers.Format(), "2*240*1.00,2*20*1.00,3*80*1.00");
  EXPECT_DOUBLE_EQ(layers.CalR(), 0.24 / 0.81 + 0.02 / 0.81 + 0.08 / 0.045);
}

// The sanitizer build checks that every extra data is freed once.
TEST(TMatStruct, ConstructionsOwnCopyCompareAndClearTheirExtraData) {
  auto* ex = new CStructDatEx(1, 0);
  ex->SetExR("0.35(保温涂料)");
  TMatStruct a("墙", ex);
  TMatStruct b(a);
  ASSERT_NE(b.GetExData(), nullptr);
  EXPECT_NE(b.GetExData(), a.GetExData());
  EXPECT_TRUE(a.IsSameWith(b));
  b.GetExData()->SetExR("0.5(保温涂料)");
  EXPECT_FALSE(a.IsSameWith(b));
  b.SetExData0();
  EXPECT_EQ(b.GetExData()->GetExRDesc(), "无");
  EXPECT_DOUBLE_EQ(b.GetExData()->GetExRValue(), 0.0);

  TMatStruct c("墙");
  EXPECT_TRUE(a.IsSameWith(c)); // extra data compared only when both have some
  c.CopyFrom(a, false);
  ASSERT_NE(c.GetExData(), nullptr);
  EXPECT_NE(c.GetExData(), a.GetExData());
  c.SetExData(c.GetExData()); // the same pointer changes nothing
  EXPECT_DOUBLE_EQ(c.GetExData()->GetExRValue(), 0.35);
  c.SetExData(new CStructDatEx(2, 0)); // another one replaces it
  EXPECT_EQ(c.GetExData()->GetId(), 2);
  c.DelExData();
  EXPECT_EQ(c.GetExData(), nullptr);
  c = a;
  ASSERT_NE(c.GetExData(), nullptr);
  EXPECT_NE(c.GetExData(), a.GetExData());
  EXPECT_DOUBLE_EQ(c.GetExData()->GetExRValue(), 0.35);
}
