// CGsPreviewCtrl.cpp - the headless preview window: its view and model, and a paint of what the
// view shows as lines on the window's device context.
#include "draftkernel/CGsPreviewCtrl.h"

#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbOpened.h"
#include "cad/AcDbPolyline.h"
#include "draftkernel/ColorIndex.h"
#include "draftkernel/GsViewRender.h"
#include "ui/CDC.h"

#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_DYNAMIC(CGsPreviewCtrl, CWnd)

CGsPreviewCtrl::CGsPreviewCtrl(int flags) : m_flags(flags) {}

CGsPreviewCtrl::~CGsPreviewCtrl() = default;

void CGsPreviewCtrl::clearAll() {
  m_view.reset();
  m_model.reset();
}

bool CGsPreviewCtrl::init(bool withModel) {
  m_view = std::make_unique<AcGsView>();
  if (withModel || !m_model)
    m_model = std::make_unique<AcGsModel>();
  return true;
}

namespace {

// The camera's parallel projection onto the window's client area: the field fits the client area,
// its centre (the target) at the middle, the up vector pointing up the screen.
class ScreenProjection {
public:
  ScreenProjection(const AcGsView& view, const CRect& client) : m_target(view.target()) {
    AcGeVector3d dir = view.target() - view.position();
    if (dir.length() == 0.0)
      dir = AcGeVector3d(0.0, 0.0, -1.0);
    dir.normalize();
    m_up = view.upVector() - dir * view.upVector().dotProduct(dir);
    if (m_up.length() == 0.0)
      m_up = AcGeVector3d(0.0, 1.0, 0.0);
    m_up.normalize();
    m_right = m_up.crossProduct(-dir);
    const double w = view.fieldWidth() > 0.0 ? view.fieldWidth() : 1.0;
    const double h = view.fieldHeight() > 0.0 ? view.fieldHeight() : 1.0;
    m_scale = std::min(client.Width() / w, client.Height() / h);
    m_cx = client.left + client.Width() / 2.0;
    m_cy = client.top + client.Height() / 2.0;
  }
  CPoint operator()(const AcGePoint3d& p) const {
    const AcGeVector3d v = p - m_target;
    return CPoint(static_cast<int>(std::lround(m_cx + v.dotProduct(m_right) * m_scale)),
                  static_cast<int>(std::lround(m_cy - v.dotProduct(m_up) * m_scale)));
  }

private:
  AcGePoint3d m_target;
  AcGeVector3d m_up, m_right;
  double m_scale = 1.0, m_cx = 0.0, m_cy = 0.0;
};

void DrawPath(CDC& dc, const ScreenProjection& project, const std::vector<AcGePoint3d>& pts, int color) {
  if (pts.size() < 2)
    return;
  CPen pen(PS_SOLID, 1, ColorToRGB(color));
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(project(pts.front()));
  for (std::size_t i = 1; i < pts.size(); ++i)
    dc.LineTo(project(pts[i]));
  dc.SelectObject(old);
}

// Draws the entities of the drawable when it is a block; nothing for any other object.
void DrawBlock(CDC& dc, const ScreenProjection& project, AcDbObjectId blockId) {
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, blockId, AcDb::kForRead) != Acad::eOk)
    return;
  AcDbOpened<AcDbBlockTableRecord> held(rec);
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (rec->newIterator(raw) != Acad::eOk)
    return;
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    AcDbEntity* ent = nullptr;
    if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk)
      continue;
    AcDbOpened<AcDbEntity> entity(ent);
    std::vector<AcGePoint3d> pts;
    if (const AcDbLine* line = AcDbLine::cast(ent)) {
      pts = {line->startPoint(), line->endPoint()};
    } else if (const AcDbPolyline* pl = AcDbPolyline::cast(ent)) {
      for (unsigned i = 0; i < pl->numVerts(); ++i) {
        AcGePoint3d p;
        if (pl->getPointAt(i, p) == Acad::eOk)
          pts.push_back(p);
      }
      if (pl->isClosed() && !pts.empty())
        pts.push_back(pts.front());
    }
    DrawPath(dc, project, pts, ent->colorIndex());
  }
}

} // namespace

void CGsPreviewCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(client, kBackground);
  if (!m_view)
    return;
  const ScreenProjection project(*m_view, client);
  for (const AcGsView::Drawable& d : m_view->drawables())
    DrawBlock(dc, project, d.id);
}

bool CGsPreviewCtrl::setRenderMode(int mode) {
  if (mode < 0 || mode > kGsRenderModeLast)
    return false;
  m_renderMode = mode;
  return true;
}

bool CGsPreviewCtrl::RenderPicture(CBitmap& out) const {
  if (!m_view)
    return false;
  CRect client;
  GetClientRect(&client);
  return RenderGsView(*m_view, m_renderMode, std::max(1, client.Width()), std::max(1, client.Height()), kBackground, out);
}
