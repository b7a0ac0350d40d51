// QelIdGraphDwxTest.cpp - a chart saved in a drawing file keeps everything: its DXF groups stay as
// they are and its binary record travels beside them. Files written before the record was kept
// still read; damaged records fail the read naming the chart; a newer record stays a proxy.
#include "PsChartTestUtil.h"

#include "cad/AcDbBlockTable.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLayerTable.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbProxyEntity.h"
#include "cad/AcDbTextStyleTable.h"
#include "cad/DwxFile.h"
#include "draftkernel/StdLayers.h"

#include "platform/draftkernel/RunCommand.h"

#include "base/FileIO.h"

#include <functional>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sys/wait.h>

namespace {

class ChartFile : public PsChartTest {
protected:
  void SetUp() override {
    PsChartTest::SetUp();
    m_wasRegistered = acrxFindClass("QelIdGraph") != nullptr;
    QelIdGraph::rxInit();
  }
  void TearDown() override {
    if (!m_wasRegistered)
      QelIdGraph::InitDbObject(false);
    PsChartTest::TearDown();
  }
  bool m_wasRegistered = false;
};

AcDbObjectId AddEntity(AcDbDatabase& db, AcDbEntity* ent) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
    return AcDbObjectId();
  AcDbObjectId id;
  if (ms->appendAcDbEntity(id, ent) == Acad::eOk)
    ent->close();
  ms->close();
  return id;
}

AcDbObjectId AddLayer(AcDbDatabase& db, const char* name) {
  AcDbLayerTable* lt = nullptr;
  db.getLayerTable(lt, AcDb::kForWrite);
  auto* rec = new AcDbLayerTableRecord();
  rec->setName(name);
  AcDbObjectId id;
  if (lt->add(id, rec) == Acad::eOk)
    rec->close();
  lt->close();
  return id;
}

// A chart with everything changed from its defaults, in a drawing; its id.
AcDbObjectId AddFullChart(AcDbDatabase& db) {
  auto* c = new QelIdGraph(AcGePoint3d(1000, 2000, 0));
  c->SetUnitLength(100.0);
  c->SetAirPress(97000.0);
  c->SetReservedFactor(42.0);
  c->SetHumidityUnitLength(5.5);
  c->SetTextHeight(5.0, true);
  c->SetEqualHumidityLayer(AddLayer(db, "焓湿图-含湿量"));
  c->SetEqualEnthalpyLayer(AddLayer(db, "焓湿图-焓"));
  c->SetEqualTemperatureLayer(AddLayer(db, "焓湿图-温度"));
  c->SetEqualRHLayer(AddLayer(db, "焓湿图-相对湿度"));
  c->SetTextStyle(InitTextStyle(8, &db));
  c->ResetLines(5, 10, 5, 0);
  c->AddEqualRH(55.0);
  c->RemoveEqualTemperatureAt(0);
  const double states[][2] = {{26, 55}, {34, 60}, {14, 95}};
  const char* names[] = {"室内", "W", ""};
  for (int i = 0; i < 3; ++i) {
    CPsPoint p(c);
    p.Set_T_Fa(states[i][0], states[i][1]);
    p.SetName(names[i]);
    c->AddPoint(p);
  }
  CPsLine l(c);
  l.SetStartPoint(1), l.SetEndPoint(0), l.SetAirflow(3.5);
  c->AddLine(l);
  l.SetStartPoint(0), l.SetEndPoint(2), l.SetAirflow(1200.0);
  c->AddLine(l);
  c->setColorIndex(3);
  return AddEntity(db, c);
}

std::string LayerName(AcDbObjectId id) {
  AcDbLayerTableRecord* r = nullptr;
  if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk)
    return "(none)";
  std::string n = r->name();
  r->close();
  return n;
}

std::string StyleName(AcDbObjectId id) {
  AcDbTextStyleTableRecord* r = nullptr;
  if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk)
    return "(none)";
  std::string n = r->name();
  r->close();
  return n;
}

// Every field of two charts of two drawings equal (ids compared by what they name).
void ExpectSameChart(const QelIdGraph& a, const QelIdGraph& b) {
  EXPECT_EQ(a.GetOrigin(), b.GetOrigin());
  EXPECT_EQ(a.GetUnitLength(), b.GetUnitLength());
  EXPECT_EQ(a.GetReservedFactor(), b.GetReservedFactor());
  EXPECT_EQ(a.GetHumidityUnitLength(), b.GetHumidityUnitLength());
  EXPECT_EQ(a.GetEnthalpyUnitLength(), b.GetEnthalpyUnitLength());
  EXPECT_EQ(a.GetAirPress(), b.GetAirPress());
  EXPECT_EQ(a.GetTextHeight(true), b.GetTextHeight(true));
  EXPECT_EQ(LayerName(a.GetEqualHumidityLayer()), LayerName(b.GetEqualHumidityLayer()));
  EXPECT_EQ(LayerName(a.GetEqualEnthalpyLayer()), LayerName(b.GetEqualEnthalpyLayer()));
  EXPECT_EQ(LayerName(a.GetEqualTemperatureLayer()), LayerName(b.GetEqualTemperatureLayer()));
  EXPECT_EQ(LayerName(a.GetEqualRHLayer()), LayerName(b.GetEqualRHLayer()));
  EXPECT_EQ(StyleName(a.GetTextStyle()), StyleName(b.GetTextStyle()));
  EXPECT_EQ(a.colorIndex(), b.colorIndex());
  const struct {
    int (QelIdGraph::*count)() const;
    double (QelIdGraph::*at)(int) const;
  } families[] = {{&QelIdGraph::GetEqualHumidityCount, &QelIdGraph::GetEqualHumidityAt},
                  {&QelIdGraph::GetEqualEnthalpyCount, &QelIdGraph::GetEqualEnthalpyAt},
                  {&QelIdGraph::GetEqualTemperatureCount, &QelIdGraph::GetEqualTemperatureAt},
                  {&QelIdGraph::GetEqualRHCount, &QelIdGraph::GetEqualRHAt}};
  for (const auto& f : families) {
    ASSERT_EQ((a.*f.count)(), (b.*f.count)());
    for (int i = 0; i < (a.*f.count)(); ++i)
      EXPECT_EQ((a.*f.at)(i), (b.*f.at)(i));
  }
  ASSERT_EQ(a.GetPointCount(), b.GetPointCount());
  for (int i = 0; i < a.GetPointCount(); ++i) {
    EXPECT_EQ(a.GetPointAt(i).GetName(), b.GetPointAt(i).GetName());
    EXPECT_EQ(a.GetPointAt(i).GetEnthalpy(), b.GetPointAt(i).GetEnthalpy());
    EXPECT_EQ(a.GetPointAt(i).GetHumidity(), b.GetPointAt(i).GetHumidity());
  }
  ASSERT_EQ(a.GetLineCount(), b.GetLineCount());
  for (int i = 0; i < a.GetLineCount(); ++i) {
    EXPECT_EQ(a.GetLineAt(i).GetStartPoint(), b.GetLineAt(i).GetStartPoint());
    EXPECT_EQ(a.GetLineAt(i).GetEndPoint(), b.GetLineAt(i).GetEndPoint());
    EXPECT_EQ(a.GetLineAt(i).GetAirflow(), b.GetLineAt(i).GetAirflow());
  }
}

// The <object> element of the chart in a drawing file's text.
std::string ChartElement(const std::string& text) {
  const size_t at = text.find("<object class=\"QelIdGraph\"");
  const size_t end = text.find("</object>", at);
  return at == std::string::npos || end == std::string::npos ? "" : text.substr(at, end - at);
}

TEST_F(ChartFile, saved_chart_keeps_every_field_and_its_dxf_groups_stay_as_they_were) {
  AcDbDatabase db;
  const AcDbObjectId id = AddFullChart(db);
  std::string text, error;
  ASSERT_EQ(DwxFile::write(db, text, error), Acad::eOk) << error;
  // The DXF groups are the chart's own, unchanged; the record follows them.
  const std::string elem = ChartElement(text);
  const std::regex items("<i c=\"(\\d+)\"");
  std::string codes;
  for (auto it = std::sregex_iterator(elem.begin(), elem.end(), items); it != std::sregex_iterator(); ++it)
    codes += (*it)[1].str() + " ";
  EXPECT_EQ(codes, "100 8 62 100 10 40 41 43 44 ");
  EXPECT_NE(elem.find("<dwg>"), std::string::npos);
  EXPECT_NE(text.find("<class name=\"QelIdGraph\" parent=\"QelEntity\" dxfname=\"QEL_M_IDGRAPH\" app=\"QEL_IDGRAPH\" "
                      "proxyflags=\"1\" version=\"25\""),
            std::string::npos);

  AcDbDatabase back(false);
  ASSERT_EQ(DwxFile::read(text, "chart.dwx", back, error), Acad::eOk) << error;
  AcDbObjectId backId;
  ASSERT_EQ(back.getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
  QelIdGraph *a = nullptr, *b = nullptr;
  ASSERT_EQ(acdbOpenObject(a, id, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(b, backId, AcDb::kForRead), Acad::eOk);
  ExpectSameChart(*a, *b);
  EXPECT_EQ(b->GetUnitLength(), 100.0);
  EXPECT_EQ(b->GetPointAt(0).GetName(), "室内");
  // Written again, the file is the same.
  std::string again;
  a->close();
  b->close();
  ASSERT_EQ(DwxFile::write(back, again, error), Acad::eOk) << error;
  EXPECT_EQ(ChartElement(again), elem);
}

TEST_F(ChartFile, file_with_only_the_dxf_groups_still_reads) {
  AcDbDatabase db;
  const AcDbObjectId id = AddFullChart(db);
  std::string text, error;
  ASSERT_EQ(DwxFile::write(db, text, error), Acad::eOk) << error;
  const size_t from = text.find("<dwg>"), to = text.find("</dwg>");
  ASSERT_NE(from, std::string::npos);
  text.erase(from, to + 6 - from);
  AcDbDatabase back(false);
  ASSERT_EQ(DwxFile::read(text, "old.dwx", back, error), Acad::eOk) << error;
  AcDbObjectId backId;
  ASSERT_EQ(back.getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
  QelIdGraph* b = nullptr;
  ASSERT_EQ(acdbOpenObject(b, backId, AcDb::kForRead), Acad::eOk);
  // What the DXF groups hold comes back; the rest keeps the defaults of a new chart.
  EXPECT_EQ(b->GetOrigin(), AcGePoint3d(1000, 2000, 0));
  EXPECT_EQ(b->GetAirPress(), 97000.0);
  EXPECT_EQ(b->GetReservedFactor(), 42.0);
  EXPECT_EQ(b->GetHumidityUnitLength(), 5.5);
  EXPECT_EQ(b->GetUnitLength(), 1.0);
  EXPECT_EQ(b->GetPointCount(), 0);
  EXPECT_EQ(b->GetEqualHumidityCount(), 22);
  b->close();
}

TEST_F(ChartFile, damaged_record_fails_the_read_naming_the_chart_and_loses_nothing) {
  AcDbDatabase db;
  const AcDbObjectId id = AddFullChart(db);
  std::string text, error;
  ASSERT_EQ(DwxFile::write(db, text, error), Acad::eOk) << error;
  const std::string handle = id.handle().ascii();
  using Edit = std::function<void(std::string&)>;
  auto replaceFirst = [](std::string& s, const std::string& from, const std::string& to) {
    const size_t at = s.find(from, s.find("<dwg>"));
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
  };
  struct Case {
    const char* why;
    Edit edit;
    const char* says;
  };
  const Case cases[] = {
      {"short: the lines cut off", [](std::string& s) { s.erase(s.rfind("<f ", s.find("</dwg>")), s.find("</dwg>") - s.rfind("<f ", s.find("</dwg>"))); },
       "binary record"},
      {"an item of another type", [&](std::string& s) { replaceFirst(s, "t=\"real\"", "t=\"int32\""); }, "binary record"},
      {"a value not of its type", [&](std::string& s) { replaceFirst(s, "t=\"real\" v=\"", "t=\"real\" v=\"x"); },
       "not a number"},
      {"an id to a missing object", [&](std::string& s) { replaceFirst(s, "t=\"id\" v=\"", "t=\"id\" v=\"FFF"); },
       "unknown handle"},
      {"items left over", [&](std::string& s) { replaceFirst(s, "</dwg>", "<f t=\"real\" v=\"1\"/></dwg>"); },
       "left over"},
      {"an unknown item type", [&](std::string& s) { replaceFirst(s, "t=\"uint8\"", "t=\"float\""); }, "unknown item type"},
  };
  const std::string path = MakeTempFile("chart-", ".dwx");
  for (const Case& c : cases) {
    std::string bad = text;
    c.edit(bad);
    ASSERT_NE(bad, text) << c.why;
    ASSERT_TRUE(WriteFileAtomic(path, bad));
    // A drawing with something in it, that a failed read leaves as it is.
    AcDbDatabase target;
    const AcDbObjectId kept = AddEntity(target, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    EXPECT_NE(target.readDwgFile(path.c_str()), Acad::eOk) << c.why;
    const std::string msg = target.lastError();
    EXPECT_NE(msg.find("object " + handle + " (QelIdGraph)"), std::string::npos) << c.why << ": " << msg;
    EXPECT_NE(msg.find(c.says), std::string::npos) << c.why << ": " << msg;
    AcDbLine* line = nullptr;
    EXPECT_EQ(acdbOpenObject(line, kept, AcDb::kForRead), Acad::eOk) << c.why;
    if (line)
      line->close();
  }
  std::remove(path.c_str());
}

TEST_F(ChartFile, newer_record_stays_a_proxy_and_is_written_back_unchanged) {
  AcDbDatabase db;
  const AcDbObjectId id = AddFullChart(db);
  std::string text, error;
  ASSERT_EQ(DwxFile::write(db, text, error), Acad::eOk) << error;
  // The record's version byte (the first unsigned 8-bit item) of a later release.
  const size_t at = text.find("t=\"uint8\" v=\"1\"");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 15, "t=\"uint8\" v=\"2\"");
  AcDbDatabase back(false);
  ASSERT_EQ(DwxFile::read(text, "newer.dwx", back, error), Acad::eOk) << error;
  AcDbObjectId backId;
  ASSERT_EQ(back.getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
  AcDbProxyEntity* proxy = nullptr;
  ASSERT_EQ(acdbOpenObject(proxy, backId, AcDb::kForRead), Acad::eOk);
  EXPECT_STREQ(proxy->originalClassName(), "QelIdGraph");
  proxy->close();
  std::string again;
  ASSERT_EQ(DwxFile::write(back, again, error), Acad::eOk) << error;
  EXPECT_EQ(ChartElement(again), ChartElement(text));
}

// Runs cadhost with the chart's plug-in in a working folder; its output, and the exit status.
std::string RunHostWithChart(const std::filesystem::path& work, const std::string& args, int& status) {
  int raw = 0;
  const std::string out = RunCommand("cd '" + work.string() + "' && " + CADHOST_PATH + " --data " +
                                         std::filesystem::absolute(ShippedDataRoot()).string() +
                                         " --load " + CHART_PLUGIN + " " + args + " </dev/null 2>&1",
                                     raw);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

TEST_F(ChartFile, chart_survives_open_and_saveas_in_cadhost_and_draws_a_plan_picture) {
  const std::filesystem::path work = std::filesystem::path(GetTempFolder()) / ("chart-host-" + std::to_string(::getpid()));
  std::filesystem::create_directories(work);
  AcDbDatabase db;
  const AcDbObjectId id = AddFullChart(db);
  ASSERT_EQ(db.saveAs((work / "in.dwx").string().c_str()), Acad::eOk) << db.lastError();
  int status = -1;
  std::string out = RunHostWithChart(work, "in.dwx -c 'SAVEAS;out.dwx'", status);
  ASSERT_EQ(status, 0) << out;
  AcDbDatabase back(false);
  ASSERT_EQ(back.readDwgFile((work / "out.dwx").string().c_str()), Acad::eOk) << back.lastError();
  AcDbObjectId backId;
  ASSERT_EQ(back.getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
  QelIdGraph *a = nullptr, *b = nullptr;
  ASSERT_EQ(acdbOpenObject(a, id, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(b, backId, AcDb::kForRead), Acad::eOk);
  ExpectSameChart(*a, *b);
  a->close();
  b->close();

  // The default chart's plan picture, through the host's picture export (which explodes it).
  AcDbDatabase plain;
  AddEntity(plain, new QelIdGraph(AcGePoint3d(0, 0, 0)));
  ASSERT_EQ(plain.saveAs((work / "default.dwx").string().c_str()), Acad::eOk);
  out = RunHostWithChart(work, "default.dwx -c 'WMFOUT;chart.svg;ALL;'", status);
  ASSERT_EQ(status, 0) << out;
  std::string svg;
  ASSERT_TRUE(ReadFileBytes((work / "chart.svg").string(), svg));
  // Lines, curves and texts of the exploded chart: 22 + 20 + 41 lines, 10 curves, the outline, the
  // scale's 122 ticks and diameter, labels.
  size_t polylines = 0;
  for (size_t at = 0; (at = svg.find("<polyline", at)) != std::string::npos; ++at)
    ++polylines;
  EXPECT_GT(polylines, 200u);
  if (const char* keep = std::getenv("VESK_KEEP_CHART_PICTURE"))
    std::filesystem::copy_file(work / "chart.svg", keep, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove_all(work);
}

} // namespace
