// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace pages {
class CompositionPage;
class ListSession;
} // namespace pages

namespace dialogs {

// "Liste weitergeben …" on the composition page: the player names a file, and the open list goes
// into it with the texts of its treasures (model::SharedListExport), one file to send to friends.
// What was written, or why nothing was, is said in a message box.
class ListShareHandler : public QObject {
    Q_OBJECT
public:
    // The player picks the file to write, starting at `proposed`; nothing when cancelled. Unset
    // asks with the desktop's file dialog.
    using FileChooser = std::function<std::optional<std::filesystem::path>(
        QWidget* parent, const std::filesystem::path& proposed)>;

    ListShareHandler(pages::ListSession& session, pages::CompositionPage& page, std::string programVersion,
                     QObject* parent = nullptr);

    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // The documents folder + the list's name + the extension of shared lists.
    std::filesystem::path proposedFile() const;
    // The file the player named, with the extension of shared lists where it has none.
    static std::filesystem::path withExtension(std::filesystem::path file);
    // Said after writing.
    static QString sharedMessage(const std::string& listName, const std::filesystem::path& file,
                                 std::size_t treasuresWithTexts);

    // ShareListClick: asks for the file and writes it. True when it was written.
    bool shareList();

private:
    std::optional<std::filesystem::path> askForFile() const;

    pages::ListSession& session_;
    pages::CompositionPage& page_;
    std::string programVersion_;
    FileChooser chooseFile_;
};

} // namespace dialogs
