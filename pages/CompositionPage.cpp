// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/CompositionPage.h"

#include "editing/ListRules.h"
#include "model/NameTables.h"

#include "model/TreasureType.h"
#include "pages/Controls.h"
#include "pages/NuggetGrid.h"
#include "pages/PictureBox.h"
#include "pages/PictureLayout.h"
#include "pages/ShapeFrame.h"
#include "pages/UsualSize.h"
#include "platform/gui/QtText.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

using platform::qtText;

namespace pages {

namespace {

// DarkGreen draws both frames and colours a count that reaches a playable size. Maroon colours a
// count below it.
const QColor DarkGreen(0, 100, 0);
const QColor Maroon(128, 0, 0);
// These are the shrink amounts passed to loadShrunk, one for the 224 px background and one for the
// treasure that stands on it.
constexpr int BackgroundShrink = -30;
constexpr int PictureShrink = -38;

} // namespace

CompositionPage::CompositionPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CreateNuggetList"));
    setWindowTitle(caption());
    // createControls must run first, because connectControls connects to the buttons and grids,
    // which are null until createControls makes them.
    createControls();
    connectControls();
}

QString CompositionPage::caption()
{
    return QStringLiteral("Nuggetliste erstellen");
}

QString CompositionPage::countText(int count)
{
    // Examples: 0 gives "Keine Schätze ausgewählt", 1 gives "Ein Schatz ausgewählt", 7 gives "7
    // Schätze ausgewählt".
    if (count == 0)
        return QStringLiteral("Keine Schätze ausgewählt");
    if (count == 1)
        return QStringLiteral("Ein Schatz ausgewählt");
    return QString::number(count) + QStringLiteral(" Schätze ausgewählt");
}

QColor CompositionPage::countColour(int count)
{
    return editing::IsPlayableListSize(count) ? DarkGreen : Maroon;
}

void CompositionPage::createControls()
{
    createPanel_ = new QWidget(this);
    createPanel_->setObjectName(QStringLiteral("CreatePanel"));
    // The light panel of the palette's text fields, with their text colour: white in a light
    // theme, and readable in a dark one.
    createPanel_->setAutoFillBackground(true);
    createPanel_->setBackgroundRole(QPalette::Base);
    createPanel_->setForegroundRole(QPalette::Text);
    // The page's own layout holds only the panel, with no margins, so the panel fills the page and
    // every other control is its child.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(createPanel_);

    // The frames first, so that everything else lies above them.
    orgShape_ = new ShapeFrame(createPanel_, DarkGreen, 3);
    orgShape_->setObjectName(QStringLiteral("OrgNuggetShape"));
    newShape_ = new ShapeFrame(createPanel_, DarkGreen, 3);
    newShape_->setObjectName(QStringLiteral("NewNuggetShape"));
    // Only one frame shows at a time. showListSide swaps them, and the page starts with the
    // catalogue side framed.
    newShape_->hide();

    panelPicture_ = new PictureBox(createPanel_, PictureBox::Drawing::TopLeft, true);
    panelPicture_->setObjectName(QStringLiteral("CreatePanelPicture"));

    orgTitle_ = controls::centredLabel(createPanel_, "OrgNuggetListLabel");
    newTitle_ = controls::centredLabel(createPanel_, "NewNuggetListLabel");
    description_ = controls::centredLabel(createPanel_, "NuggetDescriptionLabel1");
    QFont descriptionFont;
    descriptionFont.setPointSize(11);
    description_->setFont(descriptionFont);
    description_->setMinimumHeight(32);
    // The minimum heights keep these rows their size while the labels have no text yet.
    for (QLabel* title : {orgTitle_, newTitle_})
        title->setMinimumHeight(31);

    createSide(org_, "OrgNuggetList", "OrgSamplePic", "NuggetOrgSamplePic", "NuggetTypeOrgPicInfo");
    createSide(new_, "NewNuggetList", "NewSamplePic", "NuggetNewSamplePic", "NuggetTypeNewPicInfo");
    // These are aliases of the two sides' grids, used by the handlers and the accessors. They must
    // stay the same objects as org_.grid and new_.grid.
    catalogue_ = org_.grid;
    list_ = new_.grid;

    orgCount_ = controls::centredLabel(createPanel_, "CountedNuggetsOrgInfo");
    newCount_ = controls::centredLabel(createPanel_, "CountedNuggetsInfo");
    for (QLabel* label : {org_.pictureInfo, new_.pictureInfo, orgCount_, newCount_})
        label->setMinimumHeight(22);
    // The buttons must exist before layOut places them and before the tab order chains them.
    createButtons();
    layOut();
    // Left to right: the original list, the buttons that copy into the own list, those that take
    // out of it, the own list; then passing the list on.
    controls::chainTabOrder({catalogue_, addSingle_, addAll_, removeSingle_, removeAll_, list_, shareList_});
}

void CompositionPage::createSide(Side& side, const char* gridName, const char* backName,
                                 const char* pictureName, const char* infoName)
{
    side.grid = new NuggetGrid(createPanel_);
    side.grid->setObjectName(QString::fromLatin1(gridName));
    // The grid is 224 px wide at least and at least four rows high.
    side.grid->setMinimumSize(224, 4 * NuggetGrid::RowHeight);

    side.background = new PictureBox(createPanel_, PictureBox::Drawing::TopLeft, false);
    side.background->setObjectName(QString::fromLatin1(backName));
    // The box has a fixed size, 224 by 224 px. Its centre, (112, 112), is where the treasure is
    // placed until showPreview centres it by its real size.
    side.background->setFixedSize(224, 224);

    // The treasure stands on its background, centred by showPreview.
    side.picture = new PictureBox(side.background, PictureBox::Drawing::TopLeft, true);
    side.picture->setObjectName(QString::fromLatin1(pictureName));
    // The picture is a child of the background, so this position is measured from the background's
    // corner, not the panel's.
    side.picture->move(112, 112);

    side.pictureInfo = controls::centredLabel(createPanel_, infoName);
}

// Columns: the edition's picture, the original list, the buttons that copy, those that take out,
// the own list; the lists take the room the window has beyond its usual size.
void CompositionPage::layOut()
{
    auto* grid = new QGridLayout(createPanel_);
    grid->setContentsMargins(46, 18, 120, 6);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(3);
    enum Column {
        PictureColumn = 0,
        OrgColumn = 2,
        AddColumn = 4,
        RemoveColumn = 6,
        NewColumn = 8,
        Columns = 9
    };
    // The odd columns 1, 3, 5 and 7 are empty gaps, 18, 5, 17 and 6 px wide, between the content
    // columns 0, 2, 4, 6 and 8.
    const int gaps[][2] = {{1, 18}, {3, 5}, {5, 17}, {7, 6}};
    for (const auto& [column, width] : gaps)
        grid->setColumnMinimumWidth(column, width);
    // Only the two list columns stretch, equally, so any extra width is split between the original
    // list and the own list.
    grid->setColumnStretch(OrgColumn, 1);
    grid->setColumnStretch(NewColumn, 1);
    enum Row { DescriptionRow, TitleRow, ListRow, InfoRow, CountRow };
    grid->setRowStretch(ListRow, 1);

    // The description spans from the original list to the last column: 9 − 2 = 7 columns.
    grid->addWidget(description_, DescriptionRow, OrgColumn, 1, Columns - OrgColumn);
    grid->addWidget(orgTitle_, TitleRow, OrgColumn);
    grid->addWidget(newTitle_, TitleRow, NewColumn);
    // Both sides get the same layout; each tuple gives a side, its frame and its column.
    for (const auto& [side, shape, column] :
         {std::tuple{&org_, orgShape_, int(OrgColumn)}, std::tuple{&new_, newShape_, int(NewColumn)}}) {
        // The frame lies around the grid and the preview, 4 px off them.
        grid->addWidget(shape, ListRow, column);
        auto* inside = new QVBoxLayout;
        inside->setContentsMargins(4, 4, 4, 4);
        inside->setSpacing(8);
        inside->addWidget(side->grid, 1);
        // Aligned, so that its fixed size does not keep the grid above it from growing.
        inside->addWidget(side->background, 0, Qt::AlignLeft);
        // The frame and this inner layout share one cell, so the frame surrounds the grid and the
        // background.
        grid->addLayout(inside, ListRow, column);
        grid->addWidget(side->pictureInfo, InfoRow, column);
    }
    grid->addWidget(orgCount_, CountRow, OrgColumn);
    grid->addWidget(newCount_, CountRow, NewColumn);

    for (const auto& [single, all, column] : {std::tuple{addSingle_, addAll_, int(AddColumn)},
                                              std::tuple{removeSingle_, removeAll_, int(RemoveColumn)}}) {
        auto* buttons = new QVBoxLayout;
        buttons->setContentsMargins(0, 3, 0, 0);
        buttons->setSpacing(0);
        buttons->addWidget(single);
        // There is a 47 px gap between the single and the all button. The stretch below them keeps
        // both at the top of the list row.
        buttons->addSpacing(47);
        buttons->addWidget(all);
        buttons->addStretch();
        grid->addLayout(buttons, ListRow, column);
    }

    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->setSpacing(0);
    // The stretches split the free height 124 : 70 above and below the edition's picture, and the
    // share button sits at the bottom.
    pictureColumn->addStretch(124);
    pictureColumn->addWidget(panelPicture_, 0, Qt::AlignHCenter);
    pictureColumn->addStretch(70);
    pictureColumn->addWidget(shareList_);
    grid->addLayout(pictureColumn, ListRow, PictureColumn);
}

void CompositionPage::createButtons()
{
    QFont bold(QStringLiteral("Tahoma"));
    bold.setPixelSize(16);
    bold.setBold(true);
    // The buttons that copy are a pixel wider than those that take out, as they always were.
    const QSize single(41, 160);
    const QSize all(41, 111);
    addSingle_ = controls::button(createPanel_, "AddSingleNugget", QStringLiteral(">"));
    addAll_ = controls::button(createPanel_, "AddAllNuggets", QStringLiteral(">>"));
    removeSingle_ = controls::button(createPanel_, "RemoveSingleNugget", QStringLiteral("<"));
    removeAll_ = controls::button(createPanel_, "RemoveAllNuggets", QStringLiteral("<<"));
    addSingle_->setToolTip(QStringLiteral("Den gewählten Schatz in die Liste übernehmen"));
    addAll_->setToolTip(QStringLiteral("Alle Schätze in die Liste übernehmen"));
    removeSingle_->setToolTip(QStringLiteral("Den gewählten Schatz aus der Liste nehmen"));
    removeAll_->setToolTip(QStringLiteral("Alle Schätze aus der Liste nehmen"));
    for (QPushButton* button : {addSingle_, addAll_, removeSingle_, removeAll_}) {
        button->setFont(bold);
        // The fixed size policy together with setFixedSize keeps the buttons from growing when the
        // window grows.
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    addSingle_->setFixedSize(single);
    addAll_->setFixedSize(all);
    removeSingle_->setFixedSize(single - QSize(1, 0));
    removeAll_->setFixedSize(all - QSize(1, 0));
    // Below the edition's picture, away from the four that change the list.
    shareList_ = controls::button(createPanel_, "ShareList", QStringLiteral("Liste &weitergeben …"));
    UsualSize::fix(shareList_, {200, 36});
    shareList_->setToolTip(QStringLiteral("Die Liste mit den Texten ihrer Schätze in eine Datei schreiben, "
                                          "die Mitspieler mit einem Doppelklick in Trovalis übernehmen"));
}

void CompositionPage::connectControls()
{
    connect(addSingle_, &QPushButton::clicked, this, &CompositionPage::addSingleNuggetClick);
    connect(addAll_, &QPushButton::clicked, this, &CompositionPage::addAllNuggetsClick);
    connect(removeSingle_, &QPushButton::clicked, this, &CompositionPage::removeSingleNuggetClick);
    connect(removeAll_, &QPushButton::clicked, this, &CompositionPage::removeAllNuggetsClick);
    connect(shareList_, &QPushButton::clicked, this, &CompositionPage::ShareListClick);
    connect(catalogue_, &NuggetGrid::rowClicked, this, &CompositionPage::orgNuggetListClick);
    connect(list_, &NuggetGrid::rowClicked, this, &CompositionPage::newNuggetListClick);
    // A double click on a catalogue row copies it, as ">" does. A double click on a list row
    // removes it, as "<" does.
    connect(catalogue_, &QTableView::doubleClicked, this, &CompositionPage::addSingleNuggetClick);
    connect(list_, &QTableView::doubleClicked, this, &CompositionPage::removeSingleNuggetClick);
}

void CompositionPage::setTitles(const QString& catalogueCaption, const QString& activeListName)
{
    orgTitle_->setText(catalogueCaption);
    newTitle_->setText(QStringLiteral("aktiv: ") + activeListName);
}

void CompositionPage::showEditionPicture(const QString& editionCode)
{
    const QImage picture =
        pictures_.load(PictureFolder::editionArtwork(editionCode, PictureFolder::ArtworkSize::Large));
    // A missing picture clears the panel, so the previous edition's artwork does not stay.
    if (picture.isNull())
        panelPicture_->clearPicture();
    else
        panelPicture_->setPicture(picture);
}

void CompositionPage::fillCatalogueGrid(const std::vector<model::NuggetRow>& rows)
{
    // The catalogue's count label changes only in updateCounts, which fillListGrid calls, so
    // filling the catalogue alone leaves its count as it was.
    catalogue_->setRows(rows);
}

void CompositionPage::fillListGrid(const std::vector<model::NuggetRow>& rows)
{
    list_->setRows(rows);
    // An empty list gets no selection; showListPreview then shows "NoNugget", because the count is
    // 0.
    if (!rows.empty())
        list_->chooseRow(0);
    updateCounts();
}

void CompositionPage::updateCounts()
{
    orgCount_->setText(QString::number(catalogue_->rowCount()) + QStringLiteral(" Schätze verfügbar"));
    // The count is stored before showListPreview runs, because that preview and removeNuggets
    // decide on it.
    selectedNuggetCount_ = list_->nuggetCount();
    newCount_->setText(countText(selectedNuggetCount_));
    showListPreview();
    controls::setReadableTextColour(newCount_, countColour(selectedNuggetCount_));
    // The editor page gets the same text and colour that were just set here.
    emit countInfoChanged(newCount_->text(), countColour(selectedNuggetCount_));
}

void CompositionPage::showCataloguePreview()
{
    const model::NuggetRow row = catalogue_->selectedRowData();
    showPreview(org_, row.type, qtText(row.nuggetUnit));
}

void CompositionPage::showListPreview()
{
    const model::NuggetRow row = list_->selectedRowData();
    // For an empty list the "NoNugget" picture is shown whatever row data the grid returns;
    // row.type still decides the info text.
    const QString picture = selectedNuggetCount_ == 0 ? QStringLiteral("NoNugget") : qtText(row.nuggetUnit);
    showPreview(new_, row.type, picture);
}

void CompositionPage::showPreview(const Side& side, std::optional<model::TreasureType> type,
                                  const QString& pictureName)
{
    // The background is drawn from its top left corner and cut by the box; the treasure stands
    // centred on the box.
    side.background->setPicture(pictures_.loadShrunk(QStringLiteral("Back"), BackgroundShrink));
    const QImage picture = pictures_.loadShrunk(pictureName, PictureShrink);
    side.picture->setPicture(picture);
    // The picture is centred again each time, because its size depends on the image just loaded.
    side.picture->move(centredTopLeft(side.background->rect(), side.picture->size()));

    // The picture of a treasure that frees units belongs to its figures.
    const bool bound = type == model::TreasureType::ConvertUnit;
    side.pictureInfo->setText(bound ? QStringLiteral("gebundene Grafik") : QStringLiteral("einstellbare Grafik"));
}

void CompositionPage::describe(const model::NuggetRow& row)
{
    // A row that cannot be edited shows the grid's mark in place of a category.
    const QString category =
        row.editable() ? qtText(model::TypeCategory(row.type)) : NuggetGrid::notEditableMark();
    description_->setText(qtText(row.name) + QStringLiteral(" : ") + category);
}

void CompositionPage::showListSide(bool listSide)
{
    newShape_->setVisible(listSide);
    orgShape_->setVisible(!listSide);
}

void CompositionPage::orgNuggetListClick()
{
    // With an empty catalogue the frame, the description and the preview stay as they were.
    if (catalogue_->isEmptyList())
        return;
    showListSide(false);
    describe(catalogue_->selectedRowData());
    showCataloguePreview();
}

void CompositionPage::newNuggetListClick()
{
    // An empty list neither moves the frame nor changes the description. It only replaces the
    // picture and the info text.
    if (list_->isEmptyList()) {
        // Shown at its own size, where the last preview stood.
        new_.picture->setPicture(pictures_.load(QStringLiteral("NoNugget")));
        new_.pictureInfo->setText(QStringLiteral("- * -"));
        return;
    }
    showListSide(true);
    describe(list_->selectedRowData());
    showListPreview();
}

void CompositionPage::addSingleNuggetClick()
{
    addNuggets(ListMode::One);
}

void CompositionPage::addAllNuggetsClick()
{
    addNuggets(ListMode::All);
}

void CompositionPage::addNuggets(ListMode mode)
{
    // With an empty catalogue nothing is requested, and only the frame moves to the list side.
    if (catalogue_->isEmptyList()) {
        showListSide(true);
        return;
    }
    // The key is the selected row's mainid. With All, the handler copies every treasure, and its
    // refill of the list grid runs updateCounts through fillListGrid.
    emit addNuggetsRequested(mode, qtText(catalogue_->selectedRowData().key));
}

void CompositionPage::removeSingleNuggetClick()
{
    removeNuggets(ListMode::One);
}

void CompositionPage::removeAllNuggetsClick()
{
    removeNuggets(ListMode::All);
}

void CompositionPage::removeNuggets(ListMode mode)
{
    // Unlike adding, this is asked even for an empty list.
    emit removeNuggetsRequested(mode, qtText(list_->selectedRowData().key));
    // The counts are refreshed right after the request. A list left with no treasure hands the
    // frame back to the catalogue side.
    updateCounts();
    if (selectedNuggetCount_ == 0)
        showListSide(false);
}

void CompositionPage::ShareListClick()
{
    // The page writes nothing itself; the handler of shareListRequested does the writing.
    emit shareListRequested();
}

} // namespace pages
