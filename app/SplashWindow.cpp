// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SplashWindow.h"

#include "resources/CarriedData.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Painting every one of some hundred files would cost more than unpacking them.
constexpr qint64 PaintingInterval = 40;

} // namespace

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TINTROWIN"));
    // The picture fills the whole fixed 268×382 window.
    setFixedSize(268, 382);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(0, 0, 268, 382);
    picture->setPixmap(QPixmap(resources::appPicturePath(QStringLiteral("splash.png"))));

    progressPanel_ = new QWidget(this);
    progressPanel_->setObjectName(QStringLiteral("StartProgress"));
    // The panel runs from 318 to 318 + 64 = 382, so it lies over the picture's bottom 64 pixels.
    progressPanel_->setGeometry(0, 318, 268, 64);
    progressPanel_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(progressPanel_);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(4);
    progressText_ = new QLabel(progressPanel_);
    progressText_->setObjectName(QStringLiteral("StartProgressText"));
    // The panel's width less its margins: long paths are shortened to it in their middle.
    progressText_->setFixedWidth(progressPanel_->width() - 16);
    progressBar_ = new QProgressBar(progressPanel_);
    progressBar_->setObjectName(QStringLiteral("StartProgressBar"));
    progressBar_->setTextVisible(false);
    layout->addWidget(progressText_);
    layout->addWidget(progressBar_);
    // The panel stays hidden until the first showProgress. A start that reports no steps therefore
    // shows only the picture.
    progressPanel_->hide();

    // Without a primary screen the window keeps the position Qt gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void SplashWindow::showProgress(const QString& doing, int done, int total)
{
    // Example: done 5 of total 5 is the last step, and it is always painted even inside the
    // interval.
    const bool last = done >= total;
    // A call is skipped only if the panel is already shown, this is not the last step, and fewer
    // than 40 ms have passed since the last paint. The first call always paints, because the panel
    // is still hidden and the timer has not been started.
    if (progressPanel_->isVisible() && !last && sincePainted_.isValid() &&
        sincePainted_.elapsed() < PaintingInterval)
        return;
    progressText_->setText(
        progressText_->fontMetrics().elidedText(doing, Qt::ElideMiddle, progressText_->width()));
    progressText_->setToolTip(doing);
    progressBar_->setRange(0, total);
    progressBar_->setValue(done);
    progressPanel_->show();
    // Only pending events are processed here, and the player's clicks and keys are left out, so
    // the start-up cannot be interrupted while the window repaints.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The timer restarts after the paint, so the interval is counted from the moment the panel was
    // last drawn.
    sincePainted_.start();
}
