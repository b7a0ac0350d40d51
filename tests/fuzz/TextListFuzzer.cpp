// TextListFuzzer.cpp - the hand-edited text lists of the installation, every input tried as each:
// the standard and weather lists ("公建标准.lst"), a standard's description (".dsc", read by
// ReadCp936Lines), the loaded-city file ("LoadedCity.cfg"), the commented text files of
// CReadFileInfo in its three modes, the reference tables of TextTable, a library's "filter.txt",
// the library folder settings ("LibConfig.ini" categories), the library tree's highlight list and
// the view colours ("VeskVis.ini").
// Each reader refuses the input or reads it; what it read is used as the dialogs use it.
#include "FuzzSupport.h"

#include "CReadFileInfo.h"
#include "browsers/TextTable.h"
#include "module/CLibTreeCls.h"
#include "module/LibFolders.h"
#include "project/CDlgSelectStd.h"
#include "project/LoadedCity.h"
#include "project/StdLists.h"

#include "viewer/CVesVisSet.h"

#include <cmath>
#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  std::filesystem::create_directories(fuzz::Folder() + "newStructLib/lib1");
  // One file under every name the readers look for (each write costs far more than the reads).
  const std::string path = fuzz::WriteInput({}, "list.txt");
  std::filesystem::create_hard_link(path, fuzz::Folder() + "newStructLib/lib1/filter.txt");
  std::filesystem::create_hard_link(path, fuzz::Folder() + "newStructLib/LibConfig.ini");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Text(data, size);
  const std::string path = fuzz::WriteInput(bytes, "list.txt");

  std::vector<std::string> lines;
  for (const bool weather : {false, true}) {
    fuzz::Require(ReadStdListLines(path, weather, lines), "a list file that exists is read");
    for (const std::string& line : lines) {
      fuzz::Require(!line.empty(), "a list keeps no empty line");
      const std::vector<std::string> fields = SplitListFields(line, ',');
      fuzz::Require(!fields.empty(), "a line has at least one field");
      for (const std::string& f : fields)
        PassRegionTest(f, "北京-北京");
    }
  }
  fuzz::Require(ReadCp936Lines(path, lines), "a description file that exists is read");

  std::vector<std::string> cities;
  if (!ReadLoadedCities(path, "北京-北京", cities))
    fuzz::Require(cities.size() == 1 && cities[0] == "北京-北京", "a refused city file leaves the current city alone");
  else
    fuzz::Require(!cities.empty(), "the current city is among the cities read");

  for (const int mode : {1, 2, 3}) {
    CReadFileInfo info(path, mode);
    fuzz::Require(info.GetInfo().size() <= bytes.size() + 1, "a commented file gives one line per line");
  }

  TextTable table;
  if (ReadTextTable(path, "list.txt", 5, 4, table)) {
    fuzz::Require(table.rows.size() == table.rowLines.size(), "each table row has its line");
    for (const auto& row : table.rows)
      fuzz::Require(row.size() == 4, "a table row has the fields asked for");
  }

  std::vector<std::string> entries;
  ReadLibFilter(entries, fuzz::Folder() + "newStructLib/lib1");
  MatchLibFilter(entries, "北京", "北京");
  MatchLibFilter(entries, "", "");

  LoadLibCategories(true);
  int category = -1, position = -1;
  FindLibInCategories("用户", category, position);
  std::vector<std::string> list;
  GetLibCategory(list, "用户");

  CLibTreeCls tree;
  tree.LoadHighlight(path);
  tree.IsHighlighted("lib1");

  CVesVisSet colours;
  colours.LoadFile(path);
  for (const SMaterialGL& m : colours.Materials())
    for (const auto* rgba : {&m.m_ambient, &m.m_diffuse, &m.m_specular})
      for (const float v : *rgba)
        fuzz::Require(std::isfinite(v), "a view colour read is finite", m.m_name);
  for (const int kind : {1, 3, 503, 600})
    LookOfKind(kind, colours);
  return 0;
}
