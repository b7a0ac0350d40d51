// CException.h - the base of the exceptions that file and archive operations throw.
//
// Thrown by value and caught by reference (const CException&); GetErrorMessage gives the text shown
// to the user.
#pragma once

#include <exception>
#include <string>

class CException : public std::exception {
public:
  explicit CException(std::string message) : m_message(std::move(message)) {}
  const char* what() const noexcept override { return m_message.c_str(); }
  // The message for the user (UTF-8).
  virtual std::string GetErrorMessage() const { return m_message; }

protected:
  std::string m_message;
};
