// CoreReactors.h - EnergyModel follows the host's documents: activation, closing and saving.
//
// The document reactor makes the activated drawing's working set current and reloads what depends
// on it (the standard, the outdoor-climate table, the linear thermal-bridge set, the constructions'
// K and D, the rooms' drawing; the construction ids of copied groups on the drawing when opening
// the project added the balcony partition group), also when the user merely switches between two
// drawings of one project; it releases the working set of a closing drawing. The editor reactor
// writes the working set after a drawing was saved. Both are added at start-up and removed at
// unload.
#pragma once

#include "cad/AcApDocManagerReactor.h"
#include "cad/AcEditorReactor.h"

class AcDbDatabase;
class TWorkSet;

class CCoreDocReactor : public AcApDocManagerReactor {
public:
  void documentToBeDestroyed(AcApDocument* doc) override;
  void documentActivated(AcApDocument* doc) override;
};

class CCoreEditorReactor : public AcEditorReactor {
public:
  // A save as a drawing (".dwg" or this host's ".dwx", in any case) first synchronises the walls
  // and openings of model space (SyncWallOpeningData), then writes the drawing's working set; any
  // other save (an exchange format, a template) changes nothing here. A save that failed never
  // reaches here.
  void saveComplete(AcDbDatabase* db, const char* fileName) override;
};

extern CCoreDocReactor g_CoreDocReactor;
extern CCoreEditorReactor g_CoreEditorReactor;

// Start-up: the document reactor to the document manager, the editor reactor to the editor, and the
// setting groups' walk over the open projects.
void AddCoreReactors();
// Unload: the reactors and the walk removed, then every working set freed.
void RemoveCoreReactors();

// The reloads that follow an activation, for the working set now current: the standard of the
// working set ("SYS\STD\", with the label overlay of "SYS\STE\" in label mode) into the applied
// standard, or the default standard when its file is missing; then the outdoor-climate table, the
// project's climate record and the linear thermal-bridge set from it; bit 16 of the standard's
// extended flags under thermal method 5; the fixed room types (g_FixedTypes) and the working set's
// copies of them; the K and D of the working set's constructions.
void ReloadForWorkSet(TWorkSet& ws);
// True when a saved file is a drawing (".dwg" or ".dwx", any case).
bool IsDrawingFileName(const char* fileName);
// Every wall ("QEL_WALL") and opening ("QEL_OPENING") of the drawing's model space opened for
// write and synchronised (TDbWall/TDbOpening::SynchronizeVeskData); how many were. An entity that
// cannot be opened for write is skipped. Other entities and paper space are not touched.
int SyncWallOpeningData(AcDbDatabase* db);
// Asks for every room ("QEL_SPACE") of the drawing to be drawn again; how many were asked.
int QueueSpacesForRegen(AcDbDatabase* db);
