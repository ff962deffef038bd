// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include "app/GameFolderChoice.h"
#include "app/ResetOperation.h"
#include "app/StartupSequence.h"
#include "dialogs/DisplayFont.h"
#include "pages/CompositionPage.h"
#include "pages/Controls.h"
#include "pages/EditorPage.h"
#include "pages/UsualSize.h"
#include "platform/gui/MessageBoxes.h"
#include "resources/CarriedData.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString kBackToStart = QStringLiteral("&Zurück zur Versionsauswahl");
const QString kQuit = QStringLiteral("&Beenden");
// The window's usual size; it may be made smaller down to what its layouts need.
constexpr QSize DefaultSize(973, 794);

// The one local file of a drop; nothing for several files, folders-to-be or other data.
std::optional<std::filesystem::path> droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return std::nullopt;
    const QUrl url = data->urls().front();
    if (!url.host().isEmpty())
        return std::filesystem::path(url.toLocalFile().toStdString());
    // The path's bytes as the file system has them: a name that is not UTF-8 stays percent-encoded
    // in the address and would lose those bytes as text.
    return std::filesystem::path(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QSize least)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // At least the size of the usual look; a larger font makes the button larger.
    pages::UsualSize::keep(button, least);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Enter presses the button that has the focus, as Space does.
    button->setAutoDefault(true);
    return button;
}

QLabel* makePicture(QWidget* parent, const char* name, const QString& picture, QSize size)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(size);
    label->setPixmap(QPixmap(resources::appPicturePath(picture)));
    label->setScaledContents(true);
    return label;
}

// A picture standing `drop` pixels lower than the top of its row.
QLayout* lowered(QWidget* picture, int drop)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, drop, 0, 0);
    column->addWidget(picture);
    column->addStretch();
    return column;
}

} // namespace

MainWindow::MainWindow(platform::MessageBoxes& boxes, std::filesystem::path executable, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      boxes_(boxes), executable_(std::move(executable)), listSession_(boxes, session_)
{
    setObjectName(QStringLiteral("TMain"));
    setWindowTitle(QStringLiteral("Trovalis"));
    setWindowIcon(QIcon(resources::appPicturePath(QStringLiteral("icon.png"))));
    // A list file dropped on the window is brought in.
    setAcceptDrops(true);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 5, 8, 5);
    layout->setSpacing(6);
    buildStartView();
    buildListView();
    layout->addWidget(startView_, 1);
    layout->addWidget(PG_, 1);
    layout->addLayout(buildBottom());
    resize(DefaultSize);
    // No way out of the list view while an edit is pending but saving or discarding it.
    editor_->disableWhileEdited(MainClose_);
}

bool MainWindow::FormCreate(const StartupEnvironment& environment)
{
    StartupSequence sequence(environment);
    if (!sequence.run())
        return false;
    session_ = sequence.state();
    gameLock_ = sequence.takeGameLock();
    listController_->sessionStarted();
    applyWindowFont(sequence.fontFamily());
    showGameFolder();
    return true;
}

void MainWindow::buildStartView()
{
    startView_ = new QWidget(this);
    startView_->setObjectName(QStringLiteral("StartView"));
    Startpanel_ = new QWidget(startView_);
    Startpanel_->setObjectName(QStringLiteral("Startpanel"));
    Startpanel_->setMinimumSize(665, 457);
    Startpanel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The light panel of the palette's text fields, with their text colour: white in a light
    // theme, and readable in a dark one.
    Startpanel_->setAutoFillBackground(true);
    Startpanel_->setBackgroundRole(QPalette::Base);
    Startpanel_->setForegroundRole(QPalette::Text);

    auto* pictures = new QHBoxLayout;
    pictures->setSpacing(0);
    pictures->addLayout(
        lowered(makePicture(Startpanel_, "Image1", QStringLiteral("artwork_WC.png"), {160, 323}), 25));
    pictures->addSpacing(52);
    pictures->addLayout(
        lowered(makePicture(Startpanel_, "Image2", QStringLiteral("artwork_CL.png"), {160, 325}), 0));
    pictures->addSpacing(54);
    pictures->addLayout(
        lowered(makePicture(Startpanel_, "Image3", QStringLiteral("artwork_AD.png"), {160, 324}), 23));
    pictures->addStretch();

    AppLabel_ = new QLabel(QStringLiteral("Trovalis"), Startpanel_);
    AppLabel_->setObjectName(QStringLiteral("AppLabel"));
    AppLabel_->setAlignment(Qt::AlignCenter);
    AppLabel_->setMinimumHeight(25);
    AppLabel_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // Only the size: the family follows the window font chosen at start-up.
    QFont appLabelFont;
    appLabelFont.setPointSize(14);
    AppLabel_->setFont(appLabelFont);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(13);
    buttons->addStretch();
    const QSize buttonSize(100, 33);
    auto* create = makeButton(Startpanel_, "CreateEmptyNuggetXML", QStringLiteral("&Neu"), buttonSize);
    auto* open = makeButton(Startpanel_, "OpenNuggetXMLForEdit", QStringLiteral("Ö&ffnen"), buttonSize);
    auto* remove = makeButton(Startpanel_, "DeleteNuggetsXML", QStringLiteral("&Löschen"), buttonSize);
    auto* reset = makeButton(Startpanel_, "Reset", QStringLiteral("&Reset"), buttonSize);
    for (QPushButton* button : {create, open, remove, reset})
        buttons->addWidget(button);
    buttons->addStretch();
    connect(create, &QPushButton::clicked, this,
            [this] { emit fileDialogRequested(dialogs::FileDialogMode::New); });
    connect(open, &QPushButton::clicked, this,
            [this] { emit fileDialogRequested(dialogs::FileDialogMode::Open); });
    connect(remove, &QPushButton::clicked, this,
            [this] { emit fileDialogRequested(dialogs::FileDialogMode::Delete); });
    connect(reset, &QPushButton::clicked, this, &MainWindow::ResetClick);

    auto* panel = new QVBoxLayout(Startpanel_);
    panel->setContentsMargins(46, 21, 33, 8);
    panel->setSpacing(0);
    panel->addLayout(pictures);
    panel->addSpacing(29);
    panel->addWidget(AppLabel_);
    panel->addSpacing(16);
    panel->addLayout(buttons);

    // Below the start panel, in the free space above the bottom buttons.
    gameFolderLabel_ = new QLabel(startView_);
    gameFolderLabel_->setObjectName(QStringLiteral("GameFolderInUse"));
    gameFolderLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    gameFolderLabel_->setWordWrap(true);
    gameFolderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long path wraps within the panel's width.
    gameFolderLabel_->setFixedWidth(665);
    gameFolderLabel_->setMinimumHeight(120);

    auto* view = new QVBoxLayout(startView_);
    view->setContentsMargins(0, 0, 0, 0);
    view->setSpacing(8);
    // 83 px above the panel at the usual size, less in a smaller window.
    view->addSpacerItem(new QSpacerItem(0, 83, QSizePolicy::Minimum, QSizePolicy::Preferred));
    view->addWidget(Startpanel_, 0, Qt::AlignHCenter);
    view->addWidget(gameFolderLabel_, 0, Qt::AlignHCenter);
    view->addStretch(1);
}

void MainWindow::showGameFolder()
{
    QString text = QStringLiteral("Spielordner: %1").arg(GameFolderChoice::shownPath(session_.gameFolder));
    // The player named another folder: which game it stood for is worth seeing.
    if (!session_.commandLineGameFolder.empty())
        text += QStringLiteral("\n(gefunden über --game-folder »%1«)")
                    .arg(GameFolderChoice::shownPath(session_.commandLineGameFolder));
    gameFolderLabel_->setText(text);
    gameFolderLabel_->setToolTip(text);
    Startpanel_->setToolTip(text);
}

void MainWindow::buildListView()
{
    PG_ = new QTabWidget(this);
    PG_->setObjectName(QStringLiteral("PG"));
    PG_->setFocusPolicy(Qt::NoFocus);
    PG_->tabBar()->setFocusPolicy(Qt::NoFocus);
    // White tabs with their own dark captions, whatever the palette: the page not shown in grey,
    // the page shown in navy (both readable on white). At least 40 px high, higher for a larger
    // font.
    PG_->setStyleSheet(QStringLiteral(
        "QTabBar::tab { width: 477px; min-height: 40px; background: white; color: #5f5f5f;"
        " border: 1px solid #b0b0b0; border-top-left-radius: 8px; border-top-right-radius: 8px; }"
        "QTabBar::tab:selected { color: navy; }"));
    composition_ = new pages::CompositionPage;
    PG_->addTab(composition_, pages::CompositionPage::caption());
    editor_ = new pages::EditorPage;
    PG_->addTab(editor_, pages::EditorPage::caption());
    PG_->hide();
    listController_ = new pages::ListController(listSession_, *composition_, *editor_, *PG_, this);
}

bool MainWindow::openList(pages::ListController::ListOpening opening)
{
    if (!listController_->showList(opening))
        return false;
    showListView();
    raise();
    activateWindow();
    return true;
}

QLayout* MainWindow::buildBottom()
{
    MainClose_ = makeButton(this, "MainClose", kQuit, {364, 33});
    connect(MainClose_, &QPushButton::clicked, this, &MainWindow::MainCloseClick);

    makerNotice_ = new QLabel(QStringLiteral("© Das Trovalis-Team"), this);
    makerNotice_->setObjectName(QStringLiteral("MakerNotice"));
    QFont noticeFont;
    noticeFont.setPointSize(12);
    makerNotice_->setFont(noticeFont);
    makerNotice_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // Maroon on the light window; lighter where the palette's window is dark.
    pages::controls::setReadableTextColour(makerNotice_, QColor(114, 0, 0));

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 0, 12, 0);
    bottom->addWidget(makerNotice_);
    bottom->addStretch();
    bottom->addWidget(MainClose_);
    return bottom;
}

// The window font comes from the registered font (the family it reports, 9 pt, grown with a
// larger desktop font as the dialogs' fonts are), else the family "Calibri" at the desktop font's
// size and style. The pages set only the sizes and weights of their own controls, so every
// control that does not choose a family of its own follows this one.
void MainWindow::applyWindowFont(const std::optional<QString>& fontFamily)
{
    if (fontFamily) {
        setFont(dialogs::DisplayFont::at(*fontFamily, 9));
        return;
    }
    QFont windowFont = font();
    windowFont.setFamily(QStringLiteral("Calibri"));
    setFont(windowFont);
}

void MainWindow::showListView()
{
    startView_->hide();
    PG_->show();
    MainClose_->setText(kBackToStart);
}

void MainWindow::showStartView()
{
    editor_->setStandardListButtonShown(false);
    PG_->hide();
    startView_->show();
    MainClose_->setText(kQuit);
}

void MainWindow::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A screen smaller than the usual size gets a window that fits it.
    const QRect available = screen->availableGeometry();
    const QSize decoration = frameGeometry().size() - size();
    resize(DefaultSize.boundedTo(available.size() - decoration).expandedTo(minimumSizeHint()));
    QRect frame = frameGeometry();
    frame.moveCenter(available.center());
    move(frame.topLeft());
}

void MainWindow::MainCloseClick()
{
    if (MainClose_->text() == kBackToStart)
        showStartView();
    else
        close();
}

void MainWindow::ResetClick()
{
    if (ResetOperation(session_, boxes_, this, executable_).run())
        close();
}

bool MainWindow::editPending() const
{
    return editor_->editedFlag();
}

void MainWindow::requestImport(const std::filesystem::path& file)
{
    if (editPending() || !isEnabled())
        return;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        boxes_.show(this, platform::MessageBoxRequest::error(
                              QStringLiteral("Die Datei »") + QString::fromStdString(file.string()) +
                              QStringLiteral("« gibt es nicht; es wurde keine Liste übernommen.")));
        return;
    }
    emit importRequested(file);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedFile(event->mimeData()) && !editPending())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const std::optional<std::filesystem::path> file = droppedFile(event->mimeData());
    if (!file)
        return;
    event->acceptProposedAction();
    requestImport(*file);
}

// While an edit is pending the window cannot be closed in any way; nothing is said. Nor while a
// dialog is open, which is exactly while the window is disabled: the player stays in the dialog,
// and the window system's close must not end the program under it.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (editPending() || !isEnabled())
        event->ignore();
    else
        event->accept();
}
