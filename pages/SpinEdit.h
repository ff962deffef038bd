// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/ValueRanges.h"

#include <QDoubleSpinBox>

namespace pages {

// A number changed only by its up and down buttons (or the arrow keys), by its step; typed
// characters are refused. Shown in the German format (decimal comma) whatever the system locale,
// at every moment: every way Qt has of writing the field's text (a step, a held button's
// repetition, the focus leaving or coming back, a correction of the text, a locale change) ends
// in the German form. A value set from outside its range is clamped into it.
class SpinEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    using Range = editing::ValueRange;

    SpinEdit(QWidget* parent, const Range& range);

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& position) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

signals:
    // A press of a button or an arrow key, also at the end of the range where nothing steps.
    void buttonClicked();
    // A mouse click into the number field.
    void clicked();
    // The user moved the focus into the field (not focus handed back by a closing window).
    void entered();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void useGermanLocale();
    // Puts the German text of the value into the field where anything else stands there.
    void showGermanText();
    // Whether a step up (or down) is refused because the value stands at that end of the range.
    bool stepRefused(bool up) const;
    // The button under a point of the widget: 1 up, -1 down, 0 neither.
    int buttonAt(const QPoint& point) const;
};

} // namespace pages
