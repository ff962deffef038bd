// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ExistingListFile.h"
#include "model/InfoTextMode.h"
#include "pages/CompositionPage.h"
#include "pages/EditorPage.h"
#include "platform/gui/MessageBoxes.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class QTabWidget;

namespace editing {
class NuggetLoader;
}

namespace model {
class NuggetListDocument;
}

namespace pages {

class ListSession;

// The main window's list view: fills the composition page and the editor page from the files of
// the open list, carries out what their buttons ask for (copying and removing treasures, loading
// a treasure, composing its texts), and refreshes a page when it becomes the visible one.
//
// Every public operation catches what goes wrong, shows its German text in a "Fehler" box and
// returns false; nothing escapes into the event loop. Saving, the file dialog, the selection
// dialogs and installing are not done here: the editor page's saveRequested, selectionRequested,
// installRequested and standardListRequested stay for those to connect.
class ListController : public QObject {
    Q_OBJECT
public:
    // How a list came to be shown: opened, or just created empty.
    enum class ListOpening { Open, New };

    ListController(ListSession& session, CompositionPage& composition, EditorPage& editor,
                   QTabWidget& pageControl, QObject* parent = nullptr);
    ~ListController() override;

    // The session's folders are known (after the start-up sequence): the pages find their pictures.
    void sessionStarted();

    // A row whose treasure the list does not hold.
    static platform::MessageBoxRequest unreadableTreasureMessage();
    // A treasure whose name is longer than the name field holds is not loaded (nor cut).
    static platform::MessageBoxRequest overlongNameMessage(qsizetype length);
    // The loader of the session's edition, made anew when the edition's catalogues change.
    editing::NuggetLoader& loader();

    // --- For the file dialog ---------------------------------------------------------------------
    // Writes the empty document of the chosen edition as the active list (replacing a file of that
    // name where the player agreed to) and empties the list grid. The overwrite question is the
    // dialog's.
    bool createListFile(model::ExistingListFile existing);
    // Fills both pages for the session's edition and active list and picks the page by the number
    // of treasures: an opened list with treasures shows the editor with the first one loaded, an
    // empty one the composition page without the edit panel; a new list shows the composition
    // page. False (message shown) when the catalogue or the list cannot be read; the view is not
    // to be shown then.
    bool showList(ListOpening opening);
    // The pieces of that, for the dialog's own use.
    bool FillCatalogueGrid();
    bool FillListGrid();
    // Fills the editor's grid and selects its first row without loading it: load it with
    // loadCurrentNugget() afterwards.
    bool FillEditGrid();
    void UpdateCounts();
    void OrgNuggetListClick();
    int selectedNuggetCount() const;

    // --- For saving and installing -----------------------------------------------------------------
    // LoadNuggetIntoEditor for the selected row of the editor's grid. The edited state is not
    // touched. A treasure the editor cannot edit (no type it knows) is shown locked, with a note.
    // False when nothing was loaded (a message was shown): CurrentNugget is then empty, and the
    // page shows the row as a treasure that cannot be edited, with nothing of the one before.
    bool loadCurrentNugget();
    // The page's note on a treasure that could not be loaded.
    static QString unreadableNuggetNote();
    // Selects a row of the editor's grid without loading it (the install loop's own order).
    void selectEditRow(int row);
    // Whether the list file still holds the selected treasure as the editor read it (another
    // program may have changed the list since); the list is read anew where its file changed.
    // Throws model::ModelError when it cannot be read.
    bool shownNuggetStillInFile();
    // What follows a successful save: the list grid refilled, the page back to viewing, the
    // editor's grid refilled with the same row selected, and that treasure loaded as it now stands.
    bool reloadAfterSave(int row);
    // The same after the save of the treasure of one row, which alone changed: that row of both
    // grids is read again, not the whole list.
    bool reloadAfterSavingRow(int row);

    // --- For the selection dialogs -----------------------------------------------------------------
    // Composes the info texts of a type from the page's current values, keeping the type's
    // sentence (after a dialog changed a value that the sentences show).
    bool composeTexts(model::TreasureType type);

    // PGChange: refreshes the page that became visible.
    void PGChange(int index);

private:
    template <class Operation> bool guarded(Operation&& operation);
    void showError(const QString& text) const;
    void connectPages();
    void usePictureFolders();

    bool giveMissingEntryIds();
    void fillEditGridQuietly();
    void fillEditGridQuietly(const std::vector<model::NuggetRow>& rows);
    // The rows of the active list as its file holds them.
    std::vector<model::NuggetRow> activeListRows() const;
    // The active list as its file holds it, kept by the session between reads.
    const model::NuggetListDocument& activeList() const;
    bool LoadNuggetIntoEditor();
    void showUnreadableNugget(const model::NuggetRow& row);
    void generateInfoTexts(model::InfoTextMode mode, const std::string& storedKey);
    void showPage(int index);
    void showEditControls(bool shown);

    void addNuggets(CompositionPage::ListMode mode, const QString& mainId);
    void removeNuggets(CompositionPage::ListMode mode, const QString& entryId);
    void nuggetChosen();
    void allVersionMapsClick();

    ListSession& session_;
    CompositionPage& composition_;
    EditorPage& editor_;
    QTabWidget& pageControl_;
    std::unique_ptr<editing::NuggetLoader> loader_;
    // Set while the program itself changes the page or the editor's row: nothing is refreshed or
    // loaded by the change events then.
    bool quietPageSwitch_ = false;
    bool quietRowChoice_ = false;
};

} // namespace pages
