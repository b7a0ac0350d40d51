// AcadErrorStatus.h - the status codes that every database call returns.
//
// eOk is 0; a call that fails returns one of the other codes and changes nothing. The numbers of
// eEndOfFile, eInvalidDxfCode, eInvalidResBuf, eBadDxfSequence and eMakeMeProxy are fixed because
// custom classes report them by number; the others are this layer's own.
#pragma once

namespace Acad {
enum ErrorStatus {
  eOk = 0,
  eNotImplemented = 1,
  eInvalidInput = 3,
  eNullObjectId = 5,
  eNullObjectPointer = 6,
  eNullPtr = 7,
  eInvalidIndex = 8,
  eOutOfRange = 9,
  eWrongObjectType = 10,
  eNotThatKindOfClass = 11,
  eInvalidKey = 12,
  eKeyNotFound = 13,
  eDuplicateKey = 14,
  eDuplicateRecordName = 15,
  eInvalidSymbolTableName = 16,
  eRegappIdNotFound = 17,
  eInvalidExtents = 18,
  eDegenerateGeometry = 19,
  eNotApplicable = 20,

  eNotOpenForRead = 21,
  eNotOpenForWrite = 22,
  eWasOpenForRead = 23,
  eWasOpenForWrite = 24,
  eWasOpenForNotify = 25,
  eAtMaxReaders = 26,
  eHadMultipleReaders = 27,
  eWasErased = 28,
  eWasNotErased = 29,
  ePermanentlyErased = 30,
  eAlreadyInDb = 31,
  eNotInDatabase = 32,
  eWrongDatabase = 33,
  eOwnerNotSet = 34,
  eSelfReference = 35,
  eObjectIsReferenced = 36,

  eFilerError = 40,
  eEndOfFile = 41,
  eFileNotFound = 42,
  eFileAccessErr = 43,
  eBadDwgFile = 44,
  eInvalidDwgVersion = 45,
  eUnknownHandle = 46,
  eInvalidDxfCode = 50,
  eInvalidResBuf = 51,
  eBadDxfSequence = 52,

  eMakeMeProxy = 301,
};

// The code's name ("eWasOpenForRead"), for messages; "eUnknownStatus(<n>)" for a number that is no
// code of this list.
const char* acadErrorStatusText(ErrorStatus es);
} // namespace Acad
