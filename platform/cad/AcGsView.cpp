// AcGsView.cpp - the headless graphics view: camera and drawables as they were given.
#include "cad/AcGsView.h"

#include "cad/AcDbObject.h"
#include "cad/AcRxClass.h"

void AcGsView::setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& up,
                       double fieldWidth, double fieldHeight, Projection projection) {
  m_position = position;
  m_target = target;
  m_up = up;
  m_fieldWidth = fieldWidth;
  m_fieldHeight = fieldHeight;
  m_projection = projection;
}

bool AcGsView::add(const AcDbObject* drawable, AcGsModel* model) {
  if (drawable == nullptr || model == nullptr)
    return false;
  Drawable d;
  d.id = drawable->objectId();
  d.database = drawable->database();
  d.className = drawable->isA() ? drawable->isA()->name() : "";
  d.model = model;
  m_drawables.push_back(d);
  model->noteAdded();
  return true;
}
