// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TrovalisApplication.h"

#include "app/Version.h"
#include "platform/gui/MessageBoxes.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

TrovalisApplication::TrovalisApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The application title. No display name of its own: Qt would append it to every window
    // title ("Fehler — Trovalis"), and each window shows exactly its own caption.
    setApplicationName(QStringLiteral("Trovalis"));
    setApplicationVersion(QString::fromUtf8(trovalisVersion));
    // Lets the desktop match the windows to the menu entry and its icon.
    setDesktopFileName(QString::fromUtf8(trovalisAppId));
}

bool TrovalisApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showUnexpectedError(QString::fromUtf8(error.what()));
    } catch (...) {
        showUnexpectedError(QStringLiteral("Unbekannter Fehler."));
    }
    return false;
}

void TrovalisApplication::installGermanTranslations()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qtbase_de", "qt_de"}) {
        auto* translator = new QTranslator(this);
        if (translator->load(QString::fromLatin1(catalogue), folder))
            installTranslator(translator);
        else
            delete translator;
    }
}

void TrovalisApplication::showUnexpectedError(const QString& text)
{
    if (!boxes_)
        return;
    boxes_->show(activeWindow(), platform::MessageBoxRequest::error(text));
}
