// DragPickSet.cpp - a point jig that moves a pick set with the pointer.
#include "draftkernel/DragPickSet.h"

#include "cad/AcGeMatrix3d.h"
#include "cad/AdsCodes.h"
#include "cad/AcutResbuf.h"
#include "cad/EdCoordSys.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/TEdJigEx.h"
#include "draftkernel/XPoint.h"

namespace {

// A user-coordinate point in the world (the point itself when the host cannot convert it).
AcGePoint3d ToWorld(const XPoint& p) {
  ads_point in = {p.x, p.y, p.z};
  ads_point out = {p.x, p.y, p.z};
  resbuf from{}, to{};
  from.restype = to.restype = RTSHORT;
  from.resval.rint = 1; // user
  to.resval.rint = 0;   // world
  acedTrans(in, &from, &to, 0, out);
  return AcGePoint3d(out[0], out[1], out[2]);
}

// Moves the set so that it stands offset from its place by the pointer's offset from the base.
class PickSetJig : public TEdJigEx {
public:
  PickSetJig(PickSet& set, const XPoint& base) : m_set(set), m_base(ToWorld(base)), m_at(m_base) {}

  bool update() override {
    MoveTo(ToWorld(m_point));
    return true;
  }
  // Back to where the drag started.
  void Restore() { MoveTo(m_base); }

private:
  void MoveTo(const AcGePoint3d& at) {
    if (at.isEqualTo(m_at))
      return;
    m_set.Transform(AcGeMatrix3d::translation(at - m_at));
    m_at = at;
  }

  PickSet& m_set;
  AcGePoint3d m_base;
  AcGePoint3d m_at; // where the base point of the set stands now (world)
};

} // namespace

int DragPickSet(PickSet& set, const XPoint& base, const char* prompt) {
  if (set.IsEmpty())
    return RTERROR;
  PickSetJig jig(set, base);
  const int rc = jig.DoIt(prompt != nullptr ? prompt : kDragPickSetPrompt);
  if (rc != RTNORM)
    jig.Restore();
  return rc;
}
