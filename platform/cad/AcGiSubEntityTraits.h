// AcGiSubEntityTraits.h - the current traits of what an entity draws next: selection marker, line
// weight, layer, colour index and linetype.
//
// An entity's drawing code sets them on its draw context before each piece it draws; every piece
// drawn keeps the traits that were current then. The drawable traits handed to setAttributes are
// the same set, seen before the entity draws.
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/Adesk.h"

namespace Adesk {
// A sub-entity marker: which piece of an entity a pick or a highlight means (0: none).
using GsMarker = IntPtr;
} // namespace Adesk

namespace AcDb {
// Line weights in hundredths of a millimetre; the negative values defer to the layer, the block or
// the drawing's default.
enum LineWeight { kLnWt000 = 0, kLnWt025 = 25, kLnWt050 = 50, kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3 };
} // namespace AcDb

class AcGiSubEntityTraits {
public:
  virtual ~AcGiSubEntityTraits();

  Adesk::GsMarker selectionMarker() const { return m_marker; }
  void setSelectionMarker(Adesk::GsMarker marker) { m_marker = marker; }
  AcDb::LineWeight lineWeight() const { return m_lineWeight; }
  void setLineWeight(AcDb::LineWeight weight) { m_lineWeight = weight; }
  AcDbObjectId layerId() const { return m_layer; }
  void setLayer(AcDbObjectId layer) { m_layer = layer; }
  // Colour index: 0 by block, 1-255 the palette, 256 by layer.
  int color() const { return m_color; }
  void setColor(int index) { m_color = index; }
  AcDbObjectId lineTypeId() const { return m_linetype; }
  void setLineType(AcDbObjectId linetype) { m_linetype = linetype; }

private:
  Adesk::GsMarker m_marker = 0;
  AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLayer;
  AcDbObjectId m_layer;
  int m_color = 256;
  AcDbObjectId m_linetype;
};

// The traits an entity sets up before it draws (AcDbEntity::setAttributes).
class AcGiDrawableTraits : public AcGiSubEntityTraits {};
