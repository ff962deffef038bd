// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace model {

// How an operation on a list file ended (ListFileOperations); the file dialog makes its message
// from it.
struct ListFileOutcome {
    enum class Kind {
        Done,
        // No name was given.
        NameMissing,
        // The name holds a character that a list name may not hold (IsAllowedName).
        NameNotAllowed,
        // Opening, deleting: there is no list of that name.
        NoSuchList,
        // A new list, one brought in: a list of that name exists and was not to be replaced;
        // nothing was written. `reason` says so, for a caller that does not ask to replace it.
        ListExists,
        // The files could not be read or written; `reason` says why, in German. Nothing changed.
        Failed,
    };

    Kind kind = Kind::Done;
    std::string reason;

    bool done() const { return kind == Kind::Done; }
    static ListFileOutcome failed(std::string why) { return {Kind::Failed, std::move(why)}; }
};

} // namespace model
