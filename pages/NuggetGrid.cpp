#include "pages/NuggetGrid.h"

#include "editing/NuggetLoader.h"
#include "platform/gui/QtText.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace pages {

namespace {

constexpr int ColumnWidths[] = {80, 0, 120, 0};
constexpr int SecRole = Qt::UserRole + 1;
// The type as the list has it, where the type cell shows the mark of a treasure that cannot be
// edited instead.
constexpr int ListTypeRole = Qt::UserRole + 2;

// The grids draw only horizontal lines between their rows.
class RowLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(192, 192, 192));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

NuggetGrid::NuggetGrid(QWidget* parent) : QTableWidget(parent)
{
    setColumnCount(4);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    for (int column = 0; column < 4; ++column)
        setColumnWidth(column, ColumnWidths[column]);
    setColumnHidden(NuggetUnitColumn, true);
    setColumnHidden(KeyColumn, true);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    setShowGrid(false);
    setItemDelegate(new RowLineDelegate(this));
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabKeyNavigation(false);
    clearRows();

    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { emit rowClicked(row); });
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (row >= 0 && row != previousRow)
                    emit selectedRowChanged(row);
            });
}

void NuggetGrid::setRows(const std::vector<editing::GridRow>& rows)
{
    const int previous = currentRow();
    // The grid never shrinks below one row, so the current row of an empty list is kept without
    // raising a selection.
    const QSignalBlocker blocker(this);
    setRowCount(std::max<int>(1, static_cast<int>(rows.size())));
    for (int index = 0; index < rowCount(); ++index) {
        const editing::GridRow blank;
        fillRow(index, index < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(index)] : blank);
    }
    // Like the grids the users know, a grid always has a selected row; the first one to begin.
    setCurrentCell(previous >= 0 && previous < rowCount() ? previous : 0, NameColumn);
}

void NuggetGrid::setRow(int index, const editing::GridRow& row)
{
    if (index < 0 || index >= rowCount())
        return;
    const QSignalBlocker blocker(this);
    fillRow(index, row);
}

void NuggetGrid::fillRow(int index, const editing::GridRow& row)
{
    setCell(index, NameColumn, row.name);
    setCell(index, NuggetUnitColumn, row.nuggetUnit);
    setCell(index, TypeColumn, row.type);
    setCell(index, KeyColumn, row.key);
    item(index, KeyColumn)->setData(SecRole, platform::qtText(row.sec));
    markRow(index, row);
}

void NuggetGrid::clearRows()
{
    setRows({});
}

void NuggetGrid::setCell(int index, int column, const std::string& text)
{
    QTableWidgetItem* cellItem = item(index, column);
    if (!cellItem) {
        cellItem = new QTableWidgetItem;
        setItem(index, column, cellItem);
    }
    cellItem->setText(platform::qtText(text));
}

QString NuggetGrid::notEditableMark()
{
    return QStringLiteral("nicht bearbeitbar");
}

// Items are reused from one filling to the next: a row that can be edited loses an earlier mark.
void NuggetGrid::markRow(int index, const editing::GridRow& source)
{
    const bool marked = !source.key.empty() && !source.editable();
    QTableWidgetItem* typeItem = item(index, TypeColumn);
    typeItem->setData(ListTypeRole, marked ? QVariant(platform::qtText(source.type)) : QVariant());
    if (marked)
        typeItem->setText(notEditableMark());
    QFont italic = font();
    italic.setItalic(true);
    const QString why =
        marked ? platform::qtText(editing::NuggetLoader::NotEditableNote(source.type, source.type))
               : QString();
    for (int column = 0; column < columnCount(); ++column) {
        QTableWidgetItem* cellItem = item(index, column);
        cellItem->setData(Qt::FontRole, marked ? QVariant(italic) : QVariant());
        cellItem->setData(Qt::ForegroundRole,
                          marked ? QVariant(palette().brush(QPalette::Disabled, QPalette::Text))
                                 : QVariant());
        cellItem->setToolTip(why);
    }
}

QString NuggetGrid::cell(int index, int column) const
{
    const QTableWidgetItem* cellItem = item(index, column);
    return cellItem ? cellItem->text() : QString();
}

editing::GridRow NuggetGrid::row(int index) const
{
    editing::GridRow result;
    if (index < 0 || index >= rowCount())
        return result;
    result.name = cell(index, NameColumn).toStdString();
    result.nuggetUnit = cell(index, NuggetUnitColumn).toStdString();
    result.type = cell(index, TypeColumn).toStdString();
    if (const QTableWidgetItem* typeItem = item(index, TypeColumn);
        typeItem && typeItem->data(ListTypeRole).isValid())
        result.type = typeItem->data(ListTypeRole).toString().toStdString();
    result.key = cell(index, KeyColumn).toStdString();
    if (const QTableWidgetItem* keyItem = item(index, KeyColumn))
        result.sec = keyItem->data(SecRole).toString().toStdString();
    return result;
}

editing::GridRow NuggetGrid::selectedRowData() const
{
    return row(selectedRow());
}

void NuggetGrid::chooseRow(int index)
{
    if (index >= 0 && index < rowCount())
        setCurrentCell(index, NameColumn);
}

bool NuggetGrid::isEmptyList() const
{
    return rowCount() == 0 || cell(0, NameColumn).isEmpty();
}

int NuggetGrid::nuggetCount() const
{
    return isEmptyList() ? 0 : rowCount();
}

void NuggetGrid::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QTableWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0)
        emit rowClicked(currentRow());
}

} // namespace pages
