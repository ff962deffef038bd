#include "pages/EditorPage.h"

#include "pages/Controls.h"
#include "pages/NameEdit.h"
#include "pages/NuggetGrid.h"
#include "pages/PictureBox.h"
#include "pages/PictureLayout.h"
#include "pages/ShapeFrame.h"
#include "pages/SpinEdit.h"
#include "platform/gui/QtText.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace pages {

namespace {

const QColor DarkGreen(0, 100, 0);
const QColor Red(255, 0, 0);
const QColor Grey(128, 128, 128);
constexpr int FrameWidth = 3;
// The type panel's controls are placed in the page's coordinates; the panel starts here.
const QPoint TypePanelOrigin(776, 81);
// The column of the info texts: a line of notes, then the two texts, each with its caption.
constexpr int TextColumnLeft = 244;
constexpr int TextColumnWidth = 330;
constexpr int NoteTop = 320;
constexpr int NoteLineHeight = 18;
constexpr int TextBoxHeight = 89;
constexpr int SmallestTextBoxHeight = 40;

const QStringList WaterTreasures = {
    QStringLiteral("ypNuggetEuropeanWreck"), QStringLiteral("ypNuggetTurtleIsland"),
    QStringLiteral("YPNuggetTreasureShipWreck"), QStringLiteral("ypNuggetSeaLionRock"),
    QStringLiteral("ypNuggetKelp"),
};
const QString FixedMarker = QStringLiteral(" (fix)");

QRect inTypePanel(const QRect& place)
{
    return place.translated(-TypePanelOrigin);
}

std::vector<std::string> entriesOf(const QListWidget* list, const QString& suffixToDrop = {})
{
    std::vector<std::string> result;
    for (int row = 0; row < list->count(); ++row) {
        QString entry = list->item(row)->text();
        if (!suffixToDrop.isEmpty() && entry.endsWith(suffixToDrop))
            entry.chop(suffixToDrop.size());
        result.push_back(entry.toStdString());
    }
    return result;
}

// A list that already shows these entries (a treasure shown again after its save) keeps its items:
// filling it anew lays every entry out again, which costs more than the rest of showing the
// treasure. Only a selection goes, as it would with new items.
void setEntries(QListWidget* list, const QStringList& entries)
{
    bool same = list->count() == entries.size();
    for (int row = 0; same && row < list->count(); ++row)
        same = list->item(row)->text() == entries[row];
    if (same) {
        list->clearSelection();
        return;
    }
    list->clear();
    list->addItems(entries);
}

} // namespace

// Which type panel controls a treasure type shows.
struct TypeLayout {
    bool resource;
    bool units;
    bool convert;
    bool spawn;
    bool target;
    bool targetEdit;
    bool percent;
    bool tech;
    const char* reCreateCaption;
};

EditorPage::EditorPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EditTheNuggets"));
    setWindowTitle(caption());
    setMinimumSize(957, 698);
    createControls();
    connectControls();
    markEdited();
}

QString EditorPage::caption()
{
    return QStringLiteral("Nuggets bearbeiten");
}

QKeySequence EditorPage::saveShortcut()
{
    return QKeySequence(Qt::CTRL | Qt::Key_S);
}

QString EditorPage::waterNote()
{
    return QStringLiteral("Nicht für die Gefechtsoption geeignet");
}

QString EditorPage::keepOneEntryMessage()
{
    return QStringLiteral("Es muss mindestens ein Element in der Liste bleiben!");
}

void EditorPage::createControls()
{
    editPanel_ = new QWidget(this);
    editPanel_->setObjectName(QStringLiteral("EditPanel"));
    editPanel_->setGeometry(0, 0, 957, 698);
    editPanel_->setAutoFillBackground(true);

    // Frames and pictures first: the controls drawn over them come later.
    selectShape_ = new ShapeFrame(editPanel_, DarkGreen, FrameWidth);
    selectShape_->setObjectName(QStringLiteral("SelectShape"));
    selectShape_->setGeometry(7, 7, 225, 688);
    saveShape_ = new ShapeFrame(editPanel_, DarkGreen, FrameWidth);
    saveShape_->setObjectName(QStringLiteral("SaveShape"));
    saveShape_->setGeometry(235, 7, 716, 688);

    createSelectionColumn();
    createCommonControls();
    createListsRow();
    createTextsAndButtons();
    createPictureArea();
    createTypePanel();
    orderForKeyboard();
}

// Tab goes down the list column, then through the fields of the treasure in reading order; of the
// type panel only the controls of the treasure's type are shown, and Tab passes over the others.
void EditorPage::orderForKeyboard()
{
    controls::chainTabOrder({grid_, useTheNewNuggets_, useStandard_, name_, difficulty_, mapNames_, mapAdd_,
                             allVersionMaps_, mapRemove_, guardians_, guardianAdd_, guardianRemove_,
                             fixedAnimatedGuardians_, animatedGuardians_, animGuardianAdd_, animGuardianRemove_,
                             resources_, convertUnits_, spawnUnits_, targetGroups_, techs_, resourceAmount_,
                             spawnAmount_, targetAmount_, techAmount_, resourceEdit_, techEdit_, convertEdit_,
                             targetEdit_, spawnAdd_, spawnRemove_, pictureEdit_, noNuggetText_, reCreateText_,
                             rolloverText_, applyText_, notSaveChanges_, saveChanges_});
}

void EditorPage::createSelectionColumn()
{
    listCaption_ = controls::centredLabel(editPanel_, "NewNuggetListEditLabel", {14, 19, 210, 30});
    grid_ = new NuggetGrid(editPanel_);
    grid_->setObjectName(QStringLiteral("NewNuggetListForEdit"));
    grid_->setGeometry(15, 58, 210, 302);
    countCopy_ = controls::centredLabel(editPanel_, "CountedNuggetsInfoCopy", {15, 366, 210, 14});

    auto* pictureFrame = new ShapeFrame(editPanel_, Qt::black, 1, Qt::white);
    pictureFrame->setObjectName(QStringLiteral("Shape1"));
    pictureFrame->setGeometry(16, 386, 209, 209);
    editionPicture_ = new PictureBox(editPanel_, PictureBox::Drawing::Stretched, true);
    editionPicture_->setObjectName(QStringLiteral("EditPanelPicture"));
    editionPicture_->setGeometry(76, 393, 96, 195);

    useTheNewNuggets_ = controls::button(editPanel_, "UseTheNewNuggets", {15, 608, 210, 33},
                                         QStringLiteral("Diese Liste im Spiel verwenden"));
    useStandard_ = controls::button(editPanel_, "UseStandard", {15, 647, 210, 33},
                                    QStringLiteral("Standardliste verwenden"));
    useStandard_->hide();
}

void EditorPage::createCommonControls()
{
    description_ = controls::centredLabel(editPanel_, "NuggetDescriptionLabel2", {243, 25, 699, 18});
    QFont descriptionFont;
    descriptionFont.setPointSize(11);
    description_->setFont(descriptionFont);

    // A little wider than the original's 71 px, so that the caption is not cut in wider fonts.
    controls::label(editPanel_, "NewNuggetNameLabel", {250, 53, 78, 21}, QStringLiteral("Schatzname "));
    name_ = new NameEdit(editPanel_);
    name_->setObjectName(QStringLiteral("NewNuggetName"));
    name_->setGeometry(329, 53, 176, 21);
    controls::label(editPanel_, "DiffAmountLabel", {515, 55, 117, 19}, QStringLiteral("Schwierigkeitsstufe"));
    difficulty_ = new SpinEdit(editPanel_, editing::DifficultyRange);
    difficulty_->setObjectName(QStringLiteral("DifficultyAmount"));
    difficulty_->setGeometry(638, 54, 41, 21);
}

void EditorPage::createListsRow()
{
    const auto multi = QAbstractItemView::ExtendedSelection;
    controls::centredLabel(editPanel_, "MapTypeListLabel", {243, 80, 145, 19}, QStringLiteral("Kartentyp"));
    mapNames_ = controls::list(editPanel_, "MapNameList", {244, 101, 145, 181}, multi);
    mapAdd_ = controls::button(editPanel_, "MapAdd", {244, 288, 49, 29}, QStringLiteral("+"));
    allVersionMaps_ = controls::button(editPanel_, "AllVersionMaps", {292, 288, 49, 29}, QStringLiteral("alle"));
    allVersionMaps_->setToolTip(QStringLiteral("Alle Kartentypen der Version eintragen"));
    mapRemove_ = controls::button(editPanel_, "MapRemove", {340, 288, 49, 29}, QStringLiteral("-"));

    controls::centredLabel(editPanel_, "GuardianListLabel", {395, 81, 196, 19}, QStringLiteral("Wächter"));
    guardians_ = controls::list(editPanel_, "GuardianList", {395, 101, 196, 181}, multi);
    guardianAdd_ = controls::button(editPanel_, "GuardianAdd", {442, 288, 49, 29}, QStringLiteral("+"));
    guardianRemove_ = controls::button(editPanel_, "GuardianRemove", {497, 288, 49, 29}, QStringLiteral("-"));

    controls::centredLabel(editPanel_, "AnimatedGuardianListLabel", {604, 82, 145, 18},
                           QStringLiteral("animierte Wächter"));
    fixedAnimatedGuardians_ = controls::list(editPanel_, "OrgAnimatedGuardianList", {597, 101, 173, 80},
                                             QAbstractItemView::SingleSelection);
    animatedGuardians_ = controls::list(editPanel_, "AnimatedGuardianList", {597, 187, 173, 95}, multi);
    animGuardianAdd_ = controls::button(editPanel_, "AnimGuardianAdd", {630, 288, 49, 29}, QStringLiteral("+"));
    animGuardianRemove_ = controls::button(editPanel_, "AnimGuardianRemove", {685, 288, 49, 29}, QStringLiteral("-"));
}

void EditorPage::createTextsAndButtons()
{
    // Between the lists' buttons and the texts: why the treasure cannot be edited, and the numbers
    // of the file that their spin edits cannot show. Wrapped, never cut: the texts make room.
    rangeNote_ =
        controls::label(editPanel_, "RangeNote", {TextColumnLeft, NoteTop, TextColumnWidth, NoteLineHeight},
                        QString(), Qt::AlignLeft | Qt::AlignTop);
    rangeNote_->setWordWrap(true);
    controls::setTextColour(rangeNote_, Red);
    rolloverLabel_ = controls::label(editPanel_, "Label1", {}, QStringLiteral("Infotext für den Spieler "));
    noNuggetText_ = controls::button(editPanel_, "NoNuggetText", {}, QStringLiteral("kein Text"));
    reCreateText_ = controls::button(editPanel_, "ReCreateText", {}, QStringLiteral("neuer Text"));
    rolloverText_ = new QPlainTextEdit(editPanel_);
    rolloverText_->setObjectName(QStringLiteral("RollOverTextMemo"));
    applyLabel_ = controls::label(editPanel_, "Label2", {},
                                  QStringLiteral("Infotext für alle Spieler nach Schatzaufnahme"));
    applyText_ = new QPlainTextEdit(editPanel_);
    applyText_->setObjectName(QStringLiteral("ApplyTextMemo"));
    placeTextColumn(0);
    for (QPlainTextEdit* memo : {rolloverText_, applyText_}) {
        memo->setReadOnly(true);
        memo->setTabChangesFocus(true);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    QFont bold;
    bold.setBold(true);
    notSaveChanges_ = controls::button(editPanel_, "NotSaveChanges", {244, 608, 151, 73}, QStringLiteral("Abbrechen"));
    saveChanges_ = controls::button(editPanel_, "SaveChanges", {424, 608, 150, 73}, QStringLiteral("Speichern"));
    for (QPushButton* button : {notSaveChanges_, saveChanges_}) {
        button->setFont(bold);
        button->hide();
    }
    // Ctrl+S saves while the button shows, that is while an edit is pending.
    saveChanges_->setShortcut(saveShortcut());
    saveChanges_->setToolTip(QStringLiteral("Speichern (%1)").arg(saveShortcut().toString(QKeySequence::NativeText)));
}

// Notes taller than their line push the texts down; the room comes from both text boxes alike.
void EditorPage::placeTextColumn(int noteHeight)
{
    const int shift = std::clamp(noteHeight - NoteLineHeight, 0, 2 * (TextBoxHeight - SmallestTextBoxHeight));
    const int fromRollover = (shift + 1) / 2;
    const int fromApply = shift - fromRollover;
    rangeNote_->setGeometry(TextColumnLeft, NoteTop, TextColumnWidth, NoteLineHeight + shift);
    rolloverLabel_->setGeometry(TextColumnLeft, 345 + shift, TextColumnWidth, 20);
    noNuggetText_->setGeometry(395, 340 + shift, 86, 25);
    reCreateText_->setGeometry(487, 340 + shift, 87, 25);
    rolloverText_->setGeometry(TextColumnLeft, 371 + shift, TextColumnWidth, TextBoxHeight - fromRollover);
    applyLabel_->setGeometry(TextColumnLeft, 484 + fromApply, TextColumnWidth, 20);
    applyText_->setGeometry(TextColumnLeft, 506 + fromApply, TextColumnWidth, TextBoxHeight - fromApply);
}

void EditorPage::createPictureArea()
{
    backImage_ = new PictureBox(editPanel_, PictureBox::Drawing::Stretched, false);
    backImage_->setObjectName(QStringLiteral("BackImageForEdit"));
    backImage_->setGeometry(580, 323, 364, 364);
    nuggetPicture_ = new PictureBox(editPanel_, PictureBox::Drawing::Stretched, true);
    nuggetPicture_->setObjectName(QStringLiteral("NuggetPictureForEdit"));
    nuggetPicture_->setGeometry(684, 421, 159, 155);

    typeInfo_ = controls::centredLabel(editPanel_, "NuggetTypeInfo1", {580, 645, 364, 17});
    pictureName_ = controls::centredLabel(editPanel_, "CurrentPictureName2", {580, 668, 364, 17});
    for (QLabel* caption : {typeInfo_, pictureName_})
        controls::setTextColour(caption, Qt::white);

    pictureEdit_ = controls::button(editPanel_, "PictureEditBtn", {776, 326, 167, 32}, QStringLiteral("Edit"));
}

void EditorPage::createTypePanel()
{
    typePanel_ = new QWidget(editPanel_);
    typePanel_->setObjectName(QStringLiteral("TypePanel"));
    typePanel_->setGeometry(QRect(TypePanelOrigin, QSize(168, 237)));

    const QRect titlePlace = inTypePanel({794, 81, 150, 19});
    resourceLabel_ = controls::centredLabel(typePanel_, "ResourceListLabel", titlePlace, QStringLiteral("Ressource"));
    convertLabel_ = controls::centredLabel(typePanel_, "ConvertUnitListLabel", titlePlace,
                                           QStringLiteral("Einheiten (Convert)"));
    spawnLabel_ = controls::centredLabel(typePanel_, "SpawnUnitListLabel", titlePlace,
                                         QStringLiteral("Einheiten (Spawn)"));
    targetLabel_ = controls::centredLabel(typePanel_, "TargetTypeListLabel", titlePlace, QStringLiteral("Zielgruppe"));
    techLabel_ = controls::centredLabel(typePanel_, "TechListLabel", titlePlace, QStringLiteral("Techniken"));

    const QRect listPlace = inTypePanel({776, 101, 166, 132});
    const auto single = QAbstractItemView::SingleSelection;
    resources_ = controls::list(typePanel_, "ResourceList", listPlace, single);
    convertUnits_ = controls::list(typePanel_, "ConvertUnitList", listPlace, single);
    spawnUnits_ = controls::list(typePanel_, "SpawnUnitList", listPlace, single);
    targetGroups_ = controls::list(typePanel_, "TargetTypeList", listPlace, single);
    techs_ = controls::list(typePanel_, "TechList", listPlace, single);

    const QRect amountTitlePlace = inTypePanel({793, 237, 150, 18});
    unitsLabel_ = controls::centredLabel(typePanel_, "EinheitenLabel", amountTitlePlace, QStringLiteral("Einheiten"));
    percentLabel_ = controls::centredLabel(typePanel_, "ProzentLabel", amountTitlePlace, QStringLiteral("Prozent"));
    percentByLabel_ = controls::label(typePanel_, "ProzentUmLabel", inTypePanel({777, 261, 19, 21}), QStringLiteral("um"));
    percentSignLabel_ = controls::label(typePanel_, "ProzentSymbolLabel", inTypePanel({902, 261, 16, 19}),
                                        QStringLiteral("%"));

    resourceAmount_ = new SpinEdit(typePanel_, editing::ResourceRange);
    resourceAmount_->setObjectName(QStringLiteral("ResourceAmount"));
    resourceAmount_->setGeometry(inTypePanel({776, 261, 167, 21}));
    spawnAmount_ = new SpinEdit(typePanel_, editing::SpawnRange);
    spawnAmount_->setObjectName(QStringLiteral("SpawnAmount"));
    spawnAmount_->setGeometry(inTypePanel({776, 261, 167, 21}));
    targetAmount_ = new SpinEdit(typePanel_, editing::TargetRange);
    targetAmount_->setObjectName(QStringLiteral("TargetTypeAmount"));
    targetAmount_->setGeometry(inTypePanel({805, 261, 91, 21}));
    techAmount_ = new SpinEdit(typePanel_, editing::TechRange);
    techAmount_->setObjectName(QStringLiteral("TechAmount"));
    techAmount_->setGeometry(inTypePanel({805, 261, 91, 21}));

    const QRect editPlace = inTypePanel({776, 288, 166, 30});
    resourceEdit_ = controls::button(typePanel_, "ResourceEdit", editPlace, QStringLiteral("Edit"));
    techEdit_ = controls::button(typePanel_, "TechEdit", editPlace, QStringLiteral("Edit"));
    convertEdit_ = controls::button(typePanel_, "ConvertEdit", editPlace, QStringLiteral("Edit"));
    targetEdit_ = controls::button(typePanel_, "TargetEdit", editPlace, QStringLiteral("Edit"));
    spawnAdd_ = controls::button(typePanel_, "SpawnAdd", inTypePanel({814, 288, 49, 30}), QStringLiteral("+"));
    spawnRemove_ = controls::button(typePanel_, "SpawnRemove", inTypePanel({869, 288, 49, 30}), QStringLiteral("-"));

    // Nothing of the panel shows before a treasure is loaded.
    hideTypePanel();
}

void EditorPage::connectControls()
{
    connect(grid_, &NuggetGrid::selectedRowChanged, this, &EditorPage::nuggetChosen);
    connect(name_, &NameEdit::enteredByUser, this, &EditorPage::markPageEdited);
    connect(difficulty_, &SpinEdit::clicked, this, &EditorPage::markPageEdited);
    connect(difficulty_, &SpinEdit::buttonClicked, this, &EditorPage::markPageEdited);

    const std::array<std::pair<QPushButton*, SelectionKind>, 9> dialogButtons{{
        {mapAdd_, SelectionKind::MapTypes},
        {guardianAdd_, SelectionKind::Guardian},
        {animGuardianAdd_, SelectionKind::AnimatedGuardian},
        {spawnAdd_, SelectionKind::SpawnUnit},
        {convertEdit_, SelectionKind::ConvertUnit},
        {resourceEdit_, SelectionKind::Resource},
        {targetEdit_, SelectionKind::TargetGroup},
        {techEdit_, SelectionKind::Technology},
        {pictureEdit_, SelectionKind::Picture},
    }};
    for (const auto& [button, dialog] : dialogButtons)
        connect(button, &QPushButton::clicked, this, [this, dialog = dialog] { emit selectionRequested(dialog); });

    connect(allVersionMaps_, &QPushButton::clicked, this, &EditorPage::allVersionMapsRequested);
    connect(mapRemove_, &QPushButton::clicked, this, &EditorPage::mapRemoveClick);
    connect(guardianRemove_, &QPushButton::clicked, this, [this] {
        removeSelected(guardians_);
        markPageEdited();
    });
    connect(animGuardianRemove_, &QPushButton::clicked, this, [this] {
        removeSelected(animatedGuardians_);
        markPageEdited();
    });
    connect(reCreateText_, &QPushButton::clicked, this, [this] {
        markPageEdited();
        emit newTextRequested();
    });
    connect(noNuggetText_, &QPushButton::clicked, this, [this] {
        markPageEdited();
        emit noTextRequested();
    });
    connect(saveChanges_, &QPushButton::clicked, this, &EditorPage::saveRequested);
    connect(notSaveChanges_, &QPushButton::clicked, this, [this] {
        setEditedFlag(false);
        emit discardRequested();
    });
    connect(useTheNewNuggets_, &QPushButton::clicked, this, &EditorPage::installRequested);
    connect(useStandard_, &QPushButton::clicked, this, &EditorPage::standardListRequested);
    connectTypePanel();
}

void EditorPage::connectTypePanel()
{
    connectSpin(resourceAmount_, true, [this] { markAndCompose(model::TreasureType::AdjustResource); });
    connectSpin(spawnAmount_, false, [this] { markAndCompose(model::TreasureType::SpawnUnit); });
    connectSpin(targetAmount_, false, [this] { targetTypeAmountClick(); });
    connectSpin(techAmount_, false, [this] { markAndCompose(model::TreasureType::GiveTech); });
    connect(spawnRemove_, &QPushButton::clicked, this, &EditorPage::spawnRemoveClick);
}

void EditorPage::connectSpin(SpinEdit* spin, bool onEnter, const std::function<void()>& handler)
{
    connect(spin, &SpinEdit::clicked, this, handler);
    connect(spin, &SpinEdit::buttonClicked, this, handler);
    if (onEnter)
        connect(spin, &SpinEdit::entered, this, handler);
}

void EditorPage::markAndCompose(model::TreasureType type)
{
    markPageEdited();
    emit composeRequested(type);
}

void EditorPage::targetTypeAmountClick()
{
    markPageEdited();
    // The amount is shared by both target types; the row's type tells whose sentences it feeds.
    const std::optional<model::TreasureType> type = model::ParseTreasureType(grid_->selectedRowData().type);
    if (type == model::TreasureType::AdjustSpeed || type == model::TreasureType::AdjustHP)
        emit composeRequested(*type);
}

void EditorPage::removeSelected(QListWidget* list)
{
    for (QListWidgetItem* item : list->selectedItems())
        delete list->takeItem(list->row(item));
}

void EditorPage::mapRemoveClick()
{
    removeSelected(mapNames_);
    if (mapNames_->count() > 0) {
        markPageEdited();
        return;
    }
    emit lastEntryRefused();
    markPageEdited();
    mapNames_->addItem(QStringLiteral("Neu England"));
}

void EditorPage::spawnRemoveClick()
{
    removeSelected(spawnUnits_);
    if (spawnUnits_->count() == 0) {
        emit lastEntryRefused();
        markPageEdited();
        spawnUnits_->addItem(QStringLiteral("Außenpostenwagen"));
    } else {
        markPageEdited();
    }
    emit composeRequested(model::TreasureType::SpawnUnit);
}

void EditorPage::showEditionPicture(const QString& editionCode)
{
    const QImage picture =
        pictures_.load(PictureFolder::editionArtwork(editionCode, PictureFolder::ArtworkSize::Small));
    if (picture.isNull())
        editionPicture_->clearPicture();
    else
        editionPicture_->setPicture(picture);
}

void EditorPage::setActiveListCaption(const QString& activeListName)
{
    listCaption_->setText(QStringLiteral("aktiv: ") + activeListName + QStringLiteral(".xml"));
}

void EditorPage::setDescription(const QString& description)
{
    description_->setText(description);
}

void EditorPage::setEditPanelShown(bool shown)
{
    editPanel_->setVisible(shown);
}

void EditorPage::setStandardListButtonShown(bool shown)
{
    useStandard_->setVisible(shown);
}

void EditorPage::fillEditGrid(const std::vector<editing::GridRow>& rows)
{
    grid_->setRows(rows);
    if (!rows.empty())
        grid_->chooseRow(0);
}

namespace {

TypeLayout typeLayout(model::TreasureType type)
{
    switch (type) {
    //                                    resource units  convert spawn  target targetEdit percent tech
    case model::TreasureType::AdjustResource: return {true, true, false, false, false, false, false, false, "neuer Text"};
    case model::TreasureType::AdjustHP: return {false, false, false, false, true, true, true, false, "neuer Text"};
    case model::TreasureType::AdjustSpeed: return {false, false, false, false, true, false, true, false, "neuer Text"};
    case model::TreasureType::ConvertUnit: return {false, false, true, false, false, false, false, false, "neuer Text"};
    case model::TreasureType::SpawnUnit: return {false, true, false, true, false, false, false, false, "neuer Text"};
    case model::TreasureType::GiveTech: return {false, false, false, false, false, false, true, true, "Standard"};
    }
    return {};
}

} // namespace

bool EditorPage::layoutTypePanel(const QString& type)
{
    reCreateText_->setText(QStringLiteral("neuer Text"));
    const std::optional<model::TreasureType> parsed = model::ParseTreasureType(type.toStdString());
    if (!parsed)
        return false;
    layoutTypePanel(*parsed);
    return true;
}

void EditorPage::layoutTypePanel(model::TreasureType type)
{
    applyTypeLayout(typeLayout(type));
    layoutType_ = type;
}

void EditorPage::hideTypePanel()
{
    for (QWidget* child : typePanel_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->hide();
    layoutType_.reset();
}

// A treasure that cannot be edited is shown, but nothing that starts an edit is open to the
// player. (The picture's button follows the values' pictureChangeable.)
void EditorPage::setTreasureEditable(bool editable)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             name_, difficulty_, mapAdd_, allVersionMaps_, mapRemove_, guardianAdd_, guardianRemove_,
             animGuardianAdd_, animGuardianRemove_, noNuggetText_, reCreateText_})
        control->setEnabled(editable);
}

void EditorPage::applyTypeLayout(const TypeLayout& layout)
{
    const auto show = [](bool shown, std::initializer_list<QWidget*> widgets) {
        for (QWidget* widget : widgets)
            widget->setVisible(shown);
    };
    show(layout.resource, {resourceLabel_, resources_, resourceAmount_, resourceEdit_});
    show(layout.units, {unitsLabel_});
    show(layout.convert, {convertLabel_, convertUnits_, convertEdit_});
    show(layout.spawn, {spawnLabel_, spawnUnits_, spawnAmount_, spawnAdd_, spawnRemove_});
    show(layout.target, {targetLabel_, targetGroups_, targetAmount_});
    show(layout.targetEdit, {targetEdit_});
    show(layout.percent, {percentLabel_, percentByLabel_, percentSignLabel_});
    show(layout.tech, {techLabel_, techs_, techAmount_, techEdit_});
    reCreateText_->setText(QString::fromLatin1(layout.reCreateCaption));
    reCreateText_->setEnabled(true);
}

void EditorPage::showTechPercentage(bool shown)
{
    for (QWidget* widget : {static_cast<QWidget*>(techAmount_), static_cast<QWidget*>(percentSignLabel_),
                            static_cast<QWidget*>(percentLabel_), static_cast<QWidget*>(percentByLabel_)})
        widget->setVisible(shown);
}

QListWidget* EditorPage::choiceList(ChoiceList list) const
{
    switch (list) {
    case ChoiceList::MapNames:
        return mapNames_;
    case ChoiceList::Guardians:
        return guardians_;
    case ChoiceList::AnimatedGuardians:
        return animatedGuardians_;
    case ChoiceList::SpawnUnits:
        return spawnUnits_;
    case ChoiceList::ConvertUnits:
        return convertUnits_;
    case ChoiceList::Resources:
        return resources_;
    case ChoiceList::TargetGroups:
        return targetGroups_;
    case ChoiceList::Techs:
        return techs_;
    }
    return nullptr;
}

QStringList EditorPage::entries(ChoiceList list) const
{
    return platform::qtTexts(entriesOf(choiceList(list)));
}

void EditorPage::appendEntry(ChoiceList list, const QString& entry)
{
    choiceList(list)->addItem(entry);
}

void EditorPage::replaceEntries(ChoiceList list, const QString& entry)
{
    setEntries(choiceList(list), {entry});
}

QString EditorPage::pictureName() const
{
    return pictureName_->text();
}

void EditorPage::setPictureNote(const QString& note)
{
    typeInfo_->setText(note);
}

void EditorPage::setNuggetName(const QString& name)
{
    name_->setText(name);
}

void EditorPage::focusNuggetName()
{
    name_->setFocus(Qt::OtherFocusReason);
}

void EditorPage::showPicture(const QString& pictureName)
{
    pictureName_->setText(pictureName);
    if (WaterTreasures.contains(pictureName)) {
        // A water scene fills the whole square instead of the land background.
        backImage_->setPicture(pictures_.load(pictureName));
        nuggetPicture_->hide();
        typeInfo_->setText(waterNote());
        return;
    }
    typeInfo_->clear();
    nuggetPicture_->show();
    backImage_->setPicture(pictures_.load(QStringLiteral("Back")));
    nuggetPicture_->setPicture(pictures_.load(pictureName));
    nuggetPicture_->move(centredTopLeft(backImage_->geometry(), nuggetPicture_->size()));
}

void EditorPage::setTexts(const QString& rolloverText, const QString& applyText)
{
    // A new text lays its box out anew: the same text again (a treasure shown after its save)
    // leaves the box as it is.
    for (const auto& [memo, text] : {std::pair{rolloverText_, &rolloverText}, std::pair{applyText_, &applyText}})
        if (memo->toPlainText() != *text)
            memo->setPlainText(*text);
}

void EditorPage::showRangeNotes(const QStringList& notes)
{
    rangeNotes_ = notes;
    showNotes();
}

void EditorPage::showNotes()
{
    QStringList notes = rangeNotes_;
    if (!notEditableNote_.isEmpty())
        notes.prepend(notEditableNote_);
    const QString text = notes.join(QLatin1Char('\n'));
    if (text == rangeNote_->text())
        return;
    rangeNote_->setText(text);
    rangeNote_->setToolTip(text);
    placeTextColumn(text.isEmpty() ? 0 : rangeNote_->heightForWidth(TextColumnWidth));
}

void EditorPage::enterAllMaps(const QStringList& mapNames)
{
    setEntries(mapNames_, mapNames);
    markPageEdited();
}

editing::EditorValues EditorPage::values() const
{
    editing::EditorValues result;
    result.type = layoutType_;
    result.name = name_->text().toStdString();
    result.difficulty = difficulty_->value();
    result.pictureName = pictureName_->text().toStdString();
    result.pictureChangeable = pictureEdit_->isEnabled();
    result.mapTypes = entriesOf(mapNames_);
    result.guardians = entriesOf(guardians_);
    result.fixedAnimatedGuardians = entriesOf(fixedAnimatedGuardians_, FixedMarker);
    result.animatedGuardians = entriesOf(animatedGuardians_);
    result.resources = entriesOf(resources_);
    result.resourceAmount = resourceAmount_->value();
    result.convertUnits = entriesOf(convertUnits_);
    result.convertUnitChangeable = convertEdit_->isEnabled();
    result.spawnUnits = entriesOf(spawnUnits_);
    result.spawnAmount = spawnAmount_->value();
    result.targetGroups = entriesOf(targetGroups_);
    result.targetAmount = targetAmount_->value();
    result.techs = entriesOf(techs_);
    result.techAmount = techAmount_->value();
    result.techHasPercentage = layoutType_ != model::TreasureType::GiveTech || !techAmount_->isHidden();
    result.rolloverText = rolloverText_->toPlainText().toStdString();
    result.applyText = applyText_->toPlainText().toStdString();
    result.fileAmounts = fileAmounts_;
    for (const QString& note : rangeNotes_)
        result.rangeNotes.push_back(note.toStdString());
    result.notEditableNote = notEditableNote_.toStdString();
    return result;
}

void EditorPage::setValues(const editing::EditorValues& values)
{
    if (values.type)
        layoutTypePanel(*values.type);
    else if (!values.editable())
        hideTypePanel();
    name_->setText(QString::fromStdString(values.name));
    difficulty_->setValue(values.difficulty);
    showPicture(QString::fromStdString(values.pictureName));
    pictureEdit_->setEnabled(values.pictureChangeable);
    setEntries(mapNames_, platform::qtTexts(values.mapTypes));
    if (mapNames_->count() > 0)
        mapNames_->setCurrentRow(0);
    setEntries(guardians_, platform::qtTexts(values.guardians));
    QStringList fixed = platform::qtTexts(values.fixedAnimatedGuardians);
    for (QString& entry : fixed)
        entry += FixedMarker;
    setEntries(fixedAnimatedGuardians_, fixed);
    setEntries(animatedGuardians_, platform::qtTexts(values.animatedGuardians));
    setEntries(resources_, platform::qtTexts(values.resources));
    resourceAmount_->setValue(values.resourceAmount);
    setEntries(convertUnits_, platform::qtTexts(values.convertUnits));
    convertEdit_->setEnabled(values.convertUnitChangeable);
    setEntries(spawnUnits_, platform::qtTexts(values.spawnUnits));
    spawnAmount_->setValue(values.spawnAmount);
    setEntries(targetGroups_, platform::qtTexts(values.targetGroups));
    targetAmount_->setValue(values.targetAmount);
    setEntries(techs_, platform::qtTexts(values.techs));
    techAmount_->setValue(values.techAmount);
    if (layoutType_ == model::TreasureType::GiveTech)
        showTechPercentage(values.techHasPercentage);
    setTexts(QString::fromStdString(values.rolloverText), QString::fromStdString(values.applyText));
    fileAmounts_ = values.fileAmounts;
    setTreasureEditable(values.editable());
    notEditableNote_ = QString::fromStdString(values.notEditableNote);
    showRangeNotes(platform::qtTexts(values.rangeNotes));
}

void EditorPage::setEditedFlag(bool edited)
{
    edited_ = edited;
    markEdited();
}

bool EditorPage::markEdited()
{
    for (const QPointer<QWidget>& widget : hiddenWhileEdited_)
        if (widget)
            widget->setVisible(!edited_);
    saveChanges_->setVisible(edited_);
    notSaveChanges_->setVisible(edited_);
    grid_->setEnabled(!edited_);
    controls::setTextColour(grid_, edited_ ? Grey : QColor(Qt::black));
    for (const QPointer<QWidget>& widget : disabledWhileEdited_)
        if (widget)
            widget->setEnabled(!edited_);
    useStandard_->setEnabled(!edited_);
    useTheNewNuggets_->setEnabled(!edited_);
    saveShape_->setPenColour(edited_ ? Red : DarkGreen);
    selectShape_->setPenColour(edited_ ? Red : DarkGreen);
    return true;
}

void EditorPage::hideWhileEdited(QWidget* widget)
{
    hiddenWhileEdited_.append(widget);
    widget->setVisible(!edited_);
}

void EditorPage::disableWhileEdited(QWidget* widget)
{
    disabledWhileEdited_.append(widget);
    widget->setEnabled(!edited_);
}

void EditorPage::showCountCopy(const QString& text, const QColor& colour)
{
    countCopy_->setText(text);
    controls::setTextColour(countCopy_, colour);
}

} // namespace pages
