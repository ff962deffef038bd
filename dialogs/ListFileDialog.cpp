// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ListFileDialog.h"

#include "dialogs/DialogButton.h"
#include "dialogs/DialogList.h"
#include "dialogs/DisplayFont.h"
#include "dialogs/ListNameValidator.h"
#include "dialogs/Mnemonic.h"
#include "model/BroughtInList.h"
#include "model/ListFileOperations.h"
#include "model/ListFiles.h"
#include "model/ListImport.h"
#include "pages/ListSession.h"
#include "pages/PictureBox.h"
#include "pages/PictureFolder.h"
#include "pages/ShapeFrame.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtText.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QWindow>

#include <exception>
#include <string_view>

using platform::qtText;

namespace dialogs {

namespace {

namespace fs = std::filesystem;

const QColor DarkRed(128, 0, 0);
constexpr int FramePenWidth = 2;
// The form's margins, sizes and gaps. The edition buttons stand 31 pixels apart, centred where
// the form has them.
constexpr QMargins FormMargins{22, 11, 19, 16};
constexpr int EditionRowHeight = 31;
constexpr int EditionButtonWidth = 186;
constexpr int ArtworkGap = 8;
constexpr QSize ArtworkSize{160, 325};
constexpr int ColumnGap = 1;
constexpr int NameColumnTop = 5;
constexpr QSize ListSize{242, 274};
constexpr int LabelGap = 6;
constexpr int LabelHeight = 23;
constexpr int NameGap = 3;
constexpr int NameHeight = 23;
constexpr int ActionGap = 10;
constexpr int ButtonGap = 6;
constexpr int ButtonHeight = 41;
// The gap between the list of names and the note on a name while the note is shown.
constexpr int NoteGap = 4;

// The Alt letter of each edition's button.
QChar mnemonicOf(model::Edition edition)
{
    switch (edition) {
    case model::Edition::CL:
        return QLatin1Char('C');
    case model::Edition::WC:
        return QLatin1Char('W');
    case model::Edition::AD:
        break;
    }
    return QLatin1Char('D');
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

ListFileDialog::ListFileDialog(QWidget& mainWindow, pages::ListSession& session, pages::ListController& lists,
                               ListOpener openList, const QString& fontFamily,
                               const model::EditionSet& installedEditions)
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), mainWindow_(mainWindow),
      session_(session), lists_(lists), openList_(std::move(openList)), installedEditions_(installedEditions)
{
    setObjectName(QStringLiteral("TDialogForm"));
    setWindowTitle(QStringLiteral("Dateioperationen"));
    setFont(DisplayFont::at(fontFamily, 10));
    createControls();
}

QString ListFileDialog::dialogCaption(FileDialogMode mode)
{
    switch (mode) {
    case FileDialogMode::Open:
        return QStringLiteral("Datei öffnen");
    case FileDialogMode::New:
        return QStringLiteral("Datei speichern");
    case FileDialogMode::Delete:
        break;
    }
    return QStringLiteral("Datei löschen");
}

QString ListFileDialog::actionCaption(FileDialogMode mode)
{
    switch (mode) {
    case FileDialogMode::Open:
        return QStringLiteral("Öffnen");
    case FileDialogMode::New:
        return QStringLiteral("Speichern");
    case FileDialogMode::Delete:
        break;
    }
    return QStringLiteral("Löschen");
}

QString ListFileDialog::abortCaption(FileDialogMode mode)
{
    return mode == FileDialogMode::Delete ? QStringLiteral("Beenden") : QStringLiteral("Abbrechen");
}

QString ListFileDialog::actionText(FileDialogMode mode)
{
    switch (mode) {
    case FileDialogMode::Open:
        return Mnemonic::marked(actionCaption(mode), QLatin1Char('f'));
    case FileDialogMode::New:
        return Mnemonic::marked(actionCaption(mode), QLatin1Char('S'));
    case FileDialogMode::Delete:
        break;
    }
    return Mnemonic::marked(actionCaption(mode), QLatin1Char('L'));
}

QString ListFileDialog::abortText(FileDialogMode mode)
{
    return Mnemonic::marked(abortCaption(mode),
                            mode == FileDialogMode::Delete ? QLatin1Char('B') : QLatin1Char('A'));
}

// The edition buttons above the edition's artwork on the left; the list of names, the name box
// and the two buttons on the right. The frame lies around them in the same cell.
void ListFileDialog::createControls()
{
    auto* frameLayout = new QGridLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new pages::ShapeFrame(this, DarkRed, FramePenWidth);
    frame->setObjectName(QStringLiteral("DialogShape"));
    frameLayout->addWidget(frame, 0, 0);

    auto* content = new QHBoxLayout;
    content->setContentsMargins(FormMargins);
    content->setSpacing(ColumnGap);
    content->addLayout(editionColumn());
    content->addLayout(nameColumn(), 1);
    frameLayout->addLayout(content, 0, 0);
}

QLayout* ListFileDialog::editionColumn()
{
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    // The column's width in the form; wider where a caption needs it. (A minimum width of the
    // buttons themselves would hide the width their captions need from the layout.)
    column->addSpacerItem(new QSpacerItem(EditionButtonWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    // One button per edition, "RB" + its code, one below the other.
    for (const model::Edition edition : model::AllEditions) {
        QRadioButton* button = makeEditionButton(edition);
        editionButtons_.emplace_back(edition, button);
        column->addWidget(button);
    }
    column->addSpacing(ArtworkGap);
    Versionsimage_ = new pages::PictureBox(this, pages::PictureBox::Drawing::Stretched, false);
    Versionsimage_->setObjectName(QStringLiteral("Versionsimage"));
    Versionsimage_->setMinimumSize(ArtworkSize);
    Versionsimage_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    column->addWidget(Versionsimage_);
    column->addStretch(1);
    return column;
}

QLayout* ListFileDialog::nameColumn()
{
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addSpacing(NameColumnTop);
    auto* list = new DialogList(this);
    list->setPreferredSize(ListSize);
    NewXmlFileList_ = list;
    NewXmlFileList_->setObjectName(QStringLiteral("NewXmlFileList"));
    NewXmlFileList_->setSortingEnabled(false);
    column->addWidget(NewXmlFileList_, 1);
    connect(NewXmlFileList_, &QListWidget::itemClicked, this, &ListFileDialog::NewXmlFileListClick);
    // Moving through the names with the keys chooses as a click does.
    connect(NewXmlFileList_, &QListWidget::itemSelectionChanged, this, &ListFileDialog::NewXmlFileListClick);
    connect(NewXmlFileList_, &QListWidget::itemDoubleClicked, this, &ListFileDialog::ActionClick);

    // Says which typed characters the name box left out; hidden until it does, and then it takes
    // its room from the list of names.
    NameNote_ = new QLabel(this);
    NameNote_->setObjectName(QStringLiteral("NameNote"));
    NameNote_->setWordWrap(true);
    NameNote_->setContentsMargins(0, NoteGap, 0, 0);
    NameNote_->hide();
    column->addWidget(NameNote_);
    column->addSpacing(LabelGap);

    ActionOnNuggetLabel_ = new QLabel(Mnemonic::marked(QStringLiteral("Dateiname"), QLatin1Char('n')), this);
    ActionOnNuggetLabel_->setObjectName(QStringLiteral("ActionOnNuggetLabel"));
    ActionOnNuggetLabel_->setMinimumHeight(LabelHeight);
    column->addWidget(ActionOnNuggetLabel_);
    column->addSpacing(NameGap);

    NuggetfileName_ = new QLineEdit(this);
    NuggetfileName_->setObjectName(QStringLiteral("NuggetfileName"));
    NuggetfileName_->setMinimumHeight(NameHeight);
    NuggetfileName_->installEventFilter(this);
    ActionOnNuggetLabel_->setBuddy(NuggetfileName_);
    const auto* nameValidator = new ListNameValidator(*NuggetfileName_);
    connect(nameValidator, &ListNameValidator::charactersLeftOut, this, &ListFileDialog::showNameNote);
    column->addWidget(NuggetfileName_);
    column->addSpacing(ActionGap);

    Action_ = new DialogButton(QString(), this);
    Action_->setObjectName(QStringLiteral("Action"));
    Action_->setMinimumHeight(ButtonHeight);
    column->addWidget(Action_);
    column->addSpacing(ButtonGap);
    Abort_ = new DialogButton(QString(), this);
    Abort_->setObjectName(QStringLiteral("Abort"));
    Abort_->setMinimumHeight(ButtonHeight);
    column->addWidget(Abort_);
    // Enter runs the action, from the list and the edition buttons too; the name box runs it
    // itself (on the key's release), and a focused "Abbrechen" is pressed by Enter instead.
    Action_->setDefault(true);
    connect(Action_, &QPushButton::clicked, this, &ListFileDialog::ActionClick);
    connect(Abort_, &QPushButton::clicked, this, &ListFileDialog::AbortClick);
    return column;
}

QRadioButton* ListFileDialog::makeEditionButton(model::Edition edition)
{
    const model::EditionFacts& facts = model::FactsOf(edition);
    auto* button = new QRadioButton(
        Mnemonic::marked(qtText(std::string(facts.choiceCaption)), mnemonicOf(edition)), this);
    button->setObjectName(QStringLiteral("RB") + qtText(std::string(facts.code)));
    button->setMinimumHeight(EditionRowHeight);
    // Selected by the player or by the program alike.
    connect(button, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            VersionClick();
    });
    return button;
}

void ListFileDialog::openFor(FileDialogMode mode)
{
    importFile_.clear();
    mode_ = mode;
    // Before the main window is disabled, which takes the focus from its controls.
    focusReturn_.emplace(&mainWindow_);
    mainWindow_.setEnabled(false);
    // The native window first: it is needed for placing, and the window system keeps the dialog
    // in front of the main window.
    winId();
    if (QWindow* mainHandle = mainWindow_.windowHandle())
        windowHandle()->setTransientParent(mainHandle);
    // The first opening at the size the controls ask for; later ones as the player left it.
    if (!testAttribute(Qt::WA_Resized))
        resize(sizeHint());
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    QRect place(QPoint(), size().grownBy(margins));
    place.moveCenter(mainWindow_.frameGeometry().center());
    move(place.topLeft());
    show();
    raise();
    activateWindow();
    editionButtons_.front().second->setChecked(true);
    FillListFileBox(session_.profile().ListFolder);
}

void ListFileDialog::openForImport(const fs::path& file)
{
    openFor(FileDialogMode::New);
    importFile_ = file;
    const std::optional<model::Edition> edition = model::BroughtInList::EditionOf(file);
    for (const auto& [buttonEdition, button] : editionButtons_) {
        if (edition == buttonEdition && button->isEnabled())
            button->setChecked(true);
    }
    FillListFileBox(session_.profile().ListFolder);
}

void ListFileDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void ListFileDialog::FormShow()
{
    FillListFileBox(session_.profile().ListFolder);
    // Only the editions found in the game folder at start-up can be chosen; the first edition is
    // chosen when it is one of them.
    for (const auto& [edition, button] : editionButtons_)
        button->setEnabled(installedEditions_.count(edition) > 0);
    QRadioButton* first = editionButtons_.front().second;
    if (first->isEnabled())
        first->setChecked(true);
    QFont regular = DisplayFont::at(font().family(), 10);
    regular.setBold(false);
    regular.setItalic(false);
    setFont(regular);
    putName({});
    focusName();
    setWindowTitle(dialogCaption(mode_));
    Action_->setText(actionText(mode_));
    Abort_->setText(abortText(mode_));
    mainWindow_.setEnabled(false);
}

void ListFileDialog::VersionClick()
{
    model::Edition edition = editionButtons_.front().first;
    for (const auto& [buttonEdition, button] : editionButtons_) {
        if (button->isChecked())
            edition = buttonEdition;
    }
    session_.selectEdition(edition);
    const QImage artwork =
        pages::PictureFolder(session_.pictureFolder())
            .load(pages::PictureFolder::editionArtwork(qtText(session_.profile().EditionCode),
                                                       pages::PictureFolder::ArtworkSize::Large));
    if (artwork.isNull())
        Versionsimage_->clearPicture();
    else
        Versionsimage_->setPicture(artwork);
    session_.infoTexts().ClearKeysForEditionChange();
    focusName();
    FillListFileBox(session_.profile().ListFolder);
}

void ListFileDialog::FillListFileBox(const fs::path& folder)
{
    NewXmlFileList_->clear();
    for (const std::string& name : model::ListFiles::NamesIn(folder))
        NewXmlFileList_->addItem(qtText(name));
    const int count = NewXmlFileList_->count();
    putName({});
    if (mode_ == FileDialogMode::Open && count > 0) {
        NewXmlFileList_->setCurrentRow(0);
        putName(NewXmlFileList_->item(0)->text());
    }
    if (mode_ == FileDialogMode::New)
        putName(proposedNewName(count));
    focusName();
    NuggetfileName_->selectAll();
}

// A list brought in keeps its file's name (the player may change it before confirming).
QString ListFileDialog::proposedNewName(int listCount) const
{
    if (!importFile_.empty())
        return QString::fromStdString(importFile_.stem().string());
    return QStringLiteral("My Nuggets ") + QString::number(listCount + 1);
}

void ListFileDialog::NewXmlFileListClick()
{
    // The selection, not the current item: while the keys move the selection, the current item
    // still names the row being left.
    const QList<QListWidgetItem*> selected = NewXmlFileList_->selectedItems();
    if (!selected.isEmpty())
        putName(selected.front()->text());
}

bool ListFileDialog::ActionClick()
{
    const std::string listName = NuggetfileName_->text().toStdString();
    session_.setActiveListName(listName);
    switch (mode_) {
    case FileDialogMode::Open:
        return openList(listName);
    case FileDialogMode::New:
        return createList(listName);
    case FileDialogMode::Delete:
        break;
    }
    return deleteList(listName);
}

model::ListFileOperations ListFileDialog::operations() const
{
    return model::ListFileOperations(session_.profile(), session_.entryIds());
}

// What the player sees of an operation that did not go through; false for one that did.
bool ListFileDialog::refused(const model::ListFileOutcome& outcome)
{
    using Kind = model::ListFileOutcome::Kind;
    switch (outcome.kind) {
    case Kind::Done:
        return false;
    case Kind::NameMissing:
        showError(QStringLiteral("Sie müssen einen Dateinamen angeben!"));
        focusName();
        break;
    case Kind::NameNotAllowed:
        showError(QStringLiteral("Keine Dateiendung, Sonderzeichen, Punkte, Klammern etc.!\r"));
        focusName();
        break;
    case Kind::NoSuchList:
        showError(QStringLiteral("Diese Datei existiert nicht!\r"));
        putName({});
        focusName();
        break;
    // createList asks before replacing a list; elsewhere an existing list stops the action.
    case Kind::ListExists:
    case Kind::Failed:
        showError(QString::fromStdString(outcome.reason));
        break;
    }
    return true;
}

bool ListFileDialog::openList(const std::string& listName)
{
    if (refused(operations().open(listName)) || !openList_(pages::ListController::ListOpening::Open))
        return false;
    backToMainWindow();
    return true;
}

// A list of the name is replaced only when the player agrees.
bool ListFileDialog::createList(const std::string& listName)
{
    model::ListFileOutcome outcome = writeNewList(listName, model::ExistingListFile::Keep);
    if (outcome.kind == model::ListFileOutcome::Kind::ListExists) {
        const platform::MessageBoxRequest overwrite{
            QStringLiteral("Diese Datei existiert bereits! Überschreiben?\r"),
            QStringLiteral("Sicherheitsabfrage"), platform::Icon::Question, platform::Buttons::YesNo,
            platform::Button::No};
        if (session_.boxes().show(this, overwrite) != platform::Button::Yes)
            return false;
        outcome = writeNewList(listName, model::ExistingListFile::Replace);
    }
    if (refused(outcome))
        return false;
    // A list brought in shows its treasures as an opened list does.
    using Opening = pages::ListController::ListOpening;
    const Opening opening = importFile_.empty() ? Opening::New : Opening::Open;
    if (!openList_(opening))
        return false;
    importFile_.clear();
    backToMainWindow();
    return true;
}

model::ListFileOutcome ListFileDialog::writeNewList(const std::string& listName,
                                                    model::ExistingListFile existing) const
{
    if (importFile_.empty())
        return operations().create(listName, existing);
    return operations().import(importFile_, listName, existing);
}

// The list's own texts leave the game's string table with it; the dialog stays open for more.
bool ListFileDialog::deleteList(const std::string& listName)
{
    if (refused(operations().check(model::ListFileAction::Delete, listName)))
        return false;
    // From here the session names the file with its extension, not a list: the list is about to
    // go, and nothing later may take it for the open one (the session's list file would be
    // "<name>.xml.xml", which no step writes). Opening or creating a list sets the name anew.
    session_.setActiveListName(listName + std::string(model::ListFiles::Extension));
    if (session_.boxes().show(this, platform::MessageBoxRequest::question(QStringLiteral(
                                        "Die Datei wirklich löschen?"))) != platform::Button::Yes)
        return false;
    if (refused(operations().remove(listName)))
        return false;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    putName({});
    FillListFileBox(session_.profile().ListFolder);
    return true;
}

void ListFileDialog::AbortClick()
{
    importFile_.clear();
    backToMainWindow();
}

void ListFileDialog::reject()
{
    AbortClick();
}

void ListFileDialog::backToMainWindow()
{
    mainWindow_.setEnabled(true);
    hide();
    mainWindow_.raise();
    mainWindow_.activateWindow();
    focusReturn_.reset();
}

// NuggetFileNameKeyUp: Enter runs the action. What can be typed is the validator's concern.
bool ListFileDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != NuggetfileName_ ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!isEnter(key->key()))
        return false;
    if (event->type() == QEvent::KeyPress) {
        enterPressed_ = true;
        return true;
    }
    if (!enterPressed_ || key->isAutoRepeat())
        return false;
    enterPressed_ = false;
    ActionClick();
    return true;
}

// A name of the program's own (a proposal, a listed name) is not filtered, and the note on what
// the player typed before goes.
void ListFileDialog::putName(const QString& name)
{
    NuggetfileName_->setText(name);
    hideNameNote();
}

// The note names every character left out since the program last put a name into the box, and
// takes its room from the bottom of the list of names, right above the name box.
void ListFileDialog::showNameNote(const QString& characters)
{
    leftOut_ += characters;
    NameNote_->setText(ListNameValidator::note(leftOut_));
    NameNote_->setMinimumHeight(NameNote_->heightForWidth(NewXmlFileList_->width()));
    NameNote_->show();
}

void ListFileDialog::hideNameNote()
{
    leftOut_.clear();
    NameNote_->hide();
}

void ListFileDialog::showError(const QString& message)
{
    session_.boxes().show(this, platform::MessageBoxRequest::error(message));
}

void ListFileDialog::focusName()
{
    NuggetfileName_->setFocus(Qt::OtherFocusReason);
}

} // namespace dialogs
