// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/SpinEdit.h"

#include "model/GermanNumber.h"
#include "pages/UserFocus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace pages {

namespace {

// Qt's own paths (its default correction of a text, its size hints) then read and write German
// too; the group separator would otherwise be taken for the decimal comma of a C locale.
QLocale germanNumbers()
{
    QLocale locale(QLocale::German, QLocale::Germany);
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

bool isStepKey(int key, bool& up)
{
    up = key == Qt::Key_Up || key == Qt::Key_PageUp;
    return up || key == Qt::Key_Down || key == Qt::Key_PageDown;
}

} // namespace

SpinEdit::SpinEdit(QWidget* parent, const Range& range) : QDoubleSpinBox(parent)
{
    useGermanLocale();
    setDecimals(range.decimals);
    setRange(range.minimum, range.maximum);
    setSingleStep(range.step);
    setValue(range.start);
    setKeyboardTracking(false);
    setAccelerated(false);
    // Typing, pasting and deleting are refused; the buttons still step (they set the text).
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
    // Whoever writes the field last, it shows the German form.
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::showGermanText);
    showGermanText();
}

void SpinEdit::useGermanLocale()
{
    const QLocale german = germanNumbers();
    if (locale() != german)
        setLocale(german);
    if (lineEdit() && lineEdit()->locale() != german)
        lineEdit()->setLocale(german);
}

QString SpinEdit::textFromValue(double value) const
{
    return QString::fromStdString(model::FormatGermanFixed(value, decimals()));
}

double SpinEdit::valueFromText(const QString& text) const
{
    const auto number = model::ParseGermanNumber(text.toStdString());
    return number ? *number : value();
}

QValidator::State SpinEdit::validate(QString& text, int&) const
{
    return model::ParseGermanNumber(text.toStdString()) ? QValidator::Acceptable : QValidator::Invalid;
}

void SpinEdit::fixup(QString& input) const
{
    // Qt's own correction would drop the locale's group separator, in a C locale the comma.
    const auto number = model::ParseGermanNumber(input.toStdString());
    input = textFromValue(number ? *number : value());
}

void SpinEdit::stepBy(int steps)
{
    QDoubleSpinBox::stepBy(steps);
    showGermanText();
    emit buttonClicked();
}

void SpinEdit::showGermanText()
{
    QLineEdit* field = lineEdit();
    const QString german = textFromValue(value());
    if (!field || field->text() == german)
        return;
    const bool selected = field->hasSelectedText() && field->selectedText() == field->text();
    {
        const QSignalBlocker quiet(field);
        field->setText(german);
    }
    if (selected)
        field->selectAll();
    field->update();
}

bool SpinEdit::event(QEvent* event)
{
    const bool result = QDoubleSpinBox::event(event);
    if (event->type() == QEvent::LocaleChange) {
        useGermanLocale();
        showGermanText();
    }
    return result;
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        emit clicked();
    return QDoubleSpinBox::eventFilter(watched, event);
}

void SpinEdit::focusInEvent(QFocusEvent* event)
{
    QDoubleSpinBox::focusInEvent(event);
    showGermanText();
    if (isUserFocusReason(event->reason()))
        emit entered();
}

void SpinEdit::focusOutEvent(QFocusEvent* event)
{
    QDoubleSpinBox::focusOutEvent(event);
    showGermanText();
}

// At an end of the range Qt ignores the press; the press still counts as the player's click.
void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    bool up = false;
    const bool refused = isStepKey(event->key(), up) && !event->isAutoRepeat() && stepRefused(up);
    QDoubleSpinBox::keyPressEvent(event);
    if (refused)
        emit buttonClicked();
}

void SpinEdit::mousePressEvent(QMouseEvent* event)
{
    const int button = event->button() == Qt::LeftButton ? buttonAt(event->position().toPoint()) : 0;
    const bool refused = button != 0 && stepRefused(button > 0);
    QDoubleSpinBox::mousePressEvent(event);
    if (refused)
        emit buttonClicked();
}

bool SpinEdit::stepRefused(bool up) const
{
    if (isReadOnly() || !isEnabled())
        return false;
    return !(stepEnabled() & (up ? StepUpEnabled : StepDownEnabled));
}

int SpinEdit::buttonAt(const QPoint& point) const
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    switch (style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, point, this)) {
    case QStyle::SC_SpinBoxUp:
        return 1;
    case QStyle::SC_SpinBoxDown:
        return -1;
    default:
        return 0;
    }
}

} // namespace pages
