// SNodePicList.h - the nodes chosen for the condensation report, with their material groups, the
// entities of their drawings and their picture files; the making of those pictures.
#pragma once

#include "cad/AcDbObjectId.h"
#include "draftkernel/XPoint.h"

#include <memory>
#include <string>
#include <vector>

class CJWDCDewChkDlg;
class TDbSheet;

// The material rectangles of one material name in a node.
struct SMatRectGroup {
  std::string m_sName;
  std::vector<AcDbObjectId> m_ids;
};

// One node of the report.
struct SNodePicItem {
  SNodePicItem(std::string part, std::string node) : m_sPartName(std::move(part)), m_sNodeName(std::move(node)) {}
  std::string m_sPartName;
  std::string m_sNodeName;
  XPoint m_ptLowLeft, m_ptUpRight;
  std::vector<std::unique_ptr<SMatRectGroup>> m_groups;
  // The entities of the node's drawing.
  std::vector<AcDbObjectId> m_pickSet;
  // The picture files made for it (empty when none was made).
  std::string m_sNodePic, m_sFieldPic;

  // The group of that name, appended when new.
  SMatRectGroup& Group(const std::string& name);
};

struct SNodePicList {
  std::vector<std::unique_ptr<SNodePicItem>> m_items;
  void Clear() { m_items.clear(); }
  bool IsEmpty() const { return m_items.empty(); }
  SNodePicItem* Find(const std::string& nodeName) const;
};

// A node name made fit to stand in a file name: path separators, "..", control characters, blanks
// and the characters a file name may not hold become "_".
std::string NodePictureName(const std::string& nodeName);

// Makes the pictures of the dialog's m_lstPic in its picture folder m_strPicDir, recording every
// file in m_arrFiles: the field picture "<node>Rslt.bmp" of every node that solves, and the drawing
// "<node>Nd.bmp" of every node with entities. The linear heat-transfer display is switched on and
// the baseline and result layers off meanwhile; all three come back as they were.
void MakeReportPictures(CJWDCDewChkDlg& dlg);
// The walk over the node table that fills the items' windows, materials and pick sets and writes
// the field pictures.
void MakeNodeBitmaps(CJWDCDewChkDlg& dlg, const TDbSheet& sheet);
// Draws every item's entities, seen from above, into "<node>Nd.bmp".
void MakeNodeMetafiles(CJWDCDewChkDlg& dlg);
