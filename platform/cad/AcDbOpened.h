// AcDbOpened.h - an object opened from the drawing, closed when the holder goes out of scope (on
// every return path); reset() closes it earlier, release() hands the open object on.
#pragma once

#include "cad/AcDbObject.h"

#include <memory>

struct AcDbObjectCloser {
  void operator()(AcDbObject* obj) const {
    if (obj != nullptr)
      obj->close();
  }
};

template <class T>
using AcDbOpened = std::unique_ptr<T, AcDbObjectCloser>;
