// CRouRow.h - one row of the reflective-coating table: a typical outer surface or a maker's coating
// with its solar absorption coefficient.
//
// Rows without a maker are typical surfaces (surface layer type, surface property, surface colour);
// the others are makers' coatings (coating name, description, colour or remark) with the maker's
// link. The table is read by the application shell (read_rou_data); the absorption coefficient
// picker reads the rows through the foundation's context.
#pragma once

#include <string>

struct CRouRow {
  std::string m_sType;     // surface layer type, or the coating's name
  std::string m_sProperty; // surface property, or the coating's description
  std::string m_sColor;    // surface colour
  double m_dRou = 0.0;     // solar absorption coefficient rho (dimensionless, 0..1)
  std::string m_sMaker;    // the maker (the link's text); empty for typical surfaces
  std::string m_sLink;     // the maker's web address
  std::string m_sFile;     // a description document, looked for beside the table, then in "sys\"
  std::string m_sRegion;   // where the coating may be used: empty or "全国" for everywhere
};
