// TDbOpening.cpp - doors and windows: fields and outline.
#include "draftkernel/TDbOpening.h"

#include "draftkernel/TDbText.h"
#include "draftkernel/XPushPrec.h"

#include "cad/AcDbBlockReference.h"
#include "cad/AcDbText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ACRX_DXF_DEFINE_MEMBERS(TDbOpening, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_OPENING, DraftKernel)

TDbOpening::TDbOpening() = default;
TDbOpening::~TDbOpening() = default;

Acad::ErrorStatus TDbOpening::SetKind(int k) { return SetField(m_kind, k); }
Acad::ErrorStatus TDbOpening::SetInsertPoint(const XPoint& p) { return SetField(m_insert, p); }
Acad::ErrorStatus TDbOpening::SetDirection(double a) { return SetField(m_direction, a); }
Acad::ErrorStatus TDbOpening::SetElevation(double z) { return SetField(m_sill, z); }
Acad::ErrorStatus TDbOpening::SetWidth(double w) { return SetField(m_width, w); }
Acad::ErrorStatus TDbOpening::SetHeight(double h) { return SetField(m_height, h); }
Acad::ErrorStatus TDbOpening::SetWallId(AcDbObjectId id) { return SetField(m_wall, id); }
Acad::ErrorStatus TDbOpening::SetLabelText(const std::string& s) { return SetField(m_label, s); }
Acad::ErrorStatus TDbOpening::SetFlag(int f) { return SetField(m_flag, f); }
Acad::ErrorStatus TDbOpening::SetLintel(bool on, double height, double extension) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_lintel = on ? 1 : 0;
  m_lintelHeight = height;
  m_lintelExt = extension;
  return Acad::eOk;
}
Acad::ErrorStatus TDbOpening::SetBayData(const SBaywinData& d) { return SetField(m_bay, d); }
Acad::ErrorStatus TDbOpening::SetNotSwitchable(bool b) { return SetField(m_notSwitchable, b ? 1 : 0); }
Acad::ErrorStatus TDbOpening::SetStyleName(const std::string& s) { return SetField(m_style, s); }
Acad::ErrorStatus TDbOpening::SetLabelPos(const XPoint& p) {
  const Acad::ErrorStatus es = SetField(m_labelPos, p);
  if (es == Acad::eOk)
    m_hasLabelPos = true;
  return es;
}
Acad::ErrorStatus TDbOpening::SetBlocks(AcDbObjectId block3d, AcDbObjectId block2d) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_block3d = block3d;
  m_block2d = block2d;
  return Acad::eOk;
}
Acad::ErrorStatus TDbOpening::SetDepth(double d) { return SetField(m_depth, d); }

namespace {
// The unit box the block library's openings are drawn in (mm): along, across and up.
constexpr double kBlockLength = 1000.0;
constexpr double kBlockDepth = 100.0;
constexpr double kBlockHeight = 1000.0;
} // namespace

AcDbBlockReference* TDbOpening::NewBlockReference(bool in3d) const {
  const AcDbObjectId block = in3d ? m_block3d : m_block2d;
  auto positive = [](double v) { return v > 0.0 && std::isfinite(v); };
  if (block.isNull() || !positive(m_width) || !positive(m_depth) || (in3d && !positive(m_height)) ||
      !std::isfinite(m_direction))
    return nullptr;
  const XPoint along(std::cos(m_direction), std::sin(m_direction), 0.0);
  const XPoint across(-along.y, along.x, 0.0);
  XPoint origin = m_insert - along * (m_width / 2.0) - across * (m_depth / 2.0);
  if (in3d)
    origin.z += m_sill;
  auto* ref = new AcDbBlockReference(origin.AsPoint(), block);
  ref->setRotation(m_direction);
  ref->setScaleFactors(
      AcGePoint3d(m_width / kBlockLength, m_depth / kBlockDepth, in3d ? m_height / kBlockHeight : 1.0));
  copyPropertiesTo(ref);
  return ref;
}

Acad::ErrorStatus TDbOpening::explode(AcDbVoidPtrArray& entitySet) const {
  AcDbBlockReference* ref = NewBlockReference(false);
  if (ref == nullptr)
    return TDbEntity::explode(entitySet);
  entitySet.append(ref);
  if (!m_label.empty()) {
    // Along the opening, never upside down: a direction pointing left is turned half round.
    double turn = std::remainder(m_direction, 2.0 * std::numbers::pi);
    if (turn > std::numbers::pi / 2.0 + 1e-9)
      turn -= std::numbers::pi;
    else if (turn <= -std::numbers::pi / 2.0 + 1e-9)
      turn += std::numbers::pi;
    auto* text = new AcDbText(GetLabelPos().AsPoint(), m_label.c_str(), AcDbObjectId(),
                              TDbText::kDefaultHeight * TDbText::kDefaultPScale, turn);
    copyPropertiesTo(text);
    entitySet.append(text);
  }
  return Acad::eOk;
}

void TDbOpening::FileFields(TDbFieldIO& io) {
  io.Int16(70, m_kind);
  io.Point(10, m_insert);
  io.Angle(50, m_direction);
  io.Real(40, m_sill);
  io.Real(41, m_width);
  io.Real(42, m_height);
  io.Id(330, m_wall);
  io.Text(1, m_label);
  io.Int32(90, m_flag);
  io.Int16(71, m_lintel);
  io.Real(43, m_lintelHeight);
  io.Real(44, m_lintelExt);
  io.Int16(72, m_bay.m_nKind);
  io.Real(45, m_bay.m_dDepth);
  io.Real(46, m_bay.m_dDim2);
  io.Real(47, m_bay.m_dDim3);
  io.Int16(73, m_bay.m_nCornerFlags);
  io.Int16(74, m_notSwitchable);
  io.Text(2, m_style);
  // The drawing data of the block library: filed in a drawing only when set, so that an opening
  // without them files as it always did (the reader takes absent codes at their defaults); the
  // binary filer, reads, transformations and extents of an opening that has them see them always.
  const bool drawingData = !m_block3d.isNull() || !m_block2d.isNull() || m_depth != 0.0 || m_hasLabelPos;
  const TDbFieldIO::Mode mode = io.GetMode();
  if (drawingData || mode == TDbFieldIO::kDwgOut || mode == TDbFieldIO::kDwgIn || mode == TDbFieldIO::kDxfIn ||
      mode == TDbFieldIO::kSet) {
    io.Id(331, m_block3d);
    io.Id(332, m_block2d);
    io.Real(49, m_depth);
    XPoint label = m_hasLabelPos ? m_labelPos : m_insert;
    io.Point(11, label);
    if (io.IsReading() && (m_hasLabelPos || !(label == m_insert))) {
      m_labelPos = label;
      m_hasLabelPos = true;
    } else if (m_hasLabelPos) {
      m_labelPos = label; // moved by a transformation
    }
  }
  // Filed only by the kinds that use them (the kind is filed first), so other openings file as
  // they always did; a drawing without them reads kind 6 without door width and kind 8 without
  // parts, which convert to nothing.
  if (m_kind == kDoorWithWindow)
    io.Real(48, m_doorWidth);
  if (m_kind != kComposite)
    return;
  std::vector<int> kinds;
  std::vector<double> offsets, widths, sills, heights;
  for (const SOpeningPart& p : m_parts) {
    kinds.push_back(p.m_nKind);
    offsets.push_back(p.m_dOffset);
    widths.push_back(p.m_dWidth);
    sills.push_back(p.m_dSill);
    heights.push_back(p.m_dHeight);
  }
  io.Ints(170, 171, kinds);
  io.Reals(172, 140, offsets);
  io.Reals(173, 141, widths);
  io.Reals(174, 142, sills);
  io.Reals(175, 143, heights);
  if (io.IsReading()) {
    // Lists of unequal length keep the parts they all describe.
    const size_t n = std::min({kinds.size(), offsets.size(), widths.size(), sills.size(), heights.size()});
    m_parts.clear();
    for (size_t i = 0; i < n; ++i)
      m_parts.push_back(SOpeningPart{kinds[i], offsets[i], widths[i], sills[i], heights[i]});
  }
}

Acad::ErrorStatus TDbOpening::SetDoorWidth(double w) { return SetField(m_doorWidth, w); }
Acad::ErrorStatus TDbOpening::SetParts(const std::vector<SOpeningPart>& parts) { return SetField(m_parts, parts); }

TDbOpening* TDbOpening::PartToOpening(size_t i) const {
  if (i >= m_parts.size())
    return nullptr;
  const SOpeningPart& part = m_parts[i];
  if (!(part.m_dWidth > 0.0) || !(part.m_dHeight > 0.0))
    return nullptr;
  XPoint p1, p2;
  GetSidePoints(p1, p2, 0);
  const XPoint dir(std::cos(m_direction), std::sin(m_direction), 0.0);
  auto* op = new TDbOpening();
  op->m_kind = part.m_nKind == 0 ? kDoor : kWindow;
  op->m_insert = p1 + dir * (part.m_dOffset + part.m_dWidth / 2.0);
  op->m_direction = m_direction;
  op->m_sill = part.m_dSill;
  op->m_width = part.m_dWidth;
  op->m_height = part.m_dHeight;
  op->m_wall = m_wall;
  op->m_style = m_style;
  op->setLayer(layer().c_str());
  return op;
}

bool TDbOpening::ToComposite() {
  if (!(m_width > 0.0) || !(m_height > 0.0))
    return false;
  std::vector<SOpeningPart> parts;
  if (m_kind == kDoorWithWindow) {
    if (!(m_doorWidth > 0.0) || !(m_doorWidth < m_width))
      return false;
    const double head = m_sill + m_height;
    parts.push_back(SOpeningPart{0, 0.0, m_doorWidth, 0.0, head});
    parts.push_back(SOpeningPart{1, m_doorWidth, m_width - m_doorWidth, m_sill, m_height});
  } else if (m_kind == kDoorWindow) {
    parts.push_back(SOpeningPart{0, 0.0, m_width / 2.0, m_sill, m_height});
    parts.push_back(SOpeningPart{0, m_width / 2.0, m_width / 2.0, m_sill, m_height});
  } else {
    return false;
  }
  if (!assertWriteEnabled())
    return false;
  m_kind = kComposite;
  m_parts = std::move(parts);
  return true;
}

void TDbOpening::GetSidePoints(XPoint& p1, XPoint& p2, int flag) const {
  const XPoint dir(std::cos(m_direction), std::sin(m_direction), 0.0);
  XPoint base = m_insert;
  base.z = flag == 1 ? m_sill : 0.0;
  p1 = base - dir * (m_width / 2.0);
  p2 = base + dir * (m_width / 2.0);
}

bool TDbOpening::GetOutlinePoly(XPoly2D& outline) const {
  outline.Reset();
  if (m_width <= 0.0 || m_height <= 0.0)
    return false;
  XPoint p1, p2;
  GetSidePoints(p1, p2, 1);
  XPoint p3 = p2, p4 = p1;
  p3.z = p4.z = m_sill + m_height;
  outline.SetClosed(true);
  outline.AppendNode(p1);
  outline.AppendNode(p2);
  outline.AppendNode(p3);
  outline.AppendNode(p4);
  outline.SetNormal(XPoint(std::sin(m_direction), -std::cos(m_direction), 0.0));
  return true;
}

double TDbOpening::GetOutlineArea() const {
  if (m_width <= 0.0 || m_height <= 0.0)
    return 0.0;
  double area = m_width * m_height;
  if (m_kind == kBayWithDepth && m_bay.m_dDepth > 0.0) {
    if (m_flag & kBaySide1)
      area += m_bay.m_dDepth * m_height;
    if (m_flag & kBaySide2)
      area += m_bay.m_dDepth * m_height;
  }
  return area;
}

int SBaywinData::GetPolyCurve(bool omitLeft, bool omitRight, const XPoint& location, double angle, double width,
                              double third, std::vector<XPoly2D>& out) const {
  if (!(m_dDepth > _distSnap) || !(width > _distSnap))
    return 0;
  const XPoint out1(std::cos(angle), std::sin(angle), 0.0);
  const XPoint right(std::cos(angle - std::numbers::pi / 2), std::sin(angle - std::numbers::pi / 2), 0.0);
  const XPoint a = location + right * (width / 2) - out1 * third;
  const XPoint b = location - right * (width / 2) - out1 * third;
  const double reach = m_dDepth + third;
  XPoly2D poly;
  if (!omitRight)
    poly.AppendNode(a);
  poly.AppendNode(a + out1 * reach);
  poly.AppendNode(b + out1 * reach);
  if (!omitLeft)
    poly.AppendNode(b);
  poly.SetClosed(false);
  poly.SetElevation(location.z);
  out.push_back(poly);
  return 1;
}

Acad::ErrorStatus TDbOpening::SynchronizeVeskData() {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return recordGraphicsModified();
}
