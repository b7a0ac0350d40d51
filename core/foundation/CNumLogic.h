// CNumLogic.h - input logic of a one-line numeric edit field.
//
// The logic keeps a number of decimals, a step and a permitted range. It reads the field's text as
// a number, undoes a keystroke that leaves a text that is no number or lies out of range, writes a
// number back with just the decimals it needs, and steps the value up or down. It owns neither the
// text nor a window: an editor class derives from an edit control and from this logic, overrides
// the five hooks and routes its character messages to OnChar. The value is never stored; it is
// always read from the control's text. Arithmetic is in single precision.
#pragma once

#include <string>

class CNumLogic {
public:
  // Codes of IsValid.
  enum {
    NUM_VALID = 0,        // a number within the range (bounds included)
    NUM_OUT_OF_RANGE = 1, // a number below the minimum or above the maximum
    NUM_NOT_NUMBER = 2,   // empty, blank, or anything but one number with blanks around it
    NUM_LONE_SIGN = 3,    // just "+" or "-", the start of a number being typed
  };

  // Keeps the low 8 bits of `precision` as the largest number of decimals written.
  explicit CNumLogic(int precision);
  CNumLogic(const CNumLogic&) = default;
  CNumLogic& operator=(const CNumLogic&) = default;
  virtual ~CNumLogic() = default;

protected:
  // Hooks to the edit control; the base versions do nothing.
  // Lets the control handle a key in its ordinary way (insert, replace the selection, erase).
  virtual void OnBaseChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags);
  virtual void GetWindowText(std::string& text) const;
  virtual void SetWindowText(const std::string& text);
  // Selects characters first..last (last -1: to the end) and scrolls the caret into view.
  virtual void SetSel(long first, long last);
  // Removes the character messages still queued for the control.
  virtual void PeekMessage();

public:
  // Steps the value by count x delta, clamped to the range.
  virtual void ChangeAmount(int count);
  virtual float GetDelta() const;
  virtual void SetDelta(float delta);
  virtual void GetRange(float& minimum, float& maximum) const;
  // Sets both bounds (their order is not checked).
  virtual void SetRange(float minimum, float maximum);
  // When nonzero, IsValid reports a text out of range or not a number in a message box.
  virtual int Verbose() const;
  virtual void Verbose(int verbose);
  // The code of a text (see the enumeration).
  virtual int IsValid(const std::string& text) const;
  // The code of the control's text.
  virtual int IsValid() const;
  // Writes the value into the control with the decimals it needs, at most the precision. Returns
  // 0 (control unchanged) for a value out of range, else 1.
  virtual int SetValue(float value);
  // The number in the control; the minimum when its text is not valid.
  virtual float GetValue() const;
  // Keeps the low 8 bits.
  virtual void SetPrecision(int precision);
  virtual int GetPrecision() const;

protected:
  // Makes `format` the fixed-point format ("%.2f") that writes `value` with the decimals its six
  // significant digits need, at most the precision, and returns it.
  virtual std::string& ConstructFormat(std::string& format, float value);

public:
  // Handles one character message: a blank is swallowed; any other key goes to the control, and
  // when the text it leaves is out of range or no number the previous value is written back,
  // selected whole, and the queued characters are dropped.
  void OnChar(unsigned nChar, unsigned nRepCnt, unsigned nFlags);

protected:
  // Number of characters after the first "." of the text; 0 without one.
  int CalcStrPre(const std::string& text) const;
  bool isOutOfPre(int decimals) const;

private:
  unsigned char m_precision;
  int m_verbose = 0;
  float m_delta = 1.0f;
  float m_minimum;
  float m_maximum;
};
