// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

typedef struct zip_error zip_error_t;

namespace platform {

// The German words for what libzip reports, shared by the archive reader and the in-memory
// archives, so that both name a fault alike.
std::string zipQuoted(const std::string& text);
std::string zipErrorReason(const zip_error_t* error);

} // namespace platform
