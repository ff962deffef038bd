// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Registry.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "platform/KnownFolders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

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

// The lines of a registry file, read piece by piece: a prefix's system.reg runs to megabytes, and
// a start may look through hundreds of prefixes.
class RegistryLines {
public:
    explicit RegistryLines(const fs::path& file) : file_(std::fopen(file.c_str(), "rb"), &std::fclose) {}

    // Calls `take` with each line (without its line end) until it returns false or the file ends.
    // A line longer than any the registry holds is passed over.
    template <class Take> void forEach(Take take)
    {
        if (!file_)
            return;
        std::vector<char> chunk(ChunkSize);
        std::string pending;
        bool overlong = false;
        for (;;) {
            const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), file_.get());
            if (count == 0)
                break;
            const char* at = chunk.data();
            const char* const end = at + count;
            while (at < end) {
                const auto* newline = static_cast<const char*>(std::memchr(at, '\n', end - at));
                if (newline == nullptr) {
                    append(pending, overlong, at, end);
                    break;
                }
                bool goOn = true;
                if (pending.empty() && !overlong) {
                    goOn = take(withoutCarriageReturn(std::string_view(at, newline - at)));
                } else {
                    append(pending, overlong, at, newline);
                    if (!overlong)
                        goOn = take(withoutCarriageReturn(pending));
                    pending.clear();
                    overlong = false;
                }
                if (!goOn)
                    return;
                at = newline + 1;
            }
        }
        if (!pending.empty() && !overlong)
            take(withoutCarriageReturn(pending));
    }

private:
    static constexpr std::size_t ChunkSize = 1 << 16;
    static constexpr std::size_t LongestLine = 1 << 20;

    static void append(std::string& pending, bool& overlong, const char* from, const char* to)
    {
        if (overlong)
            return;
        if (pending.size() + static_cast<std::size_t>(to - from) > LongestLine) {
            overlong = true;
            pending.clear();
            return;
        }
        pending.append(from, to);
    }

    static std::string_view withoutCarriageReturn(std::string_view line)
    {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
};

// Looks for one value in several keys at once; the first key (in the caller's order) that holds
// a non-empty value wins, so the scan ends as soon as the most wanted key has given one.
class FirstValueScan {
public:
    FirstValueScan(const std::vector<std::string_view>& keyPaths, std::string_view valueName)
        : keyPaths_(keyPaths), valueName_(valueName), values_(keyPaths.size())
    {
        for (std::string_view keyPath : keyPaths)
            asWritten_.push_back(asWineWritesIt(keyPath));
    }

    // False once nothing later in the file can change the result.
    bool line(std::string_view line)
    {
        if (isKeyLine(line)) {
            currentKey_ = matchingKey(line);
            return true;
        }
        if (!currentKey_ || values_[*currentKey_])
            return true;
        if (auto value = textValue(line, valueName_))
            values_[*currentKey_] = std::move(value);
        return !(values_.front() && !values_.front()->empty());
    }

    std::optional<std::string> result() const
    {
        for (const auto& value : values_) {
            if (value && !value->empty())
                return value;
        }
        for (const auto& value : values_) {
            if (value)
                return value;
        }
        return std::nullopt;
    }

private:
    // A plain name as it stands in the file: backslashes doubled, nothing else escaped. Nothing
    // for a name with characters that Wine may write in another form.
    static std::optional<std::string> asWineWritesIt(std::string_view keyPath)
    {
        std::string written;
        for (char c : keyPath) {
            if (c < 0x20 || c > 0x7E || c == '"' || c == '[' || c == ']')
                return std::nullopt;
            written += c;
            if (c == '\\')
                written += c;
        }
        return written;
    }

    // Most key lines are none of the wanted ones; comparing their text as written spares
    // unescaping each of the thousands of keys a prefix holds.
    std::optional<std::size_t> matchingKey(std::string_view line) const
    {
        bool allPlain = true;
        for (std::size_t index = 0; index < asWritten_.size(); ++index) {
            const auto& written = asWritten_[index];
            if (!written) {
                allPlain = false;
                continue;
            }
            if (line.size() > written->size() + 1 && line[written->size() + 1] == ']' &&
                equalsIgnoringAsciiCase(line.substr(1, written->size()), *written))
                return index;
        }
        if (allPlain)
            return std::nullopt;
        const auto name = parseEscaped(line, 1, ']');
        if (!name)
            return std::nullopt;
        for (std::size_t index = 0; index < keyPaths_.size(); ++index) {
            if (equalsIgnoringAsciiCase(name->text, keyPaths_[index]))
                return index;
        }
        return std::nullopt;
    }

    const std::vector<std::string_view>& keyPaths_;
    std::vector<std::optional<std::string>> asWritten_;
    std::string_view valueName_;
    std::vector<std::optional<std::string>> values_;
    std::optional<std::size_t> currentKey_;
};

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
    return firstMachineValue(prefix, {keyPath}, valueName);
}

std::optional<std::string> firstMachineValue(const fs::path& prefix,
                                             const std::vector<std::string_view>& keyPaths,
                                             std::string_view valueName)
{
    FirstValueScan scan(keyPaths, valueName);
    RegistryLines(prefix / "system.reg").forEach([&scan](std::string_view line) { return scan.line(line); });
    return scan.result();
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
