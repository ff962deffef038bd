// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <filesystem>
#include <optional>
#include <string>

namespace model {
struct EditionProfile;
}

namespace dialogs {

class CatalogueCache;

// What the unit dialogs show of the unit under the cursor: its portrait and its description
// (model::UnitDescriptions), found through the edition's Units file.
class UnitPreview {
public:
    QImage portrait;
    // Empty when no source holds a description of the unit.
    QString description;

    // The unit of that German name: within the category where one is given (the guardian and spawn
    // dialogs, whose categories may hold units of the same name), else the first of that name.
    // Throws DialogError for a missing portrait or a unit that the Units file does not hold, and
    // ModelError for a catalogue file that cannot be read.
    static UnitPreview of(CatalogueCache& catalogues, const model::EditionProfile& profile,
                          const std::filesystem::path& portraitFolder,
                          const std::optional<std::string>& category, const std::string& germanName);
};

} // namespace dialogs
