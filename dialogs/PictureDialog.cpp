#include "dialogs/PictureDialog.h"

#include "editing/WaterTreasures.h"

#include "dialogs/EditorAccess.h"
#include "dialogs/PictureFiles.h"
#include "model/TextList.h"
#include "pages/Controls.h"
#include "pages/PictureBox.h"
#include "pages/PictureFolder.h"
#include "pages/PictureLayout.h"
#include "platform/gui/QtText.h"

#include <QLabel>
#include <QListWidget>

namespace dialogs {

namespace {

QString bitmapOf(const QString& pictureName)
{
    return pictureName + QStringLiteral(".bmp");
}

} // namespace

PictureDialog::PictureDialog(std::shared_ptr<SelectionContext> context)
    : SelectionDialog(std::move(context), Kind::Picture, "TPictureForm", caption(), ClientSize)
{
    setPlacedOverMainWindow(false);
    // FormHide: the main window comes back to the front.
    setMainWindowRaisedOnHide(true);
    createControls();
}

void PictureDialog::createControls()
{
    using pages::PictureBox;
    versionsImage_ = new PictureBox(this, PictureBox::Drawing::Stretched, false);
    versionsImage_->setObjectName(QStringLiteral("VersionsImage"));
    versionsImage_->setGeometry(13, 33, 160, 325);

    list_ = makeList("PictureList", {184, 8, 312, 364}, false, true, [this] { PictureListClick(); });

    backImage_ = new PictureBox(this, PictureBox::Drawing::Stretched, false);
    backImage_->setObjectName(QStringLiteral("BackImage"));
    backImage_->setGeometry(502, 8, 364, 364);
    nuggetPicture_ = new PictureBox(this, PictureBox::Drawing::TopLeft, true);
    nuggetPicture_->setObjectName(QStringLiteral("NuggetPicture"));
    nuggetPicture_->setGeometry(502, 8, 0, 0);

    typeInfo_ = pages::controls::centredLabel(this, "NuggetTypeInfo", {502, 351, 364, 21});
    pages::controls::setTextColour(typeInfo_, Qt::white);

    makeAcceptButton({184, 378, 312, 33});
    makeCancelButton("Close", {502, 378, 364, 33});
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
    for (int row = 0; row < list_->count(); ++row)
        list_->item(row)->setSizeHint(QSize(0, ItemHeight));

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
        typeInfo_->setText(waterWarning());
        return;
    }
    const QImage model = PictureFiles::load(pictureFolder(), bitmapOf(pictureName));
    const QImage background = PictureFiles::load(pictureFolder(), QStringLiteral("Back.bmp"));
    nuggetPicture_->show();
    typeInfo_->clear();
    nuggetPicture_->setPicture(model);
    backImage_->setPicture(background);
    nuggetPicture_->move(pages::centredTopLeft(backImage_->geometry(), nuggetPicture_->size()));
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
