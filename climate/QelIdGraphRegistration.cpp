// QelIdGraphRegistration.cpp - the chart's class in the host's class dictionary and its
// match-properties extension.
//
// Registration record: class "QelIdGraph", parent "QelEntity", drawing version 25, maintenance 0,
// proxy flags 1 (a proxy of the chart may be erased), DXF name "QEL_M_IDGRAPH", application
// "QEL_IDGRAPH"; the factory makes a chart at the world origin.
#include "QelIdGraph.h"

#include "draftkernel/SMatchProperty.h"

namespace {
AcRxObject* MakeChart() { return new QelIdGraph(AcGePoint3d(0.0, 0.0, 0.0)); }
// The one match-properties object while the class carries it.
SMatchProperty* g_matchProperty = nullptr;
} // namespace

AcRxClass* QelIdGraph::gpDesc = nullptr;

AcRxClass* QelIdGraph::desc() {
  if (gpDesc == nullptr)
    gpDesc = acrxFindClass("QelIdGraph");
  return gpDesc;
}

AcRxClass* QelIdGraph::isA() const { return QelIdGraph::desc(); }

void QelIdGraph::rxInit(AppNameChangeFuncPtr func) {
  if (gpDesc != nullptr) {
    if (AcRxClass* known = acrxFindClass("QelIdGraph")) {
      if (known == gpDesc)
        return;
      acrx_abort("Class mismatch");
    }
  }
  QelEntity::desc(); // the parent first, so the new class links to it
  gpDesc = newAcRxClass("QelIdGraph", "QelEntity", 25, 0, 1, MakeChart, "QEL_M_IDGRAPH", "QEL_IDGRAPH", func);
}

void QelIdGraph::rxInit() { rxInit(nullptr); }

void QelIdGraph::InitMatchProtocol(bool add) {
  AcRxClass* cls = desc();
  if (add) {
    if (cls == nullptr || g_matchProperty != nullptr)
      return;
    g_matchProperty = new SMatchProperty();
    cls->addX(AcDbMatchProperties::desc(), g_matchProperty);
    return;
  }
  if (cls != nullptr)
    cls->delX(AcDbMatchProperties::desc());
  delete g_matchProperty;
  g_matchProperty = nullptr;
}

void QelIdGraph::InitDbObject(bool init) {
  if (init) {
    rxInit();
    InitMatchProtocol(true);
    return;
  }
  InitMatchProtocol(false);
  if (AcRxClass* cls = desc())
    deleteAcRxClass(cls);
  // Forget the removed class: a later registration makes a new one.
  gpDesc = nullptr;
}
