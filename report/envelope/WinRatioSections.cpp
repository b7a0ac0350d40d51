// WinRatioSections.cpp - the dispatch entries of the window-to-wall ratio sections.
#include "envelope/WinRatioSections.h"

#include "envelope/CApartmentWinRatioReport.h"
#include "envelope/CMaxWinRatioReport.h"
#include "envelope/COriOpenAreaRatioReport.h"
#include "envelope/CSpaceWinRatioReport.h"
#include "envelope/CWinRatioDepartReport.h"
#include "envelope/CWinRatioReport.h"
#include "envelope/CWinRatioRoomReport.h"

#include "rules/items/CApartmentWinRatioItm.h"
#include "rules/items/CAptOriWinRtRptItm.h"
#include "rules/items/CRWinRatioDepartItem.h"
#include "rules/items/CRWinRatioRoomItem.h"

// The writer takes the plain item, so no class test is needed. It lives on the stack for this call
// only and works through the report it is given.
void WriteWinRatioSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CWinRatioReport writer(&report);
  writer.Write(item, rows, depth);
}

void WriteWinRatioRoomSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  // The pointer form of dynamic_cast gives null on a class mismatch instead of throwing, which is
  // what leads to the fallback. The name passed there tells which writer was meant.
  if (auto* room = dynamic_cast<CRWinRatioRoomItem*>(&item))
    CWinRatioRoomReport(&report).Write(*room, rows, depth);
  else
    report.WriteMissingSection(item, rows, "CWinRatioRoomReport");
}

// The depth is ignored, since this writer's Write takes only the item and the rows.
void WriteMaxWinRatioSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int /*depth*/) {
  CMaxWinRatioReport(&report).Write(item, rows);
}

// Needs its own item class, as the room section does, but passes no depth on.
void WriteWinRatioDepartSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int /*depth*/) {
  if (auto* depart = dynamic_cast<CRWinRatioDepartItem*>(&item))
    CWinRatioDepartReport(&report).Write(*depart, rows);
  else
    report.WriteMissingSection(item, rows, "CWinRatioDepartReport");
}

// Passes the base item straight on, so there is no fallback path here.
void WriteOriOpenAreaRatioSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  COriOpenAreaRatioReport(&report).Write(item, rows, depth);
}

void WriteGrdFloor1GlsWinRatioSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  CGrdFloor1GlsWinRatioReport(&report).Write(item, rows, depth);
}

void WriteSpaceWinRatioSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  // Write takes the derived item, so the cast result is used directly and is valid only inside
  // this branch.
  if (auto* space = dynamic_cast<CSpaceWinRatioItm*>(&item))
    CSpaceWinRatioReport(&report).Write(*space, rows, depth);
  else
    report.WriteMissingSection(item, rows, "CSpaceWinRatioReport");
}

void WriteApartmentOriWinRatioSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  // This entry and the next expect different item classes. An item of the other apartment class
  // fails the cast, unless it derives from this one, and ends in the fallback.
  if (auto* apartment = dynamic_cast<CAptOriWinRtRptItm*>(&item))
    CApartmentOriWinRatioReport(&report).Write(*apartment, rows, depth);
  else
    report.WriteMissingSection(item, rows, "CApartmentOriWinRatioReport");
}

void WriteApartmentWinRatioSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth) {
  if (auto* apartment = dynamic_cast<CApartmentWinRatioItm*>(&item))
    CApartmentWinRatioReport(&report).Write(*apartment, rows, depth);
  else
    report.WriteMissingSection(item, rows, "CApartmentWinRatioReport");
}
