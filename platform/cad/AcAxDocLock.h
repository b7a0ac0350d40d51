// AcAxDocLock.h - a document lock held for a scope.
//
// Code that changes a drawing from outside a command (the application context) locks its document
// first; the lock is released when the guard ends.
#pragma once

#include "cad/AcApDocument.h"
#include "cad/EdCodes.h"

class AcDbDatabase;

// Locks the current document (or the document of a drawing) while it lives.
class AcAxDocLock {
public:
  AcAxDocLock();
  explicit AcAxDocLock(AcDbDatabase* db, AcAp::DocLockMode mode = AcAp::kWrite);
  ~AcAxDocLock();
  AcAxDocLock(const AcAxDocLock&) = delete;
  AcAxDocLock& operator=(const AcAxDocLock&) = delete;
  // eOk when the lock is held; eNullPtr when there was no document to lock.
  Acad::ErrorStatus lockStatus() const { return m_status; }

private:
  AcApDocument* m_doc = nullptr;
  Acad::ErrorStatus m_status = Acad::eNullPtr;
};
