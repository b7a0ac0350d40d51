// AcGsView.h - the host's graphics-system view and model, headless: a view keeps its camera and the
// drawables added to it, and draws nothing.
//
// A window that previews drawing objects (a block, an entity) gives a view its camera and adds the
// objects as drawables through a model. Nothing is rendered on this host; the view records what a
// renderer would have been told, so that code that sets up a preview can be checked: the camera
// (position, target, up vector, field width and height in drawing units, projection) and, per
// drawable, the object's id, its database and its class name, in the order they were added.
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/AcGePoint3d.h"
#include "cad/AcGeVector3d.h"

#include <string>
#include <vector>

class AcDbDatabase;
class AcDbObject;

// The graphics model a view's drawables belong to (the host caches their graphics there). It keeps
// how many drawables were added through it.
class AcGsModel {
public:
  int drawableCount() const { return m_added; }
  void noteAdded() { ++m_added; }

private:
  int m_added = 0;
};

class AcGsView {
public:
  enum Projection { kParallel = 0, kPerspective = 1 };

  // One drawable as added: the object's id and database (null for an object in no database) and
  // the name of its class.
  struct Drawable {
    AcDbObjectId id;
    AcDbDatabase* database = nullptr;
    std::string className;
    AcGsModel* model = nullptr;
  };

  // The camera: looking from `position` at `target` with `up` pointing up on the screen; the field
  // is fieldWidth x fieldHeight drawing units at the target.
  void setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& up, double fieldWidth,
               double fieldHeight, Projection projection = kParallel);
  const AcGePoint3d& position() const { return m_position; }
  const AcGePoint3d& target() const { return m_target; }
  const AcGeVector3d& upVector() const { return m_up; }
  double fieldWidth() const { return m_fieldWidth; }
  double fieldHeight() const { return m_fieldHeight; }
  Projection projection() const { return m_projection; }
  bool isPerspective() const { return m_projection == kPerspective; }

  // Adds the object as a drawable of the view through the model; false for a null object or model.
  bool add(const AcDbObject* drawable, AcGsModel* model);
  // Removes every drawable; the camera stays.
  void eraseAll() { m_drawables.clear(); }
  const std::vector<Drawable>& drawables() const { return m_drawables; }
  // Times the view was asked to redraw (invalidate, update).
  void invalidate() { ++m_invalidations; }
  int invalidations() const { return m_invalidations; }

private:
  AcGePoint3d m_position{0.0, 0.0, 1.0};
  AcGePoint3d m_target;
  AcGeVector3d m_up{0.0, 1.0, 0.0};
  double m_fieldWidth = 1.0, m_fieldHeight = 1.0;
  Projection m_projection = kParallel;
  std::vector<Drawable> m_drawables;
  int m_invalidations = 0;
};
