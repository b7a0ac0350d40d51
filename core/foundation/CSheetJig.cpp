// CSheetJig.cpp - the rubber-band rectangle of a drawing table being placed.
#include "foundation/CSheetJig.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGePoint2d.h"

namespace {

std::unique_ptr<AcDbPolyline> CopyRect(const AcDbPolyline& from) {
  auto rect = std::make_unique<AcDbPolyline>();
  for (unsigned i = 0; i < from.numVerts(); ++i) {
    AcGePoint2d p;
    from.getPointAt(i, p);
    rect->addVertexAt(i, p);
  }
  rect->setClosed(from.isClosed());
  return rect;
}

} // namespace

CSheetJig::CSheetJig(double width, double height)
    : m_rect(std::make_unique<AcDbPolyline>()), m_width(width), m_height(height) {}

CSheetJig::CSheetJig(const CSheetJig& other)
    : TEdJigEx(other), m_rect(CopyRect(*other.m_rect)), m_width(other.m_width), m_height(other.m_height),
      m_insert(other.m_insert) {}

CSheetJig& CSheetJig::operator=(const CSheetJig& other) {
  if (this != &other) {
    TEdJigEx::operator=(other);
    m_rect = CopyRect(*other.m_rect);
    m_width = other.m_width;
    m_height = other.m_height;
    m_insert = other.m_insert;
  }
  return *this;
}

CSheetJig::~CSheetJig() = default;

bool CSheetJig::update() {
  m_insert = GetPoint();
  const double x = m_insert.x, y = m_insert.y;
  m_rect->reset(false, 0);
  const AcGePoint2d corners[] = {{x, y}, {x + m_width, y}, {x + m_width, y - m_height}, {x, y - m_height}};
  for (unsigned i = 0; i < 4; ++i)
    m_rect->addVertexAt(i, corners[i]);
  m_rect->setClosed(true);
  return true;
}

AcDbEntity* CSheetJig::entity() const { return m_rect.get(); }
