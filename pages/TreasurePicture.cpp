// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/TreasurePicture.h"

#include "pages/Controls.h"
#include "pages/PictureBox.h"
#include "pages/PictureLayout.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pages {

TreasurePicture::TreasurePicture(QWidget* page) : QObject(page)
{
    background_ = new PictureBox(page, PictureBox::Drawing::Stretched, false);
    background_->setObjectName(QStringLiteral("BackImageForEdit"));
    background_->setFixedSize(364, 364);
    // The treasure stands on the background, centred by show().
    picture_ = new PictureBox(background_, PictureBox::Drawing::Stretched, true);
    picture_->setObjectName(QStringLiteral("NuggetPictureForEdit"));
    picture_->setGeometry(104, 98, 159, 155);

    note_ = controls::centredLabel(background_, "NuggetTypeInfo1");
    name_ = controls::centredLabel(background_, "CurrentPictureName2");
    // White on the picture, which is dark whatever the palette, on a dark veil so that a light
    // part of a picture leaves them readable.
    for (QLabel* caption : {note_, name_}) {
        controls::setTextColour(caption, Qt::white);
        caption->setStyleSheet(
            QStringLiteral("QLabel { background-color: rgba(0, 0, 0, 80); padding: 0 3px; }"));
        caption->setMinimumHeight(17);
    }
    corner_ = new QHBoxLayout;
    corner_->addStretch();
    auto* captions = new QVBoxLayout(background_);
    captions->setContentsMargins(0, 3, 1, 2);
    captions->setSpacing(0);
    captions->addLayout(corner_);
    captions->addStretch();
    captions->addWidget(note_, 0, Qt::AlignHCenter);
    captions->addSpacing(6);
    captions->addWidget(name_, 0, Qt::AlignHCenter);
}

QWidget* TreasurePicture::widget() const
{
    return background_;
}

void TreasurePicture::putInCorner(QAbstractButton* button)
{
    button->setParent(background_);
    corner_->addWidget(button);
}

void TreasurePicture::show(const PictureFolder& pictures, const QString& nuggetUnit, bool water,
                           const QString& note)
{
    name_->setText(nuggetUnit);
    setNote(note);
    if (water) {
        // A water scene fills the whole square instead of the land background.
        background_->setPicture(pictures.load(nuggetUnit));
        picture_->hide();
        return;
    }
    picture_->show();
    background_->setPicture(pictures.load(QStringLiteral("Back")));
    picture_->setPicture(pictures.load(nuggetUnit));
    picture_->move(centredTopLeft(background_->rect(), picture_->size()));
}

// Without a note, no veil of its own stands on the picture.
void TreasurePicture::setNote(const QString& note)
{
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
}

} // namespace pages
