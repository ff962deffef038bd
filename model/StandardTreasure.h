// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pugixml.hpp>

namespace model {

class NuggetListDocument;

// Whether a treasure of a list is one of the edition's standard treasures just as it was copied
// from the original catalogue and not changed since: the catalogue's treasure of its mainid,
// element for element, but for its name (copying all of them renames them) and the attributes
// that make it an entry of a list. Layout between elements does not count.
bool IsUneditedStandardTreasure(pugi::xml_node treasure, const NuggetListDocument& catalogue);

} // namespace model
