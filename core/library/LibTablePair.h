// LibTablePair.h - the material table "MATERIAL.DBF" and the construction table "STRUCTURE.DBF" of
// one library folder, replaced together.
//
// The constructions name their layers' materials by id, so a renumbering of the materials changes
// both tables: a reader that saw one new and the other old would find no material for any layer.
// The new tables are written beside the old ones under staged names of their own and switched in as
// one step (FileSetReplace.h); every reader of a library table first completes a switch that a
// stopped writer left half done. The switch's journal (".LibTables.switch") may name the two tables
// alone, each with the file its writer staged; any other journal is refused and changes nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The names of the pair's tables.
inline constexpr const char* kMatTableName = "MATERIAL.DBF";
inline constexpr const char* kStructTableName = "STRUCTURE.DBF";

// The paths on disk of the pair's tables in the folder of `tablePath` (either table, Windows-style or
// not): the material table, the construction table.
std::string PairMatTable(const std::string& tablePath);
std::string PairStructTable(const std::string& tablePath);

// Completes a switch of the pair in the folder of `tablePath` that a stopped writer left; true when
// there was none or it is complete, false with the reason when it cannot be completed or its journal
// names anything but the two tables (refused: nothing changed).
bool FinishLibTablePair(const std::string& tablePath, std::string* error = nullptr);

// What a switch stopped before its journal left in the folder of `tablePath`: the staged tables its
// staging record names and the temporary files of unfinished writes of the tables, their staged
// forms and the journal. The writer removes them when it starts again (never while another process
// writes there); answers the staged files removed. A file under a staged table's name that no save
// noted is someone else's: it is kept, its name in `kept` when given.
std::vector<std::string> RemoveLibTablePairLeftovers(const std::string& tablePath, std::vector<std::string>* kept = nullptr);

// The journal of the folder of `tablePath` through which a writer switches the pair in
// (FileSetWriter): both tables staged, then committed as one step.
std::string LibTablePairJournal(const std::string& tablePath);
