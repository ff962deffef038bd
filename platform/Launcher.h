// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// The ways a player runs the game on Linux, in the order the game search looks at them: plain
// Wine ($WINEPREFIX, ~/.wine), Steam's libraries, the Proton prefixes of games added to Steam from
// outside it (a disc or download copy), and the Wine prefixes of Lutris, Bottles, Heroic,
// PlayOnLinux and CrossOver.
enum class Launcher { Wine, Steam, SteamShortcut, Lutris, Bottles, Heroic, PlayOnLinux, CrossOver };

} // namespace platform
