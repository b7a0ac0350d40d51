// CMatRectsSpliter.h - places a new material rectangle into a section: refuses it when it overlaps
// another, else cuts it and every rectangle connected to it along each other's edges, so that any
// two rectangles that touch share whole sides; types the shared sides and gives the pieces of the
// new rectangle the cell sizes of their neighbours.
//
// Lengths in drawing units (mm); touching, overlap and the tolerance as in MatRectContacts.h. A
// piece cut off a rectangle is added to the current space; the rectangle itself keeps the other
// piece and takes the next running number (MaterialRect.h), the added piece keeps its number. A
// rectangle that cannot be opened for write is not cut at all (no piece is added beside it, which
// would leave two rectangles on one place); it is named on the command line.
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/EdCodes.h"

#include <vector>

class CMatRectsSpliter {
public:
  // `rects`: the existing material rectangles (may hold the new one); `newRect`: the rectangle just
  // placed. The drawing scale is read from the settings file (-1 when it has none).
  CMatRectsSpliter(std::vector<AcDbObjectId> rects, AcDbObjectId newRect);
  CMatRectsSpliter(const ads_name ss, AcDbObjectId newRect);
  virtual ~CMatRectsSpliter() = default;

  // False, changing nothing, when the new rectangle overlaps another (or cannot be opened);
  // otherwise the cluster, the cuts, the shared sides and the cell sizes of the new pieces, and
  // true.
  bool Run();

  // After Run: the cluster after cutting (pieces added by the cuts included), and the new
  // rectangle with the pieces cut from it.
  const std::vector<AcDbObjectId>& Pieces() const { return m_pieces; }
  const std::vector<AcDbObjectId>& NewPieces() const { return m_newPieces; }
  // The rectangles that could not be opened for write to be cut, in the order met.
  const std::vector<AcDbObjectId>& Uncut() const { return m_uncut; }

private:
  bool OverlapsOther() const;
  // Collects the distinct edges of the cluster, sorted.
  void CollectCutPositions();
  // Cuts every rectangle of `rects` at the positions along one axis; the pieces added, each with
  // the rectangle it came from, are appended to the pieces (and to the new pieces when cut from
  // one of them).
  void Cut(const std::vector<AcDbObjectId>& rects, bool horizontal);
  void GiveNewPiecesCellSizes();

  std::vector<AcDbObjectId> m_others;
  AcDbObjectId m_new;
  std::vector<AcDbObjectId> m_cluster;
  std::vector<AcDbObjectId> m_pieces;
  std::vector<double> m_cutX;
  std::vector<double> m_cutY;
  std::vector<AcDbObjectId> m_newPieces;
  double m_dScale = -1.0; // drawing scale, -1 when not set
  std::vector<AcDbObjectId> m_uncut;
};
