// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pictures that the program carries, at build time:
//   trovalis_picgen --xml <resources/xml> --font <ttf> --pic <dir> --ico <dir> --app <dir>
//                   [--icons <dir> --icon-sizes 16,32,...]
// The same inputs give the same bytes: one font loaded from a file, randomness seeded by the
// pictures' names, no dates.

#include "CarriedPictures.h"
#include "CatalogueScan.h"
#include "TextPainter.h"

#include <QCommandLineParser>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QTextStream>

#include <cstdio>

namespace {

QString loadFont(const QString& path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

int fail(const QString& message)
{
    QTextStream(stderr) << "trovalis_picgen: " << message << "\n";
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt walks some hashes when it writes (the PDF's fonts): a fixed seed, a fixed order.
    QHashSeed::setDeterministicGlobalSeed();
    // Drawing needs no screen; the build machine may have none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    const QCommandLineOption xml("xml", "Folder of the carried catalogue files.", "folder");
    const QCommandLineOption font("font", "The TrueType font to write with.", "file");
    const QCommandLineOption pic("pic", "Output folder of the bitmaps.", "folder");
    const QCommandLineOption ico("ico", "Output folder of the portraits.", "folder");
    const QCommandLineOption app("app", "Output folder of the program's own pictures.", "folder");
    const QCommandLineOption icons("icons", "Output folder of the desktop icons.", "folder");
    const QCommandLineOption iconSizes("icon-sizes", "Sizes of the desktop icons, comma-separated.", "sizes");
    parser.addOptions({xml, font, pic, ico, app, icons, iconSizes});
    parser.addHelpOption();
    parser.process(application);
    for (const QCommandLineOption& option : {xml, font, pic, ico, app}) {
        if (!parser.isSet(option))
            return fail("--" + option.names().first() + " is missing");
    }

    const QString family = loadFont(parser.value(font));
    if (family.isEmpty())
        return fail("cannot load the font " + parser.value(font));

    const TextPainter text(family);
    const CatalogueScan catalogues(parser.value(xml));
    const CarriedPictures pictures(text, catalogues);
    const int bitmaps = pictures.writeBitmaps(parser.value(pic));
    const int portraits = pictures.writePortraits(parser.value(ico));
    const int own = pictures.writeAppPictures(parser.value(app));
    QList<int> sizes;
    for (const QString& size : parser.value(iconSizes).split(',', Qt::SkipEmptyParts)) {
        bool number = false;
        sizes.append(size.toInt(&number));
        if (!number || sizes.last() <= 0)
            return fail("not an icon size: " + size);
    }
    const int desktopIcons = parser.isSet(icons) ? pictures.writeIcons(parser.value(icons), sizes) : 0;
    if (bitmaps < 0 || portraits < 0 || own < 0 || desktopIcons < 0)
        return fail("a picture could not be written");

    QStringList missing = catalogues.missing();
    missing.removeDuplicates();
    for (const QString& file : missing)
        QTextStream(stdout) << "trovalis_picgen: not yet there, passed over: " << file << "\n";
    QTextStream(stdout) << "trovalis_picgen: " << bitmaps << " bitmaps, " << portraits
                        << " portraits, " << own << " program pictures (font " << family << ")\n";
    return 0;
}
