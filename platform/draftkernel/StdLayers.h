// StdLayers.h - standard layers by key, and the program's text styles.
//
// Drawings put each kind of entity on a standard layer named by a key such as "建筑-墙" (walls)
// or "建筑-门窗-天窗" (skylights). The layer name of a key is the key itself unless the table of
// standard layers renames it; each key has a standard colour. The table is the built-in one
// below; SetStdLayerName renames a key for the rest of the program (a settings file may do so).
//
// Text style kinds: 7 the program's standard style "QEL_STANDARD" (height 0, width factor 0.7,
// font "txt.shx" with big font "hztxt.shx"), 8 the label style "QEL_LABEL" (width factor 1.0,
// same fonts). Any other kind gives the database's current style.
#pragma once

#include "cad/AcDbObjectId.h"

#include <string>

class AcDbDatabase;

// The layer name of a standard layer key. flag 1: an unknown key names a layer of its own text;
// flag 0: an unknown key gives an empty name.
std::string LayerKey2Name(const std::string& key, int flag = 1);
// The standard colour index of a key (7 for unknown keys).
int StdLayerColor(const std::string& key);
// Renames a key's layer (empty name restores the default).
void SetStdLayerName(const std::string& key, const std::string& name);
// Makes sure the key's layer exists in the database (the working one for null), with its standard
// colour when it is created, and returns its id; null when the name is empty or no database.
// flag is passed to LayerKey2Name.
AcDbObjectId InitStdLayer(const std::string& key, int flag = 1, AcDbDatabase* db = nullptr);
// Layer state bits (AssureLayer, and the state words of the modules that read layers back).
constexpr int kLayerOn = 1;
constexpr int kLayerOff = 2;
constexpr int kLayerThawed = 4;
constexpr int kLayerFrozen = 8;
constexpr int kLayerUnlocked = 16;
constexpr int kLayerLocked = 32;
// Makes sure the layer `name` exists in the database (the working one for null), creating it with
// the standard colour of that name taken as a key, and gives it the state of `state`: 1 on, 2 off,
// 4 thawed, 8 frozen, 16 unlocked, 32 locked (when both of a pair are given the first wins; a pair
// left out keeps the layer's own state). Returns its id; null for an empty name or no database.
AcDbObjectId AssureLayer(const std::string& name, int state, AcDbDatabase* db = nullptr);
// The layer of that name in the database, or a null id.
AcDbObjectId GetLayerIdFromString(const std::string& name, AcDbDatabase* db = nullptr);
// The text style of that name in the database (the working one for null), or a null id when it has
// none (no fall-back to the current style).
AcDbObjectId GetTextStyleId(const std::string& name, AcDbDatabase* db = nullptr);
// Makes sure the text style of the kind exists and returns its id (see the file comment).
AcDbObjectId InitTextStyle(int kind, AcDbDatabase* db = nullptr);

// The on/off mode of a layer (of the working database for null): whether the entities on it are
// shown. 1 the layer is on (shown), 0 it is off (hidden), -1 the database has no layer of that name
// (or there is no database). Freezing and locking are other states and are neither read nor changed.
// GetLayerOnOffMode writes the mode on the command line ("\n图层 <name>: 开" or "关") and returns it.
// SetLayerOnOffMode switches the layer to the other mode (on to off, off to on), writes the new mode
// the same way and returns it. For a missing layer both write "\n图层 <name> 不存在!" and return -1.
int GetLayerOnOffMode(const std::string& layerName, AcDbDatabase* db = nullptr);
int SetLayerOnOffMode(const std::string& layerName, AcDbDatabase* db = nullptr);
