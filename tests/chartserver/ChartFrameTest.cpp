// ChartFrameTest.cpp - the chart server library as a client sees it: loaded with dlopen, its four
// exports, registration into a registry file of the test's own, class factories, aggregation, the
// lock count, and late binding through the registered type library.
#include "chartserver/ChartExports.h"

#include "base/Dispatch.h"
#include "base/SettingsStore.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

const CLSID kChart2d = MakeGuid("{9359379E-5EB1-4038-AEE5-BDFDC74BB95C}");
const CLSID kSGraph = MakeGuid("{43ABC0D1-4E08-40C3-9681-E30EA84142B3}");
const CLSID kPieChart3d = MakeGuid("{13BB52F1-4CD8-439F-B89A-0D066AFF5EBF}");

// The library loaded once for the whole program, and a registry file per test.
class ChartFrame : public ::testing::Test {
protected:
  static void* Library() {
    static void* lib = dlopen(CHART_SERVER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    return lib;
  }
  template <class F> F Export(const char* name) { return reinterpret_cast<F>(dlsym(Library(), name)); }

  void SetUp() override {
    ASSERT_NE(Library(), nullptr) << dlerror();
    m_dir = (std::filesystem::temp_directory_path() / ("vesk-chartframe-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(m_dir);
    m_store = std::make_unique<SettingsStore>(m_dir + "/classes.reg");
    SetComRegistry(m_store.get());
    m_get = Export<PFN_DllGetClassObject>("DllGetClassObject");
    m_canUnload = Export<PFN_DllCanUnloadNow>("DllCanUnloadNow");
    m_register = Export<PFN_DllRegisterServer>("DllRegisterServer");
    m_unregister = Export<PFN_DllRegisterServer>("DllUnregisterServer");
    ASSERT_TRUE(m_get && m_canUnload && m_register && m_unregister);
  }
  void TearDown() override {
    SetComRegistry(nullptr);
    m_store.reset();
    std::filesystem::remove_all(m_dir);
  }
  ComPtr<IDispatch> NewChart() {
    ComPtr<IClassFactory> f;
    EXPECT_EQ(m_get(kChart2d, IID_IClassFactory, reinterpret_cast<void**>(f.Out())), S_OK);
    ComPtr<IDispatch> d;
    if (f) {
      EXPECT_EQ(f->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(d.Out())), S_OK);
    }
    return d;
  }
  DISPID IdOf(IDispatch* d, const char* name) {
    BSTR b = BstrFromUtf8(name);
    DISPID id = 0;
    const OLECHAR* names[] = {b};
    const HRESULT hr = d->GetIDsOfNames(IID_NULL, names, 1, 1033, &id);
    SysFreeString(b);
    return SUCCEEDED(hr) ? id : hr;
  }

  std::string m_dir;
  std::unique_ptr<SettingsStore> m_store;
  PFN_DllGetClassObject m_get = nullptr;
  PFN_DllCanUnloadNow m_canUnload = nullptr;
  PFN_DllRegisterServer m_register = nullptr;
  PFN_DllRegisterServer m_unregister = nullptr;
};

} // namespace

TEST_F(ChartFrame, the_library_exports_its_entry_points_and_nothing_else) {
  std::string out;
  const std::string cmd = std::string("nm -D --defined-only '") + CHART_SERVER_LIBRARY + "' 2>/dev/null";
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char line[512];
    while (fgets(line, sizeof line, p)) {
      std::string l(line);
      const std::string sym = l.substr(l.find_last_of(' ') + 1);
      if (l.find(" T ") != std::string::npos || l.find(" W ") != std::string::npos || l.find(" D ") != std::string::npos ||
          l.find(" B ") != std::string::npos || l.find(" V ") != std::string::npos || l.find(" R ") != std::string::npos)
        out += sym;
    }
    pclose(p);
  }
  if (out.empty())
    GTEST_SKIP() << "nm is not available";
  EXPECT_EQ(out, "ChartLiveObject\nDllCanUnloadNow\nDllGetClassObject\nDllRegisterServer\nDllUnregisterServer\n");
}

TEST_F(ChartFrame, a_living_object_is_told_from_a_plain_number_and_is_no_longer_one_once_released) {
  const auto live = Export<PFN_ChartLiveObject>("ChartLiveObject");
  ASSERT_NE(live, nullptr);
  ComPtr<IDispatch> chart = NewChart();
  ComPtr<IDispatch> pie;
  {
    ComPtr<IClassFactory> f;
    ASSERT_EQ(m_get(kPieChart3d, IID_IClassFactory, reinterpret_cast<void**>(f.Out())), S_OK);
    ASSERT_EQ(f->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(pie.Out())), S_OK);
  }
  ASSERT_TRUE(chart && pie);
  const auto number = [](IDispatch* d) { return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(d)); };
  const std::int64_t chartNumber = number(chart.Get());
  int local = 0;
  const struct {
    std::int64_t value;
    HRESULT hr;
    IDispatch* object;
    const char* what;
  } cases[] = {
      {chartNumber, S_OK, chart.Get(), "a chart"},
      {number(pie.Get()), S_OK, pie.Get(), "a pie"},
      {0, S_FALSE, nullptr, "zero"},
      {42, S_FALSE, nullptr, "a small number"},
      {-1, S_FALSE, nullptr, "all bits set"},
      {chartNumber + 8, S_FALSE, nullptr, "inside a living object"},
      {static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(&local)), S_FALSE, nullptr, "the address of something else"},
  };
  for (const auto& c : cases) {
    IDispatch* got = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(live(c.value, &got), c.hr) << c.what;
    EXPECT_EQ(got, c.object) << c.what;
  }
  EXPECT_EQ(live(chartNumber, nullptr), E_POINTER);
  chart.Reset();
  IDispatch* got = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(live(chartNumber, &got), S_FALSE) << "a released object";
  EXPECT_EQ(got, nullptr);
}

TEST_F(ChartFrame, registering_writes_three_keys_per_class_and_unregistering_keeps_clsid) {
  ASSERT_EQ(m_register(), S_OK);
  const std::string path = m_dir + "/classes.reg";
  SettingsStore reg(path);
  std::string v;
  ASSERT_TRUE(reg.GetString("Software\\Classes\\ChartServer.SGraph.1", "", v));
  EXPECT_EQ(v, "SGraph Class");
  ASSERT_TRUE(reg.GetString("Software\\Classes\\ChartServer.SGraph.1\\CLSID", "", v));
  EXPECT_EQ(v, "{43ABC0D1-4E08-40C3-9681-E30EA84142B3}");
  ASSERT_TRUE(reg.GetString("Software\\Classes\\ChartServer.SGraph\\CurVer", "", v));
  EXPECT_EQ(v, "ChartServer.SGraph.1");
  const std::string key = "Software\\Classes\\CLSID\\{43ABC0D1-4E08-40C3-9681-E30EA84142B3}";
  ASSERT_TRUE(reg.GetString(key + "\\InprocServer32", "", v));
  EXPECT_EQ(std::filesystem::canonical(v), std::filesystem::canonical(CHART_SERVER_LIBRARY));
  ASSERT_TRUE(reg.GetString(key + "\\InprocServer32", "ThreadingModel", v));
  EXPECT_EQ(v, "Apartment");
  EXPECT_TRUE(reg.KeyExists(key + "\\Programmable"));
  ASSERT_TRUE(reg.GetString(key + "\\TypeLib", "", v));
  EXPECT_EQ(v, "{6C24BE93-2D8D-4820-8FFF-AF9FC63007F8}");
  ASSERT_TRUE(reg.GetString("Software\\Classes\\ChartServer.Chart2d.1", "", v));
  EXPECT_EQ(v, "Chart2d Class");
  EXPECT_TRUE(reg.KeyExists("Software\\Classes\\TypeLib\\{6C24BE93-2D8D-4820-8FFF-AF9FC63007F8}\\1.0"));
  // Something of the user's own under CLSID stays.
  m_store->SetDefaultValue("Software\\Classes\\CLSID\\{00000000-1111-2222-3333-444444444444}", "mine");

  ASSERT_EQ(m_unregister(), S_OK);
  SettingsStore after(path);
  EXPECT_FALSE(after.KeyExists("Software\\Classes\\ChartServer.SGraph"));
  EXPECT_FALSE(after.KeyExists("Software\\Classes\\ChartServer.SGraph.1"));
  EXPECT_FALSE(after.KeyExists(key));
  EXPECT_FALSE(after.KeyExists("Software\\Classes\\ChartServer.Chart2d.1"));
  EXPECT_TRUE(after.KeyExists("Software\\Classes\\CLSID"));
  EXPECT_TRUE(after.GetString("Software\\Classes\\CLSID\\{00000000-1111-2222-3333-444444444444}", "", v));
  EXPECT_FALSE(after.KeyExists("Software\\Classes\\TypeLib\\{6C24BE93-2D8D-4820-8FFF-AF9FC63007F8}"));
}

TEST_F(ChartFrame, an_unwritable_registry_file_fails_and_is_left_as_it_was) {
  const std::string blocked = m_dir + "/blocked";
  std::filesystem::create_directories(blocked);
  SettingsStore store(blocked + "/sub/file.reg");
  std::ofstream(blocked + "/sub") << "a file where the folder should be";
  SetComRegistry(&store);
  EXPECT_TRUE(FAILED(m_register()));
  EXPECT_FALSE(store.KeyExists("Software\\Classes\\ChartServer.PieChart3d.1"));
  SetComRegistry(m_store.get());
}

TEST_F(ChartFrame, class_factories_unknown_classes_aggregation_and_locks) {
  void* p = reinterpret_cast<void*>(1);
  EXPECT_EQ(m_get(MakeGuid("{00000000-0000-0000-0000-0000000000AB}"), IID_IClassFactory, &p), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(m_get(kChart2d, IID_IClassFactory, nullptr), E_POINTER);

  // Two threads asking at once get one factory.
  IClassFactory* a = nullptr;
  IClassFactory* b = nullptr;
  std::thread t1([&] { m_get(kSGraph, IID_IClassFactory, reinterpret_cast<void**>(&a)); });
  std::thread t2([&] { m_get(kSGraph, IID_IClassFactory, reinterpret_cast<void**>(&b)); });
  t1.join();
  t2.join();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  a->Release();
  b->Release();

  ComPtr<IClassFactory> f;
  ASSERT_EQ(m_get(kChart2d, IID_IClassFactory, reinterpret_cast<void**>(f.Out())), S_OK);
  ComPtr<IDispatch> outer = NewChart();
  void* agg = reinterpret_cast<void*>(1);
  EXPECT_EQ(f->CreateInstance(outer.Get(), IID_IDispatch, &agg), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(agg, nullptr);
  IUnknown* inner = nullptr;
  ASSERT_EQ(f->CreateInstance(outer.Get(), IID_IUnknown, reinterpret_cast<void**>(&inner)), S_OK);
  ASSERT_NE(inner, nullptr);
  inner->Release();
  outer.Reset();

  EXPECT_EQ(m_canUnload(), S_OK);
  EXPECT_EQ(f->LockServer(TRUE), S_OK);
  {
    ComPtr<IDispatch> chart = NewChart();
    EXPECT_EQ(m_canUnload(), S_FALSE);
  }
  EXPECT_EQ(m_canUnload(), S_FALSE) << "the factory's lock holds after the last object";
  EXPECT_EQ(f->LockServer(FALSE), S_OK);
  EXPECT_EQ(m_canUnload(), S_OK);
}

TEST_F(ChartFrame, late_binding_fails_until_the_type_library_is_registered) {
  ComPtr<IDispatch> chart = NewChart();
  ASSERT_TRUE(chart);
  ITypeInfo* info = nullptr;
  EXPECT_EQ(chart->GetTypeInfo(0, 1033, &info), TYPE_E_LIBNOTREGISTERED);
  EXPECT_EQ(IdOf(chart.Get(), "Create"), TYPE_E_LIBNOTREGISTERED);
  ASSERT_EQ(m_register(), S_OK);
  // Every member's id, as the library lists them.
  const char* members[] = {
      "ShowGraphLegend", "GetGraphLegendTextColor", "SetGraphLegendTextColor", "GetGraphLegendBackgroundColor",
      "SetGraphLegendBackgroundColor", "SetGraphLabelsColor", "GetGraphLabelsColor", "GetGraphSubtitleColor",
      "SetGraphSubtitleColor", "GetGraphTitleColor", "SetGraphTitleColor", "GetGraphSubtitleShadow",
      "SetGraphSubtitleShadow", "GetGraphTitleShadow", "SetGraphTitleShadow", "GetGradientFillType",
      "SetGradientFillType", "SetGraphGradientColors", "GetGraphFillType", "SetGraphFillType",
      "Delete2DLineGraphSeries", "Add2DLineGraphSeries", "Set2DLineGraphValue", "Delete2DLineGraphSegment",
      "Add2DLineGraphSegment", "Detele2DBarGraphSeries", "Add2DBarGraphSeries", "Set2DBarGraphValue",
      "Delete2DBarGraphSegment", "Add2DBarGraphSegment", "SetGraphPosition", "SetGraphSize",
      "Update2DPieGraphSegment", "SetGraphSubtitle", "SetGraphTitle", "GetGraphBackgroundColor",
      "SetGraphBackgroundColor", "GetGraphAnimation", "SetGraphAnimation", "Delete2DPieGraphSegment",
      "Add2DPieGraphSegment", "Clear2DPieGraph", "CreateGraph", "Invalidate", "GetHandle", "Create"};
  for (int i = 0; i < 46; ++i)
    EXPECT_EQ(IdOf(chart.Get(), members[i]), i + 1) << members[i];
  EXPECT_EQ(IdOf(chart.Get(), "create"), 46) << "names match without regard to case";
  EXPECT_EQ(IdOf(chart.Get(), "Delete2DBarGraphSeries"), DISP_E_UNKNOWNNAME) << "the library spells it Detele";
  ASSERT_EQ(chart->GetTypeInfo(0, 1033, &info), S_OK);
  std::vector<std::string> names;
  ASSERT_EQ(info->GetNames(46, &names), S_OK);
  EXPECT_EQ(names, (std::vector<std::string>{"Create", "rect", "hWnd", "nID"})) << "no caption";
  BSTR doc = nullptr;
  ASSERT_EQ(info->GetDocumentation(43, nullptr, &doc), S_OK);
  EXPECT_EQ(Utf8FromBstr(doc), "method CreateGraph");
  SysFreeString(doc);
  info->Release();

  // A call by id with an argument that does not convert.
  VARIANT arg = VariantText("not a number");
  DISPPARAMS params{&arg, nullptr, 1, 0};
  unsigned argErr = 99;
  EXPECT_EQ(chart->Invoke(43, IID_NULL, 1033, DISPATCH_METHOD, &params, nullptr, nullptr, &argErr), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argErr, 0u);
  VariantClear(&arg);
  EXPECT_EQ(chart->Invoke(999, IID_NULL, 1033, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
  ASSERT_EQ(m_unregister(), S_OK);
}

TEST_F(ChartFrame, the_pie_chart_is_made_by_its_factory_and_called_late_bound) {
  ASSERT_EQ(m_register(), S_OK);
  ComPtr<IClassFactory> f;
  ASSERT_EQ(m_get(kPieChart3d, IID_IClassFactory, reinterpret_cast<void**>(f.Out())), S_OK);
  ComPtr<IDispatch> pie;
  ASSERT_EQ(f->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(pie.Out())), S_OK);
  EXPECT_EQ(IdOf(pie.Get(), "Create"), 1);
  EXPECT_EQ(IdOf(pie.Get(), "GetElementName"), 39);
  EXPECT_EQ(IdOf(pie.Get(), "Invalidate"), 41);

  VARIANT result;
  VARIANT placeholder; // the out parameter's place
  DISPPARAMS one{&placeholder, nullptr, 1, 0};
  ASSERT_EQ(pie->Invoke(40, IID_NULL, 1033, DISPATCH_METHOD, &one, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(result.vt, VT_I8);
  EXPECT_EQ(result.llVal, 0) << "no window before Create";
  VARIANT post[3] = {VariantI4(0), VariantI4(0), VariantI4(15)};
  DISPPARAMS postParams{post, nullptr, 3, 0};
  EXPECT_EQ(pie->Invoke(2, IID_NULL, 1033, DISPATCH_METHOD, &postParams, nullptr, nullptr, nullptr), S_FALSE);
  // A font description cannot come as an address from a late-bound caller.
  VARIANT font = VariantI4(1234);
  DISPPARAMS fontParams{&font, nullptr, 1, 0};
  EXPECT_EQ(pie->Invoke(11, IID_NULL, 1033, DISPATCH_METHOD, &fontParams, nullptr, nullptr, nullptr), DISP_E_TYPEMISMATCH);
  pie.Reset();
  ASSERT_EQ(m_unregister(), S_OK);
}
