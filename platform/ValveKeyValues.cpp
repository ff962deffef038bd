// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ValveKeyValues.h"

#include "platform/AsciiCase.h"

namespace platform {

namespace {

enum class TokenKind { Text, Open, Close, End, Broken };

struct Token {
    TokenKind kind;
    std::string text;
};

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    Token next()
    {
        skipSpaceAndComments();
        if (pos_ >= text_.size())
            return {TokenKind::End, {}};
        const char c = text_[pos_];
        if (c == '{' || c == '}') {
            ++pos_;
            return {c == '{' ? TokenKind::Open : TokenKind::Close, {}};
        }
        if (c == '"')
            return quoted();
        return bare();
    }

    // A platform condition such as [$WIN32] after an entry applies to Windows builds of Steam;
    // the path is the same for us either way.
    void skipCondition()
    {
        skipSpaceAndComments();
        if (pos_ < text_.size() && text_[pos_] == '[') {
            const size_t close = text_.find(']', pos_);
            pos_ = close == std::string_view::npos ? text_.size() : close + 1;
        }
    }

private:
    static bool isSpace(char c)
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    }

    void skipSpaceAndComments()
    {
        while (pos_ < text_.size()) {
            if (isSpace(text_[pos_])) {
                ++pos_;
            } else if (text_.compare(pos_, 2, "//") == 0) {
                const size_t end = text_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else {
                return;
            }
        }
    }

    Token quoted()
    {
        std::string out;
        for (++pos_; pos_ < text_.size(); ++pos_) {
            char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return {TokenKind::Text, std::move(out)};
            }
            if (c == '\\' && pos_ + 1 < text_.size()) {
                c = text_[++pos_];
                if (c == 'n')
                    c = '\n';
                else if (c == 't')
                    c = '\t';
            }
            out += c;
        }
        return {TokenKind::Broken, {}};
    }

    Token bare()
    {
        const size_t start = pos_;
        while (pos_ < text_.size() && !isSpace(text_[pos_]) && text_[pos_] != '"' && text_[pos_] != '{' &&
               text_[pos_] != '}')
            ++pos_;
        return {TokenKind::Text, std::string(text_.substr(start, pos_ - start))};
    }

    std::string_view text_;
    size_t pos_ = 0;
};

// Deep nesting is refused rather than followed into a stack overflow.
constexpr int kMaxDepth = 64;

// Reads entries up to the closing brace (or the end of the text at the top level). False at the
// first fault; `entries` then holds what was read before it, an unfinished block with the entries
// read inside it.
bool parseEntries(Tokenizer& tokens, std::vector<ValveKeyValue>& entries, int depth)
{
    if (depth > kMaxDepth)
        return false;
    for (;;) {
        Token key = tokens.next();
        if (key.kind == TokenKind::End)
            return depth == 0;
        if (key.kind == TokenKind::Close)
            return depth > 0;
        if (key.kind != TokenKind::Text)
            return false;
        ValveKeyValue entry;
        entry.key = std::move(key.text);
        tokens.skipCondition();
        Token value = tokens.next();
        if (value.kind == TokenKind::Text) {
            entry.value = std::move(value.text);
        } else if (value.kind == TokenKind::Open) {
            entry.isBlock = true;
            if (!parseEntries(tokens, entry.children, depth + 1)) {
                entries.push_back(std::move(entry));
                return false;
            }
        } else {
            return false;
        }
        tokens.skipCondition();
        entries.push_back(std::move(entry));
    }
}

} // namespace

const ValveKeyValue* ValveKeyValue::child(std::string_view name) const
{
    for (const ValveKeyValue& entry : children) {
        if (equalsIgnoringAsciiCase(entry.key, name))
            return &entry;
    }
    return nullptr;
}

ValveKeyValueText readValveKeyValues(std::string_view text)
{
    // Some editors save the file with a UTF-8 byte-order mark.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark)
        text.remove_prefix(byteOrderMark.size());
    Tokenizer tokens(text);
    ValveKeyValueText read;
    read.complete = parseEntries(tokens, read.entries, 0);
    return read;
}

std::optional<std::vector<ValveKeyValue>> parseValveKeyValues(std::string_view text)
{
    ValveKeyValueText read = readValveKeyValues(text);
    if (!read.complete)
        return std::nullopt;
    return std::move(read.entries);
}

} // namespace platform
