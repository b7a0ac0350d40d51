// TEdJigEx.h - the library's point jig: drags an entity with the pointer and keeps the last point.
//
// A derived jig says what to show (entity()) and how it follows the point (update()); this base
// acquires the point in the sampler, keeps it and tells whether it moved. DoIt runs the drag with
// a prompt and answers in the host's result codes, so callers test it like any other prompt.
#pragma once

#include "cad/AcEdJig.h"
#include "draftkernel/XPoint.h"

class TEdJigEx : public AcEdJig {
public:
  TEdJigEx() = default;
  TEdJigEx(const TEdJigEx&) = default;
  TEdJigEx& operator=(const TEdJigEx&) = default;
  ~TEdJigEx() override = default;

  // Acquires the pointer's position; kNoChange when it did not move.
  DragStatus sampler() override;
  // Runs the drag with the prompt: RTNORM (5100) when a point was picked, RTNONE (5000) for Enter,
  // RTKWORD for a keyword, RTCAN when cancelled.
  virtual int DoIt(const char* prompt);
  // The last point acquired (user coordinates).
  virtual XPoint GetPoint() const { return m_point; }
  // Whether the last sample moved the point.
  virtual bool IsPosChanged() const { return m_changed; }
  // Which keyword of the list (1 for the first) ended the last DoIt; 0 when it ended otherwise.
  int GetKeywordIndex() const { return m_keyword; }

protected:
  XPoint m_point;
  bool m_changed = false;
  int m_keyword = 0;
};
