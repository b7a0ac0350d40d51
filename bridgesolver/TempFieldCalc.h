// TempFieldCalc.h - the temperature-field run of a section (JWDC): the material rectangles inside a
// window picked by the user are solved as one field; the heat flows go to the command line, and
// with the dialog's options the cell temperatures and the minimum mark to the drawing.
#pragma once

#include "draftkernel/PickSet.h"

#include "cad/AcDbObjectId.h"
#include "draftkernel/XPoint.h"

#include <string>

class CDlgTempFieldCalcPara;
class STemperatureField;
class TempFieldResult;

class TempFieldCalc {
public:
  virtual ~TempFieldCalc() = default;

  // JWDC's whole run.
  void Run();
  // The run of a result window: a new field (recalc null) asks for the window, a recalculation
  // takes the rectangles, baselines and window stored in the record. 1 with the record filled, -1
  // when the window pick was cancelled, -2 on any other failure.
  int RunForFrame(TempFieldResult& result, const CDlgTempFieldCalcPara* recalc);
  // The solved field into the record, relative to the window's lower-left corner: the first
  // region's outline and the cell samples, the grid on the cells' edges (-100 outside the
  // section), the minimum and its point. False when the window holds no region.
  static bool FillFieldResult(const PickSet& rects, const STemperatureField& field, const XPoint& lowerLeft,
                              const XPoint& upperRight, bool showTmin, TempFieldResult& result);

  // Asks for the two corners of the window; answers the host status, with the corners sorted
  // into lower-left and upper-right on RTNORM.
  static int PickFieldWindow(XPoint& lowerLeft, XPoint& upperRight);
  // Checks and solves the field and prints the heat flows; false when refused or failed (the
  // reason is then the field's error, for the caller to print after its own message).
  static bool SolveAndReport(STemperatureField& field);
  // The field's rectangles from the selection; false (with its message) when one is rotated.
  static bool CollectMaterialRects(const PickSet& rects, STemperatureField& field);
  // The cell temperatures on the result layer and, with `showTmin`, the minimum's mark.
  static void DrawFieldIntoDrawing(const STemperatureField& field, bool showTmin);
  // The result window's text of the section: cell count, heat flows, each horizontal or vertical
  // baseline's plain-part K, the flat-plate flow and Ψ. With an inside-outside difference below
  // 1 K the text says so instead of giving Ψ.
  static void CalcLinearHeatTransferText(const PickSet& baselines, const STemperatureField& field, std::string& text);
  // The node's title from the node tables: the head of the column whose cell holds material
  // rectangles inside the window (cut before "(" when the head holds "(" and ")"), with the row
  // number when rectangles lie in another row's cell of that column too; else the drawing's name.
  static void FindNodeTitle(std::string& title, const XPoint& lowerLeft, const XPoint& upperRight);
  // An anonymous block of the working drawing holding the selected entities exploded down to their
  // simplest pieces (the entities themselves stay); a null id when no block could be made.
  static AcDbObjectId MakeSnapshotBlock(const PickSet& entities);
  // Sets the rectangles' result display flag; answers the state it had.
  static bool SetResultModeFlag(bool on);
};

// The command JWDC.
void CmdJWDC();
