// SPrjMarkup.h - the XML form of the newer project settings ("markup text" of the settings archive).
//
// The document is "Root" holding, in order: "SettingGroups" (the setting groups), "QXCS" (the
// climate record, only for a user-added city), "StatData" with "NumFloor", then one element per
// switch from "AutoA0" to "DornType". Each value is the text content of its element.
#pragma once

#include <string>

class CQxcsItemEx;
class CSettingGroupList;

struct SPrjMarkup {
  int iNumFloor = 0;          // storeys above ground ("StatData/NumFloor")
  int iAutoA0 = 1;            // automatic building area
  int iAutoH = 1;             // automatic height above ground
  int iAutoNumFloor = 1;      // automatic storeys above ground
  int iSpHByStr = 1;          // space height by storey
  int iModiWK = 0;            // modify average wall K
  int iModiRoofK = 0;         // modify roof K
  int iSWNotCl = 0;           // stairwell not closed
  double dAngMain = 1.5707963267948966; // main orientation angle (radians), π/2
  int iCWWV = 1;              // curtain wall with ventilation
  double dDoorAbsorbCo = 0.75; // door solar absorptance
  int iInOutDist = 450;       // indoor–outdoor height difference (mm)
  int iAutoCompassAng = 0;    // automatic compass angle switch
  int iDornType = 1;          // evaluation type

  // The markup text of the values, the groups and, when it is a user city, the climate record.
  std::string Save(CSettingGroupList& groups, const CQxcsItemEx& climate) const;
  // Parses a markup text into the values, the groups and the climate record. False when the text
  // is not XML or holds no "Root" (the default text "起居室" included): nothing is read then, and
  // the caller resets the groups and looks the climate record up by the city. True otherwise;
  // `climateFound` tells whether "QXCS" was there. An evaluation type other than 0 and 1 is read as
  // 1, any other evaluation, with a warning on the command line. Call Check first: a damaged text
  // stops reading at the damage.
  bool Load(const std::string& text, CSettingGroupList& groups, CQxcsItemEx& climate, bool& climateFound,
            const std::string& source = {});
  // Whether a markup text (as Load would read it over these values) is sound: false, with the reason
  // in `damaged`, when a switch is not 0 or 1, the storey count is below 0 or a number's text is not
  // one number (named with its element and text: "AngMain“1,5”数值后有多余字符"). A text that is not XML
  // is sound (it reads as absent). Nothing is changed.
  bool Check(const std::string& text, std::string& damaged) const;
};
