// CGsPreviewCtrl.h - a preview window that shows drawing objects through a graphics-system view.
//
// The owner clears the preview (clearAll), makes a fresh view and model (init), gives the view its
// camera and adds the objects to show as drawables (AcGsView.h), then invalidates the window. The
// view keeps the camera and the drawables for whoever checks them, and a
// paint of the window draws on its device context (which records it, CDC.h) the background and the
// lines and polyline outlines of each drawable that is a block, seen through the camera's parallel
// projection and coloured by their colour index; texts and hatch fills are not drawn. The picture of
// the view in a render mode (faces, curves and hatches through OpenGL) comes from RenderPicture.
#pragma once

#include "cad/AcGsView.h"
#include "ui/CWnd.h"

#include "base/CObject.h"

#include <memory>

class CBitmap;

class CGsPreviewCtrl : public CWnd {
  DECLARE_DYNAMIC(CGsPreviewCtrl)

public:
  // `flags`: kept for the owner (6 for a preview of drawing objects); it changes nothing here.
  explicit CGsPreviewCtrl(int flags = 0);
  ~CGsPreviewCtrl() override;

  int GetFlags() const { return m_flags; }
  // Drops the view and the model with everything they showed.
  void clearAll();
  // Makes a new view with the default camera (looking down the z axis at the origin, a field of one
  // unit), and a new model when `withModel` is true or there is none. True.
  bool init(bool withModel);
  // The view and the model; null before init and after clearAll.
  AcGsView* getView() const { return m_view.get(); }
  AcGsModel* getModel() const { return m_model.get(); }

  // The paint background.
  static constexpr COLORREF kBackground = RGB(0, 0, 0);

  // How the view's blocks are rendered into the picture (GsViewRender.h: 0 2D wireframe ... 7
  // smooth shaded with edges); values outside 0..7 are refused.
  bool setRenderMode(int mode);
  int renderMode() const { return m_renderMode; }
  // The view rendered off-screen at the size of the client area; false without a view or when no
  // rendering context can be made.
  bool RenderPicture(CBitmap& out) const;

protected:
  void OnPaint() override;

private:
  int m_flags;
  int m_renderMode = 0;
  std::unique_ptr<AcGsView> m_view;
  std::unique_ptr<AcGsModel> m_model;
};
