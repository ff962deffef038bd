#pragma once

#include <QAbstractItemView>
#include <QRect>
#include <QString>

#include <initializer_list>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

// Creating the controls of the pages at their fixed places, each named so that it can be found
// (and followed from the design to the code) by its name.
namespace pages::controls {

// A label of fixed size (it never sizes itself to its text).
QLabel* label(QWidget* parent, const char* name, const QRect& place, const QString& text,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
QLabel* centredLabel(QWidget* parent, const char* name, const QRect& place, const QString& text = {});
QPushButton* button(QWidget* parent, const char* name, const QRect& place, const QString& text);
QListWidget* list(QWidget* parent, const char* name, const QRect& place,
                  QAbstractItemView::SelectionMode selection);
void setTextColour(QWidget* widget, const QColor& colour);
// Tab visits `widgets` in this order (reading order), hidden or disabled ones passed over.
void chainTabOrder(std::initializer_list<QWidget*> widgets);
QColor textColour(const QWidget* widget);

} // namespace pages::controls
