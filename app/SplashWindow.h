// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The splash window shown while the start-up sequence runs: no border, one picture, centred on
// the desktop. While the first start unpacks the carried data and backs up the game's files, a
// line at its foot says what is being done, above a progress bar.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // Shows the step and the steps done of all, and paints at once (the start-up gives the event
    // loop no other chance); at most every few hundredths of a second, and always the last step.
    void showProgress(const QString& doing, int done, int total);

private:
    QWidget* progressPanel_ = nullptr;
    QLabel* progressText_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QElapsedTimer sincePainted_;
};
