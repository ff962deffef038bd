#pragma once

#include "pages/PictureFolder.h"

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

namespace pages {

class PictureBox;

// The editor page's picture of a treasure: its nugget unit centred on the land background, or a
// water treasure's scene filling the square, with the unit's name and a note under it. The
// controls are the page's own (placed in its coordinates); this object draws them.
class TreasurePicture : public QObject {
    Q_OBJECT
public:
    explicit TreasurePicture(QWidget* page);

    // Shows the unit's picture from the folder; `note` goes under it (the water note, or nothing).
    void show(const PictureFolder& pictures, const QString& nuggetUnit, bool water, const QString& note);
    void setNote(const QString& note);

private:
    PictureBox* background_ = nullptr;
    PictureBox* picture_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* name_ = nullptr;
};

} // namespace pages
