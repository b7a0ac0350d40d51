// WinRatioSections.h - the window-to-wall ratio sections as the report's dispatch calls them: each
// makes its writer with the report, writes the item and goes. An item of another class than the
// rule factory makes for its key is written as a section without writer.
#pragma once

#include "report/CEnergyReport.h"

void WriteWinRatioSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
void WriteWinRatioRoomSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
void WriteMaxWinRatioSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
void WriteWinRatioDepartSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
void WriteOriOpenAreaRatioSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
void WriteGrdFloor1GlsWinRatioSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
void WriteSpaceWinRatioSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
void WriteApartmentOriWinRatioSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
void WriteApartmentWinRatioSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
