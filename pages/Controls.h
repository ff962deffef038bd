// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemView>
#include <QRect>
#include <QString>

#include <initializer_list>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

// Creating the controls of the pages, each named so that it can be found (and followed from the
// design to the code) by its name. The pages put them into layouts; the variants with a place
// are for windows that still place their controls themselves.
namespace pages::controls {

QLabel* label(QWidget* parent, const char* name, const QString& text,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
QLabel* centredLabel(QWidget* parent, const char* name, const QString& text = {});
QPushButton* button(QWidget* parent, const char* name, const QString& text);
QListWidget* list(QWidget* parent, const char* name, QAbstractItemView::SelectionMode selection);
// Text of `colour` where it stands out enough from the background it is drawn on (the nearest
// ancestor that fills its background, else the window's); otherwise the colour lightened or
// darkened until it does, so that a dark palette keeps the text readable.
void setReadableTextColour(QWidget* widget, const QColor& colour);
QColor readableOn(const QColor& wanted, const QColor& background);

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
