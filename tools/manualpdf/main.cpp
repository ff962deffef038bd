// SPDX-License-Identifier: GPL-3.0-or-later
// trovalis_manualpdf <manual.md> <font.ttf> <output.pdf> <version>: renders the user manual at
// build time; "@TROVALIS_VERSION@" in the text becomes the program's version.

#include "ManualRenderer.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // Qt walks some hashes when it writes (the PDF's fonts): a fixed seed, a fixed order.
    QHashSeed::setDeterministicGlobalSeed();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream errors(stderr);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5) {
        errors << "usage: trovalis_manualpdf <manual.md> <font.ttf> <output.pdf> <version>\n";
        return 2;
    }

    QFile source(arguments.at(1));
    if (!source.open(QIODevice::ReadOnly)) {
        errors << "trovalis_manualpdf: cannot read " << arguments.at(1) << "\n";
        return 1;
    }
    const int fontId = QFontDatabase::addApplicationFont(arguments.at(2));
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    if (families.isEmpty()) {
        errors << "trovalis_manualpdf: cannot load the font " << arguments.at(2) << "\n";
        return 1;
    }

    const QString text = QString::fromUtf8(source.readAll())
                             .replace(QStringLiteral("@TROVALIS_VERSION@"), arguments.at(4));
    const QByteArray pdf = ManualRenderer(families.first()).render(text);
    QSaveFile output(arguments.at(3));
    if (pdf.isEmpty() || !output.open(QIODevice::WriteOnly) || output.write(pdf) != pdf.size()
        || !output.commit()) {
        errors << "trovalis_manualpdf: cannot write " << arguments.at(3) << "\n";
        return 1;
    }
    return 0;
}
