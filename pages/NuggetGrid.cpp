// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/NuggetGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace pages {

namespace {

constexpr int ColumnWidths[] = {80, 0, 120, 0};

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

NuggetGrid::NuggetGrid(QWidget* parent) : QTableView(parent), model_(new TreasureListModel(this))
{
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    setColumnLayout();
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
    // Long names end in "…" in their cell; the tooltip has them whole.
    setTextElideMode(Qt::ElideRight);
    // The pages give the grid its share of their room, whatever its rows would ask for.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    clearRows();

    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& index) { emit rowClicked(index.row()); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (!refilling_ && current.isValid() && current.row() != previous.row())
                    emit selectedRowChanged(current.row());
            });
}

void NuggetGrid::setColumnLayout()
{
    for (int column = 0; column < TreasureListModel::ColumnCount; ++column)
        setColumnWidth(column, ColumnWidths[column]);
    setColumnHidden(NuggetUnitColumn, true);
    setColumnHidden(KeyColumn, true);
    fitColumns();
}

void NuggetGrid::fitColumns()
{
    const QFontMetrics metrics(font());
    verticalHeader()->setDefaultSectionSize(std::max(RowHeight, metrics.height() + 2));
    // The longest type the grids show, with a cell's margins.
    const int typeWidth =
        std::max(ColumnWidths[TypeColumn], metrics.horizontalAdvance(QStringLiteral("AdjustResource")) + 12);
    const int room = std::max(0, width() - minimumWidth());
    const int nameWidth = std::max(ColumnWidths[NameColumn],
                                   ColumnWidths[NameColumn] + room - (typeWidth - ColumnWidths[TypeColumn]));
    setColumnWidth(NameColumn, nameWidth);
    setColumnWidth(TypeColumn, typeWidth);
}

void NuggetGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

void NuggetGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitColumns();
}

void NuggetGrid::setRows(std::vector<model::NuggetRow> rows)
{
    const int previous = selectedRow();
    refilling_ = true;
    model_->setTreasures(std::move(rows));
    // Like the grids the users know, a grid always has a selected row; the first one to begin.
    const int kept = previous >= 0 && previous < rowCount() ? previous : 0;
    selectionModel()->setCurrentIndex(model_->index(kept, NameColumn),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    refilling_ = false;
}

void NuggetGrid::setRow(int index, const model::NuggetRow& row)
{
    model_->setTreasure(index, row);
}

void NuggetGrid::clearRows()
{
    setRows({});
}

QString NuggetGrid::cell(int index, int column) const
{
    return model_->data(model_->index(index, column)).toString();
}

QRect NuggetGrid::rowRect(int index) const
{
    return visualRect(model_->index(index, NameColumn));
}

int NuggetGrid::selectedRow() const
{
    const QModelIndex current = selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void NuggetGrid::chooseRow(int index)
{
    if (index >= 0 && index < rowCount())
        selectionModel()->setCurrentIndex(model_->index(index, NameColumn),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void NuggetGrid::keyPressEvent(QKeyEvent* event)
{
    const int before = selectedRow();
    QTableView::keyPressEvent(event);
    if (selectedRow() != before && selectedRow() >= 0)
        emit rowClicked(selectedRow());
}

} // namespace pages
