// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PictureDialog.h"

#include "editing/WaterTreasures.h"

#include "dialogs/DialogList.h"
#include "dialogs/EditorAccess.h"
#include "dialogs/PictureFiles.h"
#include "model/TextList.h"
#include "pages/Controls.h"
#include "pages/PictureBox.h"
#include "pages/PictureFolder.h"
#include "pages/PictureLayout.h"
#include "platform/gui/QtText.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace dialogs {

namespace {

QString bitmapOf(const QString& pictureName)
{
    return pictureName + QStringLiteral(".bmp");
}

// The form's margins and gaps.
constexpr QMargins FormMargins{13, 8, 9, 7};
constexpr int ArtworkTop = 25;
constexpr int ArtworkGap = 11;
constexpr int ColumnGap = 6;
constexpr int WarningHeight = 21;

void keepSize(QWidget& picture, const QSize& size)
{
    picture.setMinimumSize(size);
    picture.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

} // namespace

PictureDialog::PictureDialog(std::shared_ptr<SelectionContext> context)
    : SelectionDialog(std::move(context), Kind::Picture, "TPictureForm", caption())
{
    setPlacedOverMainWindow(false);
    // FormHide: the main window comes back to the front.
    setMainWindowRaisedOnHide(true);
    createControls();
}

// The edition's artwork; the list of pictures above "Übernehmen"; the background with the model
// and the warning on it above "Abbrechen".
void PictureDialog::createControls()
{
    using pages::PictureBox;
    auto* content = new QHBoxLayout;
    content->setContentsMargins(FormMargins);
    content->setSpacing(0);

    auto* artworkColumn = new QVBoxLayout;
    artworkColumn->addSpacing(ArtworkTop);
    versionsImage_ = new PictureBox(this, PictureBox::Drawing::Stretched, false);
    versionsImage_->setObjectName(QStringLiteral("VersionsImage"));
    keepSize(*versionsImage_, ArtworkSize);
    artworkColumn->addWidget(versionsImage_);
    artworkColumn->addStretch(1);
    content->addLayout(artworkColumn);
    content->addSpacing(ArtworkGap);

    auto* listColumn = new QVBoxLayout;
    listColumn->setSpacing(ColumnGap);
    list_ = makeList("PictureList", ListSize, false, true, [this] { PictureListClick(); });
    listColumn->addWidget(list_, 1);
    // Created before "Abbrechen": Tab goes in the order of creation.
    listColumn->addWidget(makeAcceptButton());
    content->addLayout(listColumn, 1);
    content->addSpacing(ColumnGap);
    content->addLayout(pictureColumn());
    setContentLayout(content);
}

QLayout* PictureDialog::pictureColumn()
{
    using pages::PictureBox;
    auto* column = new QVBoxLayout;
    column->setSpacing(ColumnGap);
    // The background, the model and the warning share one place, in that order from below.
    auto* picture = new QGridLayout;
    backImage_ = new PictureBox(this, PictureBox::Drawing::Stretched, false);
    backImage_->setObjectName(QStringLiteral("BackImage"));
    keepSize(*backImage_, BackgroundSize);
    backImage_->installEventFilter(this);
    picture->addWidget(backImage_, 0, 0);
    // Sized to its bitmap and centred over the background by the dialog itself (the layout
    // would round the halves otherwise).
    nuggetPicture_ = new PictureBox(this, PictureBox::Drawing::TopLeft, true);
    nuggetPicture_->setObjectName(QStringLiteral("NuggetPicture"));

    typeInfo_ = new QLabel(this);
    typeInfo_->setObjectName(QStringLiteral("NuggetTypeInfo"));
    typeInfo_->setAlignment(Qt::AlignCenter);
    typeInfo_->setWordWrap(true);
    typeInfo_->setMinimumHeight(WarningHeight);
    // White on the game's pictures, whatever the palette says.
    pages::controls::setTextColour(typeInfo_, Qt::white);
    picture->addWidget(typeInfo_, 0, 0, Qt::AlignBottom);
    column->addLayout(picture);
    column->addStretch(1);
    column->addWidget(makeCancelButton("Close"));
    return column;
}

bool PictureDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == backImage_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        centreModel();
    return SelectionDialog::eventFilter(watched, event);
}

void PictureDialog::centreModel()
{
    nuggetPicture_->move(pages::centredTopLeft(backImage_->geometry(), nuggetPicture_->size()));
}

// The warning takes as many lines as it needs, from the bottom of the picture up.
void PictureDialog::setWarning(const QString& text)
{
    typeInfo_->setText(text);
    const int width = std::max(BackgroundSize.width(), typeInfo_->width());
    typeInfo_->setMinimumHeight(std::max(WarningHeight, typeInfo_->heightForWidth(width)));
    layout()->activate();
}

QString PictureDialog::caption()
{
    return QStringLiteral("Picture");
}

QString PictureDialog::waterWarning()
{
    return QStringLiteral("Nicht für die Gefechtsoption des Spiels geeignet");
}

bool PictureDialog::isWaterModel(const QString& pictureName)
{
    return editing::IsWaterTreasure(pictureName.toStdString());
}

void PictureDialog::FormShow()
{
    fillList(*list_, {});
    const QStringList pictures = platform::qtTexts(model::TextList::read(profile().NuggetPicturesPath));
    fillList(*list_, pictures);
    const int height = list_->count() > 0 ? std::max(ItemHeight, list_->item(0)->sizeHint().height()) : 0;
    for (int row = 0; row < list_->count(); ++row)
        list_->item(row)->setSizeHint(QSize(0, height));

    const QString current = editor().pictureName();
    // A missing picture is reported; the list still opens on the current entry.
    guarded([&] { preview(current); });
    selectRow(*list_, static_cast<int>(pictures.indexOf(current)));
    const QString artwork = pages::PictureFolder::editionArtwork(platform::qtText(profile().EditionCode),
                                                                 pages::PictureFolder::ArtworkSize::Large) +
                            QStringLiteral(".bmp");
    versionsImage_->setPicture(PictureFiles::load(pictureFolder(), artwork));
}

void PictureDialog::PictureListClick()
{
    if (const QListWidgetItem* item = list_->currentItem())
        preview(item->text());
}

void PictureDialog::preview(const QString& pictureName)
{
    if (isWaterModel(pictureName)) {
        backImage_->setPicture(PictureFiles::load(pictureFolder(), bitmapOf(pictureName)));
        nuggetPicture_->hide();
        setWarning(waterWarning());
        return;
    }
    const QImage model = PictureFiles::load(pictureFolder(), bitmapOf(pictureName));
    const QImage background = PictureFiles::load(pictureFolder(), QStringLiteral("Back.bmp"));
    nuggetPicture_->show();
    setWarning({});
    nuggetPicture_->setPicture(model);
    backImage_->setPicture(background);
    centreModel();
}

bool PictureDialog::writeChoice(EditorAccess& editor)
{
    const QStringList chosen = selectedEntries(*list_);
    if (chosen.isEmpty())
        return false;
    const QString& pictureName = chosen.front();
    // The editor page shows nothing of a missing picture: check first, so that a missing file
    // leaves the page as it was.
    PictureFiles::load(pictureFolder(), bitmapOf(pictureName));
    if (!isWaterModel(pictureName))
        PictureFiles::load(pictureFolder(), QStringLiteral("Back.bmp"));
    editor.applyPicture(pictureName, isWaterModel(pictureName) ? waterWarning() : QString());
    return true;
}

} // namespace dialogs
