// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SelectionDialog.h"

#include "dialogs/CatalogueCache.h"
#include "dialogs/DialogButton.h"
#include "dialogs/DialogError.h"
#include "dialogs/DialogList.h"
#include "dialogs/DisplayFont.h"
#include "dialogs/EditorAccess.h"
#include "dialogs/Mnemonic.h"
#include "model/WorkFolderPaths.h"
#include "pages/ShapeFrame.h"
#include "platform/gui/MessageBoxes.h"

#include <QDebug>
#include <QGridLayout>
#include <QHideEvent>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QWindow>

#include <exception>

namespace dialogs {

namespace {

const QColor Maroon(128, 0, 0);
constexpr int FramePenWidth = 2;

} // namespace

SelectionDialog::SelectionDialog(std::shared_ptr<SelectionContext> context, Kind kind, const char* className,
                                 const QString& caption)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      context_(std::move(context)), kind_(kind)
{
    if (!context_->catalogues)
        context_->catalogues = std::make_shared<CatalogueCache>();
    setObjectName(QString::fromLatin1(className));
    setWindowTitle(caption);
    setFont(DisplayFont::at(context_->fontFamily, 9));
    // The frame and the controls share the one cell: the frame lies around them, under them.
    auto* frameLayout = new QGridLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new pages::ShapeFrame(this, Maroon, FramePenWidth);
    frame->setObjectName(QStringLiteral("Frame"));
    frameLayout->addWidget(frame, 0, 0);
    frameLayout_ = frameLayout;
}

void SelectionDialog::setContentLayout(QLayout* content)
{
    frameLayout_->addLayout(content, 0, 0);
}

SelectionDialog::~SelectionDialog() = default;

QString SelectionDialog::acceptCaption()
{
    return QStringLiteral("Übernehmen");
}

QString SelectionDialog::cancelCaption()
{
    return QStringLiteral("Abbrechen");
}

QString SelectionDialog::acceptText()
{
    return Mnemonic::marked(acceptCaption(), QLatin1Char('b'));
}

QString SelectionDialog::cancelText()
{
    return Mnemonic::marked(cancelCaption(), QLatin1Char('A'));
}

void SelectionDialog::openFromEditor()
{
    QWidget* mainWindow = context_->mainWindow;
    // The first opening at the size the controls ask for; later ones as the player left it.
    if (!testAttribute(Qt::WA_Resized))
        resize(sizeHint());
    if (mainWindow) {
        // Before the main window is disabled, which takes the focus from its controls.
        focusReturn_.emplace(mainWindow);
        mainWindow->setEnabled(false);
        // The native window first: its frame is needed for placing, and it is kept in front of
        // the main window by the window system, though not the main window's child.
        winId();
        if (QWindow* mainHandle = mainWindow->windowHandle())
            windowHandle()->setTransientParent(mainHandle);
        if (placedOverMainWindow_)
            centreOverMainWindow();
    }
    show();
    raise();
    activateWindow();
}

void SelectionDialog::centreOverMainWindow()
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    QRect place(QPoint(), size().grownBy(frame));
    place.moveCenter(context_->mainWindow->frameGeometry().center());
    move(place.topLeft());
}

void SelectionDialog::UebernehmenClick()
{
    acceptWith([this](EditorAccess& editor) { return writeChoice(editor); });
}

void SelectionDialog::acceptWith(const std::function<bool(EditorAccess&)>& write)
{
    guarded([&] {
        EditorAccess editor = this->editor();
        // The choice and the texts composed for it are one step.
        editor.beginChange(windowTitle());
        try {
            writeAndCompose(editor, write);
        } catch (...) {
            editor.endChange();
            throw;
        }
        editor.endChange();
    });
}

void SelectionDialog::writeAndCompose(EditorAccess& editor, const std::function<bool(EditorAccess&)>& write)
{
    if (!write(editor))
        return;
    enableMainWindow();
    editor.markPageEdited();
    if (const auto textBuilder = builder(); textBuilder && context_->composeTexts)
        guarded([&] { context_->composeTexts(*textBuilder); });
    hide();
}

void SelectionDialog::AbbrechenClick()
{
    enableMainWindow();
    hide();
}

void SelectionDialog::reject()
{
    AbbrechenClick();
}

void SelectionDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void SelectionDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    // Whatever hid the dialog, the main window must not stay disabled.
    enableMainWindow();
    if (mainWindowRaisedOnHide_ && context_->mainWindow) {
        context_->mainWindow->raise();
        context_->mainWindow->activateWindow();
    }
    focusReturn_.reset();
}

void SelectionDialog::enableMainWindow()
{
    if (context_->mainWindow)
        context_->mainWindow->setEnabled(true);
}

void SelectionDialog::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& failure) {
        showError(QString::fromUtf8(failure.what()));
    } catch (...) {
        showError(QStringLiteral("Unbekannter Fehler."));
    }
}

void SelectionDialog::showError(const QString& text)
{
    if (context_->boxes)
        context_->boxes->show(this, platform::MessageBoxRequest::error(text));
    else
        qWarning().noquote() << text;
}

QPushButton* SelectionDialog::makeAcceptButton()
{
    auto* button = new DialogButton(acceptText(), this);
    button->setObjectName(acceptCaption());
    button->setMinimumHeight(ButtonHeight);
    // Enter takes the choice, unless another button has the focus (each button is an auto
    // default, so Enter presses the focused one).
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &SelectionDialog::UebernehmenClick);
    return button;
}

QPushButton* SelectionDialog::makeCancelButton(const char* name)
{
    auto* button = new DialogButton(cancelText(), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(ButtonHeight);
    connect(button, &QPushButton::clicked, this, &SelectionDialog::AbbrechenClick);
    return button;
}

DialogList* SelectionDialog::makeList(const char* name, const QSize& formSize, bool multiSelect,
                                      bool acceptsOnDoubleClick, std::function<void()> click)
{
    auto* list = new DialogList(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setPreferredSize(formSize);
    list->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
    connect(list, &QListWidget::currentRowChanged, this, [this, click = std::move(click)](int row) {
        if (row >= 0)
            guarded(click);
    });
    if (acceptsOnDoubleClick)
        connect(list, &QListWidget::itemDoubleClicked, this, &SelectionDialog::UebernehmenClick);
    return list;
}

void SelectionDialog::fillList(QListWidget& list, const QStringList& entries)
{
    const QSignalBlocker quiet(list);
    list.clear();
    list.addItems(entries);
    fitEntriesToWidth(list);
}

// A name longer than the list is shortened with "…" and shown whole as its tooltip, instead of
// a horizontal scroll bar: an entry as wide as the list lets the view shorten its text.
void SelectionDialog::fitEntriesToWidth(QListWidget& list)
{
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setTextElideMode(Qt::ElideRight);
    const int height = list.count() > 0 ? list.sizeHintForRow(0) : 0;
    for (int row = 0; row < list.count(); ++row) {
        QListWidgetItem* item = list.item(row);
        item->setToolTip(item->text());
        item->setSizeHint(QSize(0, height));
    }
}

void SelectionDialog::selectRow(QListWidget& list, int row)
{
    const QSignalBlocker quiet(list);
    list.clearSelection();
    if (row >= 0 && row < list.count()) {
        list.setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    } else {
        // Set through the view, "no entry" counts as chosen: a list taking the focus otherwise
        // makes its first entry current, and the preview would follow it.
        list.setCurrentIndex(QModelIndex());
    }
}

QStringList SelectionDialog::selectedEntries(const QListWidget& list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->isSelected())
            result << list.item(row)->text();
    return result;
}

model::EditionProfile SelectionDialog::profile() const
{
    model::EditionProfile result;
    if (context_->profile)
        result = context_->profile();
    if (!result.edition)
        throw DialogError("Es ist keine Version gewählt.");
    return result;
}

std::filesystem::path SelectionDialog::workFolder() const
{
    if (!context_->workFolder)
        throw DialogError("Der Arbeitsordner ist nicht bekannt.");
    return context_->workFolder();
}

std::filesystem::path SelectionDialog::pictureFolder() const
{
    return model::WorkFolderPaths(workFolder()).pictureFolder();
}

std::filesystem::path SelectionDialog::portraitFolder() const
{
    return model::WorkFolderPaths(workFolder()).portraitFolder();
}

CatalogueCache& SelectionDialog::catalogues() const
{
    return *context_->catalogues;
}

EditorAccess SelectionDialog::editor() const
{
    return EditorAccess(context_->editor);
}

} // namespace dialogs
