// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/StandardSelectionDialog.h"

#include "dialogs/PictureFiles.h"
#include "dialogs/UnitPreview.h"
#include "pages/PictureBox.h"
#include "pages/PictureFolder.h"
#include "platform/gui/QtText.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace dialogs {

namespace {

// The form's margins and gaps.
constexpr QMargins FormMargins{8, 8, 9, 8};
constexpr int ColumnGap = 6;
constexpr int ButtonGap = 8;

// A picture keeps its size whatever room the layout has.
void keepSize(QWidget& picture, const QSize& size)
{
    picture.setMinimumSize(size);
    picture.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

int widestWord(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

} // namespace

StandardSelectionDialog::StandardSelectionDialog(std::shared_ptr<SelectionContext> context, Kind kind,
                                                 const char* className, const QString& caption,
                                                 const Layout& layout)
    : SelectionDialog(std::move(context), kind, className, caption)
{
    createLayout(layout);
}

void StandardSelectionDialog::createLayout(const Layout& layout)
{
    using pages::PictureBox;
    auto* content = new QVBoxLayout;
    content->setContentsMargins(FormMargins);
    content->setSpacing(0);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(ColumnGap);
    lists_ = new QVBoxLayout;
    lists_->setSpacing(ColumnGap);
    columns->addLayout(lists_, 1);

    auto* side = new QVBoxLayout;
    side->setSpacing(ColumnGap);
    versionsImage_ = new PictureBox(this, PictureBox::Drawing::TopLeft, false);
    versionsImage_->setObjectName(QStringLiteral("VersionsImage"));
    keepSize(*versionsImage_, ArtworkSize);
    side->addWidget(versionsImage_, 0, Qt::AlignHCenter);
    preview_ = new PictureBox(
        this, layout.previewStretched ? PictureBox::Drawing::Stretched : PictureBox::Drawing::TopLeft, false);
    preview_->setObjectName(QString::fromLatin1(layout.previewName));
    keepSize(*preview_, PreviewSize);
    side->addWidget(preview_, 0, Qt::AlignHCenter);
    belowPreview_ = new QVBoxLayout;
    belowPreview_->setSpacing(0);
    if (layout.explanation) {
        explanation_ = new QLabel(this);
        explanation_->setObjectName(QStringLiteral("UnitText"));
        explanation_->setAlignment(Qt::AlignCenter);
        explanation_->setWordWrap(true);
        explanation_->setMinimumWidth(PreviewSize.width());
        belowPreview_->addWidget(explanation_, 1);
    }
    side->addLayout(belowPreview_, 1);
    // Without an explanation the pictures stay at the top.
    if (!explanation_)
        side->addStretch(1);
    columns->addLayout(side, 0);
    content->addLayout(columns, 1);

    content->addSpacing(ColumnGap);
    content->addWidget(makeAcceptButton());
    content->addSpacing(ButtonGap);
    content->addWidget(makeCancelButton("Abbrechen"));
    setContentLayout(content);
}

void StandardSelectionDialog::addList(QListWidget* list, int stretch)
{
    lists_->addWidget(list, stretch);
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
    if (explanation_) {
        explanation_->setText(explanation);
        fitExplanation();
    }
}

void StandardSelectionDialog::clearPreview()
{
    preview_->clearPicture();
    if (explanation_) {
        explanation_->clear();
        fitExplanation();
    }
}

// The label's width is the column's, which the pictures set; only a word wider than that (a
// larger font) widens it. The room the text needs at that width is kept free for it: a label
// that only asked for its height would be cut when the list column is shorter.
void StandardSelectionDialog::fitExplanation()
{
    const int width =
        std::max(PreviewSize.width(), widestWord(explanation_->fontMetrics(), explanation_->text()));
    explanation_->setMinimumWidth(width);
    explanation_->setMinimumHeight(explanation_->text().isEmpty() ? 0 : explanation_->heightForWidth(width));
    // The dialog grows at once, not only when the event loop gets to it.
    layout()->activate();
}

void StandardSelectionDialog::previewUnit(const std::optional<std::string>& category,
                                          const QString& germanName)
{
    const UnitPreview unit =
        UnitPreview::of(catalogues(), profile(), portraitFolder(), category, germanName.toStdString());
    showPreview(unit.portrait, unit.description);
}

} // namespace dialogs
