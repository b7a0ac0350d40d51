// ProvincialReport.h - the calculation books of the provincial consumption engines: the template of
// the province's standard filled with the project, the indices with their limits and verdicts, the
// terms of every formula and the tables of the hourly gains, the envelope and the design day.
#pragma once

#include "ProvinceVariant.h"

#include <string>

class CCalcQhQr;
class CWordWriter;

// The template's file name: the province's book, or (Guizhou) the trade-off item's text variable
// "CalDot" when there is one; Jiangsu's 2008 book when `withElectricity` (the engine was asked for
// the electricity indices), else the 2001 book.
std::string ProvincialReportTemplateName(bool withElectricity);

#ifdef VESK_PROVINCE_GUIZHOU
// Fills the Guizhou book from the engine's last run. True.
bool FillGuizhouReport(const CCalcQhQr& engine, CWordWriter& writer);
#else
// Fills a Jiangsu book from the engine's last run: the 2008 edition (six indices) or the 2001
// edition (three). True.
bool FillJiangsuReport(const CCalcQhQr& engine, CWordWriter& writer, bool edition2008);
#endif
