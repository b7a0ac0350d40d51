// SOpeningFrame.h - a model object framed by an architecture entity of the drawing (a balcony, an
// opening): it answers the entity it was read from. The entity is not owned and may be null.
#pragma once

class TDbEntity;

class SOpeningFrame {
public:
  virtual ~SOpeningFrame() = default;
  virtual TDbEntity* GetEntity() = 0;
  virtual const TDbEntity* GetEntity() const = 0;
};
