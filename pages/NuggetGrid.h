#pragma once

#include "editing/GridRow.h"

#include <QTableWidget>

#include <vector>

namespace pages {

// The treasure grids of both pages: four columns (name, nugget unit, type, key) of widths 80, 0,
// 120 and 0, the nugget unit and the key hidden, whole rows selected one at a time, 18 px rows.
// A grid always keeps at least one row: an empty list shows one blank row. A treasure the editor
// cannot edit (editing::GridRow::editable) is marked: its type cell reads "nicht bearbeitbar",
// the row is drawn in italics and dimmed, and a tooltip says why; row() gives its type as the list
// has it.
class NuggetGrid : public QTableWidget {
    Q_OBJECT
public:
    enum Column { NameColumn = 0, NuggetUnitColumn = 1, TypeColumn = 2, KeyColumn = 3 };
    static constexpr int RowHeight = 18;

    explicit NuggetGrid(QWidget* parent);

    // What the type cell (and a page's heading) shows of a treasure that cannot be edited.
    static QString notEditableMark();

    // Replaces every row without raising a selection. The selected row keeps its index where it
    // still exists, else the first row is selected.
    void setRows(const std::vector<editing::GridRow>& rows);
    // Replaces one row (that exists) without raising a selection.
    void setRow(int index, const editing::GridRow& row);
    // One blank row.
    void clearRows();
    editing::GridRow row(int index) const;
    QString cell(int index, int column) const;

    // -1 when no row is selected.
    int selectedRow() const { return currentRow(); }
    editing::GridRow selectedRowData() const;
    // Selects a row as the program; raises selectedRowChanged when it differs from the last one.
    void chooseRow(int index);

    // The list counts as empty when the first row's name is empty (or there is no row at all).
    bool isEmptyList() const;
    // Rows when the list is not empty, else 0.
    int nuggetCount() const;

signals:
    // The user picked a row with the mouse or the keyboard (also the row already selected).
    void rowClicked(int row);
    // The selected row changed, by the user or by the program.
    void selectedRowChanged(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillRow(int index, const editing::GridRow& row);
    void setCell(int index, int column, const std::string& text);
    void markRow(int index, const editing::GridRow& source);
};

} // namespace pages
