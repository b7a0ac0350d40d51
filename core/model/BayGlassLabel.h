// BayGlassLabel.h - the label of a bay window's glass once the bay is converted into pieces, and the
// window's own label read back from it (defined with the conversion, SEWallBaywin.cpp).
#pragma once

#include <string>

// The window's own label with the piece's width and height in decimetres ("TC1[1815]"; width and
// height in metres), or "TC" and the sizes ("TC1815") for a window without a label.
std::string BayGlassLabel(const std::string& label, double width, double height);
// The window's own label of a glass label made by BayGlassLabel: the label without its bracketed
// sizes, empty for "TC" and four digits; any other label as it stands.
std::string BayGlassLabelBase(const std::string& glass);
