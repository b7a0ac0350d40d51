// CAutoClearRouExtR.h - a scope guard that takes the extra resistances given by absorptance out of
// the current working set's constructions for the duration of a calculation and puts them back.
#pragma once

#include <string>

class CAutoClearRouExtR {
public:
  // With `automatic` the resistances are cleared now and restored when the guard ends.
  explicit CAutoClearRouExtR(bool automatic = true);
  CAutoClearRouExtR(const CAutoClearRouExtR&) = default;
  CAutoClearRouExtR& operator=(const CAutoClearRouExtR&) = default;
  ~CAutoClearRouExtR();

  // Keeps the constructions' extra data as XML, then drops every absorptance-given resistance.
  // False (nothing changed) when no working set is current.
  bool ClearRouExtR();
  // Gives the kept extra data back to the current working set's constructions; false when the
  // kept text holds no "Root" or no working set is current.
  bool RestoreRouExtR();

  bool IsCleared() const { return m_bCleared; }
  const std::string& SavedXml() const { return m_sSavedXml; }

private:
  bool m_bCleared = false;
  bool m_bAuto = true;
  std::string m_sSavedXml;
};
