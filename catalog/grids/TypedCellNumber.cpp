// TypedCellNumber.cpp - the number typed into a grid cell, read whole or refused with a message.
#include "grids/TypedCellNumber.h"

#include "draftkernel/CSGridCol.h"

#include "base/NumberText.h"
#include "ui/MessageBoxService.h"

namespace {

// The column name is what a refusal calls the field. An index without a column gives an empty name
// instead of a null access.
std::string FieldOf(const CSGrid& grid, const CSGridCell& cell) {
  const CSGridCol* col = grid.GetCol(cell.GetColIndex());
  return col ? col->GetName() : std::string();
}

// The kept value is read from the cell itself, so this has to run while the cell still holds its
// old text.
void SayRefused(const std::string& refusal, const CSGridCell& cell, std::string_view caption) {
  MessageBox(refusal + "，保留原值“" + cell.GetText() + "”。", caption, MB_OK);
}

} // namespace

std::optional<double> ReadTypedCellNumber(const CSGrid& grid, const CSGridCell& cell, const std::string& newText,
                                          std::string_view caption) {
  std::string refusal;
  const std::optional<double> read = ReadFieldNumber(FieldOf(grid, cell), newText, &refusal);
  if (!read)
    SayRefused(refusal, cell, caption);
  return read;
}

std::optional<double> ReadTypedAbsorptanceCell(const CSGrid& grid, const CSGridCell& cell, const std::string& newText,
                                               std::string_view caption) {
  // The cut falls at whichever bracket comes first, so "0.70[默认]" is read as "0.70". Without a
  // bracket find_first_of gives npos and substr keeps the whole text; a text that starts with a
  // bracket leaves an empty string to be read.
  return ReadTypedCellNumber(grid, cell, newText.substr(0, newText.find_first_of("[(")), caption);
}

std::optional<int> ReadTypedCellInt(const CSGrid& grid, const CSGridCell& cell, const std::string& newText,
                                    std::string_view caption) {
  std::string refusal;
  const std::optional<int> read = ReadFieldInt(FieldOf(grid, cell), newText, &refusal);
  if (!read)
    SayRefused(refusal, cell, caption);
  return read;
}

std::optional<int> ReadIdCell(std::string_view text) {
  int id = 0;
  // The result of the parse decides, so the 0 that id starts with is not handed out when parsing
  // fails.
  return ParseWholeInt(text, id) ? std::optional<int>(id) : std::nullopt;
}
