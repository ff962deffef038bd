// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/TreasureType.h"

#include <optional>
#include <string>

namespace model {

// What the sentence builders read from the editor page. A list's first entry is nullopt when
// the list is empty.
struct InfoTextInputs {
    std::optional<TreasureType> selectedType; // the type of the selected row of NewNuggetListForEdit
    std::string storedKey;    // the str attribute of the CurrentNugget

    std::optional<std::string> firstResource;    // ResourceList
    std::optional<std::string> firstTargetType;  // TargetTypeList
    std::optional<std::string> firstSpawnUnit;   // SpawnUnitList
    int spawnUnitCount = 0;                      // entries of SpawnUnitList
    std::optional<std::string> firstConvertUnit; // ConvertUnitList
    std::optional<std::string> firstTech;        // TechList

    double resourceAmount = 0.0;   // ResourceAmount
    double targetTypeAmount = 0.0; // TargetTypeAmount
    double spawnAmount = 0.0;      // SpawnAmount
    double techAmount = 0.0;       // TechAmount

    std::string pictureName;  // caption of CurrentPictureName2
    int convertUnitCount = 0; // ConvertUnitCount
};

} // namespace model
