// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>

#include <filesystem>
#include <optional>

// The folder dialog in which the player points the program at the game's installation folder;
// Qt's own dialog, so that it speaks German on every desktop.
class GameFolderDialog : public QFileDialog {
    Q_OBJECT

public:
    explicit GameFolderDialog(QWidget* parent);

    // Shows the dialog modally: the folder chosen, nothing when cancelled.
    static std::optional<std::filesystem::path> choose(QWidget* parent);

    static QString caption();
};
