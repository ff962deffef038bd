// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <QTextFrame>
#include <QTextTable>

namespace {

// Foreground of every heading's text.
const QColor headingColour(114, 0, 0);

} // namespace

ManualRenderer::ManualRenderer(const QString& family)
    : family_(family)
{
}

// Headings get a top margin of 14 (0 for level 1), a bottom margin of 6, the heading colour, and
// level 1 is centred; every other block gets only a bottom margin of 5.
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
            // Merging sets only the colour, so the weight and size the Markdown gave the heading
            // stay.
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

void ManualRenderer::styleTables(QTextDocument& document) const
{
    // childFrames lists only the root frame's direct children, so only tables at the top level are
    // styled.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setCellPadding(4);
        format.setCellSpacing(0);
        format.setBorder(0.6);
        format.setBorderCollapse(true);
        format.setBorderBrush(QColor(160, 150, 140));
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setTopMargin(4);
        format.setBottomMargin(8);
        table->setFormat(format);
        // Row 0 is the header row; each of its cells gets the tinted background.
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell header = table->cellAt(0, column);
            QTextCharFormat cell = header.format();
            cell.setBackground(QColor(240, 228, 212));
            header.setFormat(cell);
        }
    }
}

void ManualRenderer::styleCode(QTextDocument& document) const
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A fragment is a run of one character format; the fixed-pitch flag marks the code spans
        // Markdown produced.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (!fragment.fragment().charFormat().fontFixedPitch())
                continue;
            // The cursor spans exactly the fragment's characters; merging changes only the family,
            // the pitch flag and the colour.
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.fragment().position());
            cursor.setPosition(fragment.fragment().position() + fragment.fragment().length(),
                               QTextCursor::KeepAnchor);
            QTextCharFormat code;
            code.setFontFamilies({family_});
            code.setFontFixedPitch(false);
            code.setForeground(QColor(40, 60, 110));
            cursor.mergeCharFormat(code);
        }
    }
}

void ManualRenderer::fixCreationDate(QByteArray& pdf)
{
    // Same length as what it replaces, so that the cross-reference offsets stay right.
    static const QRegularExpression date("/CreationDate \\(D:(\\d{14})([^)]*)\\)");
    // fromLatin1 turns each byte into one character, so the match offsets in the string are byte
    // offsets in pdf.
    QRegularExpressionMatchIterator matches = date.globalMatch(QString::fromLatin1(pdf));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QByteArray replacement = "/CreationDate (D:20240101000000";
        // A "Z" is written only when the original had anything after the fourteen digits.
        replacement += match.capturedLength(2) > 0 ? "Z)" : ")";
        // Padding after the closing parenthesis is white space between the dictionary's entries.
        replacement = replacement.leftJustified(match.capturedLength(0), ' ');
        // Every replacement keeps the match's length, so the offsets of later matches, taken from
        // the unchanged text, still point at the right bytes.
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
    // The three styling passes run after setMarkdown because they edit the blocks, tables and
    // fragments it creates.
    document.setMarkdown(markdown);
    styleHeadings(document);
    styleTables(document);
    styleCode(document);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives only in this scope, so it is destroyed, and its output finished, before
        // buffer.data() is taken.
        QPdfWriter writer(&buffer);
        writer.setTitle("Trovalis – Benutzerhandbuch");
        writer.setCreator("Trovalis");
        // 300 dots per inch.
        writer.setResolution(300);
        // No margins here: printing a document without a page size of its own lays it out on
        // the writer's pages with margins of 2 cm and numbers the pages.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        document.print(&writer);
    }
    QByteArray pdf = buffer.data();
    // The date is fixed after the whole PDF exists, as the writer stamps it while writing.
    fixCreationDate(pdf);
    return pdf;
}
