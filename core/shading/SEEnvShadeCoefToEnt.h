// SEEnvShadeCoefToEnt.h - carries the environment shading coefficients of the model's exterior
// windows back into the drawing: one text per window entity, by storey and orientation class,
// stored in the entity's window record (CPrWindow::SetEnvShadeCo).
//
// The text: the storeys in order, separated by "|", each prefixed "%d层:" when the entity has more
// than one storey; within a storey the orientation classes in order, separated by ";" and written
// "%s:%.3g" inside "(" and ")" when there is more than one, else the bare "%.3g". A class's value is
// the area-weighted mean of its windows' coefficients (0 for a total area not above 1e-6), written
// "－" when a window's coefficient is unknown (it reads back as unknown, SEWindow). Classes
// are named 东 南 西 北 上 下 (0 to 5); another class number is written as the number itself.
#pragma once

#include "model/CBldgScanner.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class SEBuilding;
class SEEnvShadeCoefToEnt;

// Collects (area, coefficient) of every exterior window that the filter takes, by handle text,
// storey number and orientation class.
class CEnvShadeCoefCollector : public CBldgScanner {
public:
  using Pairs = std::vector<std::pair<float, float>>; // (area m², coefficient)
  using ClassMap = std::map<int, Pairs>;
  using StoreyMap = std::map<int, ClassMap>;
  using HandleMap = std::map<std::string, StoreyMap>;

  explicit CEnvShadeCoefCollector(const SEEnvShadeCoefToEnt& owner) : m_owner(owner) {}
  R OnWindowBegin(SEWindow& window) override;

  const HandleMap& GetMap() const { return m_map; }
  // The text of one entity's entries.
  static std::string FormatText(const StoreyMap& storeys);

private:
  const SEEnvShadeCoefToEnt& m_owner;
  HandleMap m_map;
};

class SEEnvShadeCoefToEnt {
public:
  // The building and the handle text of the one window entity to treat (null or empty: all).
  explicit SEEnvShadeCoefToEnt(SEBuilding& building, const char* handle = nullptr);
  SEEnvShadeCoefToEnt(const SEEnvShadeCoefToEnt& other) = default;
  SEEnvShadeCoefToEnt& operator=(const SEEnvShadeCoefToEnt&) = delete;
  ~SEEnvShadeCoefToEnt() = default;

  // Scans the building, writes each entity's text into its window record (entities of the working
  // drawing found by handle; those not found or not opened are passed over) and, when exactly one
  // entity was treated, prints "\n 遮阳系数：", the text and "\n".
  void DoIt();

  SEBuilding& GetBuilding() const { return m_building; }
  const std::string& GetFilter() const { return m_sFilter; }

private:
  SEBuilding& m_building;
  std::string m_sFilter;
};
