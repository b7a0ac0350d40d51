// GlContext.h - an off-screen OpenGL rendering context with its own colour, depth and stencil
// buffers (software rendering, RGBA 8 bits a channel, at least 24 depth and 8 stencil bits).
//
// A view owns one context sized to its client area and resizes it with the window. Drawing needs the
// context current on the calling thread: CGlMakeCurrent remembers the context and buffer current
// before, makes this one current and puts the previous pair back when it ends. Read-back takes the
// colour buffer (row 0 of the bitmap is the top row of the picture) or the depth buffer.
//
// OpenGL's own header comes with this one: code that draws includes "gl/GlContext.h".
#pragma once

#include <GL/gl.h>

#include <memory>
#include <vector>

class CBitmap;

class CGlContext {
public:
  CGlContext();
  ~CGlContext();
  CGlContext(const CGlContext&) = delete;
  CGlContext& operator=(const CGlContext&) = delete;

  // Makes the context with a buffer of width x height pixels (each side 1 to kMaxSide). False,
  // leaving no context, when the size is out of range or the renderer cannot make one.
  bool Create(int width, int height);
  // Frees the context and its buffer (a current context is released first).
  void Destroy();
  bool IsValid() const { return m_ctx != nullptr; }
  // Gives the buffer a new size (sides below 1 count as 1); its contents are undefined until drawn.
  // A context current on this thread stays current (on the new buffer); the current context is not
  // changed otherwise. False for no context or a size over kMaxSide.
  bool Resize(int width, int height);
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Makes the context current on this thread (without remembering the previous one); false for no
  // context.
  bool MakeCurrent();
  bool IsCurrent() const;
  // Leaves no context current.
  static void ReleaseCurrent();

  // The colour buffer as a bitmap of Width() x Height() (the context must be current, drawing is
  // finished first). False for no context or when the context is not current.
  bool ReadColor(CBitmap& out);
  // The depth buffer, row by row from the top, values 0 (near) to 1 (far).
  bool ReadDepth(std::vector<float>& out);

  static constexpr int kMaxSide = 4096;

private:
  void* m_ctx = nullptr; // the renderer's context
  std::vector<unsigned char> m_buffer;
  int m_width = 0;
  int m_height = 0;
};

// Scope of drawing with a context: remembers the current context and buffer, makes `ctx` current,
// and restores the previous pair (or none) when it ends.
class CGlMakeCurrent {
public:
  explicit CGlMakeCurrent(CGlContext& ctx);
  ~CGlMakeCurrent();
  CGlMakeCurrent(const CGlMakeCurrent&) = delete;
  CGlMakeCurrent& operator=(const CGlMakeCurrent&) = delete;
  // True when `ctx` was made current.
  bool IsCurrent() const { return m_ok; }

private:
  void* m_prevCtx = nullptr;
  void* m_prevBuffer = nullptr;
  int m_prevWidth = 0;
  int m_prevHeight = 0;
  bool m_ok = false;
};
