// MatLibFile.h - the material file (".mf") of the material library browser, and the renumbering
// of material ids with the id changes carried into the construction library of the same folder.
//
// A material file: a 32-bit count n, then n records of 13 archived texts each - the material's tree
// position (its categories, "\"-joined) and the twelve columns of the material grid.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CSGridRow;
class GridRecordFileReader;
class TMatGrid;
class TMatLib;

struct MaterialRecord {
  std::string position;
  std::array<std::string, 12> texts;
};

// Writes the rows, each with its subtree's data rows, whole or not at all. False with the reason.
bool ExportMaterialFile(const std::vector<CSGridRow*>& rows, const std::string& path, std::string& error);
// Reads every record or none: a count beyond the bytes left, a length past the end or a damaged
// text gives false, the reason and, in `held`, the count the file claimed. Of a file read whole, a
// material whose density, conductivity, specific heat, heat storage coefficient, vapour permeability
// or colour is no number or out of range is left out, its reason in `refused`.
bool ReadMaterialFile(const std::string& path, std::vector<MaterialRecord>& records, std::vector<std::string>& refused,
                      std::string& error, int& held);
// Opens a material file for an import a record at a time (ImportGridRecords of GridRecordFile.h):
// the same checks as ReadMaterialFile, the same answers, and no record held beside the file's bytes.
bool OpenMaterialFile(const std::string& path, GridRecordFileReader& file, std::vector<std::string>& refused,
                      std::string& error, int& held);
// Adds the records to the grid under their categories (made when missing); each row keeps the id
// the grid gives it. Folds the grid first and marks it modified. Returns the rows added.
int ImportMaterialRecords(TMatGrid& grid, const std::vector<MaterialRecord>& records);

// (old id, new id) pairs of a renumbering.
using IdChanges = std::vector<std::pair<std::string, std::string>>;

// Gives the material rows of the grid the ids start, start + 1, ... in tree order (depth-first)
// and returns the changes; the grid is marked modified when there are any.
IdChanges RenumberMaterialRows(TMatGrid& grid, int start);

// Rewrites the make-up of every construction of `structPath` (a "STRUCTURE.DBF") with the new
// material ids, reading the materials of `matLibPaths`, into `savePath` (a table of the same columns;
// empty: `structPath` itself). A make-up part without exactly three fields
// "id*thickness*coefficient" is kept as it stands and its construction named on the command line.
// False, with nothing written, when a library cannot be read or the table cannot be written.
bool CarryIdChanges(const IdChanges& changes, const std::vector<std::string>& matLibPaths, const std::string& structPath,
                    const std::string& savePath = {});

// A renumbering save: checks that both the construction table and the material table (of one
// folder) can be written, writes the constructions with the new ids and `matLib` beside them and
// switches both in as one step (LibTablePair.h), so that no reader sees one table renumbered and the
// other not. True when both were switched in; on false the old pair stays, or a stop during the
// switch is completed by the next reader. What a save stopped before its switch left beside the
// tables is removed first (said on the command line). `afterStep` (tests stop there): -2 once the
// new construction table is written, -1 once the new material table is, then ReplaceFileSet's.
bool SaveRenumberedPair(const IdChanges& changes, const std::vector<std::string>& matLibPaths,
                        const std::string& structPath, TMatLib& matLib, const std::string& matPath,
                        const std::function<void(int step)>& afterStep = {});
