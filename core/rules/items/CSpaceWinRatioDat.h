// CSpaceWinRatioDat.h - what the room window items found per room, kept so that their validation and
// the compliance report can list the rooms without computing again: the window-to-wall ratio of a
// room in its main orientation (grouped per orientation), and the window figures of a room for one
// sub-orientation window item (grouped per sub-item).
//
// A record borrows its room (SESpace) for the time of one command. The report receives group
// records it destroys itself, before the item and the building model are destroyed.
#pragma once

#include "foundation/XList.h"
#include "foundation/VeskCheckStatus.h"

#include "VeskOrient.h"

#include <string>
#include <vector>

class SESpace;

// Three-way comparison of two room codes by their code-page-936 bytes with ASCII letters folded
// to lower case: negative, 0 or positive.
int CompareSpaceCodeNoCase(const std::string& a, const std::string& b);
// What CompareSpaceCodeNoCase compares: the code with ASCII letters folded to lower case, in code
// page 936. Two codes compare as their keys do (byte order); a sort makes each key once.
std::string SpaceCodeSortKey(const std::string& code);

// The window-to-wall ratio of one room in its main orientation.
class CSpaceWinRatioDat {
public:
  CSpaceWinRatioDat() = default;
  CSpaceWinRatioDat(const CSpaceWinRatioDat&) = default;
  CSpaceWinRatioDat& operator=(const CSpaceWinRatioDat&) = default;

  // 1 when a's ratio is not greater than b's, else -1; never 0. With the neighbour-swapping list sort
  // the result is descending ratio (neighbours of equal ratio swap at every comparison).
  static int CmpByWinRatio(const CSpaceWinRatioDat* a, const CSpaceWinRatioDat* b);
  // The room codes compared without regard to ASCII case (CompareSpaceCodeNoCase).
  static int CmpByLbl(const CSpaceWinRatioDat* a, const CSpaceWinRatioDat* b);
  // The records in CmpByLbl's order, each code converted once (a building's rooms are thousands).
  static void SortByLbl(XList<CSpaceWinRatioDat>& list);

  bool m_bOk = false;          // the ratio lies within the limits
  std::string m_sSpcCode;      // the room's code
  std::string m_sSpcUsage;     // the room's usage name
  SESpace* m_pSpace = nullptr; // not owned
  double m_dWinArea = 0.0;     // m²
  double m_dEnvelopArea = 0.0; // m², the wall area the ratio is taken against
  double m_dRatio = 0.0;       // window area / envelope area
  double m_dLimit = 0.0;       // the upper limit that applies to the room
};

// The ratio records of one orientation.
class COriSpaceWinRatioDat {
public:
  // The lower limit that stands for "no lower limit".
  static constexpr double kNoLowerLimit = 9999.0;

  explicit COriSpaceWinRatioDat(Vesk::OrientType orient);
  // Precision, both limits, orientation and name; the room records as new owned copies only with
  // `withSpaces` (otherwise the copy starts with an empty list).
  COriSpaceWinRatioDat(const COriSpaceWinRatioDat& other, bool withSpaces);
  COriSpaceWinRatioDat(const COriSpaceWinRatioDat& other) : COriSpaceWinRatioDat(other, true) {}
  COriSpaceWinRatioDat& operator=(const COriSpaceWinRatioDat&) = delete;
  // Deletes the room records when the list owns them.
  virtual ~COriSpaceWinRatioDat() = default;

  // True when every room record complies (true for none).
  bool IsOk() const;

  int m_iPrec = 2;             // decimals with which ratios are compared and printed
  double m_dLimit = 0.0;       // the common upper limit; 0.0 before any room, -1.0 once rooms differ
  double m_dLowLimit = kNoLowerLimit;
  Vesk::OrientType m_orient;
  std::string m_sName;         // "东向", "南向", "西向", "北向"; empty for another orientation
  XList<CSpaceWinRatioDat> m_spaces{1};
};

// The window figures of one room for one sub-orientation window item.
class CSpcWinKDat {
public:
  CSpcWinKDat() = default;
  CSpcWinKDat(const CSpcWinKDat&) = default;
  CSpcWinKDat& operator=(const CSpcWinKDat&) = default;

  // The room codes compared without regard to ASCII case (CompareSpaceCodeNoCase).
  static int CompBySpcCode(const CSpcWinKDat* a, const CSpcWinKDat* b);
  // The records in CompBySpcCode's order, each code converted once.
  static void SortBySpcCode(XList<CSpcWinKDat>& list);

  std::string m_sSpcCode;
  std::string m_sWinRatio;     // the room's window-to-wall ratio text
  std::string m_sValue;        // the main attribute's value, or a shading remark
  std::string m_sLimit;        // the main attribute's limit, or the shading requirement
  std::string m_sValue2;       // the second attribute's value (SCg, winter SC)
  std::string m_sLimit2;       // its limit
  std::vector<int> m_winStructs; // the applied construction id of each item of the room's window mean
  SESpace* m_pSpace = nullptr; // not owned
  Vesk::CheckStatus m_status = Vesk::kCheckNotNeeded;
};

// The room records of one sub-orientation item, as handed to the report.
class COriSpcWinKDat {
public:
  // `name` null gives an empty name.
  explicit COriSpcWinKDat(const char* name) : m_sName(name ? name : "") {}
  COriSpcWinKDat(const COriSpcWinKDat&) = delete;
  COriSpcWinKDat& operator=(const COriSpcWinKDat&) = delete;
  virtual ~COriSpcWinKDat() = default;

  std::string m_sName;
  XList<CSpcWinKDat> m_spaces{1};
};

// A value pair of one orientation, for other modules.
class CSpcWinKSC_Orient {
public:
  CSpcWinKSC_Orient() = default;
  CSpcWinKSC_Orient(const CSpcWinKSC_Orient&) = default;
  CSpcWinKSC_Orient& operator=(const CSpcWinKSC_Orient&) = default;

  // The first value plus 1e-6 is less than the second.
  bool IsOk() const;

  double m_dValue1 = 0.0;
  double m_dValue2 = 0.0;
  int m_iFlag = -1;
};
