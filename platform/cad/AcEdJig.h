// AcEdJig.h - dragging an entity with the pointer, answered from the responder.
//
// A jig shows an entity that follows the pointer until the user picks, types a keyword, presses
// Enter or cancels. On this host each answer line is one pointer event: "x,y[,z]" (or "@dx,dy") is
// the final pick, "~x,y[,z]" a drag position that is sampled and shown but not accepted, a keyword
// of the jig's list ends the drag with that keyword, Enter ends it with kNull, "^C" (or no answer
// left) cancels. For every position drag() calls sampler(), which asks acquirePoint / acquireDist /
// acquireAngle for the position, and, unless the sampler reports kNoChange or a refusal, update().
// Points are in the user coordinate system, as typed.
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/AcGePoint3d.h"
#include "cad/EdCodes.h"

#include <string>

class AcDbEntity;

class AcEdJig {
public:
  enum DragStatus {
    kNormal = 0,
    kKW1 = 1, kKW2, kKW3, kKW4, kKW5, kKW6, kKW7, kKW8, kKW9,
    kNoChange = -6,
    kOther = -3,
    kNull = -2,
    kCancel = -1,
  };
  // Input controls: the RSG_* bits of EdCodes.h (RSG_NONULL, RSG_NOZERO, RSG_NONEG, RSG_OTHER).

  AcEdJig() = default;
  virtual ~AcEdJig() = default;

  // Runs the drag; see above. kKWn reports the n-th keyword (1-based); acedGetInput gives its name.
  DragStatus drag();
  virtual DragStatus sampler() = 0;
  virtual bool update() = 0;
  virtual AcDbEntity* entity() const { return nullptr; }
  // Adds entity() to the current space of the working drawing and closes it (the drawing owns it
  // then). The id of the new entity; null when there is no entity, drawing or space.
  AcDbObjectId append();

  void setDispPrompt(const char* prompt) { m_prompt = prompt ? prompt : ""; }
  const char* dispPrompt() const { return m_prompt.c_str(); }
  void setKeywordList(const char* keywords) { m_keywords = keywords ? keywords : ""; }
  const char* keywordList() const { return m_keywords.c_str(); }
  void setUserInputControls(int controls) { m_controls = controls; }
  int userInputControls() const { return m_controls; }

  // The position of the event being sampled. kNoChange when it equals the last one acquired.
  DragStatus acquirePoint(AcGePoint3d& point);
  DragStatus acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint);
  // A typed number, or the distance (mm) of the position from the base point (the last acquired
  // point without one).
  DragStatus acquireDist(double& distance);
  DragStatus acquireDist(double& distance, const AcGePoint3d& basePoint);
  // A typed angle (radians), or the angle of the position seen from the base point in the x-y plane.
  DragStatus acquireAngle(double& angle);
  DragStatus acquireAngle(double& angle, const AcGePoint3d& basePoint);

private:
  DragStatus parsePosition(const AcGePoint3d* base, AcGePoint3d& point, double* number);

  std::string m_prompt;
  std::string m_keywords;
  int m_controls = 0;
  std::string m_event;        // the answer being sampled, without its drag mark
  bool m_hasLast = false;
  AcGePoint3d m_last;         // the last position acquired
  bool m_hasNumber = false;
  double m_lastNumber = 0.0;
};
