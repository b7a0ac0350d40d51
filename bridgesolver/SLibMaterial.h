// SLibMaterial.h - one material of the construction library as the library module hands it over,
// and the two look-ups through that module's LISP functions.
//
// The material key of a rectangle is "id#name". The look-ups call the library module by name
// (acedInvoke) and read its reply, nine items by position: id, name (texts), conductivity
// (W/(m·K)), hatch pattern (text), vapour permeability, heat storage coefficient, density and
// specific heat (numbers, in the library's units), comment (text). A reply that
// is nil, shorter than nine items, or holds an item of another type (a number may come as an
// integer) is no answer: the look-up answers false and the record keeps what it held.
#pragma once

#include <limits>
#include <string>

class SLibMaterial {
public:
  // From a material key: the id is the part before the first "#" and the name the part after it
  // when the key holds a "#" after its first character; otherwise the whole key is the id.
  explicit SLibMaterial(const std::string& key = {});
  virtual ~SLibMaterial() = default;

  // id + "#" + name.
  std::string MakeMaterialKey() const;
  // Lets the user choose a material of the project ("GetMatFromWorkMat" with the id), starting
  // from this record's id; true when a material was chosen and is now held.
  bool QueryWorkMaterial();
  // Finds this id and name among the current working set's materials ("GetMatFromCurMatLib" with
  // the key); true when found, with its current values held.
  bool QueryCurLibMaterial();

  std::string m_sId;
  std::string m_sName;
  std::string m_sPattern;
  std::string m_sComment;
  // Set by a look-up that answers true; not a number before.
  double m_dConductivity = std::numeric_limits<double>::quiet_NaN();
  double m_dHumiConduct = std::numeric_limits<double>::quiet_NaN();
  double m_dHeatStore = std::numeric_limits<double>::quiet_NaN();
  double m_dDensity = std::numeric_limits<double>::quiet_NaN();
  double m_dSpecificHeat = std::numeric_limits<double>::quiet_NaN();

private:
  // Calls the function with one text argument and takes the reply; false for no usable reply.
  bool Invoke(const char* function, const std::string& argument);
};
