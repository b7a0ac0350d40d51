// TDbAxisLabelSet.cpp - axis label sets.
#include "draftkernel/TDbAxisLabelSet.h"

#include "draftkernel/TDbDimChain.h"

#include "cad/AcDbCircle.h"
#include "cad/AcDbText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ACRX_DXF_DEFINE_MEMBERS(TDbAxisLabelSet, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_AXIS_LABEL,
                        DraftKernel)

TDbAxisLabelSet::TDbAxisLabelSet() = default;
TDbAxisLabelSet::~TDbAxisLabelSet() = default;

Acad::ErrorStatus TDbAxisLabelSet::AddAxis(const std::string& label, const XPoint& start, const XPoint& end) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_labels.push_back(label);
  m_starts.push_back(start);
  m_ends.push_back(end);
  return Acad::eOk;
}

Acad::ErrorStatus TDbAxisLabelSet::InitAxisTwoDim(const std::vector<double>& xs, const std::vector<double>& ys) {
  if (xs.empty() || ys.empty() || ys.size() > 26)
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_labels.clear();
  m_starts.clear();
  m_ends.clear();
  const auto [x0, x1] = std::minmax_element(xs.begin(), xs.end());
  const auto [y0, y1] = std::minmax_element(ys.begin(), ys.end());
  for (size_t i = 0; i < xs.size(); ++i)
    AddAxis(std::to_string(i + 1), XPoint(xs[i], *y0), XPoint(xs[i], *y1));
  for (size_t i = 0; i < ys.size(); ++i)
    AddAxis(std::string(1, static_cast<char>('A' + i)), XPoint(*x0, ys[i]), XPoint(*x1, ys[i]));
  return Acad::eOk;
}

namespace {

// Axes running more along y than along x are of direction 0.
int AxisDirection(const XPoint& start, const XPoint& end) {
  return std::fabs(end.y - start.y) >= std::fabs(end.x - start.x) ? 0 : 1;
}

} // namespace

TDbDimChain* TDbAxisLabelSet::InitAxisTwoDim(int i) const {
  XPointList starts;
  for (size_t k = 0; k < m_labels.size(); ++k)
    if (AxisDirection(m_starts[k], m_ends[k]) == i)
      starts.Append(m_starts[k]);
  if (starts.size() < 2)
    return nullptr;
  auto* chain = new TDbDimChain();
  chain->SetPoints(starts);
  chain->SetLinePoint(starts[0]);
  chain->SetDirection(i == 0 ? 0.0 : std::numbers::pi / 2);
  chain->SetTextHeight(m_height);
  copyPropertiesTo(chain);
  return chain;
}

Acad::ErrorStatus TDbAxisLabelSet::explode(AcDbVoidPtrArray& entitySet) const {
  for (size_t k = 0; k < m_labels.size(); ++k) {
    XPoint dir = m_ends[k] - m_starts[k];
    dir.z = 0.0;
    const double len = std::hypot(dir.x, dir.y);
    const XPoint back = len > 0.0 ? XPoint(-dir.x / len * m_height, -dir.y / len * m_height, 0.0) : XPoint();
    const XPoint centre = m_starts[k] + back;
    auto* bubble = new AcDbCircle(centre.AsPoint(), AcGeVector3d::kZAxis, m_height);
    copyPropertiesTo(bubble);
    entitySet.append(bubble);
    AcDbText* label = NewTextCentredAt(centre, m_labels[k], m_height, 0.0);
    copyPropertiesTo(label);
    entitySet.append(label);
  }
  return Acad::eOk;
}

void TDbAxisLabelSet::FileFields(TDbFieldIO& io) {
  int n = static_cast<int>(m_labels.size());
  if (io.GetMode() == TDbFieldIO::kGet || io.GetMode() == TDbFieldIO::kSet) {
    int count = n;
    if (io.GetMode() == TDbFieldIO::kGet)
      io.Int32(91, count); // the count is read, never set
    io.Real(40, m_height);
    return;
  }
  io.Int32(91, n);
  if (io.GetMode() == TDbFieldIO::kDwgIn || io.GetMode() == TDbFieldIO::kDxfIn) {
    n = std::clamp(n, 0, 1 << 16);
    m_labels.assign(static_cast<size_t>(n), std::string());
    m_starts.assign(static_cast<size_t>(n), XPoint());
    m_ends.assign(static_cast<size_t>(n), XPoint());
  }
  for (size_t i = 0; i < m_labels.size(); ++i) {
    io.Text(1, m_labels[i]);
    io.Point(10, m_starts[i]);
    io.Point(11, m_ends[i]);
  }
  io.Real(40, m_height);
}
