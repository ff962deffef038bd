// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Lays the manual's Markdown out on A4 pages in the given font family and writes it as PDF.
class ManualRenderer {
public:
    explicit ManualRenderer(const QString& family);

    // The PDF of the Markdown text; empty when it could not be made.
    QByteArray render(const QString& markdown) const;

private:
    void styleHeadings(QTextDocument& document) const;
    void styleTables(QTextDocument& document) const;
    // Code spans would take the machine's fixed-pitch font; they get the manual's own, tinted.
    void styleCode(QTextDocument& document) const;
    // Qt stamps every PDF with the hour it was made; a fixed date makes the bytes repeatable.
    static void fixCreationDate(QByteArray& pdf);

    QString family_;
};
