// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Numbers as the user sees them (German: decimal comma) and as the files hold them (decimal
// point). Neither direction looks at the process locale, so a German text is German on every
// system.

#include <optional>
#include <string>
#include <string_view>

namespace model {

// The general decimal text: at most 15 significant digits, no thousands separator, no trailing
// zeros, a decimal comma ("80", "12,5", "0,3" for 0.1 + 0.2). Very large or very small values
// switch to an exponent ("1E20", "1,5E-7").
std::string FormatGermanNumber(double value);

// Fixed-point text with exactly `decimals` digits after the comma ("12,50" for two decimals).
std::string FormatGermanFixed(double value, int decimals);

// Reads a German number ("12,5", "-3", "1,5E-7"; surrounding spaces allowed). Refuses a decimal
// point, thousands separators, empty text and anything left over.
std::optional<double> ParseGermanNumber(std::string_view text);

// The general decimal text with a decimal point, as the files hold numbers ("1.25", "80").
std::string FormatFileNumber(double value);

// Reads a number written with a decimal point ("1.25"); refuses a comma.
std::optional<double> ParseFileNumber(std::string_view text);

} // namespace model
