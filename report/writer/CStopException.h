// CStopException.h - the exception that abandons a report run when the user presses the break key.
//
// Thrown by value from the progress checks of a report run and caught by the run itself, which
// prints "\n 用户中断!" and leaves what was written so far open to the user. It has one home, in the
// writer library that every deliverable writing documents links, so that a throw in one module is
// caught as the same type in another. It is not a std::exception: a user break is no error, and
// handlers that report errors must not take it for one.
#pragma once

class CStopException {
public:
  CStopException() = default;
  CStopException(const CStopException&) = default;
  CStopException& operator=(const CStopException&) = default;
  // Out of line, so that the type's identity lives in this library alone.
  virtual ~CStopException();
};
