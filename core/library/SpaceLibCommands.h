// SpaceLibCommands.h - the command handlers on space libraries: "AddSp" packs the ".sp" files of a
// folder into a space library file, "ExpSp" unpacks every item of one into a folder.
#pragma once

struct ArxCommandTable;

// "AddSp": asks for the library file (".spb") and the folder, then adds every "*.sp" file of the
// folder under its name without extension. Files that cannot be added are named on the command line.
void AddSpaceLibCmd();
// "ExpSp": asks for the library file and the folder, then writes every item as name + ".SP" into
// the folder. An item whose name would leave the folder (a separator, "..") is refused with a message;
// so is an item that cannot be written.
void ExportSpaceLibCmd();

// The two entries {name, handler, flags 0} for EnergyModel's command table, and their count.
const ArxCommandTable* GetSpaceLibCommands(int& count);
