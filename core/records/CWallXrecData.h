// CWallXrecData.h - the wall xrecord "OSTREAV_WALL_XREC": border kind, first girder construction and
// underground area share of a wall, with the wall colour that follows the border kind.
//
// Chain: kind ("%d"), girder id ("%ld"), share ("%f"; 1.0 for kind 4), the marker "1". The older form
// has three items and no marker; in it a border kind 0 means none (-1).
#pragma once

class AcDbEntity;

class CWallXrecData {
public:
  CWallXrecData(long borderType = -1, long girderStructID1 = -1, double underGroundScale = 0.0)
      : m_lBorderType(borderType), m_lGirderStructID1(girderStructID1), m_dUnderGroundAreaScale(underGroundScale) {}
  // No xrecord: true and the caller's values kept. An item that is not text: false, nothing taken.
  // The share is taken only for kinds other than 4 and within 0 to 1.
  bool GetFrom(const AcDbEntity* entity);
  // Colours the wall by its border kind, writes the xrecord and the closed-balcony data (kind 5).
  // False when the extension dictionary cannot be opened (the colour stays set).
  bool SetTo(AcDbEntity* entity) const;

  long m_lBorderType;
  long m_lGirderStructID1;
  double m_dUnderGroundAreaScale; // 0 to 1
};
