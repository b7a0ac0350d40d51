// FoundationContext.h - what the foundation asks of the layers above it at run time.
//
// The foundation sits below the settings and the working set, yet some of its services read them:
// angles against the project's north and the QR stamp of reports; face merging uses the building
// model's face-merging mesh. They ask through this
// interface; the application shell installs the provider when the library loads. Asking with no
// provider installed is reported as an error (base/ContextSlot.h).
#pragma once

#include "base/ContextSlot.h"

#include "draftkernel/X3DFace.h"
#include "draftkernel/XPoly2D.h"

#include <optional>
#include <string>
#include <vector>

class IFoundationContext {
public:
  virtual ~IFoundationContext() = default;

  // The current project's north as a drawing angle (radians, counter-clockwise from the drawing's
  // x axis); empty when no project is current.
  virtual std::optional<double> ProjectNorth() const = 0;
  // The current project's name exactly as stored; empty when no project is current.
  virtual std::string ProjectName() const = 0;
  // The global switch: reports carry the QR stamp picture.
  virtual bool IsOutputQREncodeBmp() const = 0;
  // Faces of one plane, in the plane's own coordinates (z ignored), merged by the building model's
  // face-merging mesh: the outlines of the merged faces, counter-clockwise, in face order.
  virtual std::vector<XPoly2D> MergePlaneFaces(const std::vector<X3DFace>& faces) const = 0;
};

// The foundation's slot (empty until the settings layer loads).
extern TContextSlot<IFoundationContext> g_FoundationContext;
