// PsDrawProtocol.h - how every drawing operation of the psychrometric chart uses its output
// device: sub-entity markers, the family's layer, a hairline width on the screen, labels and wide
// outlines.
//
// Markers: while the running marker m is not 0, each element first gives the device the marker m
// and m grows by one; with a quick marker q set, only the element whose marker is q is drawn (the
// others still count). With m = 0 no marker is issued and everything is drawn.
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/AcGePoint3d.h"
#include "cad/AcGiSubEntityTraits.h"

#include <string>

class AcDbEntity;
class XOutputDevice;

// Takes the marker of one element; true when the element is to be drawn.
bool PsTakeMarker(XOutputDevice& device, int& marker, Adesk::GsMarker quickMarker);

// The device's current layer set to a family's layer for the guard's life (a null id is passed on
// as it is), then restored.
class PsLayerScope {
public:
  PsLayerScope(XOutputDevice& device, AcDbObjectId layer);
  ~PsLayerScope();
  PsLayerScope(const PsLayerScope&) = delete;
  PsLayerScope& operator=(const PsLayerScope&) = delete;

private:
  XOutputDevice& m_device;
  AcDbObjectId m_saved;
};

// On the screen device (its draw context's sub-entity traits), line weight 0 for the guard's life:
// scale lines stay hairlines whatever the layer says. Other devices are left alone.
class PsHairlineScope {
public:
  explicit PsHairlineScope(XOutputDevice& device);
  ~PsHairlineScope();
  PsHairlineScope(const PsHairlineScope&) = delete;
  PsHairlineScope& operator=(const PsHairlineScope&) = delete;

private:
  AcGiSubEntityTraits* m_traits = nullptr;
  AcDb::LineWeight m_saved = AcDb::kLnWtByLayer;
};

// A label: a host text (style, height in drawing units, rotation in radians, colour index) drawn
// through the library's text entity on the device.
void PsDrawLabel(XOutputDevice& device, const std::string& text, const AcGePoint3d& at, double height,
                 double rotation, int color, AcDbObjectId style);

// Wide outlines: a circle (centre, radius) or a segment drawn as a host polyline whose every
// vertex has the given width, on the device's layer and colour.
void PsDrawWideCircle(XOutputDevice& device, const AcGePoint3d& center, double radius, double width);
void PsDrawWideLine(XOutputDevice& device, const AcGePoint3d& start, const AcGePoint3d& end, double width);

// Plan angle (radians, [0, 2π)) of the direction from a to b.
double PsAngle(const AcGePoint3d& a, const AcGePoint3d& b);
