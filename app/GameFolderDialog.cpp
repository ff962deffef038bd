// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameFolderDialog.h"

#include "platform/KnownFolders.h"

// Qt's own dialog in folder mode, showing only folders, including hidden ones, drives and none of
// the "." and ".." entries; it opens at the home folder, from which the hidden Steam and Wine
// folders can be reached.
GameFolderDialog::GameFolderDialog(QWidget* parent) : QFileDialog(parent, caption())
{
    setObjectName(QStringLiteral("GameFolderDialog"));
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly);
    setOption(QFileDialog::DontUseNativeDialog);
    // Steam and Wine keep games below hidden folders (~/.local/share/Steam, ~/.wine).
    setFilter(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::Drives);
    setAcceptMode(QFileDialog::AcceptOpen);
    // These German button and field labels take effect because the native dialog is switched off
    // above; a native dialog would draw its own labels.
    setLabelText(QFileDialog::Accept, QStringLiteral("Wählen"));
    setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    setLabelText(QFileDialog::FileName, QStringLiteral("Ordner:"));
    setDirectory(QString::fromStdString(platform::homeFolder().string()));
}

std::optional<std::filesystem::path> GameFolderDialog::choose(QWidget* parent)
{
    GameFolderDialog dialog(parent);
    // An accepted dialog with no selection counts as cancelled; otherwise the first selected entry
    // is the folder, since Directory mode selects one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

QString GameFolderDialog::caption()
{
    return QStringLiteral("Spielordner wählen");
}
