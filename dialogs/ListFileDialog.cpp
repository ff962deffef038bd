#include "dialogs/ListFileDialog.h"

#include "model/BroughtInList.h"
#include "model/ListComposition.h"
#include "model/ListFileNames.h"
#include "model/NameCheck.h"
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

bool acceptedKeyText(const QString& typed)
{
    for (const char32_t codePoint : typed.toUcs4())
        if (!model::IsAcceptedNameKey(codePoint))
            return false;
    return true;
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
    NewXmlFileList_->setGeometry(209, 16, 242, 274);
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
    NuggetfileName_->clear();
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
    for (const std::string& name : model::ListFileNames(folder))
        NewXmlFileList_->addItem(qtText(name));
    const int count = NewXmlFileList_->count();
    NuggetfileName_->clear();
    if (mode_ == FileDialogMode::Open && count > 0) {
        NewXmlFileList_->setCurrentRow(0);
        NuggetfileName_->setText(NewXmlFileList_->item(0)->text());
    }
    if (mode_ == FileDialogMode::New)
        NuggetfileName_->setText(proposedNewName(count));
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
        NuggetfileName_->setText(selected.front()->text());
}

bool ListFileDialog::ActionClick()
{
    session_.setActiveListName(NuggetfileName_->text().toStdString());
    if (!nameIsUsable())
        return false;
    switch (mode_) {
    case FileDialogMode::Open:
        return openList();
    case FileDialogMode::New:
        return createList();
    case FileDialogMode::Delete:
        break;
    }
    return deleteList();
}

bool ListFileDialog::nameIsUsable()
{
    if (session_.activeListName().empty()) {
        showError(QStringLiteral("Sie müssen einen Dateinamen angeben!"));
        focusName();
        return false;
    }
    if (!model::IsAllowedName(session_.activeListName())) {
        showError(QStringLiteral("Keine Dateiendung, Sonderzeichen, Punkte, Klammern etc.!\r"));
        focusName();
        return false;
    }
    std::error_code error;
    if (mode_ != FileDialogMode::New && !fs::exists(session_.activeListFile(), error)) {
        showError(QStringLiteral("Diese Datei existiert nicht!\r"));
        NuggetfileName_->clear();
        focusName();
        return false;
    }
    return true;
}

bool ListFileDialog::openList()
{
    if (!openList_(pages::ListController::ListOpening::Open))
        return false;
    backToMainWindow();
    return true;
}

bool ListFileDialog::createList()
{
    std::error_code error;
    const bool exists = fs::exists(session_.activeListFile(), error);
    if (exists) {
        const platform::MessageBoxRequest overwrite{
            QStringLiteral("Diese Datei existiert bereits! Überschreiben?\r"),
            QStringLiteral("Sicherheitsabfrage"), platform::Icon::Question, platform::Buttons::YesNo,
            platform::Button::No};
        if (session_.boxes().show(this, overwrite) != platform::Button::Yes)
            return false;
    }
    if (!writeNewList(exists ? model::ExistingListFile::Replace : model::ExistingListFile::Keep))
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

bool ListFileDialog::writeNewList(model::ExistingListFile existing)
{
    if (importFile_.empty())
        return lists_.createListFile(existing);
    try {
        model::BroughtInList::Import(importFile_, session_.profile(), session_.activeListName(),
                                     session_.entryIds(), existing);
    } catch (const std::exception& failure) {
        showError(QString::fromUtf8(failure.what()));
        return false;
    }
    return true;
}

// The list's own texts leave the game's string table with it; the dialog stays open for more.
bool ListFileDialog::deleteList()
{
    const std::string listName = session_.activeListName();
    // From here the session names the file with its extension, not a list: the list is about to
    // go, and nothing later may take it for the open one (the session's list file would be
    // "<name>.xml.xml", which no step writes). Opening or creating a list sets the name anew.
    session_.setActiveListName(listName + ".xml");
    if (session_.boxes().show(this, platform::MessageBoxRequest::question(QStringLiteral(
                                        "Die Datei wirklich löschen?"))) != platform::Button::Yes)
        return false;
    try {
        model::ListComposition::DeleteListFile(session_.profile(), listName);
    } catch (const std::exception& failure) {
        showError(QString::fromUtf8(failure.what()));
        return false;
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    NuggetfileName_->clear();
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

// NuggetfileNameKeyPress and NuggetFileNameKeyUp: only the characters of a name can be typed
// (letters, umlauts, space; backspace edits); Enter runs the action.
bool ListFileDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != NuggetfileName_ ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyRelease) {
        if (isEnter(key->key()) && enterPressed_ && !key->isAutoRepeat()) {
            enterPressed_ = false;
            ActionClick();
            return true;
        }
        return false;
    }
    if (isEnter(key->key())) {
        enterPressed_ = true;
        return true;
    }
    // Keys that type nothing (arrows, Delete, ...) edit as usual; Tab and Escape belong to the
    // dialog.
    const QString typed = key->text();
    if (typed.isEmpty() || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Tab ||
        key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape)
        return false;
    return !acceptedKeyText(typed);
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
