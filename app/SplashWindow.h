#pragma once

#include <QWidget>

// The splash window shown while the start-up sequence runs: no border, one picture, centred on
// the desktop.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    explicit SplashWindow(QWidget* parent = nullptr);
};
