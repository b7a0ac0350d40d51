// CBasicInfoReport.h - the project and building information of the compliance report: every bookmark
// of the standard's template is filled by its name (project settings, climate city, areas, heights,
// storeys, the calculation basis) and the rule file's leading notes follow.
//
// Not part of the program yet (they stay as the template has them): the review-form keyword
// fallback for names this writer does not know (the energy-data object of the review forms), the
// average solar radiation bookmarks (heat-calculation settings files are not shipped) and the
// Guangdong calculation book.
#pragma once

#include <string>

class CEnergyReport;

class CBasicInfoReport {
public:
  explicit CBasicInfoReport(CEnergyReport& report) : m_report(report) {}
  virtual ~CBasicInfoReport() = default;

  // The QR stamp, the bookmarks and the leading notes.
  void Write();
  void FillBookmarks();
  void WriteStandardsList();
  void WriteLeadingTextNotes();

  // The text of "地区": residential or public building, and the chapter's route outside label mode.
  std::string RegionText() const;

private:
  CEnergyReport& m_report;
};
