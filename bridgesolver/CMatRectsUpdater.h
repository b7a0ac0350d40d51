// CMatRectsUpdater.h - carries an edit of one material rectangle over to the rectangles connected
// to it, so that the section stays edge to edge: rectangles beside a moved side move with it,
// rectangles reaching across a moved side's line are stretched, rectangles within the edited
// rectangle's span take its new cell size, and the kinds of all shared sides are set again.
//
// Lengths in drawing units (mm); touching and the tolerance as in MatRectContacts.h.
#pragma once

#include "CMatRectUpdatedFields.h"

#include "cad/AcDbObjectId.h"

#include <vector>

class TDbRect;

class CMatRectsUpdater {
public:
  // `all`: every material rectangle of the drawing (the edited one may be among them); `snapshot`:
  // a free-standing copy of the edited rectangle before the edit (not owned, kept alive by the
  // caller while Run works); `changes`: what the edit changed.
  CMatRectsUpdater(std::vector<AcDbObjectId> all, AcDbObjectId edited, const TDbRect* snapshot,
                   const CMatRectUpdatedFields& changes);
  virtual ~CMatRectsUpdater() = default;

  // The cluster around the edited rectangle (its old shape), the width and height propagation,
  // the cell sizes and the shared sides, in this order. Rectangles that cannot be opened (for
  // write) are left as they are.
  void Run();

  // The cluster of the last Run: the edited rectangle first.
  const std::vector<AcDbObjectId>& Cluster() const { return m_cluster; }

private:
  // Moves or stretches the cluster along one axis after the edited rectangle's sides moved from
  // [oldLo, oldHi] to [newLo, newHi].
  void Propagate(bool horizontal, double oldLo, double oldHi, double newLo, double newHi);
  // Gives the rectangles within the edited rectangle's new span its cell size along that axis.
  void SpreadCellSize(bool horizontal);

  std::vector<AcDbObjectId> m_others;
  AcDbObjectId m_edited;
  const TDbRect* m_snapshot;
  CMatRectUpdatedFields m_changes;
  std::vector<AcDbObjectId> m_cluster;
};
