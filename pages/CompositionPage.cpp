#include "pages/CompositionPage.h"

#include "editing/ListRules.h"
#include "model/NameTables.h"

#include "model/TreasureType.h"
#include "pages/Controls.h"
#include "pages/NuggetGrid.h"
#include "pages/PictureBox.h"
#include "pages/PictureLayout.h"
#include "pages/ShapeFrame.h"
#include "platform/gui/QtText.h"

#include <QLabel>
#include <QPushButton>

using platform::qtText;

namespace pages {

namespace {

const QColor DarkGreen(0, 100, 0);
const QColor Maroon(128, 0, 0);
constexpr int BackgroundShrink = -30;
constexpr int PictureShrink = -38;

} // namespace

CompositionPage::CompositionPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CreateNuggetList"));
    setWindowTitle(caption());
    setMinimumSize(957, 698);
    createControls();
    connectControls();
}

QString CompositionPage::caption()
{
    return QStringLiteral("Nuggetliste erstellen");
}

QString CompositionPage::countText(int count)
{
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
    createPanel_->setGeometry(0, 0, 957, 698);
    createPanel_->setAutoFillBackground(true);
    QPalette white = createPanel_->palette();
    white.setColor(QPalette::Window, Qt::white);
    createPanel_->setPalette(white);

    // The frames first, so that everything else lies above them.
    orgShape_ = new ShapeFrame(createPanel_, DarkGreen, 3);
    orgShape_->setObjectName(QStringLiteral("OrgNuggetShape"));
    orgShape_->setGeometry(264, 87, 232, 555);
    newShape_ = new ShapeFrame(createPanel_, DarkGreen, 3);
    newShape_->setObjectName(QStringLiteral("NewNuggetShape"));
    newShape_->setGeometry(605, 87, 232, 555);
    newShape_->hide();

    panelPicture_ = new PictureBox(createPanel_, PictureBox::Drawing::TopLeft, true);
    panelPicture_->setObjectName(QStringLiteral("CreatePanelPicture"));
    panelPicture_->move(66, 211);
    panelPicture_->resize(0, 0);

    orgTitle_ = controls::centredLabel(createPanel_, "OrgNuggetListLabel", {275, 53, 220, 31});
    newTitle_ = controls::centredLabel(createPanel_, "NewNuggetListLabel", {605, 54, 220, 30});
    description_ = controls::centredLabel(createPanel_, "NuggetDescriptionLabel1", {252, 18, 598, 30});
    QFont descriptionFont;
    descriptionFont.setPointSize(11);
    description_->setFont(descriptionFont);

    createSide(org_, 268, 274, "OrgNuggetList", "OrgSamplePic", "NuggetOrgSamplePic", "NuggetTypeOrgPicInfo");
    createSide(new_, 609, 602, "NewNuggetList", "NewSamplePic", "NuggetNewSamplePic", "NuggetTypeNewPicInfo");
    catalogue_ = org_.grid;
    list_ = new_.grid;

    orgCount_ = controls::centredLabel(createPanel_, "CountedNuggetsOrgInfo", {274, 668, 224, 22});
    newCount_ = controls::centredLabel(createPanel_, "CountedNuggetsInfo", {599, 668, 224, 22});
    createButtons();
    // Left to right: the original list, the buttons that copy into the own list, those that take
    // out of it, the own list; then passing the list on.
    controls::chainTabOrder({catalogue_, addSingle_, addAll_, removeSingle_, removeAll_, list_, shareList_});
}

void CompositionPage::createSide(Side& side, int gridLeft, int infoLeft, const char* gridName,
                                 const char* backName, const char* pictureName, const char* infoName)
{
    side.grid = new NuggetGrid(createPanel_);
    side.grid->setObjectName(QString::fromLatin1(gridName));
    side.grid->setGeometry(gridLeft, 91, 224, 315);

    side.background = new PictureBox(createPanel_, PictureBox::Drawing::TopLeft, false);
    side.background->setObjectName(QString::fromLatin1(backName));
    side.background->setGeometry(gridLeft, 414, 224, 224);

    side.picture = new PictureBox(createPanel_, PictureBox::Drawing::TopLeft, true);
    side.picture->setObjectName(QString::fromLatin1(pictureName));
    side.picture->setGeometry(gridLeft + 112, 414 + 112, 0, 0);

    side.pictureInfo = controls::centredLabel(createPanel_, infoName, {infoLeft, 644, 224, 22});
}

void CompositionPage::createButtons()
{
    QFont bold(QStringLiteral("Tahoma"));
    bold.setPixelSize(16);
    bold.setBold(true);
    addSingle_ = controls::button(createPanel_, "AddSingleNugget", {501, 90, 41, 160}, QStringLiteral(">"));
    addAll_ = controls::button(createPanel_, "AddAllNuggets", {501, 297, 41, 111}, QStringLiteral(">>"));
    removeSingle_ = controls::button(createPanel_, "RemoveSingleNugget", {559, 90, 40, 160}, QStringLiteral("<"));
    removeAll_ = controls::button(createPanel_, "RemoveAllNuggets", {559, 297, 40, 111}, QStringLiteral("<<"));
    for (QPushButton* button : {addSingle_, addAll_, removeSingle_, removeAll_})
        button->setFont(bold);
    // Below the edition's picture, away from the four that change the list.
    shareList_ = controls::button(createPanel_, "ShareList", {46, 606, 200, 36},
                                  QStringLiteral("Liste weitergeben …"));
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
    if (picture.isNull())
        panelPicture_->clearPicture();
    else
        panelPicture_->setPicture(picture);
}

void CompositionPage::fillCatalogueGrid(const std::vector<model::NuggetRow>& rows)
{
    catalogue_->setRows(rows);
}

void CompositionPage::fillListGrid(const std::vector<model::NuggetRow>& rows)
{
    list_->setRows(rows);
    if (!rows.empty())
        list_->chooseRow(0);
    updateCounts();
}

void CompositionPage::updateCounts()
{
    orgCount_->setText(QString::number(catalogue_->rowCount()) + QStringLiteral(" Schätze verfügbar"));
    selectedNuggetCount_ = list_->nuggetCount();
    newCount_->setText(countText(selectedNuggetCount_));
    showListPreview();
    controls::setTextColour(newCount_, countColour(selectedNuggetCount_));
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
    side.picture->move(centredTopLeft(side.background->geometry(), side.picture->size()));

    // The picture of a treasure that frees units belongs to its figures.
    const bool bound = type == model::TreasureType::ConvertUnit;
    side.pictureInfo->setText(bound ? QStringLiteral("gebundene Grafik") : QStringLiteral("einstellbare Grafik"));
}

void CompositionPage::describe(const model::NuggetRow& row)
{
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
    if (catalogue_->isEmptyList())
        return;
    showListSide(false);
    describe(catalogue_->selectedRowData());
    showCataloguePreview();
}

void CompositionPage::newNuggetListClick()
{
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
    if (catalogue_->isEmptyList()) {
        showListSide(true);
        return;
    }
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
    emit removeNuggetsRequested(mode, qtText(list_->selectedRowData().key));
    updateCounts();
    if (selectedNuggetCount_ == 0)
        showListSide(false);
}

void CompositionPage::ShareListClick()
{
    emit shareListRequested();
}

} // namespace pages
