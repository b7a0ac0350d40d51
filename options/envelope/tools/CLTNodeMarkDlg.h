// CLTNodeMarkDlg.h - the small window "节点标注" beside the prompts of "RQ_JDBZ": the exterior
// wall to exterior wall nodes and the exterior wall to interior wall nodes of the drawing's node
// table, which list the mark's label comes from, and whether the user places the index text.
//
// The two list positions are module-wide and start at 0 with each new window object; the text
// position choice lasts as long as the module.
#pragma once

#include "ui/CModelessDialog.h"

#include <string>
#include <vector>

class CLTNodeMarkDlg : public CModelessDialog {
public:
  static constexpr UINT IDD = 10038;
  static constexpr int IDC_CORNER_NODES = 10183; // type 3: exterior wall - exterior wall
  static constexpr int IDC_TEE_NODES = 10184;    // type 4: exterior wall - interior wall
  static constexpr int IDC_TEXT_POS = 10185;
  static constexpr int IDC_FROM_CORNER = 10186;
  static constexpr int IDC_FROM_TEE = 10187;

  // Reloads the node library; it is usable when it has a type 3 group.
  explicit CLTNodeMarkDlg(CWnd* parent = nullptr);

  bool OnInitDialog() override;
  // Reads the window into the members (when it exists).
  void ReadDialog();
  bool IsUsable() const { return m_bUsable; }
  // The node name chosen in the list the radios name; empty when that list has none.
  std::string ChosenNode() const;
  // The mark's text of the chosen node.
  std::string Label() const;

  // Which list the label comes from: 0 the type 3 nodes, 1 the type 4 nodes.
  int m_iList = 0;
  std::vector<std::string> m_corner, m_tee;

  static int s_iCorner;   // position in the type 3 list
  static int s_iTee;      // position in the type 4 list
  static bool s_bTextPos; // "指定索引文字位置"

protected:
  void DoDataExchange(CDataExchange* pDX) override;

private:
  bool m_bUsable = false;
};

// The text of a node mark: a name "A-B" gives "B/A" (split at the first "-"); a name without "-"
// gives the name followed by "/".
std::string BuildNodeLabel(const std::string& nodeName);

void EnsureNodeMarkTemplate();
