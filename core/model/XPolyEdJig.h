// XPolyEdJig.h - drawing a polygon point by point with a rubber-band preview, arcs included.
//
// The outline holds the vertices entered so far and one trailing rubber vertex that follows the
// pointer. GetInputJigPoly asks for vertex after vertex until the polygon is closed on its first
// vertex or the user ends, undoes ("U") or starts an arc segment ("A": the arc's end is picked,
// then a point the arc passes through). The prompts name only "U"; the arc keyword "A" is
// accepted without being shown.
#pragma once

#include "cad/AcDbPolyline.h"
#include "draftkernel/TEdJigEx.h"
#include "draftkernel/XPoly2D.h"

class XPolyEdJig : public TEdJigEx {
public:
  enum Mode : int { kNextVertex = 1, kArcMiddle = 2 };
  // Colour index of the preview outline.
  static constexpr int kPreviewColor = 130;

  XPolyEdJig();
  XPolyEdJig(const XPolyEdJig&) = delete;
  XPolyEdJig& operator=(const XPolyEdJig&) = delete;
  ~XPolyEdJig() override = default;

  // Mode 1: the rubber vertex takes the pointer. Mode 2: the pointer is a point the arc from the
  // last entered vertex passes through on its way to its end (the vertex before the rubber one);
  // the segment's curve is set to that arc. Then the preview is refreshed.
  bool update() override;
  AcDbEntity* entity() const override;
  // Sets the anchor to the first vertex, then drags.
  int DoIt(const char* prompt) override;
  // Acquires the pointer's position, "@dx,dy" answers counting from the last entered vertex.
  DragStatus sampler() override;

  XPoly2D& GetPoly() { return m_poly; }
  const XPoly2D& GetPoly() const { return m_poly; }
  const AcDbPolyline& GetPreview() const { return m_preview; }
  int GetMode() const { return m_mode; }
  void SetMode(int mode) { m_mode = mode; }
  const XPoint& GetAnchor() const { return m_anchor; }

private:
  void RefreshPreview();

  XPoint m_anchor;
  XPoly2D m_poly;
  mutable AcDbPolyline m_preview;
  int m_mode = kNextVertex;
};

// Runs the input loop on the jig (see the file comment). The jig's outline holds what was entered
// with its trailing rubber vertex; a cancel or an empty answer ends the input and keeps it. An
// outline given empty gets its first vertex from the first pick.
void GetInputJigPoly(XPolyEdJig& jig);
