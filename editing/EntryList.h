// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace editing {

// The lists of a treasure that the player fills entry by entry (with + and −, "alle", or a
// selection dialog's choice).
enum class EntryList {
    MapNames,
    Guardians,
    AnimatedGuardians,
    SpawnUnits,
    ConvertUnits,
    Resources,
    TargetGroups,
    Techs
};

// The numbers of a treasure that the player steps with a spin edit.
enum class Amount { Difficulty, Resource, Spawn, Target, Tech };

} // namespace editing
