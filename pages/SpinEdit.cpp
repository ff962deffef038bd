#include "pages/SpinEdit.h"

#include "model/GermanNumber.h"
#include "pages/UserFocus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace pages {

SpinEdit::SpinEdit(QWidget* parent, const Range& range) : QDoubleSpinBox(parent)
{
    setDecimals(range.decimals);
    setRange(range.minimum, range.maximum);
    setSingleStep(range.step);
    setValue(range.start);
    setKeyboardTracking(false);
    setAccelerated(false);
    // Typing, pasting and deleting are refused; the buttons still step (they set the text).
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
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

void SpinEdit::stepBy(int steps)
{
    QDoubleSpinBox::stepBy(steps);
    emit buttonClicked();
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
    if (isUserFocusReason(event->reason()))
        emit entered();
}

} // namespace pages
