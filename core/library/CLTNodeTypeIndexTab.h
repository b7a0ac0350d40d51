// CLTNodeTypeIndexTab.h - the index pointers of the drawing, each linking the walls around it to a
// node of the node table (CNewLinearThermalLib).
//
// An index pointer (TDbSymbIndexPointer, "QEL_INDEXPOINTER") whose first text is "a/b" names the
// node b-a ("3/W" names W-3). The walls ("QEL_WALL") that cross the hexagon of half the pointer's
// size around its insertion point are the walls of that node.
#pragma once

#include "library/CLTNodeTypeIndex.h"

#include "foundation/DList.h"

#include <string>
#include <string_view>
#include <vector>

class TDbSymbIndexPointer;
class XPoint;

class CLTNodeTypeIndexTab {
public:
  // The table of the current drawing.
  static CLTNodeTypeIndexTab g_NodeIndexTab;

  CLTNodeTypeIndexTab() = default;

  void Reset() { m_items.Reset(); }
  // ReLoad unless the table holds entries.
  void Load();
  // Empties the table and reads every index pointer of the drawing, in the world coordinate system
  // and with the view restored afterwards.
  void ReLoad();
  // Adds the index pointers that cross the window of two corners (the current coordinate system,
  // mm), with object snaps off; the entries of earlier storeys stay.
  void LoadStorey(const XPoint& corner1, const XPoint& corner2);
  // The first entry whose walls hold every handle of the list; null when none.
  CLTNodeTypeIndex* FindItem(const std::vector<std::string>& handles) const;
  DList<CLTNodeTypeIndex>& GetItems() { return m_items; }
  const DList<CLTNodeTypeIndex>& GetItems() const { return m_items; }

  // The node name of a pointer text: "a/b" gives "b-a"; a text without "/" gives the text and "-".
  static std::string NodeNameOf(std::string_view text);

private:
  // Adds the entry of one pointer; false, nothing added, for no pointer, a pointer without text or
  // size, or no wall around it. With `zoom` the view is first zoomed to the pointer.
  bool LoadFrom(const TDbSymbIndexPointer* pointer, bool zoom);

  DList<CLTNodeTypeIndex> m_items{1};
};
