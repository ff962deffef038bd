// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"

#include <string>
#include <vector>

namespace editing {

// The German names of every map type an edition knows (15 for CL, 23 for WC, 30 for AD), in the
// order that "alle" puts them into the editor's map list.
std::vector<std::string> EditionMapNames(model::Edition edition);

} // namespace editing
