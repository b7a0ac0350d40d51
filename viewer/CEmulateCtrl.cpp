// CEmulateCtrl.cpp - rendering, shadows, picking and the picture of the 3D view window.
#include "viewer/CEmulateCtrl.h"

#include "viewer/CVesVisSet.h"
#include "viewer/ShadowMatrix.h"

#include "app/CurWorkSet.h"
#include "base/FileIO.h"
#include "draftkernel/BitmapFile.h"
#include "draftkernel/FileRemoveList.h"
#include "draftkernel/XPushPrec.h"
#include "gl/GlMatrix.h"
#include "settings/TWorkSet.h"
#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/CMenu.h"
#include "ui/InputMessages.h"
#include "ui/MessageBoxService.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CEmulateCtrl, CEmulateUI)

namespace {

constexpr float kSkyColour[4] = {0.361f, 0.627f, 0.871f, 1.0f};
constexpr float kPlanColour[4] = {0.243f, 0.616f, 0.243f, 1.0f};

} // namespace

CVesVisSet& ViewColours() {
  static CVesVisSet colours;
  return colours;
}

CEmulateCtrl::CEmulateCtrl() {
  GetMessageMap().OnCommandRange(kSavePictureCommand, kLastViewCommand, [this](int id) {
    if (id == kSavePictureCommand)
      SavePicture();
  });
}

CEmulateCtrl::~CEmulateCtrl() = default;

SMaterialGL CEmulateCtrl::GroundMaterial() {
  SMaterialGL m;
  m.m_ambient = m.m_diffuse = {0.243f, 0.616f, 0.243f, 1.0f};
  m.m_specular = {0.23f, 0.23f, 0.23f, 1.0f};
  m.m_shininess = 64;
  return m;
}

void CEmulateCtrl::PreSubclassWindow() {
  CEmulateUI::PreSubclassWindow();
  if (!CreateContext())
    return;
  if (BuildScene())
    InitView();
}

bool CEmulateCtrl::CreateContext() {
  CRect rc;
  GetClientRect(&rc);
  if (!m_context.Create(std::max(1, rc.Width()), std::max(1, rc.Height())))
    return false;
  CGlMakeCurrent current(m_context);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glClearColor(kSkyColour[0], kSkyColour[1], kSkyColour[2], kSkyColour[3]);
  glClearDepth(1.0);
  glClearStencil(0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  const float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  return true;
}

void CEmulateCtrl::OnDestroy() {
  m_context.Destroy();
  CEmulateUI::OnDestroy();
}

bool CEmulateCtrl::BuildScene() { return false; }

void CEmulateCtrl::InitView() {
  m_groundVisible = true;
  CRect rc;
  GetClientRect(&rc);
  OnViewSize(rc.Width(), rc.Height());
  if (m_shadowsOn) {
    m_shadowsValid = false;
    SetSunDirection(m_sunDir);
  }
}

void CEmulateCtrl::OnViewSize(int cx, int cy) {
  if (!m_context.IsValid())
    return;
  CGlMakeCurrent current(m_context);
  m_context.Resize(cx, cy);
  cx = m_context.Width();
  cy = m_context.Height();
  glViewport(0, 0, cx, cy);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  m_aspect = static_cast<double>(cx) / cy;
  CViewCamera& cam = Camera();
  if (!cam.m_perspective)
    cam.FitOrtho(cx, cy, m_extMin, m_extMax);
  SetupProjection();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void CEmulateCtrl::SetupProjection() {
  const CViewCamera& cam = Camera();
  if (!cam.m_perspective) {
    const double cx = cam.m_eye.x, cy = cam.m_eye.y, w = cam.m_target.x, h = cam.m_target.y;
    glOrtho(cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2, -100, 100);
    const double eye[3] = {0, 0, 1}, target[3] = {0, 0, 0}, up[3] = {0, 1, 0};
    GlLookAt(eye, target, up);
    return;
  }
  GlPerspective(45.0, m_aspect, 0.1, 100000.0);
  AcGeVector3d v = cam.m_target - cam.m_eye;
  if (v.length() == 0)
    return;
  v = v / v.length();
  if (std::fabs(std::fabs(v.dotProduct(cam.m_up)) - 1) > 0.00001) {
    const AcGeVector3d camUp = v.crossProduct(cam.m_up).crossProduct(v);
    const double eye[3] = {cam.m_eye.x, cam.m_eye.y, cam.m_eye.z};
    const double target[3] = {cam.m_target.x, cam.m_target.y, cam.m_target.z};
    const double up[3] = {camUp.x, camUp.y, camUp.z};
    GlLookAt(eye, target, up);
  }
}

void CEmulateCtrl::SetPerspective(bool perspective) { CEmulateUI::SetPerspective(perspective); }

AcGeMatrix3d CEmulateCtrl::ModelMatrix() const {
  return Camera().m_perspective ? AcGeMatrix3d::kIdentity : Camera().m_viewMatrix;
}

void CEmulateCtrl::SetSunLight(bool sun) {
  ApplyLightColours(GL_LIGHT0, ViewColours().Lookup(sun ? "日光" : "阴影"));
}

void CEmulateCtrl::SetLights() {
  SetSunLight(m_sunDir.z < 0);
  const float sunPos[4] = {static_cast<float>(-m_sunDir.x), static_cast<float>(-m_sunDir.y),
                           static_cast<float>(-m_sunDir.z), 0.0f};
  glLightfv(GL_LIGHT0, GL_POSITION, sunPos);
  ApplyLightColours(GL_LIGHT1, ViewColours().Lookup("环境光"));
  const CViewCamera& cam = Camera();
  const float eyePos[4] = {static_cast<float>(cam.m_eye.x), static_cast<float>(cam.m_eye.y),
                           static_cast<float>(cam.m_eye.z), 1.0f};
  glLightfv(GL_LIGHT1, GL_POSITION, eyePos);
}

void CEmulateCtrl::DrawGround() {
  glBegin(GL_QUADS);
  glNormal3d(0, 0, 1);
  for (const AcGePoint3d& p : m_ground)
    glVertex3d(p.x, p.y, p.z);
  glEnd();
}

void CEmulateCtrl::DrawGroundWithShadows() {
  if (!m_groundVisible)
    return;
  GroundMaterial().Setup();
  glClear(GL_STENCIL_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  if (m_sunDir.z < 0) {
    XPlane ground;
    ground.c = 1;
    MakeShadowMatrix(ground, m_sunDir, m_shadowMatrix);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    SetSunLight(false);
    DrawGround();
    SetSunLight(true);
    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glPushMatrix();
    glMultMatrixf(m_shadowMatrix);
    for (const auto& g : m_groups)
      g->DrawGroundShadows();
    glPopMatrix();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    GroundMaterial().Setup();
    DrawGround();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
  } else {
    glDisable(GL_STENCIL_TEST);
    DrawGround();
  }
}

void CEmulateCtrl::DrawScene() {
  const bool perspective = Camera().m_perspective;
  const float* clear = perspective ? kSkyColour : kPlanColour;
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glShadeModel(GL_SMOOTH);
  glEnable(GL_LIGHTING);
  SetLights();
  const AcGeMatrix3d model = ModelMatrix();
  if (m_shadowsOn) {
    DrawGroundWithShadows();
    const SMaterialGL sun = ViewColours().Lookup("日光");
    const SMaterialGL shade = ViewColours().Lookup("阴影");
    for (const auto& g : m_groups)
      g->DrawWithShadows(m_sunDir, sun, shade);
  } else {
    if (m_groundVisible) {
      GroundMaterial().Setup();
      DrawGround();
    }
    for (const auto& g : m_groups)
      g->Draw(model, perspective ? 3 : 0);
  }
  if (m_picked) {
    glPushMatrix();
    GLdouble m[16];
    ColumnOrder(model, m);
    glMultMatrixd(m);
    m_picked->Highlight();
    glPopMatrix();
  }
  glFlush();
}

void CEmulateCtrl::OnPaint() {
  if (m_painting || !m_context.IsValid())
    return;
  // A paint caused from inside this view's paint is skipped; the mark goes with the paint however it ends.
  m_painting = true;
  struct PaintMark {
    bool& painting;
    ~PaintMark() { painting = false; }
  } mark{m_painting};
  CBitmap picture;
  bool drawn = false;
  {
    CGlMakeCurrent current(m_context);
    if (current.IsCurrent()) {
      DrawScene();
      drawn = m_context.ReadColor(picture);
    }
  }
  // The window shows the picture: the paint copies it onto the window's context.
  if (drawn) {
    CPaintDC dc(this);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&picture);
    dc.BitBlt(0, 0, picture.Width(), picture.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
  }
}

bool CEmulateCtrl::RenderPicture(CBitmap& out) {
  if (!m_context.IsValid())
    return false;
  OnPaint();
  CGlMakeCurrent current(m_context);
  return current.IsCurrent() && m_context.ReadColor(out);
}

bool CEmulateCtrl::ChooseHit(const std::vector<unsigned>& buffer, int hits,
                             const std::vector<std::unique_ptr<CGeomGroup>>& groups, int& group, int& entity) {
  if (hits == 0)
    return false;
  int count = hits < 0 ? kMaxHitRecords : std::min(hits, kMaxHitRecords);
  count = std::min<int>(count, static_cast<int>(buffer.size() / 5));
  if (count <= 0)
    return false;
  auto groupAt = [&](unsigned index) -> const CGeomGroup* {
    return index < groups.size() ? groups[index].get() : nullptr;
  };
  std::size_t best = 0;
  for (int r = 1; r < count; ++r) {
    const std::size_t rec = static_cast<std::size_t>(r) * 5;
    const CGeomGroup* g = groupAt(buffer[rec + 3]);
    if (!g || g->HasFlag(kGroupUnpickable))
      continue;
    const unsigned depth = buffer[rec + 1];
    const unsigned bestDepth = buffer[best + 1];
    if (depth < bestDepth || (depth == bestDepth && g->HasFlag(kGroupTranslucent)))
      best = rec;
  }
  const CGeomGroup* g = groupAt(buffer[best + 3]);
  if (!g || !g->GetEntity(static_cast<int>(buffer[best + 4])))
    return false;
  group = static_cast<int>(buffer[best + 3]);
  entity = static_cast<int>(buffer[best + 4]);
  return true;
}

void CEmulateCtrl::OnPick(UINT flags, int x, int y) {
  m_picked = nullptr;
  m_roomPick = (flags & MK_CONTROL) != 0;
  if (m_context.IsValid()) {
    CGlMakeCurrent current(m_context);
    std::vector<GLuint> select(kSelectBufferSize, 0);
    glSelectBuffer(kSelectBufferSize, select.data());
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glRenderMode(GL_SELECT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    GlPickMatrix(x, viewport[3] - y, 1, 1, viewport);
    SetupProjection();
    glMatrixMode(GL_MODELVIEW);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LIGHTING);
    SetLights();
    glInitNames();
    glPushName(0);
    const AcGeMatrix3d model = ModelMatrix();
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
      glLoadName(static_cast<GLuint>(i));
      m_groups[i]->Draw(model, 3);
    }
    const int hits = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    std::vector<unsigned> buffer(select.begin(), select.end());
    int group = 0, entity = 0;
    if (ChooseHit(buffer, hits, m_groups, group, entity))
      m_picked = m_groups[static_cast<std::size_t>(group)]->GetEntity(entity);
  }
  if (!m_picked)
    ShowViewMenu();
  if (CWnd* parent = GetParent())
    parent->PostMessage(kPickedMessage, 0, 0);
  Invalidate(false);
}

void CEmulateCtrl::ShowViewMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kSavePictureCommand, "保存图片(&S)");
  CPoint at;
  GetCursorPos(&at);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CEmulateCtrl::SetSunDirection(const XPoint& direction) {
  XPoint d = direction;
  if (!d.Normalize())
    return;
  bool same = false;
  {
    XPushPrec tolerance(0.0001, -1);
    same = d == m_sunDir;
  }
  if (same && m_shadowsValid)
    return;
  m_sunDir = d;
  if (!m_shadowsOn)
    return;
  for (const auto& g : m_groups) {
    if (!m_receiversPrepared)
      g->PrepareShadowReceivers(m_groups);
    g->UpdateShadowCasters(m_sunDir);
  }
  m_receiversPrepared = true;
  m_shadowsValid = true;
}

void CEmulateCtrl::SetShadows(bool on) {
  m_shadowsOn = on;
  if (on) {
    m_shadowsValid = false;
    SetSunDirection(m_sunDir);
  }
}

void CEmulateCtrl::InvalidateShadows() {
  m_shadowsValid = false;
  m_receiversPrepared = false;
}

void CEmulateCtrl::SetKeyVisible(int key, bool visible, bool redraw) {
  if (key == kGroundKey)
    m_groundVisible = visible;
  else
    for (const auto& g : m_groups)
      g->SetKeyVisible(key, visible);
  if (redraw)
    Invalidate(false);
}

void CEmulateCtrl::ShowKeys(const std::vector<int>& keys, bool redraw) {
  m_groundVisible = std::find(keys.begin(), keys.end(), kGroundKey) != keys.end();
  for (const auto& g : m_groups)
    g->ShowKeys(keys);
  if (redraw)
    Invalidate(false);
}

void CEmulateCtrl::ShowOnlyKey(int key, bool redraw) {
  m_groundVisible = false;
  for (const auto& g : m_groups)
    g->ShowOnlyKey(key);
  if (redraw)
    Invalidate(false);
}

const XList<SObjectTipEx>& CEmulateCtrl::GetShownTips() const {
  if (m_picked)
    return m_roomPick ? m_picked->m_roomTips : m_picked->m_elementTips;
  return m_buildingTips;
}

CGeomGroup& CEmulateCtrl::AddGroup(std::unique_ptr<CGeomGroup> group) {
  CGeomGroup& g = *group;
  m_groups.push_back(std::move(group));
  for (const auto& e : g.m_entities)
    for (const auto& f : e->m_faces)
      for (int i = 0; i < f->CornerCount(); ++i) {
        const XPoint& p = (*f)[i];
        if (!m_hasExtents) {
          m_extMin = m_extMax = AcGePoint3d(p.x, p.y, p.z);
          m_hasExtents = true;
        }
        m_extMin.set(std::min(m_extMin.x, p.x), std::min(m_extMin.y, p.y), std::min(m_extMin.z, p.z));
        m_extMax.set(std::max(m_extMax.x, p.x), std::max(m_extMax.y, p.y), std::max(m_extMax.z, p.z));
      }
  PlaceGround();
  InvalidateShadows();
  return g;
}

void CEmulateCtrl::SetModelExtents(const AcGePoint3d& min, const AcGePoint3d& max) {
  // An empty scene has no extents (its minimum lies above its maximum).
  if (min.x > max.x || min.y > max.y || min.z > max.z)
    return;
  m_extMin = min;
  m_extMax = max;
  m_hasExtents = true;
  PlaceGround();
}

void CEmulateCtrl::PlaceGround() {
  const double cx = (m_extMin.x + m_extMax.x) / 2, cy = (m_extMin.y + m_extMax.y) / 2;
  const double hw = (m_extMax.x - m_extMin.x) * 100 / 2, hd = (m_extMax.y - m_extMin.y) * 100 / 2;
  m_ground[0].set(cx - hw, cy - hd, 0);
  m_ground[1].set(cx + hw, cy - hd, 0);
  m_ground[2].set(cx + hw, cy + hd, 0);
  m_ground[3].set(cx - hw, cy + hd, 0);
}

void CEmulateCtrl::ClearScene() {
  m_picked = nullptr;
  m_groups.clear();
  m_hasExtents = false;
  m_extMin = m_extMax = AcGePoint3d(0, 0, 0);
  for (AcGePoint3d& p : m_ground)
    p.set(0, 0, 0);
  InvalidateShadows();
}

bool CEmulateCtrl::WriteBitmap(const std::string& path) {
  if (!m_context.IsValid())
    return false;
  CGlMakeCurrent current(m_context);
  if (!current.IsCurrent())
    return false;
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  const int w = vp[2], h = vp[3];
  if (w < 1 || h < 1)
    return false;
  const std::size_t row = static_cast<std::size_t>(((w * 24 + 31) / 32) * 4);
  const std::size_t image = row * static_cast<std::size_t>(h);
  std::string pixels(image, '\0');
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(vp[0], vp[1], w, h, GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
  std::string file;
  file.reserve(54 + image);
  auto put16 = [&](unsigned v) {
    file.push_back(static_cast<char>(v & 0xFF));
    file.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  auto put32 = [&](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  file += "BM";
  put32(static_cast<std::uint32_t>(image + 54));
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<std::uint32_t>(w));
  put32(static_cast<std::uint32_t>(h));
  put16(1);
  put16(24);
  put32(0);
  put32(static_cast<std::uint32_t>(image));
  put32(0);
  put32(0);
  put32(0);
  put32(0);
  file += pixels;
  // The picture belongs to the project folder: a link of its name leading elsewhere is replaced by
  // the picture, never written through.
  return WriteFileAtomic(path, file, nullptr, LinkWrite::kKeepInFolder);
}

bool CEmulateCtrl::SavePicture() {
  // A view without a rendering context has no picture: writing its empty buffer would report a
  // picture that does not exist.
  if (!m_context.IsValid()) {
    AfxMessageBox("保存图片失败!");
    return false;
  }
  Invalidate(true);
  UpdateWindow();
  OnPaint();
  std::string folder;
  if (TWorkSet* ws = GetCurWorkSet())
    folder = ws->GetFilePath();
  const bool temporary = folder.empty();
  if (temporary)
    folder = GetTempFolder();
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
    folder += '/';
  const std::string path = folder + "模型观察.bmp";
  if (!WriteBitmap(path)) {
    AfxMessageBox("保存图片失败!");
    return false;
  }
  m_lastPicture = path;
  AfxMessageBox("图片已经保存到“" + path + "”。");
  if (temporary)
    g_lstFileRemove.push_back(path);
  return true;
}
