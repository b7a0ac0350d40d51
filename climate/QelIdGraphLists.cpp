// QelIdGraphLists.cpp - the chart's lists of state points and process lines.
//
// Lines refer to points by position; removing a point that no line uses shifts the positions in
// every line so that they keep naming the same points.
#include "QelIdGraph.h"

#include "PsChartTolerance.h"

#include "base/StrFormat.h"

#include <cassert>

CPsPoint& QelIdGraph::GetPointAt(int i) {
  assert(i >= 0 && i < GetPointCount());
  CPsPoint& p = *m_points[static_cast<size_t>(i)];
  p.SetOwner(this);
  return p;
}

CPsPoint QelIdGraph::GetPointAt(int i) const {
  assert(i >= 0 && i < GetPointCount());
  CPsPoint p = *m_points[static_cast<size_t>(i)];
  p.SetOwner(this);
  return p;
}

CPsLine& QelIdGraph::GetLineAt(int i) {
  assert(i >= 0 && i < GetLineCount());
  CPsLine& l = *m_lines[static_cast<size_t>(i)];
  l.SetOwner(this);
  return l;
}

CPsLine QelIdGraph::GetLineAt(int i) const {
  assert(i >= 0 && i < GetLineCount());
  CPsLine l = *m_lines[static_cast<size_t>(i)];
  l.SetOwner(const_cast<QelIdGraph*>(this));
  return l;
}

bool QelIdGraph::ContainsPtByName(const std::string& name, int from) const {
  int i = 0;
  return FindPtByName(name, i, from);
}

bool QelIdGraph::FindPtByName(const std::string& name, int& index, int from) const {
  for (int i = from < 0 ? 0 : from; i < GetPointCount(); ++i)
    if (m_points[static_cast<size_t>(i)]->GetName() == name) {
      index = i;
      return true;
    }
  return false;
}

bool QelIdGraph::ContainsPtByEH(const CPsPoint& point, int from) const {
  int i = 0;
  return FindPtByEH(point, i, from);
}

bool QelIdGraph::FindPtByEH(const CPsPoint& point, int& index, int from) const {
  for (int i = from < 0 ? 0 : from; i < GetPointCount(); ++i) {
    const CPsPoint& p = *m_points[static_cast<size_t>(i)];
    if (p.GetEnthalpy() == point.GetEnthalpy() && p.GetHumidity() == point.GetHumidity()) {
      index = i;
      return true;
    }
  }
  return false;
}

bool QelIdGraph::ContainsLnByName(const std::string& name, int from) const {
  int i = 0;
  return FindLnByName(name, i, from);
}

bool QelIdGraph::FindLnByName(const std::string& name, int& index, int from) const {
  for (int i = from < 0 ? 0 : from; i < GetLineCount(); ++i)
    if (GetLineAt(i).GetName() == name) {
      index = i;
      return true;
    }
  return false;
}

bool QelIdGraph::ContainsLnByStartPt(int pt, int from) const {
  int i = 0;
  return FindLnByStartPt(pt, i, from);
}

bool QelIdGraph::FindLnByStartPt(int pt, int& index, int from) const {
  if (pt < 0)
    return false;
  for (int i = from < 0 ? 0 : from; i < GetLineCount(); ++i)
    if (m_lines[static_cast<size_t>(i)]->GetStartPoint() == pt) {
      index = i;
      return true;
    }
  return false;
}

bool QelIdGraph::ContainsLnByEndtPt(int pt, int from) const {
  int i = 0;
  return FindLnByEndPt(pt, i, from);
}

bool QelIdGraph::FindLnByEndPt(int pt, int& index, int from) const {
  if (pt < 0)
    return false;
  for (int i = from < 0 ? 0 : from; i < GetLineCount(); ++i)
    if (m_lines[static_cast<size_t>(i)]->GetEndPoint() == pt) {
      index = i;
      return true;
    }
  return false;
}

// Saturated states count as on the chart even when rounding puts them a hair above 100 %.
bool QelIdGraph::IsContain(const CPsPoint& point) const {
  CPsPoint p(point);
  p.SetOwner(this);
  const double d = p.GetHumidity(), t = p.Get_T();
  return p.Get_Fa() <= 100.0 + PsChart::kSaturationSlack && d >= m_dMinHumidity && d <= m_dMaxHumidity && t >= m_dMinTemperature &&
         t <= m_dMaxTemperature;
}

bool QelIdGraph::IsAnonymous(const std::string& name) { return name.size() >= 3 && name.compare(0, 2, "*U") == 0; }

std::string QelIdGraph::GetAnonymousPointName() const {
  for (int n = 0;; ++n) {
    std::string name = StrFormat("*U%d", n);
    if (!ContainsPtByName(name))
      return name;
  }
}

std::string QelIdGraph::GetAnonymousLineName() const {
  for (int n = 0;; ++n) {
    std::string name = StrFormat("*U%d", n);
    if (!ContainsLnByName(name))
      return name;
  }
}

int QelIdGraph::AddPoint(const CPsPoint& point) {
  const bool anonymous = point.GetName().empty();
  if (!anonymous && ContainsPtByName(point.GetName()))
    return -1;
  if (!IsContain(point) || !assertWriteEnabled())
    return -1;
  auto p = std::make_unique<CPsPoint>(point);
  p->SetOwner(this);
  m_points.push_back(std::move(p));
  if (anonymous)
    m_points.back()->SetName(GetAnonymousPointName());
  return GetPointCount() - 1;
}

int QelIdGraph::AddLine(const CPsLine& line) {
  const int start = line.GetStartPoint(), end = line.GetEndPoint();
  // An end is -1 (not set) or a point of this chart; anything else would name no point.
  if (start < -1 || start >= GetPointCount() || end < -1 || end >= GetPointCount())
    return -1;
  for (int j = 0; j < GetLineCount(); ++j) {
    CPsLine& existing = *m_lines[static_cast<size_t>(j)];
    if (existing.GetStartPoint() == start && existing.GetEndPoint() == end) {
      existing.SetAirflow(line.GetAirflow());
      return j;
    }
  }
  if (!assertWriteEnabled())
    return -1;
  auto l = std::make_unique<CPsLine>(line);
  l->SetOwner(this);
  m_lines.push_back(std::move(l));
  return GetLineCount() - 1;
}

bool QelIdGraph::RemovePointAt(int i) {
  if (i < 0 || i >= GetPointCount() || ContainsLnByStartPt(i) || ContainsLnByEndtPt(i) || !assertWriteEnabled())
    return false;
  m_points.erase(m_points.begin() + i);
  for (auto& l : m_lines) {
    l->SetOwner(this);
    if (l->GetStartPoint() > i)
      l->SetStartPoint(l->GetStartPoint() - 1);
    if (l->GetEndPoint() > i)
      l->SetEndPoint(l->GetEndPoint() - 1);
  }
  return true;
}

bool QelIdGraph::RemoveAllPoint() {
  if (!assertWriteEnabled())
    return false;
  bool all = true;
  // From the last to the first, so that no point is skipped while positions shift.
  for (int i = GetPointCount() - 1; i >= 0; --i)
    all = RemovePointAt(i) && all;
  return all;
}

bool QelIdGraph::RemoveLineAt(int i) {
  if (i < 0 || i >= GetLineCount() || !assertWriteEnabled())
    return false;
  m_lines.erase(m_lines.begin() + i);
  return true;
}

bool QelIdGraph::RemoveAllLine() {
  if (!assertWriteEnabled())
    return false;
  m_lines.clear();
  return true;
}
