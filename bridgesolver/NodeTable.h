// NodeTable.h - the table of thermal-bridge nodes (command CJDB) and inserting a drawing as a block.
//
// A node table is a drawing table ("QEL_SHEET") on the layer "_SYS_HBTB" whose columns are the
// kinds of linear thermal-bridge junction; the user draws each junction's section in a cell. Row 0
// of the table holds the column heads, so the first row of nodes is table row 1.
#pragma once

#include "ui/CDialog.h"

#include "cad/AcDbObjectId.h"
#include "draftkernel/XPoint.h"

#include <string>

constexpr const char* kNodeTableLayer = "_SYS_HBTB";
constexpr const char* kNodeTableTitle = "线性热桥节点表";
// The template drawing under the installation root.
constexpr const char* kNodeTableTemplate = "sys\\节点表\\节点表-模板.dwg";
// Head texts of the nine columns of an empty table.
extern const char* const kNodeTableHeads[9];

// "节点表参数": empty table (0) or the template's (1). The choice lasts until the module unloads.
class CDlgNodeTablePara : public CDialog {
public:
  enum { IDD = 3008 };
  static constexpr int IDC_EMPTY = 3070;
  static constexpr int IDC_TEMPLATE = 3071;

  explicit CDlgNodeTablePara(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  int DoModal() override;

  static int m_nKind;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// A path split into drive ("C:" or empty), folder (with its trailing separator), file name without
// extension, and extension (with its dot). Both separators count.
struct SSplitPath {
  std::string drive, dir, fname, ext;
};
SSplitPath SplitPath(const std::string& path);

// Inserts a drawing file as a block reference through the host's "-INSERT" (the drawing's block of
// the file's name when it has one, else the file) at a world point with a scale and rotation
// (degrees), and with `explode` explodes the new reference. `id` is the inserted reference; false,
// with a message and nothing exploded, when the insertion made no new reference of that block.
bool InsertDrawingBlock(AcDbObjectId& id, const std::string& path, const XPoint& at, double scale,
                        double rotation, bool explode);

// The command CJDB.
void CmdCJDB();
// The two ways of placing a table at a world point: true when a table was placed.
bool PlaceEmptyNodeTable(const XPoint& at);
bool PlaceTemplateNodeTable(const XPoint& at);
