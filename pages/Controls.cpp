#include "pages/Controls.h"

#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

namespace pages::controls {

QLabel* label(QWidget* parent, const char* name, const QRect& place, const QString& text,
              Qt::Alignment alignment)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setGeometry(place);
    result->setAlignment(alignment);
    return result;
}

QLabel* centredLabel(QWidget* parent, const char* name, const QRect& place, const QString& text)
{
    return label(parent, name, place, text, Qt::AlignCenter);
}

QPushButton* button(QWidget* parent, const char* name, const QRect& place, const QString& text)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setGeometry(place);
    // Enter presses the button that has the focus, as Space does.
    result->setAutoDefault(true);
    return result;
}

QListWidget* list(QWidget* parent, const char* name, const QRect& place,
                  QAbstractItemView::SelectionMode selection)
{
    auto* result = new QListWidget(parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setGeometry(place);
    result->setSelectionMode(selection);
    result->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return result;
}

void chainTabOrder(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

QColor textColour(const QWidget* widget)
{
    return widget->palette().color(QPalette::WindowText);
}

} // namespace pages::controls
