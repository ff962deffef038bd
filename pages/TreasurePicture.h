// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/PictureFolder.h"

#include <QObject>
#include <QString>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace pages {

class PictureBox;

// The editor page's picture of a treasure: its nugget unit centred on the land background, or a
// water treasure's scene filling the square, with the unit's name and a note under it. The
// controls are the page's own; the page lays out the square (widget()), whose captions and
// corner button lie on the picture.
class TreasurePicture : public QObject {
    Q_OBJECT
public:
    explicit TreasurePicture(QWidget* page);

    // Shows the unit's picture from the folder; `note` goes under it (the water note, or nothing).
    void show(const PictureFolder& pictures, const QString& nuggetUnit, bool water, const QString& note);
    void setNote(const QString& note);
    // The square to place on the page.
    QWidget* widget() const;
    // A button at the square's top right corner, on the picture.
    void putInCorner(QAbstractButton* button);

private:
    PictureBox* background_ = nullptr;
    PictureBox* picture_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* name_ = nullptr;
    QHBoxLayout* corner_ = nullptr;
};

} // namespace pages
