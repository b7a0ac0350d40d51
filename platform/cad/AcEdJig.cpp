// AcEdJig.cpp - headless drags.
#include "cad/AcEdJig.h"

#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/EdKeywords.h"
#include "cad/EdPrompts.h"
#include "cad/EdResponder.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <cmath>

namespace {

bool ParseXyz(std::string_view text, const AcGePoint3d& base, AcGePoint3d& out) {
  std::string t = Trim(text);
  bool relative = false;
  if (!t.empty() && t[0] == '@') {
    relative = true;
    t.erase(0, 1);
  }
  const std::vector<std::string> parts = Split(t, ",", true);
  if (parts.size() < 2 || parts.size() > 3)
    return false;
  double v[3] = {0.0, 0.0, 0.0};
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (!ParseDouble(parts[i], v[i]) || !std::isfinite(v[i]))
      return false;
  out = relative ? AcGePoint3d(base.x + v[0], base.y + v[1], base.z + v[2]) : AcGePoint3d(v[0], v[1], v[2]);
  return true;
}

} // namespace

AcEdJig::DragStatus AcEdJig::drag() {
  const EdKeywords keywords(m_keywords);
  adsout << m_prompt;
  for (;;) {
    std::string answer;
    if (!EdAsk(EdAskKind::kJig, m_prompt, answer) || answer == kEdCancelAnswer) {
      EdNoteCancel();
      return kCancel;
    }
    const std::string t = Trim(answer);
    if (t.empty()) {
      if (m_controls & RSG_NONULL) {
        adsout << "\n需要点或选项关键字。\n" << m_prompt;
        continue;
      }
      return kNull;
    }
    std::string global;
    const int kw = keywords.Match(t, &global);
    if (kw >= 0 && kw < 9) {
      EdSetLastInput(global);
      m_event.clear();
      return static_cast<DragStatus>(kKW1 + kw);
    }
    const bool dragOnly = t[0] == '~';
    m_event = dragOnly ? t.substr(1) : t;
    const DragStatus s = sampler();
    if (s == kNormal)
      update();
    if (dragOnly)
      continue;
    if (s == kNormal || s == kNoChange)
      return kNormal;
    if (s == kCancel)
      return kCancel;
    adsout << "\n需要点或选项关键字。\n" << m_prompt;
  }
}

AcEdJig::DragStatus AcEdJig::parsePosition(const AcGePoint3d* base, AcGePoint3d& point, double* number) {
  if (number) {
    double v = 0.0;
    if (ParseDouble(m_event, v) && std::isfinite(v)) {
      if (((m_controls & RSG_NOZERO) && v == 0.0) || ((m_controls & RSG_NONEG) && v < 0.0))
        return kOther;
      const bool same = m_hasNumber && v == m_lastNumber;
      *number = m_lastNumber = v;
      m_hasNumber = true;
      return same ? kNoChange : kNormal;
    }
  }
  const AcGePoint3d relativeTo = base ? *base : (m_hasLast ? m_last : AcGePoint3d::kOrigin);
  AcGePoint3d p;
  if (!ParseXyz(m_event, relativeTo, p))
    return kOther;
  const bool same = m_hasLast && p.isEqualTo(m_last);
  point = m_last = p;
  m_hasLast = true;
  return same ? kNoChange : kNormal;
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point) { return parsePosition(nullptr, point, nullptr); }

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint) {
  return parsePosition(&basePoint, point, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance) {
  const AcGePoint3d base = m_last;
  return acquireDist(distance, base);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance, const AcGePoint3d& basePoint) {
  AcGePoint3d p;
  double v = std::nan("");
  const DragStatus s = parsePosition(&basePoint, p, &v);
  if (s != kNormal && s != kNoChange)
    return s;
  if (!std::isnan(v)) {
    distance = v;
    return s;
  }
  const double d = (m_controls & RSG_2D) ? std::hypot(p.x - basePoint.x, p.y - basePoint.y) : p.distanceTo(basePoint);
  if ((m_controls & RSG_NOZERO) && d == 0.0)
    return kOther;
  distance = d;
  return s;
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle) {
  const AcGePoint3d base = m_last;
  return acquireAngle(angle, base);
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle, const AcGePoint3d& basePoint) {
  AcGePoint3d p;
  double v = std::nan("");
  const DragStatus s = parsePosition(&basePoint, p, &v);
  if (s != kNormal && s != kNoChange)
    return s;
  angle = std::isnan(v) ? std::atan2(p.y - basePoint.y, p.x - basePoint.x) : v;
  return s;
}

AcDbObjectId AcEdJig::append() {
  AcDbEntity* e = entity();
  AcDbDatabase* db = acdbWorkingDatabase();
  if (!e || !db)
    return {};
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk)
    return {};
  AcDbObjectId id;
  if (space->appendAcDbEntity(id, e) == Acad::eOk)
    e->close();
  space->close();
  return id;
}
