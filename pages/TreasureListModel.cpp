// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/TreasureListModel.h"

#include "editing/NuggetLoader.h"
#include "platform/gui/QtText.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace pages {

TreasureListModel::TreasureListModel(QObject* parent) : QAbstractTableModel(parent) {}

QString TreasureListModel::notEditableMark()
{
    return QStringLiteral("nicht bearbeitbar");
}

void TreasureListModel::setTreasures(std::vector<model::NuggetRow> treasures)
{
    beginResetModel();
    treasures_ = std::move(treasures);
    endResetModel();
}

void TreasureListModel::setTreasure(int row, model::NuggetRow treasure)
{
    if (row < 0 || row >= treasureCount())
        return;
    treasures_[static_cast<std::size_t>(row)] = std::move(treasure);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

model::NuggetRow TreasureListModel::treasure(int row) const
{
    if (row < 0 || row >= treasureCount())
        return {};
    return treasures_[static_cast<std::size_t>(row)];
}

int TreasureListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(1, treasureCount());
}

int TreasureListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// A treasure the editor cannot edit (no type it knows) is drawn in italics and dimmed, its type
// cell says so, and a tooltip says why.
bool TreasureListModel::marked(const model::NuggetRow& treasure)
{
    return !treasure.key.empty() && !treasure.editable();
}

QVariant TreasureListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const model::NuggetRow shown = treasure(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return displayed(shown, index.column());
    case Qt::FontRole:
        if (marked(shown)) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        return {};
    case Qt::ForegroundRole:
        return marked(shown) ? QVariant(QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text))
                             : QVariant();
    case Qt::ToolTipRole:
        return toolTip(shown);
    default:
        return {};
    }
}

// The whole name (a cell may cut it), and why a treasure cannot be edited.
QVariant TreasureListModel::toolTip(const model::NuggetRow& treasure)
{
    QString tip = platform::qtText(treasure.name);
    if (marked(treasure))
        tip += QStringLiteral("\n") +
               platform::qtText(editing::NuggetLoader::NotEditableNote(treasure.typeText));
    return tip.isEmpty() ? QVariant() : QVariant(tip);
}

QVariant TreasureListModel::displayed(const model::NuggetRow& treasure, int column) const
{
    switch (column) {
    case NameColumn:
        return platform::qtText(treasure.name);
    case NuggetUnitColumn:
        return platform::qtText(treasure.nuggetUnit);
    case TypeColumn:
        return marked(treasure) ? notEditableMark() : platform::qtText(treasure.typeText);
    case KeyColumn:
        return platform::qtText(treasure.key);
    default:
        return {};
    }
}

} // namespace pages
