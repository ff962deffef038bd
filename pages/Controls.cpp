// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/Controls.h"

#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace pages::controls {

// Builds a label at a fixed place. Unlike the layout variant, it sets no size policy, so the given
// rectangle alone decides its size.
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

// Layout variant: no geometry is set, because the parent's layout places the label.
QLabel* label(QWidget* parent, const char* name, const QString& text, Qt::Alignment alignment)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setAlignment(alignment);
    // Never smaller than its text: a larger font makes the page larger instead of cutting it.
    result->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    return result;
}

QLabel* centredLabel(QWidget* parent, const char* name, const QString& text)
{
    return label(parent, name, text, Qt::AlignCenter);
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    // Enter presses the button that has the focus, as Space does.
    result->setAutoDefault(true);
    // Never narrower than its caption.
    result->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return result;
}

QListWidget* list(QWidget* parent, const char* name, QAbstractItemView::SelectionMode selection)
{
    auto* result = new QListWidget(parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setSelectionMode(selection);
    result->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The lists share the room of their row by the layout's stretch, not by their contents.
    result->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return result;
}

namespace {

// Turns a 0–255 channel into its linear share from 0 to 1. Dark values scale linearly and the rest
// follow a power curve, so 0 gives 0 and 255 gives 1.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance from 0 (black) to 1 (white), with green weighted most. Pure red (255, 0, 0)
// gives 0.2126.
double luminance(const QColor& colour)
{
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

// Ratio from 1 (equal luminance) to 21. Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and the
// order of the arguments does not matter.
double contrast(const QColor& first, const QColor& second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The colour a widget's text is drawn on: the nearest filled background above it.
QColor backgroundBehind(const QWidget* widget)
{
    // Starts with the widget itself and stops at the first widget that paints its own background
    // or is a top-level window.
    for (const QWidget* current = widget; current; current = current->parentWidget())
        if (current->autoFillBackground() || current->isWindow())
            return current->palette().color(current->backgroundRole());
    return widget->palette().color(QPalette::Window);
}

} // namespace

QColor readableOn(const QColor& wanted, const QColor& background)
{
    // The WCAG minimum for normal text.
    constexpr double Enough = 4.5;
    // Light backgrounds push the colour towards black, dark ones towards white. Either end alone
    // reaches 4.5: black on a luminance above 0.18 gives more than 0.23 / 0.05 = 4.6, and white on
    // at most 0.18 gives at least 1.05 / 0.23 ≈ 4.57.
    const QColor towards = luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    QColor colour = wanted;
    // Takes up to 20 steps of 5 %, each mixing afresh from the wanted colour, and stops at the
    // first that is enough; step 20 is the end colour itself. Example: red on white starts near
    // 4.0, reaches about 4.39 after 5 % towards black and about 4.83 after 10 %, so about 90 % red
    // is returned.
    for (int step = 1; step <= 20 && contrast(colour, background) < Enough; ++step) {
        const double share = step / 20.0;
        colour = QColor::fromRgbF(wanted.redF() + (towards.redF() - wanted.redF()) * share,
                                  wanted.greenF() + (towards.greenF() - wanted.greenF()) * share,
                                  wanted.blueF() + (towards.blueF() - wanted.blueF()) * share);
    }
    return colour.toRgb();
}

void setReadableTextColour(QWidget* widget, const QColor& colour)
{
    setTextColour(widget, readableOn(colour, backgroundBehind(widget)));
}

// Links each widget to the next one; with fewer than two widgets nothing is set.
void chainTabOrder(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// Sets both roles because labels draw with WindowText while item views and text fields draw with
// Text, so one call colours either kind.
void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

// Reads only WindowText, the role labels draw with.
QColor textColour(const QWidget* widget)
{
    return widget->palette().color(QPalette::WindowText);
}

} // namespace pages::controls
