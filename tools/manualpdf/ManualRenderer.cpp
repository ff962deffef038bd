#include "ManualRenderer.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QColor headingColour(114, 0, 0);

} // namespace

ManualRenderer::ManualRenderer(const QString& family)
    : family_(family)
{
}

void ManualRenderer::styleHeadings(QTextDocument& document) const
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat paragraph = block.blockFormat();
        if (paragraph.headingLevel() > 0) {
            paragraph.setTopMargin(paragraph.headingLevel() == 1 ? 0 : 14);
            paragraph.setBottomMargin(6);
            if (paragraph.headingLevel() == 1)
                paragraph.setAlignment(Qt::AlignHCenter);
            cursor.setBlockFormat(paragraph);
            cursor.select(QTextCursor::BlockUnderCursor);
            QTextCharFormat characters;
            characters.setForeground(headingColour);
            cursor.mergeCharFormat(characters);
        } else {
            paragraph.setBottomMargin(5);
            cursor.setBlockFormat(paragraph);
        }
    }
}

void ManualRenderer::fixCreationDate(QByteArray& pdf)
{
    // Same length as what it replaces, so that the cross-reference offsets stay right.
    static const QRegularExpression date("/CreationDate \\(D:(\\d{14})([^)]*)\\)");
    QRegularExpressionMatchIterator matches = date.globalMatch(QString::fromLatin1(pdf));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QByteArray replacement = "/CreationDate (D:20240101000000";
        replacement += match.capturedLength(2) > 0 ? "Z)" : ")";
        // Padding after the closing parenthesis is white space between the dictionary's entries.
        replacement = replacement.leftJustified(match.capturedLength(0), ' ');
        pdf.replace(match.capturedStart(0), match.capturedLength(0), replacement);
    }
}

QByteArray ManualRenderer::render(const QString& markdown) const
{
    QTextDocument document;
    QFont font(family_);
    font.setPointSizeF(10.5);
    font.setHintingPreference(QFont::PreferNoHinting);
    document.setDefaultFont(font);
    document.setMarkdown(markdown);
    styleHeadings(document);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle("Trovalis – Benutzerhandbuch");
        writer.setCreator("Trovalis");
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
        // Without a page size of its own the document is laid out on the writer's pages and
        // gets page numbers.
        document.print(&writer);
    }
    QByteArray pdf = buffer.data();
    fixCreationDate(pdf);
    return pdf;
}
