#include "app/RememberedGameFolder.h"

#include <QSettings>
#include <QStandardPaths>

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
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Trovalis/Trovalis.conf");
}
