// WinKSCTable.h - the co-extruded window table of the installation ("sys\挤塑节能门窗.txt"): series
// of windows, one row per glass configuration with its glass, frame and window values.
//
// File syntax: the comment rules of the reference tables (browsers/TextTable.h); a line starting
// with "[" names a series ("[" and "]" around it cut off); any other line is a row of nine fields
// (the configuration's name and the eight numbers in the order of TWinKSCRow). A row of another
// field count, and a row before the first series, is skipped with the line-number warning.
#pragma once

#include <string>
#include <vector>

struct TWinKSCRow {
  std::string name;          // the glass configuration
  double glazingRatio = 0.0; // glass share of the window area
  double glassK = 0.0;       // W/(m2.K)
  double glassSc = 0.0;
  double frameRatio = 0.0;   // frame share of the window area
  double frameK = 0.0;       // W/(m2.K)
  double avgK = 0.0;         // the window's K, W/(m2.K)
  double avgSc = 0.0;        // the window's shading coefficient
  double trans = 0.0;        // visible transmittance
};

struct TWinKSCSeries {
  std::string name;
  std::vector<TWinKSCRow> rows;
};

using TWinKSCTable = std::vector<TWinKSCSeries>;

// Reads the table from `path`; `displayName` names the file in the warnings. False (and an empty
// table) when the file cannot be read.
bool ReadWinKSCTable(const std::string& path, const std::string& displayName, TWinKSCTable& table);

// The process's table: read from the installation's file the first time it is asked for while it is
// empty, then kept. A missing file is reported on the command line and leaves the table empty, so
// that the next call reads again.
const TWinKSCTable& GetWinKSCTable();
// Forgets the kept table (the next GetWinKSCTable reads the file again).
void ResetWinKSCTable();
