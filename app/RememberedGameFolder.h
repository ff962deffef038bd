// SPDX-License-Identifier: GPL-3.0-or-later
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

    // Trovalis/Trovalis.conf in the configuration folder ($XDG_CONFIG_HOME when absolute, else
    // ~/.config).
    static QString settingsFileForThisUser();

private:
    QString settingsFile_;
};
