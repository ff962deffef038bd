// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/EditionProfile.h"
#include "pages/EditorPage.h"

#include <QPointer>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

class QWidget;

namespace platform {
class MessageBoxes;
}

namespace dialogs {

class CatalogueCache;

// What every selection dialog works with: the window it disables while open, the editor page it
// writes into, the current edition and folders (asked for at each use, since the user may choose
// another edition between two showings), the sentence builders and the message boxes.
struct SelectionContext {
    QPointer<QWidget> mainWindow;
    QPointer<pages::EditorPage> editor;
    platform::MessageBoxes* boxes = nullptr;
    std::function<model::EditionProfile()> profile;
    // WorkFolder: the carried pictures and portraits lie below it (model::WorkFolderPaths).
    std::function<std::filesystem::path()> workFolder;
    // Composes the info texts of the editor page anew with the builder's current sentence key.
    std::function<void(model::TreasureType)> composeTexts;
    // The display font's family; the dialogs use it at 9 pt.
    QString fontFamily = QStringLiteral("Formal436 BT");
    // Parsed catalogue files and string table, shared by the dialogs.
    std::shared_ptr<CatalogueCache> catalogues;
};

} // namespace dialogs
