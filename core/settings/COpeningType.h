// COpeningType.h - a kind of window, curtain wall or door of a project as the checks see it.
//
// An opening type carries a label (the name under which drawing objects refer to it), its glazing
// type, its openable part, the effect of its frame, its construction, its joint length and its
// airtightness. The airtightness is held as air flows at 10 Pa; the grade (seal level) is read from
// the flow per joint length under the grading the applied standard names (OpeningSealGrades.h). The
// working set keeps the project's opening types in a list and stores them in its XML.
#pragma once

#include "base/CObject.h"

#include <optional>
#include <string>

class AcDbEntity;
class CMarkup;

class COpeningType : public CObject {
  DECLARE_SERIAL(COpeningType)

public:
  // Archive version of the class (its archive record is empty).
  static int g_iVersion;

  // Glazing types, from the kind names of doors and windows.
  enum GlazType : unsigned char {
    GT_WINDOW = 0,           // 普通外窗, 外窗
    GT_BALC_INNER_WIN = 1,   // 阳台隔窗
    GT_CURTAIN_WALL = 2,     // 幕墙: selects the curtain-wall gradings
    GT_SKYLIGHT = 3,         // 天窗
    GT_BALC_OUTER_WIN = 4,   // 阳台外窗
    GT_EXT_DOOR = 5,         // 外门
    GT_OPEN_BALC_DOOR = 6,   // 开敞阳台外门
    GT_CLOSED_BALC_DOOR = 7, // 封闭阳台隔门
    GT_UNIT_DOOR = 8,        // 户门
    GT_OTHER = 100,          // any other kind name
  };
  // The largest construction id an opening type can hold (it is stored in 16 bits).
  static constexpr int kMaxStructId = 0xFFFF;

  COpeningType() = default;
  COpeningType(const COpeningType&) = default;
  COpeningType& operator=(const COpeningType&) = default;
  ~COpeningType() override = default;

  // The archive record holds nothing: opening types are stored in the working set's XML.
  void Serialize(CArchive& ar) override;

  // ---- Fields ----
  const std::string& GetLabel() const { return m_sLabel; }
  void SetLabel(const std::string& label) { m_sLabel = label; }
  // Openable share of the opening (0..1).
  double GetOpenRatio() const { return m_dOpenRatio; }
  void SetOpenRatio(double ratio) { m_dOpenRatio = ratio; }
  // Openable length and width, kept and passed on as entered.
  double GetOpenLen() const { return m_dOpenLen; }
  void SetOpenLen(double len) { m_dOpenLen = len; }
  double GetOpenWidth() const { return m_dOpenWidth; }
  void SetOpenWidth(double width) { m_dOpenWidth = width; }
  // Frame-effect code: 0 none, 1 and 2 see FrameEffect2Scale.
  int GetFrameEffect() const { return m_iFrameEffect; }
  void SetFrameEffect(int code) { m_iFrameEffect = code; }
  // The construction id, -1 when the type has none.
  int GetStructId() const { return m_wStructId == 0 ? -1 : m_wStructId; }
  // The stored id, 0 when none.
  unsigned short GetStoredStructId() const { return m_wStructId; }
  // Sets the construction id; 0 or -1 mean none. An id below -1 or above kMaxStructId cannot be
  // stored: refused (false) and the old id kept, so that it never turns into another construction's.
  bool SetStructId(int id);
  unsigned char GetGlazType() const { return m_byGlazType; }
  // Sets the glazing type; a value outside 0..255 is refused (false) and the old type kept.
  bool SetGlazType(int type);
  // Air flow per joint length (q1) and per area (q2), m³/(m·h) and m³/(m²·h), at 10 Pa. Setting one
  // makes it a figure again after a refused reading.
  double GetFlowPerLen() const { return m_dFlowPerLen; }
  void SetFlowPerLen(double flow) { m_dFlowPerLen = flow; m_sRefusedFlowPerLen.reset(); }
  double GetFlowPerArea() const { return m_dFlowPerArea; }
  void SetFlowPerArea(double flow) { m_dFlowPerArea = flow; m_sRefusedFlowPerArea.reset(); }
  // Air flow per joint length of the fixed part (older curtain-wall grading), m³/(m·h).
  double GetFlowPerLenFixed() const { return m_dFlowPerLenFixed; }
  void SetFlowPerLenFixed(double flow) { m_dFlowPerLenFixed = flow; m_sRefusedFlowPerLenFixed.reset(); }
  // Whether q1 and q2 are figures: false when the record held one that is no finite non-negative
  // number (LoadFrom refused it). The grade is then not known, whatever the flow fields hold.
  bool HasFlows() const { return !m_sRefusedFlowPerLen && !m_sRefusedFlowPerArea; }
  // The refused flows as the record wrote them ("q2“abc”", "q1“nan”、q2“-1.5”"); empty when none.
  std::string GetFlowRefusal() const;
  // Joint length as entered (text, millimetres when written from the older metre value).
  const std::string& GetGapLen() const { return m_sGapLen; }
  void SetGapLen(const std::string& text) { m_sGapLen = text; }
  // Distance of the glass from the outer face of the wall, metres.
  double GetGlsDistExt() const { return m_dGlsDistExt; }
  void SetGlsDistExt(double dist) { m_dGlsDistExt = dist; }

  // ---- Seal levels ----
  // Reading classes the flows by their full value (a window by both its flow per joint length and its flow
  // per area, the lower class of the two; a curtain wall by its flow per joint length); setting writes
  // the class limits. Windows: the older 5-class and the newer 8-class gradings.
  unsigned char GetOldSealLevelWin() const;
  void SetOldSealLevelWin(int level);
  unsigned char GetNewSealLevelWin() const;
  void SetNewSealLevelWin(int level);
  // Curtain walls: the older 5-class grading (setting writes the flow per length and the fixed-part
  // flow, reading uses the older window limits) and the newer 4-class grading.
  unsigned char GetOldSealLevelCurt() const;
  void SetOldSealLevelCurt(int level);
  unsigned char GetNewSealLevelCurt() const;
  void SetNewSealLevelCurt(int level);
  // The curtain-wall operation of that age for glazing type 2, else the window one.
  unsigned char GetOldSealLevel() const;
  void SetOldSealLevel(int level);
  unsigned char GetNewSealLevel() const;
  void SetNewSealLevel(int level);
  // The grading the applied standard names: its key 1 selects the newer one.
  unsigned char GetSealLevelWin() const;
  void SetSealLevelWin(int level);
  unsigned char GetSealLevelCurt() const;
  void SetSealLevelCurt(int level);
  // The level in force: the curtain-wall pair for glazing type 2, else the window pair.
  unsigned char GetSealLevel() const;
  void SetSealLevel(int level);

  // ---- Other operations ----
  // Both openable dimensions are below 1e-5.
  bool IsOpenAreaNull() const;
  // The scale of a frame-effect code: 1 gives 0.8, 2 gives 0.7, any other 1.0.
  static double FrameEffect2Scale(int code);
  double FrameEffect2Scale() const { return FrameEffect2Scale(m_iFrameEffect); }
  // The joint coefficient by the older seal level (SealGapCoOfOldLevel).
  double GetGapCo() const;
  // Writes the construction id, the joint length and the joint coefficient into the property record
  // of a door or window entity. False when the record could not be written or no provider answers.
  bool Upd2Opm(AcDbEntity* entity) const;
  // Exact, case-sensitive comparison of the label with *key (a std::string): 0 when equal.
  static int CompareByLabel(const COpeningType* type, const void* key);

  // ---- XML ----
  // Child elements at the current level of the element the owner opened.
  void SaveTo(CMarkup& xml) const;
  // Reads the elements in the order written; a missing one keeps its field (see the .cpp for the
  // seal level and the joint length). A size, share, level, type or id whose text is not one number
  // ("abc", "1,5", "nan") throws CArchiveException naming the type, the element and the text: the
  // file holding it does not load. A construction id or glazing type that cannot be stored is
  // reported on the command line and the old value kept: false then. An air flow is read whole
  // (ParseDouble): one that is no finite non-negative number ("abc", "nan", "-1.5", "1e400") is
  // refused, named on the command line with `source` (the file the record is read from, when
  // given), the type and the text, and kept as written: HasFlows() is false and SaveTo writes the
  // text back, so that no figure the record never held is stored. False then too.
  bool LoadFrom(CMarkup& xml, const std::string& source = std::string());

private:
  std::string m_sLabel;
  double m_dOpenRatio = 0.3;
  double m_dOpenLen = 0;
  double m_dOpenWidth = 0;
  int m_iFrameEffect = 0;
  unsigned short m_wStructId = 0;
  unsigned char m_byGlazType = GT_WINDOW;
  double m_dFlowPerLen = 1.5;
  double m_dFlowPerArea = 4.5;
  double m_dFlowPerLenFixed = 0.05;
  std::string m_sGapLen;
  double m_dGlsDistExt = 0;
  // A flow's text as the record wrote it (maybe empty) when LoadFrom refused it; none while the field
  // is a figure.
  std::optional<std::string> m_sRefusedFlowPerLen;
  std::optional<std::string> m_sRefusedFlowPerArea;
  std::optional<std::string> m_sRefusedFlowPerLenFixed;
};
