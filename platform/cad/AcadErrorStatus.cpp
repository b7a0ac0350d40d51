// AcadErrorStatus.cpp - names of the database status codes for messages.
#include "cad/AcadErrorStatus.h"

#include <cstdio>

namespace Acad {
const char* acadErrorStatusText(ErrorStatus es) {
  switch (es) {
#define VESK_ES(name)                                                                            \
  case name:                                                                                     \
    return #name;
    VESK_ES(eOk)
    VESK_ES(eNotImplemented)
    VESK_ES(eInvalidInput)
    VESK_ES(eNullObjectId)
    VESK_ES(eNullObjectPointer)
    VESK_ES(eNullPtr)
    VESK_ES(eInvalidIndex)
    VESK_ES(eOutOfRange)
    VESK_ES(eWrongObjectType)
    VESK_ES(eNotThatKindOfClass)
    VESK_ES(eInvalidKey)
    VESK_ES(eKeyNotFound)
    VESK_ES(eDuplicateKey)
    VESK_ES(eDuplicateRecordName)
    VESK_ES(eInvalidSymbolTableName)
    VESK_ES(eRegappIdNotFound)
    VESK_ES(eInvalidExtents)
    VESK_ES(eDegenerateGeometry)
    VESK_ES(eNotApplicable)
    VESK_ES(eNotOpenForRead)
    VESK_ES(eNotOpenForWrite)
    VESK_ES(eWasOpenForRead)
    VESK_ES(eWasOpenForWrite)
    VESK_ES(eWasOpenForNotify)
    VESK_ES(eAtMaxReaders)
    VESK_ES(eHadMultipleReaders)
    VESK_ES(eWasErased)
    VESK_ES(eWasNotErased)
    VESK_ES(ePermanentlyErased)
    VESK_ES(eAlreadyInDb)
    VESK_ES(eNotInDatabase)
    VESK_ES(eWrongDatabase)
    VESK_ES(eOwnerNotSet)
    VESK_ES(eSelfReference)
    VESK_ES(eObjectIsReferenced)
    VESK_ES(eFilerError)
    VESK_ES(eEndOfFile)
    VESK_ES(eFileNotFound)
    VESK_ES(eFileAccessErr)
    VESK_ES(eBadDwgFile)
    VESK_ES(eInvalidDwgVersion)
    VESK_ES(eUnknownHandle)
    VESK_ES(eInvalidDxfCode)
    VESK_ES(eInvalidResBuf)
    VESK_ES(eBadDxfSequence)
    VESK_ES(eMakeMeProxy)
#undef VESK_ES
  }
  static thread_local char buf[40];
  std::snprintf(buf, sizeof buf, "eUnknownStatus(%d)", static_cast<int>(es));
  return buf;
}
} // namespace Acad
