// GetStructDatByKeyTest.cpp - construction group keys: the girder-and-column predicate, the
// constructions of a group that a building uses, the filter of items by group and the switch of the
// working set's thermal method.
#include "rules/items/GetStructDatByKey.h"

#include "core/model/WallFixture.h"
#include "core/model/MeanFixture.h"

#include "model/CTempThermalMethod.h"
#include "model/ModelModes.h"
#include "model/SEColumn.h"
#include "model/SEDoor.h"
#include "settings/CVesStdSetting.h"

#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

TEST(GetStructDatByKey, GirderAndColumnKeysAreExact) {
  const struct {
    const char* key;
    bool expected;
  } cases[] = {{"梁柱", true}, {"梁", true}, {"柱", true}, {"柱子", true}, {"长柱子", true},
               {"梁柱 ", false}, {" 梁", false}, {"外墙", false}, {"", false}, {"板", false}};
  for (const auto& c : cases)
    EXPECT_EQ(IsGirderColKey(c.key), c.expected) << "[" << c.key << "]";
}

std::string Names(DStack<TMatStruct>& used) {
  std::string out;
  for (int i = 0; i < used.Length(); ++i)
    out += used[i]->GetIdText() + " ";
  return out;
}

// The fixture library with a ground group "周边地面" (ids 7, 8) that no element uses.
void AddGroundGroup(TWorkSet& ws) {
  auto* grp = new TItemGroup("周边地面");
  grp->SetParent(&ws.m_structLib);
  for (const char* id : {"7", "8"}) {
    auto* st = new TMatStruct(std::string("地面") + id);
    st->SetIdText(id);
    st->SetParent(grp);
    grp->AddTail(st);
  }
  ws.m_structLib.AddTail(grp);
}

TEST(GetUsedStruct, ConstructionsTheBuildingApplies) {
  MeanBuilding b({1});
  AddGroundGroup(b.WorkSet());
  TestSettings().workSet = &b.WorkSet();
  b.AddWall(0, Vesk::kSouth, 2);
  b.AddRoof(0, 3);
  const struct {
    const char* key;
    int result;
    const char* used;
  } cases[] = {
      {"外墙", 1, "2 "},     // id 1 is not applied
      {"屋顶", 1, "3 "},
      {"外窗", 0, ""},       // no window in the building
      {"周边地面", 1, "7 "}, // a ground group gives its first construction, used or not
      {"无此组", 0, ""},
  };
  for (const auto& c : cases) {
    DStack<TMatStruct> used;
    EXPECT_EQ(GetUsedStruct(c.key, used, &b.Building()), c.result) << c.key;
    EXPECT_EQ(Names(used), c.used) << c.key;
  }
  DStack<TMatStruct> used;
  EXPECT_EQ(GetUsedStruct("周边地面", used, nullptr), 0);
  EXPECT_EQ(used.Length(), 0);
  // Entries already in the list count for the result.
  used.Append(b.WorkSet().m_structLib.GetStruct(1, nullptr));
  EXPECT_EQ(GetUsedStruct("外窗", used, &b.Building()), 1);
  TestSettings().workSet = nullptr;
}

TEST(LeaveItemsByStructKey, KeepsTheItemsOfTheGroupInOrder) {
  MeanBuilding b({1});
  TestSettings().workSet = &b.WorkSet();
  SCalMeanValue list;
  for (int id : {1, 3, 2, 5, 9}) {
    SCalItem* item = NewItem(nullptr, 1.0, 0.5, id);
    item->m_sName = std::to_string(id);
    list.Append(item);
  }
  LeaveItemsByStructKey("外墙", list);
  ASSERT_EQ(list.Length(), 2);
  EXPECT_EQ(list[0]->m_sName, "1");
  EXPECT_EQ(list[1]->m_sName, "2");
  TestSettings().workSet = nullptr; // without a working set no item belongs to a group
  LeaveItemsByStructKey("外墙", list);
  EXPECT_EQ(list.Length(), 0);
}

// The method is switched only for the bridge-by-bridge methods, without the project's correction,
// under a standard with heat-bridge flag 1; it is back after the scope either way.
TEST(CTempThermalMethod, SwitchesOnlyBridgeMethodsAndRestores) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  const struct {
    int method;
    bool correction, flag;
    bool active;
  } cases[] = {
      {2, false, true, true},  {5, false, true, true},  {0, false, true, false}, {4, false, true, false},
      {2, true, true, false},  {2, false, false, false},
  };
  for (const auto& c : cases) {
    TWorkSet ws;
    ws.SetThermalMethod(c.method);
    ws.m_curEnvSetting.SetConsiderRQ(c.correction ? 1 : 0);
    CVesStdSetting::g_stdSet.SetHeatBridgeFlag(1, c.flag ? 1 : 0);
    {
      CTempThermalMethod guard(&ws, 0);
      EXPECT_EQ(guard.IsActive(), c.active) << c.method << c.correction << c.flag;
      EXPECT_EQ(ws.GetThermalMethod(), c.active ? 0 : c.method);
    }
    EXPECT_EQ(ws.GetThermalMethod(), c.method);
  }
  CTempThermalMethod none(nullptr, 0);
  EXPECT_FALSE(none.IsActive());
}

} // namespace


namespace {

// ---- The key table over a small building ----

// Constructions of the fixture: id, group, K (W/(m²·K)).
struct SKeyStruct {
  int id;
  const char* group;
  double k;
};
constexpr SKeyStruct kKeyStructs[] = {
    {1, "外墙", 0.5},        {2, "外墙", 0.6},         {21, "梁柱", 1.5},        {3, "屋顶", 0.4},
    {4, "挑空楼板", 0.7},    {31, "凸窗顶板", 0.9},    {32, "凸窗侧板", 1.1},    {33, "凸窗底板", 1.2},
    {5, "外窗", 2.5},        {51, "凸窗", 2.3},        {6, "外门", 2.0},         {7, "户门", 2.2},
    {9, "楼板", 1.0},        {91, "楼板", 1.3},        {10, "户墙", 1.4},        {11, "分户墙", 1.6},
    {12, "内墙", 1.7},       {13, "地下墙", 0.8},      {8, "周边地面", 0.3},     {81, "非周边地面", 0.35},
    {16, "变形缝", 0.9},     {17, "山墙", 0.55},       {40, "接触室外顶板", 0.45}, {41, "户门", 2.6},
    {62, "外门", 2.0},        {82, "非周边地面", 0.35}, {92, "楼板", 1.0},        {93, "楼板", 1.0},
    {94, "楼板", 1.0},
};

// Two storeys over a basement. Storey 1: a heated flat ("flat1", label A), a second heated flat
// ("flat1b", label B), an unheated stair ("stair1", closed to the outdoor air) and an unheated store;
// storey 2: a heated flat ("flat2", label A) and one without label ("flat2c"); basement: an unheated
// room open to the outdoor air ("base") and a closed one ("base2").
class KeyBench {
public:
  KeyBench() {
    m_ws.SetThermalMethod(0);
    m_ws.m_curEnvSetting.SetConsiderRQ(0);
    m_ws.m_structLib.Clear();
    for (const SKeyStruct& s : kKeyStructs)
      AddStruct(s.group, s.id, s.k);
    m_building.SetWorkSet(&m_ws);
    m_building.SetUnitMode(SEBuilding::kUnitMeter); // lengths below are metres
    for (int n : {-1, 1, 2})
      m_storeys[n] = AddStorey(m_building, n);
    TestSettings().workSet = &m_ws;

    SESpace* flat1 = Space(1, true, "卧室", "A");
    SESpace* flat1b = Space(1, true, "卧室", "B");
    SESpace* stair1 = Space(1, false, "楼梯间", "");
    SESpace* store1 = Space(1, false, "储藏室", "");
    SESpace* flat2 = Space(2, true, "卧室", "A");
    SESpace* flat2c = Space(2, true, "卧室", "");
    SESpace* base = Space(-1, false, "储藏室", "");
    base->SetIfOpeningRoom(1);
    SESpace* base2 = Space(-1, false, "储藏室", "");

    // Exterior walls (3 m high): the south wall with a start column and a girder, both of
    // construction 21; the body and a plain wall of construction 1 on the east facade merge.
    SEWall* south = Wall("南墙", 1, SEEnclosure::kExtWall, flat1, nullptr, Vesk::kSouth, 8, 1);
    SEColumn* col = new SEColumn;
    col->SetOutline(ColumnSquare(0.3, 0, 0.3)); // 0.6 m along the wall: a long column past 0.5 m
    col->SetHeight(3.0);
    col->SetStorey(m_storeys[1]);
    col->SetStructId(21);
    m_storeys[1]->AddColumn(col);
    south->SetStartColumn(col);
    SEGirderData* g = south->GetGirder(SEWall::kGirder1);
    g->SetKind(SEGirderData::kWallPart);
    g->SetHeight(0.5);
    g->SetStructId(21);
    Wall("东墙", 1, SEEnclosure::kExtWall, flat1b, nullptr, Vesk::kEast, 2, 1);
    Wall("楼梯间墙", 1, SEEnclosure::kExtWall, stair1, nullptr, Vesk::kEast, 3, 1);
    Wall("北墙", 2, SEEnclosure::kExtWall, flat2, nullptr, Vesk::kNorth, 5, 2);
    Wall("凸窗侧板", 1, SEEnclosure::kExtWall, flat1, nullptr, Vesk::kWest, 1, 32)
        ->SetFeature(SEEnclosure::kBayWindowPart, true);
    // Partitions.
    Wall("楼梯间隔墙", 1, SEEnclosure::kPartyWall, stair1, flat1, Vesk::kNorth, 4, 10);
    Wall("分户墙", 1, SEEnclosure::kPartyWall, flat1, flat1b, Vesk::kNorth, 6, 11);
    Wall("储藏隔墙", 1, SEEnclosure::kInnerWall, flat1, store1, Vesk::kNorth, 7, 12);
    Wall("地下墙", -1, SEEnclosure::kUndergroundWall, base, nullptr, Vesk::kSouth, 9, 13);
    Wall("变形缝墙", 2, SEEnclosure::kExpansionJointWall, flat2, nullptr, Vesk::kWest, 2, 16);
    Wall("山墙", 2, SEEnclosure::kGableWall, flat2, nullptr, Vesk::kEast, 3, 17);
    // Openings.
    Window("南窗", south, 2.0, 5, 0);
    Window("凸窗", south, 1.0, 51, SEEnclosure::kBayWindowPart | SEEnclosure::kBayMainWindow);
    Door("南门", south, SEEnclosure::kExtDoor, 6);
    Door("楼梯间外门", (*this)["楼梯间墙"], SEEnclosure::kExtDoor, 62);
    Door("户门", (*this)["楼梯间隔墙"], SEEnclosure::kEntranceDoor, 7);
    // Roofs, floors over outdoor air and the bay window's slabs.
    Floor("屋顶", 2, flat2, nullptr, Vesk::kUp, 6, 3);
    Floor("挑空楼板", 2, nullptr, flat2, Vesk::kDown, 5, 4)->SetFeature(SEEnclosure::kOverhangFace, true);
    Floor("凸窗顶板", 1, flat1, nullptr, Vesk::kUp, 0.6, 31)->SetFeature(SEEnclosure::kBayWindowPart, true);
    Floor("凸窗底板", 1, nullptr, flat1, Vesk::kDown, 0.6, 33)->SetFeature(SEEnclosure::kBayWindowPart, true);
    // Floors between spaces (the space below on the left).
    Floor("楼板A-A", 2, flat1, flat2, Vesk::kUp, 10, 9);
    Floor("楼板B-A", 2, flat1b, flat2, Vesk::kUp, 9, 9);
    Floor("楼板A-无", 2, flat1, flat2c, Vesk::kUp, 8, 91);
    Floor("楼梯间上楼板", 2, stair1, flat2, Vesk::kUp, 3, 94);
    Floor("地下室顶板", 1, base, flat1, Vesk::kUp, 7, 92);
    Floor("封闭地下室顶板", 1, base2, flat1b, Vesk::kUp, 4, 93);
    // Ground floors: the perimeter band and the inner part under the flat, the basement's floor.
    Floor("周边地面", 1, nullptr, flat1, Vesk::kDown, 2, 8)->SetFeature(SEEnclosure::kSideBand, true);
    Floor("地面", 1, nullptr, flat1, Vesk::kDown, 3, 81);
    Floor("地下室地面", -1, nullptr, base, Vesk::kDown, 4, 82);
  }
  ~KeyBench() { TestSettings().workSet = nullptr; }
  KeyBench(const KeyBench&) = delete;
  KeyBench& operator=(const KeyBench&) = delete;

  TWorkSet& WorkSet() { return m_ws; }
  SEBuilding& Building() { return m_building; }
  SEEnclosure* operator[](const std::string& name) { return m_elements.at(name); }

  void AddStruct(const char* group, int id, double k) {
    TItemGroup* grp = m_ws.m_structLib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct(std::string(group) + std::to_string(id));
    st->SetIdText(std::to_string(id));
    st->SetUValue(k);
    st->SetParent(grp);
    grp->AddTail(st);
  }

  // An item in short: its element's name, then ":柱" for a column, ":梁" for a girder.
  std::string Label(const SCalItem& item) const {
    std::string name = "?";
    for (const auto& [n, e] : m_elements)
      if (e == item.m_pElement)
        name = n;
    if (item.IsColu())
      name += ":柱";
    else if (item.IsGirder())
      name += ":梁";
    return name;
  }
  std::string Labels(const SCalMeanValue& items) const {
    std::string out;
    for (int i = 0; i < items.Length(); ++i)
      out += (out.empty() ? "" : " ") + Label(items[i]);
    return out;
  }

private:
  SESpace* Space(int storey, bool heated, const std::string& usage, const std::string& label) {
    SESpace* s = NewSpace(&m_building);
    s->SetStorey(m_storeys[storey]);
    s->SetUsage(usage);
    s->SetSysLabel(label);
    s->SetFeature(SESpace::kHeated, heated);
    m_storeys[storey]->AddSpace(s);
    return s;
  }

  // A wall `length` m long and 3 m high of a fixed kind.
  SEWall* Wall(const std::string& name, int storey, SEEnclosure::EnclosureType kind, SESpace* left, SESpace* right,
               Vesk::OrientType o, double length, int structId) {
    SEWall* w = NewWall(&m_building);
    w->SetStorey(m_storeys[storey]);
    w->SetCatalog(kind == SEEnclosure::kExtWall ? SEWall::kCatalogExterior : SEWall::kCatalogOther);
    w->SetStartPoint(XPoint(0, 0, 0));
    w->SetEndPoint(XPoint(length, 0, 0));
    w->SetWidth(length);
    w->InitProfile(-std::numbers::pi / 2, 3.0);
    w->SetEnclosureType(kind);
    w->SetLeftSpace(left);
    w->SetRightSpace(right);
    w->SetOrientType(o);
    w->SetStructureId(structId);
    m_storeys[storey]->AddWall(w);
    m_elements[name] = w;
    return w;
  }

  void Window(const std::string& name, SEWall* host, double side, int structId, unsigned features) {
    SEWindow* win = NewWindow(&m_building);
    SetFace(*win, PlanRect(0, 0, side, side));
    win->SetStorey(host->GetStorey());
    win->SetHost(host);
    win->SetEnclosureType(SEEnclosure::kExtWindow);
    win->SetOrientType(host->CalOrientType1());
    win->SetStructureId(structId);
    win->SetFeature(features, true);
    host->AddOpening(win);
    m_elements[name] = win;
  }

  void Door(const std::string& name, SEEnclosure* host, SEEnclosure::EnclosureType kind, int structId) {
    auto* wall = static_cast<SEWall*>(host);
    SEDoor* d = NewDoor(&m_building);
    SetFace(*d, PlanRect(0, 0, 1.0, 2.1));
    d->SetStorey(wall->GetStorey());
    d->SetHost(wall);
    d->SetEnclosureType(kind);
    d->SetOrientType(wall->CalOrientType1());
    d->SetStructureId(structId);
    wall->AddOpening(d);
    m_elements[name] = d;
  }

  // A floor of side × `depth` m (2 m wide), width 2 m so that a bay slab reaches `depth`.
  SEFloor* Floor(const std::string& name, int storey, SESpace* down, SESpace* up, Vesk::OrientType o, double depth,
                 int structId) {
    SEFloor* f = NewFloor(&m_building);
    SetFace(*f, PlanRect(0, 0, 2, depth));
    f->SetWidth(2.0);
    f->SetStorey(m_storeys[storey]);
    f->SetDownSpace(down);
    f->SetUpSpace(up);
    f->SetOrientType(o);
    f->SetStructureId(structId);
    m_storeys[storey]->GetFloors().Append(f);
    m_elements[name] = f;
    return f;
  }

  TWorkSet m_ws;
  SEBuilding m_building;
  std::map<int, SEStorey*> m_storeys;
  std::map<std::string, SEEnclosure*> m_elements;
};

// Reads the standard's bay-window switches, depth limit and column length from a file.
void LoadKeyStandard(bool bayBoards, bool bayGlass) {
  const std::string path = StrFormat("%skeystd-%d.std", GetTempFolder().c_str(), static_cast<int>(getpid()));
  const std::string text = StrFormat("[凸窗处理]\n凸窗板=%d\n凸窗玻璃=%d\n凸出长度=0.5\n[其他设置]\n柱子长度=0.5\n",
                                     bayBoards ? 1 : 0, bayGlass ? 1 : 0);
  std::string bytes;
  ASSERT_TRUE(Cp936FromUtf8(text, bytes));
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  const bool read = CVesStdSetting::g_stdSet.LoadFromFileNoReset(path);
  std::remove(path.c_str());
  ASSERT_TRUE(read);
}

std::string UsedIds(DStack<TMatStruct>& used) {
  std::string out;
  for (int i = 0; i < used.Length(); ++i)
    out += (out.empty() ? "" : " ") + used[i]->GetIdText();
  return out;
}

// The switches a key may touch, and the thermal method of the working set.
struct SModes {
  int baySlab, bayWin, topFloor, departWall, method;
  bool operator==(const SModes&) const = default;
};
SModes CurrentModes(const TWorkSet& ws) {
  return {g_iBaySlabMode, g_iBayWinMode, g_nCalUnHeatSpcTopFlrMode, g_nDepartWallMode, ws.GetThermalMethod()};
}

const char* const kAllKeys[] = {
    "外墙", "外墙主体", "非楼梯间非阳台隔墙外墙", "楼梯间外墙", "梁柱", "梁", "板", "柱", "柱子", "长柱子", "屋顶", "屋顶主体",
    "挑空楼板", "挑空楼板主体", "外墙主体2", "外墙-不含非采暖阳台外墙", "分户楼板", "凸窗板", "凸窗顶板", "凸窗侧板",
    "凸窗底板", "凸窗顶板2", "凸窗侧板2", "采暖与非采暖楼板", "采暖与非采暖楼板(不与室外连通)",
    "采暖与非采暖楼板（不与室外连通）", "不采暖地下室上部地板", "不采暖地上室上部地板", "与室外连通的地下室顶板",
    "不与室外连通的地下室顶板", "一层及以下不采暖房间上部地板", "一层以上不采暖房间上部地板", "采暖与非采暖隔墙",
    "采暖与非采暖户墙", "户墙", "楼梯间隔墙", "分户墙", "户间隔墙", "变形缝", "户门", "山墙", "单元式建筑山墙", "所有外门",
    "外门", "采暖空间外门", "非采暖空间外门", "阳台门", "外门阳台门", "所有阳台门", "不采暖楼梯间户门", "外窗", "凸窗",
    "天窗", "地下墙", "采暖地下室外墙", "封闭阳台外墙", "封闭阳台隔墙", "封闭阳台门", "封闭阳台隔门", "封闭阳台窗",
    "封闭阳台墙板", "封闭阳台外部墙板", "栏板", "阳台栏板", "封闭阳台顶板", "封闭阳台与大气接触顶板", "接触室外顶板",
    "阳台顶板", "封闭阳台底板", "封闭阳台与大气接触底板", "接触室外底板", "阳台底板", "封闭阳台外窗", "封闭阳台外部窗",
    "周边地面-控温", "非周边地面-控温", "地面-控温", "周边地面", "非周边地面", "地面", "顶层阳台顶板", "首层阳台底板",
    "无此组", "梁柱 ", "",
};

// Every key leaves the four switches and the thermal method as it found them - also values no
// key sets, and a bridge-by-bridge method that the dwelling-wall key switches for its collection.
TEST(GetStructDatByKey, EveryKeyRestoresTheSwitchesAndTheThermalMethod) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  LoadKeyStandard(true, true);
  CVesStdSetting::g_stdSet.SetHeatBridgeFlag(1, 1);
  KeyBench b;
  b.WorkSet().SetThermalMethod(2);
  for (SEBuilding::BayConversion bay : {SEBuilding::kBayNone, SEBuilding::kBayConverted}) {
    b.Building().SetBayMode(bay);
    CModelModeGuard slab(g_iBaySlabMode, 7), win(g_iBayWinMode, 7), top(g_nCalUnHeatSpcTopFlrMode, 7),
        depart(g_nDepartWallMode, 7);
    const SModes before = CurrentModes(b.WorkSet());
    for (const char* key : kAllKeys) {
      SCalMeanValue items;
      DStack<TMatStruct> used;
      GetStructDatByKey(&b.Building(), key, items, used, Vesk::kSouth, key[0] != 0);
      EXPECT_EQ(CurrentModes(b.WorkSet()), before) << key << " bay mode " << bay;
      GetStructDatByKey(&b.Building(), key, used, Vesk::kOrientUndetermined);
      EXPECT_EQ(CurrentModes(b.WorkSet()), before) << key << " bay mode " << bay;
    }
  }
}

// Under a bridge-by-bridge method the key for walls between heated and unheated dwellings switches
// the working set to the detailed mean for its collection only: the stair partition then splits
// into its column and body (the standard splits party walls, heat-bridge flag 1), where the plain
// dwelling-wall key, under the bridge method, takes it whole.
TEST(GetStructDatByKey, DwellingWallsBetweenHeatedAndUnheatedUnderABridgeMethod) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CVesStdSetting::g_stdSet.SetHeatBridgeFlag(1, 1);
  KeyBench b;
  auto* wall = static_cast<SEWall*>(b["楼梯间隔墙"]);
  auto* col = new SEColumn;
  col->SetOutline(ColumnSquare(0.2, 0, 0.2));
  col->SetHeight(3.0);
  col->SetStorey(wall->GetStorey());
  col->SetStructId(21);
  wall->GetStorey()->AddColumn(col);
  wall->SetStartColumn(col);
  const struct {
    int method;
    const char* key;
    const char* items;
  } cases[] = {
      {2, "采暖与非采暖户墙", "楼梯间隔墙 楼梯间隔墙:柱"},
      {2, "户墙", "楼梯间隔墙"},
      {0, "采暖与非采暖户墙", "楼梯间隔墙 楼梯间隔墙:柱"},
      {0, "户墙", "楼梯间隔墙 楼梯间隔墙:柱"},
  };
  for (const auto& c : cases) {
    b.WorkSet().SetThermalMethod(c.method);
    SCalMeanValue items;
    DStack<TMatStruct> used;
    ASSERT_EQ(GetStructDatByKey(&b.Building(), c.key, items, used, Vesk::kOrientUndetermined), 1);
    EXPECT_EQ(b.Labels(items), c.items) << c.key << " method " << c.method;
    EXPECT_EQ(b.WorkSet().GetThermalMethod(), c.method);
  }
}

// Bay-window slab keys in a building whose bay windows became slabs: the slabs of every orientation
// by their library group, the shallow ones left out by the "2" keys, and the group's first
// construction when the building has such slabs but none is collected (other-flags bit 8).
TEST(GetStructDatByKey, BaySlabKeysInAConvertedBuilding) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  LoadKeyStandard(false, false); // depth limit 0.5 m: the top slab (0.6) counts, the side wall (1.0) too
  KeyBench b;
  const struct {
    const char* key;
    SEBuilding::BayConversion bay;
    bool hasSlabs, flag8;
    int result;
    const char* items;
    const char* used;
  } cases[] = {
      {"凸窗板", SEBuilding::kBayConverted, false, false, 1, "凸窗侧板 凸窗顶板 凸窗底板", ""},
      {"凸窗顶板", SEBuilding::kBayConverted, false, false, 1, "凸窗顶板", ""},
      {"凸窗侧板", SEBuilding::kBayConverted, false, false, 1, "凸窗侧板", ""},
      {"凸窗底板", SEBuilding::kBayConverted, false, false, 1, "凸窗底板", ""},
      {"凸窗顶板2", SEBuilding::kBayConverted, false, false, 1, "凸窗顶板", ""},
      {"凸窗侧板2", SEBuilding::kBayConverted, false, false, 1, "凸窗侧板", ""},
      // Not converted: the key is a library group; the building applies 31.
      {"凸窗顶板", SEBuilding::kBayNone, true, true, 1, "", "31"},
      {"凸窗顶板", SEBuilding::kBayConverting, true, true, 1, "", "31"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.bay));
    b.Building().SetBayMode(c.bay);
    b.Building().SetBaySlabs(c.hasSlabs, c.hasSlabs, c.hasSlabs);
    CVesStdSetting::g_stdSet.SetOtherFlag(8, c.flag8 ? 1 : 0);
    SCalMeanValue items;
    DStack<TMatStruct> used;
    EXPECT_EQ(GetStructDatByKey(&b.Building(), c.key, items, used, Vesk::kSouth), c.result);
    EXPECT_EQ(b.Labels(items), c.items);
    EXPECT_EQ(UsedIds(used), c.used);
  }
}

TEST(GetStructDatByKey, BaySlabKeysGiveTheGroupsFirstConstructionOnlyWhenNothingIsCollected) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  CVesStdSetting::g_stdSet.SetOtherFlag(8, 1);
  KeyBench b;
  b.Building().SetBayMode(SEBuilding::kBayConverted);
  // A shallow top slab: the "2" key leaves it out and names the group's construction instead.
  LoadKeyStandard(false, false);
  const struct {
    double limit;
    bool hasTop;
    int flag8;
    int result;
    const char* items;
    const char* used;
  } cases[] = {
      {0.5, true, 1, 1, "凸窗顶板", ""},   // 0.6 m reaches past the limit: collected
      {0.6, true, 1, 1, "", "31"},         // exactly at the limit: left out, the default comes in
      {0.6, false, 1, 0, "", ""},          // the building has no top slab
      {0.6, true, 0, 0, "", ""},           // the standard does not ask for the default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.hasTop) + " " + std::to_string(c.flag8));
    const std::string path = StrFormat("%skeylimit-%d.std", GetTempFolder().c_str(), static_cast<int>(getpid()));
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8(StrFormat("[凸窗处理]\n凸出长度=%.1f\n", c.limit), bytes));
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFileNoReset(path));
    std::remove(path.c_str());
    b.Building().SetBaySlabs(false, c.hasTop, false);
    CVesStdSetting::g_stdSet.SetOtherFlag(8, c.flag8);
    SCalMeanValue items;
    DStack<TMatStruct> used;
    EXPECT_EQ(GetStructDatByKey(&b.Building(), "凸窗顶板2", items, used, Vesk::kSouth), c.result);
    EXPECT_EQ(b.Labels(items), c.items);
    EXPECT_EQ(UsedIds(used), c.used);
    // The building's attribute of the same name thins its list the same way: the slab's own K, or
    // the group's first construction (also K 0.9) when none is left and the standard asks for it.
    b.Building().DropCachedList();
    double k = -1.0;
    EXPECT_EQ(b.Building().CalAttrib("凸窗顶板2K", k), c.result);
    EXPECT_NEAR(k, c.result == 1 ? 0.9 : 0.0, 1e-12);
  }
}

// A key that names no group leaves both lists as they were; a group whose name contains "地面"
// gives its first construction though no element uses it; the merge flag off keeps every item.
TEST(GetStructDatByKey, UnknownKeysGroundGroupsAndTheMergeFlag) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  KeyBench b;
  b.AddStruct("架空地面", 70, 0.5);
  b.AddStruct("架空地面", 71, 0.6);
  {
    SCalMeanValue items;
    DStack<TMatStruct> used;
    EXPECT_EQ(GetStructDatByKey(&b.Building(), "无此组", items, used, Vesk::kSouth), 0);
    EXPECT_EQ(items.Length(), 0);
    EXPECT_EQ(used.Length(), 0);
    EXPECT_EQ(GetStructDatByKey(&b.Building(), "无此组", used, Vesk::kSouth), 0);
    EXPECT_EQ(used.Length(), 0);
    EXPECT_EQ(GetStructDatByKey(&b.Building(), nullptr, items, used, Vesk::kSouth), 0);
    EXPECT_EQ(GetStructDatByKey(nullptr, "外墙", items, used, Vesk::kSouth), 0);
    EXPECT_EQ(items.Length() + used.Length(), 0);
  }
  {
    SCalMeanValue items;
    DStack<TMatStruct> used;
    EXPECT_EQ(GetStructDatByKey(&b.Building(), "架空地面", items, used, Vesk::kSouth), 1);
    EXPECT_EQ(items.Length(), 0);
    EXPECT_EQ(UsedIds(used), "70");
  }
  {
    // Entries already in the lists stay and count.
    SCalMeanValue items;
    DStack<TMatStruct> used;
    used.Append(b.WorkSet().m_structLib.GetStruct(40, nullptr));
    EXPECT_EQ(GetStructDatByKey(&b.Building(), "无此组", items, used, Vesk::kSouth), 1);
    EXPECT_EQ(UsedIds(used), "40");
  }
  {
    // Unmerged, the three walls of construction 1 stay apart, heaviest first.
    SCalMeanValue items;
    DStack<TMatStruct> used;
    EXPECT_EQ(GetStructDatByKey(&b.Building(), "外墙主体", items, used, Vesk::kOrientUndetermined, false), 1);
    EXPECT_EQ(b.Labels(items), "北墙 南墙 楼梯间墙 东墙 凸窗侧板");
  }
}

// The constructions alone: what the key's items use, looked up in every group, in the items' order.
TEST(GetStructDatByKey, ConstructionsOfTheCollectedItems) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  KeyBench b;
  const struct {
    const char* key;
    Vesk::OrientType o;
    int result;
    const char* used;
  } cases[] = {
      {"外墙", Vesk::kOrientUndetermined, 1, "1 2 21 32 21"}, // the column and the girder both use 21
      {"外墙", Vesk::kNorth, 1, "2"},
      {"地面", Vesk::kOrientUndetermined, 1, "82 81 8"},
      {"顶层阳台顶板", Vesk::kOrientUndetermined, 1, "40"},
      {"首层阳台底板", Vesk::kOrientUndetermined, 0, ""}, // no group "接触室外底板"
      {"封闭阳台窗", Vesk::kOrientUndetermined, 0, ""},
  };
  for (const auto& c : cases) {
    DStack<TMatStruct> used;
    EXPECT_EQ(GetStructDatByKey(&b.Building(), c.key, used, c.o), c.result) << c.key;
    EXPECT_EQ(UsedIds(used), c.used) << c.key;
  }
}

TEST(RemoveSameSideSpcItems, KeepsFloorsBetweenDifferentlyLabelledSpaces) {
  KeyBench b;
  SCalMeanValue items;
  for (const char* name : {"楼板A-A", "楼板B-A", "楼板A-无", "周边地面", "屋顶"}) {
    auto* item = new SCalItem;
    item->m_pElement = b[name];
    items.Append(item);
  }
  items.Append(new SCalItem); // no element
  RemoveSameSideSpcItems(items);
  // Same label on both sides goes; a ground floor has no left (lower) space; a roof has no upper
  // space, so an empty label on one side keeps it.
  EXPECT_EQ(b.Labels(items), "楼板B-A 楼板A-无 屋顶");
}

// Which elements each key collects from the fixture, merged (the walls, doors and floors of one
// construction and K fold into the first of them: "南墙" stands for the south, east and stair walls
// of construction 1, and under "梁柱" the column and the girder of construction 21 fold too) and
// heaviest first. The standard has no bay-window switch on, a column length of 0.5 m; the building
// keeps its bay windows (bay mode 0), so the bay-slab keys are library groups.
TEST(GetStructDatByKey, TheKeyTableOverASmallBuilding) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  LoadKeyStandard(false, false);
  KeyBench b;
  const auto all = Vesk::kOrientUndetermined;
  const struct {
    const char* key;
    Vesk::OrientType o;
    int result;
    const char* items;
    const char* used;
  } cases[] = {
      // Exterior walls (south 11.4 m² body after its column, girder, windows and door; east 6;
      // stair 6.9; north 15; the bay's side wall 3).
      {"外墙", all, 1, "南墙 北墙 南墙:梁 凸窗侧板 南墙:柱", ""},
      {"外墙", Vesk::kNorth, 1, "北墙", ""},
      {"外墙", Vesk::kEast, 1, "东墙", ""}, // the stair wall of the same construction folds in
      {"外墙主体", all, 1, "南墙 北墙 凸窗侧板", ""},
      {"外墙主体2", all, 1, "南墙 北墙", ""}, // bay parts out
      {"非楼梯间非阳台隔墙外墙", all, 1, "南墙 北墙", ""},
      {"楼梯间外墙", all, 1, "楼梯间墙", ""},
      {"梁柱", all, 1, "南墙:柱", ""},
      {"梁", all, 1, "南墙:梁", ""},
      {"板", all, 0, "", ""},
      {"柱", all, 1, "南墙:柱", ""},
      {"柱子", all, 1, "南墙:柱", ""},
      {"长柱子", all, 1, "南墙:柱", ""}, // 0.6 m along the wall
      {"外墙-不含非采暖阳台外墙", all, 1, "南墙 北墙 南墙:柱 凸窗侧板", ""},
      // Roofs and floors over outdoor air keep their own orientation, whatever is asked.
      {"屋顶", Vesk::kSouth, 1, "屋顶 凸窗顶板", ""},
      {"屋顶主体", all, 1, "屋顶", ""},
      {"挑空楼板", Vesk::kSouth, 1, "挑空楼板 凸窗底板", ""},
      {"挑空楼板主体", all, 1, "挑空楼板", ""},
      // Floors between spaces.
      {"分户楼板", all, 1, "楼板B-A 楼板A-无", ""},
      {"采暖与非采暖楼板", all, 1, "地下室顶板 封闭地下室顶板 楼梯间上楼板", ""},
      {"采暖与非采暖楼板(不与室外连通)", all, 1, "封闭地下室顶板 楼梯间上楼板", ""},
      {"采暖与非采暖楼板（不与室外连通）", all, 1, "封闭地下室顶板 楼梯间上楼板", ""},
      {"不采暖地下室上部地板", all, 1, "地下室顶板 封闭地下室顶板", ""},
      {"不采暖地上室上部地板", all, 1, "楼梯间上楼板", ""},
      {"与室外连通的地下室顶板", all, 1, "地下室顶板", ""},
      {"不与室外连通的地下室顶板", all, 1, "封闭地下室顶板", ""},
      {"一层及以下不采暖房间上部地板", all, 1, "地下室顶板 封闭地下室顶板 楼梯间上楼板", ""},
      {"一层以上不采暖房间上部地板", all, 0, "", ""},
      // Partitions.
      {"采暖与非采暖隔墙", all, 1, "储藏隔墙", ""},
      {"采暖与非采暖户墙", all, 1, "楼梯间隔墙", ""},
      {"户墙", all, 1, "楼梯间隔墙", ""},
      {"楼梯间隔墙", all, 1, "楼梯间隔墙", ""},
      {"分户墙", all, 1, "分户墙", ""},
      {"户间隔墙", all, 1, "分户墙", ""},
      {"变形缝", all, 1, "变形缝墙", ""},
      {"山墙", all, 1, "山墙", ""},
      {"单元式建筑山墙", all, 1, "山墙", ""},
      {"地下墙", all, 1, "地下墙", ""},
      {"采暖地下室外墙", all, 0, "", ""},
      // Doors and windows.
      {"户门", all, 1, "户门", ""},
      {"不采暖楼梯间户门", all, 1, "户门", ""},
      {"所有外门", all, 1, "南门 楼梯间外门", ""},
      {"所有外门", Vesk::kEast, 1, "楼梯间外门", ""},
      {"外门", all, 1, "南门", ""},
      {"采暖空间外门", all, 1, "南门", ""},
      {"非采暖空间外门", all, 1, "楼梯间外门", ""},
      {"外门阳台门", all, 1, "南门", ""},
      {"阳台门", all, 0, "", ""},
      {"所有阳台门", all, 0, "", ""},
      {"外窗", all, 1, "南窗 凸窗", ""},
      {"外窗", Vesk::kNorth, 0, "", ""},
      {"凸窗", all, 1, "凸窗", ""},
      {"天窗", all, 0, "", ""},
      // Ground floors: perimeter band (4 m²) and inner part (6 m²) under the heated flat, the
      // basement's floor (8 m²) under an unheated room.
      {"周边地面-控温", all, 1, "周边地面", ""},
      {"非周边地面-控温", all, 1, "地面", ""},
      {"地面-控温", all, 1, "地面 周边地面", ""},
      {"周边地面", all, 1, "周边地面", ""},
      {"非周边地面", all, 1, "地下室地面 地面", ""},
      {"地面", all, 1, "地下室地面 地面 周边地面", ""},
      // Closed balconies: none in the building.
      {"封闭阳台外墙", all, 0, "", ""},
      {"封闭阳台门", all, 0, "", ""},
      {"封闭阳台窗", all, 0, "", ""},
      {"栏板", all, 0, "", ""},
      {"接触室外顶板", all, 0, "", ""},
      {"接触室外底板", all, 0, "", ""},
      {"封闭阳台外窗", all, 0, "", ""},
      // Constructions without elements.
      {"顶层阳台顶板", all, 1, "", "40"},
      {"首层阳台底板", all, 0, "", ""}, // no group "接触室外底板"
      {"凸窗顶板", all, 1, "", "31"},    // bay mode 0: the group's constructions in use
      {"凸窗侧板", all, 1, "", "32"},
      {"凸窗底板", all, 1, "", "33"},
      {"凸窗板", all, 0, "", ""},
      {"户墙 ", all, 0, "", ""}, // exact comparison: no such key, no such group
  };
  const SModes rest = CurrentModes(b.WorkSet());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.o));
    SCalMeanValue items;
    DStack<TMatStruct> used;
    EXPECT_EQ(GetStructDatByKey(&b.Building(), c.key, items, used, c.o), c.result);
    EXPECT_EQ(b.Labels(items), c.items);
    EXPECT_EQ(UsedIds(used), c.used);
    for (int i = 1; i < items.Length(); ++i)
      EXPECT_GE(items[i - 1]->m_dWeight, items[i]->m_dWeight);
    EXPECT_EQ(CurrentModes(b.WorkSet()), rest);
  }
}

// The standard's switches: bay-window slabs out of walls and roofs, bay windows out of windows,
// and every element on a heated boundary only (other-flags bit 4096) for joints and gables.
TEST(GetStructDatByKey, StandardSwitchesSteerTheCollections) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  LoadKeyStandard(true, true);
  KeyBench b;
  const auto all = Vesk::kOrientUndetermined;
  const struct {
    const char* key;
    const char* items;
  } cases[] = {
      {"外墙", "南墙 北墙 南墙:梁 南墙:柱"}, {"屋顶", "屋顶"}, {"挑空楼板", "挑空楼板"}, {"外窗", "南窗"},
      {"凸窗", "凸窗"},
  };
  for (const auto& c : cases) {
    SCalMeanValue items;
    DStack<TMatStruct> used;
    GetStructDatByKey(&b.Building(), c.key, items, used, all);
    EXPECT_EQ(b.Labels(items), c.items) << c.key;
  }
  // Joints and gables then count on a heated boundary: these face the outdoor air from a heated flat.
  CVesStdSetting::g_stdSet.SetOtherFlag(4096, 1);
  for (const char* key : {"变形缝", "山墙"}) {
    SCalMeanValue items;
    DStack<TMatStruct> used;
    EXPECT_EQ(GetStructDatByKey(&b.Building(), key, items, used, all, false), 1) << key;
  }
}

} // namespace
