// WeaTableLayout.cpp - the columns of the installation's tables "WeaData.dbf" and "VaporPress.dbf".
#include "WeaTableLayout.h"

const std::vector<FieldInfo>& WeaDataFields() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> f;
    auto text = [&f](const char* name, int width = 12) { f.push_back({name, 'C', width, 0}); };
    auto number = [&f](const char* name, int width, int decimals) { f.push_back({name, 'N', width, decimals}); };
    number("编号", 8, 0);
    text("v1", 24);
    text("v2", 24);
    text("recordstyl", 10);
    for (const char* n : {"v3", "v4", "v6", "v7", "v9", "v10", "v11", "v12", "v13", "v14", "v15", "v16", "v17",
                          "v18", "v19", "v20", "v21", "v22", "v23", "v24", "v31", "v33_1", "v33_2", "v34_1",
                          "v34_2", "E", "N", "NE", "NW", "S", "SE", "SW", "W"})
      text(n);
    number("TRANSPAREN", 4, 0);
    number("hs_day", 6, 0);
    for (const char* n : {"AvgTemp", "MaxTemp", "Cold_Avg_T", "hs_Avg_T", "region", "sub_region", "hs_qh", "hs_qc"})
      text(n);
    text("Doe2File", 40);
    for (const char* n : {"Eh", "Ec", "EhEc"})
      text(n);
    number("H", 10, 1);
    text("HDD18");
    text("CDD26");
    number("AC_day", 8, 1);
    number("AC_qr", 12, 3);
    number("Bshow", 2, 0);
    number("ScaleH", 10, 4);
    number("ScaleC", 10, 4);
    number("DjSwZdFxPj", 8, 2);
    text("Doe2FileGB", 40);
    return f;
  }();
  return fields;
}

const std::vector<FieldInfo>& VaporPressFields() {
  static const std::vector<FieldInfo> fields = {{"温度", 'N', 6, 1}, {"饱和压力", 'N', 12, 5}};
  return fields;
}
