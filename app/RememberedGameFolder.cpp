// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RememberedGameFolder.h"

#include "platform/FileCommit.h"
#include "platform/Files.h"
#include "platform/KnownFolders.h"

#include <QByteArray>
#include <QSettings>
#include <QVariant>

#include <exception>

namespace {

const QString kGameFolderKey = QStringLiteral("GameFolder");
// A name that is not printable UTF-8 (a home folder named in an older encoding) is kept as the
// hexadecimal of its bytes, which no reader can take for anything else.
const QString kGameFolderBytesKey = QStringLiteral("GameFolderBytes");

bool isPrintableText(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        return false;
    for (const QChar character : text) {
        if (character.unicode() < 0x20 || character.unicode() == 0x7f)
            return false;
    }
    return true;
}

// The settings file as QSettings reads it: one key in the section "General", a readable name in
// quotes where it is printable text.
std::string settingsText(const QByteArray& folder)
{
    std::string text = "[General]\n";
    if (!isPrintableText(folder))
        return text + kGameFolderBytesKey.toStdString() + "=" + folder.toHex().toStdString() + "\n";
    std::string quoted;
    for (const char byte : folder.toStdString()) {
        if (byte == '\\' || byte == '"')
            quoted += '\\';
        quoted += byte;
    }
    // A leading "@" would announce a value of another type.
    if (!quoted.empty() && quoted.front() == '@')
        quoted.insert(0, "@");
    return text + kGameFolderKey.toStdString() + "=\"" + quoted + "\"\n";
}

} // namespace

RememberedGameFolder::RememberedGameFolder(QString settingsFile) : settingsFile_(std::move(settingsFile)) {}

std::optional<std::filesystem::path> RememberedGameFolder::folder() const
{
    if (settingsFile_.isEmpty())
        return std::nullopt;
    const QSettings settings(settingsFile_, QSettings::IniFormat);
    if (const QVariant bytes = settings.value(kGameFolderBytesKey); bytes.isValid()) {
        const QByteArray folder = QByteArray::fromHex(bytes.toString().toLatin1());
        return folder.isEmpty() ? std::nullopt : std::optional(std::filesystem::path(folder.toStdString()));
    }
    const QVariant value = settings.value(kGameFolderKey);
    // A name that is not UTF-8 was kept as its bytes (see remember()).
    const QByteArray folder =
        value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
    if (folder.isEmpty())
        return std::nullopt;
    return std::filesystem::path(folder.toStdString());
}

// Written whole, as every file of the program; the folder's bytes stay as they are.
bool RememberedGameFolder::remember(const std::filesystem::path& folder) const
{
    if (settingsFile_.isEmpty())
        return true;
    try {
        const std::filesystem::path file(settingsFile_.toStdString());
        platform::createFolders(file.parent_path());
        platform::FileCommit commit;
        commit.replace(file, settingsText(QByteArray::fromStdString(folder.string())));
        commit.run();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString RememberedGameFolder::settingsFileForThisUser()
{
    // The same folder the documents folder is looked up in, by the same rules.
    return QString::fromStdString((platform::configFolder() / "Trovalis" / "Trovalis.conf").string());
}
