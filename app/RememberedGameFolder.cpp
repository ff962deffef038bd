#include "app/RememberedGameFolder.h"

#include "platform/KnownFolders.h"

#include <QSettings>

namespace {

const QString kGameFolderKey = QStringLiteral("GameFolder");

} // namespace

RememberedGameFolder::RememberedGameFolder(QString settingsFile) : settingsFile_(std::move(settingsFile)) {}

std::optional<std::filesystem::path> RememberedGameFolder::folder() const
{
    if (settingsFile_.isEmpty())
        return std::nullopt;
    const QSettings settings(settingsFile_, QSettings::IniFormat);
    const QString folder = settings.value(kGameFolderKey).toString();
    if (folder.isEmpty())
        return std::nullopt;
    return std::filesystem::path(folder.toStdString());
}

bool RememberedGameFolder::remember(const std::filesystem::path& folder) const
{
    if (settingsFile_.isEmpty())
        return true;
    QSettings settings(settingsFile_, QSettings::IniFormat);
    settings.setValue(kGameFolderKey, QString::fromStdString(folder.string()));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString RememberedGameFolder::settingsFileForThisUser()
{
    // The same folder the documents folder is looked up in, by the same rules.
    return QString::fromStdString((platform::configFolder() / "Trovalis" / "Trovalis.conf").string());
}
