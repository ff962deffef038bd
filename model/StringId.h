// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace model {

// String ids as they stand in files: decimal integers (_locID, rolloverstringid, applystringid).
class StringId {
public:
    // The number of a decimal integer text (an optional sign, digits, surrounding spaces allowed);
    // nothing for anything else, an empty text included.
    static std::optional<long long> parse(std::string_view text);
    // The plain decimal form.
    static std::string format(long long id);
};

} // namespace model
