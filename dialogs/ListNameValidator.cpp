// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ListNameValidator.h"

#include "model/NameCheck.h"

#include <QLineEdit>
#include <QStringList>

#include <algorithm>

namespace dialogs {

namespace {

// The length of the stretch that `before` and `after` share at their start, and at their end
// (not overlapping it): what lies between in `after` is what was typed or pasted.
qsizetype sharedStart(const QString& before, const QString& after)
{
    const qsizetype limit = std::min(before.size(), after.size());
    qsizetype length = 0;
    while (length < limit && before[length] == after[length])
        ++length;
    return length;
}

qsizetype sharedEnd(const QString& before, const QString& after, qsizetype start)
{
    const qsizetype limit = std::min(before.size(), after.size()) - start;
    qsizetype length = 0;
    while (length < limit && before[before.size() - 1 - length] == after[after.size() - 1 - length])
        ++length;
    return length;
}

QString shown(char32_t codePoint)
{
    const QString text = QString::fromUcs4(&codePoint, 1);
    if (text.size() == 1 && !text.front().isPrint())
        return QStringLiteral("U+%1").arg(static_cast<uint>(codePoint), 4, 16, QLatin1Char('0')).toUpper();
    return text;
}

} // namespace

ListNameValidator::ListNameValidator(QLineEdit& nameBox)
    : QValidator(&nameBox), nameBox_(nameBox), known_(nameBox.text())
{
    nameBox.setValidator(this);
    connect(&nameBox, &QLineEdit::textChanged, this, [this](const QString& text) { known_ = text; });
}

QValidator::State ListNameValidator::validate(QString& input, int& position) const
{
    // The program's own text: the box counts as unmodified after setText().
    if (!nameBox_.isModified())
        return Acceptable;
    qsizetype start = sharedStart(known_, input);
    // A character of two UTF-16 units is taken whole.
    if (start > 0 && input[start - 1].isHighSurrogate())
        --start;
    qsizetype end = sharedEnd(known_, input, start);
    if (end > 0 && input[input.size() - end].isLowSurrogate())
        --end;
    const QString inserted = input.mid(start, input.size() - start - end);
    QString kept;
    QString refused;
    for (const char32_t codePoint : inserted.toUcs4()) {
        QString& into = model::IsAcceptedNameKey(codePoint) ? kept : refused;
        into += QString::fromUcs4(&codePoint, 1);
    }
    if (refused.isEmpty())
        return Acceptable;
    input = input.left(start) + kept + input.right(end);
    const qsizetype removed = inserted.size() - kept.size();
    if (position > start)
        position = static_cast<int>(std::max(start, position - removed));
    emit charactersLeftOut(refused);
    return Acceptable;
}

QString ListNameValidator::note(const QString& refused)
{
    QStringList quoted;
    for (const char32_t codePoint : refused.toUcs4()) {
        const QString each = QStringLiteral("»") + shown(codePoint) + QStringLiteral("«");
        if (!quoted.contains(each))
            quoted << each;
    }
    if (quoted.isEmpty())
        return {};
    QString which = quoted.back();
    if (quoted.size() > 1)
        which = quoted.mid(0, quoted.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + which;
    const QString verb = quoted.size() > 1 ? QStringLiteral("wurden") : QStringLiteral("wurde");
    return which + QLatin1Char(' ') + verb +
           QStringLiteral(" weggelassen. Eintippen lassen sich nur Buchstaben (auch Ä, Ö, Ü, ä, ö, ü, ß) und "
                          "Leerzeichen.");
}

} // namespace dialogs
