#include "dialogs/WrappingButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace dialogs {

namespace {

constexpr int CaptionMargin = 4;

} // namespace

WrappingButton::WrappingButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void WrappingButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect captionPlace = rect().adjusted(CaptionMargin, CaptionMargin, -CaptionMargin, -CaptionMargin);
    painter.drawItemText(captionPlace, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), text(),
                         QPalette::ButtonText);
}

} // namespace dialogs
