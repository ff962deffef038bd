// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace standin {

// One unit row of an edition's Units catalogue, as far as the stand-in's texts need it.
struct CatalogueUnit {
    std::string category; // the element's name: "Artillerie", "Tiere", ...
    std::string germanName;
    std::string region;   // "Europa", "Gaia", ...
    std::string protoName;
    long rolloverId = 0;  // the unit's description in the string table
};

} // namespace standin
