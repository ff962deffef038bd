// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/GermanNumber.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace model {
namespace {

constexpr int kSignificantDigits = 15;

// Exponent form is used where the plain form would need more than the significant digits
// before the point, or leading zeros below 0.00001.
bool NeedsExponent(double value)
{
    const double magnitude = std::fabs(value);
    return magnitude >= 1e15 || magnitude < 1e-5;
}

// "1.5e-07" -> "1.5E-7", "1e+20" -> "1E20".
std::string TidyExponent(const std::string& text)
{
    const std::size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        if (exponent[0] == '-')
            sign = "-";
        exponent.erase(0, 1);
    }
    const std::size_t firstDigit = exponent.find_first_not_of('0');
    exponent = firstDigit == std::string::npos ? "0" : exponent.substr(firstDigit);
    return mantissa + "E" + sign + exponent;
}

std::string NonFiniteText(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

std::string GeneralText(double value, char decimalSeparator)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (value == 0.0)
        return "0"; // also turns -0 into 0
    char buffer[64];
    const auto format = NeedsExponent(value) ? std::chars_format::scientific : std::chars_format::fixed;
    // Round to 15 significant digits first; the shortest text of that value then carries no
    // binary noise and no trailing zeros.
    char rounded[64];
    const auto roundedEnd = std::to_chars(rounded, rounded + sizeof rounded, value,
                                          std::chars_format::scientific, kSignificantDigits - 1)
                                .ptr;
    double roundedValue = value;
    std::from_chars(rounded, roundedEnd, roundedValue);
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, roundedValue, format).ptr;
    std::string text = TidyExponent(std::string(buffer, end));
    if (decimalSeparator != '.') {
        for (char& c : text) {
            if (c == '.')
                c = decimalSeparator;
        }
    }
    return text;
}

std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Only sign, digits, one decimal separator and an exponent; from_chars alone would also take
// "inf", "nan" and hexadecimal forms.
bool HasOnlyNumberCharacters(std::string_view text, char decimalSeparator)
{
    for (char c : text) {
        const bool allowed =
            (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E' || c == decimalSeparator;
        if (!allowed)
            return false;
    }
    return true;
}

std::optional<double> ParseNumber(std::string_view text, char decimalSeparator)
{
    text = Trim(text);
    if (text.empty() || !HasOnlyNumberCharacters(text, decimalSeparator))
        return std::nullopt;
    std::string plain(text);
    if (plain[0] == '+') {
        plain.erase(0, 1);
        if (plain.empty() || plain[0] == '-')
            return std::nullopt;
    }
    for (char& c : plain) {
        if (c == decimalSeparator)
            c = '.';
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string FormatGermanNumber(double value)
{
    return GeneralText(value, ',');
}

std::string FormatGermanFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (decimals < 0)
        decimals = 0;
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return GeneralText(value, ',');
    std::string text(buffer, result.ptr);
    // A value that rounds to zero shows no minus sign ("-0,00" would look like a fault).
    if (text[0] == '-' && text.find_first_of("123456789") == std::string::npos)
        text.erase(0, 1);
    for (char& c : text) {
        if (c == '.')
            c = ',';
    }
    return text;
}

std::optional<double> ParseGermanNumber(std::string_view text)
{
    return ParseNumber(text, ',');
}

std::string FormatFileNumber(double value)
{
    return GeneralText(value, '.');
}

std::optional<double> ParseFileNumber(std::string_view text)
{
    return ParseNumber(text, '.');
}

} // namespace model
