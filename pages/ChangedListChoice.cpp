// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/ChangedListChoice.h"

#include "model/NewListFile.h"
#include "pages/EditorPage.h"
#include "pages/ListController.h"
#include "pages/ListSession.h"
#include "platform/Files.h"
#include "platform/gui/QtText.h"

#include <exception>

namespace pages {

using platform::qtText;

ChangedListChoice::ChangedListChoice(ListSession& session, ListController& lists, EditorPage& editor)
    : session_(session), lists_(lists), editor_(editor)
{
}

platform::MessageBoxRequest ChangedListChoice::question(const QString& listName, const QString& newName)
{
    // %1 is the changed list's name and %2 the free name from freeListName. Cancel is the default
    // button, so dismissing the box changes nothing.
    return {
        QStringLiteral("Die Liste »%1« wurde von einem anderen Programm geändert, seit Trovalis sie gelesen "
                       "hat. Damit nichts davon verloren geht, wurde nichts gespeichert.\r\n\r\n"
                       "»Neu laden« zeigt die Liste, wie sie jetzt ist; Ihre Änderungen an diesem Schatz "
                       "werden verworfen.\r\n"
                       "»Unter neuem Namen behalten« speichert die Liste, wie Trovalis sie kannte, mit Ihren "
                       "Änderungen als neue Liste »%2«; die geänderte Datei bleibt, wie sie ist.")
            .arg(listName, newName),
        QStringLiteral("Liste geändert"), platform::Icon::Warning, platform::Buttons::ReloadKeepCancel,
        platform::Button::Cancel};
}

std::string ChangedListChoice::freeListName(const model::EditionProfile& profile, const std::string& name)
{
    // The name without a number is tried first, then numbers from 2 upward. If "X eigene Fassung"
    // and "X eigene Fassung 2" both exist in the list folder, the result is "X eigene Fassung 3".
    const std::string base = name + " eigene Fassung";
    std::string candidate = base;
    for (int number = 2; platform::pathExists(profile.ListFile(candidate)); ++number)
        candidate = base + " " + std::to_string(number);
    return candidate;
}

// The keeper knows it: as it was before the check found the file changed, or, where the commit
// refused, as the save took it. Where it knows none, the file as it is now (the page's changes
// still go into the copy, not into the changed file).
std::string ChangedListChoice::programVersion() const
{
    const model::KeptListDocument& keeper = session_.keptList();
    const std::filesystem::path file = session_.activeListFile();
    if (const std::optional<std::string_view> before = keeper.bytesBeforeChange(file))
        return std::string(*before);
    if (const std::optional<std::string_view> kept = keeper.bytesOf(file))
        return std::string(*kept);
    return platform::readFile(file);
}

bool ChangedListChoice::resolve(int row, const std::function<bool()>& save)
{
    // The free name is found before asking, so the question names the same file that Keep will
    // write.
    const std::string newName = freeListName(session_.profile(), session_.activeListName());
    const platform::Button answer =
        session_.boxes().show(editor_.window(), question(qtText(session_.activeListName()), qtText(newName)));
    if (answer == platform::Button::Reload) {
        // The keeper's record of the file is dropped before reloading, so that nothing of the old
        // version is held once the list is read anew. Nothing of the page was saved, so the result
        // is false.
        session_.keptList().forget();
        lists_.reloadAfterSave(row);
        return false;
    }
    if (answer == platform::Button::Keep)
        return keepUnderNewName(newName, row, save);
    // Cancel, or any other answer, writes nothing and returns false.
    return false;
}

bool ChangedListChoice::keepUnderNewName(const std::string& newName, int row,
                                         const std::function<bool()>& save)
{
    try {
        // First the new file gets the program's version of the list. Only after that does `save`
        // put the page's changes into it, so the changed file itself is never written.
        model::writeNewListFile(session_.profile(), session_.profile().ListFile(newName), programVersion(),
                                model::ExistingListFile::Keep);
    } catch (const std::exception& failure) {
        // If the copy cannot be written, the active list is still the changed one and nothing else
        // has been done.
        session_.boxes().show(editor_.window(),
                              platform::MessageBoxRequest::error(QString::fromUtf8(failure.what())));
        return false;
    }
    // The active name must switch before save() runs, so that save() writes into the new list and
    // not over the changed file.
    session_.setActiveListName(newName);
    // If saving fails, the new list still exists with the program's version and stays the active
    // list, but the result is false.
    if (!save())
        return false;
    // The pages name the new list and show it as saved, the same row selected.
    if (lists_.showList(ListController::ListOpening::Open))
        lists_.reloadAfterSave(row);
    return true;
}

} // namespace pages
