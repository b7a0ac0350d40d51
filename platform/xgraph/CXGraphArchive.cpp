// CXGraphArchive.cpp - the chart's archive: properties, axes and curves with their points, and the
// object list, written and read as docs/xgraph-archive.md lays them out. A file is written whole or
// not at all; a file that does not read to its end exactly leaves the chart as it was.
#include "xgraph/CXGraph.h"

#include "base/FileIO.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace {

// Turns the chart into a flat byte string and back. Save writes the version, signature and section
// flags, then the selected sections in the order properties, data, objects; Load reads them in the
// same order. No field carries a tag, so each Write function and its Read counterpart must agree
// on order and width. Reader does not throw: a failure is remembered while parsing runs on with
// zeros, and Load tests it before touching the chart. Until then everything read sits in local
// objects, which are later moved in and given their owner and index.
constexpr std::uint32_t kVersion = 1;
constexpr char kSignature[4] = {'X', 'G', 'R', 'F'};
// Save masks its flags with this, while Load refuses a file that has bits beyond it.
constexpr unsigned kAllSections = PERSIST_PROPERTIES | PERSIST_DATA | PERSIST_OBJECTS;
// These values are stored in the file as one byte each, so changing one would make existing
// archives read differently.
enum ObjectKind : std::uint8_t { kLabel = 1, kNotation = 2, kBitmap = 3 };

class Writer {
public:
  void Raw(const void* p, std::size_t n) { m_out.append(static_cast<const char*>(p), n); }
  void U8(std::uint8_t v) { Raw(&v, 1); }
  void Flag(bool v) { U8(v ? 1 : 0); }
  // Bytes are taken out by shifts, lowest first, so the file does not depend on the machine's byte
  // order: 0x01020304 is written as 04 03 02 01.
  void U32(std::uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    Raw(b, 4);
  }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  // The bit pattern is copied, not converted, so a value comes back exactly. The low half goes
  // first: 1.0 is written as six zero bytes, then F0 3F.
  void F64(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    U32(static_cast<std::uint32_t>(bits));
    U32(static_cast<std::uint32_t>(bits >> 32));
  }
  // A byte count comes first and no terminator follows, so \"ab\" takes six bytes and a string may
  // hold zero bytes.
  void Str(const std::string& s) {
    U32(static_cast<std::uint32_t>(s.size()));
    Raw(s.data(), s.size());
  }
  void Rect(const CRect& r) {
    I32(r.left);
    I32(r.top);
    I32(r.right);
    I32(r.bottom);
  }
  const std::string& Bytes() const { return m_out; }

private:
  std::string m_out;
};

// Reads with bounds checks: the first failure sticks and every later read gives zeros.
class Reader {
public:
  // Only a reference is kept, so the string must outlive the Reader.
  explicit Reader(const std::string& in) : m_in(in) {}
  bool Ok() const { return m_ok; }
  bool AtEnd() const { return m_pos == m_in.size(); }
  std::size_t Left() const { return m_in.size() - m_pos; }
  bool Raw(void* p, std::size_t n) {
    // Comparing with what is left, instead of adding `n` to the position, cannot overflow. The
    // position moves only after this test, so it never passes the end and Left never wraps.
    if (!m_ok || n > Left()) {
      m_ok = false;
      // The target is cleared so that callers always get defined values, even though most of them
      // do not look at the result.
      std::memset(p, 0, n);
      return false;
    }
    std::memcpy(p, m_in.data() + m_pos, n);
    m_pos += n;
    return true;
  }
  std::uint8_t U8() {
    std::uint8_t v = 0;
    Raw(&v, 1);
    return v;
  }
  bool Flag() {
    const std::uint8_t v = U8();
    // Writer produces only 0 and 1 here, so another byte means the file is damaged or the reading
    // is out of step.
    if (v > 1)
      m_ok = false;
    return v == 1;
  }
  std::uint32_t U32() {
    unsigned char b[4] = {};
    Raw(b, 4);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  double F64() {
    // Declarators in one declaration are evaluated from left to right, so the low half is read
    // first, as it was written.
    const std::uint64_t lo = U32(), hi = U32();
    const std::uint64_t bits = lo | (hi << 32);
    double v = 0;
    std::memcpy(&v, &bits, 8);
    return v;
  }
  std::string Str() {
    const std::uint32_t n = U32();
    // The length is checked before the string is made, so a damaged length cannot ask for
    // gigabytes.
    if (!m_ok || n > Left()) {
      m_ok = false;
      return {};
    }
    std::string s(m_in.data() + m_pos, n);
    m_pos += n;
    return s;
  }
  CRect Rect() {
    CRect r;
    r.left = I32();
    r.top = I32();
    r.right = I32();
    r.bottom = I32();
    return r;
  }
  // A count of records of at least `minBytes` each that the rest of the input can hold.
  std::uint32_t Count(std::size_t minBytes) {
    const std::uint32_t n = U32();
    // Dividing avoids the overflow that `n * minBytes` could have. With 100 bytes left and records
    // of at least 20, a count of 5 passes and 6 fails. A failed count comes back as 0, so no loop
    // or vector is sized from it.
    if (m_ok && static_cast<std::size_t>(n) > Left() / minBytes)
      m_ok = false;
    return m_ok ? n : 0;
  }
  void Fail() { m_ok = false; }

private:
  const std::string& m_in;
  std::size_t m_pos = 0;
  bool m_ok = true;
};

void WriteAxis(Writer& w, const CXGraphAxis& a) {
  // The direction goes first because ReadAxis needs it to construct the axis before reading
  // anything else.
  w.Flag(a.IsHorizontal());
  w.I32(a.m_AxisType);
  w.I32(a.m_Placement);
  w.Flag(a.m_bShowMarker);
  w.Flag(a.m_bDateTime);
  w.Flag(a.m_bShowGrid);
  w.Flag(a.m_bAutoScale);
  w.Str(a.m_cLabel);
  w.Str(a.m_cDisplayFmt);
  w.I32(a.m_nArcSize);
  w.I32(a.m_nMarkerSize);
  w.I32(a.m_nTickSize);
  w.U32(a.m_crGridColor);
  w.U32(a.m_nGridStyle);
  w.U32(a.m_crColor);
  w.Flag(a.m_bVisible);
  w.F64(a.GetMin());
  w.F64(a.GetMax());
  w.U32(static_cast<std::uint32_t>(a.m_AxisMarkers.size()));
  for (const CAxisMarker& m : a.m_AxisMarkers) {
    w.F64(m.fValue);
    w.U32(m.crColor);
    w.U32(m.nStyle);
    w.Str(m.cLabel);
  }
  w.U32(static_cast<std::uint32_t>(a.m_ColorRanges.size()));
  for (const CColorRange& r : a.m_ColorRanges) {
    w.F64(r.fMin);
    w.F64(r.fMax);
    w.U32(r.crMinColor);
    w.U32(r.crMaxColor);
    w.Str(r.cLabel);
    w.U32(r.nStyle);
  }
}

std::unique_ptr<CXGraphAxis> ReadAxis(Reader& r) {
  auto a = std::make_unique<CXGraphAxis>(r.Flag());
  const std::int32_t type = r.I32(), placement = r.I32();
  // Fail does not stop the function; the remaining reads give zeros and the axis is thrown away
  // with the rest when Load refuses the file.
  if (type != atLog && type != atLinear)
    r.Fail();
  if (placement < apLeft || placement > apAutomatic)
    r.Fail();
  a->m_AxisType = static_cast<EAxisType>(type);
  a->m_Placement = static_cast<EAxisPlacement>(placement);
  a->m_bShowMarker = r.Flag();
  a->m_bDateTime = r.Flag();
  a->m_bShowGrid = r.Flag();
  const bool autoScale = r.Flag();
  a->m_cLabel = r.Str();
  a->m_cDisplayFmt = r.Str();
  a->m_nArcSize = r.I32();
  a->m_nMarkerSize = r.I32();
  a->m_nTickSize = r.I32();
  a->m_crGridColor = r.U32();
  a->m_nGridStyle = r.U32();
  a->m_crColor = r.U32();
  a->m_bVisible = r.Flag();
  const double lo = r.F64(), hi = r.F64();
  // Written as !(lo < hi) so that NaN is refused along with an empty or reversed range. Infinite
  // ends can pass that comparison and need the tests of their own.
  if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi))
    r.Fail();
  a->SetRange(lo, hi);
  // Set after SetRange so that the stored flag is the one that stands, whatever SetRange does to
  // it.
  a->m_bAutoScale = autoScale;
  // The smallest marker is 8 + 4 + 4 bytes plus the 4 byte length of an empty label, 20 in all.
  // The 32 for a colour range below comes about the same way: 8 + 8 + 4 + 4 + 4 + 4.
  const std::uint32_t markers = r.Count(20);
  for (std::uint32_t i = 0; i < markers && r.Ok(); ++i) {
    CAxisMarker m;
    m.fValue = r.F64();
    m.crColor = r.U32();
    m.nStyle = r.U32();
    m.cLabel = r.Str();
    a->m_AxisMarkers.push_back(std::move(m));
  }
  const std::uint32_t ranges = r.Count(32);
  for (std::uint32_t i = 0; i < ranges && r.Ok(); ++i) {
    CColorRange c;
    c.fMin = r.F64();
    c.fMax = r.F64();
    c.crMinColor = r.U32();
    c.crMaxColor = r.U32();
    c.cLabel = r.Str();
    c.nStyle = r.U32();
    a->m_ColorRanges.push_back(std::move(c));
  }
  return a;
}

void WriteCurve(Writer& w, const CXGraphDataSerie& c) {
  w.I32(c.m_nXAxis);
  w.I32(c.m_nYAxis);
  w.I32(c.m_nLineSize);
  w.I32(c.m_nFillStyle);
  w.I32(c.m_nMarkerType);
  w.I32(c.m_nMarker);
  w.I32(c.m_nMarkerSize);
  w.U32(c.m_nLineStyle);
  w.Flag(c.m_bShowMarker);
  w.Flag(c.m_bFillBeneath);
  w.Flag(c.m_bFillTransparent);
  w.U32(c.m_crFillColor);
  w.I32(c.m_nFillCurve);
  w.Str(c.m_cLabel);
  w.I32(c.m_gtType);
  w.U32(c.m_crColor);
  w.Flag(c.m_bVisible);
  w.U32(static_cast<std::uint32_t>(c.GetCount()));
  for (long i = 0; i < c.GetCount(); ++i) {
    w.F64(c.GetPoints()[i].fXVal);
    w.F64(c.GetPoints()[i].fYVal);
  }
}

std::unique_ptr<CXGraphDataSerie> ReadCurve(Reader& r) {
  auto c = std::make_unique<CXGraphDataSerie>();
  c->m_nXAxis = r.I32();
  c->m_nYAxis = r.I32();
  c->m_nLineSize = r.I32();
  c->m_nFillStyle = r.I32();
  c->m_nMarkerType = r.I32();
  c->m_nMarker = r.I32();
  c->m_nMarkerSize = r.I32();
  c->m_nLineStyle = r.U32();
  c->m_bShowMarker = r.Flag();
  c->m_bFillBeneath = r.Flag();
  c->m_bFillTransparent = r.Flag();
  c->m_crFillColor = r.U32();
  const std::int32_t fill = r.I32();
  // The field has 16 bits; without this check a stored 65536 would be cut to 0 and name another
  // curve.
  if (fill < INT16_MIN || fill > INT16_MAX)
    r.Fail();
  c->m_nFillCurve = static_cast<std::int16_t>(fill);
  c->m_cLabel = r.Str();
  const std::int32_t type = r.I32();
  if (type != gtLine && type != gtScatter)
    r.Fail();
  c->m_gtType = static_cast<EGraphType>(type);
  c->m_crColor = r.U32();
  c->m_bVisible = r.Flag();
  // A point is two doubles, 16 bytes. Count has to bound the number before the vector is allocated
  // from it.
  const std::uint32_t n = r.Count(16);
  std::vector<TDataPoint> pts(n);
  for (auto& p : pts) {
    p.fXVal = r.F64();
    p.fYVal = r.F64();
  }
  // The points are in a local vector, so the curve must take its own copy.
  c->SetPoints(pts.data(), static_cast<long>(pts.size()), true);
  c->m_bAutoDelete = true;
  return c;
}

} // namespace

bool CXGraph::Save(const std::string& path, unsigned flags) {
  // Unknown bits are dropped first, so flags made up only of such bits count as 0 and no file is
  // written.
  flags &= kAllSections;
  if (flags == 0 || path.empty())
    return false;
  Writer w;
  w.U32(kVersion);
  w.Raw(kSignature, 4);
  w.U32(flags);
  if (flags & PERSIST_PROPERTIES) {
    w.U32(m_crBackColor);
    w.U32(m_crGraphColor);
    w.U32(m_crInnerColor);
    w.Flag(m_bDoubleBuffer);
    w.Flag(m_bShowLegend);
    w.Flag(m_bInteraction);
    w.Flag(m_bSnapCursor);
    w.I32(static_cast<std::int32_t>(m_LegendAlignment));
    w.I32(m_nSnapRange);
    w.U32(m_nCursorFlags);
    w.I32(m_opOperation);
    w.I32(m_nForcedSnapCurve);
    w.I32(m_CursorPosition.x);
    w.I32(m_CursorPosition.y);
    w.Rect(m_Margins);
    w.Str(m_cPrintHeader);
    w.Str(m_cPrintFooter);
  }
  if (flags & PERSIST_DATA) {
    w.U32(static_cast<std::uint32_t>(m_XAxis.size()));
    for (const auto& a : m_XAxis)
      WriteAxis(w, *a);
    w.U32(static_cast<std::uint32_t>(m_YAxis.size()));
    for (const auto& a : m_YAxis)
      WriteAxis(w, *a);
    w.U32(static_cast<std::uint32_t>(m_Data.size()));
    for (const auto& c : m_Data)
      WriteCurve(w, *c);
  }
  if (flags & PERSIST_OBJECTS) {
    // The legend box at index 0 is left out of both the count and the loop. The subtraction relies
    // on that first object always being there.
    w.U32(static_cast<std::uint32_t>(m_Objects.size() - 1));
    for (std::size_t i = 1; i < m_Objects.size(); ++i) {
      const CXGraphObject& o = *m_Objects[i];
      const auto* label = dynamic_cast<const CXGraphLabel*>(&o);
      const auto* dn = dynamic_cast<const CXGraphDataNotation*>(&o);
      const auto* bmp = dynamic_cast<const CXGraphBitmap*>(&o);
      // Whatever is neither a label nor a notation is written as a bitmap, which is why `bmp` is
      // tested for null before its border flag is read.
      w.U8(label ? kLabel : dn ? kNotation : kBitmap);
      w.Rect(o.m_clRect);
      w.Flag(o.m_bVisible);
      w.U32(o.m_crColor);
      if (label) {
        w.Str(label->m_cText);
        w.U32(label->m_crTextColor);
        w.Flag(label->m_bBorder);
        w.Flag(label->m_bTransparent);
        w.U32(label->m_nAlignment);
        w.I32(label->m_nCurve);
        // The font goes out as its bytes in memory, unlike the other fields, so the layout and
        // size of LOGFONTW are part of the format.
        w.Raw(&label->GetFont(), sizeof(LOGFONTW));
      } else if (dn) {
        w.I32(dn->m_nCurve);
        w.I32(dn->m_nIndex);
        w.Str(dn->m_cText);
      } else {
        w.Flag(bmp && bmp->m_bBorder);
      }
    }
  }
  return WriteFileAtomic(path, w.Bytes());
}

bool CXGraph::Load(const std::string& path) {
  std::string bytes;
  if (path.empty() || !ReadFileBytes(path, bytes))
    return false;
  Reader r(bytes);
  char signature[4] = {};
  // A file too short for the version needs no test of its own: the read gives 0, which is not
  // kVersion.
  if (r.U32() != kVersion || !r.Raw(signature, 4) || std::memcmp(signature, kSignature, 4) != 0)
    return false;
  const std::uint32_t flags = r.U32();
  if (flags == 0 || (flags & ~kAllSections) != 0)
    return false;

  // everything is read into a new chart state first; the chart changes only when all of it read
  struct Properties {
    COLORREF back, graph, inner;
    bool doubleBuffer, legend, interaction, snap;
    std::int32_t align, snapRange;
    std::uint32_t cursorFlags;
    std::int32_t op, forced;
    CPoint cursor;
    CRect margins;
    std::string header, footer;
  };
  std::optional<Properties> props;
  if (flags & PERSIST_PROPERTIES) {
    Properties p;
    p.back = r.U32();
    p.graph = r.U32();
    p.inner = r.U32();
    p.doubleBuffer = r.Flag();
    p.legend = r.Flag();
    p.interaction = r.Flag();
    p.snap = r.Flag();
    p.align = r.I32();
    p.snapRange = r.I32();
    p.cursorFlags = r.U32();
    p.op = r.I32();
    p.forced = r.I32();
    p.cursor.x = r.I32();
    p.cursor.y = r.I32();
    p.margins = r.Rect();
    p.header = r.Str();
    p.footer = r.Str();
    // Both numbers are cast to enums later, so they are held to the known values here.
    if (p.align < 0 || p.align > 3 || p.op < opNone || p.op > opMeasure)
      r.Fail();
    props = std::move(p);
  }
  std::vector<std::unique_ptr<CXGraphAxis>> xAxes, yAxes;
  std::vector<std::unique_ptr<CXGraphDataSerie>> curves;
  if (flags & PERSIST_DATA) {
    for (auto* list : {&xAxes, &yAxes}) {
      // The minimum sizes only have to be lower bounds. An axis with empty strings and no markers
      // or ranges takes 70 bytes, and a curve without points takes exactly 60.
      const std::uint32_t n = r.Count(60);
      for (std::uint32_t i = 0; i < n && r.Ok(); ++i)
        list->push_back(ReadAxis(r));
    }
    const std::uint32_t n = r.Count(60);
    for (std::uint32_t i = 0; i < n && r.Ok(); ++i)
      curves.push_back(ReadCurve(r));
  }
  std::vector<std::unique_ptr<CXGraphObject>> objects;
  if (flags & PERSIST_OBJECTS) {
    // 22 bytes is the head that all kinds share: kind 1, rectangle 16, visible flag 1 and colour
    // 4.
    const std::uint32_t n = r.Count(22);
    for (std::uint32_t i = 0; i < n && r.Ok(); ++i) {
      const std::uint8_t kind = r.U8();
      const CRect rect = r.Rect();
      const bool visible = r.Flag();
      const COLORREF colour = r.U32();
      std::unique_ptr<CXGraphObject> o;
      if (kind == kLabel) {
        auto label = std::make_unique<CXGraphLabel>();
        label->m_cText = r.Str();
        label->m_crTextColor = r.U32();
        label->m_bBorder = r.Flag();
        label->m_bTransparent = r.Flag();
        label->m_nAlignment = r.U32();
        label->m_nCurve = r.I32();
        LOGFONTW font;
        r.Raw(&font, sizeof font);
        label->SetFont(font);
        o = std::move(label);
      } else if (kind == kNotation) {
        const std::int32_t curve = r.I32(), index = r.I32();
        if (index < 0) { // no point lies before the first one
          r.Fail();
          break;
        }
        auto dn = std::make_unique<CXGraphDataNotation>(curve, index);
        dn->m_cText = r.Str();
        o = std::move(dn);
      } else if (kind == kBitmap) {
        auto bmp = std::make_unique<CXGraphBitmap>();
        bmp->m_bBorder = r.Flag();
        o = std::move(bmp);
      } else {
        r.Fail();
        // Leaving the loop here matters because `o` is still null and is dereferenced just below.
        break;
      }
      o->m_clRect = rect;
      o->m_bVisible = visible;
      o->m_crColor = colour;
      objects.push_back(std::move(o));
    }
  }
  // Bytes left over refuse the file as well, since they mean that the fields and the data do not
  // match. Up to this point no member has changed, so returning leaves the chart intact.
  if (!r.Ok() || !r.AtEnd())
    return false;
  // The drag may point to an object or name a curve that is about to be replaced.
  EndDrag();

  if (props) {
    m_crBackColor = props->back;
    m_crGraphColor = props->graph;
    m_crInnerColor = props->inner;
    m_bDoubleBuffer = props->doubleBuffer;
    m_bShowLegend = props->legend;
    m_bInteraction = props->interaction;
    m_bSnapCursor = props->snap;
    m_LegendAlignment = static_cast<EAlignment>(props->align);
    m_nSnapRange = props->snapRange;
    m_nCursorFlags = props->cursorFlags;
    m_opOperation = static_cast<EOperation>(props->op);
    m_nForcedSnapCurve = props->forced;
    m_CursorPosition = props->cursor;
    // Going through the setter turns negative margins into 0. The layout it runs still covers the
    // old axes, so LayoutAxes is called again at the end.
    SetGraphMargins(props->margins.left, props->margins.top, props->margins.right, props->margins.bottom);
    m_cPrintHeader = std::move(props->header);
    m_cPrintFooter = std::move(props->footer);
  }
  if (flags & PERSIST_DATA) {
    // The moves delete the previous axes and curves, so pointers obtained earlier from GetXAxis,
    // GetYAxis or GetCurve are no longer valid. A file without this section leaves them in place.
    m_XAxis = std::move(xAxes);
    m_YAxis = std::move(yAxes);
    m_Data = std::move(curves);
    for (auto& a : m_XAxis)
      a->m_pGraph = this;
    for (auto& a : m_YAxis)
      a->m_pGraph = this;
    for (std::size_t i = 0; i < m_Data.size(); ++i) {
      m_Data[i]->m_pGraph = this;
      // The index is not in the file; it follows from the position, and Rescale depends on it.
      m_Data[i]->m_nIndex = static_cast<int>(i);
    }
  }
  if (flags & PERSIST_OBJECTS) {
    m_Objects.resize(1);
    for (auto& o : objects) {
      o->m_pGraph = this;
      m_Objects.push_back(std::move(o));
    }
  }
  // Pixel spans and strips of axes are not stored, so the new axes get them here. Nothing is
  // rescaled, which lets the ranges from the file stand.
  LayoutAxes();
  Repaint();
  return true;
}
