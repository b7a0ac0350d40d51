// StoredNumber.h - the numbers the suite wrote into its own files (the project's settings archive
// and its embedded XML, the records kept with a drawing), read back.
//
// Such a number was written by the suite as one number, so a text that is not one ("abc", "1,5",
// "", "nan", "1e400") is damage, never a 0 or the digits it starts with: it throws
// CArchiveException naming the field and the text (the refusal line of ReadFieldNumber), so that
// the file is refused whole by the reading that holds it (the project's settings are then kept
// aside and named, not half taken).
#pragma once

#include <string_view>

// The whole text as one finite number (ReadFieldNumber's form); throws CArchiveException otherwise.
double StoredReal(std::string_view field, std::string_view text);
// The same for a field kept as a float: a number beyond a float's range is refused as not finite.
float StoredFloat(std::string_view field, std::string_view text);
// The whole text as one whole number (ReadFieldInt's form: "1.5" refused); throws otherwise.
int StoredInt(std::string_view field, std::string_view text);
