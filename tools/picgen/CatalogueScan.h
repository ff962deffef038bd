// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Reads, from the carried catalogue folder of the source tree, the names that the pictures and
// portraits must answer: the picture lists and the models of the original catalogues, the
// portraits of the Units files and the icons of the technology file. A file that is not there
// is passed over and noted.
class CatalogueScan {
public:
    explicit CatalogueScan(const QString& xmlFolder);

    // The picture lists of the three editions, then the models of the three original
    // catalogues, in file order; repeats are left in.
    QStringList treasureModels() const;
    // Every portrait of the three Units files, then every icon of the technology file.
    QStringList portraits() const;
    // The files that were looked for and not found.
    const QStringList& missing() const { return missing_; }

private:
    QString findFile(const QString& edition, const QString& fileName) const;
    QStringList readLines(const QString& path) const;
    QStringList attributeValues(const QString& path, const QString& attribute) const;
    QStringList elementTexts(const QString& path, const QString& element) const;

    QString folder_;
    mutable QStringList missing_;
};
