// EnclosureDftStruct.h - the default construction of an enclosure kind.
#pragma once

#include <string>

// The identifier of the first construction of the group named `kind` (such as "外墙") in the
// current working set's construction library; -1 when there is no working set, no such group or
// construction, or the construction's identifier is not a whole number.
long GetEnclosureDftStructId(const std::string& kind);
