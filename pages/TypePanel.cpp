// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/TypePanel.h"

#include "editing/ValueRanges.h"
#include "pages/Controls.h"
#include "pages/EntryListEditor.h"
#include "pages/SpinEdit.h"
#include "pages/UsualSize.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <initializer_list>

namespace pages {

namespace {

// The rows of the panel: the alternatives of the types share a row and show one at a time.
enum Row { TitleRow = 0, ListRow = 2, AmountTitleRow = 4, AmountRow = 6, ButtonRow = 8 };

// Which controls a treasure type shows.
struct TypeLayout {
    // Each flag stands for a group of controls that layOut shows or hides together. This one
    // covers the resource title, list, amount and edit button.
    bool resource;
    // Only the "Einheiten" title over the amount row. Both the resource and the spawn layout set
    // it, because both amounts sit under that title.
    bool units;
    bool convert;
    bool spawn;
    bool target;
    // This is kept apart from target because AdjustSpeed shows the target list and amount without
    // the target edit button.
    bool targetEdit;
    // These are the "Prozent" title and the "um" and "%" labels around the amount. They belong to
    // both the target and the technology layouts.
    bool percent;
    bool tech;
};

// Returns one row per type, read column by column against the header below. A value outside the
// six cases reaches the final return, where every flag is false and the panel shows nothing.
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
        // The percentage shows here together with the technology's amount; showTechPercentage can
        // hide it again afterwards.
        return {false, false, false, false, false, false, true, true};
    }
    return {};
}

// Gives every listed widget the same visibility.
void showAll(bool shown, std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets)
        widget->setVisible(shown);
}

} // namespace

TypePanel::TypePanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TypePanel"));
    createTitles();
    createLists();
    createAmounts();
    createButtons();
    // This must run last, since it places every control that the create steps made and reads each
    // of their pointers.
    arrange();
    // Nothing of the panel shows before a treasure is loaded.
    hideAll();
}

void TypePanel::createTitles()
{
    resourceLabel_ = controls::centredLabel(this, "ResourceListLabel", QStringLiteral("Ressource"));
    convertLabel_ =
        controls::centredLabel(this, "ConvertUnitListLabel", QStringLiteral("Einheiten (Convert)"));
    spawnLabel_ = controls::centredLabel(this, "SpawnUnitListLabel", QStringLiteral("Einheiten (Spawn)"));
    targetLabel_ = controls::centredLabel(this, "TargetTypeListLabel", QStringLiteral("Zielgruppe"));
    techLabel_ = controls::centredLabel(this, "TechListLabel", QStringLiteral("Techniken"));
}

void TypePanel::createLists()
{
    const auto single = QAbstractItemView::SingleSelection;
    resources_ = controls::list(this, "ResourceList", single);
    convertUnits_ = controls::list(this, "ConvertUnitList", single);
    // The spawn list is made by the list editor together with its add and remove buttons. arrange
    // places the list and the buttons in different rows.
    spawnEntries_ = new EntryListEditor(this, {"SpawnUnitList", "SpawnAdd", "SpawnRemove"}, single);
    targetGroups_ = controls::list(this, "TargetTypeList", single);
    techs_ = controls::list(this, "TechList", single);
}

void TypePanel::createAmounts()
{
    unitsLabel_ = controls::centredLabel(this, "EinheitenLabel", QStringLiteral("Einheiten"));
    percentLabel_ = controls::centredLabel(this, "ProzentLabel", QStringLiteral("Prozent"));
    percentByLabel_ = controls::label(this, "ProzentUmLabel", QStringLiteral("um"));
    percentSignLabel_ = controls::label(this, "ProzentSymbolLabel", QStringLiteral("%"));

    // The amounts under "Einheiten" fill their cell at 167. The target and technology amounts are
    // 91, because they share their row with "um" and "%".
    resourceAmount_ = amount("ResourceAmount", editing::ResourceRange, 167);
    spawnAmount_ = amount("SpawnAmount", editing::SpawnRange, 167);
    targetAmount_ = amount("TargetTypeAmount", editing::TargetRange, 91);
    techAmount_ = amount("TechAmount", editing::TechRange, 91);
}

// Makes a SpinEdit bounded by the range and named so it can be found. Its height of 21 matches the
// amount row's minimum height.
SpinEdit* TypePanel::amount(const char* name, const editing::ValueRange& range, int width)
{
    auto* spin = new SpinEdit(this, range);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setMinimumSize(width, 21);
    return spin;
}

void TypePanel::createButtons()
{
    // One of the four shows at a time: they share their shortcut.
    resourceEdit_ = controls::button(this, "ResourceEdit", QStringLiteral("&Edit"));
    techEdit_ = controls::button(this, "TechEdit", QStringLiteral("&Edit"));
    convertEdit_ = controls::button(this, "ConvertEdit", QStringLiteral("&Edit"));
    targetEdit_ = controls::button(this, "TargetEdit", QStringLiteral("&Edit"));
    // Each button stays at least 166 by 30 and wide enough for its caption in the current font.
    for (QPushButton* edit : {resourceEdit_, techEdit_, convertEdit_, targetEdit_})
        UsualSize::keep(edit, {166, 30});
}

// The alternatives of the types lie in the same cells; only those of the type laid out show, so
// each row keeps its height whatever shows in it.
void TypePanel::arrange()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The odd rows are the gaps between the named rows, as pairs of row and height. The grid's
    // spacing is 0, so these heights alone separate the rows.
    const int gaps[][2] = {{1, 1}, {3, 4}, {5, 6}, {7, 6}};
    for (const auto& [row, height] : gaps)
        grid->setRowMinimumHeight(row, height);
    grid->setRowMinimumHeight(TitleRow, 19);
    grid->setRowMinimumHeight(AmountTitleRow, 18);
    grid->setRowMinimumHeight(AmountRow, 21);
    grid->setRowMinimumHeight(ButtonRow, 30);
    // Only the list row stretches, so any height beyond the minimums goes to the lists.
    grid->setRowStretch(ListRow, 1);

    for (QLabel* title : {resourceLabel_, convertLabel_, spawnLabel_, targetLabel_, techLabel_})
        grid->addWidget(title, TitleRow, 0);
    for (QListWidget* list : {resources_, convertUnits_, spawnEntries_->list(), targetGroups_, techs_}) {
        list->setMinimumSize(166, 40);
        grid->addWidget(list, ListRow, 0);
    }
    for (QLabel* title : {unitsLabel_, percentLabel_})
        grid->addWidget(title, AmountTitleRow, 0);
    for (SpinEdit* spin : {resourceAmount_, spawnAmount_})
        grid->addWidget(spin, AmountRow, 0);
    // The percentage row reads "um", the amount, then "%". The target and technology amounts share
    // it, and no layout shows both.
    auto* percent = new QHBoxLayout;
    percent->setContentsMargins(1, 0, 0, 0);
    percent->setSpacing(0);
    percent->addWidget(percentByLabel_);
    percent->addSpacing(9);
    percent->addWidget(targetAmount_);
    percent->addWidget(techAmount_);
    percent->addSpacing(6);
    percent->addWidget(percentSignLabel_);
    percent->addStretch();
    grid->addLayout(percent, AmountRow, 0);
    for (QPushButton* edit : {resourceEdit_, techEdit_, convertEdit_, targetEdit_})
        grid->addWidget(edit, ButtonRow, 0);
    // The spawn list's add and remove buttons stay centred in the button row whatever its width.
    auto* spawnButtons = new QHBoxLayout;
    spawnButtons->setSpacing(6);
    spawnButtons->addStretch();
    spawnButtons->addWidget(spawnEntries_->addButton());
    spawnButtons->addWidget(spawnEntries_->removeButton());
    spawnButtons->addStretch();
    grid->addLayout(spawnButtons, ButtonRow, 0);
}

void TypePanel::layOut(model::TreasureType type)
{
    // This only changes visibility: list contents and amounts stay as they were.
    const TypeLayout layout = typeLayout(type);
    showAll(layout.resource, {resourceLabel_, resources_, resourceAmount_, resourceEdit_});
    showAll(layout.units, {unitsLabel_});
    showAll(layout.convert, {convertLabel_, convertUnits_, convertEdit_});
    showAll(layout.spawn, {spawnLabel_, spawnAmount_});
    // The spawn list and its buttons are shown through the editor rather than through showAll.
    spawnEntries_->setVisible(layout.spawn);
    showAll(layout.target, {targetLabel_, targetGroups_, targetAmount_});
    showAll(layout.targetEdit, {targetEdit_});
    showAll(layout.percent, {percentLabel_, percentByLabel_, percentSignLabel_});
    showAll(layout.tech, {techLabel_, techs_, techAmount_, techEdit_});
}

void TypePanel::hideAll()
{
    // Hides every widget whose parent is the panel itself. layOut shows them again type by type.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->hide();
}

void TypePanel::showTechPercentage(bool shown)
{
    // This touches the amount and its three labels but not the technology list or its edit button.
    // After layOut(GiveTech), passing false leaves the list and button showing.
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
    // Both with the same shortcut: the button has one of the two captions at a time.
    return type == model::TreasureType::GiveTech ? QStringLiteral("S&tandard")
                                                 : QStringLiteral("neuer &Text");
}

} // namespace pages
