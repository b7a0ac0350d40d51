// CellText.h - the text a spreadsheet shows for a cell value under its number format.
//
// Covers the formats a report sets: "General", "@" (text), "0", "0.0...", "#,##0", "#,##0.00...",
// "0%", "0.00%" and "0.00E+00"; any other format shows the value as "General" does.
#pragma once

#include "office/SheetFormats.h"

#include <string>

namespace office {

std::string DisplayText(const CellValue& value, const std::string& numberFormat);
// "General" display of a number: up to 11 characters, as the spreadsheet shows it in a standard
// column ("0.333333333", "1234567890", "1.23457E+11").
std::string GeneralNumber(double value);

} // namespace office
