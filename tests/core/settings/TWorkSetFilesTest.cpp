// TWorkSetFilesTest.cpp - the working set's files: the ".ws" archive and its embedded XML, copies
// through it, the ".wsx" exchange file, the default working set, damaged files and failed saves.
#include "settings/TWorkSet.h"

#include "base/CMemFile.h"
#include "base/FileIO.h"
#include "core/library/LibraryTestUtil.h"
#include "core/settings/SettingsTestUtil.h"
#include "core/settings/StoredNumberTestUtil.h"
#include "draftkernel/CMarkup.h"
#include "library/TMaterial.h"
#include "settings/CDaySch.h"
#include "settings/CExtWorkSetData.h"
#include "settings/CStructDatEx.h"
#include "base/AdsOut.h"
#include "base/CArchive.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace {

// The archive bytes of a working set (flag as SaveWsFile takes it).
std::string WsBytes(const TWorkSet& ws, int flag = 0) {
  CMemFile mem;
  EXPECT_TRUE(ws.SaveWsFile(mem, flag));
  return mem.Data();
}

bool ReadWs(TWorkSet& ws, std::string bytes, int flag = 0) {
  CMemFile mem(std::move(bytes));
  return ws.OpenWsFile(mem, flag);
}

int32_t Int32At(const std::string& bytes, size_t at) {
  int32_t v = 0;
  std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}

void SetInt32At(std::string& bytes, size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, sizeof v); }

// The names of the library's top-level groups, in order.
std::vector<std::string> GroupNames(TStructLib& lib) {
  std::vector<std::string> names;
  for (TTreeItem** p = lib.GetFirst(); p; p = lib.GetNext(p))
    names.push_back((*p)->GetName());
  return names;
}

bool HasGroup(TStructLib& lib, const char* name) { return lib.GetStructGroup(name) != nullptr; }

// A working set with a small library of two materials and a wall in the group "外墙".
void FillLibrary(TWorkSet& ws) {
  ws.m_matLib.Clear();
  ws.m_matLib.Append(MakeMat("1", "水泥砂浆", 1800, 0.93), "砂浆\\水泥砂浆", false);
  ws.m_matLib.Append(MakeMat("2", "挤塑聚苯板", 30, 0.03), "保温\\挤塑聚苯板", false);
  TItemGroup* walls = ws.m_structLib.GetStructGroup("外墙");
  walls->Clear();
  walls->Append(MakeStruct("1", "外墙构造一", "1*20*1.0,2*50*1.2,1*20*1.0"), TPath(), false);
  ws.SetupMaterialPt();
}

class GlobalsScope {
public:
  GlobalsScope() : m_fixup(g_BalcFixup), m_version(TWorkSet::readVersion) {}
  ~GlobalsScope() {
    g_BalcFixup = m_fixup;
    TWorkSet::readVersion = m_version;
  }

private:
  SBalcFixup m_fixup;
  int m_version;
};

} // namespace

TEST(TWorkSetFiles, EveryMemberWrittenAndReadBackEqualAlsoThroughAssignment) {
  TempInstall install;
  GlobalsScope globals;
  // Without a room type list the room types' markup is kept as read (the list's own round trip is
  // in WorkSetRoomTypesTest).
  TestSettings().noRoomTypeList = true;
  TWorkSet ws;
  FillLibrary(ws);
  ws.m_structLib.GetStruct(1, "外墙")->SetExData(new CStructDatEx(1, 1));
  auto* type = new COpeningType;
  type->SetLabel("C1518");
  type->SetOpenRatio(0.45);
  ws.m_openingTypes.Append(type);
  auto* sch = new CDaySch;
  sch->SetID("7");
  sch->SetName("办公");
  ws.m_daySchMgr.Append(sch);
  ws.m_winStructTrans.Append(new CWinStructTrans(17, 0.6));
  ws.m_dornOptions.HeatPara.MaxLoad = 42;
  ws.m_sReserved[1] = "保留";
  ws.m_dReserved[2] = 2.5;
  ws.SetStdName("某标准.std");
  ws.SetEnType(7);
  ws.SetCalTool("DOE2.1E");
  ws.SetCalAntiFire(1);
  ws.SetColumnPassSlab(1);
  ws.SetSideRoof(1200);
  ws.SetWeaName("a.wea");
  ws.SetSunRadCity("北京");
  ws.SetRoofAFBarWidth(450);
  ws.SetXZSunEgMode(2);
  ws.m_linearThermalSet.SetThick(45);
  ws.m_curEnvSetting.SetPrjName("试验工程");
  ws.m_keptXml["RmTypes"] = "<RmTypes Length=\"1\"><RmType><Name>自定义</Name></RmType></RmTypes>";

  const std::string bytes = WsBytes(ws);
  EXPECT_EQ(Int32At(bytes, 0), 2); // archive version 2
  EXPECT_NE(ws.m_sMarkup.find("<VER>3</VER>"), std::string::npos);

  TWorkSet read;
  ASSERT_TRUE(ReadWs(read, bytes));
  TWorkSet assigned;
  assigned = ws;
  for (TWorkSet* c : {&read, &assigned}) {
    SCOPED_TRACE(c == &read ? "read" : "assigned");
    ASSERT_EQ(c->m_openingTypes.Length(), 1);
    EXPECT_EQ(c->m_openingTypes[0].GetLabel(), "C1518");
    EXPECT_DOUBLE_EQ(c->m_openingTypes[0].GetOpenRatio(), 0.45);
    ASSERT_NE(c->m_daySchMgr.FindByID("7"), nullptr);
    EXPECT_EQ(c->m_daySchMgr.FindByID("7")->GetName(), "办公");
    ASSERT_NE(c->GetWinStructTrans(17), nullptr);
    EXPECT_DOUBLE_EQ(c->m_dornOptions.HeatPara.MaxLoad, 42);
    EXPECT_EQ(c->m_sReserved[1], "保留");
    EXPECT_DOUBLE_EQ(c->m_dReserved[0], 90);
    EXPECT_DOUBLE_EQ(c->m_dReserved[2], 2.5);
    EXPECT_EQ(c->GetStdName(), "某标准.std");
    EXPECT_EQ(c->GetEnType(), 7);
    EXPECT_EQ(c->GetCalTool(), "DOE2.1E");
    EXPECT_EQ(c->IsCalAntiFire(), 1);
    EXPECT_EQ(c->IsColumnPassSlab(), 1);
    EXPECT_DOUBLE_EQ(c->SideRoofDist(), 0); // the distance is not kept in files
    EXPECT_EQ(c->GetWeaName(), "a.wea");
    EXPECT_EQ(c->GetSunRadCity(), "北京");
    EXPECT_DOUBLE_EQ(c->GetRoofAFBarWidth(), 450);
    EXPECT_EQ(c->GetXZSunEgMode(), 2);
    EXPECT_DOUBLE_EQ(c->m_linearThermalSet.GetThick(), 45);
    EXPECT_EQ(c->m_curEnvSetting.GetPrjName(), "试验工程");
    EXPECT_EQ(c->m_keptXml["RmTypes"].find("自定义") != std::string::npos, true);
    TMatStruct* wall = c->m_structLib.GetStruct(1, "外墙");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetLayers().Format(), "1*20*1.00,2*50*1.20,1*20*1.00");
    ASSERT_NE(wall->GetLayers().GetFirst()->GetMaterial(), nullptr);
    EXPECT_EQ(wall->GetLayers().GetFirst()->GetMaterial(), c->m_matLib.FindMatByID("1"));
    EXPECT_NE(wall->GetExData(), nullptr);
    EXPECT_EQ(wall->GetUsageName(), "外墙");
  }
  // The copy owns its libraries.
  assigned.m_matLib.FindMatByID("1")->SetName("改名");
  EXPECT_EQ(ws.m_matLib.FindMatByID("1")->GetName(), "水泥砂浆");
  EXPECT_EQ(TWorkSet::readVersion, 2);
}

TEST(TWorkSetFiles, FilesCarryThe2006GroupNamesAndMemoryKeepsTheCurrentOnes) {
  TempInstall install;
  GlobalsScope globals;
  TWorkSet ws;
  ws.UpdWorkset();
  ASSERT_TRUE(HasGroup(ws.m_structLib, "外窗"));
  ASSERT_TRUE(HasGroup(ws.m_structLib, "非周边地面"));
  const std::string bytes = WsBytes(ws, 1);
  EXPECT_TRUE(HasGroup(ws.m_structLib, "外窗"));
  EXPECT_FALSE(HasGroup(ws.m_structLib, "窗"));
  EXPECT_TRUE(HasGroup(ws.m_structLib, "非周边地面"));
  // The names as stored: the archive holds "窗" and "地面" as group names, not "外窗".
  std::string cp936Win, cp936OutWin;
  Cp936FromUtf8("窗", cp936Win);
  Cp936FromUtf8("外窗", cp936OutWin);
  const std::string groupWin = std::string(1, '\x02') + cp936Win; // length-prefixed name
  EXPECT_NE(bytes.find(groupWin), std::string::npos);
  EXPECT_EQ(bytes.find(std::string(1, static_cast<char>(cp936OutWin.size())) + cp936OutWin), std::string::npos);
}

TEST(TWorkSetFiles, VersionAboveThreeIsRefusedNamingBothVersions) {
  TempInstall install;
  GlobalsScope globals;
  TWorkSet ws;
  std::string bytes = WsBytes(ws, 1);
  SetInt32At(bytes, 0, 4);
  const std::string path = install.Dir() + "/qel_workset.ws";
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  MessageBoxRecorder boxes;
  TWorkSet read;
  EXPECT_FALSE(read.OpenWsFile(path, 1));
  ASSERT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(boxes.Calls()[0].text, "不能识别的高版本项目文件--版本号4\n当前版本为3");
  EXPECT_EQ(boxes.Calls()[1].text, "qel_workset.ws文件异常，软件将加载默认设置！ ");
  EXPECT_EQ(boxes.Calls()[1].type & MB_ICONMASK, MB_ICONSTOP);
  EXPECT_EQ(TWorkSet::readVersion, 4);
  EXPECT_EQ(GroupNames(read.m_structLib).size(), 8u); // reinitialised
}

TEST(TWorkSetFiles, ACutOrMissingFileAnswersFalse) {
  TempInstall install;
  GlobalsScope globals;
  TWorkSet ws;
  FillLibrary(ws);
  const std::string whole = WsBytes(ws);
  const std::string path = install.Dir() + "/cut.ws";
  MessageBoxRecorder boxes;
  // Every length up to the whole file, stepping through the header densely.
  for (size_t length = 0; length < whole.size(); length += length < 64 ? 1 : 97) {
    ASSERT_TRUE(WriteFileAtomic(path, whole.substr(0, length)));
    TWorkSet read;
    EXPECT_FALSE(read.OpenWsFile(path, 0)) << length;
  }
  ASSERT_FALSE(boxes.Calls().empty());
  EXPECT_EQ(boxes.Calls().back().text, "qel_workset.ws文件异常，软件将加载默认设置！ ");

  // Absurd counts and text lengths: the library group claims two billion children.
  std::string absurd = whole;
  SetInt32At(absurd, 0, 2);
  TWorkSet read;
  std::string huge = whole.substr(0, 4) + std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 8);
  ASSERT_TRUE(WriteFileAtomic(path, huge));
  EXPECT_FALSE(read.OpenWsFile(path, 0));

  const size_t before = boxes.Calls().size();
  EXPECT_FALSE(read.OpenWsFile(install.Dir() + "/none.ws", 0));
  EXPECT_EQ(boxes.Calls().size(), before); // a missing file shows nothing
  EXPECT_EQ(GroupNames(read.m_structLib).size(), 8u);
}

// A version-3 file: the archive's opening types have empty records and its day schedules carry no
// id, so the types and schedules of the embedded XML are kept.
TEST(TWorkSetFiles, VersionThreeKeepsTheXmlOpeningTypesAndDaySchedules) {
  TempInstall install;
  GlobalsScope globals;
  TWorkSet ws;
  for (const char* label : {"C1", "C2"}) {
    auto* type = new COpeningType;
    type->SetLabel(label);
    ws.m_openingTypes.Append(type);
  }
  for (const char* id : {"1", "2", "3"}) {
    auto* sch = new CDaySch;
    sch->SetID(id);
    sch->SetName(std::string("时间表") + id);
    ws.m_daySchMgr.Append(sch);
  }
  std::string bytes = WsBytes(ws, 1);
  SetInt32At(bytes, 0, 3);
  // The four trailing lists: two empty opening-type records, no shading or room types, and the
  // three schedules' records.
  CMemFile tail;
  {
    CArchive ar(&tail, CArchive::store);
    ar << 2 << 0 << 0 << 3;
    for (int i = 0; i < ws.m_daySchMgr.Length(); ++i)
      ws.m_daySchMgr[i]->Serialize(ar);
  }
  bytes += tail.Data();
  TWorkSet read;
  ASSERT_TRUE(ReadWs(read, bytes, 1));
  ASSERT_EQ(read.m_openingTypes.Length(), 2);
  EXPECT_EQ(read.m_openingTypes[0].GetLabel(), "C1");
  EXPECT_EQ(read.m_openingTypes[1].GetLabel(), "C2");
  ASSERT_EQ(read.m_daySchMgr.Length(), 3);
  for (const char* id : {"1", "2", "3"})
    EXPECT_NE(read.m_daySchMgr.FindByID(id), nullptr) << id;

  // Shading or room types in the trailing lists are records of classes not held here: refused.
  std::string withShades = WsBytes(ws, 1);
  SetInt32At(withShades, 0, 3);
  CMemFile tail2;
  {
    CArchive ar(&tail2, CArchive::store);
    ar << 0 << 1 << 0 << 0;
  }
  withShades += tail2.Data();
  MessageBoxRecorder boxes;
  TestSettings().noExtShadeList = true; // the shading list's own reading is in WorkSetExtShadesTest
  TWorkSet refused;
  EXPECT_THROW(ReadWs(refused, withShades, 1), CArchiveException);
}

// A save that fails after the file was opened leaves the previous file whole and answers false.
TEST(TWorkSetFiles, AFailedSaveKeepsThePreviousFile) {
  TempInstall install;
  GlobalsScope globals;
  TWorkSet ws;
  const std::string folder = install.Dir() + "/prj/";
  std::filesystem::create_directories(folder);
  ws.SetPath(folder.c_str());
  ASSERT_TRUE(ws.Save(0));
  std::string before;
  ASSERT_TRUE(ReadFileBytes(folder + "qel_workset.ws", before));
  // A read-only file cannot be replaced.
  ASSERT_EQ(::chmod((folder + "qel_workset.ws").c_str(), 0444), 0);
  ws.SetStdName("另一个标准.std");
  MessageBoxRecorder boxes;
  EXPECT_FALSE(ws.Save(0));
  std::string after;
  ASSERT_TRUE(ReadFileBytes(folder + "qel_workset.ws", after));
  EXPECT_EQ(after, before);
  if (!boxes.Calls().empty()) { // opening already refuses where the file is not writable for us
    EXPECT_EQ(boxes.Calls().back().text, "保存过程中出现异常，qel_workset.ws文件未正确保存！");
  }
  ::chmod((folder + "qel_workset.ws").c_str(), 0644);
  TWorkSet back;
  ASSERT_TRUE(back.Open(folder.c_str(), 0));
  EXPECT_EQ(back.GetStdName(), "");
  EXPECT_EQ(back.GetFilePath(), folder);
  EXPECT_FALSE(TWorkSet().Save(0)); // no folder
  EXPECT_FALSE(back.Open("", 0));
}

// A project folder given relative lies in the working folder, not in the installation (where the
// file layer takes relative paths): saved and opened there, its path kept absolute.
TEST(TWorkSetFiles, ARelativeProjectFolderIsTakenInTheWorkingFolder) {
  TempInstall install;
  GlobalsScope globals;
  const std::filesystem::path before = std::filesystem::current_path();
  const std::string work = install.Dir() + "/work";
  std::filesystem::create_directories(work + "/prj");
  std::filesystem::current_path(work);
  const std::string cwd = std::filesystem::current_path().string();
  TWorkSet ws;
  ws.SetStdName("相对.std");
  ws.SetPath("prj/");
  EXPECT_TRUE(ws.Save(0));
  EXPECT_TRUE(ws.SaveWsFile("prj/copy.ws", 0));
  TWorkSet back;
  EXPECT_TRUE(back.Open("prj", 0));
  std::filesystem::current_path(before);
  EXPECT_TRUE(std::filesystem::exists(work + "/prj/qel_workset.ws"));
  EXPECT_TRUE(std::filesystem::exists(work + "/prj/copy.ws"));
  EXPECT_FALSE(std::filesystem::exists(install.Dir() + "/prj")) << "nothing inside the installation";
  EXPECT_EQ(back.GetStdName(), "相对.std");
  EXPECT_EQ(back.GetFilePath(), cwd + "/prj/");
}

TEST(TWorkSetFiles, EmbeddedXmlIsReadInOrderWithVersionMessages) {
  TempInstall install;
  GlobalsScope globals;
  struct Case {
    const char* body;
    int enType;
    const char* calTool;
    int columnPassSlab;
    const char* message;
  } cases[] = {
      {"<MainVER>VESK2008</MainVER><VER>3</VER><EnType>4</EnType>", 4, "", 1, ""},
      // Elements must stand in their order: "CalTool" before "EnType" is passed over.
      {"<CalTool>T</CalTool><EnType>4</EnType><ColumnPassSlab>0</ColumnPassSlab>", 4, "", 0, ""},
      {"<MainVER>VESK2008</MainVER><VER>2</VER>", 0, "", 1, "\n正在打开较老的VESK2008(2)文件..."},
      {"<VER>5</VER>", 0, "", 1, "\n正在打开较新的VESK2008(5)文件..."},
  };
  for (const Case& c : cases) {
    TWorkSet ws;
    ws.m_sMarkup = std::string("<Root>") + c.body + "</Root>";
    XList<CStructDatEx> ex(1);
    AdsOutCapture out;
    ws.LoadMarkup(ex);
    EXPECT_EQ(ws.m_iEnType, c.enType) << c.body;
    EXPECT_EQ(ws.m_sCalTool, c.calTool) << c.body;
    EXPECT_EQ(ws.IsColumnPassSlab(), c.columnPassSlab) << c.body;
    EXPECT_EQ(out.Text(), c.message) << c.body;
    EXPECT_FALSE(ws.m_bOldFile);
  }
  TWorkSet old;
  old.SetEnType(9);
  old.m_sMarkup = "<Other/>";
  XList<CStructDatEx> ex(1);
  AdsOutCapture out;
  old.LoadMarkup(ex);
  EXPECT_TRUE(old.m_bOldFile);
  EXPECT_EQ(old.m_sOldFileWarning, "当前报审文件是VESK2006，而您用的是VESK2008审查，请保持一致性");
  EXPECT_EQ(out.Text(), "\n正在打开VESK2006文件...");
  EXPECT_EQ(old.m_iEnType, 9); // everything else keeps its value
}

TEST(TWorkSetFiles, ExchangeFileRoundTrip) {
  TempInstall install;
  GlobalsScope globals;
  TWorkSet ws;
  FillLibrary(ws);
  ws.m_structLib.GetStruct(1, "外墙")->SetExData(new CStructDatEx(1, 1));
  ws.m_winStructTrans.Append(new CWinStructTrans(5, 0.7));
  const std::string path = install.Dir() + "/工程构造.wsx";
  ASSERT_TRUE(ws.SaveWsxFile(path));
  TWorkSet read;
  const int versionBefore = TWorkSet::readVersion;
  ASSERT_TRUE(read.OpenWsxFile(path));
  EXPECT_EQ(TWorkSet::readVersion, versionBefore); // a .wsx leaves the version of the last .ws
  TMatStruct* wall = read.m_structLib.GetStruct(1, "外墙");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->GetName(), "外墙构造一");
  EXPECT_NE(wall->GetExData(), nullptr);
  EXPECT_NE(read.GetWinStructTrans(5), nullptr);
  EXPECT_TRUE(HasGroup(read.m_structLib, "外窗"));
  EXPECT_NE(wall->GetLayers().GetFirst()->GetMaterial(), nullptr);

  ASSERT_TRUE(WriteFileAtomic(path, std::string("\x04.wsy", 5)));
  EXPECT_FALSE(read.OpenWsxFile(path));
  EXPECT_EQ(read.m_matLib.GetLength(), 0);
  EXPECT_FALSE(read.OpenWsxFile(install.Dir() + "/none.wsx"));
}

TEST(TWorkSetFiles, DefaultFileTakesTheProjectSettingsOnlyWhenAsked) {
  TempInstall install;
  GlobalsScope globals;
  TWorkSet defaults;
  defaults.SetStdName("默认.std");
  defaults.m_curEnvSetting.SetPrjName("默认工程");
  ASSERT_TRUE(defaults.SaveWsFile(install.Dir() + "/sys/qel_workset.ws_", 0));
  const std::string fresh = TWorkSet().m_curEnvSetting.GetPrjName();
  struct Case {
    const char* ini; // null: no VESK.INI
    std::string prjName;
  } cases[] = {{nullptr, fresh}, {"[基本设置]\nInitOnlyWorkset=1\n", fresh}, {"[基本设置]\nInitOnlyWorkset=0\n", "默认工程"}};
  for (const Case& c : cases) {
    if (c.ini) {
      ASSERT_TRUE(install.Write("sys/VESK.INI", c.ini));
    }
    TWorkSet ws;
    ASSERT_TRUE(ws.LoadDefault()) << (c.ini ? c.ini : "none");
    EXPECT_EQ(ws.GetStdName(), "默认.std");
    EXPECT_EQ(ws.m_curEnvSetting.GetPrjName(), c.prjName) << (c.ini ? c.ini : "none");
  }
  install.Remove("sys/qel_workset.ws_");
  MessageBoxRecorder boxes;
  TWorkSet ws;
  EXPECT_FALSE(ws.LoadDefault());
}

// An InitOnlyWorkset that is not one whole number is named and read as 1, as a missing key: "0x",
// "abc" or "" never 0 (which would take the default project's settings).
TEST(TWorkSetFiles, AnInitOnlyWorksetThatIsNotOneWholeNumberIsNamedAndReadAsOne) {
  TempInstall install;
  GlobalsScope globals;
  TWorkSet defaults;
  defaults.SetStdName("默认.std");
  defaults.m_curEnvSetting.SetPrjName("默认工程");
  ASSERT_TRUE(defaults.SaveWsFile(install.Dir() + "/sys/qel_workset.ws_", 0));
  const std::string fresh = TWorkSet().m_curEnvSetting.GetPrjName();
  const struct {
    const char* text;
    const char* why;
  } hostile[] = {{"abc", "不是数值"}, {"0x", "数值后有多余字符"}, {"0,5", "数值后有多余字符"}, {"", "不是数值"},
                 {"1e400", "不是有限数值"}, {"0.5", "不是整数"}};
  for (const auto& h : hostile) {
    SCOPED_TRACE(h.text);
    ASSERT_TRUE(install.Write("sys/VESK.INI", std::string("[基本设置]\nInitOnlyWorkset=") + h.text + "\n"));
    TWorkSet ws;
    AdsOutCapture out;
    ASSERT_TRUE(ws.LoadDefault());
    EXPECT_EQ(ws.m_curEnvSetting.GetPrjName(), fresh);
    EXPECT_NE(out.Text().find(std::string("文件\"VESK.INI\"：InitOnlyWorkset“") + h.text + "”" + h.why + "，该项未取。"),
              std::string::npos)
        << out.Text();
  }
}

TEST(TWorkSetFiles, ReferenceTemplatesComeFromTheInstalledExchangeFile) {
  TempInstall install;
  GlobalsScope globals;
  AdsOutCapture out;
  EXPECT_EQ(TStructLib().GetStructFromLib("外墙"), nullptr);
  EXPECT_EQ(out.Text(), "\nOpenWsxFile Failed!");
  TWorkSet ref;
  FillLibrary(ref);
  ASSERT_TRUE(ref.SaveWsxFile(install.Dir() + "/sys/RefStructs.wsx"));
  std::unique_ptr<TMatStruct> st(TStructLib().GetStructFromLib("外墙"));
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->GetName(), "外墙构造一");
  // The template keeps its own materials after the scratch working set is gone.
  ASSERT_NE(st->GetLayers().GetFirst()->GetMaterial(), nullptr);
  EXPECT_DOUBLE_EQ(st->GetLayers().GetFirst()->GetMaterial()->GetConductivity(), 0.93);
}

TEST(TWorkSetFiles, ShippedDefaultsOpen) {
  TempInstall install;
  GlobalsScope globals;
  ASSERT_TRUE(install.CopyShipped("sys/qel_workset.ws_"));
  ASSERT_TRUE(install.CopyShipped("sys/RefStructs.wsx"));
  TWorkSet ws;
  ASSERT_TRUE(ws.LoadDefault());
  for (const char* group : {"外墙", "屋顶", "外窗", "内门", "封闭阳台门", "阳台隔墙", "外墙防火隔离带"}) {
    TItemGroup* grp = ws.m_structLib.GetStructGroup(group);
    ASSERT_NE(grp, nullptr) << group;
    EXPECT_GT(grp->GetLength(), 0) << group;
  }
  std::unique_ptr<TMatStruct> wall(TStructLib().GetStructFromLib("外墙"));
  ASSERT_NE(wall, nullptr);
  EXPECT_GT(wall->GetLayers().GetLength(), 0);
}

// Every number of the embedded XML was written as one. A text that is not one (a damaged or
// hand-edited file) makes the project's settings file not load - it is then kept aside by the
// project's opening - named with the element and the text; never a 0 or the digits it starts with.
TEST(TWorkSetFiles, AStoredNumberThatIsNotOneRefusesTheFileNamingIt) {
  TempInstall install;
  GlobalsScope globals;
  TestSettings().noRoomTypeList = true;
  TWorkSet ws;
  FillLibrary(ws);
  ws.m_structLib.GetStruct(1, "外墙")->SetExData(new CStructDatEx(1, 1));
  auto* type = new COpeningType;
  type->SetLabel("C1518");
  type->SetOpenRatio(0.45);
  ws.m_openingTypes.Append(type);
  auto* sch = new CDaySch;
  sch->SetID("7");
  sch->SetName("办公");
  sch->SetValue(3, 0.75);
  ws.m_daySchMgr.Append(sch);
  ws.m_winStructTrans.Append(new CWinStructTrans(17, 0.6));
  ws.m_dornOptions.HeatPara.MaxLoad = 42;
  ws.SetEnType(7);
  ws.SetRoofAFBarWidth(450);
  ws.SetXZSunEgMode(2);
  const std::string bytes = WsBytes(ws);
  const std::string markup = ws.m_sMarkup;
  TWorkSet good;
  ASSERT_TRUE(ReadWs(good, bytes));

  // Each place: the number as written, and the text that stands for it with a hostile value.
  const struct {
    const char* written;
    const char* before; // what stands before the value ...
    const char* after;  // ... and after it
    const char* field;
  } places[] = {
      {"<EnType>7</EnType>", "<EnType>", "</EnType>", "项目设置EnType"},
      {"<OpenRatio>0.45</OpenRatio>", "<OpenRatio>", "</OpenRatio>", "门窗类型\"C1518\"的OpenRatio"},
      {"<ID>17</ID>", "<ID>", "</ID>", "窗构造参数ID"},
      {"<T3>0.75</T3>", "<T3>", "</T3>", "日程\"办公\"的T3"},
      {"<RoofAFBarWidth>450</RoofAFBarWidth>", "<RoofAFBarWidth>", "</RoofAFBarWidth>", "扩展设置RoofAFBarWidth"},
      {"<XZSunEgMode>2</XZSunEgMode>", "<XZSunEgMode>", "</XZSunEgMode>", "扩展设置XZSunEgMode"},
      // (An empty or missing attribute of a plant record reads as 0: older records lack some.)
      {"MaxLoad=\"42\"", "MaxLoad=\"", "\"", "的MaxLoad"},
      {"<TACM>", "<TACM>", "</TACM>", "负荷计算选项TACM"},
  };
  for (const auto& p : places) {
    // The place's whole element as written (a value of its own found by the markup).
    const size_t at = markup.find(p.written);
    ASSERT_NE(at, std::string::npos) << p.written << " not in\n" << markup;
    const size_t valueAt = at + std::strlen(p.before);
    const size_t valueEnd = markup.find(p.after, valueAt);
    for (const HostileText& h : kHostileNumbers) {
      if (*h.text == '\0' && *p.after == '"')
        continue;
      SCOPED_TRACE(std::string(p.field) + " \"" + h.text + "\"");
      const std::string damaged = markup.substr(0, valueAt) + h.text + markup.substr(valueEnd);
      TWorkSet read;
      ExpectArchiveRefusal([&] { ReadWs(read, ReplaceStored(bytes, markup, damaged)); },
                           std::string(p.field) + "“" + h.text + "”" + h.why);
      // Through the file: the open answers false, after a box naming the damage.
      const std::string path = install.Dir() + "/damaged.ws";
      ASSERT_TRUE(WriteFileAtomic(path, ReplaceStored(bytes, markup, damaged)));
      MessageBoxRecorder boxes;
      TWorkSet opened;
      EXPECT_FALSE(opened.OpenWsFile(path, 0));
      ASSERT_EQ(boxes.Calls().size(), 2u);
      EXPECT_NE(boxes.Calls()[0].text.find(std::string(p.field) + "“" + h.text + "”" + h.why), std::string::npos)
          << boxes.Calls()[0].text;
      EXPECT_EQ(boxes.Calls()[1].text, "qel_workset.ws文件异常，软件将加载默认设置！ ");
    }
  }
}

// The project files the suite ships hold only numbers where numbers are written: each opens whole.
TEST(TWorkSetFiles, TheShippedProjectFilesOpenWhole) {
  TempInstall install;
  GlobalsScope globals;
  for (const char* file : {"samples/residential/qel_workset.ws", "samples/public/qel_workset.ws",
                           "data/sys/qel_workset.ws_"}) {
    SCOPED_TRACE(file);
    MessageBoxRecorder boxes;
    TWorkSet ws;
    EXPECT_TRUE(ws.OpenWsFile(std::string(VESK_SOURCE_DIR) + "/" + file, 0));
    EXPECT_TRUE(boxes.Calls().empty()) << boxes.Calls().front().text;
    EXPECT_FALSE(ws.m_curEnvSetting.GetPrjName().empty() && ws.m_openingTypes.Length() == 0 &&
                 ws.m_matLib.GetLeafNum() == 0);
  }
}
