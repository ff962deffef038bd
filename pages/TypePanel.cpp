#include "pages/TypePanel.h"

#include "editing/ValueRanges.h"
#include "pages/Controls.h"
#include "pages/EntryListEditor.h"
#include "pages/SpinEdit.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <initializer_list>

namespace pages {

namespace {

// The panel's controls are given in the page's coordinates; the panel starts here.
const QPoint Origin(776, 81);

QRect inPanel(const QRect& pagePlace)
{
    return pagePlace.translated(-Origin);
}

// Which controls a treasure type shows.
struct TypeLayout {
    bool resource;
    bool units;
    bool convert;
    bool spawn;
    bool target;
    bool targetEdit;
    bool percent;
    bool tech;
};

TypeLayout typeLayout(model::TreasureType type)
{
    switch (type) {
    //                                    resource units  convert spawn  target targetEdit percent tech
    case model::TreasureType::AdjustResource:
        return {true, true, false, false, false, false, false, false};
    case model::TreasureType::AdjustHP:
        return {false, false, false, false, true, true, true, false};
    case model::TreasureType::AdjustSpeed:
        return {false, false, false, false, true, false, true, false};
    case model::TreasureType::ConvertUnit:
        return {false, false, true, false, false, false, false, false};
    case model::TreasureType::SpawnUnit:
        return {false, true, false, true, false, false, false, false};
    case model::TreasureType::GiveTech:
        return {false, false, false, false, false, false, true, true};
    }
    return {};
}

void showAll(bool shown, std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets)
        widget->setVisible(shown);
}

} // namespace

QRect TypePanel::place()
{
    return {Origin, QSize(168, 237)};
}

TypePanel::TypePanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TypePanel"));
    setGeometry(place());
    createTitles();
    createLists();
    createAmounts();
    createButtons();
    // Nothing of the panel shows before a treasure is loaded.
    hideAll();
}

void TypePanel::createTitles()
{
    const QRect titlePlace = inPanel({794, 81, 150, 19});
    resourceLabel_ =
        controls::centredLabel(this, "ResourceListLabel", titlePlace, QStringLiteral("Ressource"));
    convertLabel_ = controls::centredLabel(this, "ConvertUnitListLabel", titlePlace,
                                           QStringLiteral("Einheiten (Convert)"));
    spawnLabel_ =
        controls::centredLabel(this, "SpawnUnitListLabel", titlePlace, QStringLiteral("Einheiten (Spawn)"));
    targetLabel_ =
        controls::centredLabel(this, "TargetTypeListLabel", titlePlace, QStringLiteral("Zielgruppe"));
    techLabel_ = controls::centredLabel(this, "TechListLabel", titlePlace, QStringLiteral("Techniken"));
}

void TypePanel::createLists()
{
    const QRect listPlace = inPanel({776, 101, 166, 132});
    const auto single = QAbstractItemView::SingleSelection;
    resources_ = controls::list(this, "ResourceList", listPlace, single);
    convertUnits_ = controls::list(this, "ConvertUnitList", listPlace, single);
    spawnEntries_ =
        new EntryListEditor(this, {"SpawnUnitList", "SpawnAdd", "SpawnRemove"},
                            {listPlace, inPanel({814, 288, 49, 30}), inPanel({869, 288, 49, 30})}, single);
    targetGroups_ = controls::list(this, "TargetTypeList", listPlace, single);
    techs_ = controls::list(this, "TechList", listPlace, single);
}

void TypePanel::createAmounts()
{
    const QRect amountTitlePlace = inPanel({793, 237, 150, 18});
    unitsLabel_ =
        controls::centredLabel(this, "EinheitenLabel", amountTitlePlace, QStringLiteral("Einheiten"));
    percentLabel_ = controls::centredLabel(this, "ProzentLabel", amountTitlePlace, QStringLiteral("Prozent"));
    percentByLabel_ =
        controls::label(this, "ProzentUmLabel", inPanel({777, 261, 19, 21}), QStringLiteral("um"));
    percentSignLabel_ =
        controls::label(this, "ProzentSymbolLabel", inPanel({902, 261, 16, 19}), QStringLiteral("%"));

    resourceAmount_ = amount("ResourceAmount", editing::ResourceRange, {776, 261, 167, 21});
    spawnAmount_ = amount("SpawnAmount", editing::SpawnRange, {776, 261, 167, 21});
    targetAmount_ = amount("TargetTypeAmount", editing::TargetRange, {805, 261, 91, 21});
    techAmount_ = amount("TechAmount", editing::TechRange, {805, 261, 91, 21});
}

SpinEdit* TypePanel::amount(const char* name, const editing::ValueRange& range, const QRect& pagePlace)
{
    auto* spin = new SpinEdit(this, range);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setGeometry(inPanel(pagePlace));
    return spin;
}

void TypePanel::createButtons()
{
    const QRect editPlace = inPanel({776, 288, 166, 30});
    resourceEdit_ = controls::button(this, "ResourceEdit", editPlace, QStringLiteral("Edit"));
    techEdit_ = controls::button(this, "TechEdit", editPlace, QStringLiteral("Edit"));
    convertEdit_ = controls::button(this, "ConvertEdit", editPlace, QStringLiteral("Edit"));
    targetEdit_ = controls::button(this, "TargetEdit", editPlace, QStringLiteral("Edit"));
}

void TypePanel::layOut(model::TreasureType type)
{
    const TypeLayout layout = typeLayout(type);
    showAll(layout.resource, {resourceLabel_, resources_, resourceAmount_, resourceEdit_});
    showAll(layout.units, {unitsLabel_});
    showAll(layout.convert, {convertLabel_, convertUnits_, convertEdit_});
    showAll(layout.spawn, {spawnLabel_, spawnAmount_});
    spawnEntries_->setVisible(layout.spawn);
    showAll(layout.target, {targetLabel_, targetGroups_, targetAmount_});
    showAll(layout.targetEdit, {targetEdit_});
    showAll(layout.percent, {percentLabel_, percentByLabel_, percentSignLabel_});
    showAll(layout.tech, {techLabel_, techs_, techAmount_, techEdit_});
}

void TypePanel::hideAll()
{
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->hide();
}

void TypePanel::showTechPercentage(bool shown)
{
    showAll(shown, {techAmount_, percentSignLabel_, percentLabel_, percentByLabel_});
}

QListWidget* TypePanel::spawnUnits() const
{
    return spawnEntries_->list();
}

QPushButton* TypePanel::spawnAdd() const
{
    return spawnEntries_->addButton();
}

QPushButton* TypePanel::spawnRemove() const
{
    return spawnEntries_->removeButton();
}

QString TypePanel::textButtonCaption(model::TreasureType type)
{
    // A technology's texts come from its own pool: the button goes back to the standard pair.
    return type == model::TreasureType::GiveTech ? QStringLiteral("Standard") : QStringLiteral("neuer Text");
}

} // namespace pages
