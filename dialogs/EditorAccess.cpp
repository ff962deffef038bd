// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/EditorAccess.h"

#include "dialogs/DialogError.h"

namespace dialogs {

EditorAccess::EditorAccess(pages::EditorPage* page) : page_(page)
{
    if (!page_)
        throw DialogError("Der Editor ist nicht geöffnet.");
}

QStringList EditorAccess::entries(List list) const
{
    return page_->entries(list);
}

QString EditorAccess::firstEntry(List list) const
{
    const QStringList all = page_->entries(list);
    return all.isEmpty() ? QString() : all.front();
}

void EditorAccess::appendEntry(List list, const QString& entry)
{
    page_->appendEntry(list, entry);
}

void EditorAccess::replaceEntries(List list, const QString& entry)
{
    page_->replaceEntries(list, entry);
}

QString EditorAccess::pictureName() const
{
    return page_->pictureName();
}

void EditorAccess::applyPicture(const QString& pictureName, const QString& note)
{
    page_->showPicture(pictureName);
    page_->setPictureNote(note);
}

void EditorAccess::showTechPercentage(bool shown)
{
    page_->showTechPercentage(shown);
}

void EditorAccess::enterAllMaps(const QStringList& mapNames)
{
    page_->enterAllMaps(mapNames);
}

void EditorAccess::markPageEdited()
{
    page_->markPageEdited();
}

void EditorAccess::beginChange(const QString& text)
{
    page_->beginChange(text);
}

void EditorAccess::endChange()
{
    page_->endChange();
}

} // namespace dialogs
