// TDbOpening.h - a door or window in a wall.
//
// The opening sits on its host wall's base curve: the insertion point is the middle of its width
// in plan (mm, z 0), the direction angle is the wall's direction there (radians), and it spans
// width / 2 to either side along that direction. It stands from the sill elevation (above the
// storey floor) up by its height. Kinds: 0 and 7 doors, 1-6 windows, 4 a bay window, 5 a bay
// window with depth.
//
// The outline is the opening's rectangle in the wall plane; its area is width times height, and a
// bay window with depth adds the side panels its flag word marks (bits 16 and 17, each depth times
// height).
//
// Data codes: 70 kind, 10 insertion, 50 direction, 40 sill, 41 width, 42 height, 330 host wall,
// 1 label, 90 flag word, 71 lintel switch, 43 lintel height, 44 lintel extension, 72 bay kind,
// 45 bay depth, 46/47 bay 2nd and 3rd dimension, 73 bay corner flags, 74 not switchable,
// 2 style name.
#pragma once

#include "draftkernel/TDbEntity.h"
#include "draftkernel/XPoly2D.h"

#include <string>

// Bay window data (mm).
struct SBaywinData {
  int m_nKind = 0;
  double m_dDepth = 0.0;
  double m_dDim2 = 0.0;
  double m_dDim3 = 0.0;
  int m_nCornerFlags = 0;
  bool operator==(const SBaywinData&) const = default;
};

class TDbOpening : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbOpening);

  enum Kind { kDoor = 0, kWindow = 1, kBayWindow = 4, kBayWithDepth = 5, kDoorWindow = 7 };
  static constexpr int kNoPlanPicture = 0x80;
  static constexpr int kCrossWallEnd = 0x1000;
  static constexpr int kBaySide1 = 1 << 16;
  static constexpr int kBaySide2 = 1 << 17;

  TDbOpening();
  ~TDbOpening() override;

  int GetKind() const { return m_kind; }
  Acad::ErrorStatus SetKind(int k);
  bool IsDoor() const { return m_kind == kDoor || m_kind == kDoorWindow; }
  bool IsWindow() const { return !IsDoor(); }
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
};
