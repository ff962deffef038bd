// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace standin {

// The Wine side of the stand-in: the registry files with the game's uninstall key, drive C and its
// dosdevices link, and the mapping of the installation's Windows path into the prefix.
class WinePrefixWriter {
public:
    // What "#arch" the prefix's registry names: a 64-bit prefix (Wine's, Proton's, CrossOver's and
    // Heroic's default) or a 32-bit one (PlayOnLinux's usual).
    enum class Arch { Win64, Win32 };

    explicit WinePrefixWriter(std::filesystem::path prefix, Arch arch = Arch::Win64);

    // The game's uninstall key, as the platform layer looks it up.
    static const char* uninstallKey();
    static const char* defaultInstallLocation();
    // Where the game's 32-bit installer puts it in a 64-bit prefix by default.
    static const char* defaultInstallLocationOn64Bit();

    // system.reg with the uninstall key holding installLocation as "InstallLocation": below
    // Software\Microsoft, or with wow64Only only below Software\Wow6432Node\Microsoft (where a
    // 32-bit installer in a 64-bit prefix puts it). Names and values are escaped as Wine writes
    // them: backslashes and quotes doubled, every character above ASCII as \x and its UTF-16 code.
    static std::string systemRegistry(const std::string& installLocation, bool wow64Only,
                                      Arch arch = Arch::Win64);

    // The folder inside the prefix that a "C:\..." path names. Throws std::invalid_argument for
    // any other drive or a path that climbs with "..".
    std::filesystem::path folderFor(const std::string& windowsPath) const;

    // Writes system.reg and user.reg, makes drive_c and dosdevices/c: (-> ../drive_c), z: (-> /).
    void write(const std::string& installLocation, bool wow64Only) const;
    // The same prefix as the game's 32-bit installer leaves it: the key below Wow6432Node in a
    // 64-bit prefix, below Software\Microsoft in a 32-bit one.
    void writeAsInstalled(const std::string& installLocation) const;
    // The same prefix without the game's uninstall key (the game came by another way, Steam).
    void writeWithoutGame() const;
    // dosdevices/<letter>: pointing at a folder of this system.
    void mapDrive(char letter, const std::filesystem::path& folder) const;

private:
    void writeDrivesAndUserRegistry() const;

    std::filesystem::path prefix_;
    Arch arch_;
};

} // namespace standin
