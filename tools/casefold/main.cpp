// SPDX-License-Identifier: GPL-3.0-or-later
// trovalis_casefold OUT: writes the C++ table of Unicode's simple case folding (each character to
// one character, as QChar::toCaseFolded gives it) for platform/FileNameCase.cpp. Characters whose
// folding differs from them by the same amount, one after the other or every second one (A-Z,
// the Ā ā Ă ă pairs of Latin Extended-A), share one row, so the whole of Unicode takes a few
// hundred rows.

#include <QChar>
#include <QSaveFile>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <vector>

namespace {

struct FoldRange {
    char32_t first;
    char32_t last;
    long delta;
    unsigned stride;
};

std::vector<FoldRange> foldRanges()
{
    std::vector<FoldRange> ranges;
    for (char32_t c = 0; c <= QChar::LastValidCodePoint; ++c) {
        const char32_t folded = QChar::toCaseFolded(c);
        if (folded == c)
            continue;
        const long delta = static_cast<long>(folded) - static_cast<long>(c);
        if (!ranges.empty()) {
            FoldRange& open = ranges.back();
            const bool single = open.first == open.last;
            const char32_t gap = c - open.last;
            if (open.delta == delta &&
                ((single && (gap == 1 || gap == 2)) || (!single && gap == open.stride))) {
                open.stride = gap;
                open.last = c;
                continue;
            }
        }
        ranges.push_back({c, c, delta, 1});
    }
    return ranges;
}

QString table()
{
    QString text;
    QTextStream out(&text);
    out << "// Unicode's simple case folding as Qt " << QT_VERSION_STR
        << " knows it, written by tools/casefold. Each row: first, last, delta, stride.\n";
    out << "constexpr FoldRange kFoldRanges[] = {\n";
    for (const FoldRange& range : foldRanges()) {
        out << "    {0x" << QString::number(range.first, 16) << ", 0x" << QString::number(range.last, 16)
            << ", " << range.delta << ", " << range.stride << "},\n";
    }
    out << "};\n";
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: trovalis_casefold OUT\n");
        return 2;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(table().toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "trovalis_casefold: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
