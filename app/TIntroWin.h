#pragma once

#include <QWidget>

// The splash window shown while the start-up sequence runs: no border, one picture, centred on
// the desktop.
class TIntroWin : public QWidget {
    Q_OBJECT

public:
    explicit TIntroWin(QWidget* parent = nullptr);
};
