// CSpcWinRatioDat.h - the result records of the room window-to-wall ratio checks: one record per
// room with one record per orientation, grouped per storey or per dwelling and again for the
// building, the per-orientation arrays the window-ratio tool sorts, and the functions that fill them
// from the building model.
//
// The records hold no item state: the dwelling item judges them and the project options' window-ratio
// tool builds them for the whole building, so both fill them through the same functions. Areas are in
// m² (the model is converted to metres before a check runs); ratios are window area over the envelope
// (wall) area of the same orientation.
#pragma once

#include "foundation/DList.h"
#include "foundation/VeskCheckStatus.h"
#include "foundation/XList.h"

#include "cad/AcArray.h"

#include "VeskOrient.h"

#include <string>

class CReportItem;
class SEBuilding;
class SESpace;

// The ratio of one room in one orientation.
class CSpcWinRatioDat_Orient {
public:
  // Window area over envelope area; 0 when the envelope area is below 1e-5 m².
  double GetWinRatio() const;
  // The ratio as every page prints it beside its limit: at m_nPrec decimals, a failing ratio with the
  // decimals that tell it from m_dLimit (0.304 beside 0.30).
  std::string RatioText() const;
  // Whether the record gets a line in a listing: never for a ratio below 1e-6; always when it fails;
  // otherwise only in mode 1 (list all).
  bool IfList(int mode) const;
  // "东", "南", "西", "北" (the text of the orientation); empty for an orientation without one.
  std::string OrtStr() const;

  double m_dWinArea = 0.0;     // m²
  double m_dEnvelopArea = 0.0; // m², the wall area the ratio is taken against
  // Decimals the limit is compared and the ratio printed with; set by the judging item. Two until
  // then, the precision the rule language gives a ratio limit that states none.
  int m_nPrec = 2;
  double m_dLimit = 0.0;
  // Set by the filler; undetermined until then, so that no orientation query matches a blank record.
  Vesk::OrientType m_orient = Vesk::kOrientUndetermined;
  bool m_bOK = true; // complies
};

// The record of one room.
class CSpcWinRatioDat_Space {
public:
  CSpcWinRatioDat_Space() : m_orients(1) {}
  CSpcWinRatioDat_Space(const CSpcWinRatioDat_Space&) = delete;
  CSpcWinRatioDat_Space& operator=(const CSpcWinRatioDat_Space&) = delete;

  // 1 when the room stands on a storey whose number is n, else 0.
  int IsAtStorey(int n) const;
  // Some orientation record fails.
  bool HasNoOkOrient() const;
  // The number of orientation records that get a listing line in that mode (the two are one).
  int GetListLine(int mode) const;
  int GetListLine2(int mode) const { return GetListLine(mode); }
  // 1 when the first orientation record faces `orient` and its ratio exceeds `limit` by 1e-5 or
  // more; 0 otherwise (also without a record).
  int IsGreatLimit(double limit, int orient) const;
  // The first orientation record; null without one.
  const CSpcWinRatioDat_Orient* First() const { return m_orients.Length() > 0 ? &m_orients[0] : nullptr; }

  bool m_bInLimit2 = true;    // within the dwelling's second limit (set by the dwelling item)
  std::string m_sCode;        // the room's code
  std::string m_sUsage;       // the room's usage name
  SESpace* m_pSpace = nullptr; // not owned
  std::string m_sWinRatio;    // the ratio at the record's precision (set by the dwelling item)
  std::string m_sDesc;        // the requirement text shown for a failing room (set by the dwelling item)
  XList<CSpcWinRatioDat_Orient> m_orients;
};

// The records of the rooms of one storey (or, as the base of a dwelling record, of one dwelling).
class CSpcWinRatioDat_Storey {
public:
  CSpcWinRatioDat_Storey() : m_spaces(1) {}
  CSpcWinRatioDat_Storey(const CSpcWinRatioDat_Storey&) = delete;
  CSpcWinRatioDat_Storey& operator=(const CSpcWinRatioDat_Storey&) = delete;
  virtual ~CSpcWinRatioDat_Storey() = default;

  int Count() const { return m_spaces.Length(); }
  int GetListLine(int mode) const;
  int GetListLine2_NoChk(int mode) const;
  // The lines plus one heading line when there is at least one.
  int GetListLine2(int mode) const;

  XList<CSpcWinRatioDat_Space> m_spaces;
  std::string m_sName; // "第3层" for a storey, the dwelling's name for a dwelling
};

// The records of the rooms of one dwelling type, with the dwelling's status.
class CSpcWinRatioDat_Aprt : public CSpcWinRatioDat_Storey {
public:
  // The lines with their heading line.
  int GetListLine(int mode) const { return GetListLine2(mode); }
  int SpcNoOKCount() const;
  // The first failing room; null when none fails.
  const CSpcWinRatioDat_Space* OneSpcNoOK() const;
  // The largest ratio among the rooms' first records facing o; 0 when none.
  double GetMaxWinRatio(Vesk::OrientType o) const;
  // Writes the dwelling's figures into the item's attributes ("窗墙比-房间-不满足数", the largest room
  // ratio per orientation, the failing room's orientation and ratio when exactly one fails). False,
  // and nothing written, when the item has no "窗墙比-房间-不满足数".
  virtual bool SetTo(CReportItem& item) const;

  // Set by the judging item. Unknown until then, so that an unjudged dwelling never passes.
  Vesk::CheckStatus m_status = Vesk::kCheckUnknown;
};

// The records of a whole building: storey records (or dwelling records) with their labels.
class CSpcWinRatioDat_Bld {
public:
  CSpcWinRatioDat_Bld() : m_storeys(1), m_labels(1) {}
  CSpcWinRatioDat_Bld(const CSpcWinRatioDat_Bld&) = delete;
  CSpcWinRatioDat_Bld& operator=(const CSpcWinRatioDat_Bld&) = delete;

  int Count() const;
  int GetListLine(int mode) const;
  int GetListLine2(int mode) const;
  int GetListLine2_NoChk(int mode) const;
  // The combined status of the dwelling records, from 1 (satisfied); 1 for an empty list. Entries
  // that are no dwelling records count as satisfied.
  Vesk::CheckStatus GetResult() const;

  XList<CSpcWinRatioDat_Storey> m_storeys;
  XList<std::string> m_labels; // "3" or "3~5", one per storey record
};

// The room records of one orientation, borrowed from the lists; every query looks at the first
// orientation record of each room only.
class PArrSpcWinRatioDat_Space : public AcArray<CSpcWinRatioDat_Space*> {
public:
  PArrSpcWinRatioDat_Space() : AcArray<CSpcWinRatioDat_Space*>(8) {}

  bool HasValidItm(int orient) const;
  bool HasFailItem(int orient) const;
  // Ascending ratio by neighbour exchanges; only rooms facing `orient` trade places, and only when
  // their ratios differ by the drawing distance tolerance or more.
  void SortByWinRatio(int orient);
  // Ascending room code (ASCII case folded, code-page order).
  void SortByWinLbl();
  // The room facing `orient` with the largest ratio (the earlier of equals); null when none has a
  // ratio above 0.
  CSpcWinRatioDat_Space* GetWorstItem(int orient);

  int m_iFlag = 0;
};

// Fills `dat` with one record per room of `spaces` that counts for window ratios: one orientation
// record for the room's main orientation with its window and envelope areas there.
void FillSpcWinRatioDatStorey(const DList<const SESpace>& spaces, CSpcWinRatioDat_Storey* dat);
// Deals the room records with a ratio above 1e-5 over four arrays (east, south, west, north) by their
// first record's orientation; the arrays are emptied first and not sorted.
void SortSpaceWinRatioByOrient(CSpcWinRatioDat_Bld& bld, PArrSpcWinRatioDat_Space* arrays);
// One storey record per storey of the building that has rooms to record, named "第%d层" and labelled
// with its number, or "n~m" for a storey standing for several.
void FillSpcWinRatioDatBld(CSpcWinRatioDat_Bld& bld, SEBuilding* building);
