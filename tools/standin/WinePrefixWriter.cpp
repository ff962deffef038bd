#include "tools/standin/WinePrefixWriter.h"

#include "tools/standin/FileWriter.h"

#include <stdexcept>
#include <system_error>
#include <vector>

namespace standin {

namespace {

// Wine's registry files double every backslash and escape quotes inside names and values.
std::string wineEscaped(const std::string& text)
{
    std::string result;
    for (const char c : text) {
        if (c == '\\' || c == '"')
            result += '\\';
        result += c;
    }
    return result;
}

std::string keyLine(const std::string& key)
{
    // Wine writes each key with the time of its last change, seconds since 1970.
    return "[" + wineEscaped(key) + "] 1700000000\n#time=1da1a0b2c3d4e50\n";
}

std::string stringValue(const std::string& name, const std::string& value)
{
    return "\"" + wineEscaped(name) + "\"=\"" + wineEscaped(value) + "\"\n";
}

void replaceSymlink(const std::filesystem::path& target, const std::filesystem::path& link)
{
    std::error_code ignored;
    std::filesystem::remove(link, ignored);
    std::filesystem::create_directory_symlink(target, link);
}

// The head of every system.reg, with a neighbour key and neighbour values, so that a reader has
// to pick the right ones.
std::string registryHead()
{
    std::string text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";
    text += keyLine("Software\\Microsoft\\Windows\\CurrentVersion");
    text += stringValue("CommonFilesDir", "C:\\Program Files\\Common Files");
    text += stringValue("ProgramFilesDir", "C:\\Program Files");
    text += "\n";
    return text;
}

} // namespace

WinePrefixWriter::WinePrefixWriter(std::filesystem::path prefix) : prefix_(std::move(prefix)) {}

const char* WinePrefixWriter::uninstallKey()
{
    return "Microsoft\\Windows\\CurrentVersion\\Uninstall\\{70F8B183-99EB-4304-BA35-080E2DFFD2A3}";
}

const char* WinePrefixWriter::defaultInstallLocation()
{
    return "C:\\Program Files\\Microsoft Games\\Age of Empires III\\";
}

std::string WinePrefixWriter::systemRegistry(const std::string& installLocation, bool wow64Only)
{
    const std::string root = wow64Only ? "Software\\Wow6432Node\\" : "Software\\";
    std::string text = registryHead();
    text += keyLine(root + uninstallKey());
    text += stringValue("DisplayName", "Age of Empires III");
    text += "\"EstimatedSize\"=dword:001e8480\n";
    text += stringValue("InstallLocation", installLocation);
    text += stringValue("Publisher", "Microsoft Game Studios");
    text += stringValue("UninstallString", "C:\\Windows\\IsUninst.exe -a");
    text += "\n";
    text += keyLine("Software\\Wine\\Drives");
    return text;
}

std::filesystem::path WinePrefixWriter::folderFor(const std::string& windowsPath) const
{
    if (windowsPath.size() < 3 || (windowsPath[0] != 'C' && windowsPath[0] != 'c') || windowsPath[1] != ':'
        || windowsPath[2] != '\\')
        throw std::invalid_argument("install folder \"" + windowsPath + "\" must start with C:\\");
    std::filesystem::path folder = prefix_ / "drive_c";
    std::size_t start = 3;
    while (start <= windowsPath.size()) {
        const std::size_t end = std::min(windowsPath.find('\\', start), windowsPath.size());
        const std::string part = windowsPath.substr(start, end - start);
        if (part == "..")
            throw std::invalid_argument("install folder \"" + windowsPath + "\" must not contain \"..\"");
        if (!part.empty() && part != ".")
            folder /= part;
        start = end + 1;
    }
    return folder;
}

void WinePrefixWriter::write(const std::string& installLocation, bool wow64Only) const
{
    std::filesystem::create_directories(prefix_ / "drive_c");
    std::filesystem::create_directories(prefix_ / "dosdevices");
    replaceSymlink("../drive_c", prefix_ / "dosdevices" / "c:");
    replaceSymlink("/", prefix_ / "dosdevices" / "z:");
    FileWriter::write(prefix_ / "system.reg", systemRegistry(installLocation, wow64Only));
}

void WinePrefixWriter::writeWithoutGame() const
{
    std::filesystem::create_directories(prefix_ / "drive_c");
    std::filesystem::create_directories(prefix_ / "dosdevices");
    replaceSymlink("../drive_c", prefix_ / "dosdevices" / "c:");
    replaceSymlink("/", prefix_ / "dosdevices" / "z:");
    FileWriter::write(prefix_ / "system.reg", registryHead() + keyLine("Software\\Wine\\Drives"));
}

void WinePrefixWriter::mapDrive(char letter, const std::filesystem::path& folder) const
{
    std::filesystem::create_directories(prefix_ / "dosdevices");
    replaceSymlink(folder, prefix_ / "dosdevices" / (std::string(1, letter) + ":"));
}

} // namespace standin
