// CNewLinearThermalLib.h - the ψ values of the node table drawn in the drawing, used instead of the
// standard's library under the working set's thermal method 5 (温度场法线性热桥).
//
// The node table is a drawing table (TDbSheet, "QEL_SHEET") on the layer "_SYS_HBTB"; the drawing
// must hold exactly one. Each column after the first is one bridge type, headed "name(prefix)" with
// a column-head name of CNewLTType ("外墙－楼板(L)"; an ASCII "-" counts as the full-width "－").
// Its cells, down to the first empty one, are the nodes prefix-1, prefix-2, ...; a cell holds ψ
// (W/(m·K)), optionally after "=" ("ψ=0.352"), and optionally a node whose value is subtracted
// ("0.45(W-2)").
#pragma once

#include "library/CNewLinearThermalGroup.h"

#include "foundation/XList.h"

#include <string>
#include <string_view>

class TDbSheet;

// 0: ReLoad shows its messages when the drawing has no node table or several; any other value
// keeps them quiet (callers that reload quietly set it for the reload and restore it).
extern int g_iNewLTLibErrMode;

class CNewLinearThermalLib {
public:
  // The layer and the entity of the node table.
  static constexpr const char* kLayer = "_SYS_HBTB";
  static constexpr const char* kDxfName = "QEL_SHEET";

  // The library of the current drawing.
  static CNewLinearThermalLib g_NewLTLib;

  CNewLinearThermalLib() = default;

  void Reset() { m_groups.Reset(); }
  // ReLoad unless the library holds groups.
  void Load();
  // Empties the library and reads the node table of the current drawing. True when there was
  // exactly one; none and several leave the library empty (and say so unless g_iNewLTLibErrMode).
  bool ReLoad();

  // The first group of a type; null when none.
  CNewLinearThermalGroup* FindGroup(int type) const;
  // ψ of the node of that name in the group of the type (its first node when the name matches
  // none); 0 without the group or with an empty group.
  double FindItem(int type, std::string_view indexName) const;
  // ψ of the first node of that exact name over all groups; 0 when none.
  double FindItem(std::string_view indexName) const;
  // Makes the name one of the group's (CNewLinearThermalGroup::EnsureIndexName); nothing without
  // the group.
  void EnsureIndexName(int type, std::string& indexName) const;
  bool IsEmpty() const { return m_groups.Length() == 0; }
  XList<CNewLinearThermalGroup>& GetData() { return m_groups; }
  const XList<CNewLinearThermalGroup>& GetData() const { return m_groups; }

  // A column head: after every "-" has become "－", the text before the first "(" is the name and
  // the text between it and the first ")" the prefix. False for a head without both brackets in
  // that order.
  static bool ParseHead(std::string_view head, std::string& name, std::string& prefix);
  // A cell: before a "(" the number part, and when the text holds "W" the reference node from the
  // first "W" to the end without the closing ")"s; the value is the number after the first "=" of
  // the number part (from its start without "="), read whole: 0 when the part is blank; false (value
  // 0) when it is not one number ("abc", "0.2=3", "1e999").
  static bool ParseCell(std::string_view cell, double& value, std::string& refName);

private:
  void LoadFrom(const TDbSheet& sheet);
  // Subtracts from each node with a reference the value of that node, in group and row order.
  void ManagePXLTType();

  XList<CNewLinearThermalGroup> m_groups{1};
};
