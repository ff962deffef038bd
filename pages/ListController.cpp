// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/ListController.h"

#include "editing/EditionMapNames.h"
#include "editing/InfoTexts.h"
#include "editing/NuggetLoader.h"
#include "model/ListComposition.h"
#include "model/ListImport.h"
#include "model/ModelError.h"
#include "model/NameTables.h"
#include "model/NuggetListDocument.h"
#include "pages/ListSession.h"
#include "pages/NameEdit.h"
#include "pages/NuggetGrid.h"
#include "pages/PageLinks.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtText.h"

#include <QStringList>
#include <QTabWidget>

#include <exception>

using platform::qtText;

namespace pages {

namespace {

// Tab indices in pageControl_: showPage, showList and PGChange compare against these, so the tab
// order must keep the composition page first and the editor second.
constexpr int CompositionPageIndex = 0;
constexpr int EditorPageIndex = 1;

model::TransferMode transferMode(CompositionPage::ListMode mode)
{
    // Any mode other than One is treated as All.
    return mode == CompositionPage::ListMode::One ? model::TransferMode::One : model::TransferMode::All;
}

bool sameCatalogues(const model::EditionProfile& a, const model::EditionProfile& b)
{
    // Only the edition and the three catalogue paths count: a profile that differs elsewhere, such
    // as in its list folder, keeps the existing loader.
    return a.edition == b.edition && a.UnitsPath == b.UnitsPath && a.TechNuggetsPath == b.TechNuggetsPath &&
           a.TechTreePath == b.TechTreePath;
}

} // namespace

ListController::ListController(ListSession& session, CompositionPage& composition, EditorPage& editor,
                               QTabWidget& pageControl, QObject* parent)
    : QObject(parent), session_(session), composition_(composition), editor_(editor),
      pageControl_(pageControl)
{
    // The pages are linked before any signal is connected, so no handler here runs on half-linked
    // pages.
    linkPages(composition_, editor_);
    connectPages();
}

ListController::~ListController() = default;

void ListController::connectPages()
{
    connect(&pageControl_, &QTabWidget::currentChanged, this, &ListController::PGChange);
    connect(&composition_, &CompositionPage::addNuggetsRequested, this, &ListController::addNuggets);
    connect(&composition_, &CompositionPage::removeNuggetsRequested, this, &ListController::removeNuggets);
    connect(&editor_, &EditorPage::nuggetChosen, this, &ListController::nuggetChosen);
    connect(&editor_, &EditorPage::composeRequested, this, &ListController::composeTexts);
    connect(&editor_, &EditorPage::newTextRequested, this,
            [this] { guarded([this] { generateInfoTexts(model::InfoTextMode::DrawNewKey, {}); }); });
    connect(&editor_, &EditorPage::noTextRequested, this,
            [this] { guarded([this] { generateInfoTexts(model::InfoTextMode::NoInformation, {}); }); });
    connect(&editor_, &EditorPage::lastEntryRefused, this,
            [this] { showError(EditorPage::keepOneEntryMessage()); });
    connect(&editor_, &EditorPage::allVersionMapsRequested, this, &ListController::allVersionMapsClick);
    // "Abbrechen" has left the edited state already: what the file holds replaces the changes.
    connect(&editor_, &EditorPage::discardRequested, this, &ListController::loadCurrentNugget);
}

// Returns true only when the operation ran through. A std::exception's text is read as UTF-8, so
// German messages keep their umlauts; anything else gets a generic text. Either way the box is
// shown before false is returned.
template <class Operation> bool ListController::guarded(Operation&& operation)
{
    try {
        operation();
        return true;
    } catch (const std::exception& failure) {
        showError(QString::fromUtf8(failure.what()));
    } catch (...) {
        showError(QStringLiteral("Unbekannter Fehler."));
    }
    return false;
}

void ListController::showError(const QString& message) const
{
    // The box is shown over the editor page's window, whichever page is visible.
    session_.boxes().show(editor_.window(), platform::MessageBoxRequest::error(message));
}

void ListController::sessionStarted()
{
    usePictureFolders();
}

void ListController::usePictureFolders()
{
    const PictureFolder pictures(session_.pictureFolder());
    composition_.setPictureFolder(pictures);
    editor_.setPictureFolder(pictures);
}

editing::NuggetLoader& ListController::loader()
{
    // Made on the first call and made again when the session's catalogues differ from the
    // loader's: choosing another edition gives a new loader, while opening another list of the
    // same edition keeps it.
    if (!loader_ || !sameCatalogues(loader_->profile(), session_.profile()))
        loader_ = std::make_unique<editing::NuggetLoader>(session_.profile());
    return *loader_;
}

bool ListController::createListFile(model::ExistingListFile existing)
{
    return guarded([this, existing] {
        // The grid is emptied before the file is written, so a failed write still leaves it empty,
        // and guarded reports false.
        composition_.listGrid()->clearRows();
        model::NuggetListDocument::CreateEmptyListFile(session_.profile(), session_.activeListName(),
                                                       existing);
    });
}

bool ListController::showList(ListOpening opening)
{
    // Without an edition, nothing is filled and the caller gets false.
    if (!session_.hasEdition()) {
        showError(QStringLiteral("Es ist keine Version des Spiels gewählt."));
        return false;
    }
    usePictureFolders();
    // Entry ids are completed only for an opened list, and before any grid reads the file, so
    // every row read afterwards has one.
    if (opening == ListOpening::Open && !giveMissingEntryIds())
        return false;
    // The && stops at the first failure: a catalogue that cannot be read leaves the list grid
    // untouched. Each failure has already shown its message.
    if (!FillCatalogueGrid() || !FillListGrid())
        return false;
    // Only an opened list fills the editor's grid here.
    if (opening == ListOpening::Open && !FillEditGrid())
        return false;

    composition_.catalogueGrid()->chooseRow(0);
    composition_.orgNuggetListClick();
    composition_.updateCounts();
    const QString listName = qtText(session_.activeListName());
    composition_.setTitles(qtText(session_.profile().CatalogueCaption), listName);
    editor_.setActiveListCaption(listName);

    // Counted after the list grid was filled, so it reflects the file as just read.
    const bool hasTreasures = selectedNuggetCount() > 0;
    // Opened with treasures: editor page with row 0 loaded. Opened but empty: composition page,
    // edit controls hidden. Created: the editor page if the grid already holds treasures, else the
    // composition page, with edit controls shown in both cases.
    if (opening == ListOpening::Open && hasTreasures) {
        // showPage suppresses PGChange, and selectEditRow suppresses nuggetChosen, so the first
        // treasure is loaded exactly once, by the call below.
        showPage(EditorPageIndex);
        selectEditRow(0);
        loadCurrentNugget();
        showEditControls(true);
    } else if (opening == ListOpening::Open) {
        showPage(CompositionPageIndex);
        showEditControls(false);
    } else {
        showPage(hasTreasures ? EditorPageIndex : CompositionPageIndex);
        showEditControls(true);
    }

    const QString code = qtText(session_.profile().EditionCode);
    composition_.showEditionPicture(code);
    editor_.showEditionPicture(code);
    return true;
}

// A list put into the list folder by hand (the game's own, a mod's) has no entry ids, by which
// every row finds its treasure: they are given now, once, instead of refusing every row.
bool ListController::giveMissingEntryIds()
{
    return guarded([this] {
        // edition.value() throws when no edition is set; showList has checked that already, and
        // guarded would report it anyway.
        model::ListImport::CompleteEntryIds(session_.activeListFile(), session_.profile().edition.value(),
                                            session_.entryIds());
    });
}

void ListController::showEditControls(bool shown)
{
    editor_.setEditPanelShown(shown);
    editor_.setStandardListButtonShown(shown);
}

bool ListController::FillCatalogueGrid()
{
    return guarded([this] {
        const auto catalogue = model::NuggetListDocument::load(session_.profile().OriginalCataloguePath,
                                                               session_.profile().edition.value());
        composition_.fillCatalogueGrid(catalogue.catalogueRows());
    });
}

bool ListController::FillListGrid()
{
    return guarded([this] { composition_.fillListGrid(activeListRows()); });
}

std::vector<model::NuggetRow> ListController::activeListRows() const
{
    return activeList().listRows();
}

const model::NuggetListDocument& ListController::activeList() const
{
    // Throws std::bad_optional_access without an edition; every caller runs inside guarded or has
    // checked hasEdition.
    return session_.keptList().read(session_.activeListFile(), session_.profile().edition.value());
}

bool ListController::FillEditGrid()
{
    return guarded([this] { fillEditGridQuietly(); });
}

void ListController::fillEditGridQuietly()
{
    fillEditGridQuietly(activeListRows());
}

void ListController::fillEditGridQuietly(const std::vector<model::NuggetRow>& rows)
{
    // While the grid is being filled, its row changes must not load a treasure through
    // nuggetChosen. The flag is cleared before rethrowing, because a flag left set would make
    // every later row click load nothing.
    quietRowChoice_ = true;
    try {
        editor_.fillEditGrid(rows);
    } catch (...) {
        quietRowChoice_ = false;
        throw;
    }
    quietRowChoice_ = false;
}

void ListController::UpdateCounts()
{
    composition_.updateCounts();
}

void ListController::OrgNuggetListClick()
{
    composition_.orgNuggetListClick();
}

int ListController::selectedNuggetCount() const
{
    return composition_.selectedNuggetCount();
}

void ListController::selectEditRow(int row)
{
    // Unlike fillEditGridQuietly this has no catch; the caller loads the row itself.
    quietRowChoice_ = true;
    editor_.grid()->chooseRow(row);
    quietRowChoice_ = false;
}

bool ListController::loadCurrentNugget()
{
    bool loaded = false;
    // The inner catch first replaces the page with the unreadable row, then rethrows so that
    // guarded shows the error text. loaded stays false on any throw.
    guarded([this, &loaded] {
        try {
            loaded = LoadNuggetIntoEditor();
        } catch (...) {
            showUnreadableNugget(editor_.grid()->selectedRowData());
            throw;
        }
    });
    return loaded;
}

QString ListController::unreadableNuggetNote()
{
    return QStringLiteral(
        "Dieser Schatz konnte nicht geladen werden und kann hier nicht bearbeitet werden; er "
        "bleibt in der Liste, wie er ist.");
}

// The page never goes on showing the treasure before while the grid has moved on: it shows the
// row's treasure as one that cannot be edited, with nothing of the one before, before the message
// says why.
void ListController::showUnreadableNugget(const model::NuggetRow& row)
{
    session_.noNuggetLoaded();
    // Default values with the picture locked and the note set, so nothing of the earlier treasure
    // stays on the page.
    editing::EditorValues nothing;
    nothing.pictureChangeable = false;
    nothing.notEditableNote = unreadableNuggetNote().toStdString();
    editor_.setValues(nothing);
    editor_.setDescription(qtText(row.name) + QStringLiteral(" : ") + NuggetGrid::notEditableMark());
}

platform::MessageBoxRequest ListController::unreadableTreasureMessage()
{
    return {QStringLiteral("Die ausgewählte Listeneintrag konnte nicht gelesen werden.\r\n\r\n"),
            QStringLiteral("´Fehler"), platform::Icon::Error, platform::Buttons::Ok, platform::Button::Ok};
}

platform::MessageBoxRequest ListController::overlongNameMessage(qsizetype length)
{
    // The first argument is the name's length, the second the field's capacity: a name one
    // character longer than NameEdit::Capacity is already refused.
    return platform::MessageBoxRequest::error(
        QStringLiteral("Der Name dieses Schatzes ist %1 Zeichen lang; das Namensfeld fasst höchstens %2 "
                       "Zeichen. Der Schatz wird nicht geladen, damit sein Name nicht unbemerkt gekürzt "
                       "wird. Kürzen Sie den Namen in der Listendatei.")
            .arg(length)
            .arg(NameEdit::Capacity));
}

bool ListController::LoadNuggetIntoEditor()
{
    // The row is copied and the session emptied first, so every failure path below leaves
    // CurrentNugget empty and no shown values to compare against.
    const model::NuggetRow row = editor_.grid()->selectedRowData();
    session_.noNuggetLoaded();
    if (!session_.hasEdition())
        throw model::ModelError("Es ist keine Version des Spiels gewählt.");
    // An empty row names no treasure: the list is not even read for it.
    const std::optional<editing::LoadedNugget> loaded =
        row.key.empty() ? std::nullopt
                        : loader().readNugget(activeList(), session_.activeListFile(), row, editor_.values());
    if (!loaded) {
        showUnreadableNugget(row);
        session_.boxes().show(editor_.window(), unreadableTreasureMessage());
        return false;
    }
    // The length is counted in QString units after conversion; a name exactly Capacity long is
    // accepted.
    if (const QString name = qtText(loaded->values.name); name.size() > NameEdit::Capacity) {
        showUnreadableNugget(row);
        session_.boxes().show(editor_.window(), overlongNameMessage(name.size()));
        return false;
    }
    // The session learns the treasure only after both checks passed; a loaded count of nullopt
    // leaves the session's earlier convertunit count in place.
    session_.nuggetLoaded(loaded->entryId, loaded->convertUnitCount);
    // Kept as read, so that shownNuggetStillInFile can later compare the file against it.
    session_.setShownValues(loaded->values);
    editor_.setValues(loaded->values);
    // A treasure the editor cannot edit is shown with its note and without texts.
    const bool editable = loaded->values.editable();
    editor_.setDescription(
        qtText(row.name) + QStringLiteral(" : ") +
        (editable ? qtText(model::TypeCategory(loaded->values.type)) : NuggetGrid::notEditableMark()));
    // Only an editable treasure gets texts drawn with its stored sentence key; a locked one keeps
    // what setValues put on the page.
    if (editable)
        generateInfoTexts(model::InfoTextMode::UseStoredKey, loaded->sentenceKey);
    return true;
}

// A treasure of a type without texts keeps the texts it shows.
void ListController::generateInfoTexts(model::InfoTextMode mode, const std::string& storedKey)
{
    // A copy: the texts reach the page only when GenerateInfoTexts reports that it produced them.
    editing::EditorValues values = editor_.values();
    if (editing::GenerateInfoTexts(session_.infoTexts(), mode, values, editor_.grid()->selectedRowData().type,
                                   storedKey, session_.convertUnitCount()))
        editor_.setTexts(qtText(values.rolloverText), qtText(values.applyText));
}

bool ListController::composeTexts(model::TreasureType type)
{
    return guarded([this, type] {
        const std::optional<model::TreasureType> selectedType = editor_.grid()->selectedRowData().type;
        const model::SentencePair& texts = session_.infoTexts().ComposeTexts(
            type,
            editing::InfoTextInputsOf(editor_.values(), selectedType, {}, session_.convertUnitCount()));
        editor_.setTexts(qtText(texts.rollover), qtText(texts.apply));
    });
}

bool ListController::shownNuggetStillInFile()
{
    const std::optional<editing::EditorValues>& shown = session_.shownValues();
    // With nothing loaded there is nothing another program could have changed, so this check never
    // blocks the save then.
    if (!shown)
        return true;
    // Read with what was read before as the base: values the treasure does not hold stay as they
    // were, so that only what the file holds is compared.
    const std::optional<editing::LoadedNugget> now = loader().readNugget(
        activeList(), session_.activeListFile(), editor_.grid()->selectedRowData(), *shown);
    // False when the treasure is gone from the file (nullopt) or when any value read now differs
    // from what was shown.
    return now && now->values == *shown;
}

bool ListController::reloadAfterSave(int row)
{
    // Both grids show the list as it was just written, read once.
    std::vector<model::NuggetRow> rows;
    // A failed read returns before treasureSaved, so the editor's state is not left changed for a
    // list that could not be shown.
    if (!guarded([this, &rows] {
            rows = activeListRows();
            composition_.fillListGrid(rows);
        }))
        return false;
    editor_.treasureSaved();
    if (!guarded([this, &rows] { fillEditGridQuietly(rows); }))
        return false;
    // The same row is chosen quietly and then loaded once, explicitly.
    selectEditRow(row);
    return loadCurrentNugget();
}

bool ListController::reloadAfterSavingRow(int row)
{
    // Taken from the editor's grid before anything is refilled, to find the written treasure again
    // by its entry id.
    const std::string entryId = editor_.grid()->row(row).key;
    std::optional<model::NuggetRow> saved;
    if (!guarded([this, &entryId, &saved] {
            // A treasure not found leaves saved empty, which leads to the full reload below.
            if (const pugi::xml_node nugget = activeList().findByEntryId(entryId))
                saved = model::NuggetListDocument::listRowOf(nugget);
        }))
        return false;
    // A list grid that shows other rows than the editor's is refilled whole.
    if (!saved || composition_.listGrid()->row(row).key != entryId)
        return reloadAfterSave(row);
    // Only this row is replaced in both grids; the list grid's selection goes back to its first
    // row and its counts are recomputed.
    composition_.listGrid()->setRow(row, *saved);
    composition_.listGrid()->chooseRow(0);
    composition_.updateCounts();
    editor_.treasureSaved();
    editor_.grid()->setRow(row, *saved);
    selectEditRow(row);
    return loadCurrentNugget();
}

void ListController::showPage(int index)
{
    // The flag makes PGChange ignore the currentChanged signal that setCurrentIndex emits.
    quietPageSwitch_ = true;
    pageControl_.setCurrentIndex(index);
    quietPageSwitch_ = false;
}

void ListController::PGChange(int index)
{
    // Ignores the program's own page switches and every switch before an edition is chosen.
    if (quietPageSwitch_ || !session_.hasEdition())
        return;
    // With no treasures in the list, the edit panel is hidden on whichever page became visible,
    // and nothing is refilled.
    if (selectedNuggetCount() == 0) {
        editor_.setEditPanelShown(false);
        return;
    }
    if (index == EditorPageIndex) {
        editor_.setEditPanelShown(true);
        // The treasure is loaded only when the grid could be filled; a failed fill has already
        // shown its message.
        if (FillEditGrid())
            loadCurrentNugget();
    } else if (index == CompositionPageIndex) {
        // Both grids go back to their first rows before the two click handlers refresh the page
        // from them.
        composition_.catalogueGrid()->chooseRow(0);
        composition_.listGrid()->chooseRow(0);
        composition_.orgNuggetListClick();
        composition_.newNuggetListClick();
    }
}

void ListController::addNuggets(CompositionPage::ListMode mode, const QString& mainId)
{
    // A failed copy has written nothing, so the grid still shows the file.
    const bool copied = guarded([this, mode, &mainId] {
        // Made anew for each request, but with the session's single entry-id source, so copies
        // made by different requests never share an id.
        model::ListComposition composition(session_.profile(), session_.activeListName(), session_.entryIds(),
                                           session_.pause());
        composition.AddNuggetsToList(transferMode(mode), mainId.toStdString());
    });
    if (copied)
        FillListGrid();
}

void ListController::removeNuggets(CompositionPage::ListMode mode, const QString& entryId)
{
    const bool removed = guarded([this, mode, &entryId] {
        model::ListComposition composition(session_.profile(), session_.activeListName(), session_.entryIds(),
                                           session_.pause());
        composition.RemoveNuggetsFromList(transferMode(mode), entryId.toStdString());
    });
    if (removed)
        FillListGrid();
}

void ListController::nuggetChosen()
{
    // Row changes made by the program itself (fill, selectEditRow) load nothing here.
    if (!quietRowChoice_)
        loadCurrentNugget();
}

void ListController::allVersionMapsClick()
{
    if (!session_.hasEdition())
        return;
    // The edition's map names are converted to Qt strings and handed to the editor page's map
    // list.
    editor_.enterAllMaps(platform::qtTexts(editing::EditionMapNames(*session_.profile().edition)));
}

} // namespace pages
