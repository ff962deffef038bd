// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/NuggetListDocument.h"

#include <QAbstractTableModel>

#include <vector>

namespace pages {

// The treasures of a list (or a catalogue) as the page grids show them: name, nugget unit, type
// and key, one typed row per treasure as the file was read. An empty list has no treasures; the
// model then shows one blank row, as the grids always have a row to select.
class TreasureListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn = 0, NuggetUnitColumn = 1, TypeColumn = 2, KeyColumn = 3, ColumnCount = 4 };

    explicit TreasureListModel(QObject* parent = nullptr);

    // What the type cell shows of a treasure that cannot be edited.
    static QString notEditableMark();

    void setTreasures(std::vector<model::NuggetRow> treasures);
    // Replaces the treasure of one row (that exists).
    void setTreasure(int row, model::NuggetRow treasure);
    int treasureCount() const { return static_cast<int>(treasures_.size()); }
    // The treasure of a row; an empty row (no key) for the blank row and for rows outside the list.
    model::NuggetRow treasure(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QVariant displayed(const model::NuggetRow& treasure, int column) const;
    static bool marked(const model::NuggetRow& treasure);
    static QVariant toolTip(const model::NuggetRow& treasure);

    std::vector<model::NuggetRow> treasures_;
};

} // namespace pages
