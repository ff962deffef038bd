#pragma once

#include "editing/ValueRanges.h"

#include <QDoubleSpinBox>

namespace pages {

// A number changed only by its up and down buttons (or the arrow keys), by its step; typed
// characters are refused. Shown in the German format (decimal comma) whatever the system locale.
// A value set from outside its range is clamped into it.
class SpinEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    using Range = editing::ValueRange;

    SpinEdit(QWidget* parent, const Range& range);

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& position) const override;
    void stepBy(int steps) override;

signals:
    // A step by the buttons or the arrow keys.
    void buttonClicked();
    // A mouse click into the number field.
    void clicked();
    // The user moved the focus into the field (not focus handed back by a closing window).
    void entered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace pages
