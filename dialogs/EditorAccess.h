#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;

namespace pages {
class EditorPage;
}

namespace dialogs {

// The editor page's controls that the selection dialogs read and write, found by their names.
// The page itself offers the operations that touch more than one control (the picture, the
// technology percentage, all maps, marking an edit); lists are changed here one entry at a time.
class EditorAccess {
public:
    // Throws DialogError when there is no editor page.
    explicit EditorAccess(pages::EditorPage* page);

    QStringList entries(const char* listName) const;
    // The first entry, or an empty text for an empty list.
    QString firstEntry(const char* listName) const;
    void appendEntry(const char* listName, const QString& entry);
    // The list emptied, then the one entry added.
    void replaceEntries(const char* listName, const QString& entry);

    // The caption of CurrentPictureName2.
    QString pictureName() const;
    // The picture name, the picture and the note under it (the water warning, or empty).
    void applyPicture(const QString& pictureName, const QString& note);
    void showTechPercentage(bool shown);
    void enterAllMaps(const QStringList& mapNames);
    // Marking a change: the edited flag set, then the page's look brought into line with it.
    void markPageEdited();

private:
    QListWidget& list(const char* name) const;
    QLabel& label(const char* name) const;

    pages::EditorPage* page_;
};

} // namespace dialogs
