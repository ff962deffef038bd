#include "app/MainWindow.h"

#include "app/GameFolderChoice.h"
#include "app/ResetOperation.h"
#include "app/StartupSequence.h"
#include "pages/CompositionPage.h"
#include "pages/EditorPage.h"
#include "platform/gui/MessageBoxes.h"
#include "resources/CarriedData.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include <optional>

namespace {

const QString kBackToStart = QStringLiteral("Zurück zur Versionsauswahl");
const QString kQuit = QStringLiteral("Beenden");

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

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // Enter presses the button that has the focus, as Space does.
    button->setAutoDefault(true);
    return button;
}

QLabel* makePicture(QWidget* parent, const char* name, const QString& picture, QRect geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setPixmap(QPixmap(resources::appPicturePath(picture)));
    label->setScaledContents(true);
    return label;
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
    setFixedSize(973, 794);
    // A list file dropped on the window is brought in.
    setAcceptDrops(true);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    buildStartView();
    buildListView();
    buildBottom();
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
    Startpanel_ = new QWidget(this);
    Startpanel_->setObjectName(QStringLiteral("Startpanel"));
    Startpanel_->setGeometry(154, 88, 665, 457);
    Startpanel_->setAutoFillBackground(true);
    QPalette white = Startpanel_->palette();
    white.setColor(QPalette::Window, Qt::white);
    Startpanel_->setPalette(white);

    makePicture(Startpanel_, "Image1", QStringLiteral("artwork_WC.png"), {46, 46, 160, 323});
    makePicture(Startpanel_, "Image2", QStringLiteral("artwork_CL.png"), {258, 21, 160, 325});
    makePicture(Startpanel_, "Image3", QStringLiteral("artwork_AD.png"), {472, 44, 160, 324});

    AppLabel_ = new QLabel(QStringLiteral("Trovalis"), Startpanel_);
    AppLabel_->setObjectName(QStringLiteral("AppLabel"));
    AppLabel_->setGeometry(157, 375, 361, 25);
    AppLabel_->setAlignment(Qt::AlignCenter);
    // Only the size: the family follows the window font chosen at start-up.
    QFont appLabelFont;
    appLabelFont.setPointSize(14);
    AppLabel_->setFont(appLabelFont);

    connect(makeButton(Startpanel_, "CreateEmptyNuggetXML", QStringLiteral("Neu"), {117, 416, 100, 33}),
            &QPushButton::clicked, this, [this] { emit fileDialogRequested(dialogs::FileDialogMode::New); });
    connect(makeButton(Startpanel_, "OpenNuggetXMLForEdit", QStringLiteral("Öffnen"), {230, 416, 100, 33}),
            &QPushButton::clicked, this, [this] { emit fileDialogRequested(dialogs::FileDialogMode::Open); });
    connect(makeButton(Startpanel_, "DeleteNuggetsXML", QStringLiteral("Löschen"), {344, 416, 100, 33}),
            &QPushButton::clicked, this,
            [this] { emit fileDialogRequested(dialogs::FileDialogMode::Delete); });
    connect(makeButton(Startpanel_, "Reset", QStringLiteral("Reset"), {457, 416, 100, 33}),
            &QPushButton::clicked, this, &MainWindow::ResetClick);

    // In the free space below the start view, so that no control of the start view moves.
    gameFolderLabel_ = new QLabel(this);
    gameFolderLabel_->setObjectName(QStringLiteral("GameFolderInUse"));
    // Room for a long path and the --game-folder it was found by, above the bottom buttons.
    gameFolderLabel_->setGeometry(154, 553, 665, 120);
    gameFolderLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    gameFolderLabel_->setWordWrap(true);
    gameFolderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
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
    PG_->setGeometry(4, 5, 961, 745);
    PG_->setFocusPolicy(Qt::NoFocus);
    PG_->tabBar()->setFocusPolicy(Qt::NoFocus);
    PG_->setStyleSheet(QStringLiteral(
        "QTabBar::tab { width: 477px; height: 40px; background: white; color: grey;"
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

void MainWindow::buildBottom()
{
    MainClose_ = makeButton(this, "MainClose", kQuit, {589, 756, 364, 33});
    connect(MainClose_, &QPushButton::clicked, this, &MainWindow::MainCloseClick);

    makerNotice_ = new QLabel(QStringLiteral("© Das Trovalis-Team"), this);
    makerNotice_->setObjectName(QStringLiteral("MakerNotice"));
    makerNotice_->setGeometry(16, 761, 286, 23);
    QFont noticeFont;
    noticeFont.setPointSize(12);
    makerNotice_->setFont(noticeFont);
    makerNotice_->setStyleSheet(QStringLiteral("color: rgb(114, 0, 0);"));
}

// The window font comes from the registered font (the family it reports), else the family
// "Calibri" with size and style kept. The pages set only the sizes and weights of their own
// controls, so every control that does not choose a family of its own follows this one.
void MainWindow::applyWindowFont(const std::optional<QString>& fontFamily)
{
    QFont windowFont = font();
    if (fontFamily) {
        windowFont = QFont(*fontFamily, 9);
    } else {
        windowFont.setFamily(QStringLiteral("Calibri"));
    }
    setFont(windowFont);
}

void MainWindow::showListView()
{
    Startpanel_->hide();
    gameFolderLabel_->hide();
    PG_->show();
    MainClose_->setText(kBackToStart);
}

void MainWindow::showStartView()
{
    editor_->setStandardListButtonShown(false);
    PG_->hide();
    Startpanel_->show();
    gameFolderLabel_->show();
    MainClose_->setText(kQuit);
}

void MainWindow::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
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
