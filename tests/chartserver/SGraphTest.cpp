// SGraphTest.cpp - the chart control object and the chart-object wrappers as a client uses them:
// Create, SetData and the wrappers it hands out, the wrappers' null-pointer and no-object rules,
// their interfaces, late-bound calls under every dispatch id of a repeated member, trends and
// averages from the task allocator against an independent least-squares fit, the archive through
// Save and Load, and the window object's lifetime.
#include "chartserver/CSGraph.h"
#include "chartserver/CSGraphAxis.h"
#include "chartserver/CSGraphBitmap.h"
#include "chartserver/CSGraphDataNotation.h"
#include "chartserver/CSGraphDataSerie.h"
#include "chartserver/CSGraphLabel.h"
#include "chartserver/CSGraphLogAxis.h"
#include "chartserver/CSGraphObject.h"
#include "chartserver/CSObject.h"
#include "chartserver/ChartModule.h"
#include "chartserver/ChartTypeLib.h"

#include "base/SettingsStore.h"
#include "ui/CDC.h"
#include "ui/InputMessages.h"

#include "support/TempPath.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

// Builds a wrapper through its class's own CreateInstance and adopts the one reference that comes
// back, so the ComPtr's end is the matching Release. The cast to void** switches off type
// checking: Itf must be the interface that iid names. A failed creation is only recorded, and the
// caller then gets an empty pointer.
template <class Itf, class W> ComPtr<Itf> Make(const IID& iid) {
  Itf* p = nullptr;
  EXPECT_EQ(W::CreateInstance(nullptr, iid, reinterpret_cast<void**>(&p)), S_OK);
  return ComPtr<Itf>::Adopt(p);
}

BSTR SGraphBstr(const char* s) { return BstrFromUtf8(s); }

std::string TempPath(const char* name) { return testsupport::TempPath("sgraph", name); }

// A parent window and a created chart control over it (plot 50..350 x 50..250 after the margins).
struct Client {
  // Must outlive the chart's use: Create receives its raw address, and the chart window is a child
  // of it.
  CWnd parent;
  ComPtr<ISGraph> graph;
  // The same object that graph owns, seen as its class so that tests can reach Chart(). It holds
  // no reference and is valid only until graph is released.
  CSGraph* object = nullptr;
  Client() {
    parent.CreateChild(nullptr, 0, CRect(0, 0, 400, 300));
    graph = Make<ISGraph, CSGraph>(IID_ISGraph);
    object = static_cast<CSGraph*>(graph.Get());
    tagRECT r{0, 0, 400, 300};
    EXPECT_EQ(graph->Create(nullptr, &r, &parent, 3), S_OK);
    // The tests turn values into pixels with these margins. In the 400 x 300 window they leave a
    // plot 300 wide and 200 high.
    graph->SetGraphMargins(50, 50, 50, 50);
  }
  // The client object goes first and the parent window second. Releasing the client object does
  // not free the chart; destroying the parent does, since the chart lives as long as its window.
  ~Client() {
    graph.Reset();
    parent.DestroyWindow();
  }
};

// The x values equal the indexes, one step apart, which the trend test relies on when it takes x =
// i. The y values rise and fall, so no low-degree fit passes through them exactly. SetData takes a
// non-const pointer, hence the const_casts at its calls.
const TDataPoint kPoints[] = {{0, 1}, {1, 3}, {2, 2}, {3, 5}, {4, 4}, {5, 7}};

// The type library registered for late-bound calls, in a registry file of the test's own.
class LateBound : public ::testing::Test {
protected:
  // The store is created and made the COM registry before the type library is registered, because
  // the registration is written there. A failed registration ends the test here, as the late-bound
  // calls depend on it.
  void SetUp() override {
    m_store = std::make_unique<SettingsStore>(TempPath("classes.reg"));
    SetComRegistry(m_store.get());
    ASSERT_EQ(RegisterTypeLib(ChartServerTypeLib(), "/opt/chartserver/libChartServer.so"), S_OK);
  }
  // The registry pointer is cleared before the store is freed, or it would dangle into the next
  // test. The file goes last, once no store is open on it.
  void TearDown() override {
    SetComRegistry(nullptr);
    m_store.reset();
    std::filesystem::remove(TempPath("classes.reg"));
  }
  // Calls a member by dispatch id with the arguments in declaration order; IDispatch wants them
  // reversed, so {200, placeholder} travels as {placeholder, 200}. The arguments are taken over
  // and cleared here, so a caller builds them in place and frees nothing. What lands in result
  // belongs to the caller.
  static HRESULT Call(IDispatch* d, DISPID id, std::vector<VARIANT> args, VARIANT* result = nullptr) {
    std::reverse(args.begin(), args.end()); // last first
    DISPPARAMS p{args.data(), nullptr, static_cast<unsigned>(args.size()), 0};
    const HRESULT hr = d->Invoke(id, IID_NULL, 1033, DISPATCH_METHOD, &p, result, nullptr, nullptr);
    // Cleared after Invoke has returned, whatever it answered, so texts passed as arguments are
    // freed on the failure paths too.
    for (VARIANT& v : args)
      VariantClear(&v);
    return hr;
  }
  std::unique_ptr<SettingsStore> m_store;
};

// Carries addresses, such as handles and parent windows, as well as 64-bit message parameters. A
// VT_I4 would cut a 64-bit address in half.
VARIANT I8(std::int64_t v) {
  VARIANT r;
  r.vt = VT_I8;
  r.llVal = v;
  return r;
}
// Fills the position of an out parameter so that the argument count and order still match the
// member. The value itself comes back through Call's result.
VARIANT Placeholder() { return VARIANT(); }

} // namespace

TEST(SGraph, create_once_with_a_rect_and_a_live_parent_and_the_rest_answers_false_before) {
  CWnd parent;
  parent.CreateChild(nullptr, 0, CRect(0, 0, 300, 200));
  ComPtr<ISGraph> g = Make<ISGraph, CSGraph>(IID_ISGraph);
  auto* object = static_cast<CSGraph*>(g.Get());
  // Starts as a non-null address so that the null written by GetHandle shows. GetHandle clears its
  // output when there is no chart, unlike GetBackColor below, which leaves the 77 alone.
  HWND h = reinterpret_cast<HWND>(&parent);
  EXPECT_EQ(g->GetHandle(&h), S_FALSE);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(g->PostMessage(WM_USER, 0, 0), S_FALSE);
  EXPECT_EQ(g->SendMessage(WM_USER, 0, 0), S_FALSE);
  ULONG colour = 77;
  EXPECT_EQ(g->GetBackColor(&colour), S_FALSE);
  EXPECT_EQ(colour, 77u);
  EXPECT_EQ(g->Zoom(), S_FALSE);
  // The message kinds are taken as consecutive values from XG_YAXISCLICK, the other two as single
  // bits 1, 2 and 4. The null output goes with the S_FALSE expected before a chart exists.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g->GetXGraphMsgInfo(static_cast<XGRAPH_MSG>(XG_YAXISCLICK + i), nullptr), S_FALSE);
    EXPECT_EQ(g->GetXGraphPersistInfo(static_cast<XGRAPH_PERSIST>(1 << i), nullptr), S_FALSE);
    EXPECT_EQ(g->GetXGraphXgcInfo(static_cast<XGRAPH_XGC>(1 << i), nullptr), S_FALSE);
  }

  tagRECT r{10, 10, 110, 90};
  // A null rectangle is turned down with S_FALSE, a dead parent with E_FAIL. Neither attempt uses
  // up the single creation, so the valid call further down still succeeds.
  EXPECT_EQ(g->Create(nullptr, nullptr, &parent, 1), S_FALSE);
  EXPECT_EQ(object->Chart(), nullptr);
  // A CWnd object whose window was never created: the C++ object exists, but there is no window to
  // be a parent.
  CWnd dead;
  EXPECT_EQ(g->Create(nullptr, &r, &dead, 1), E_FAIL) << "no live parent: no chart, an error";
  EXPECT_EQ(object->Chart(), nullptr);
  EXPECT_EQ(g->Create(nullptr, &r, &parent, 1), S_OK);
  ASSERT_NE(object->Chart(), nullptr);
  EXPECT_EQ(g->GetHandle(&h), S_OK);
  // A window handle here is the address of the window object itself, so it can be compared with
  // Chart() and called through directly.
  EXPECT_EQ(h, object->Chart());
  CRect placed;
  h->GetWindowRect(&placed);
  EXPECT_EQ(placed, CRect(10, 10, 110, 90));
  EXPECT_TRUE(h->GetStyle() & WS_CHILD);
  // Asked with another id on purpose: the second call must leave the first window in place, which
  // the handle read again below confirms.
  EXPECT_EQ(g->Create(nullptr, &r, &parent, 2), S_FALSE) << "once";
  HWND again = nullptr;
  g->GetHandle(&again);
  EXPECT_EQ(again, h);
  EXPECT_EQ(g->SetBackColor(0x00112233), S_OK);
  EXPECT_EQ(g->GetBackColor(&colour), S_OK);
  EXPECT_EQ(colour, 0x00112233u) << "at once, before any repaint";
  EXPECT_EQ(g->SendMessage(WM_USER, 0, 0), S_OK);
  g.Reset();
  parent.DestroyWindow();
}

TEST(SGraph, the_window_object_outlives_the_client_object_and_goes_with_its_window) {
  CWnd parent;
  parent.CreateChild(nullptr, 0, CRect(0, 0, 300, 200));
  ComPtr<ISGraph> g = Make<ISGraph, CSGraph>(IID_ISGraph);
  tagRECT r{0, 0, 300, 200};
  ASSERT_EQ(g->Create(nullptr, &r, &parent, 1), S_OK);
  HWND h = nullptr;
  g->GetHandle(&h);
  auto* chart = static_cast<CXGraph*>(h);
  // Watches the chart without keeping it alive, so the test can ask whether it has been freed
  // without touching its memory.
  const auto life = chart->LifeToken();
  // Held past the end of the chart, to see what a wrapper does once its curve is gone.
  ComPtr<ISGraphDataSerie> serie;
  TDataPoint pts[] = {{0, 0}, {1, 1}};
  g->SetData(serie.Out(), pts, 2, 0, 0, 0, TRUE);
  g.Reset(); // the client lets go: the chart keeps working for the user
  EXPECT_FALSE(life.expired());
  // A drag with the zoom operation set shows that the chart still handles input with no client
  // object behind it: one drag gives one zoom level.
  chart->SetOperation(opZoom);
  chart->SendMouse(WM_LBUTTONDOWN, CPoint(100, 100), MK_LBUTTON);
  chart->SendMouse(WM_LBUTTONUP, CPoint(200, 150));
  EXPECT_EQ(chart->GetZoomDepth(), 1);
  // Destroying the parent takes the child window along, and the chart object is freed with it.
  // From here on, chart and h must not be used.
  parent.DestroyWindow();
  EXPECT_TRUE(life.expired()) << "freed with its window";
  // The -1 is a marker. GetCount answers S_OK even without an object and does not write, so only
  // the unchanged value tells the two cases apart.
  LONG count = -1;
  EXPECT_EQ(serie->GetCount(&count), S_OK);
  EXPECT_EQ(count, -1) << "the wrapper of a freed curve has no object";
}

TEST(SGraph, set_data_hands_out_series_wrappers_and_the_chart_grows_its_lists) {
  Client c;
  struct Case {
    const char* what;
    long count;
    int curve, x, y;
    LONG expectCount;
    int curves, xAxes, yAxes;
  };
  // The rows run in order on one chart, so the expected list sizes build up. Row two names y axis
  // 1 and so adds a second y axis; row three reuses index 0 and changes only the point count; row
  // four, with no points, adds no curve and hands out a wrapper whose GetCount leaves the -1
  // standing.
  const Case cases[] = {
      {"append a curve with new axes", 6, 0, 0, 0, 6, 1, 1, 1},
      {"append on a new y axis", 3, 1, 0, 1, 3, 2, 1, 2},
      {"replace curve 0", 4, 0, 0, 0, 4, 2, 1, 2},
      {"count 0: a wrapper without an object", 0, 2, 0, 0, -1, 2, 1, 2},
  };
  for (const Case& k : cases) {
    ComPtr<ISGraphDataSerie> s;
    EXPECT_EQ(c.graph->SetData(s.Out(), const_cast<TDataPoint*>(kPoints), k.count, k.curve, k.x, k.y, TRUE), S_OK)
        << k.what;
    ASSERT_TRUE(s) << k.what;
    LONG n = -1;
    EXPECT_EQ(s->GetCount(&n), S_OK);
    EXPECT_EQ(n, k.expectCount) << k.what;
    int curves = 0, xs = 0, ys = 0;
    c.graph->GetCurveCount(&curves);
    c.graph->GetXAxisCount(&xs);
    c.graph->GetYAxisCount(&ys);
    EXPECT_EQ(curves, k.curves) << k.what;
    EXPECT_EQ(xs, k.xAxes) << k.what;
    EXPECT_EQ(ys, k.yAxes) << k.what;
  }
  {
    // a wrapper comes with one reference for the caller and holds the module while it lives
    const LONG locks = CChartModule::Instance().GetLockCount();
    ISGraphDataSerie* raw = nullptr;
    c.graph->GetCurve(&raw, 0);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(CChartModule::Instance().GetLockCount(), locks + 1);
    // AddRef answering 2 proves that the caller was given exactly one reference. The two Releases
    // then count down to 0, and the last one also gives back the module lock.
    EXPECT_EQ(raw->AddRef(), 2u);
    EXPECT_EQ(raw->Release(), 1u);
    EXPECT_EQ(raw->Release(), 0u);
    EXPECT_EQ(CChartModule::Instance().GetLockCount(), locks);
  }
  // Index 2 is still the next free one, because the zero-count case above added nothing. With no
  // wrapper pointer the curve is made all the same, bringing the count to 3.
  EXPECT_EQ(c.graph->SetData(nullptr, const_cast<TDataPoint*>(kPoints), 2, 2, 0, 0, FALSE), S_OK);
  int curves = 0;
  c.graph->GetCurveCount(&curves);
  EXPECT_EQ(curves, 3) << "filled without a wrapper";
  EXPECT_EQ(c.graph->GetCurveCount(nullptr), S_FALSE);
  ComPtr<ISGraphAxis> axis;
  EXPECT_EQ(c.graph->GetXAxis(axis.Out(), 4), S_FALSE) << "no axis 4";
  EXPECT_FALSE(axis);
  EXPECT_EQ(c.graph->DeleteCurve(9), S_FALSE);
  EXPECT_EQ(c.graph->SelectCurve(1), S_OK);
  ComPtr<ISGraphDataSerie> second;
  ASSERT_EQ(c.graph->GetCurve(second.Out(), 1), S_OK);
  LONG selected = 0;
  second->GetSelected(&selected);
  EXPECT_EQ(selected, 1);
  // Curve 1 still reports the y axis it was given in the second row, although curve 0 has been
  // replaced since.
  int yAxis = -1;
  second->GetYAxis(&yAxis);
  EXPECT_EQ(yAxis, 1);
}

TEST(SGraph, operations_pan_zoom_depth_cursor_and_options) {
  Client c;
  ComPtr<ISGraphDataSerie> s;
  c.graph->SetData(s.Out(), const_cast<TDataPoint*>(kPoints), 6, 0, 0, 0, TRUE);
  // A second curve on x axis 1 and y axis 1, so that the loop after Pan has two axes of each kind
  // to look at.
  c.graph->SetData(nullptr, const_cast<TDataPoint*>(kPoints), 6, 1, 1, 1, TRUE);
  EXPECT_EQ(c.graph->Pan(), S_OK);
  EOperation op = opNone;
  c.graph->GetOperation(&op);
  EXPECT_EQ(op, opPan);
  for (int i = 0; i < 2; ++i)
    for (bool x : {true, false}) {
      ComPtr<ISGraphAxis> a;
      (x ? c.graph->GetXAxis(a.Out(), i) : c.graph->GetYAxis(a.Out(), i));
      // Starts at 1 so that a getter that wrote nothing would fail the test. Pan must have
      // switched automatic scaling off on all four axes, not just on the first pair.
      LONG autoScale = 1;
      ASSERT_EQ(a->GetAutoScale(&autoScale), S_OK);
      EXPECT_EQ(autoScale, 0) << (x ? "x " : "y ") << i;
    }
  // Pairs each parameterless member with the operation it must leave behind. The calls follow one
  // another on the same chart, so each one also has to replace the operation set before it.
  const struct {
    HRESULT (ISGraph::*member)();
    EOperation op;
  } ops[] = {{&ISGraph::Edit, opEditCurve}, {&ISGraph::Zoom, opZoom}, {&ISGraph::NoOp, opNone},
             {&ISGraph::Measure, opMeasure}, {&ISGraph::Cursor, opCursor}};
  for (const auto& k : ops) {
    EXPECT_EQ((c.graph.Get()->*k.member)(), S_OK);
    c.graph->GetOperation(&op);
    EXPECT_EQ(op, k.op);
  }
  int depth = -1;
  EXPECT_EQ(c.graph->GetZoomDepth(&depth), S_OK);
  EXPECT_EQ(depth, 0);
  c.graph->Zoom();
  CXGraph* chart = c.object->Chart();
  // Both corners lie inside the plot (50..350 by 50..250), so the drag is one zoom step. ResetZoom
  // brings the depth back to 0.
  chart->SendMouse(WM_LBUTTONDOWN, CPoint(100, 100), MK_LBUTTON);
  chart->SendMouse(WM_LBUTTONUP, CPoint(200, 200));
  c.graph->GetZoomDepth(&depth);
  EXPECT_EQ(depth, 1);
  c.graph->ResetZoom();
  c.graph->GetZoomDepth(&depth);
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(c.graph->GetZoomDepth(nullptr), S_FALSE);

  EXPECT_EQ(c.graph->SetCursor(120, 80), S_OK);
  LONG x = 0, y = 0;
  EXPECT_EQ(c.graph->GetCursor(&x, &y), S_OK);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 80);
  // Both pointers are checked before either is written: with a null y, x keeps its 5.
  x = 5;
  EXPECT_EQ(c.graph->GetCursor(&x, nullptr), S_FALSE) << "a null y pointer is refused, not written";
  EXPECT_EQ(x, 5);
  TDataPoint at{};
  EXPECT_EQ(c.graph->GetCursorAbsolute(0, &at), S_OK);
  // Pixel 120 is 70 into a plot 300 wide, and x runs from 0 to 5 over it: 70 / 300 * 5 is about
  // 1.167.
  EXPECT_DOUBLE_EQ(at.fXVal, (120.0 - 50) / 300 * 5);
  EXPECT_EQ(c.graph->GetCursorAbsolute(7, &at), S_FALSE);
  // The way back: 2.5 is the middle of 0..5, so the cursor lands at 50 + 150 = 200.
  TDataPoint target{2.5, 4};
  EXPECT_EQ(c.graph->SetCursorAbsolute(0, &target, FALSE), S_OK);
  c.graph->GetCursor(&x, &y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(c.graph->SetCursorAbsolute(0, nullptr, FALSE), S_FALSE);

  BSTR header = SGraphBstr("页眉");
  EXPECT_EQ(c.graph->SetPrintHeader(header), S_OK);
  EXPECT_EQ(c.graph->SetPrintHeader(nullptr), S_FALSE);
  EXPECT_EQ(chart->m_cPrintHeader, "页眉") << "the old header stays";
  SysFreeString(header);
  c.graph->SetGraphColor(0x00445566);
  ULONG colour = 0;
  c.graph->GetGraphColor(&colour);
  EXPECT_EQ(colour, 0x00445566u);
  c.graph->SetShowLegend(5);
  LONG flag = 0;
  c.graph->GetShowLegend(&flag);
  EXPECT_EQ(flag, 1) << "a boolean comes back as 1";
  // A value outside the enumeration is refused with S_FALSE, so the bottom alignment set next is
  // the one read back.
  EXPECT_EQ(c.graph->SetLegendAlignment(static_cast<EAlignment>(9)), S_FALSE);
  c.graph->SetLegendAlignment(EAlignment::bottom);
  EAlignment align = EAlignment::left;
  c.graph->GetLegendAlignment(&align);
  EXPECT_EQ(align, EAlignment::bottom);
  EXPECT_EQ(c.graph->SetBackgroundBitmap(nullptr, 0), S_FALSE);
  // Any non-null value would do. It is never followed; it only makes visible that a refused
  // InsertBitmap sets the output to null.
  ISGraphBitmap* out = reinterpret_cast<ISGraphBitmap*>(&c);
  EXPECT_EQ(c.graph->InsertBitmap(nullptr, nullptr, &out), S_FALSE);
  EXPECT_EQ(out, nullptr);
}

TEST(SGraph, trends_are_added_only_for_series_of_the_chart) {
  Client c;
  ComPtr<ISGraphDataSerie> s;
  c.graph->SetData(s.Out(), const_cast<TDataPoint*>(kPoints), 6, 0, 0, 0, TRUE);
  BSTR label = SGraphBstr("flow");
  s->SetLabel(label);
  SysFreeString(label);
  EXPECT_EQ(c.graph->AddLinearTrend(nullptr), S_FALSE);
  // A wrapper made directly, not by a chart, has no curve attached. That is refused in the same
  // way as a null pointer, and the curve count stays at 1.
  ComPtr<ISGraphDataSerie> loose = Make<ISGraphDataSerie, CSGraphDataSerie>(IID_ISGraphDataSerie);
  EXPECT_EQ(c.graph->AddLinearTrend(loose.Get()), S_FALSE) << "no handle";
  int curves = 0;
  c.graph->GetCurveCount(&curves);
  EXPECT_EQ(curves, 1);
  // Each trend is appended as a curve of its own, the linear one at index 1 and the cubic one at
  // index 2. Their labels are the series' label plus the kind of trend.
  EXPECT_EQ(c.graph->AddLinearTrend(s.Get()), S_OK);
  EXPECT_EQ(c.graph->AddCubicTrend(s.Get()), S_OK);
  ComPtr<ISGraphDataSerie> trend;
  c.graph->GetCurve(trend.Out(), 1);
  BSTR text = nullptr;
  trend->GetLabel(&text);
  EXPECT_EQ(Utf8FromBstr(text), "flow linear trend");
  c.graph->GetCurve(trend.Out(), 2);
  trend->GetLabel(&text);
  EXPECT_EQ(Utf8FromBstr(text), "flow cubic trend");
  SysFreeString(text);
  // The series is alive and valid here, but its curve is in the first chart; belonging to this
  // chart is what counts.
  Client other;
  EXPECT_EQ(other.graph->AddLinearTrend(s.Get()), S_FALSE) << "a series of another chart";
}

TEST(SGraph, save_and_load_pass_the_archive_on_and_refuse_nulls_flags_zero_and_damage) {
  Client c;
  c.graph->SetData(nullptr, const_cast<TDataPoint*>(kPoints), 6, 0, 0, 0, TRUE);
  c.graph->SetInnerColor(0x00010203);
  BSTR file = SGraphBstr(TempPath("chart.xga").c_str());
  EXPECT_EQ(c.graph->Save(nullptr, 7), S_FALSE);
  EXPECT_EQ(c.graph->Save(file, 0), S_FALSE);
  EXPECT_FALSE(std::filesystem::exists(TempPath("chart.xga")));
  // One flag at a time, each save replacing the file before it and each load going into a fresh
  // chart. Data alone brings the curve, properties alone bring the colour, and objects bring
  // neither; 0x00FFFFFF is what a fresh chart already has.
  for (UINT flags : {PERSIST_PROPERTIES, PERSIST_DATA, PERSIST_OBJECTS}) {
    EXPECT_EQ(c.graph->Save(file, flags), S_OK);
    Client d;
    EXPECT_EQ(d.graph->Load(file), S_OK);
    int curves = 0;
    ULONG inner = 0;
    d.graph->GetCurveCount(&curves);
    d.graph->GetInnerColor(&inner);
    EXPECT_EQ(curves, flags == PERSIST_DATA ? 1 : 0) << flags;
    EXPECT_EQ(inner, flags == PERSIST_PROPERTIES ? 0x00010203u : 0x00FFFFFFu) << flags;
  }
  // Cuts the last saved archive to ten bytes. Load must answer S_FALSE and leave the chart's own
  // curve in place, not a half-read state.
  std::filesystem::resize_file(TempPath("chart.xga"), 10);
  EXPECT_EQ(c.graph->Load(file), S_FALSE);
  EXPECT_EQ(c.graph->Load(nullptr), S_FALSE);
  int curves = 0;
  c.graph->GetCurveCount(&curves);
  EXPECT_EQ(curves, 1) << "the chart as it was";
  SysFreeString(file);
  std::filesystem::remove(TempPath("chart.xga"));
}

TEST(SGraphObjects, handles_interfaces_and_the_no_object_rule) {
  ComPtr<ISGraphAxis> axis = Make<ISGraphAxis, CSGraphAxis>(IID_ISGraphAxis);
  // Not null, so that the null written for a wrapper without an object can be seen.
  void* h = reinterpret_cast<void*>(1);
  EXPECT_EQ(axis->GetObjectHandle(&h), S_OK);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(axis->GetObjectHandle(nullptr), S_FALSE);
  CXGraphAxis kit;
  // The handle travels as void*, which forgets its type. The object is therefore converted to its
  // CXGraphObject base first, so that the address passed is the one of the base part. The same
  // cast comes before the other handles in these tests.
  axis->SetObjectHandle(static_cast<CXGraphObject*>(&kit));
  axis->GetObjectHandle(&h);
  EXPECT_EQ(h, &kit);

  // interfaces: its own, IDispatch and IUnknown; no base interface asked by name
  const struct {
    const IID* iid;
    HRESULT hr;
  } qi[] = {{&IID_ISGraphAxis, S_OK}, {&IID_IDispatch, S_OK}, {&IID_IUnknown, S_OK},
            {&IID_ISGraphObject, E_NOINTERFACE}, {&IID_ISObject, E_NOINTERFACE}, {&IID_ISGraphLogAxis, E_NOINTERFACE}};
  for (const auto& k : qi) {
    // A refused interface must also set the output to null, which the starting value of 1 makes
    // visible. A granted one adds a reference, given back through IUnknown, with which every COM
    // interface begins.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(axis->QueryInterface(*k.iid, &p), k.hr) << GuidToString(*k.iid);
    if (SUCCEEDED(k.hr))
      static_cast<IUnknown*>(p)->Release();
    else
      EXPECT_EQ(p, nullptr);
  }

  // no object attached: S_OK, outputs untouched
  ComPtr<ISGraphAxis> fresh = Make<ISGraphAxis, CSGraphAxis>(IID_ISGraphAxis);
  // A marker value: whenever a wrapper has no usable axis, GetAxisType still answers S_OK and the
  // 42 must survive.
  EAxisType type = static_cast<EAxisType>(42);
  EXPECT_EQ(fresh->GetAxisType(&type), S_OK);
  EXPECT_EQ(type, static_cast<EAxisType>(42));
  EXPECT_EQ(fresh->SetLabel(nullptr), S_OK);
  tagRECT r{1, 2, 3, 4};
  EXPECT_EQ(fresh->GetRect(&r), S_OK);
  EXPECT_EQ(r.left, 1);
  // an address that is no living chart object counts as none
  int notAnObject = 0;
  // The setter accepts any address; the check comes when a member uses it. The integer staying 0
  // shows that SetArcSize wrote nothing through the pointer.
  fresh->SetObjectHandle(&notAnObject);
  EXPECT_EQ(fresh->SetArcSize(5), S_OK);
  EXPECT_EQ(notAnObject, 0);
  // a handle of another kind counts as none
  CXGraphLabel label;
  // A living chart object, but a label under an axis wrapper. Being alive is not enough; the kind
  // has to match as well.
  fresh->SetObjectHandle(static_cast<CXGraphObject*>(&label));
  EXPECT_EQ(fresh->GetAxisType(&type), S_OK);
  EXPECT_EQ(type, static_cast<EAxisType>(42));

  // attached: null outputs are refused, except the label's out pointer
  EXPECT_EQ(axis->GetAxisType(nullptr), S_FALSE);
  BSTR old = SGraphBstr("温度 (°C)");
  axis->SetLabel(old);
  EXPECT_EQ(axis->SetLabel(nullptr), S_FALSE);
  EXPECT_EQ(kit.m_cLabel, "温度 (°C)") << "the old label stays";
  EXPECT_EQ(axis->GetLabel(nullptr), S_OK);
  EXPECT_EQ(axis->GetDisplayFmt(nullptr), S_FALSE);
  SysFreeString(old);
  axis->SetShowGrid(7);
  LONG flag = 0;
  axis->GetShowGrid(&flag);
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(kit.m_bShowGrid);
  // The marker list is empty, so writing index 0 adds the first entry. The label calls then
  // address that entry, and the refused null leaves "limit" in place.
  axis->SetAxisMarker(0, 2.5, 0xFF, 1);
  BSTR ml = SGraphBstr("limit");
  EXPECT_EQ(axis->SetMaskerLabel(0, ml), S_OK);
  EXPECT_EQ(axis->SetMaskerLabel(0, nullptr), S_FALSE);
  EXPECT_EQ(axis->SetColorRange(0, 0, 1, 0, 0xFF, nullptr, 0), S_FALSE);
  SysFreeString(ml);
  LONG markers = 0;
  axis->GetAxisMarkerCount(&markers);
  EXPECT_EQ(markers, 1);
  EXPECT_EQ(kit.m_AxisMarkers[0].cLabel, "limit");
  // Detaching by null. It also matters for lifetime: kit was declared after axis and so is
  // destroyed before it.
  axis->SetObjectHandle(nullptr);
  axis->GetObjectHandle(&h);
  EXPECT_EQ(h, nullptr);
}

TEST(SGraphObjects, labels_texts_fonts_and_series_fill_curves) {
  ComPtr<ISGraphLabel> label = Make<ISGraphLabel, CSGraphLabel>(IID_ISGraphLabel);
  CXGraphLabel kit;
  label->SetObjectHandle(static_cast<CXGraphObject*>(&kit));
  BSTR text = SGraphBstr("标注");
  label->SetText(text);
  SysFreeString(text);
  // The variable already holds a string when GetText is called. The length of 2 afterwards, in
  // UTF-16 units, shows that nothing of the longer text remains.
  BSTR out = SGraphBstr("an older and longer text in the variable");
  EXPECT_EQ(label->GetText(&out), S_OK);
  EXPECT_EQ(Utf8FromBstr(out), "标注");
  EXPECT_EQ(SysStringLen(out), 2u);
  SysFreeString(out);
  EXPECT_EQ(label->GetText(nullptr), S_FALSE);
  EXPECT_EQ(label->SetText(nullptr), S_FALSE);
  label->SetAlignment(0x25);
  EXPECT_EQ(label->SetCurve(3), S_OK);
  int curve = 0;
  UINT align = 0;
  label->GetCurve(&curve);
  label->GetAlignment(&align);
  EXPECT_EQ(curve, 3);
  EXPECT_EQ(align, 0x25u) << "the curve number leaves the alignment alone";
  EXPECT_EQ(label->SetFont(nullptr), S_FALSE);
  LOGFONTW lf;
  lf.lfHeight = -16;
  lf.lfWeight = 700;
  // Fills the whole face name array. The label keeps 31 letters and ends them with a zero, so
  // reading the name back cannot run past the array.
  for (int i = 0; i < 32; ++i)
    lf.lfFaceName[i] = u'A'; // no terminating zero in the caller's copy
  EXPECT_EQ(label->SetFont(&lf), S_OK);
  EXPECT_EQ(kit.GetFont().lfHeight, -16);
  EXPECT_EQ(FaceNameOf(kit.GetFont()), std::string(31, 'A')) << "the label's copy ends its name";

  ComPtr<ISGraphDataSerie> serie = Make<ISGraphDataSerie, CSGraphDataSerie>(IID_ISGraphDataSerie);
  CXGraphDataSerie curveKit;
  serie->SetObjectHandle(static_cast<CXGraphObject*>(&curveKit));
  // The curve number is kept as a signed 16-bit value and wraps: 70000 - 65536 = 4464, 32768
  // becomes -32768, and 65536 becomes 0. Values within the range, such as -2 and 32767, come back
  // unchanged.
  const struct {
    int in, out;
  } fill[] = {{70000, 4464}, {-2, -2}, {32767, 32767}, {32768, -32768}, {65536, 0}};
  for (const auto& k : fill) {
    serie->SetFillCurve(k.in);
    int v = 0;
    serie->GetFillCurve(&v);
    EXPECT_EQ(v, k.out) << k.in;
  }
  // The second way to set the fill curve wraps in the same manner: 70001 - 65536 = 4465.
  serie->SetFillBeneath(TRUE, 70001);
  LONG beneath = 0;
  int v = 0;
  serie->GetFillBeneath(&beneath);
  serie->GetFillCurve(&v);
  EXPECT_EQ(beneath, 1);
  EXPECT_EQ(v, 4465);
  // This curve was made on its own and is in no chart, so there is no graph to hand out: S_FALSE
  // and a null output.
  IDispatch* graph = reinterpret_cast<IDispatch*>(&v);
  EXPECT_EQ(serie->GetGraph(&graph), S_FALSE);
  EXPECT_EQ(graph, nullptr);
  BSTR none = nullptr;
  EXPECT_EQ(serie->GetLabel(nullptr), S_OK);
  EXPECT_EQ(serie->GetLabel(&none), S_OK);
  EXPECT_EQ(SysStringLen(none), 0u);
  SysFreeString(none);

  ComPtr<ISGraphBitmap> bitmap = Make<ISGraphBitmap, CSGraphBitmap>(IID_ISGraphBitmap);
  CXGraphBitmap bmpKit;
  bitmap->SetObjectHandle(static_cast<CXGraphObject*>(&bmpKit));
  bitmap->SetBorder(TRUE);
  EXPECT_TRUE(bmpKit.m_bBorder);
  ComPtr<IDispatch> notation = Make<IDispatch, CSGraphDataNotation>(IID_IDispatch);
  EXPECT_TRUE(notation);
  ComPtr<ISObject> plain = Make<ISObject, CSObject>(IID_ISObject);
  EXPECT_TRUE(plain);
}

// Least squares by Eigen's QR solve of the Vandermonde system, apart from the kit's own fit.
static std::vector<double> Fit(const TDataPoint* pts, int n, int degree) {
  // One row per point and one column per power of x, lowest first, so that entry k of the solution
  // is the coefficient of x to the k.
  Eigen::MatrixXd a(n, degree + 1);
  Eigen::VectorXd b(n);
  // The first point has x = 0. std::pow(0, 0) is 1, so the constant column is right for that row
  // as well.
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k <= degree; ++k)
      a(i, k) = std::pow(pts[i].fXVal, k);
    b(i) = pts[i].fYVal;
  }
  // For more points than coefficients, the QR solve gives the least-squares solution directly. The
  // caller must keep degree + 1 no larger than n for the fit to be unique.
  const Eigen::VectorXd c = a.colPivHouseholderQr().solve(b);
  return std::vector<double>(c.data(), c.data() + c.size());
}

TEST(SGraphObjects, trend_and_average_arrays_come_from_the_task_allocator_and_match_least_squares) {
  ComPtr<ISGraphDataSerie> serie = Make<ISGraphDataSerie, CSGraphDataSerie>(IID_ISGraphDataSerie);
  CXGraphDataSerie kit;
  kit.SetPoints(kPoints, 6, true);
  serie->SetObjectHandle(static_cast<CXGraphObject*>(&kit));
  // The count of live task-allocator blocks is compared with this start value, so the test does
  // not depend on what was allocated earlier.
  const long before = CoTaskMemOutstanding();
  for (int degree : {1, 2, 3}) {
    TDataPoint* trend = nullptr;
    // Three members, one contract: the caller gets a single block holding the six fitted points
    // and the two extra ones asked for. In GetPolynomialTrend the degree comes before the number
    // of extra points.
    const HRESULT hr = degree == 1   ? serie->GetLinearTrend(&trend, 2)
                       : degree == 3 ? serie->GetCubicTrend(&trend, 2)
                                     : serie->GetPolynomialTrend(&trend, 2, 2);
    ASSERT_EQ(hr, S_OK);
    ASSERT_NE(trend, nullptr);
    EXPECT_EQ(CoTaskMemOutstanding(), before + 1);
    const std::vector<double> c = Fit(kPoints, 6, degree);
    for (int i = 0; i < 8; ++i) { // six points, then two beyond the last, one x step apart
      const double x = i;
      // Evaluates the polynomial from the highest coefficient down. For degree 1, y is first c[1],
      // then c[1] * x + c[0].
      double y = 0;
      for (int k = degree; k >= 0; --k)
        y = y * x + c[static_cast<std::size_t>(k)];
      EXPECT_DOUBLE_EQ(trend[i].fXVal, x);
      EXPECT_NEAR(trend[i].fYVal, y, 1e-9) << "degree " << degree << " point " << i;
    }
    CoTaskMemFree(trend);
    EXPECT_EQ(CoTaskMemOutstanding(), before);
  }
  // A degree too high for the points is not an error: S_OK with a null array, so callers must test
  // the pointer as well as the result. Only a null output pointer gives S_FALSE.
  TDataPoint* none = reinterpret_cast<TDataPoint*>(&kit);
  EXPECT_EQ(serie->GetPolynomialTrend(&none, 9, 0), S_OK);
  EXPECT_EQ(none, nullptr) << "ten coefficients from six points";
  EXPECT_EQ(serie->GetLinearTrend(nullptr, 0), S_FALSE);

  // The sine-weighted average over 4 as it has always been computed: point 0 copied, point i over
  // points i-m+1 .. i with m = min(i, 4), weights sin(k pi / 5).
  TDataPoint* avg = nullptr;
  ASSERT_EQ(serie->GetSineWeightedMovingAverage(&avg, 4), S_OK);
  ASSERT_NE(avg, nullptr);
  // About 0.588, 0.951, 0.951 and 0.588. The oldest point of a window always takes w[0], even
  // where the window is shorter than four.
  const double w[] = {std::sin(std::numbers::pi / 5), std::sin(2 * std::numbers::pi / 5),
                      std::sin(3 * std::numbers::pi / 5), std::sin(4 * std::numbers::pi / 5)};
  EXPECT_DOUBLE_EQ(avg[0].fYVal, 1);
  EXPECT_DOUBLE_EQ(avg[1].fYVal, 3) << "point 1 alone: point 0 is never in a window";
  // Here m = 2, so the window is points 1 and 2 with y values 3 and 2: (1.763 + 1.902) / 1.539,
  // about 2.38. Dividing by the weights actually used keeps a short window from being pulled
  // towards zero.
  EXPECT_NEAR(avg[2].fYVal, (3 * w[0] + 2 * w[1]) / (w[0] + w[1]), 1e-12);
  EXPECT_NEAR(avg[5].fYVal, (2 * w[0] + 5 * w[1] + 4 * w[2] + 7 * w[3]) / (w[0] + w[1] + w[2] + w[3]), 1e-12)
      << "window of points 2..5";
  CoTaskMemFree(avg);
  TDataPoint* simple = nullptr;
  ASSERT_EQ(serie->GetSimpleMovingAverage(&simple, 3), S_OK);
  // The last three points are 3..5, with y values 5, 4 and 7, so the average is 16 / 3.
  EXPECT_DOUBLE_EQ(simple[5].fYVal, (5.0 + 4 + 7) / 3);
  CoTaskMemFree(simple);
  EXPECT_EQ(CoTaskMemOutstanding(), before);
}

TEST_F(LateBound, a_parent_window_must_live_and_only_messages_of_plain_numbers_pass) {
  ComPtr<IDispatch> graph = Make<IDispatch, CSGraph>(IID_IDispatch);
  // Takes a plain address so that things which are not windows can be passed too. The rectangle
  // goes as text, the way a late-bound caller gives it.
  auto create = [&](const void* parent) {
    return Call(graph.Get(), 62, {VariantText(""), VariantText("0 0 300 200"), I8(reinterpret_cast<std::intptr_t>(parent)),
                                  VariantI4(1)});
  };
  // The C++ object is still on the stack, but its window has been destroyed. The check has to look
  // at the window's life, not at whether the memory can be read.
  CWnd gone;
  gone.CreateChild(nullptr, 0, CRect(0, 0, 300, 200));
  gone.DestroyWindow();
  EXPECT_EQ(create(&gone), E_INVALIDARG) << "a window no longer living";
  const std::uint64_t notAWindow[64] = {};
  EXPECT_EQ(create(notAWindow), E_INVALIDARG) << "an address that never was a window";
  CWnd parent;
  parent.CreateChild(nullptr, 0, CRect(0, 0, 300, 200));
  ASSERT_EQ(create(&parent), S_OK);

  // Messages whose parameters can be addresses or handles, or, for WM_USER, anything the receiver
  // chooses. A late-bound caller's plain numbers must not be taken for these, so both message
  // members refuse them, while the direct interface passes WM_USER on.
  const UINT carriesPointers[] = {WM_CREATE, WM_SETTEXT, WM_ERASEBKGND, WM_NOTIFY, WM_COMMAND, WM_CONTEXTMENU, WM_USER};
  for (UINT message : carriesPointers)
    for (DISPID id : {64, 65})
      EXPECT_EQ(Call(graph.Get(), id, {VariantI4(static_cast<int>(message)), I8(0x1000), I8(0x2000)}), E_INVALIDARG)
          << message << " by " << id;
  EXPECT_EQ(Call(graph.Get(), 64, {VariantI4(WM_PAINT), I8(0), I8(0)}), S_OK);
  EXPECT_EQ(Call(graph.Get(), 65, {VariantI4(WM_MOUSEMOVE), I8(0), I8(MAKELPARAM(10, 10))}), S_OK);
  // Delivers what was posted while the chart and its parent still exist, before either is taken
  // down.
  CWnd::PumpMessages();
  graph.Reset();
  parent.DestroyWindow();
}

TEST_F(LateBound, repeated_members_answer_under_both_ids_and_the_last_members_are_reached) {
  ComPtr<IDispatch> label = Make<IDispatch, CSGraphLabel>(IID_IDispatch);
  CXGraphLabel labelKit;
  ASSERT_EQ(Call(label.Get(), 1, {I8(reinterpret_cast<std::intptr_t>(static_cast<CXGraphObject*>(&labelKit)))}), S_OK);
  VARIANT result;
  // The ids are crossed: what 11 sets is read by 84, and what 83 sets is read by 12, so both pairs
  // must reach the same property. Adding the id makes the two values differ, and a value left from
  // the first round cannot pass in the second.
  for (auto [set, get] : {std::pair{11, 84}, std::pair{83, 12}}) {
    ASSERT_EQ(Call(label.Get(), set, {VariantI4(0x00A0B0C0 + set)}), S_OK);
    ASSERT_EQ(Call(label.Get(), get, {Placeholder()}, &result), S_OK);
    EXPECT_EQ(result.llVal, 0x00A0B0C0 + set) << set << " then " << get;
  }
  ASSERT_EQ(Call(label.Get(), 93, {VariantI4(6)}), S_OK);
  ASSERT_EQ(Call(label.Get(), 94, {Placeholder()}, &result), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 6);
  EXPECT_EQ(Call(label.Get(), 80, {VariantI4(1234)}), DISP_E_TYPEMISMATCH) << "no font address from late binding";

  ComPtr<IDispatch> log = Make<IDispatch, CSGraphLogAxis>(IID_IDispatch);
  CXGraphLogAxis logKit(true);
  // 300 pixels for 1..1000 make three decades of 100 pixels each. Pixel 200 is therefore two
  // decades up, at 100, under either id.
  logKit.SetSpan(0, 300);
  logKit.SetLogRange(1, 1000);
  Call(log.Get(), 1, {I8(reinterpret_cast<std::intptr_t>(static_cast<CXGraphObject*>(&logKit)))});
  for (DISPID id : {48, 61}) {
    ASSERT_EQ(Call(log.Get(), id, {VariantI4(200), Placeholder()}, &result), S_OK);
    EXPECT_NEAR(result.dblVal, 100, 1e-9) << id;
  }
  for (DISPID id : {21, 62}) {
    ASSERT_EQ(Call(log.Get(), id, {VariantI4(atLinear)}), S_OK);
    EXPECT_EQ(logKit.m_nLogType, atLinear) << id;
    EXPECT_EQ(logKit.m_AxisType, atLog) << "a logarithmic axis stays logarithmic";
    // Put back before the next id is tried; otherwise the second round would find atLinear already
    // there and pass without a write of its own.
    logKit.m_nLogType = atLog;
  }
  ASSERT_EQ(Call(log.Get(), 60, {VariantI4(10), VariantI4(100)}), S_OK);
  EXPECT_EQ(logKit.GetMax(), 100);

  ComPtr<IDispatch> serie = Make<IDispatch, CSGraphDataSerie>(IID_IDispatch);
  CXGraphDataSerie serieKit;
  Call(serie.Get(), 1, {I8(reinterpret_cast<std::intptr_t>(static_cast<CXGraphObject*>(&serieKit)))});
  for (DISPID id : {13, 20}) {
    // Cleared each time so that the zero expected below cannot be confused with a value left by an
    // earlier call.
    result = VARIANT();
    EXPECT_EQ(Call(serie.Get(), id, {Placeholder()}, &result), S_FALSE) << id;
    EXPECT_EQ(result.llVal, 0) << id;
  }
  ASSERT_EQ(Call(serie.Get(), 57, {VariantI4(3)}), S_OK);
  EXPECT_EQ(serieKit.m_nLineStyle, 3u);
  serieKit.SetPoints(kPoints, 6, true);
  const long before = CoTaskMemOutstanding();
  // With no result variable nobody could free the array, so the call has to do it. In the next
  // call the array's address is returned in a VT_I8, and freeing it becomes the caller's duty.
  EXPECT_EQ(Call(serie.Get(), 21, {Placeholder(), VariantI4(0)}), S_OK);
  EXPECT_EQ(CoTaskMemOutstanding(), before) << "an array nobody takes is freed";
  ASSERT_EQ(Call(serie.Get(), 21, {Placeholder(), VariantI4(0)}, &result), S_OK);
  ASSERT_EQ(result.vt, VT_I8);
  EXPECT_EQ(CoTaskMemOutstanding(), before + 1);
  CoTaskMemFree(reinterpret_cast<void*>(static_cast<std::intptr_t>(result.llVal)));

  // The graph takes points as text from a late-bound caller and a series only when it lives.
  CWnd parent;
  parent.CreateChild(nullptr, 0, CRect(0, 0, 300, 200));
  ComPtr<IDispatch> graph = Make<IDispatch, CSGraph>(IID_IDispatch);
  ASSERT_EQ(Call(graph.Get(), 62, {VariantText(""), VariantText("0 0 300 200"),
                                   I8(reinterpret_cast<std::intptr_t>(&parent)), VariantI4(1)}),
            S_OK);
  ASSERT_EQ(Call(graph.Get(), 1, {Placeholder(), VariantText("0,1; 1,3; 2,2"), VariantI4(3), VariantI4(0),
                                  VariantI4(0), VariantI4(0), VariantI4(0)},
                 &result),
            S_OK);
  ASSERT_EQ(result.vt, VT_I8);
  // The result carries the wrapper's address together with one reference. A VARIANT does not
  // release a VT_I8, so the test must do so itself at the end.
  auto* made = reinterpret_cast<ISGraphDataSerie*>(static_cast<std::intptr_t>(result.llVal));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Call(graph.Get(), 1, {Placeholder(), VariantText("0,1;x"), VariantI4(2), VariantI4(1), VariantI4(0),
                                  VariantI4(0), VariantI4(0)}),
            DISP_E_TYPEMISMATCH);
  int notAnObject = 0;
  // The address of a plain integer is recognised as no series and answered with S_FALSE. The
  // living wrapper in the next call adds a trend as the second curve.
  EXPECT_EQ(Call(graph.Get(), 9, {I8(reinterpret_cast<std::intptr_t>(&notAnObject))}), S_FALSE);
  EXPECT_EQ(Call(graph.Get(), 9, {I8(reinterpret_cast<std::intptr_t>(made))}), S_OK);
  ASSERT_EQ(Call(graph.Get(), 13, {Placeholder()}, &result), S_OK);
  EXPECT_EQ(result.lVal, 2) << "the series and its linear trend";
  // pairs and rectangles as texts: with these margins the plot is 60..280 across for x 0..2 and
  // 160..20 up for y 1..3 (the series and its trend)
  auto textOf = [](IDispatch* d, DISPID id, std::vector<VARIANT> args) {
    // Frees the returned text when the lambda ends; the std::string is a copy made before that.
    CComVariant v;
    EXPECT_EQ(Call(d, id, std::move(args), &v), S_OK) << id;
    return v.vt == VT_BSTR ? Utf8FromBstr(v.bstrVal) : std::string("(no text)");
  };
  // The margins go left, top, right, bottom. In a 300 x 200 window that puts the right edge at 300
  // - 20 = 280 and the bottom at 200 - 40 = 160.
  ASSERT_EQ(Call(graph.Get(), 17, {VariantI4(60), VariantI4(20), VariantI4(20), VariantI4(40)}), S_OK);
  // Across, 1 is halfway through 0..2: 60 + 110 = 170. Up, 2.5 is three quarters of the way from 1
  // to 3: 160 - 0.75 * 140 = 55. Both ids below must report this one position, in pixels and in
  // axis values.
  ASSERT_EQ(Call(graph.Get(), 59, {VariantI4(0), VariantText("1, 2.5"), VariantI4(0)}), S_OK);
  EXPECT_EQ(textOf(graph.Get(), 56, {Placeholder(), Placeholder()}), "170,55");
  EXPECT_EQ(textOf(graph.Get(), 58, {VariantI4(0), Placeholder()}), "1,2.5");
  // A text with two points is refused where a single pair is wanted, rather than having its first
  // pair used.
  EXPECT_EQ(Call(graph.Get(), 59, {VariantI4(0), VariantText("1,2;3,4"), VariantI4(0)}), DISP_E_TYPEMISMATCH);
  // This pointer takes a reference of its own beside the one that came with the result, which is
  // why both the Reset and the Release follow below.
  ComPtr<IDispatch> madeDisp(made);
  ASSERT_EQ(Call(madeDisp.Get(), 5, {VariantText("1,2,30,40")}), S_OK);
  EXPECT_EQ(textOf(madeDisp.Get(), 6, {Placeholder()}), "1,2,30,40");
  madeDisp.Reset();
  made->Release();
  graph.Reset();
  parent.DestroyWindow();
}
