// FoundationContext.h - what the foundation asks of the layers above it at run time.
//
// The foundation sits below the settings and the working set, yet some of its services read them:
// angles against the project's north and the QR stamp of reports; face merging uses the building
// model's face-merging mesh; the picture and description pages write HTML pages and the absorption
// coefficient picker reads the coating table; the table services look up default constructions and
// the debug log asks whether it is switched on. They ask through this interface; the application shell installs the provider when the library loads. Asking with no
// provider installed is reported as an error (base/ContextSlot.h).
#pragma once

#include "base/ContextSlot.h"

#include "foundation/CRouRow.h"

#include "draftkernel/X3DFace.h"
#include "draftkernel/XPoly2D.h"

#include <optional>
#include <string>
#include <vector>

class AcDbEntity;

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
  // Writes lines of plain text as an HTML page at `path` (replaced whole); false when it cannot be
  // written.
  virtual bool WriteHtmlPage(const std::vector<std::string>& lines, const std::string& path) const = 0;
  // Reads the installation's reflective-coating table into `rows` (emptied first), in table order;
  // false, with `rows` empty, when the table is missing, cannot be deciphered or holds no row.
  virtual bool ReadCoatingRows(std::vector<CRouRow>& rows) const = 0;
  // The first construction of the group `kind` (an enclosure kind such as "外墙") in the current
  // working set's construction library: its identifier, or -1 when there is no working set, no
  // such group or construction, or its identifier is not a whole number.
  virtual long EnclosureDftStructId(const std::string& kind) const = 0;
  // The global switch: debug information is written to the log.
  virtual bool IsExpDebugInfo() const = 0;
  // The room type display name of the room record an entity carries (checked against the room
  // types of the current project); empty when the entity has no room record.
  virtual std::optional<std::string> RoomUsageName(const AcDbEntity* entity) const = 0;
};

// The foundation's slot (empty until the settings layer loads).
extern TContextSlot<IFoundationContext> g_FoundationContext;
