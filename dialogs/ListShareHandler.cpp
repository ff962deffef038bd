// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ListShareHandler.h"

#include "model/SharedListExport.h"
#include "model/SharedListFile.h"
#include "pages/CompositionPage.h"
#include "pages/ListSession.h"
#include "platform/KnownFolders.h"
#include "platform/gui/FocusReturn.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtText.h"

#include <QFileDialog>

#include <exception>

using platform::qtText;

namespace dialogs {

namespace {

namespace fs = std::filesystem;

QString inQuotes(const QString& text)
{
    return QStringLiteral("»") + text + QStringLiteral("«");
}

QString shownPath(const fs::path& file)
{
    return QString::fromStdString(file.string());
}

std::optional<fs::path> askWithFileDialog(QWidget* parent, const fs::path& proposed)
{
    const QString chosen =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Liste weitergeben"), shownPath(proposed),
                                     QStringLiteral("Geteilte Schatzlisten (*%1)")
                                         .arg(QString::fromLatin1(model::SharedListFile::Extension)));
    if (chosen.isEmpty())
        return std::nullopt;
    return fs::path(chosen.toStdString());
}

} // namespace

ListShareHandler::ListShareHandler(pages::ListSession& session, pages::CompositionPage& page,
                                   std::string programVersion, QObject* parent)
    : QObject(parent), session_(session), page_(page), programVersion_(std::move(programVersion))
{
    connect(&page_, &pages::CompositionPage::shareListRequested, this, &ListShareHandler::shareList);
}

fs::path ListShareHandler::proposedFile() const
{
    return platform::documentsFolder() / (session_.activeListName() + model::SharedListFile::Extension);
}

fs::path ListShareHandler::withExtension(fs::path file)
{
    const QString extension = QString::fromStdString(file.extension().string()).toLower();
    if (extension != QLatin1String(model::SharedListFile::Extension))
        file += model::SharedListFile::Extension;
    return file;
}

QString ListShareHandler::sharedMessage(const std::string& listName, const fs::path& file,
                                        std::size_t treasuresWithTexts)
{
    QString texts = QStringLiteral("Die eigenen Texte von %1 Schätzen gehen mit.").arg(treasuresWithTexts);
    if (treasuresWithTexts == 1)
        texts = QStringLiteral("Die eigenen Texte eines Schatzes gehen mit.");
    if (treasuresWithTexts == 0)
        texts = QStringLiteral("Ihre Schätze haben noch keine eigenen Texte; Trovalis setzt sie beim "
                               "Übernehmen neu zusammen.");
    return QStringLiteral("Die Liste %1 steht jetzt in %2. %3\n\nSchicken Sie die Datei Ihren Mitspielern: "
                          "Ein Doppelklick darauf übernimmt die Liste in Trovalis.")
        .arg(inQuotes(qtText(listName)), inQuotes(shownPath(file)), texts);
}

std::optional<fs::path> ListShareHandler::askForFile() const
{
    QWidget* parent = page_.window();
    const fs::path proposed = proposedFile();
    // Back to "Liste weitergeben …" once the file dialog is gone.
    const platform::FocusReturn focusBack(parent);
    return chooseFile_ ? chooseFile_(parent, proposed) : askWithFileDialog(parent, proposed);
}

bool ListShareHandler::shareList()
{
    if (!session_.hasEdition())
        return false;
    const std::optional<fs::path> chosen = askForFile();
    if (!chosen)
        return false;
    const fs::path target = withExtension(*chosen);
    try {
        const std::size_t withTexts = model::SharedListExport::ExportList(
            session_.profile(), session_.activeListFile(), programVersion_, target);
        session_.boxes().show(page_.window(), {sharedMessage(session_.activeListName(), target, withTexts),
                                               QStringLiteral("Hinweis"), platform::Icon::Information,
                                               platform::Buttons::Ok, platform::Button::Ok});
        return true;
    } catch (const std::exception& failure) {
        session_.boxes().show(page_.window(),
                              platform::MessageBoxRequest::error(QString::fromUtf8(failure.what())));
        return false;
    }
}

} // namespace dialogs
