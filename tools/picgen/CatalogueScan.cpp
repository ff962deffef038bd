// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogueScan.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace {

// Edition folder names in scan order; each also prefixes the file names looked for, so "WC" leads
// to WC/WCNuggets.xml, matched without case.
const QStringList editions = {"CL", "WC", "AD"};

} // namespace

CatalogueScan::CatalogueScan(const QString& xmlFolder)
    : folder_(xmlFolder)
{
}

// Takes the first entry of folder_/edition, in name order, whose name equals fileName ignoring
// case. With no match, "edition/fileName" goes into the mutable missing_ and an empty path is
// returned, which every reader turns into an empty list. Each call appends anew, so scanning twice
// notes a missing file twice.
QString CatalogueScan::findFile(const QString& edition, const QString& fileName) const
{
    // The carried files are spelt with varying case (WCUnits.XML), so match without it.
    const QDir dir(QDir(folder_).filePath(edition));
    const QStringList entries = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    missing_ << edition + "/" + fileName;
    return {};
}

// Trimming also drops the carriage return of CRLF files; blank lines are skipped.
QStringList CatalogueScan::readLines(const QString& path) const
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    const QString text = QString::fromUtf8(file.readAll());
    for (QString line : text.split('\n')) {
        line = line.trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// Looks at every start element at any depth, whatever its name, and keeps the attribute's
// non-empty values in document order. On malformed XML atEnd turns true and the values read so far
// are returned.
QStringList CatalogueScan::attributeValues(const QString& path, const QString& attribute) const
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QStringList values;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView value = reader.attributes().value(attribute);
        if (!value.isEmpty())
            values << value.toString();
    }
    return values;
}

// Only elements named exactly `element` count, with case mattering; their trimmed text is kept
// when it is not empty.
QStringList CatalogueScan::elementTexts(const QString& path, const QString& element) const
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element) {
            const QString text = reader.readElementText().trimmed();
            if (!text.isEmpty())
                texts << text;
        }
    }
    return texts;
}

QStringList CatalogueScan::treasureModels() const
{
    QStringList models;
    for (const QString& edition : editions)
        models << readLines(findFile(edition, edition + "NuggetPicture.txt"));
    for (const QString& edition : editions)
        models << elementTexts(findFile(edition, edition + "Nuggets.xml"), "nuggetunit");
    return models;
}

QStringList CatalogueScan::portraits() const
{
    QStringList names;
    for (const QString& edition : editions)
        names << attributeValues(findFile(edition, edition + "Units.xml"), "picture");
    names << attributeValues(findFile("AD", "ADTechNuggets.xml"), "icon");
    return names;
}
