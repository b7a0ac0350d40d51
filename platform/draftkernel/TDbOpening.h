// TDbOpening.h - a door or window in a wall.
//
// The opening sits on its host wall's base curve: the insertion point is the middle of its width
// in plan (mm, z 0), the direction angle is the wall's direction there (radians), and it spans
// width / 2 to either side along that direction. It stands from the sill elevation (above the
// storey floor) up by its height. Kinds: 0 a door, 7 a double door; 1, 3, 4 and 5 windows (4 a bay
// window, 5 a bay window with depth); 6 a door with a window beside it and 8 a composite opening,
// both combined doors and windows. Stored drawings keep their kind values.
//
// A composite opening (kind 8) is made of part records, each a door or a window at an offset
// along the opening. A door with window (6) is a door leaf of its door width at the start (p1) end,
// standing on the floor up to the opening's head, and a window over the rest between the sill and
// the head; a double door (7) is two doors of half the width each. ToComposite turns either into
// kind 8 with those parts.
//
// The outline is the opening's rectangle in the wall plane; its area is width times height, and a
// bay window with depth adds the side panels its flag word marks (bits 16 and 17, each depth times
// height).
//
// Data codes: 70 kind, 10 insertion, 50 direction, 40 sill, 41 width, 42 height, 330 host wall,
// 1 label, 90 flag word, 71 lintel switch, 43 lintel height, 44 lintel extension, 72 bay kind,
// 45 bay depth, 46/47 bay 2nd and 3rd dimension, 73 bay corner flags, 74 not switchable,
// 2 style name, 331/332 its 3D and 2D blocks, 49 depth, 11 label position (these four filed in a
// drawing only when set), 48 door width of a door with window; the parts of a composite opening as
// lists: 170/171 count and kinds, 172/140 offsets, 173/141 widths, 174/142 sills, 175/143 heights.
//
// The blocks, when set, are the block library's drawings of the opening (DwbBlocks.h) in the unit
// box 1000 along, 100 across and 1000 up, drawn scaled to the opening's width, depth and height:
// the box's x runs from the opening's start (p1) to its end, its y across the wall from depth / 2
// on the right of the direction to depth / 2 on its left, its z from the sill up to the head. An
// opening with a plan (2D) block explodes into that block's insertion and its label, a text at the
// label position; without one it does not explode (a picture shows its extents).
#pragma once

#include "draftkernel/TDbEntity.h"
#include "draftkernel/XPoly2D.h"

#include <string>
#include <vector>

class AcDbBlockReference;

// Bay window data (mm).
struct SBaywinData {
  int m_nKind = 0;
  double m_dDepth = 0.0;
  double m_dDim2 = 0.0;
  double m_dDim3 = 0.0;
  int m_nCornerFlags = 0;
  bool operator==(const SBaywinData&) const = default;

  // Plan outline of a bay that does not turn a corner, for a window `width` wide centred at
  // `location` in the wall face whose outward normal points along `angle` (radians, plan): an open
  // polyline from the window end on the right of the normal (angle - pi/2), out by the depth, across
  // to the other end's line, and back to the wall face, at the location's elevation, all straight.
  // `third` moves both ends that far behind the wall face (0: on it). `omitLeft` / `omitRight` leave
  // out the return to the wall face at that end (its side is drawn by a panel of its own). One
  // outline is appended to out; 1, or 0 (nothing appended) for a depth or width not above
  // _distSnap.
  int GetPolyCurve(bool omitLeft, bool omitRight, const XPoint& location, double angle, double width, double third,
                   std::vector<XPoly2D>& out) const;
};

// One door or window of a composite opening (mm): `offset` from the opening's start (p1) along its
// direction to the part's start, the sill above the storey floor.
struct SOpeningPart {
  int m_nKind = 0; // 0 door, 1 window
  double m_dOffset = 0.0;
  double m_dWidth = 0.0;
  double m_dSill = 0.0;
  double m_dHeight = 0.0;
  bool operator==(const SOpeningPart&) const = default;
};

class TDbOpening : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbOpening);

  enum Kind {
    kDoor = 0,
    kWindow = 1,
    kBayWindow = 4,
    kBayWithDepth = 5,
    kDoorWithWindow = 6,
    kDoorWindow = 7, // a double door
    kComposite = 8,
  };
  static constexpr int kNoPlanPicture = 0x80;
  static constexpr int kCrossWallEnd = 0x1000;
  static constexpr int kBaySide1 = 1 << 16;
  static constexpr int kBaySide2 = 1 << 17;

  TDbOpening();
  ~TDbOpening() override;

  int GetKind() const { return m_kind; }
  Acad::ErrorStatus SetKind(int k);
  bool IsDoor() const { return m_kind == kDoor || m_kind == kDoorWindow; }
  bool IsWindow() const { return m_kind == kWindow || m_kind == 3 || IsBay(); }
  bool IsCombined() const { return m_kind == kDoorWithWindow || m_kind == kComposite; }
  bool IsBay() const { return m_kind == kBayWindow || m_kind == kBayWithDepth; }
  XPoint GetInsertPoint() const { return m_insert; }
  Acad::ErrorStatus SetInsertPoint(const XPoint& p);
  double GetDirection() const { return m_direction; } // radians
  Acad::ErrorStatus SetDirection(double a);
  double GetElevation() const { return m_sill; } // mm, sill above the storey floor
  Acad::ErrorStatus SetElevation(double z);
  double GetWidth() const { return m_width; } // mm
  Acad::ErrorStatus SetWidth(double w);
  double GetHeight() const { return m_height; } // mm
  Acad::ErrorStatus SetHeight(double h);
  AcDbObjectId GetWallId() const { return m_wall; }
  Acad::ErrorStatus SetWallId(AcDbObjectId id);
  const std::string& GetLabelText() const { return m_label; }
  Acad::ErrorStatus SetLabelText(const std::string& s);
  int GetFlag() const { return m_flag; }
  Acad::ErrorStatus SetFlag(int f);
  bool HasLintel() const { return m_lintel != 0; }
  double GetLintelHeight() const { return m_lintelHeight; }
  double GetLintelExtension() const { return m_lintelExt; }
  Acad::ErrorStatus SetLintel(bool on, double height, double extension);
  const SBaywinData& GetBayData() const { return m_bay; }
  Acad::ErrorStatus SetBayData(const SBaywinData& d);
  bool IsNotSwitchable() const { return m_notSwitchable != 0; }
  Acad::ErrorStatus SetNotSwitchable(bool b);
  // Door leaf width of a door with window (kind 6; mm).
  double GetDoorWidth() const { return m_doorWidth; }
  Acad::ErrorStatus SetDoorWidth(double w);
  // Parts of a composite opening (kind 8), in record order.
  const std::vector<SOpeningPart>& GetParts() const { return m_parts; }
  Acad::ErrorStatus SetParts(const std::vector<SOpeningPart>& parts);
  // A new single opening (door or window; caller owns it) for part `i`, on the same wall and line
  // as this opening; null when there is no such part or its width or height is not positive.
  TDbOpening* PartToOpening(size_t i) const;
  // Turns a door with window (6) or a double door (7) into a composite opening (8) with its parts.
  // False, and nothing changed, for other kinds, a door width outside (0, width) for kind 6, or
  // a width or height that is not positive.
  bool ToComposite();

  const std::string& GetStyleName() const { return m_style; }
  Acad::ErrorStatus SetStyleName(const std::string& s);

  // The two ends of the opening in plan (mm, z 0), p1 before p2 along the direction. `flag` 1
  // gives them at the sill elevation instead.
  void GetSidePoints(XPoint& p1, XPoint& p2, int flag = 0) const;
  // The opening's rectangle in the wall plane (3D, mm): p1 at the sill, p2 at the sill, p2 at the
  // head, p1 at the head.
  bool GetOutlinePoly(XPoly2D& outline) const;
  // mm²; see the file comment.
  double GetOutlineArea() const;
  // Where the label goes by default: the insertion point.
  XPoint GetDefaultLabPos() const { return m_insert; }
  // Where its label stands (mm, z 0); the default place until one is set.
  XPoint GetLabelPos() const { return m_hasLabelPos ? m_labelPos : GetDefaultLabPos(); }
  Acad::ErrorStatus SetLabelPos(const XPoint& p);
  // The blocks it is drawn with in 3D and in plan (null ids: none, the opening draws its own lines).
  AcDbObjectId GetBlock3d() const { return m_block3d; }
  AcDbObjectId GetBlock2d() const { return m_block2d; }
  Acad::ErrorStatus SetBlocks(AcDbObjectId block3d, AcDbObjectId block2d);
  // Its size across the wall (mm) that the blocks are drawn to; 0 until set.
  double GetDepth() const { return m_depth; }
  Acad::ErrorStatus SetDepth(double d);
  // A new insertion (caller owns it, not in a drawing) of its 3D block (`in3d`) or plan block, placed
  // and scaled into its box as the file comment says, with its layer and colour; null without that
  // block or with a width, depth or (3D) height that is not a positive number.
  AcDbBlockReference* NewBlockReference(bool in3d) const;
  // The plan: the plan block's insertion, then the label (an AcDbText at the label position, along
  // the opening, turned to read from the left or from below) when there is one. eNotApplicable,
  // nothing appended, when NewBlockReference(false) gives none.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  // Brings the opening's energy data in line with its geometry, as a save does for every opening
  // of model space (the opening open for write; eNotOpenForWrite otherwise). The opening stores
  // nothing derived from its geometry: its outline, area and side points are computed when asked.
  // So nothing is rewritten; the opening is recorded as changed for the next regeneration
  // (recordGraphicsModified), so that what is drawn follows the saved data.
  Acad::ErrorStatus SynchronizeVeskData();

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  int m_kind = kWindow;
  XPoint m_insert;
  double m_direction = 0.0;
  double m_sill = 900.0;
  double m_width = 1500.0;
  double m_height = 1500.0;
  AcDbObjectId m_wall;
  std::string m_label;
  int m_flag = 0;
  int m_lintel = 0;
  double m_lintelHeight = 0.0;
  double m_lintelExt = 0.0;
  SBaywinData m_bay;
  int m_notSwitchable = 0;
  std::string m_style;
  double m_doorWidth = 0.0;
  std::vector<SOpeningPart> m_parts;
  AcDbObjectId m_block3d, m_block2d;
  double m_depth = 0.0;
  XPoint m_labelPos;
  bool m_hasLabelPos = false;
};

// The energy model's door record on an opening: the application name of its extended data (one
// 16-bit integer) and the code of an exterior door. The records layer reads and writes it; drawing
// tools that cannot reach the records layer write it with these.
inline constexpr const char* kDoorTypeXDataApp = "_VESK_DOOR_TYPE";
inline constexpr short kExteriorDoorTypeCode = 1;
