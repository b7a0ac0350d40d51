// SEWall.cpp - side spaces, columns, girder parts, copy and walk of a wall.
#include "model/SEWall.h"

#include "model/CBldgScanner.h"
#include "model/CPtrMap.h"
#include "model/SEColumn.h"
#include "model/SEGirderData.h"

namespace {
template <class T> std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& p) {
  return p ? std::make_unique<T>(*p) : nullptr;
}
} // namespace

SEWall::SEWall() : SEMainEnclosure(1) {}
SEWall::~SEWall() = default;

SEWall::SEWall(const SEWall& other) : SEMainEnclosure(other) { *this = other; }

SEWall& SEWall::operator=(const SEWall& other) {
  if (this == &other)
    return *this;
  SEMainEnclosure::operator=(other);
  m_kind = other.m_kind;
  m_pLeft = other.m_pLeft;
  m_pRight = other.m_pRight;
  m_pStartCol = CopyOf(other.m_pStartCol);
  m_pEndCol = CopyOf(other.m_pEndCol);
  for (int i = 0; i < kGirderParts; ++i)
    m_girders[i] = CopyOf(other.m_girders[i]);
  return *this;
}

void SEWall::CopyTo(SEWall& dst, CPtrMap& map) const {
  SEMainEnclosure::CopyTo(dst, map);
  dst.m_kind = m_kind;
  // The side spaces are re-pointed by the storey once its spaces are copied.
  dst.m_pLeft = m_pLeft;
  dst.m_pRight = m_pRight;
  dst.m_pStartCol = CopyOf(m_pStartCol);
  dst.m_pEndCol = CopyOf(m_pEndCol);
  for (int i = 0; i < kGirderParts; ++i)
    dst.m_girders[i] = CopyOf(m_girders[i]);
}

void SEWall::SetStartColumn(SEColumn* c) { m_pStartCol.reset(c); }
void SEWall::SetEndColumn(SEColumn* c) { m_pEndCol.reset(c); }
void SEWall::SetGirder(GirderPart part, SEGirderData* g) { m_girders[part].reset(g); }

void SEWall::UnitConvert(double f) {
  SEMainEnclosure::UnitConvert(f);
  for (auto& g : m_girders)
    if (g)
      g->UnitConvert(f);
}

void SEWall::TransformBy(const AcGeMatrix3d& m) { SEMainEnclosure::TransformBy(m); }

CScanner::TNextAction SEWall::Scan(CBldgScanner& scanner) {
  constexpr auto kAbort = CScanner::kAbort;
  if (scanner.OnWallBegin(*this) == kAbort || SEMainEnclosure::Scan(scanner) == kAbort)
    return kAbort;
  if (m_pStartCol && (scanner.OnStartColumnBegin(*m_pStartCol) == kAbort || m_pStartCol->Scan(scanner) == kAbort ||
                      scanner.OnStartColumnEnd(*m_pStartCol) == kAbort))
    return kAbort;
  if (m_pEndCol && (scanner.OnEndColumnBegin(*m_pEndCol) == kAbort || m_pEndCol->Scan(scanner) == kAbort ||
                    scanner.OnEndColumnEnd(*m_pEndCol) == kAbort))
    return kAbort;
  using Cb = CScanner::TNextAction (CBldgScanner::*)(SEGirderData&);
  static const Cb kBegin[kGirderParts] = {&CBldgScanner::OnGirder1Begin, &CBldgScanner::OnGirder2Begin,
                                          &CBldgScanner::OnGirderBarBegin, &CBldgScanner::OnGirderWallBegin};
  static const Cb kEnd[kGirderParts] = {&CBldgScanner::OnGirder1End, &CBldgScanner::OnGirder2End,
                                        &CBldgScanner::OnGirderBarEnd, &CBldgScanner::OnGirderWallEnd};
  for (int i = 0; i < kGirderParts; ++i) {
    SEGirderData* g = m_girders[i].get();
    if (g && ((scanner.*kBegin[i])(*g) == kAbort || g->Scan(scanner) == kAbort || (scanner.*kEnd[i])(*g) == kAbort))
      return kAbort;
  }
  return scanner.OnWallEnd(*this) == kAbort ? kAbort : CScanner::kContinue;
}
