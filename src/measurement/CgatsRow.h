#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Splits a data row into `count` cells: on runs of whitespace, a quoted cell
// being one cell even with blanks inside; failing that, on single tabs, where
// two tabs in a row enclose an empty cell. False when neither gives `count`.
// A quoted cell keeps its quotes; cellText takes them off.
bool splitRow(std::string_view row, std::size_t count, std::vector<std::string_view>& cells);

// How many cells a row splits into on runs of whitespace, a quoted cell
// being one cell even with blanks inside.
std::size_t countCells(std::string_view row);

// The number a cell writes in digits: an optional sign, digits with an
// optional decimal point (a comma where `decimalComma`), an optional
// exponent. "nan", "inf", hexadecimal, binary and "12abc" are no numbers,
// nor is a value beyond a double's range.
std::optional<double> cellNumber(std::string_view cell, bool decimalComma);

// A cell or a keyword's value as text, without its quotes: two quotes
// inside stand for one, and a quote left open ends with the text.
std::string cellText(std::string_view cell);
