// SRootEntity.h - the library's side of an entity: its drawing scale, quick marker and extended
// properties, and its drawing, exploding, snapping and listing built on one 2D picture (Output2d)
// drawn on an output device (XOutputDevice.h).
//
// A class of the library derives from the host's entity and from this (through QelEntity, which
// joins the two) and draws itself in Output2d; the screen drawing, explode, extents and snaps all
// come from that one picture:
//   WorldDraw      Output2d and Output3d on the screen device of the world draw context; true
//                  (the picture is the same in every view, so ViewportDraw adds nothing);
//   Explode        Output2d on the entity device: free-standing lines, polylines, arcs, circles and
//                  copies of the texts drawn;
//   GetExtents     the box of what Explode gives; false when it gives nothing with extents;
//   GetOsnapPoints of what Explode gives: end (line ends, polyline nodes, arc ends), mid (line and
//                  straight polyline segment midpoints), centre (circles, arcs), insertion (texts);
//                  no points for the other modes;
//   ListMe         the host's listing and the drawing scale.
// Extended properties are (name, text) pairs kept with the entity; AddExProp2Dict files them in the
// entity's extension dictionary under "QEL_EXPROP" when there are any.
//
// Filed data (DwgOut/DwgIn): the drawing scale, one double. DXF carries nothing of the base: a
// class that needs the scale in a drawing file keeps its DWG record there (docs/dwx-format.md).
#pragma once

#include "cad/AcDbEntity.h"

#include <string>
#include <utility>
#include <vector>

class AcDbDwgFiler;
class AcDbDxfFiler;
class XOutputDevice;

// A tip shown where the cursor rests on an entity: a label and its value as text.
struct SObjectTip {
  std::string label;
  std::string value;
};

class SRootEntity {
public:
  SRootEntity();
  virtual ~SRootEntity();

  // Drawing scale: drawing units per unit on paper (100 for 1:100).
  double GetPScale() const { return m_pscale; }
  void SetPScale(double scale) { m_pscale = scale; }
  // The marker of the one piece to draw while a piece is highlighted; 0 draws everything.
  Adesk::GsMarker GetQuickMarker() const { return m_quickMarker; }
  void SetQuickMarker(Adesk::GsMarker marker) { m_quickMarker = marker; }
  // Whether the entity's grips are shown highlighted (the entity is being edited by its grips);
  // set by whoever shows the grips, not filed.
  bool IsGripHighlight() const { return m_gripHighlight; }
  void SetGripHighlight(bool highlight) { m_gripHighlight = highlight; }

  const std::vector<std::pair<std::string, std::string>>& GetExProps() const { return m_exProps; }
  void SetExProp(const std::string& name, const std::string& value);

  // The host entity this is the library side of.
  virtual AcDbEntity* GetHostEntity() = 0;
  const AcDbEntity* GetHostEntity() const { return const_cast<SRootEntity*>(this)->GetHostEntity(); }
  // The class name of this side, for listings.
  virtual const char* GetRootClassName() const { return "SRootEntity"; }

  // What a library class overrides, in this order.
  // Copies the library's properties (drawing scale, extended properties) of another library entity;
  // nothing from other entities. flags: reserved, 0.
  virtual Acad::ErrorStatus CopyPropertiesFrom(const AcDbEntity* source, int flags);
  virtual Acad::ErrorStatus Output3d(XOutputDevice& device) const;
  virtual Acad::ErrorStatus Output2d(XOutputDevice& device) const;
  // The mark of the entity's middle, drawn instead of an entity too small to show; the base draws
  // nothing.
  virtual void OutputMidPointMark(XOutputDevice& device) const;
  virtual void GetObjTips(std::vector<SObjectTip>& tips) const;
  // The text shown for a grip; the base leaves the text as it is.
  virtual Acad::ErrorStatus GetGripHint(int grip, std::string& text) const;

  // The library's drawing and editing entry points (see the file comment).
  bool WorldDraw(AcGiWorldDraw* wd) const;
  void ViewportDraw(AcGiViewportDraw* vd) const;
  Adesk::UInt32 ViewportDrawLogicalFlags(AcGiViewportDraw* vd, Adesk::UInt32 flags) const;
  Acad::ErrorStatus Explode(AcDbVoidPtrArray& entitySet) const;
  bool GetExtents(AcGePoint3d& minPt, AcGePoint3d& maxPt) const;
  Acad::ErrorStatus GetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark, const AcGePoint3d& pickPoint,
                                   const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                   AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const;
  void ListMe() const;
  // The drawable's attributes after the host set its own: the host's result is kept.
  Adesk::UInt32 SetAttributes(AcGiDrawableTraits* traits, Adesk::UInt32 hostResult);
  // Takes the extended properties of the source when it is a library entity.
  void InitDictPropFrom(const AcDbObject* source);
  // Files the extended properties in the host entity's extension dictionary (entity open for write).
  Acad::ErrorStatus AddExProp2Dict();

  Acad::ErrorStatus DwgOut(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus DwgIn(AcDbDwgFiler* filer);
  Acad::ErrorStatus DxfOut(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus DxfIn(AcDbDxfFiler* filer);

protected:
  // The drawing scale as a field, for a class that files it among its own fields.
  double& PScaleField() { return m_pscale; }

private:
  double m_pscale = 1.0;
  Adesk::GsMarker m_quickMarker = 0;
  bool m_gripHighlight = false;
  std::vector<std::pair<std::string, std::string>> m_exProps;
};
