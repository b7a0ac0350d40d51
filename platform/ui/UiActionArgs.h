// UiActionArgs.h - reading the arguments of a user action: integers, item indexes or texts.
#pragma once

#include "ui/CUiAction.h"

#include <string>

// The argument at `index` as an integer; false when it is missing or not a whole integer.
bool UiArgInt(const CUiAction& action, std::size_t index, int& value);
// The argument at `index` as a text; a text in double quotes keeps its blanks ("a b").
bool UiArgText(const CUiAction& action, std::size_t index, std::string& value);
// The text after the first `skip` arguments, blanks kept; quotes around it are removed.
std::string UiRestText(const CUiAction& action, std::size_t skip);
// Splits a line into words; double quotes group words, \" is a quote inside them.
std::vector<std::string> UiSplitWords(std::string_view text);
