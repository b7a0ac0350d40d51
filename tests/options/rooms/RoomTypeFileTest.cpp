// RoomTypeFileTest.cpp - the room type exchange file: what is written (checked with xmllint), what
// reads back, and hand-written files that are incomplete or not room type files at all.
#include "rooms/RoomTypeFile.h"

#include "options/project/OptionsTestSupport.h"
#include "core/SourceCsvTestUtil.h"

#include "records/CRoomTypeList.h"

#include "base/Cp936.h"
#include "base/AppPaths.h"

#include <regex>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

using optionstest::RunCommand;
using optionstest::TempFolder;

namespace {

// The element order of one record, as the exchange format lists it.
const char* const kRecordOrder[] = {
    "IsCustom", "IsCopyFixed", "Name", "CopySourceName", "BldgType", "dTemperature", "eZoneType",
    "dFurnFraction", "eFurnType", "dFurnWeight", "dFloorWeight", "SummerT", "WinterT", "SummerFa",
    "WinterFa", "sRestDay", "sACSch", "sPersonSch", "sLightSch", "sEquipSch", "sWorkHighTSch",
    "sWorkLowTSch", "sRestHighTSch", "sRestLowTSch", "csACSch", "csHighTSchName", "csLowTSchName",
    "EquipUnit", "Equip", "EquipWC", "EquipST", "EquipET", "EquipDaySch", "csEquipSchName", "PersonUnit",
    "People", "MassCo", "LabLev", "dPerSensHG", "dPerLatHG", "bDoe2UseToltalHG", "PersonST", "PersonET",
    "BodyDaySch", "csBodySchName", "LightUnit", "Light", "eLightType", "LightType", "iLightStartTime",
    "iLightEndTime", "LightDaySch", "csLightSchName", "FAFUnit", "FreshAirFlow", "ePointType",
    "dFreshAirPointTemp", "dFreshAirPointDamp", "eHeatReclaimType", "dReclaimPointTemp",
    "dReclaimPointDamp", "dExcludeAirFlow", "dEntirelyHeatExchangeRatio", "dObviousHeatExchangeRatio",
    "dDampExchangeRatio", "OWetUnit", "OWet", "OHeatUnit", "OCold", "OColdUnit", "OHeat", "InterModiCo",
    "LightModiCo", "OtherModiCo", "Cooling", "Heating", "imp"};

bool HaveXmllint() { return std::system("command -v xmllint >/dev/null 2>&1") == 0; }

// The text xmllint prints for an XPath expression over the file, without the final newline.
std::string XPath(const std::string& file, const std::string& expr) {
  std::string out;
  RunCommand("xmllint --xpath '" + expr + "' '" + file + "' 2>/dev/null", out);
  if (!out.empty() && out.back() == '\n')
    out.pop_back();
  return out;
}

CPrRoomType* UserType(const char* name, const char* bldgType) {
  auto* t = new CPrRoomType();
  t->Name = name;
  t->SetBldgType(bldgType);
  return t;
}

// A project's list: two user types (one with design values and schedule overrides), a fixed type
// and an editable copy of a fixed type, which are system types.
void FillProjectList(CRoomTypeList& list) {
  CPrRoomType* meeting = UserType("会议室", "办公建筑");
  meeting->People = 0.3;
  meeting->Light = 9;
  meeting->EquipDaySch = "办公设备";
  meeting->OHeat = 12.5;
  meeting->SetLightQDesign(7.5);
  meeting->SetSummerTempDesign(25);
  meeting->SetIlluminace(500);
  meeting->SetEffOfLight(90);
  meeting->SetACSch("8*0,10*1,6*0");
  meeting->SetPersonSchWEH("24*0");
  ASSERT_TRUE(list.Append(meeting));
  ASSERT_TRUE(list.Append(UserType("客房A", "宾馆建筑")));
  auto* fixed = new CPrRoomType();
  fixed->IsCustom = 0;
  fixed->Name = "办公-普通办公室";
  ASSERT_TRUE(list.Append(fixed));
  auto* copy = new CPrRoomType(*fixed);
  copy->IsCopyFixed = 1;
  copy->Name = std::string("办公-普通办公室") + CPrRoomType::kCopyMarker;
  copy->CopySourceName = "办公-普通办公室";
  ASSERT_TRUE(list.Append(copy));
}

TEST(RoomTypeFileTest, user_types_are_written_and_read_back_equal) {
  TempFolder dir;
  const std::string path = dir.File("项目(公建).sp.xml");
  CRoomTypeList list;
  FillProjectList(list);
  ASSERT_TRUE(WriteRoomTypeFile(path, list));

  CRoomTypeList read;
  ASSERT_TRUE(ReadRoomTypeFile(path, read));
  ASSERT_EQ(read.Length(), 2); // the fixed type and the copy stay out
  for (int i = 0; i < 2; ++i) {
    const CPrRoomType& a = *list.At(i);
    const CPrRoomType& b = *read.At(i);
    SCOPED_TRACE(a.Name);
    EXPECT_EQ(b.Name, a.Name);
    EXPECT_EQ(b.IsCustom, 1);
    EXPECT_TRUE(b.ParamerEqualTo(a));
    EXPECT_EQ(b.GetLightQ(true), a.GetLightQ(true));
    EXPECT_EQ(b.GetSummerTemp2(true), a.GetSummerTemp2(true));
    EXPECT_EQ(b.HasWinterTempDesign(), a.HasWinterTempDesign());
    EXPECT_EQ(b.GetIlluminace(), a.GetIlluminace());
    EXPECT_EQ(b.GetEffOfLight(), a.GetEffOfLight());
    EXPECT_EQ(b.GetACSch(0), a.GetACSch(0));
    EXPECT_EQ(b.ACSchIsDefault(), a.ACSchIsDefault());
    EXPECT_EQ(b.GetPersonSchWEH(0), a.GetPersonSchWEH(0));
    EXPECT_EQ(b.PersonSchWEHIsDefault(), a.PersonSchWEHIsDefault());
    EXPECT_EQ(b.LightSchIsDefault(), true);
  }
  EXPECT_EQ(read.At(0)->GetIlluminace(), 500.0f);
  EXPECT_EQ(read.At(1)->GetIlluminace(), 300.0f); // no "design": the reset values
  EXPECT_EQ(read.At(1)->GetEffOfLight(), 78.0f);
}

TEST(RoomTypeFileTest, file_shape_checked_by_xmllint) {
  TempFolder dir;
  const std::string path = dir.File("types.sp.xml");
  CRoomTypeList list;
  FillProjectList(list);
  ASSERT_TRUE(WriteRoomTypeFile(path, list));

  const std::string bytes = optionstest::ReadText(path);
  EXPECT_EQ(bytes.rfind(kRoomTypeFileDecl, 0), 0u) << "the declaration comes first, exactly";
  std::string meetingCp936;
  ASSERT_TRUE(Cp936FromUtf8("<Name>会议室</Name>", meetingCp936));
  EXPECT_NE(bytes.find(meetingCp936), std::string::npos) << "names are stored in code page 936";

  if (!HaveXmllint())
    GTEST_SKIP() << "xmllint not installed";
  std::string out;
  ASSERT_EQ(RunCommand("xmllint --noout '" + path + "' 2>&1", out), 0) << out;
  const struct {
    const char* expr;
    const char* expected;
  } kCounts[] = {
      {"string(/NewRmTypes/@Length)", "2"},
      {"count(/NewRmTypes/NewRmType)", "2"},
      {"count(/NewRmTypes/*)", "2"},
      {"string(/NewRmTypes/NewRmType[2]/Name)", "客房A"},
      {"count(/NewRmTypes/NewRmType[1]/*)", "77"},
      // Assigned design values only, then the three lighting values always.
      {"count(/NewRmTypes/NewRmType[1]/imp/design/*)", "5"},
      {"string(/NewRmTypes/NewRmType[1]/imp/design/Light)", "7.5"},
      {"string(/NewRmTypes/NewRmType[1]/imp/design/NotUseLightQ)", "0"},
      {"string(/NewRmTypes/NewRmType[1]/imp/design/Illuminace)", "500"},
      {"count(/NewRmTypes/NewRmType[2]/imp/design)", "0"},
      {"count(/NewRmTypes/NewRmType[2]/imp/schs)", "1"},
      {"count(/NewRmTypes/NewRmType[2]/imp/schs/*)", "0"},
      {"string(/NewRmTypes/NewRmType[1]/imp/schs/AC)", "8*0,10*1,6*0"},
      {"string(/NewRmTypes/NewRmType[1]/imp/schs/PersonWEH)", "24*0"},
      {"count(/NewRmTypes/NewRmType[1]/imp/schs/*)", "2"},
      {"string(/NewRmTypes/NewRmType[1]/OHeat)", "12.5"},
  };
  for (const auto& c : kCounts)
    EXPECT_EQ(XPath(path, c.expr), c.expected) << c.expr;

  // The element order of a record, one name per position.
  // The record's children as xmllint serialises them; only "imp", the last, has children of its own.
  const std::string children = XPath(path, "/NewRmTypes/NewRmType[1]/*");
  std::vector<std::string> names;
  const std::regex open("<([A-Za-z0-9_]+)[ />]");
  for (auto it = std::sregex_iterator(children.begin(), children.end(), open); it != std::sregex_iterator(); ++it) {
    names.push_back((*it)[1]);
    if (names.back() == "imp")
      break;
  }
  EXPECT_EQ(names, std::vector<std::string>(std::begin(kRecordOrder), std::end(kRecordOrder)));
}

TEST(RoomTypeFileTest, a_list_without_user_types_writes_an_empty_root) {
  TempFolder dir;
  const std::string path = dir.File("none.sp.xml");
  CRoomTypeList list;
  auto* fixed = new CPrRoomType();
  fixed->IsCustom = 0;
  fixed->Name = "走廊";
  ASSERT_TRUE(list.Append(fixed));
  ASSERT_TRUE(WriteRoomTypeFile(path, list));
  EXPECT_EQ(optionstest::ReadText(path),
            std::string(kRoomTypeFileDecl) + "<NewRmTypes Length=\"0\"/>\r\n");
  CRoomTypeList read;
  EXPECT_TRUE(ReadRoomTypeFile(path, read));
  EXPECT_EQ(read.Length(), 0);
}

TEST(RoomTypeFileTest, a_file_that_cannot_be_written_is_reported_and_nothing_is_left) {
  TempFolder dir;
  CRoomTypeList list;
  FillProjectList(list);
  std::string error;
  const std::string path = dir.File("no-such-folder/x.sp.xml");
  EXPECT_FALSE(WriteRoomTypeFile(path, list, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(FileExists(path));
}

TEST(RoomTypeFileTest, what_is_not_a_room_type_file_reads_as_nothing) {
  TempFolder dir;
  dir.WriteBytes("notxml.sp.xml", "<NewRmTypes><NewRmType>");
  dir.WriteBytes("empty.sp.xml", "");
  dir.WriteCp936("other.sp.xml", "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"
                                 "<RmTypes Length=\"1\"><RmType><Name>会议室</Name></RmType></RmTypes>\r\n");
  for (const char* name : {"missing.sp.xml", "notxml.sp.xml", "empty.sp.xml", "other.sp.xml"}) {
    SCOPED_TRACE(name);
    CRoomTypeList out;
    ASSERT_TRUE(out.Append(UserType("原有", "办公建筑")));
    std::string error;
    EXPECT_FALSE(ReadRoomTypeFile(dir.File(name), out, &error));
    EXPECT_FALSE(error.empty());
    ASSERT_EQ(out.Length(), 1); // left as it was
    EXPECT_EQ(out.At(0)->Name, "原有");
  }
}

TEST(RoomTypeFileTest, missing_elements_keep_the_record_defaults) {
  TempFolder dir;
  // Hand-written: no Length, one record with a few elements (People before its unit: the reader
  // looks the elements up in the format's order, so People is missed), another with a
  // design part that assigns only the lighting power.
  dir.WriteCp936("short.sp.xml",
                 "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"
                 "<NewRmTypes>\r\n"
                 "<NewRmType><Name>客房B</Name><BldgType>宾馆建筑</BldgType><People>0.05</People>"
                 "<PersonUnit>2</PersonUnit></NewRmType>\r\n"
                 "<NewRmType><Name>展厅</Name><Light>11</Light>"
                 "<imp><design><Light>8</Light><NotUseLightQ>0</NotUseLightQ></design>"
                 "<schs><Light>24*1</Light></schs></imp></NewRmType>\r\n"
                 "</NewRmTypes>\r\n");
  CRoomTypeList read;
  ASSERT_TRUE(ReadRoomTypeFile(dir.File("short.sp.xml"), read));
  ASSERT_EQ(read.Length(), 2);

  CPrRoomType hotel; // a fresh user type of the same building type, as the oracle of the defaults
  hotel.SetBldgType("宾馆建筑");
  const CPrRoomType& b = *read.At(0);
  EXPECT_EQ(b.Name, "客房B");
  EXPECT_EQ(b.IsCustom, 1);
  EXPECT_DOUBLE_EQ(b.People, hotel.People);
  EXPECT_EQ(b.PersonUnit, 2);
  EXPECT_EQ(b.sACSch, hotel.sACSch);
  EXPECT_EQ(b.sPersonSch, hotel.sPersonSch);
  EXPECT_DOUBLE_EQ(b.SummerT, hotel.SummerT);
  EXPECT_DOUBLE_EQ(b.Light, hotel.Light);
  EXPECT_EQ(b.Cooling, hotel.Cooling);
  EXPECT_FALSE(b.HasLightQDesign());
  EXPECT_FALSE(b.HasSummerTempDesign());
  EXPECT_EQ(b.GetIlluminace(), 300.0f);
  EXPECT_EQ(b.GetEffOfLight(), 78.0f);
  EXPECT_TRUE(b.ACSchIsDefault());

  const CPrRoomType& e = *read.At(1);
  EXPECT_EQ(e.BldgType, CPrRoomType().BldgType);
  EXPECT_DOUBLE_EQ(e.Light, 11);
  EXPECT_TRUE(e.HasLightQDesign());
  EXPECT_DOUBLE_EQ(e.GetLightQ(true), 8);
  EXPECT_FALSE(e.HasPeopleNumDesign());
  EXPECT_EQ(e.GetIlluminace(), 300.0f); // kept when its element is missing
  EXPECT_EQ(e.GetLightSch(0), "24*1");
  EXPECT_TRUE(e.ACSchIsDefault());
}

// The file of two records, the second holding `element` (placed in format order among Name and
// BldgType, or inside "imp/design" for a design element).
std::string TwoRecords(const std::string& second) {
  return "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<NewRmTypes Length=\"2\">\r\n"
         "<NewRmType><Name>会议室</Name><BldgType>办公建筑</BldgType><Light>9</Light></NewRmType>\r\n"
         "<NewRmType><Name>展厅</Name><BldgType>办公建筑</BldgType>" +
         second + "</NewRmType>\r\n</NewRmTypes>\r\n";
}

// A number that is no finite number, or outside the plain range of its quantity, refuses the whole
// file naming the file, the record and the element; the list keeps what it had.
TEST(RoomTypeFileTest, damaged_numbers_refuse_the_file_and_keep_the_list) {
  const struct {
    const char* elements;
    const char* reason;
  } kCases[] = {
      {"<Light>abc</Light>", "Light“abc”不是数字"},
      {"<People>nan</People>", "People“nan”不是数字"},
      {"<SummerT>1e999</SummerT>", "SummerT“1e999”不是数字"},
      {"<Light>-11</Light>", "Light“-11”不应小于 0"},
      {"<Equip>12abc</Equip>", "Equip“12abc”不是数字"},
      {"<FreshAirFlow>-inf</FreshAirFlow>", "FreshAirFlow“-inf”不是数字"},
      {"<dPerLatHG>-5</dPerLatHG>", "dPerLatHG“-5”不应小于 0"},
      {"<SummerFa>120</SummerFa>", "SummerFa“120”应在 0 到 100 之间"},
      {"<dFurnFraction>1.5</dFurnFraction>", "dFurnFraction“1.5”应在 0 到 1 之间"},
      {"<WinterT>-300</WinterT>", "WinterT“-300”不应低于绝对零度 -273.15"},
      {"<EquipST>8.5</EquipST>", "EquipST“8.5”不是整数"},
      {"<LightUnit>abc</LightUnit>", "LightUnit“abc”不是整数"},
      {"<imp><design><Light>-1</Light></design></imp>", "design/Light“-1”不应小于 0"},
      {"<imp><design><People>nan</People></design></imp>", "design/People“nan”不是数字"},
      {"<imp><design><Illuminace>1e39</Illuminace></design></imp>", "design/Illuminace“1e39”超出范围"},
  };
  TempFolder dir;
  const std::string path = dir.File("bad.sp.xml");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.elements);
    dir.WriteCp936("bad.sp.xml", TwoRecords(c.elements));
    CRoomTypeList out;
    ASSERT_TRUE(out.Append(UserType("原有", "办公建筑")));
    std::string error;
    EXPECT_FALSE(ReadRoomTypeFile(path, out, &error));
    EXPECT_EQ(error, path + " 第 2 个房间类型（展厅）：" + c.reason);
    ASSERT_EQ(out.Length(), 1);
    EXPECT_EQ(out.At(0)->Name, "原有");
  }
}

// An empty number element is no value: the record keeps its own, and a field the energy runs need
// is empty (shown "－"), never 0.
TEST(RoomTypeFileTest, empty_numbers_are_no_value) {
  TempFolder dir;
  dir.WriteCp936("empty.sp.xml", TwoRecords("<SummerT></SummerT><Equip>4</Equip><People> </People><Light></Light>"
                                            "<imp><design><Light></Light></design></imp>"));
  CRoomTypeList read;
  std::string error;
  ASSERT_TRUE(ReadRoomTypeFile(dir.File("empty.sp.xml"), read, &error)) << error;
  ASSERT_EQ(read.Length(), 2);
  const CPrRoomType& e = *read.At(1);
  CPrRoomType office; // the oracle of the record's own values
  office.SetBldgType("办公建筑");
  EXPECT_FALSE(e.HasFieldValue(CPrRoomType::kFieldSummerTemp, true));
  EXPECT_FALSE(e.HasFieldValue(CPrRoomType::kFieldLight, true));
  EXPECT_TRUE(e.HasFieldValue(CPrRoomType::kFieldEquip, true));
  EXPECT_DOUBLE_EQ(e.Equip, 4);
  EXPECT_DOUBLE_EQ(e.People, office.People);
  EXPECT_DOUBLE_EQ(e.SummerT, office.SummerT);
  EXPECT_FALSE(e.HasLightQDesign());
  EXPECT_TRUE(read.At(0)->HasFieldValue(CPrRoomType::kFieldLight, true));
}

// The declared gb2312 is code page 936; a file saved as UTF-8 under it reads its names as they are
// (the UTF-8 bytes of "展厅" are valid code page 936 too, and would read as "灞曞巺"); bytes that
// are neither refuse the file, naming the line.
TEST(RoomTypeFileTest, utf8_under_the_gb2312_declaration_and_neither) {
  TempFolder dir;
  dir.WriteBytes("utf8.sp.xml", TwoRecords("<Light>7</Light>"));
  dir.WriteCp936("cp936.sp.xml", TwoRecords("<Light>7</Light>"));
  for (const char* name : {"utf8.sp.xml", "cp936.sp.xml"}) {
    SCOPED_TRACE(name);
    CRoomTypeList read;
    std::string error;
    ASSERT_TRUE(ReadRoomTypeFile(dir.File(name), read, &error)) << error;
    ASSERT_EQ(read.Length(), 2);
    EXPECT_EQ(read.At(0)->Name, "会议室");
    EXPECT_EQ(read.At(1)->Name, "展厅");
    EXPECT_DOUBLE_EQ(read.At(1)->Light, 7);
  }
  std::string cp936;
  ASSERT_TRUE(Cp936FromUtf8(TwoRecords("<Light>7</Light>"), cp936));
  const size_t third = cp936.find("<NewRmType><Name>");
  dir.WriteBytes("neither.sp.xml", cp936.substr(0, third) + "<!-- \xFF\xFE -->" + cp936.substr(third));
  CRoomTypeList out;
  std::string error;
  EXPECT_FALSE(ReadRoomTypeFile(dir.File("neither.sp.xml"), out, &error));
  EXPECT_EQ(error, dir.File("neither.sp.xml") + " 第 3 行：既不是 GB2312/GBK 也不是 UTF-8 文本");
  // Code page 936 with the second name as UTF-8 (its bytes are code page 936 as well, read "灞曞巺"):
  // the name is read as meant, and said with its line - never read garbled without a word.
  const size_t second = cp936.find("<NewRmType><Name>", third + 1);
  ASSERT_NE(second, std::string::npos);
  const size_t nameAt = second + std::string("<NewRmType><Name>").size();
  const std::string mixed = cp936.substr(0, nameAt) + "展厅" + cp936.substr(cp936.find("</Name>", nameAt));
  std::string garbled;
  ASSERT_TRUE(Utf8FromCp936Strict(mixed, garbled)) << "the mixed file reads as code page 936 throughout";
  EXPECT_NE(garbled.find("灞曞巺"), std::string::npos);
  dir.WriteBytes("mixed.sp.xml", mixed);
  std::vector<std::string> notes;
  ASSERT_TRUE(ReadRoomTypeFile(dir.File("mixed.sp.xml"), out, &error, &notes)) << error;
  ASSERT_EQ(out.Length(), 2);
  EXPECT_EQ(out.At(0)->Name, "会议室");
  EXPECT_EQ(out.At(1)->Name, "展厅");
  EXPECT_EQ(out.At(1)->BldgType, "办公建筑");
  EXPECT_EQ(notes, std::vector<std::string>{dir.File("mixed.sp.xml") +
                                            " 第 4 行的“展厅”是 UTF-8 文字（文件其余是 GB2312/GBK 文字），按 UTF-8 读入"});
  // Files of one encoding say nothing.
  for (const char* name : {"utf8.sp.xml", "cp936.sp.xml"}) {
    notes.clear();
    ASSERT_TRUE(ReadRoomTypeFile(dir.File(name), out, &error, &notes)) << error;
    EXPECT_TRUE(notes.empty()) << name;
  }
}

// Every room-type, building-type and usage name of the shipped sources (read here from the sources
// themselves), written in code page 936 as a user's file holds them, reads back as written and says
// nothing: the search for a name written as UTF-8 never takes a real name for one.
TEST(RoomTypeFileTest, every_shipped_name_in_code_page_936_reads_as_written_without_a_note) {
  std::set<std::pair<std::string, std::string>> records; // name, building type
  std::map<std::string, std::string> typeOf;              // folder/room type -> building type
  for (const SourceCsvRow& r : ReadSourceRows("RoomTypes.csv"))
    if (r.at("key") == "建筑类型")
      typeOf[r.at("folder") + "/" + r.at("room_type")] = r.at("value");
  for (const auto& [key, bldgType] : typeOf)
    records.emplace(key.substr(key.find('/') + 1), bldgType);
  for (const SourceCsvRow& r : ReadSourceRows("RoomUsage.csv")) {
    records.emplace(r.at("rk_type"), r.at("bd_type"));
    if (!r.at("show_name").empty())
      records.emplace(r.at("show_name"), r.at("bd_type"));
  }
  ASSERT_GE(records.size(), 10u) << "the sources hold the shipped names";
  std::string xml = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<NewRmTypes Length=\"" +
                    std::to_string(records.size()) + "\">\r\n";
  for (const auto& [name, bldgType] : records)
    xml += "<NewRmType><Name>" + name + "</Name><BldgType>" + bldgType + "</BldgType></NewRmType>\r\n";
  xml += "</NewRmTypes>\r\n";
  TempFolder dir;
  dir.WriteCp936("shipped.sp.xml", xml);
  CRoomTypeList read;
  std::string error;
  std::vector<std::string> notes;
  ASSERT_TRUE(ReadRoomTypeFile(dir.File("shipped.sp.xml"), read, &error, &notes)) << error;
  EXPECT_TRUE(notes.empty()) << notes.front();
  ASSERT_EQ(read.Length(), static_cast<int>(records.size()));
  int i = 0;
  for (const auto& [name, bldgType] : records) {
    EXPECT_EQ(read.At(i)->Name, name);
    EXPECT_EQ(read.At(i)->BldgType, bldgType) << name;
    ++i;
  }
}

} // namespace
