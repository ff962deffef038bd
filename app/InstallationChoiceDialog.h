// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/GameInstallation.h"

#include <QDialog>

#include <optional>
#include <vector>

class QListWidget;

// Lets the player pick one of several installations of the game found on the machine: each row
// names the editions in it, its folder and where it was found.
class InstallationChoiceDialog : public QDialog {
    Q_OBJECT

public:
    InstallationChoiceDialog(const std::vector<model::GameInstallation>& installations, QWidget* parent);

    // The row picked; nothing when no row is.
    std::optional<std::size_t> chosen() const;

    // Shows the dialog modally: the index picked, nothing when cancelled.
    static std::optional<std::size_t> choose(const std::vector<model::GameInstallation>& installations,
                                             QWidget* parent);

    static QString caption();
    static QString rowText(const model::GameInstallation& installation);

private:
    QListWidget* list_;
};
