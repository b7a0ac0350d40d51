// DelQuote.h - a settings value without the double quotes around it.
#pragma once

#include <string>
#include <string_view>

// The text without one pair of enclosing double quotes; any other text as it stands.
std::string DelQuote(std::string_view text);
