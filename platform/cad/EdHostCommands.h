// EdHostCommands.h - the host's own commands, in the group "ACAD".
//
//   UCS    [World/Save/Restore/Delete] <World>: the document's user coordinate system; S, R and D
//          ask a name.
//   VIEW, -VIEW  [Save/Restore/Delete]: named views; each asks a name.
//   PLAN   [Current ucs/World] <Current>: looks straight down on the user or the world system.
//   ZOOM   [All/Centre/Extents/Previous/Window] <Window>: a point answer is the first corner of a
//          window; Extents and All frame the extents of the drawing's model space.
//   UNDO   [BEgin/End/Mark/Back]: undo groups are recorded, nothing is undone on this host.
//   WMFOUT file, objects: writes a plan picture of the selected objects (an SVG document, whatever
//          the file's extension); the objects are selected as at any selection prompt.
//   NEW, OPEN file, QSAVE, SAVEAS file, CLOSE: documents.
//   -INSERT name, point, X scale <1>, Y scale <X scale>, rotation in degrees <0>: a block reference
//          in model space. The name is a block of the drawing, else a drawing file, which becomes
//          a block named after the file (or is the block of that name when the drawing has one); a
//          ".dwg" name that is not on disk finds the ".dwx" file of that name. An unknown name or an
//          unreadable file fails the command and adds nothing.
//   EXPLODE objects: each selected entity is replaced by what it explodes into, in the same space.
//   PROPERTIES, -PROPERTIES: the property palette (EdPropertyPalette.h).
//   OBJEDIT, OBJTIPS: an object's edit request and its tips (EdObjectRequests.h).
// File names typed at these prompts are relative to the working folder.
// They are registered on first use of the command line and can be run from scripts and through
// acedCommand like any other command.
#pragma once

#include <functional>
#include <string>
#include <vector>

class AcDbObjectId;

void EdRegisterHostCommands();

// Undo groups begun and ended so far (UNDO BEgin / End), and the current nesting depth.
struct EdUndoRecord {
  int begun = 0;
  int ended = 0;
  int marks = 0;
  int depth = 0;
};
const EdUndoRecord& EdUndoLog();
void EdResetUndoLog();

// Writes a picture of the selected entities to a file. The default draws them as an SVG plan
// picture (EdSvgPicture.h); null restores it.
using EdPictureExporter = std::function<bool(const std::string& path, const std::vector<AcDbObjectId>& ids,
                                             std::string& error)>;
EdPictureExporter EdSetPictureExporter(EdPictureExporter exporter);

// The drawing's extents for ZOOM Extents / All (world coordinates, mm); false when unknown. The
// default takes them from the model space of the working drawing; null restores it.
using EdExtentsProvider = std::function<bool(double minPt[3], double maxPt[3])>;
EdExtentsProvider EdSetExtentsProvider(EdExtentsProvider provider);
