// TypedCellNumber.h - the number typed into a cell of the library and project grids, read whole.
#pragma once

#include "draftkernel/CSGrid.h"

#include <optional>
#include <string>
#include <string_view>

// `newText` as one finite number (ReadFieldNumber), the cell's column naming the field. Refused: a
// message box (under `caption`) says which column, what text and why, and that the cell keeps its
// value; nothing is returned, so that "abc" is never 0 and "1,5" never 1.
std::optional<double> ReadTypedCellNumber(const CSGrid& grid, const CSGridCell& cell, const std::string& newText,
                                          std::string_view caption = {});
// The number that leads an absorptance cell's text, the form the rows show: the number, then
// "[默认]" when the project default applies and "(description)" ("0.70[默认]", "0.6(浅色涂料)").
// The number is read whole as ReadTypedCellNumber reads it ("0.6度" is refused).
std::optional<double> ReadTypedAbsorptanceCell(const CSGrid& grid, const CSGridCell& cell, const std::string& newText,
                                               std::string_view caption = {});
// The same for a whole number (ReadFieldInt: "1.5" is refused as no whole number).
std::optional<int> ReadTypedCellInt(const CSGrid& grid, const CSGridCell& cell, const std::string& newText,
                                    std::string_view caption = {});
// The id an id cell holds (a material's or a construction's, or a layer's material id), read whole:
// nothing for a text that is not one whole number ("12a", "1,5", ""), which is no row's id and
// matches none -- never the id of its leading digits, nor 0.
std::optional<int> ReadIdCell(std::string_view text);
