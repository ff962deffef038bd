#pragma once

#include <filesystem>
#include <string>

namespace standin {

// The Wine side of the stand-in: the registry file with the game's uninstall key, drive C and its
// dosdevices link, and the mapping of the installation's Windows path into the prefix.
class WinePrefixWriter {
public:
    explicit WinePrefixWriter(std::filesystem::path prefix);

    // The game's uninstall key, as the platform layer looks it up.
    static const char* uninstallKey();
    static const char* defaultInstallLocation();

    // system.reg with the uninstall key holding installLocation as "InstallLocation": below
    // Software\Microsoft, or with wow64Only only below Software\Wow6432Node\Microsoft (where a
    // 32-bit installer in a 64-bit prefix puts it).
    static std::string systemRegistry(const std::string& installLocation, bool wow64Only);

    // The folder inside the prefix that a "C:\..." path names. Throws std::invalid_argument for
    // any other drive or a path that climbs with "..".
    std::filesystem::path folderFor(const std::string& windowsPath) const;

    // Writes system.reg, makes drive_c and dosdevices/c: (-> ../drive_c), z: (-> /).
    void write(const std::string& installLocation, bool wow64Only) const;
    // The same prefix without the game's uninstall key (the game came by another way, Steam).
    void writeWithoutGame() const;
    // dosdevices/<letter>: pointing at a folder of this system.
    void mapDrive(char letter, const std::filesystem::path& folder) const;

private:
    std::filesystem::path prefix_;
};

} // namespace standin
