// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace model {

// An operation of the model that cannot be carried out: a file that is missing, malformed or
// cannot be written, or content that the operation cannot work with. what() is a German sentence
// meant for the user. Whatever the operation would have written is left unwritten.
class ModelError : public std::runtime_error {
public:
    explicit ModelError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace model
