// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/EditorPage.h"

#include <QString>
#include <QStringList>

namespace dialogs {

// The editor page as the selection dialogs see it: the page's lists one entry at a time, the
// picture, the technology percentage, all maps and marking an edit. Made for one use; it refuses,
// with a German message, when there is no editor page.
class EditorAccess {
public:
    using List = pages::EditorPage::ChoiceList;

    // Throws DialogError when there is no editor page.
    explicit EditorAccess(pages::EditorPage* page);

    QStringList entries(List list) const;
    // The first entry, or an empty text for an empty list.
    QString firstEntry(List list) const;
    void appendEntry(List list, const QString& entry);
    // The list emptied, then the one entry added.
    void replaceEntries(List list, const QString& entry);

    // The caption of CurrentPictureName2.
    QString pictureName() const;
    // The picture name, the picture and the note under it (the water warning, or empty).
    void applyPicture(const QString& pictureName, const QString& note);
    void showTechPercentage(bool shown);
    void enterAllMaps(const QStringList& mapNames);
    // Marking a change: the edited flag set, then the page's look brought into line with it.
    void markPageEdited();
    // What the dialog writes between these is one step of the page's undo stack.
    void beginChange(const QString& text);
    void endChange();

private:
    pages::EditorPage* page_;
};

} // namespace dialogs
