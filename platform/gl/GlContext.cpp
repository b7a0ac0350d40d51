// GlContext.cpp - off-screen contexts through Mesa's OSMesa.
#include "gl/GlContext.h"

#include "ui/CBitmap.h"

#include <GL/osmesa.h>

#include <cstring>

namespace {

OSMesaContext Ctx(void* p) { return static_cast<OSMesaContext>(p); }

} // namespace

CGlContext::CGlContext() = default;

CGlContext::~CGlContext() { Destroy(); }

bool CGlContext::Create(int width, int height) {
  if (m_ctx || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    return false;
  OSMesaContext ctx = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
  if (!ctx)
    return false;
  m_ctx = ctx;
  Resize(width, height);
  GLint depth = 0, stencil = 0;
  bool made = false;
  {
    CGlMakeCurrent current(*this);
    made = current.IsCurrent();
    if (made) {
      glGetIntegerv(GL_DEPTH_BITS, &depth);
      glGetIntegerv(GL_STENCIL_BITS, &stencil);
    }
  }
  if (!made || depth < 24 || stencil < 8) {
    Destroy();
    return false;
  }
  return true;
}

void CGlContext::Destroy() {
  if (!m_ctx)
    return;
  if (IsCurrent())
    ReleaseCurrent();
  OSMesaDestroyContext(Ctx(m_ctx));
  m_ctx = nullptr;
  m_buffer.clear();
  m_buffer.shrink_to_fit();
  m_width = m_height = 0;
}

bool CGlContext::Resize(int width, int height) {
  if (!m_ctx)
    return false;
  width = width < 1 ? 1 : width;
  height = height < 1 ? 1 : height;
  if (width > kMaxSide || height > kMaxSide)
    return false;
  if (width == m_width && height == m_height && !m_buffer.empty())
    return true;
  // A context current on the old buffer is made current on the new one before the old one goes.
  const bool current = OSMesaGetCurrentContext() == Ctx(m_ctx);
  std::vector<unsigned char> buffer(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
  m_buffer.swap(buffer);
  m_width = width;
  m_height = height;
  return current ? MakeCurrent() : true;
}

bool CGlContext::MakeCurrent() {
  if (!m_ctx)
    return false;
  return OSMesaMakeCurrent(Ctx(m_ctx), m_buffer.data(), GL_UNSIGNED_BYTE, m_width, m_height) == GL_TRUE;
}

bool CGlContext::IsCurrent() const {
  if (!m_ctx || OSMesaGetCurrentContext() != Ctx(m_ctx))
    return false;
  GLint w = 0, h = 0, format = 0;
  void* buffer = nullptr;
  return OSMesaGetColorBuffer(Ctx(m_ctx), &w, &h, &format, &buffer) && buffer == m_buffer.data();
}

void CGlContext::ReleaseCurrent() { OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0); }

bool CGlContext::ReadColor(CBitmap& out) {
  if (!IsCurrent())
    return false;
  glFinish();
  std::vector<unsigned char> rgba(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4u);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  CBitmap bmp;
  if (!bmp.CreateBitmap(m_width, m_height))
    return false;
  for (int y = 0; y < m_height; ++y) {
    const unsigned char* row = rgba.data() + static_cast<std::size_t>(m_height - 1 - y) * m_width * 4u;
    for (int x = 0; x < m_width; ++x)
      bmp.SetPixel(x, y, RGB(row[x * 4], row[x * 4 + 1], row[x * 4 + 2]));
  }
  out = std::move(bmp);
  return true;
}

bool CGlContext::ReadDepth(std::vector<float>& out) {
  if (!IsCurrent())
    return false;
  glFinish();
  std::vector<float> depth(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_width, m_height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  out.resize(depth.size());
  for (int y = 0; y < m_height; ++y)
    std::memcpy(out.data() + static_cast<std::size_t>(y) * m_width,
                depth.data() + static_cast<std::size_t>(m_height - 1 - y) * m_width, sizeof(float) * m_width);
  return true;
}

CGlMakeCurrent::CGlMakeCurrent(CGlContext& ctx) {
  OSMesaContext prev = OSMesaGetCurrentContext();
  if (prev) {
    GLint w = 0, h = 0, format = 0;
    void* buffer = nullptr;
    if (OSMesaGetColorBuffer(prev, &w, &h, &format, &buffer)) {
      m_prevCtx = prev;
      m_prevBuffer = buffer;
      m_prevWidth = w;
      m_prevHeight = h;
    }
  }
  m_ok = ctx.MakeCurrent();
}

CGlMakeCurrent::~CGlMakeCurrent() {
  if (m_prevCtx)
    OSMesaMakeCurrent(Ctx(m_prevCtx), m_prevBuffer, GL_UNSIGNED_BYTE, m_prevWidth, m_prevHeight);
  else
    CGlContext::ReleaseCurrent();
}
