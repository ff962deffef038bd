#include "platform/Registry.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "platform/KnownFolders.h"

#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Wine writes every character above ASCII as a \x escape of its UTF-16 code unit; this turns the
// code units back into UTF-8, pairing surrogates.
class Utf8Builder {
public:
    void codeUnit(unsigned unit)
    {
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            flushHighSurrogate();
            highSurrogate_ = unit;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (highSurrogate_ == 0) {
                codePoint(0xFFFD);
                return;
            }
            const unsigned combined = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
            highSurrogate_ = 0;
            codePoint(combined);
            return;
        }
        flushHighSurrogate();
        codePoint(unit);
    }

    void rawByte(char byte)
    {
        flushHighSurrogate();
        text_ += byte;
    }

    std::string finish()
    {
        flushHighSurrogate();
        return std::move(text_);
    }

private:
    void flushHighSurrogate()
    {
        if (highSurrogate_ != 0)
            codePoint(0xFFFD);
        highSurrogate_ = 0;
    }

    void codePoint(unsigned cp)
    {
        if (cp < 0x80) {
            text_ += static_cast<char>(cp);
        } else if (cp < 0x800) {
            text_ += static_cast<char>(0xC0 | (cp >> 6));
            text_ += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            text_ += static_cast<char>(0xE0 | (cp >> 12));
            text_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            text_ += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            text_ += static_cast<char>(0xF0 | (cp >> 18));
            text_ += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            text_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            text_ += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    std::string text_;
    unsigned highSurrogate_ = 0;
};

int digitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// Reads up to maxDigits digits of the base at `pos`; -1 when there is none.
long readNumber(std::string_view text, size_t& pos, int base, int maxDigits)
{
    long value = -1;
    for (int i = 0; i < maxDigits && pos < text.size() && digitValue(text[pos], base) >= 0; ++i, ++pos)
        value = (value < 0 ? 0 : value * base) + digitValue(text[pos], base);
    return value;
}

char controlEscape(char c)
{
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'e':
        return '\x1b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    default:
        return '\0';
    }
}

struct Parsed {
    std::string text;
    size_t next; // the position after the closing character
};

// A name or text as Wine escapes it, from `pos` up to the unescaped `endChar`.
std::optional<Parsed> parseEscaped(std::string_view text, size_t pos, char endChar)
{
    Utf8Builder out;
    while (pos < text.size() && text[pos] != endChar) {
        if (text[pos] != '\\') {
            out.rawByte(text[pos++]);
            continue;
        }
        if (++pos == text.size())
            break;
        const char c = text[pos];
        if (controlEscape(c) != '\0') {
            out.codeUnit(static_cast<unsigned char>(controlEscape(c)));
            ++pos;
        } else if (c == 'x') {
            ++pos;
            const long unit = readNumber(text, pos, 16, 4);
            unit < 0 ? out.rawByte('x') : out.codeUnit(static_cast<unsigned>(unit));
        } else if (digitValue(c, 8) >= 0) {
            out.codeUnit(static_cast<unsigned>(readNumber(text, pos, 8, 3)));
        } else {
            out.rawByte(c);
            ++pos;
        }
    }
    if (pos >= text.size())
        return std::nullopt;
    return Parsed{out.finish(), pos + 1};
}

// Wine names its drive links in lower case ("c:").
char toLowerDrive(char letter)
{
    return (letter >= 'A' && letter <= 'Z') ? static_cast<char>(letter - 'A' + 'a') : letter;
}

bool isKeyLine(std::string_view line)
{
    return !line.empty() && line.front() == '[';
}

bool keyMatches(std::string_view line, std::string_view keyPath)
{
    const auto name = parseEscaped(line, 1, ']');
    return name && equalsIgnoringAsciiCase(name->text, keyPath);
}

// The text of a value line when it names the wanted value and holds text (REG_SZ or
// REG_EXPAND_SZ, the latter unexpanded).
std::optional<std::string> textValue(std::string_view line, std::string_view valueName)
{
    std::optional<Parsed> name;
    if (line.rfind("@=", 0) == 0)
        name = Parsed{"", 1};
    else if (!line.empty() && line.front() == '"')
        name = parseEscaped(line, 1, '"');
    if (!name || !equalsIgnoringAsciiCase(name->text, valueName) || name->next >= line.size() ||
        line[name->next] != '=')
        return std::nullopt;
    std::string_view data = line.substr(name->next + 1);
    for (std::string_view type : {"str(1):", "str(2):"}) {
        if (data.rfind(type, 0) == 0)
            data.remove_prefix(type.size());
    }
    if (data.empty() || data.front() != '"')
        return std::nullopt;
    auto value = parseEscaped(data, 1, '"');
    if (!value)
        return std::nullopt;
    // Some installers store the terminating null with the text.
    return value->text.substr(0, value->text.find('\0'));
}

} // namespace

fs::path winePrefix()
{
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix != nullptr && *prefix != '\0')
        return prefix;
    return homeFolder() / ".wine";
}

std::optional<std::string> readMachineValue(const fs::path& prefix, std::string_view keyPath,
                                            std::string_view valueName)
{
    std::string content;
    try {
        content = readFile(prefix / "system.reg");
    } catch (const FileError&) {
        return std::nullopt;
    }
    std::istringstream lines(content);
    bool inKey = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (isKeyLine(line)) {
            inKey = keyMatches(line, keyPath);
        } else if (inKey) {
            if (auto value = textValue(line, valueName))
                return value;
        }
    }
    return std::nullopt;
}

fs::path windowsToUnixPath(const fs::path& prefix, std::string_view windowsPath)
{
    std::string path(windowsPath);
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    const bool hasDrive = path.size() >= 2 && path[1] == ':' &&
                          ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
    if (!hasDrive)
        return path;

    const char drive = toLowerDrive(path[0]);
    const fs::path device = prefix / "dosdevices" / (std::string(1, drive) + ":");
    fs::path driveRoot = device;
    std::error_code error;
    if (fs::is_symlink(device, error)) {
        const fs::path target = fs::read_symlink(device, error);
        if (!error)
            driveRoot = (device.parent_path() / target).lexically_normal();
    } else if (!fs::is_directory(device, error) && drive == 'c') {
        driveRoot = prefix / "drive_c";
    }

    std::string rest = path.substr(2);
    rest.erase(0, rest.find_first_not_of('/'));
    if (rest.empty())
        return path.size() > 2 ? driveRoot / "" : driveRoot;
    return resolveCaseBlind(driveRoot, rest);
}

} // namespace platform
