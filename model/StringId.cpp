// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StringId.h"

#include <charconv>

namespace model {

// Trims spaces, tabs and line breaks and lets one leading plus through, which from_chars refuses.
// The rest is accepted only if from_chars consumes all of it and the value fits, so format's
// output parses back to the same id.
std::optional<long long> StringId::parse(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // "+-5" keeps its plus, so it fails instead of reading as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);

    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::string StringId::format(long long id)
{
    return std::to_string(id);
}

} // namespace model
