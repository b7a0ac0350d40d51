// CBasicInfoReport.h - the project and building information of the compliance report: every bookmark
// of the standard's template is filled by its name (project settings, climate city, areas, heights,
// storeys, the calculation basis) and the rule file's leading notes follow.
//
// The Guangdong calculation book writes a fixed list of bookmarks instead (WriteGuangdong). Names
// this writer does not know are answered by the review forms' keyword resolver.
#pragma once

#include <string>

class CEnergyReport;
class CMarkup;

// The average solar radiation intensities of the project's climate city by direction, read once from
// the heat-calculation settings (".hcr", XML) of the standard. The texts stay as the file has them.
class CSolarRadiationCoefs {
public:
  // horizontal "iUp", south "iS", north "iN", east "iE", west "iW"
  std::string m_sUp, m_sS, m_sN, m_sE, m_sW;
  int m_state = 0; // 0 not loaded, 1 a value read, -1 loaded without result or not loadable

  // The file is read at most once per record; true when a matching group gave values.
  bool Load();
  // Inside one "ModCoefGroup": whether its "CityList" names the project's climate city.
  bool MatchCityList(CMarkup& xml);
  // Inside one "ModCoefGroup": takes the values it names.
  bool ReadModCoefs(CMarkup& xml);
  // The settings file's path for the standard's heat-consumption template name (".xlt"/".xls"
  // replaced by ".hcr"), falling back to the default file; empty when none exists.
  static std::string FindSettingsFile(const std::string& templateName);
};

class CBasicInfoReport {
public:
  explicit CBasicInfoReport(CEnergyReport& report) : m_report(report) {}
  virtual ~CBasicInfoReport() = default;

  // The QR stamp, the bookmarks and the leading notes.
  void Write();
  void FillBookmarks();
  void WriteStandardsList();
  void WriteLeadingTextNotes();

  // The Guangdong calculation book: the fixed bookmarks, the QR stamp, the areas.
  void WriteGuangdong();
  void WriteFixedBookmarks();
  void WriteAreaBookmarks();
  // The bookmark of a stored building figure (the attribute key "建筑体积", "外表面积" or "体形系数"):
  // its value, or "－" and why when the building data hold none; nothing without a building.
  void WriteStoredFigure(const std::string& bookmark, const std::string& key);

  // The text of "地区": residential or public building, and the chapter's route outside label mode.
  std::string RegionText() const;


private:
  CEnergyReport& m_report;
};
