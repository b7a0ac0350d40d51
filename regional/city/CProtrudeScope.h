// CProtrudeScope.h - the rule's bay-window protrusion length for the time of an anti-heat table.
#pragma once

class CReportRule;

// Saves the applied standard's "凸出长度" and, when the rule has an "AntiHot" item of the anti-heat
// class, puts that item's protrusion length in its place; the saved value goes back at Restore() or
// at destruction, whichever comes first (so also when the table throws).
class CProtrudeScope {
public:
  explicit CProtrudeScope(const CReportRule* rule);
  ~CProtrudeScope();
  CProtrudeScope(const CProtrudeScope&) = delete;
  CProtrudeScope& operator=(const CProtrudeScope&) = delete;

  void Restore();
  // Whether the rule's value replaced the standard's.
  bool IsReplaced() const { return m_bReplaced; }

private:
  double m_dSaved = 0.0;
  bool m_bReplaced = false;
  bool m_bRestored = false;
};
