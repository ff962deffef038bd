#include "dialogs/StandardSelectionDialog.h"

#include "dialogs/PictureFiles.h"
#include "dialogs/UnitPreview.h"
#include "pages/PictureBox.h"
#include "pages/PictureFolder.h"
#include "platform/gui/QtText.h"

#include <QLabel>

namespace dialogs {

StandardSelectionDialog::StandardSelectionDialog(std::shared_ptr<SelectionContext> context, Kind kind,
                                                 const char* className, const QString& caption,
                                                 const Layout& layout)
    : SelectionDialog(std::move(context), kind, className, caption, ClientSize)
{
    using pages::PictureBox;
    versionsImage_ = new PictureBox(this, PictureBox::Drawing::TopLeft, true);
    versionsImage_->setObjectName(QStringLiteral("VersionsImage"));
    versionsImage_->setGeometry(224, 8, 96, 195);

    preview_ = new PictureBox(
        this, layout.previewStretched ? PictureBox::Drawing::Stretched : PictureBox::Drawing::TopLeft, false);
    preview_->setObjectName(QString::fromLatin1(layout.previewName));
    preview_->setGeometry(208, 209, 128, 128);

    if (layout.explanation) {
        explanation_ = new QLabel(this);
        explanation_->setObjectName(QStringLiteral("UnitText"));
        explanation_->setGeometry(208, 343, 128, 140);
        explanation_->setAlignment(Qt::AlignCenter);
        explanation_->setWordWrap(true);
    }

    makeAcceptButton({8, 489, 328, 33});
    makeCancelButton("Abbrechen", {8, 530, 328, 33});
}

void StandardSelectionDialog::showEditionArtwork()
{
    const QString name = pages::PictureFolder::editionArtwork(platform::qtText(profile().EditionCode),
                                                              pages::PictureFolder::ArtworkSize::Small) +
                         QStringLiteral(".bmp");
    versionsImage_->setPicture(PictureFiles::load(pictureFolder(), name));
}

void StandardSelectionDialog::showPreview(const QImage& picture, const QString& explanation)
{
    preview_->setPicture(picture);
    if (explanation_)
        explanation_->setText(explanation);
}

void StandardSelectionDialog::clearPreview()
{
    preview_->clearPicture();
    if (explanation_)
        explanation_->clear();
}

void StandardSelectionDialog::previewUnit(const std::optional<std::string>& category,
                                          const QString& germanName)
{
    const UnitPreview unit =
        UnitPreview::of(catalogues(), profile(), portraitFolder(), category, germanName.toStdString());
    showPreview(unit.portrait, unit.description);
}

} // namespace dialogs
