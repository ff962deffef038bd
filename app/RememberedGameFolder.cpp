#include "app/RememberedGameFolder.h"

#include "platform/KnownFolders.h"

#include <QByteArray>
#include <QSettings>
#include <QVariant>

namespace {

const QString kGameFolderKey = QStringLiteral("GameFolder");

} // namespace

RememberedGameFolder::RememberedGameFolder(QString settingsFile) : settingsFile_(std::move(settingsFile)) {}

std::optional<std::filesystem::path> RememberedGameFolder::folder() const
{
    if (settingsFile_.isEmpty())
        return std::nullopt;
    const QSettings settings(settingsFile_, QSettings::IniFormat);
    const QVariant value = settings.value(kGameFolderKey);
    // A name that is not UTF-8 was kept as its bytes (see remember()).
    const QByteArray folder =
        value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
    if (folder.isEmpty())
        return std::nullopt;
    return std::filesystem::path(folder.toStdString());
}

bool RememberedGameFolder::remember(const std::filesystem::path& folder) const
{
    if (settingsFile_.isEmpty())
        return true;
    QSettings settings(settingsFile_, QSettings::IniFormat);
    // A folder name is bytes; one that is not UTF-8 (a home folder named in an older encoding)
    // would lose some of them as text, so it is kept as the bytes themselves.
    const QByteArray bytes = QByteArray::fromStdString(folder.string());
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes)
        settings.setValue(kGameFolderKey, text);
    else
        settings.setValue(kGameFolderKey, bytes);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString RememberedGameFolder::settingsFileForThisUser()
{
    // The same folder the documents folder is looked up in, by the same rules.
    return QString::fromStdString((platform::configFolder() / "Trovalis" / "Trovalis.conf").string());
}
