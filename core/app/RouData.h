// RouData.h - the reflective-coating table of the installation: its rows in memory, the reader,
// the look-up by name, and the commands that encipher and decipher the table file.
//
// The table "newSTRUCTLIB\反射隔热涂料\ρ.txt" is stored enciphered (MapCodeFile) as "ρ.txt.target";
// "ρ.txt.source" is the plain form that JMGRTL enciphers. The deciphered text is code page 936, one
// row a line, fields separated by commas:
//   type,property,colour,rho                                  a typical surface
//   type,property,colour,rho,maker,link,file[,region]         a maker's coating
// A line starting with "//" is a comment. Lines with another number of fields, and lines whose rho
// is not a number, are skipped: a coefficient is never made up.
#pragma once

#include "foundation/CRouRow.h"

#include <string>
#include <vector>

// The rows of the last successful read, in file order; empty before the first.
extern std::vector<CRouRow> g_RouRows;

// The plain table's path under the installation folder.
void GetRouDataPath(std::string& path);
// The row's name: type + "-" + property + "-" + colour.
void GetRouRowKey(const CRouRow& row, std::string& key);

// Reads the enciphered table (`path` + ".target"; the default table when `path` is null) into
// g_RouRows through a private temporary file, which is removed on every path. True when at least
// one row was read. A missing or undecipherable table answers false and keeps the rows read before;
// a table without a valid row empties them and answers false.
bool read_rou_data(const char* path = nullptr);

// 1 when a row of the last read has exactly this name (case-sensitive) and a rho within
// kTolSameValue of `rou`, else 0.
int HasRouRow(const std::string& name, double rou);

// The commands: JMGRTL enciphers "ρ.txt.source" into "ρ.txt.target", JMFSGRTL enciphers the plain
// table into "ρ.txt.target", FJMFSGRTL deciphers "ρ.txt.target" into the plain table.
void JMGRTL();
void JMFSGRTL();
void FJMFSGRTL();
