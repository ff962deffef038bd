#include "dialogs/ListFileDialog.h"

#include "dialogs/ListNameValidator.h"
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

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QWindow>

#include <exception>
#include <iterator>
#include <string_view>

using platform::qtText;

namespace dialogs {

namespace {

namespace fs = std::filesystem;

const QColor DarkRed(128, 0, 0);
constexpr int FramePenWidth = 2;
// The list of names, and the gap below it that the note on a name takes from it while shown.
const QRect ListPlace(209, 16, 242, 274);
constexpr int NoteGap = 4;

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
    setFixedSize(clientSize());
    setFont(QFont(fontFamily, 10));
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

void ListFileDialog::createControls()
{
    auto* frame = new pages::ShapeFrame(this, DarkRed, FramePenWidth);
    frame->setObjectName(QStringLiteral("DialogShape"));
    frame->setGeometry(rect());

    // One button per edition, "RB" + its code, one below the other.
    const int tops[] = {18, 50, 81};
    static_assert(std::size(tops) == model::AllEditions.size(), "a place for every edition's button");
    for (std::size_t index = 0; index < model::AllEditions.size(); ++index)
        editionButtons_.emplace_back(model::AllEditions[index],
                                     makeEditionButton(model::AllEditions[index], tops[index]));

    Versionsimage_ = new pages::PictureBox(this, pages::PictureBox::Drawing::Stretched, false);
    Versionsimage_->setObjectName(QStringLiteral("Versionsimage"));
    Versionsimage_->setGeometry(22, 112, 160, 325);

    NewXmlFileList_ = new QListWidget(this);
    NewXmlFileList_->setObjectName(QStringLiteral("NewXmlFileList"));
    NewXmlFileList_->setGeometry(ListPlace);
    NewXmlFileList_->setSortingEnabled(false);
    connect(NewXmlFileList_, &QListWidget::itemClicked, this, &ListFileDialog::NewXmlFileListClick);
    // Moving through the names with the keys chooses as a click does.
    connect(NewXmlFileList_, &QListWidget::itemSelectionChanged, this, &ListFileDialog::NewXmlFileListClick);
    connect(NewXmlFileList_, &QListWidget::itemDoubleClicked, this, &ListFileDialog::ActionClick);

    ActionOnNuggetLabel_ = new QLabel(QStringLiteral("Dateiname"), this);
    ActionOnNuggetLabel_->setObjectName(QStringLiteral("ActionOnNuggetLabel"));
    ActionOnNuggetLabel_->setGeometry(209, 296, 242, 23);

    NuggetfileName_ = new QLineEdit(this);
    NuggetfileName_->setObjectName(QStringLiteral("NuggetfileName"));
    NuggetfileName_->setGeometry(209, 322, 239, 23);
    NuggetfileName_->installEventFilter(this);
    const auto* nameValidator = new ListNameValidator(*NuggetfileName_);
    connect(nameValidator, &ListNameValidator::charactersLeftOut, this, &ListFileDialog::showNameNote);

    // Says which typed characters the name box left out; hidden until it does.
    NameNote_ = new QLabel(this);
    NameNote_->setObjectName(QStringLiteral("NameNote"));
    NameNote_->setWordWrap(true);
    NameNote_->hide();

    Action_ = new QPushButton(this);
    Action_->setObjectName(QStringLiteral("Action"));
    Action_->setGeometry(209, 355, 241, 41);
    Abort_ = new QPushButton(this);
    Abort_->setObjectName(QStringLiteral("Abort"));
    Abort_->setGeometry(209, 402, 241, 41);
    // Enter runs the action, from the list and the edition buttons too; the name box runs it
    // itself (on the key's release), and a focused "Abbrechen" is pressed by Enter instead.
    Action_->setDefault(true);
    connect(Action_, &QPushButton::clicked, this, &ListFileDialog::ActionClick);
    connect(Abort_, &QPushButton::clicked, this, &ListFileDialog::AbortClick);
}

QRadioButton* ListFileDialog::makeEditionButton(model::Edition edition, int top)
{
    const model::EditionFacts& facts = model::FactsOf(edition);
    auto* button = new QRadioButton(qtText(std::string(facts.choiceCaption)), this);
    button->setObjectName(QStringLiteral("RB") + qtText(std::string(facts.code)));
    // A little wider than the original's 180 px: the display font we carry runs wider.
    button->setGeometry(22, top, 186, 17);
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
    mainWindow_.setEnabled(false);
    // The native window first: it is needed for placing, and the window system keeps the dialog
    // in front of the main window.
    winId();
    if (QWindow* mainHandle = mainWindow_.windowHandle())
        windowHandle()->setTransientParent(mainHandle);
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
    QFont regular = font();
    regular.setPointSize(10);
    regular.setBold(false);
    regular.setItalic(false);
    setFont(regular);
    putName({});
    focusName();
    setWindowTitle(dialogCaption(mode_));
    Action_->setText(actionCaption(mode_));
    Abort_->setText(abortCaption(mode_));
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
    const int height = NameNote_->heightForWidth(ListPlace.width());
    const int noteTop = ListPlace.bottom() + 1 - height;
    NameNote_->setGeometry(ListPlace.left(), noteTop, ListPlace.width(), height);
    NewXmlFileList_->setGeometry(ListPlace.adjusted(0, 0, 0, -(height + NoteGap)));
    NameNote_->show();
}

void ListFileDialog::hideNameNote()
{
    leftOut_.clear();
    NameNote_->hide();
    NewXmlFileList_->setGeometry(ListPlace);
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
