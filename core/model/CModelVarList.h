// CModelVarList.h - a short list of named numbers: the building's cache of computed attribute values.
//
// Entries keep their insertion order; a name may occur more than once and look-ups take the first.
// An entry is of kind none (a name without value), integer or real.
#pragma once

#include <string>
#include <vector>

class CModelVarList {
public:
  enum Kind : int { kNone = 0, kInt = 1, kReal = 2 };
  struct Var {
    std::string name;
    Kind kind = kNone;
    int iValue = 0;
    double dValue = 0.0;
  };

  void AppendNone(const std::string& name) { m_vars.push_back({name, kNone, 0, 0.0}); }
  void AppendInt(const std::string& name, int v) { m_vars.push_back({name, kInt, v, 0.0}); }
  void AppendReal(const std::string& name, double v) { m_vars.push_back({name, kReal, 0, v}); }
  // The first entry of that name (byte-wise comparison), null when none.
  Var* Find(const std::string& name);
  const Var* Find(const std::string& name) const;
  int Length() const { return static_cast<int>(m_vars.size()); }

private:
  std::vector<Var> m_vars;
};
