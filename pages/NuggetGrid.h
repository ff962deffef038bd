// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/NuggetListDocument.h"
#include "pages/TreasureListModel.h"

#include <QTableView>

#include <vector>

namespace pages {

// The treasure grids of both pages, a view of their own TreasureListModel: four columns (name,
// nugget unit, type, key) of widths 80, 0, 120 and 0, the nugget unit and the key hidden, whole
// rows selected one at a time, 18 px rows. An empty list shows one blank row.
class NuggetGrid : public QTableView {
    Q_OBJECT
public:
    using Column = TreasureListModel::Column;
    static constexpr Column NameColumn = TreasureListModel::NameColumn;
    static constexpr Column NuggetUnitColumn = TreasureListModel::NuggetUnitColumn;
    static constexpr Column TypeColumn = TreasureListModel::TypeColumn;
    static constexpr Column KeyColumn = TreasureListModel::KeyColumn;
    static constexpr int RowHeight = 18;

    explicit NuggetGrid(QWidget* parent);

    static QString notEditableMark() { return TreasureListModel::notEditableMark(); }

    // Replaces every row without raising a selection. The selected row keeps its index where it
    // still exists, else the first row is selected.
    void setRows(std::vector<model::NuggetRow> rows);
    // Replaces one row (that exists) without raising a selection.
    void setRow(int index, const model::NuggetRow& row);
    // No treasures: one blank row.
    void clearRows();
    model::NuggetRow row(int index) const { return model_->treasure(index); }
    // The text a cell shows.
    QString cell(int index, int column) const;
    int rowCount() const { return model_->rowCount(); }
    int columnCount() const { return model_->columnCount(); }
    // Where a row's name cell is drawn, in the viewport's coordinates.
    QRect rowRect(int index) const;

    // -1 when no row is selected.
    int selectedRow() const;
    model::NuggetRow selectedRowData() const { return row(selectedRow()); }
    // Selects a row as the program; raises selectedRowChanged when it differs from the last one.
    void chooseRow(int index);

    bool isEmptyList() const { return model_->treasureCount() == 0; }
    int nuggetCount() const { return model_->treasureCount(); }

signals:
    // The user picked a row with the mouse or the keyboard (also the row already selected).
    void rowClicked(int row);
    // The selected row changed, by the user or by the program.
    void selectedRowChanged(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setColumnLayout();
    // The usual column widths and row height, larger where the font needs it; a grid wider than
    // its least width gives the room to the names.
    void fitColumns();

    TreasureListModel* model_ = nullptr;
    // Set while the rows are replaced: the model's reset moves no selection the pages see.
    bool refilling_ = false;
};

} // namespace pages
