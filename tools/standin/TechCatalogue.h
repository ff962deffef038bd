// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace standin {

// The technologies that treasures can grant (AD only), from <resources>/AD/ADTechNuggets.xml.
class TechCatalogue {
public:
    struct Tech {
        std::string gameName;   // tename
        std::string germanName; // dename
    };

    // Throws std::runtime_error when the file is missing or malformed.
    static TechCatalogue load(const std::filesystem::path& resources);

    const std::vector<Tech>& techs() const { return techs_; }
    // The German name of that game technology, else the game name itself.
    std::string germanName(const std::string& gameName) const;
    // The technologies that the real game's tree holds: it has none of the treasure-only
    // "Nugget..." and "SetTheAge..." ones, which the editor adds at its first start.
    std::vector<std::string> gameTechNames() const;

private:
    std::vector<Tech> techs_;
};

} // namespace standin
