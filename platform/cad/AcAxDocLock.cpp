// AcAxDocLock.cpp - a document lock held for a scope.
#include "cad/AcAxDocLock.h"

#include "cad/AcApDocManager.h"

AcAxDocLock::AcAxDocLock() : m_doc(curDoc()) {
  if (m_doc)
    m_status = acDocManager->lockDocument(m_doc, AcAp::kWrite);
}

AcAxDocLock::AcAxDocLock(AcDbDatabase* db, AcAp::DocLockMode mode) : m_doc(acDocManager->document(db)) {
  if (m_doc)
    m_status = acDocManager->lockDocument(m_doc, mode);
}

AcAxDocLock::~AcAxDocLock() {
  if (m_doc && m_status == Acad::eOk)
    acDocManager->unlockDocument(m_doc);
}
