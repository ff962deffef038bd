// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/EditorPage.h"

#include "editing/WaterTreasures.h"
#include "pages/Controls.h"
#include "pages/DraftCommand.h"
#include "pages/EntryListEditor.h"
#include "pages/NameEdit.h"
#include "pages/NuggetGrid.h"
#include "pages/PictureBox.h"
#include "pages/PictureLayout.h"
#include "pages/ShapeFrame.h"
#include "pages/SpinEdit.h"
#include "pages/TreasurePicture.h"
#include "pages/TypePanel.h"
#include "pages/UsualSize.h"
#include "platform/gui/QtText.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace pages {

namespace {

// Pen colour of both column frames while nothing is edited; markEdited switches them to Red while
// an edit is pending.
const QColor DarkGreen(0, 100, 0);
const QColor Red(255, 0, 0);
// Text colour of the nugget grid while it is locked during an edit.
const QColor Grey(128, 128, 128);
// Pen width of both column frames.
constexpr int FrameWidth = 3;
// The info texts: each as high as this at the usual size, never lower than the smallest.
constexpr int TextBoxHeight = 89;
constexpr int SmallestTextBoxHeight = 40;
// Minimum height of the notes label: one line of text.
constexpr int NoteLineHeight = 18;

// Controls that keep their room while hidden, so that nothing moves when they show.
void keepRoomWhenHidden(QWidget* widget)
{
    // The policy is a copy, so it must be written back for the change to take effect.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// The lists and texts show which of them has the keyboard: a frame in the palette's highlight.
const QString FocusFrame =
    QStringLiteral("QAbstractItemView:focus, QPlainTextEdit:focus { border: 2px solid palette(highlight); }");

// Suffix added to every entry of the fixed animated guardians list when showDraft fills it.
const QString FixedMarker = QStringLiteral(" (fix)");

} // namespace

// The order of steps matters. The undo stack must exist before createUndoControls and
// connectControls connect to it, and createUndoControls needs the buttons and name field made by
// createControls. markEdited comes last because it touches the stack and every control it shows or
// hides; with an empty, clean stack the page starts unedited, with the save buttons hidden.
EditorPage::EditorPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EditTheNuggets"));
    setWindowTitle(caption());
    undoStack_ = new QUndoStack(this);
    createControls();
    createUndoControls();
    connectControls();
    markEdited();
}

// The stack empties itself when it goes, after the page's controls are gone.
EditorPage::~EditorPage()
{
    // Disconnecting and blocking the stack keeps any signal it sends while being torn down, such
    // as cleanChanged, from reaching markEdited or the actions.
    undoStack_->disconnect(this);
    undoStack_->blockSignals(true);
}

QString EditorPage::caption()
{
    return QStringLiteral("Nuggets bearbeiten");
}

QKeySequence EditorPage::saveShortcut()
{
    return QKeySequence(Qt::CTRL | Qt::Key_S);
}

QString EditorPage::waterNote()
{
    return QStringLiteral("Nicht für die Gefechtsoption geeignet");
}

QString EditorPage::undoCaption()
{
    return QStringLiteral("Rückgängig");
}

QString EditorPage::redoCaption()
{
    return QStringLiteral("Wiederholen");
}

QString EditorPage::keepOneEntryMessage()
{
    return QStringLiteral("Es muss mindestens ein Element in der Liste bleiben!");
}

void EditorPage::createControls()
{
    editPanel_ = new QWidget(this);
    editPanel_->setObjectName(QStringLiteral("EditPanel"));
    // Because the panel fills its own background, backgroundBehind stops here for the notes and
    // the count copy, so their readable colours are chosen against the panel's colour.
    editPanel_->setAutoFillBackground(true);
    editPanel_->setStyleSheet(FocusFrame);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(editPanel_);

    // Frames and pictures first: the controls drawn over them come later.
    selectShape_ = new ShapeFrame(editPanel_, DarkGreen, FrameWidth);
    selectShape_->setObjectName(QStringLiteral("SelectShape"));
    saveShape_ = new ShapeFrame(editPanel_, DarkGreen, FrameWidth);
    saveShape_->setObjectName(QStringLiteral("SaveShape"));

    createSelectionColumn();
    createCommonControls();
    createListsRow();
    createTextsAndButtons();
    createPictureArea();
    typePanel_ = new TypePanel(editPanel_);
    // layOut needs every control, including the type panel just made, and the tab order is chained
    // only once all of them exist.
    layOut();
    orderForKeyboard();
}

// Two framed columns: the list's treasures, and the treasure's values. The grid, the lists and
// the texts take the room the window has beyond its usual size.
void EditorPage::layOut()
{
    // Each frame shares its grid cell with its column's layout, so the frame is drawn around the
    // controls that column holds.
    auto* columns = new QGridLayout(editPanel_);
    columns->setContentsMargins(7, 7, 6, 3);
    columns->setSpacing(3);
    // Only the value column grows with the window; the selection column keeps its width.
    columns->setColumnStretch(1, 1);
    // The type panel is the fourth column of the lists' row, its button row level with theirs.
    typePanel_->setMinimumWidth(168);
    // Spanning rows 0 to 4 places the panel beside the captions, lists and button rows. listsRow_
    // must already exist, so createListsRow runs before layOut.
    listsRow_->addWidget(typePanel_, 0, 3, 5, 1);
    columns->addWidget(selectShape_, 0, 0);
    columns->addLayout(selectionColumn(), 0, 0);
    columns->addWidget(saveShape_, 0, 1);
    columns->addLayout(valueColumn(), 0, 1);
}

QLayout* EditorPage::selectionColumn()
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(8, 12, 7, 15);
    column->setSpacing(6);
    column->addWidget(listCaption_);
    column->addSpacing(3);
    // The grid alone takes the column's extra height.
    column->addWidget(grid_, 1);
    column->addWidget(countCopy_);
    column->addWidget(editionFrame_);
    column->addSpacing(7);
    column->addWidget(useTheNewNuggets_);
    column->addWidget(useStandard_);
    return column;
}

QLayout* EditorPage::valueColumn()
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(9, 18, 7, 8);
    column->setSpacing(0);
    column->addWidget(description_);
    column->addSpacing(9);
    column->addLayout(nameRow_);
    column->addSpacing(4);
    // The lists' row and the part below it both get stretch 1, so extra height is shared evenly
    // between them.
    column->addLayout(listsRow_, 1);
    column->addSpacing(2);
    auto* lower = new QHBoxLayout;
    lower->setSpacing(6);
    lower->addLayout(textColumn(), 1);
    // The picture starts a little below the notes' line.
    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->setContentsMargins(0, 3, 0, 0);
    pictureColumn->addWidget(picture_->widget());
    // The trailing stretch keeps the picture at the top of its column.
    pictureColumn->addStretch();
    lower->addLayout(pictureColumn);
    column->addLayout(lower, 1);
    return column;
}

// The notes, the two texts with their captions and buttons, and the buttons that end an edit.
// Notes taller than their line take their room from both texts alike.
QLayout* EditorPage::textColumn()
{
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(rangeNote_);
    column->addSpacing(2);
    auto* rolloverRow = new QHBoxLayout;
    rolloverRow->setSpacing(6);
    rolloverRow->addWidget(rolloverLabel_, 1);
    rolloverRow->addWidget(noNuggetText_);
    rolloverRow->addWidget(reCreateText_);
    column->addLayout(rolloverRow);
    column->addSpacing(6);
    // Both texts get stretch 1, so extra height, and height lost to a taller note, is split
    // equally between them.
    column->addWidget(rolloverText_, 1);
    column->addSpacing(24);
    column->addWidget(applyLabel_);
    column->addSpacing(2);
    column->addWidget(applyText_, 1);
    column->addSpacing(13);
    auto* endRow = new QHBoxLayout;
    endRow->addWidget(notSaveChanges_);
    // The stretch pushes cancel to the left edge and save to the right.
    endRow->addStretch();
    endRow->addWidget(saveChanges_);
    column->addLayout(endRow);
    column->addSpacing(6);
    return column;
}

// Tab goes down the list column, then through the fields of the treasure in reading order; of the
// type panel only the controls of the treasure's type are shown, and Tab passes over the others.
void EditorPage::orderForKeyboard()
{
    // Each widget is linked to the next one in this list. Widgets left out, such as the undo and
    // redo buttons, are not part of the chain.
    controls::chainTabOrder({grid_,
                             useTheNewNuggets_,
                             useStandard_,
                             name_,
                             difficulty_,
                             mapEntries_->list(),
                             mapEntries_->addButton(),
                             allVersionMaps_,
                             mapEntries_->removeButton(),
                             guardianEntries_->list(),
                             guardianEntries_->addButton(),
                             guardianEntries_->removeButton(),
                             fixedAnimatedGuardians_,
                             animatedGuardianEntries_->list(),
                             animatedGuardianEntries_->addButton(),
                             animatedGuardianEntries_->removeButton(),
                             typePanel_->resources(),
                             typePanel_->convertUnits(),
                             typePanel_->spawnUnits(),
                             typePanel_->targetGroups(),
                             typePanel_->techs(),
                             typePanel_->resourceAmount(),
                             typePanel_->spawnAmount(),
                             typePanel_->targetAmount(),
                             typePanel_->techAmount(),
                             typePanel_->resourceEdit(),
                             typePanel_->techEdit(),
                             typePanel_->convertEdit(),
                             typePanel_->targetEdit(),
                             typePanel_->spawnAdd(),
                             typePanel_->spawnRemove(),
                             pictureEdit_,
                             noNuggetText_,
                             reCreateText_,
                             rolloverText_,
                             applyText_,
                             notSaveChanges_,
                             saveChanges_});
}

// Shared by the redo action and eventFilter, so both react to the same keys.
QList<QKeySequence> EditorPage::redoKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

// Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) wherever the focus is on the page; in the name field being
// typed in, the field's own undo comes first (eventFilter).
void EditorPage::createUndoControls()
{
    // Needs undoButton_, redoButton_ and name_, which createControls made first.
    undoAction_ = new QAction(undoCaption(), this);
    undoAction_->setObjectName(QStringLiteral("UndoAction"));
    undoAction_->setShortcut(QKeySequence::Undo);
    redoAction_ = new QAction(redoCaption(), this);
    redoAction_->setObjectName(QStringLiteral("RedoAction"));
    redoAction_->setShortcuts(redoKeys());
    // The buttons show arrows; what they do is in their tooltips.
    undoAction_->setIconText(QStringLiteral("\u21B6"));
    redoAction_->setIconText(QStringLiteral("\u21B7"));
    for (QAction* action : {undoAction_, redoAction_}) {
        action->setToolTip(action->text());
        // The shortcuts work while the focus is anywhere inside the page.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The actions stay disabled until the stack reports something to undo or redo through
        // canUndoChanged and canRedoChanged.
        action->setEnabled(false);
        addAction(action);
    }
    connect(undoAction_, &QAction::triggered, this, &EditorPage::undo);
    connect(redoAction_, &QAction::triggered, this, &EditorPage::redo);
    connect(undoStack_, &QUndoStack::canUndoChanged, undoAction_, &QAction::setEnabled);
    connect(undoStack_, &QUndoStack::canRedoChanged, redoAction_, &QAction::setEnabled);
    // A save (setClean), or the first step after it, flips the clean state, and markEdited then
    // shows or hides the save buttons to match.
    connect(undoStack_, &QUndoStack::cleanChanged, this, &EditorPage::markEdited);

    undoButton_->setDefaultAction(undoAction_);
    redoButton_->setDefaultAction(redoAction_);
    for (QToolButton* button : {undoButton_, redoButton_})
        button->setFocusPolicy(Qt::NoFocus);
    // The page sees the name field's events before the field does.
    name_->installEventFilter(this);
}

bool EditorPage::eventFilter(QObject* watched, QEvent* event)
{
    // The name field takes Ctrl+Z for itself; where it has nothing of its own to undo (or redo),
    // the key undoes the page's last step instead.
    if (watched == name_ && event->type() == QEvent::ShortcutOverride) {
        // ShortcutOverride arrives before the shortcut fires. Ignoring it and filtering it out
        // keeps the line edit from claiming the key, so the page's action runs instead. Example:
        // right after showDraft sets the name, the field has no history, so Ctrl+Z undoes the
        // page's last step.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        if ((pressed == QKeySequence(QKeySequence::Undo) && !name_->isUndoAvailable()) ||
            (redoKeys().contains(pressed) && !name_->isRedoAvailable())) {
            event->ignore();
            return true;
        }
    }
    // All other events, and keys the field can use itself, go on as usual.
    return QWidget::eventFilter(watched, event);
}

void EditorPage::createSelectionColumn()
{
    listCaption_ = controls::centredLabel(editPanel_, "NewNuggetListEditLabel");
    listCaption_->setMinimumHeight(30);
    grid_ = new NuggetGrid(editPanel_);
    grid_->setObjectName(QStringLiteral("NewNuggetListForEdit"));
    // At least four grid rows high.
    grid_->setMinimumSize(210, 4 * NuggetGrid::RowHeight);
    countCopy_ = controls::centredLabel(editPanel_, "CountedNuggetsInfoCopy");
    countCopy_->setMinimumHeight(14);

    // The edition's picture on a white card with a black edge, as the artwork is drawn on white.
    editionFrame_ = new ShapeFrame(editPanel_, Qt::black, 1, Qt::white);
    editionFrame_->setObjectName(QStringLiteral("Shape1"));
    editionFrame_->setFixedSize(209, 209);
    editionPicture_ = new PictureBox(editionFrame_, PictureBox::Drawing::Stretched, true);
    editionPicture_->setObjectName(QStringLiteral("EditPanelPicture"));
    editionPicture_->setGeometry(60, 7, 96, 195);
    auto* card = new QVBoxLayout(editionFrame_);
    card->setContentsMargins(0, 0, 0, 0);
    // The card's layout centres the picture inside the frame.
    card->addWidget(editionPicture_, 0, Qt::AlignCenter);

    useTheNewNuggets_ =
        controls::button(editPanel_, "UseTheNewNuggets", QStringLiteral("Diese Liste im Spiel &verwenden"));
    useStandard_ = controls::button(editPanel_, "UseStandard", QStringLiteral("Stan&dardliste verwenden"));
    for (QPushButton* button : {useTheNewNuggets_, useStandard_})
        UsualSize::keep(button, {210, 33});
    // Hidden until setStandardListButtonShown shows it; its room is kept so the column does not
    // move.
    keepRoomWhenHidden(useStandard_);
    useStandard_->hide();
}

void EditorPage::createCommonControls()
{
    description_ = controls::centredLabel(editPanel_, "NuggetDescriptionLabel2");
    description_->setMinimumHeight(18);
    QFont descriptionFont;
    descriptionFont.setPointSize(11);
    description_->setFont(descriptionFont);

    QLabel* nameLabel = controls::label(editPanel_, "NewNuggetNameLabel", QStringLiteral("Schatzname "));
    UsualSize::keep(nameLabel, {78, 0});
    name_ = new NameEdit(editPanel_);
    name_->setObjectName(QStringLiteral("NewNuggetName"));
    name_->setMinimumWidth(176);
    QLabel* difficultyLabel =
        controls::label(editPanel_, "DiffAmountLabel", QStringLiteral("Schwierigkeitsstufe"));
    UsualSize::keep(difficultyLabel, {117, 0});
    difficulty_ = new SpinEdit(editPanel_, editing::DifficultyRange);
    difficulty_->setObjectName(QStringLiteral("DifficultyAmount"));
    difficulty_->setMinimumWidth(41);
    // With a Maximum policy the field never grows beyond its size hint.
    difficulty_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    undoButton_ = new QToolButton(editPanel_);
    undoButton_->setObjectName(QStringLiteral("UndoButton"));
    redoButton_ = new QToolButton(editPanel_);
    redoButton_->setObjectName(QStringLiteral("RedoButton"));

    nameRow_ = new QHBoxLayout;
    nameRow_->setSpacing(0);
    nameRow_->addSpacing(6);
    nameRow_->addWidget(nameLabel);
    nameRow_->addSpacing(1);
    nameRow_->addWidget(name_);
    nameRow_->addSpacing(10);
    nameRow_->addWidget(difficultyLabel);
    nameRow_->addSpacing(6);
    nameRow_->addWidget(difficulty_);
    // The stretch pushes the undo and redo buttons to the row's right end.
    nameRow_->addStretch();
    for (QToolButton* button : {undoButton_, redoButton_}) {
        button->setMinimumSize(26, 24);
        nameRow_->addSpacing(4);
        nameRow_->addWidget(button);
    }
}

void EditorPage::createListsRow()
{
    // The three entry lists allow several selected rows, and removing acts on all of them.
    const auto multi = QAbstractItemView::ExtendedSelection;
    QLabel* mapLabel = controls::centredLabel(editPanel_, "MapTypeListLabel", QStringLiteral("Kartentyp"));
    mapEntries_ = new EntryListEditor(editPanel_, {"MapNameList", "MapAdd", "MapRemove"}, multi);
    allVersionMaps_ = controls::button(editPanel_, "AllVersionMaps", QStringLiteral("&alle"));
    allVersionMaps_->setToolTip(QStringLiteral("Alle Kartentypen der Version eintragen"));
    UsualSize::fix(allVersionMaps_, {48, 29});

    QLabel* guardianLabel =
        controls::centredLabel(editPanel_, "GuardianListLabel", QStringLiteral("Wächter"));
    guardianEntries_ =
        new EntryListEditor(editPanel_, {"GuardianList", "GuardianAdd", "GuardianRemove"}, multi);

    QLabel* animatedLabel =
        controls::centredLabel(editPanel_, "AnimatedGuardianListLabel", QStringLiteral("animierte Wächter"));
    fixedAnimatedGuardians_ =
        controls::list(editPanel_, "OrgAnimatedGuardianList", QAbstractItemView::SingleSelection);
    animatedGuardianEntries_ = new EntryListEditor(
        editPanel_, {"AnimatedGuardianList", "AnimGuardianAdd", "AnimGuardianRemove"}, multi);

    listsRow_ = new QGridLayout;
    listsRow_->setHorizontalSpacing(6);
    listsRow_->setVerticalSpacing(0);
    // Row 0 holds the captions, row 2 the lists and row 4 the button rows; rows 1 and 3 are gaps
    // of 2 and 6 pixels.
    listsRow_->setRowMinimumHeight(0, 19);
    listsRow_->setRowMinimumHeight(1, 2);
    listsRow_->setRowMinimumHeight(3, 6);
    // Only the lists' row grows.
    listsRow_->setRowStretch(2, 1);
    // The usual widths of the three lists, which share the room in these shares.
    const int widths[] = {145, 196, 173};
    // The stretch factors total 514, so 100 extra pixels go about 28, 38 and 34 to the three
    // columns.
    for (int column = 0; column < 3; ++column)
        listsRow_->setColumnStretch(column, widths[column]);
    listsRow_->addWidget(mapLabel, 0, 0);
    listsRow_->addWidget(guardianLabel, 0, 1);
    listsRow_->addWidget(animatedLabel, 0, 2);
    listsRow_->addWidget(mapEntries_->list(), 2, 0);
    listsRow_->addWidget(guardianEntries_->list(), 2, 1);
    auto* animated = new QVBoxLayout;
    animated->setSpacing(6);
    // The fixed list and the editable one split their column's height 80 to 95.
    animated->addWidget(fixedAnimatedGuardians_, 80);
    animated->addWidget(animatedGuardianEntries_->list(), 95);
    listsRow_->addLayout(animated, 2, 2);

    auto* mapButtons = new QHBoxLayout;
    mapButtons->setSpacing(0);
    mapButtons->addWidget(mapEntries_->addButton());
    mapButtons->addWidget(allVersionMaps_);
    mapButtons->addWidget(mapEntries_->removeButton());
    mapButtons->addStretch();
    listsRow_->addLayout(mapButtons, 4, 0);
    for (const auto& [entries, column] :
         {std::pair{guardianEntries_, 1}, std::pair{animatedGuardianEntries_, 2}}) {
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(6);
        buttons->addStretch();
        buttons->addWidget(entries->addButton());
        buttons->addWidget(entries->removeButton());
        buttons->addStretch();
        listsRow_->addLayout(buttons, 4, column);
    }
    for (QListWidget* list : {mapEntries_->list(), guardianEntries_->list(), fixedAnimatedGuardians_,
                              animatedGuardianEntries_->list()})
        list->setMinimumSize(100, 30);
}

void EditorPage::createTextsAndButtons()
{
    // Between the lists' buttons and the texts: why the treasure cannot be edited, and the numbers
    // of the file that their spin edits cannot show. Wrapped, never cut: the texts make room.
    rangeNote_ = controls::label(editPanel_, "RangeNote", QString(), Qt::AlignLeft | Qt::AlignTop);
    rangeNote_->setWordWrap(true);
    // Wrapped to the column's width, as high as its lines need.
    QSizePolicy wrapped(QSizePolicy::Preferred, QSizePolicy::Minimum);
    wrapped.setHeightForWidth(true);
    rangeNote_->setSizePolicy(wrapped);
    rangeNote_->setMinimumHeight(NoteLineHeight);
    // The red is checked against the edit panel's background, the first ancestor that fills its
    // own. On a light background it comes out as a slightly darker red.
    controls::setReadableTextColour(rangeNote_, Red);
    rolloverLabel_ = controls::label(editPanel_, "Label1", QStringLiteral("Infotext für den Spieler "));
    noNuggetText_ = controls::button(editPanel_, "NoNuggetText", QStringLiteral("&kein Text"));
    reCreateText_ = controls::button(editPanel_, "ReCreateText", QStringLiteral("neuer &Text"));
    UsualSize::keep(noNuggetText_, {86, 25});
    UsualSize::keep(reCreateText_, {87, 25});
    rolloverText_ = new QPlainTextEdit(editPanel_);
    rolloverText_->setObjectName(QStringLiteral("RollOverTextMemo"));
    applyLabel_ = controls::label(editPanel_, "Label2",
                                  QStringLiteral("Infotext für alle Spieler nach Schatzaufnahme"));
    applyLabel_->setMinimumHeight(20);
    applyText_ = new QPlainTextEdit(editPanel_);
    applyText_->setObjectName(QStringLiteral("ApplyTextMemo"));
    // Both texts are read-only. Tab leaves them rather than typing a tab, so the chained tab order
    // passes through. The Ignored size policy leaves their size to the layout's stretch, down to
    // their minimum.
    for (QPlainTextEdit* memo : {rolloverText_, applyText_}) {
        memo->setReadOnly(true);
        memo->setTabChangesFocus(true);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setMinimumSize(200, SmallestTextBoxHeight);
        memo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }

    QFont bold;
    bold.setBold(true);
    notSaveChanges_ = controls::button(editPanel_, "NotSaveChanges", QStringLiteral("Abbre&chen"));
    saveChanges_ = controls::button(editPanel_, "SaveChanges", QStringLiteral("&Speichern"));
    // The buttons stay hidden until markEdited shows them for a pending edit; their room is kept
    // so nothing moves.
    for (QPushButton* button : {notSaveChanges_, saveChanges_}) {
        button->setFont(bold);
        UsualSize::keep(button, {150, 73});
        keepRoomWhenHidden(button);
        button->hide();
    }
    // Ctrl+S saves while the button shows, that is while an edit is pending; the button's own
    // shortcut is Ctrl+S, so its Alt shortcut is one of its own beside it.
    saveChanges_->setShortcut(saveShortcut());
    // The caption's mnemonic, Alt+S for "&Speichern", gets a shortcut of its own, which clicks the
    // button visibly.
    auto* altShortcut = new QShortcut(QKeySequence::mnemonic(saveChanges_->text()), saveChanges_);
    connect(altShortcut, &QShortcut::activated, saveChanges_, &QPushButton::animateClick);
    saveChanges_->setToolTip(QStringLiteral("Speichern (%1)").arg(saveShortcut().toString(QKeySequence::NativeText)));
}

void EditorPage::createPictureArea()
{
    picture_ = new TreasurePicture(editPanel_);
    pictureEdit_ = controls::button(editPanel_, "PictureEditBtn", QStringLiteral("Ed&it"));
    UsualSize::keep(pictureEdit_, {167, 32});
    picture_->putInCorner(pictureEdit_);
}

void EditorPage::connectControls()
{
    connect(grid_, &NuggetGrid::selectedRowChanged, this, &EditorPage::nuggetChosen);
    connect(name_, &NameEdit::enteredByUser, this, &EditorPage::startTyping);
    // textEdited fires only for the user's typing, not for setText in showDraft, so filling the
    // field never starts a typing run. The draft follows each keystroke, but the step is pushed
    // only by finishTyping.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& name) {
        startTyping();
        draft_.setName(name.toStdString());
    });
    // Leaving the field pushes a name step even when nothing changed (UnchangedName::Step).
    connect(name_, &QLineEdit::editingFinished, this, [this] { finishTyping(UnchangedName::Step); });
    // A click into the field only marks the page edited; the step buttons go through change and
    // stepAmount.
    connect(difficulty_, &SpinEdit::clicked, this, &EditorPage::markPageEdited);
    connect(difficulty_, &SpinEdit::buttonClicked, this, [this] {
        change(QStringLiteral("Schwierigkeitsstufe"),
               [this] { stepAmount(difficulty_, editing::Amount::Difficulty); });
    });

    const std::array<std::pair<QPushButton*, SelectionKind>, 9> dialogButtons{{
        {mapEntries_->addButton(), SelectionKind::MapTypes},
        {guardianEntries_->addButton(), SelectionKind::Guardian},
        {animatedGuardianEntries_->addButton(), SelectionKind::AnimatedGuardian},
        {typePanel_->spawnAdd(), SelectionKind::SpawnUnit},
        {typePanel_->convertEdit(), SelectionKind::ConvertUnit},
        {typePanel_->resourceEdit(), SelectionKind::Resource},
        {typePanel_->targetEdit(), SelectionKind::TargetGroup},
        {typePanel_->techEdit(), SelectionKind::Technology},
        {pictureEdit_, SelectionKind::Picture},
    }};
    for (const auto& [button, dialog] : dialogButtons)
        connect(button, &QPushButton::clicked, this, [this, dialog = dialog] { emit selectionRequested(dialog); });

    connect(allVersionMaps_, &QPushButton::clicked, this, [this] {
        // If the answer calls enterAllMaps while this change is still open, that change only nests
        // (changeDepth_ is above 0), so both form one undo step.
        change(QStringLiteral("alle Kartentypen"), [this] { emit allVersionMapsRequested(); });
    });
    connect(mapEntries_->removeButton(), &QPushButton::clicked, this,
            [this] { removeSelectedEntries(ChoiceList::MapNames); });
    connect(guardianEntries_->removeButton(), &QPushButton::clicked, this,
            [this] { removeSelectedEntries(ChoiceList::Guardians); });
    connect(animatedGuardianEntries_->removeButton(), &QPushButton::clicked, this,
            [this] { removeSelectedEntries(ChoiceList::AnimatedGuardians); });
    connect(reCreateText_, &QPushButton::clicked, this, [this] {
        change(QStringLiteral("neuer Text"), [this] {
            markPageEdited();
            emit newTextRequested();
        });
    });
    connect(noNuggetText_, &QPushButton::clicked, this, [this] {
        change(QStringLiteral("kein Text"), [this] {
            markPageEdited();
            emit noTextRequested();
        });
    });
    connect(saveChanges_, &QPushButton::clicked, this, [this] {
        finishTyping(UnchangedName::Step);
        // finishTyping runs first, so a typed name becomes a step on the stack before the save
        // marks it clean.
        emit saveRequested();
    });
    connect(notSaveChanges_, &QPushButton::clicked, this, [this] {
        // Clears the stack and any typing run, so markEdited unlocks the page before the discard
        // is handled.
        setEditedFlag(false);
        emit discardRequested();
    });
    connect(useTheNewNuggets_, &QPushButton::clicked, this, &EditorPage::installRequested);
    connect(useStandard_, &QPushButton::clicked, this, &EditorPage::standardListRequested);
    connectTypePanel();
}

void EditorPage::connectTypePanel()
{
    // Only the resource amount also reacts to its entered signal.
    connectSpin(typePanel_->resourceAmount(), true, editing::Amount::Resource);
    connectSpin(typePanel_->spawnAmount(), false, editing::Amount::Spawn);
    connectSpin(typePanel_->targetAmount(), false, editing::Amount::Target);
    connectSpin(typePanel_->techAmount(), false, editing::Amount::Tech);
    connect(typePanel_->spawnRemove(), &QPushButton::clicked, this,
            [this] { removeSelectedEntries(ChoiceList::SpawnUnits); });
}

// A click into the field (or, for the resource, reaching it) marks the page edited and composes
// the texts as a step does; a step changes the amount as well.
void EditorPage::connectSpin(SpinEdit* spin, bool onEnter, editing::Amount amount)
{
    // A click and a step button run the same change, titled "Anzahl".
    const auto handler = [this, spin, amount] {
        change(QStringLiteral("Anzahl"), [this, spin, amount] { stepAmount(spin, amount); });
    };
    connect(spin, &SpinEdit::clicked, this, handler);
    connect(spin, &SpinEdit::buttonClicked, this, handler);
    if (onEnter)
        connect(spin, &SpinEdit::entered, this, handler);
}

void EditorPage::stepAmount(SpinEdit* spin, editing::Amount amount)
{
    // The draft takes the spin edit's current value, then composeAfterAmount asks for the texts
    // that depend on it.
    draft_.setAmount(amount, spin->value());
    markPageEdited();
    composeAfterAmount(amount);
}

void EditorPage::composeAfterAmount(editing::Amount amount)
{
    const std::optional<model::TreasureType> type = draft_.values().type;
    switch (amount) {
    case editing::Amount::Difficulty:
        // The difficulty feeds no text.
        return;
    case editing::Amount::Resource:
        emit composeRequested(model::TreasureType::AdjustResource);
        return;
    case editing::Amount::Spawn:
        emit composeRequested(model::TreasureType::SpawnUnit);
        return;
    case editing::Amount::Target:
        // The amount is shared by both target types; the treasure's type tells whose sentences
        // it feeds.
        if (type == model::TreasureType::AdjustSpeed || type == model::TreasureType::AdjustHP)
            emit composeRequested(*type);
        return;
    case editing::Amount::Tech:
        emit composeRequested(model::TreasureType::GiveTech);
        return;
    }
}

// Removing the last entry of a list that must keep one is refused: the message comes while the
// list shows empty, before its kept entry goes back.
void EditorPage::removeSelectedEntries(ChoiceList list)
{
    // If the draft refuses the removal, the shown list is cleared before the signal, so the
    // message appears over an empty list; showEntries then refills the list from the draft.
    // markPageEdited marks the change, so a step is pushed either way.
    change(QStringLiteral("Eintrag entfernt"), [this, list] {
        QListWidget* shown = choiceList(list);
        if (!draft_.removeEntries(list, EntryListEditor::selectedRows(shown))) {
            shown->clear();
            emit lastEntryRefused();
        }
        markPageEdited();
        showEntries(list);
        if (list == ChoiceList::SpawnUnits)
            emit composeRequested(model::TreasureType::SpawnUnit);
    });
}

// Opens a change, runs the step and closes the change. If the step throws, the change is closed
// before the exception goes on, so changeDepth_ returns to its earlier value.
void EditorPage::change(const QString& text, const std::function<void()>& step)
{
    beginChange(text);
    try {
        step();
    } catch (...) {
        endChange();
        throw;
    }
    endChange();
}

void EditorPage::showEditionPicture(const QString& editionCode)
{
    const QImage picture =
        pictures_.load(PictureFolder::editionArtwork(editionCode, PictureFolder::ArtworkSize::Small));
    // A picture that is missing or cannot be read leaves the box empty.
    if (picture.isNull())
        editionPicture_->clearPicture();
    else
        editionPicture_->setPicture(picture);
}

void EditorPage::setActiveListCaption(const QString& activeListName)
{
    // Example: the name "A" is shown as "aktiv: A.xml".
    listCaption_->setText(QStringLiteral("aktiv: ") + activeListName + QStringLiteral(".xml"));
}

void EditorPage::setDescription(const QString& description)
{
    description_->setText(description);
}

void EditorPage::setEditPanelShown(bool shown)
{
    editPanel_->setVisible(shown);
}

void EditorPage::setStandardListButtonShown(bool shown)
{
    useStandard_->setVisible(shown);
}

void EditorPage::fillEditGrid(const std::vector<model::NuggetRow>& rows)
{
    grid_->setRows(rows);
    // An empty list leaves no row chosen.
    if (!rows.empty())
        grid_->chooseRow(0);
}

void EditorPage::layoutTypePanel(model::TreasureType type)
{
    typePanel_->layOut(type);
    reCreateText_->setText(TypePanel::textButtonCaption(type));
    reCreateText_->setEnabled(true);
    // The draft records the type, which composeAfterAmount and showTechPercentage read.
    draft_.setType(type);
}

void EditorPage::hideTypePanel()
{
    typePanel_->hideAll();
    draft_.setType(std::nullopt);
}

// A treasure that cannot be edited is shown, but nothing that starts an edit is open to the
// player. (The picture's button follows the values' pictureChangeable.)
void EditorPage::setTreasureEditable(bool editable)
{
    // The picture and convert buttons are not in this list; showDraft sets them from the draft's
    // own checks.
    for (QWidget* control : std::initializer_list<QWidget*>{
             name_, difficulty_, mapEntries_->addButton(), allVersionMaps_, mapEntries_->removeButton(),
             guardianEntries_->addButton(), guardianEntries_->removeButton(),
             animatedGuardianEntries_->addButton(), animatedGuardianEntries_->removeButton(), noNuggetText_,
             reCreateText_})
        control->setEnabled(editable);
}

void EditorPage::showTechPercentage(bool shown)
{
    draft_.setTechPercentage(shown);
    showTechPercentage();
}

void EditorPage::showTechPercentage()
{
    // The percentage belongs only to the GiveTech panel; for other types the stored setting waits
    // until that type is shown.
    if (draft_.values().type != model::TreasureType::GiveTech)
        return;
    typePanel_->showTechPercentage(draft_.showsTechPercentage());
}

QListWidget* EditorPage::choiceList(ChoiceList list) const
{
    switch (list) {
    case ChoiceList::MapNames:
        return mapEntries_->list();
    case ChoiceList::Guardians:
        return guardianEntries_->list();
    case ChoiceList::AnimatedGuardians:
        return animatedGuardianEntries_->list();
    case ChoiceList::SpawnUnits:
        return typePanel_->spawnUnits();
    case ChoiceList::ConvertUnits:
        return typePanel_->convertUnits();
    case ChoiceList::Resources:
        return typePanel_->resources();
    case ChoiceList::TargetGroups:
        return typePanel_->targetGroups();
    case ChoiceList::Techs:
        return typePanel_->techs();
    }
    // Reached only for a value outside the enumeration.
    return nullptr;
}

QStringList EditorPage::entries(ChoiceList list) const
{
    // Read from the draft, not from the widget, which may show a cleared list for a moment.
    return platform::qtTexts(draft_.entries(list));
}

void EditorPage::appendEntry(ChoiceList list, const QString& entry)
{
    // Changes the draft without opening a change of its own.
    draft_.appendEntry(list, entry.toStdString());
    showEntries(list);
}

void EditorPage::replaceEntries(ChoiceList list, const QString& entry)
{
    draft_.replaceEntries(list, {entry.toStdString()});
    showEntries(list);
}

void EditorPage::showEntries(ChoiceList list)
{
    EntryListEditor::show(choiceList(list), platform::qtTexts(draft_.entries(list)));
}

QString EditorPage::pictureName() const
{
    return QString::fromStdString(draft_.values().pictureName);
}

void EditorPage::setPictureNote(const QString& note)
{
    picture_->setNote(note);
}

void EditorPage::setNuggetName(const QString& name)
{
    // Capturing the name by reference holds because change runs the step before it returns.
    change(QStringLiteral("Schatzname"), [this, &name] {
        draft_.setName(name.toStdString());
        name_->setText(name);
    });
}

void EditorPage::focusNuggetName()
{
    name_->setFocus(Qt::OtherFocusReason);
}

void EditorPage::showPicture(const QString& pictureName)
{
    draft_.setPicture(pictureName.toStdString());
    showPicture();
}

void EditorPage::showPicture()
{
    const bool water = draft_.isWaterTreasure();
    // Water treasures get a note with the picture; others get none.
    picture_->show(pictures_, QString::fromStdString(draft_.values().pictureName), water,
                   water ? waterNote() : QString());
}

void EditorPage::setTexts(const QString& rolloverText, const QString& applyText)
{
    draft_.setTexts(rolloverText.toStdString(), applyText.toStdString());
    showTexts();
}

void EditorPage::showTexts()
{
    // A new text lays its box out anew: the same text again (a treasure shown after its save)
    // leaves the box as it is.
    const QString rollover = QString::fromStdString(draft_.values().rolloverText);
    const QString apply = QString::fromStdString(draft_.values().applyText);
    // Compares through pointers to the two strings, so nothing is copied.
    for (const auto& [memo, text] : {std::pair{rolloverText_, &rollover}, std::pair{applyText_, &apply}})
        if (memo->toPlainText() != *text)
            memo->setPlainText(*text);
}

void EditorPage::showNotes()
{
    // The not-editable note comes first, then one line per range note; for example, a note and two
    // range notes make three lines.
    QStringList notes = platform::qtTexts(draft_.values().rangeNotes);
    if (!draft_.values().notEditableNote.empty())
        notes.prepend(QString::fromStdString(draft_.values().notEditableNote));
    const QString text = notes.join(QLatin1Char('\n'));
    // Text that has not changed is not set again, so the label keeps its layout.
    if (text == rangeNote_->text())
        return;
    rangeNote_->setText(text);
    rangeNote_->setToolTip(text);
}

void EditorPage::enterAllMaps(const QStringList& mapNames)
{
    std::vector<std::string> maps;
    for (const QString& map : mapNames)
        maps.push_back(map.toStdString());
    // maps is moved into the draft inside the step. Capturing it by reference holds because change
    // runs the step at once.
    change(QStringLiteral("alle Kartentypen"), [this, &maps] {
        draft_.replaceEntries(ChoiceList::MapNames, std::move(maps));
        showEntries(ChoiceList::MapNames);
        markPageEdited();
    });
}

void EditorPage::setValues(const editing::EditorValues& values)
{
    // A name being typed is closed first and pushes a step only if it changed the draft; the stack
    // may be cleared just below anyway.
    finishTyping(UnchangedName::NoStep);
    // Another treasure starts a stack of its own; the one just saved is shown again with its own.
    const std::string treasure = grid_->selectedRowData().key;
    // Example: after treasureSaved for treasure A, reloading A keeps A's history and marks it
    // clean. Choosing treasure B, or showing A again without a save, clears the stack.
    if (treasure != stackTreasure_ || !reloadAfterSave_)
        undoStack_->clear();
    else
        undoStack_->setClean();
    stackTreasure_ = treasure;
    reloadAfterSave_ = false;

    editing::EditorValues shown = values;
    // Values without a type keep the panel as it is.
    if (!shown.type && shown.editable())
        shown.type = draft_.values().type;
    if (!shown.editable())
        shown.type.reset();
    draft_ = editing::TreasureDraft(shown);
    // The spin edits show a number outside their range at its end, and so does the draft.
    for (const editing::Amount amount :
         {editing::Amount::Difficulty, editing::Amount::Resource, editing::Amount::Spawn,
          editing::Amount::Target, editing::Amount::Tech})
        draft_.setAmount(amount, draft_.amount(amount));
    showDraft();
    // Updates the page to match the stack, which was just cleared or marked clean.
    markEdited();
}

// DraftCommand calls this for undo and redo. It replaces and shows the draft but leaves the stack
// alone; undo and redo on the page update the edited state afterwards.
void EditorPage::restoreDraft(const editing::EditorValues& values)
{
    draft_ = editing::TreasureDraft(values);
    showDraft();
}

void EditorPage::showDraft()
{
    const editing::EditorValues& values = draft_.values();
    // The type panel is laid out first; an editable treasure without a type keeps the panel as it
    // is.
    if (values.type)
        layoutTypePanel(*values.type);
    else if (!values.editable())
        hideTypePanel();
    // Setting the text also ends the field's own undo history: the page's steps take over.
    name_->setText(QString::fromStdString(values.name));
    difficulty_->setValue(values.difficulty);
    showPicture();
    pictureEdit_->setEnabled(draft_.canChangePicture());
    for (const ChoiceList list :
         {ChoiceList::MapNames, ChoiceList::Guardians, ChoiceList::AnimatedGuardians, ChoiceList::Resources,
          ChoiceList::ConvertUnits, ChoiceList::SpawnUnits, ChoiceList::TargetGroups, ChoiceList::Techs})
        showEntries(list);
    // The first map becomes the current row when there is one.
    if (mapEntries_->list()->count() > 0)
        mapEntries_->list()->setCurrentRow(0);
    QStringList fixed = platform::qtTexts(values.fixedAnimatedGuardians);
    for (QString& entry : fixed)
        entry += FixedMarker;
    EntryListEditor::show(fixedAnimatedGuardians_, fixed);
    typePanel_->resourceAmount()->setValue(values.resourceAmount);
    typePanel_->convertEdit()->setEnabled(draft_.canChangeConvertUnit());
    typePanel_->spawnAmount()->setValue(values.spawnAmount);
    typePanel_->targetAmount()->setValue(values.targetAmount);
    typePanel_->techAmount()->setValue(values.techAmount);
    showTechPercentage();
    showTexts();
    // Runs after the controls are filled, so a treasure that cannot be edited is shown in full
    // with its editing controls disabled.
    setTreasureEditable(draft_.canEdit());
    showNotes();
}

void EditorPage::beginChange(const QString& text)
{
    // Changes nest: only the outermost call records the draft before, the text and a reset
    // changeMarked_, while inner calls only count.
    if (changeDepth_++ > 0)
        return;
    // A name being typed is closed before the change starts, so it becomes its own step ahead of
    // this one.
    finishTyping(UnchangedName::NoStep);
    changeBefore_ = draft_.values();
    changeText_ = text;
    changeMarked_ = false;
}

void EditorPage::endChange()
{
    // Does nothing when no change is open; only the outermost end can push a step.
    if (changeDepth_ == 0 || --changeDepth_ > 0)
        return;
    // A step is pushed if the draft changed or markPageEdited asked for one. The command's first
    // redo, run by push, does nothing, since the page already shows the after state.
    if (changeMarked_ || draft_.values() != changeBefore_)
        undoStack_->push(new DraftCommand(*this, changeBefore_, draft_.values(), changeText_));
    markEdited();
}

void EditorPage::markPageEdited()
{
    // Inside an open change only the flag is set. Outside one, it opens its own change titled
    // "Bearbeitung", which pushes a step whose before and after are equal; the stack becomes
    // unclean, so the page counts as edited.
    if (changeDepth_ > 0) {
        changeMarked_ = true;
        return;
    }
    change(QStringLiteral("Bearbeitung"), [this] { changeMarked_ = true; });
}

void EditorPage::startTyping()
{
    // Records the draft once per typing run; inside a change, the typing belongs to that change.
    if (typingBefore_ || changeDepth_ > 0)
        return;
    typingBefore_ = draft_.values();
    // typingBefore_ alone already makes editedFlag true, so the save buttons show while typing.
    markEdited();
}

void EditorPage::finishTyping(UnchangedName unchanged)
{
    if (!typingBefore_)
        return;
    const editing::EditorValues before = std::move(*typingBefore_);
    typingBefore_.reset();
    // Reaching the field (by a click) counts as starting an edit even where nothing was typed.
    if (unchanged == UnchangedName::Step || before != draft_.values())
        undoStack_->push(new DraftCommand(*this, before, draft_.values(), QStringLiteral("Schatzname")));
    markEdited();
}

void EditorPage::undo()
{
    // An open typing run becomes its own step first, so undo takes back exactly that typing.
    finishTyping(UnchangedName::NoStep);
    undoStack_->undo();
    markEdited();
}

void EditorPage::redo()
{
    finishTyping(UnchangedName::NoStep);
    undoStack_->redo();
    markEdited();
}

bool EditorPage::editedFlag() const
{
    // Edited while a name is being typed, or while the stack is not clean.
    return typingBefore_.has_value() || !undoStack_->isClean();
}

void EditorPage::setEditedFlag(bool edited)
{
    if (edited) {
        markPageEdited();
        return;
    }
    // Clearing the stack leaves it clean, so editedFlag turns false.
    typingBefore_.reset();
    undoStack_->clear();
    markEdited();
}

void EditorPage::treasureSaved()
{
    finishTyping(UnchangedName::NoStep);
    undoStack_->setClean();
    // Tells setValues that the next reload of the same treasure keeps its history.
    reloadAfterSave_ = true;
    markEdited();
}

void EditorPage::markEdited()
{
    const bool edited = editedFlag();
    // QPointer skips widgets deleted after they were registered.
    for (const QPointer<QWidget>& widget : hiddenWhileEdited_)
        if (widget)
            widget->setVisible(!edited);
    saveChanges_->setVisible(edited);
    notSaveChanges_->setVisible(edited);
    // The grid is locked while an edit is pending, so no other treasure can be chosen over unsaved
    // changes.
    grid_->setEnabled(!edited);
    // Dimmed while locked; otherwise the palette's own text colour.
    controls::setTextColour(grid_, edited ? Grey : palette().color(QPalette::Text));
    for (const QPointer<QWidget>& widget : disabledWhileEdited_)
        if (widget)
            widget->setEnabled(!edited);
    useStandard_->setEnabled(!edited);
    useTheNewNuggets_->setEnabled(!edited);
    saveShape_->setPenColour(edited ? Red : DarkGreen);
    selectShape_->setPenColour(edited ? Red : DarkGreen);
}

void EditorPage::hideWhileEdited(QWidget* widget)
{
    hiddenWhileEdited_.append(widget);
    // The widget starts in the state that fits the current edit.
    widget->setVisible(!editedFlag());
}

void EditorPage::disableWhileEdited(QWidget* widget)
{
    disabledWhileEdited_.append(widget);
    widget->setEnabled(!editedFlag());
}

void EditorPage::showCountCopy(const QString& text, const QColor& colour)
{
    countCopy_->setText(text);
    // The colour is adjusted for the count label's background, so a dark palette keeps it
    // readable.
    controls::setReadableTextColour(countCopy_, colour);
}

} // namespace pages
