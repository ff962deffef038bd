// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DialogButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace dialogs {

DialogButton::DialogButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

QFont DialogButton::captionFont() const
{
    QFont caption = font();
    caption.setBold(isDefault());
    return caption;
}

int DialogButton::boldExtraWidth() const
{
    QFont bold = font();
    bold.setBold(true);
    QString caption = text();
    caption.remove(QLatin1Char('&'));
    return std::max(0,
                    QFontMetrics(bold).horizontalAdvance(caption) - fontMetrics().horizontalAdvance(caption));
}

QSize DialogButton::sizeHint() const
{
    return QPushButton::sizeHint() + QSize(boldExtraWidth(), 0);
}

QSize DialogButton::minimumSizeHint() const
{
    return QPushButton::minimumSizeHint() + QSize(boldExtraWidth(), 0);
}

QStyleOptionButton DialogButton::paintOption() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.features &= ~QStyleOptionButton::DefaultButton;
    option.fontMetrics = QFontMetrics(captionFont());
    return option;
}

void DialogButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setFont(captionFont());
    painter.drawControl(QStyle::CE_PushButton, paintOption());
}

} // namespace dialogs
