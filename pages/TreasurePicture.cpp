#include "pages/TreasurePicture.h"

#include "pages/Controls.h"
#include "pages/PictureBox.h"
#include "pages/PictureLayout.h"

#include <QLabel>

namespace pages {

TreasurePicture::TreasurePicture(QWidget* page) : QObject(page)
{
    background_ = new PictureBox(page, PictureBox::Drawing::Stretched, false);
    background_->setObjectName(QStringLiteral("BackImageForEdit"));
    background_->setGeometry(580, 323, 364, 364);
    picture_ = new PictureBox(page, PictureBox::Drawing::Stretched, true);
    picture_->setObjectName(QStringLiteral("NuggetPictureForEdit"));
    picture_->setGeometry(684, 421, 159, 155);

    note_ = controls::centredLabel(page, "NuggetTypeInfo1", {580, 645, 364, 17});
    name_ = controls::centredLabel(page, "CurrentPictureName2", {580, 668, 364, 17});
    for (QLabel* caption : {note_, name_})
        controls::setTextColour(caption, Qt::white);
}

void TreasurePicture::show(const PictureFolder& pictures, const QString& nuggetUnit, bool water,
                           const QString& note)
{
    name_->setText(nuggetUnit);
    note_->setText(note);
    if (water) {
        // A water scene fills the whole square instead of the land background.
        background_->setPicture(pictures.load(nuggetUnit));
        picture_->hide();
        return;
    }
    picture_->show();
    background_->setPicture(pictures.load(QStringLiteral("Back")));
    picture_->setPicture(pictures.load(nuggetUnit));
    picture_->move(centredTopLeft(background_->geometry(), picture_->size()));
}

void TreasurePicture::setNote(const QString& note)
{
    note_->setText(note);
}

} // namespace pages
