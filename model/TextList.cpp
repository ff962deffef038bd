// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/TextList.h"

#include "model/ModelError.h"
#include "platform/Files.h"

namespace model {

std::vector<std::string> TextList::read(const std::filesystem::path& file)
{
    try {
        return split(platform::readFile(file));
    } catch (const platform::FileError& failure) {
        throw ModelError(failure.what());
    }
}

std::vector<std::string> TextList::split(std::string_view text)
{
    // The byte-order mark is stripped only at the very start of the text.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());

    std::vector<std::string> entries;
    std::size_t start = 0;
    // The loop stops once start reaches the end, so a final line break adds no entry and empty
    // text gives an empty list; "a\n\nb" gives "a", "", "b".
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            entries.emplace_back(text.substr(start));
            break;
        }
        entries.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // Only CR followed by LF counts as one break: "a\n\r" gives "a" and "".
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return entries;
}

} // namespace model
