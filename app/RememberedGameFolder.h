#pragma once

#include <QString>

#include <filesystem>
#include <optional>

// The game folder the player chose, kept in the program's settings file so that the next start
// finds it without asking.
class RememberedGameFolder {
public:
    // An empty file name remembers nothing.
    explicit RememberedGameFolder(QString settingsFile);

    std::optional<std::filesystem::path> folder() const;
    // False when the settings file could not be written.
    bool remember(const std::filesystem::path& folder) const;

    // $XDG_CONFIG_HOME/Trovalis/Trovalis.conf, else below ~/.config.
    static QString settingsFileForThisUser();

private:
    QString settingsFile_;
};
