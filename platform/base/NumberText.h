// NumberText.h - numbers to and from text in the C locale, whatever the machine's locale.
//
// Every number the system reads from or writes to a text goes through these helpers or the
// printf-style helper of StrFormat.h, so that a machine whose locale writes a decimal comma still
// reads "0.5" as one half. Three readings are offered: strict (ParseDouble: the whole text is one
// number), the C library's prefix reading (ScanDouble/ScanFloat: strtod's syntax, for callers that
// accept what strtod accepts) and the lenient atof/atoi reading (AtofC/AtoiC).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Strict parsing: the whole text, blanks around it allowed, must be one number. A leading '+' is
// accepted. Returns false and leaves `out` unchanged otherwise (also on overflow).
bool ParseDouble(std::string_view text, double& out);
// The whole text as one finite number (ParseDouble's form): nothing for a text that is no number, a
// number followed by anything ("2.4e2x"), one written with a decimal comma ("10,5"), an empty text,
// "inf", "nan" or a number beyond the range of a double. The reading of files whose every number is
// a measure (a gbXML file's coordinates, levels, areas and angles), where a prefix read as the number
// or a 0 for no number would make a figure the file does not give.
std::optional<double> ParseFiniteDouble(std::string_view text);
bool ParseInt(std::string_view text, int& out);
bool ParseInt64(std::string_view text, long long& out);

// Why ParseFiniteDouble refuses a text, the word a reader's message names it with: "不是数值" (no
// number at its start, an empty text too), "数值后有多余字符" ("1.5abc", "1,5") or "不是有限数值"
// ("nan", "inf", "1e400"); nullptr when ParseFiniteDouble reads the text.
const char* FiniteNumberRefusal(std::string_view text);
// The whole text as one whole number (ParseInt's form), for an int a user can edit: false, `out`
// unchanged and `reason` (when given) FiniteNumberRefusal's word, or "不是整数" for a finite number
// that is no int ("1.5", "3e9"), otherwise.
bool ParseWholeInt(std::string_view text, int& out, std::string* reason = nullptr);

// A number a user typed or edited in the field named `field` (a dialog's edit box, a grid's cell, a
// column of the installation's tables), read whole as ParseFiniteDouble reads it. Refused, nothing
// and `refusal` (when given) the line naming the field and the text: "主朝向角度“1,5”数值后有多余字符".
// Every such number is read here, so that "abc" is never 0 and "1,5" never 1.
std::optional<double> ReadFieldNumber(std::string_view field, std::string_view text,
                                      std::string* refusal = nullptr);
// The same for a whole number (ParseWholeInt's form: "1.5" refused as "不是整数").
std::optional<int> ReadFieldInt(std::string_view field, std::string_view text, std::string* refusal = nullptr);
// A field the format allows to be blank (a table's empty cell, a value its writer leaves out): a
// text of blanks only reads as `whenBlank`, what it meant before any reader refused garbage; any
// other text as ReadFieldNumber / ReadFieldInt read it, refused the same way.
std::optional<double> ReadFieldNumberOrBlank(std::string_view field, std::string_view text, double whenBlank,
                                             std::string* refusal = nullptr);
std::optional<int> ReadFieldIntOrBlank(std::string_view field, std::string_view text, int whenBlank,
                                       std::string* refusal = nullptr);
// The refusal line of ReadFieldNumber / ReadFieldInt for a field, its text and the reason word.
std::string FieldRefusal(std::string_view field, std::string_view text, std::string_view why);

// The typed numbers of one form (a dialog's fields, a row's cells) read one after the other with
// ReadFieldNumber: a refused one reads as NaN, so that nothing is figured from it, and its refusal
// line is kept in order for the form to show.
class FieldNumberReader {
public:
  double Number(std::string_view field, std::string_view text);
  bool Refused() const { return !m_refusals.empty(); }
  const std::vector<std::string>& Refusals() const { return m_refusals; }
  // The refusal lines joined by `separator` ("" when none).
  std::string Joined(std::string_view separator = "；") const;

private:
  std::vector<std::string> m_refusals;
};

// The number at the start of a text as the C library's strtod (strtof) reads it in the C locale:
// leading blanks skipped, then decimal ("-1.5e3", ".5", "5."), hexadecimal ("0x1p3"), "inf" and
// "nan" forms. `length` counts the characters read, blanks included; 0 when the text does not start
// with a number (the value is 0 then). An overflow gives +-HUGE_VAL and an underflow a value at or
// near 0, both with `outOfRange` set.
template <class T> struct NumberPrefix {
  T value = 0;
  std::size_t length = 0;
  bool outOfRange = false;
};
NumberPrefix<double> ScanDouble(std::string_view text);
NumberPrefix<float> ScanFloat(std::string_view text);

// Lenient parsing as the C library's atof / atoi do: leading blanks skipped, the longest numeric
// prefix taken, 0 when there is none. Out-of-range integers saturate.
double AtofC(std::string_view text);
int AtoiC(std::string_view text);

// Fixed-point text with exactly `decimals` decimals ("%.*f"); -0 is written as 0.
std::string FormatFixed(double value, int decimals);
// The shortest "%g"-style text of up to `digits` significant digits ("%.*g").
std::string FormatGeneral(double value, int digits = 6);
