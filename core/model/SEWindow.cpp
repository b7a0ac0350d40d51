// SEWindow.cpp - shading, bay data, copy and walk of a window.
#include "model/SEWindow.h"

#include "model/CBldgScanner.h"
#include "model/SEBaywinData.h"
#include "records/SEExtShading.h"

SEWindow::SEWindow() = default;
SEWindow::~SEWindow() = default;

SEWindow::SEWindow(const SEWindow& other) : SEOpening(other) { *this = other; }

SEWindow& SEWindow::operator=(const SEWindow& other) {
  if (this == &other)
    return *this;
  SEOpening::operator=(other);
  m_kind = other.m_kind;
  m_pShading.reset(other.m_pShading ? new SEExtShading(*other.m_pShading) : nullptr);
  SetBaywin(other.m_pBaywin ? new SEBaywinData(*other.m_pBaywin) : nullptr);
  return *this;
}

void SEWindow::CopyTo(SEOpening& dst, CPtrMap& map) const {
  SEOpening::CopyTo(dst, map);
  if (auto* w = dynamic_cast<SEWindow*>(&dst)) {
    w->m_kind = m_kind;
    w->m_pShading.reset(m_pShading ? new SEExtShading(*m_pShading) : nullptr);
    w->SetBaywin(m_pBaywin ? new SEBaywinData(*m_pBaywin) : nullptr);
  }
}

void SEWindow::SetShading(SEExtShading* s) { m_pShading.reset(s); }
void SEWindow::DeleteShading() { m_pShading.reset(); }

void SEWindow::SetBaywin(SEBaywinData* d) {
  m_pBaywin.reset(d);
  if (d)
    d->SetWindow(this);
}

void SEWindow::UnitConvert(double f) {
  SEOpening::UnitConvert(f);
  if (m_pBaywin)
    m_pBaywin->UnitConvert(f);
}

CScanner::TNextAction SEWindow::Scan(CBldgScanner& scanner) {
  if (scanner.OnWindowBegin(*this) == CScanner::kAbort || SEOpening::Scan(scanner) == CScanner::kAbort)
    return CScanner::kAbort;
  if (m_pShading && (scanner.OnExtShadingBegin(*m_pShading) == CScanner::kAbort ||
                     scanner.OnExtShadingEnd(*m_pShading) == CScanner::kAbort))
    return CScanner::kAbort;
  if (m_pBaywin && m_pBaywin->Scan(scanner) == CScanner::kAbort)
    return CScanner::kAbort;
  return scanner.OnWindowEnd(*this) == CScanner::kAbort ? CScanner::kAbort : CScanner::kContinue;
}
