// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AsciiCase.h"

#include <pugixml.hpp>

namespace editing {

// Who put an animated guardian (a guardianunit element) into a treasure. The program marks the
// guardians it adds with org="false" and rebuilds those at every save. Every other guardianunit
// belongs to the treasure's model: the catalogues mark them org="true", the game's and the mods'
// own lists carry no org at all. Those are shown as fixed and never touched. The attribute is
// found by its name, wherever it stands among the element's attributes.
inline bool IsAddedAnimatedGuardian(pugi::xml_node guardianUnit)
{
    return platform::equalsIgnoringAsciiCase(guardianUnit.attribute("org").value(), "false");
}

} // namespace editing
