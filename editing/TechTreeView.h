// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xml/NameIndex.h"
#include "xml/XmlDocument.h"

#include <memory>

namespace editing {

// A read-only parse of the game's tech tree as it stands, with its technologies indexed by name:
// made once per version of the file, shared by loading and saving treasures.
struct TechTreeView {
    std::shared_ptr<const xml::XmlDocument> document;
    // Indexes `document`; nothing when it was not built yet (whoever needs it builds it then).
    std::shared_ptr<const xml::NameIndex> names;
};

} // namespace editing
