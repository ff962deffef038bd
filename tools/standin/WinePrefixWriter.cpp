// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/WinePrefixWriter.h"

#include "tools/standin/FileWriter.h"

#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace standin {

namespace {

// One character of UTF-8 text as the UTF-16 code units Wine writes; a stray byte as itself.
std::u16string utf16Units(const std::string& text, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The length comes from the lead byte alone; a sequence cut off by the end of the text falls
    // back to one byte, which then comes out as its own value.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (at + length > text.size())
        length = 1;
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    char32_t c = length == 1 ? lead : (lead & (0x7F >> length));
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (byte(at + i) & 0x3F);
    at += length;
    // Codes from 0x10000 up become a surrogate pair, the high unit first.
    if (c < 0x10000)
        return std::u16string(1, static_cast<char16_t>(c));
    c -= 0x10000;
    return {static_cast<char16_t>(0xD800 + (c >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Wine's registry files double every backslash, escape quotes inside names and values, and write
// every character above ASCII as \x and its UTF-16 code unit in hex, with four digits when a hex
// digit follows (so that it does not run into the code).
std::string wineEscaped(const std::string& text)
{
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        // An ASCII character stays one character; only a backslash or a quote gets a backslash
        // before it.
        if (static_cast<unsigned char>(c) < 0x80) {
            if (c == '\\' || c == '"')
                result += '\\';
            result += c;
            ++at;
            continue;
        }
        const std::u16string units = utf16Units(text, at);
        for (std::size_t i = 0; i < units.size(); ++i) {
            // Only the last unit of a character can be followed by more text, and a hex digit
            // right after it would read as part of the code: "é" then "a" gives "\x00e9a", while
            // "é" alone gives "\xe9".
            const bool hexFollows = i + 1 == units.size() && at < text.size() && isHexDigit(text[at]);
            // Eight bytes hold the at most four hex digits of a 16-bit unit and the terminating
            // null.
            char code[8];
            std::snprintf(code, sizeof code, hexFollows ? "%04x" : "%x", static_cast<unsigned>(units[i]));
            result += "\\x";
            result += code;
        }
    }
    return result;
}

std::string keyLine(const std::string& key)
{
    // Wine writes each key with the time of its last change, seconds since 1970.
    return "[" + wineEscaped(key) + "] 1700000000\n#time=1da1a0b2c3d4e50\n";
}

// One "name"="value" line of a plain string value, with both sides escaped.
std::string stringValue(const std::string& name, const std::string& value)
{
    return "\"" + wineEscaped(name) + "\"=\"" + wineEscaped(value) + "\"\n";
}

void replaceSymlink(const std::filesystem::path& target, const std::filesystem::path& link)
{
    // Any existing entry is removed first, and its error is ignored so that a missing link is no
    // failure; create_directory_symlink then throws std::filesystem::filesystem_error if something
    // still stands at link, such as a folder that is not empty.
    std::error_code ignored;
    std::filesystem::remove(link, ignored);
    std::filesystem::create_directory_symlink(target, link);
}

const char* archLine(WinePrefixWriter::Arch arch)
{
    return arch == WinePrefixWriter::Arch::Win64 ? "#arch=win64\n\n" : "#arch=win32\n\n";
}

// The head of every system.reg, with a neighbour key and neighbour values, so that a reader has
// to pick the right ones.
std::string registryHead(WinePrefixWriter::Arch arch)
{
    // The doubled backslashes of the literal reach the file as "\\Machine", escaped the way Wine
    // writes it.
    std::string text =
        std::string("WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n") + archLine(arch);
    text += keyLine("Software\\Microsoft\\Windows\\CurrentVersion");
    text += stringValue("CommonFilesDir", "C:\\Program Files\\Common Files");
    text += stringValue("ProgramFilesDir", "C:\\Program Files");
    text += "\n";
    return text;
}

// user.reg as wineboot leaves it, in short: the user's environment.
std::string userRegistry(WinePrefixWriter::Arch arch)
{
    std::string text =
        std::string("WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n") +
        archLine(arch);
    text += keyLine("Environment");
    // These values go in raw, not through stringValue: str(2) is not a plain string, and the
    // literals already hold the doubled backslashes.
    text += "\"TEMP\"=str(2):\"%USERPROFILE%\\\\AppData\\\\Local\\\\Temp\"\n";
    text += "\"TMP\"=str(2):\"%USERPROFILE%\\\\AppData\\\\Local\\\\Temp\"\n\n";
    return text;
}

} // namespace

WinePrefixWriter::WinePrefixWriter(std::filesystem::path prefix, Arch arch)
    : prefix_(std::move(prefix)), arch_(arch)
{
}

const char* WinePrefixWriter::uninstallKey()
{
    return "Microsoft\\Windows\\CurrentVersion\\Uninstall\\{70F8B183-99EB-4304-BA35-080E2DFFD2A3}";
}

const char* WinePrefixWriter::defaultInstallLocation()
{
    return "C:\\Program Files\\Microsoft Games\\Age of Empires III\\";
}

const char* WinePrefixWriter::defaultInstallLocationOn64Bit()
{
    return "C:\\Program Files (x86)\\Microsoft Games\\Age of Empires III\\";
}

std::string WinePrefixWriter::systemRegistry(const std::string& installLocation, bool wow64Only, Arch arch)
{
    // With wow64Only the key sits only below Wow6432Node; keyLine escapes the path, so every
    // backslash is doubled in the file.
    const std::string root = wow64Only ? "Software\\Wow6432Node\\" : "Software\\";
    std::string text = registryHead(arch);
    text += keyLine(root + uninstallKey());
    text += stringValue("DisplayName", "Age of Empires III");
    text += "\"EstimatedSize\"=dword:001e8480\n";
    text += stringValue("InstallLocation", installLocation);
    text += stringValue("Publisher", "Microsoft Game Studios");
    text += stringValue("UninstallString", "C:\\Windows\\IsUninst.exe -a");
    text += "\n";
    // Ends with the Drives key and no values below it; writeWithoutGame writes the same head and
    // key without the uninstall key.
    text += keyLine("Software\\Wine\\Drives");
    return text;
}

std::filesystem::path WinePrefixWriter::folderFor(const std::string& windowsPath) const
{
    // Only drive C, in either case and followed by a backslash, is accepted; "C:" alone or "D:\"
    // throws.
    if (windowsPath.size() < 3 || (windowsPath[0] != 'C' && windowsPath[0] != 'c') || windowsPath[1] != ':' ||
        windowsPath[2] != '\\')
        throw std::invalid_argument("install folder \"" + windowsPath + "\" must start with C:\\");
    std::filesystem::path folder = prefix_ / "drive_c";
    std::size_t start = 3;
    // Splits at each backslash; with "<=" a trailing backslash yields one last empty part, which
    // is skipped like "." and like the empty part between doubled backslashes. For "C:\Program
    // Files\.\Game\" the folder is <prefix>/drive_c/Program Files/Game.
    while (start <= windowsPath.size()) {
        const std::size_t end = std::min(windowsPath.find('\\', start), windowsPath.size());
        const std::string part = windowsPath.substr(start, end - start);
        if (part == "..")
            throw std::invalid_argument("install folder \"" + windowsPath + "\" must not contain \"..\"");
        if (!part.empty() && part != ".")
            folder /= part;
        // For the last part end is the size of the text, so start moves past it and the loop ends.
        start = end + 1;
    }
    return folder;
}

void WinePrefixWriter::write(const std::string& installLocation, bool wow64Only) const
{
    // The folders come first, because create_directories on drive_c also makes the prefix itself,
    // which system.reg is written into.
    writeDrivesAndUserRegistry();
    FileWriter::write(prefix_ / "system.reg", systemRegistry(installLocation, wow64Only, arch_));
}

void WinePrefixWriter::writeAsInstalled(const std::string& installLocation) const
{
    // A 32-bit installer puts its key below Wow6432Node only in a 64-bit prefix.
    write(installLocation, arch_ == Arch::Win64);
}

void WinePrefixWriter::writeWithoutGame() const
{
    writeDrivesAndUserRegistry();
    FileWriter::write(prefix_ / "system.reg", registryHead(arch_) + keyLine("Software\\Wine\\Drives"));
}

void WinePrefixWriter::writeDrivesAndUserRegistry() const
{
    std::filesystem::create_directories(prefix_ / "drive_c");
    std::filesystem::create_directories(prefix_ / "dosdevices");
    replaceSymlink("../drive_c", prefix_ / "dosdevices" / "c:");
    replaceSymlink("/", prefix_ / "dosdevices" / "z:");
    FileWriter::write(prefix_ / "user.reg", userRegistry(arch_));
}

void WinePrefixWriter::mapDrive(char letter, const std::filesystem::path& folder) const
{
    // Made here too, so a drive can be mapped without write having run; the letter is used as
    // given, in its own case.
    std::filesystem::create_directories(prefix_ / "dosdevices");
    replaceSymlink(folder, prefix_ / "dosdevices" / (std::string(1, letter) + ":"));
}

} // namespace standin
