// DataRoot.h - the suite's data folder in the source tree (data/), where the tests read the shipped
// libraries, rule files and templates.
#pragma once

#include <string>

inline const std::string kDataRoot = std::string(VESK_SOURCE_DIR) + "/data";
