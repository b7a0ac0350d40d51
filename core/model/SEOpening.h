// SEOpening.h - an opening in a main enclosure (base of windows and doors): its host, label,
// insertion point, lintel, thermal-bridge names, kinds' shared rules and opening-type values.
#pragma once

#include "model/SEEnclosure.h"

#include "draftkernel/XPoint.h"

#include <memory>
#include <string>

class COpeningType;
class SEGirderData;
class SEMainEnclosure;
class SEWall;
class TDbOpening;
class TDbWall;
class XPoly2D;

class SEOpening : public SEEnclosure {
public:
  // Solar heat-gain coefficient per unit of shading coefficient: the shading coefficient is the
  // window's solar gain relative to 3 mm clear glass, whose total solar transmittance is 0.87.
  static constexpr double kShgcPerSc = 0.87;

  SEOpening();
  SEOpening(const SEOpening& other);
  SEOpening& operator=(const SEOpening& other);
  ~SEOpening() override;

  SEObject* Clone() const override { return new SEOpening(*this); }
  // OnOpeningBegin, the enclosure walk, the lintel (OnLintelBegin, girder walk, OnLintelEnd),
  // OnOpeningEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  // The enclosure part, the insertion point and the lintel's lengths.
  void UnitConvert(double f) override;
  // The face and the insertion point.
  void TransformBy(const AcGeMatrix3d& m) override;
  // An opening whose host wall is refined to a balcony partition (18) faces as that wall; any
  // other takes the enclosure's own orientation.
  Vesk::OrientType CalOrientType1() override;
  // Shading coefficient of the construction, or 1.0 where the standard counts no shading for the
  // opening's facade and room (see ScEq1).
  double GetSelfSC() const override;
  double GetGlassSC() const override;

  // ---- slots added here (27 to 34) ----
  // Slot 27: the enclosure copy; the host is re-pointed through the map; label, insertion point,
  // lintel and thermal-bridge names copied.
  using SEEnclosure::CopyTo;
  virtual void CopyTo(SEOpening& dst, CPtrMap& map) const;
  // Slot 28: set-up from the drawing opening `op` in `wall`, entity `id`: storey, handle, host,
  // label, width, the outline in the wall's plane (an opening that crosses the wall's end, flag
  // 0x1000, is trimmed at that end and its label gets the size suffix "[wwhh]" in decimetres), the
  // thermal-bridge names and the lintel of the opening record. 0 (drop the element) for a zero-area
  // opening (a warning with the handle goes to the command line), an entity that does not open, or
  // an outline that cannot be had.
  virtual int InitFrom(SEWall& wall, const TDbOpening& op, const AcDbObjectId& id);
  // Set-up as an opening filling the face `poly` (plan points at their elevation, drawing mm): the
  // element binds to the entity when `id` opens as one, the insertion point is the centre of the
  // vertices and the width the outline's x extent. 0 (drop the element) for a face narrower than
  // 1e-6 or without vertices.
  int InitFrom(const XPoly2D& poly, const AcDbObjectId& id);
  // Set-up of an opening that fills `wall` (a curtain wall's pane, a face drawn as window): host
  // and storey from the wall, handle and construction from the entity `id`; the flag is not read.
  // 0 when the entity gives no handle.
  int InitFrom(SEMainEnclosure& wall, bool, const AcDbObjectId& id);
  using SEEnclosure::InitFrom;
  // Slot 29: whether the window's external shading is user input covering it whole; 0 here.
  virtual int HasAllCoverInputExtShading(int) { return 0; }
  // Slot 30: window area facing o (m² once converted); 0 here.
  virtual double CalWinArea(int) { return 0.0; }
  // Slot 31: door area facing o; 0 here.
  virtual double CalDoorArea(int) { return 0.0; }
  // Slot 32: scales the counted window or door facing o by f about its insertion point; nothing here.
  virtual void ScaleWinSize(int, double) {}
  // Slot 33: the window's K or SC items for a weighted mean; nothing here.
  virtual void AddCalWinKSC(int, Vesk::OrientType, SCalMeanValue&, int) const {}
  // Slot 34: solar heat-gain coefficient 0.87 x the construction's own SC (no 1.0 rule).
  virtual double GetSelfSHGC() const;

  // The wall or slab holding the opening; not owned.
  SEMainEnclosure* GetHost() const { return m_pHost; }
  void SetHost(SEMainEnclosure* host) { m_pHost = host; }
  SEGirderData* GetLintel() const { return m_pLintel.get(); }
  // Takes the lintel (null removes it).
  void SetLintel(SEGirderData* lintel);
  SESpace* GetLeftSpace() const override;
  SESpace* GetRightSpace() const override;

  // The opening-type label as drawn (a trimmed opening carries its size suffix).
  const std::string& GetLabel() const { return m_sLabel; }
  void SetLabel(const char* label) { m_sLabel = label ? label : ""; }
  // Insertion point: the middle of the opening's width on the wall axis, at its sill (the foot of
  // its face); drawing mm until converted. The head is the sill plus base area / width.
  const XPoint& GetLocation() const { return m_location; }
  void SetLocation(const XPoint& p) { m_location = p; }
  // Names of the linear thermal-bridge types at the jambs, head and sill.
  const std::string& GetLTSide() const { return m_sLTSide; }
  const std::string& GetLTUp() const { return m_sLTUp; }
  const std::string& GetLTDown() const { return m_sLTDown; }
  void SetLTSide(const char* s) { m_sLTSide = s ? s : ""; }
  void SetLTUp(const char* s) { m_sLTUp = s ? s : ""; }
  void SetLTDown(const char* s) { m_sLTDown = s ? s : ""; }

  // ---- opening-type values (the working set's type of this label and glazing type) ----
  // Openable share: the type's; without a type 0.3, or 1.0 for an exterior or balcony door (kinds
  // 5, 14), which gives 0.0 when doors are not admitted and takes 1.0 for a found ratio below 0.001.
  double GetOpenRatio(bool admitDoors);
  // Base area x GetOpenRatio.
  double GetOpenArea(bool admitDoors);
  // Openable length and width as the type gives them; 0 without a type.
  double GetOpenLen();
  double GetOpenWidth();
  // Frame-effect scale of the type's code; 1.0 without a type.
  double GetFrmEffect();
  // The label the opening type is looked up by: a trailing size suffix "[wwhh]" is cut (it marks
  // an opening trimmed at a wall end) unless the label names a glazed door ("透光门") or the part is
  // not exactly six characters or starts the label.
  static std::string TypeLabel(const std::string& label);

  // ---- bay windows ----
  // The host has kBayMainWindow (the front of a bay).
  bool IsBayMainWin() const;
  // The front of a bay whose space holds a bay side window of this handle / holds none.
  bool IfHasSideWinBayWin() const;
  bool IfNoSideWinBayWin() const;


  // ---- tips (SEOpeningTips.cpp) ----
  // Label, kind, construction, K, area, width and height of a rectangular outline, openable share
  // and area (doors show these rows too).
  void GetObjTips(XList<SObjectTipEx>& tips) const override;
  // The lintel's height, length, area, construction, K and D; nothing unless it is a lintel (kind 2).
  void GetObjTipsOfLintel(XList<SObjectTipEx>& tips) const;

  // The lintel's face above the opening: a rectangle in the opening's plane whose base is centred
  // on the insertion point raised by the opening's height, half the lintel's length to each side,
  // as high as the lintel. False (out unchanged) when the project's bridge switch reads 1, the
  // working set's thermal method is not 0, there is no lintel part, or the opening lies flat.
  bool GetLintelPolygon(AcDbPolyline& out) const;
protected:
  bool ExteriorOfHost() override;
  // The working set's opening type of this element; null when none.
  const COpeningType* FindOpeningType() const;
  // The counted-area rule: the base area when the opening faces o, or o is -1 and it faces one of
  // the four facades; else 0.
  double AreaFacing(int o);
  // The room and facade rule under which an opening's SC counts as 1.0.
  bool ScEq1() const;

private:
  bool IfHasSideWin_BayWin() const;

  SEMainEnclosure* m_pHost = nullptr;
  std::string m_sLabel;
  XPoint m_location;
  std::unique_ptr<SEGirderData> m_pLintel;
  std::string m_sLTSide, m_sLTUp, m_sLTDown;
};

// Glazing type byte of a door or window kind name (case ignored): 0 "普通外窗"/"外窗", 1 "阳台隔窗",
// 2 "幕墙", 3 "天窗", 4 "阳台外窗", 5 "外门", 6 "开敞阳台外门", 7 "封闭阳台隔门", 8 "户门", else 100.
unsigned char DoorWinStr2GlazType(const std::string& kindName);
// Glazing type of an opening element from its entity's kind name (working drawing, by handle): -1
// when the entity is not found, its kind name is empty or "内窗".
int GetSEDoorWinGlazType(const SEOpening& opening);
// Orientation class of a drawing wall: its enclosure record's orientation when set (above -1), else
// the standard's class of the azimuth its exterior side faces (against the project's north).
Vesk::OrientType GetQelWallOri(const TDbWall& wall);
