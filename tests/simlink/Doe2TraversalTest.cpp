// Doe2TraversalTest.cpp - the walk over storeys and rooms: which surfaces are written, by which
// writer, once for two rooms, the surface-shape modes of floors and roofs, the room limit, and
// the whole input file with its spaces.
#include "Doe2ModelSupport.h"

#include "model/SEComplexObject3d.h"

#include "base/AdsOut.h"

namespace {

using Doe2TraversalStrings = std::vector<std::string>;

// The first word of every command of the text that is a block of these keywords, in order.
Doe2TraversalStrings Blocks(const std::string& text, const Doe2TraversalStrings& keywords) {
  Doe2TraversalStrings out;
  for (const BdlCommand& c : ReadBdl(text))
    for (const std::string& k : keywords)
      if (c.words.size() > 1 && c.words[1] == k)
        out.push_back(c.words[0] + " " + k);
  return out;
}

class Doe2Traversal : public Doe2Fixture {
protected:
  Doe2Traversal() {
    storey = AddStorey(1);
    SetPolygonMode(1);
    CVesStdSetting::g_stdSet.SetOtherExtFlag2(16, 1);
  }
  // The standard's surface-shape mode, read from a standard file as the program reads it.
  void SetPolygonMode(int mode) {
    m_root.Write("mode.std", StrFormat("[DOE2]\n多边形处理=%d\n", mode));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFileNoReset(m_root.Path() + "/mode.std"));
    ASSERT_EQ(CVesStdSetting::g_stdSet.GetPolygonMode(), mode);
  }
  SEStorey* AddStorey(int index) {
    auto* s = new SEStorey;
    s->SetStoreyIndex(index);
    s->SetStoreyCount(1);
    s->SetBuilding(&building);
    building.GetStoreys().Append(s);
    return s;
  }
  TWall* Wall(int kind, int id, XPoint a, XPoint b, SESpace* left, SESpace* right, SEStorey* st = nullptr) {
    st = st ? st : storey;
    auto* w = new TWall(kind);
    SetUprightFace(*w, a, b, 0, 3);
    w->SetID(id);
    w->SetStructId(5);
    w->SetStorey(st);
    w->SetLeftSpace(left);
    w->SetRightSpace(right);
    st->AddWall(w);
    if (left)
      left->AddWall(w);
    if (right)
      right->AddWall(w);
    return w;
  }
  TFloor* Roof(int id, const std::vector<XPoint>& plan, SESpace* below) {
    auto* f = new TFloor(7);
    SetFlatFace(*f, plan, 3, true, 10);
    f->SetID(id);
    f->SetStructId(6);
    f->SetStorey(storey);
    f->SetDownSpace(below);
    storey->GetFloors().Append(f);
    below->AddCeiling(f);
    return f;
  }
  std::string Traverse() {
    auto file = NewFile();
    file->WriteStoreys(building);
    EXPECT_FALSE(file->Failed()) << file->Error();
    last = std::move(file);
    return last->Text();
  }
  SEStorey* storey;
  std::unique_ptr<CDoe2File> last;
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
};

TEST_F(Doe2Traversal, a_shared_wall_is_written_once_with_the_first_room) {
  SESpace* a = AddRoom(*storey, "A", 0, 4, 5, 3);
  SESpace* b = AddRoom(*storey, "B", 4, 4, 5, 3);
  Wall(1, 1, {0, 0}, {4, 0}, a, nullptr);
  Wall(2, 2, {4, 0}, {4, 5}, a, b);
  Wall(1, 3, {4, 0}, {8, 0}, b, nullptr);
  // Between A and an unknown room: offered with A, where it has no neighbour, so nothing; never
  // offered again with B.
  SESpace stranger;
  TWall* odd = Wall(2, 4, {0, 5}, {4, 5}, nullptr, nullptr);
  odd->SetLeftSpace(&stranger);
  odd->SetRightSpace(b);
  a->AddWall(odd);
  const std::string text = Traverse();
  EXPECT_EQ(Blocks(text, {"SPACE", "E-W", "I-W"}),
            (Doe2TraversalStrings{"Rm-A SPACE", "EWall1 E-W", "IWall2 I-W", "Rm-B SPACE", "EWall3 E-W"}));
  EXPECT_NE(text.find(" NEXT-TO Rm-B"), std::string::npos);
  EXPECT_EQ(last->m_setWritten.count(odd), 1u);
  EXPECT_NE(text.find("$ ********** 第  1 层 **********"), std::string::npos);
}

TEST_F(Doe2Traversal, surfaces_below_a_hundredth_of_a_square_metre_are_passed_over) {
  SESpace* a = AddRoom(*storey, "A", 0, 4, 5, 3);
  SESpace* b = AddRoom(*storey, "B", 4, 4, 5, 3);
  TWall* tiny = Wall(2, 1, {4, 0}, {4, 0.003}, a, b); // 0.009 m²
  EXPECT_NEAR(tiny->GetBaseArea(), 0.009, 1e-9);
  const std::string text = Traverse();
  EXPECT_EQ(Blocks(text, {"I-W"}), Doe2TraversalStrings{});
  EXPECT_EQ(last->m_setWritten.count(tiny), 0u) << "never marked: each room offers it again";
}

TEST_F(Doe2Traversal, excluded_insulating_and_virtual_surfaces) {
  SESpace* a = AddRoom(*storey, "A", 0, 4, 5, 3);
  SESpace* gone = AddRoom(*storey, "X", 4, 4, 5, 3);
  gone->SetFeature(SESpace::kExcluded, true);
  Wall(1, 9, {4, 0}, {8, 0}, gone, nullptr);
  TWall* insulating = Wall(1, 1, {0, 0}, {4, 0}, a, nullptr);
  insulating->SetInsulate(true);
  AddUprightWindow(*insulating, {0, 0}, {4, 0}, 0, 1, 1, 1, 1, 11);
  TWall* virt = Wall(1, 2, {4, 0}, {4, 5}, a, nullptr);
  virt->SetFeature(SEEnclosure::kVirtual, true);
  // Insulating surfaces not calculated: left out.
  EXPECT_EQ(Blocks(Traverse(), {"SPACE", "E-W", "I-W", "WINDOW"}), (Doe2TraversalStrings{"Rm-A SPACE"}));
  // Calculated: an insulating exterior wall is an adiabatic interior wall, without its windows.
  // It has no room on its other side, so it needs one to be written: give it the excluded room.
  CVesStdSetting::g_stdSet.SetCalcInsulationEnc(true);
  insulating->SetRightSpace(gone);
  const std::string text = Traverse();
  EXPECT_EQ(Blocks(text, {"SPACE", "E-W", "I-W", "WINDOW"}), (Doe2TraversalStrings{"Rm-A SPACE", "EWall1 I-W"}));
  EXPECT_NE(text.find("    I-W-TYPE=ADIABATIC"), std::string::npos);
}

TEST_F(Doe2Traversal, a_room_too_small_for_a_space_block_writes_none_of_its_surfaces) {
  SESpace* a = AddRoom(*storey, "A", 0, 4, 5, 3);
  SESpace* tiny = AddRoom(*storey, "T", 4, 0.06, 0.06, 3); // 0.0036 m²
  SESpace* b = AddRoom(*storey, "B", 8, 4, 5, 3);
  Wall(1, 1, {0, 0}, {4, 0}, a, nullptr);
  TWall* shared = Wall(2, 2, {4, 0}, {4, 3}, tiny, b);
  Wall(1, 3, {4, 0}, {4.06, 0}, tiny, nullptr);
  AdsOutCapture out;
  const std::string text = Traverse();
  EXPECT_EQ(out.Text(), "\n房间面积过小:T[房间T]");
  // Nothing of T follows A's block. The shared wall is offered again with B, its other room, and
  // left out there too: DOE-2 takes no NEXT-TO a space the file does not define.
  EXPECT_EQ(Blocks(text, {"SPACE", "E-W", "I-W"}), (Doe2TraversalStrings{"Rm-A SPACE", "EWall1 E-W", "Rm-B SPACE"}));
  EXPECT_EQ(text.find("Rm-T"), std::string::npos);
  EXPECT_EQ(last->m_setWritten.count(shared), 1u) << "offered with B";
}

// One roof, rectangular or L-shaped, with and without a skylight, in each surface-shape mode, and
// which writer the table gives (the rectangle test first, for modes 3 and 4).
TEST_F(Doe2Traversal, roofs_by_surface_shape_mode) {
  const std::vector<XPoint> rect = {{0, 0}, {4, 0}, {4, 5}, {0, 5}};
  const std::vector<XPoint> ell = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 5}, {0, 5}};
  const struct {
    int mode;
    bool rectangle, skylight;
    const char* how; // "rect", "pieces", "polygon"
  } rows[] = {
      {1, true, false, "pieces"},  {1, true, true, "rect"},     {1, false, false, "pieces"}, {1, false, true, "rect"},
      {2, true, false, "polygon"}, {2, true, true, "polygon"},  {2, false, true, "polygon"},
      {3, true, false, "rect"},    {3, false, false, "pieces"}, {3, false, true, "rect"},
      {4, true, true, "rect"},     {4, false, false, "polygon"}, {4, false, true, "polygon"},
      {0, false, false, "rect"},   {7, true, true, "rect"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(StrFormat("mode %d %s %s", r.mode, r.rectangle ? "rectangle" : "L", r.skylight ? "skylight" : ""));
    building.GetStoreys().Reset();
    storey = AddStorey(1);
    SetPolygonMode(r.mode);
    SESpace* a = AddRoom(*storey, "A", 0, 4, 5, 3);
    TFloor* roof = Roof(1, r.rectangle ? rect : ell, a);
    if (r.skylight) {
      auto* sky = new SEWindow;
      sky->SetEnclosureType(SEEnclosure::kExtWindow);
      SetFlatFace(*sky, {{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}}, 3, true, 1);
      sky->SetFeature(SEEnclosure::kLouver, true);
      sky->SetID(50);
      sky->SetHost(roof);
      roof->AddOpening(sky);
      storey->AddLouver(sky);
    }
    const std::string text = Traverse();
    const bool pieces = text.find("Roof1P1 ROOF") != std::string::npos;
    const bool polygon = text.find("    POLYGON= Poly1\r\n") != std::string::npos;
    const bool rectangle = text.find("Roof1 ROOF CONS G6 X=") != std::string::npos;
    EXPECT_EQ(pieces, std::string(r.how) == "pieces") << text;
    EXPECT_EQ(polygon, std::string(r.how) == "polygon") << text;
    EXPECT_EQ(rectangle, std::string(r.how) == "rect") << text;
    EXPECT_EQ(text.find("EWin50 WINDOW") != std::string::npos, r.skylight);
    EXPECT_FALSE(last->m_bRectRoof) << "cleared after the roof's openings";
  }
}

TEST_F(Doe2Traversal, no_more_than_1024_rooms) {
  // Excluded rooms are neither written nor counted.
  for (int i = 0; i < 5; ++i)
    AddRoom(*storey, StrFormat("x%d", i), -10.0 - i, 1, 1, 3)->SetFeature(SESpace::kExcluded, true);
  for (int i = 0; i < 1030; ++i)
    AddRoom(*storey, StrFormat("%d", i), i, 1, 1, 3);
  SEStorey* second = AddStorey(2);
  AddRoom(*second, "top", 0, 1, 1, 3);
  AdsOutCapture out;
  const std::string text = Traverse();
  EXPECT_EQ(Blocks(text, {"SPACE"}).size(), 1024u);
  EXPECT_EQ(out.Text(), "\n房间数不能超过1024个\n房间数不能超过1024个") << "once for each storey with rooms left";
  EXPECT_NE(text.find("$ ********** 第  2 层 **********"), std::string::npos);
}

// Surrounding buildings and the building's shading bodies before the first storey, each storey's
// bodies after its header; none of them under the standard's flag 16.
TEST_F(Doe2Traversal, environment_shading_comes_before_the_rooms_unless_the_standard_leaves_it_out) {
  AddRoom(*storey, "A", 0, 4, 5, 3);
  auto* body = new SEComplexObject3d;
  body->SetID(4);
  body->AddFace(new X3DFace(XPoint(0, -3, 0), XPoint(4, -3, 0), XPoint(4, -3, 2), XPoint(0, -3, 2)));
  storey->GetShades().Append(body);
  auto* site = new SEComplexObject3d;
  site->SetID(8);
  site->AddFace(new X3DFace(XPoint(0, -9, 0), XPoint(4, -9, 0), XPoint(4, -9, 2), XPoint(0, -9, 2)));
  building.GetOtherShades().Append(site);
  EXPECT_EQ(Blocks(Traverse(), {"BUILDING-SHADE"}), Doe2TraversalStrings{});
  CVesStdSetting::g_stdSet.SetOtherExtFlag2(16, 0);
  const std::string text = Traverse();
  EXPECT_EQ(Blocks(text, {"BUILDING-SHADE", "SPACE"}),
            (Doe2TraversalStrings{"SSD8_0 BUILDING-SHADE", "SBD4_0 BUILDING-SHADE", "Rm-A SPACE"}));
  EXPECT_LT(text.find("SSD8_0"), text.find("第  1 层"));
  EXPECT_LT(text.find("第  1 层"), text.find("SBD4_0"));
}

TEST_F(Doe2Traversal, the_input_file_holds_the_spaces_between_conditions_and_end) {
  SESpace* a = AddRoom(*storey, "A", 0, 4, 5, 3);
  Wall(1, 1, {0, 0}, {4, 0}, a, nullptr);
  auto file = NewFile();
  ASSERT_TRUE(doe2.WriteInputFile(*file)) << file->Error();
  const std::string& text = file->Text();
  const size_t space = text.find("Rm-A SPACE"), wall = text.find("EWall1 E-W"), end = text.find("END ..");
  ASSERT_NE(space, std::string::npos);
  EXPECT_LT(space, wall);
  EXPECT_LT(wall, end);
}

} // namespace
