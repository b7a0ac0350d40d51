// DrawingTables.cpp - drawing tables of the program's look, placed with the pointer.
#include "foundation/DrawingTables.h"

#include "foundation/CSheetJig.h"

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbConfig.h"
#include "draftkernel/TDbSheet.h"
#include "draftkernel/TDbText.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbTextStyleTableRecord.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"

#include "base/StrFormat.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kStandardTextStyle = 7;
// A paper-space scale this small is no scale: the variable was never set.
constexpr double kMinPaperScale = 1e-6;
// The note above a placed table: its text height and its gap above the table (paper mm).
constexpr double kNoteHeight = 3.5;
constexpr double kNoteGap = 1.5;

bool IntVar(const char* name, int& value) {
  resbuf rb{};
  if (acedGetVar(name, &rb) != RTNORM)
    return false;
  if (rb.restype == RTSHORT) {
    value = rb.resval.rint;
    return true;
  }
  if (rb.restype == RTLONG) {
    value = static_cast<int>(rb.resval.rlong);
    return true;
  }
  if (rb.restype == RTSTR)
    std::free(rb.resval.rstring);
  return false;
}

bool RealVar(const char* name, double& value) {
  resbuf rb{};
  if (acedGetVar(name, &rb) != RTNORM)
    return false;
  if (rb.restype == RTREAL) {
    value = rb.resval.rreal;
    return true;
  }
  if (rb.restype == RTSTR)
    std::free(rb.resval.rstring);
  return false;
}

std::string StandardTextStyleName() {
  std::string name;
  AcDbTextStyleTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, InitTextStyle(kStandardTextStyle), AcDb::kForRead) == Acad::eOk) {
    name = rec->name();
    rec->close();
  }
  return name;
}

} // namespace

bool InitQelTable(TDbSheet& sheet, int rows, int cols, const char* title) {
  if (sheet.InitSheet(rows, cols, 8.0, 20.0) != Acad::eOk)
    return false;
  // The style is named by its kind; the drawing gets it when the table is placed (PlaceDbSheet), so
  // a table only shown leaves the drawing as it was.
  SGridStyle style;
  style.m_nColor = 255;
  style.m_nLineType = 1;
  style.m_nAlign = 2;
  style.m_nTextStyle = kStandardTextStyle;
  style.m_nFlag = 0;
  style.m_dMargin = 0.2;
  style.m_dTextHeight = 3.5;
  sheet.SetGridStyle(style);
  sheet.SetColHead(0);
  STabCell cell = sheet.GetTextCell();
  cell.SetText(StrFormat("%d", 256));
  sheet.SetTextCell(cell);
  const bool hasTitle = title != nullptr && *title != '\0';
  sheet.SetTitleFlag(hasTitle);
  if (hasTitle)
    sheet.SetTitle(title);
  return true;
}

double DrawingOutputScale() {
  int tileMode = 1, cvport = 2;
  if (IntVar("TILEMODE", tileMode) && IntVar("CVPORT", cvport) && tileMode == 0 && cvport == 1) {
    double scale = 1.0;
    if (!archSet.m_sScaleVar.empty() && RealVar(archSet.m_sScaleVar.c_str(), scale))
      return scale < kMinPaperScale ? 1.0 : scale;
    return 1.0;
  }
  double scale = 0.0;
  if (std::unique_ptr<TDbConfig> config = GetDwgGlobal(nullptr, 0); config && config->GetScale(scale))
    return scale;
  return archSet.m_dDefaultScale;
}

int PlaceDbSheet(TDbSheet* sheet, const char* title, int deleteOnCancel) {
  // A table already in a drawing is not placed again (nor deleted: the drawing owns it).
  if (sheet == nullptr || sheet->isDatabaseResident())
    return RTERROR;
  CSheetJig jig(sheet->CalTabWidth(0), sheet->CalTabHeight(1, 1, 0));
  int rc = jig.DoIt("\n指定数据表插入点:");
  if (rc == RTNORM) {
    XPoint at = jig.GetInsertPt();
    at.z = 0.0;
    sheet->SetInsertPoint(at);
    InitTextStyle(kStandardTextStyle);
    if (AddToCurrentSpace(sheet).isNull())
      rc = RTERROR;
  }
  if (rc != RTNORM) {
    if (deleteOnCancel)
      delete sheet;
    return rc;
  }
  if (title != nullptr && *title != '\0') {
    // The note is 3.5 paper mm high and stands 1.5 paper mm above the table: both in drawing units
    // at the drawing's output scale, as the table's own texts are.
    const double scale = DrawingOutputScale();
    auto* text = new TDbText();
    text->SetStyleName(StandardTextStyleName());
    text->SetHeight(kNoteHeight * scale);
    text->SetText(title);
    const XPoint at = jig.GetInsertPt();
    text->SetPosition(XPoint(at.x, at.y + kNoteGap * scale, 0.0));
    if (AddToCurrentSpace(text).isNull())
      delete text;
  }
  return RTNORM;
}
