// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeededRandom.h"

#include <QByteArray>

namespace {

// FNV-1a: stable across runs and platforms, unlike qHash, whose seed changes per process.
quint64 fnv1a(const QByteArray& bytes)
{
    // Each byte is cast to unsigned before the xor, so bytes above 127 do not sign-extend. The
    // input is UTF-8, so non-ASCII names hash the same on every platform.
    quint64 hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

} // namespace

SeededRandom::SeededRandom(const QString& name)
    : state_(fnv1a(name.toUtf8()))
{
}

// Each call advances the state by a fixed constant, mixes a copy, and returns the top 32 bits of
// the mixed value.
quint32 SeededRandom::next()
{
    // splitmix64
    state_ += 0x9E3779B97F4A7C15ULL;
    quint64 z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<quint32>((z ^ (z >> 31)) >> 32);
}

int SeededRandom::between(int low, int high)
{
    // An empty or inverted range returns low without calling next(), so the state does not
    // advance.
    if (high <= low)
        return low;
    // between(15, 40) gives a span of 26 and returns 15 + next() % 26, which lies in 15..40.
    const quint32 span = static_cast<quint32>(high - low) + 1;
    return low + static_cast<int>(next() % span);
}

double SeededRandom::real(double low, double high)
{
    // next() divided by 2^32 lies in [0, 1), so high is never reached.
    return low + (high - low) * (next() / 4294967296.0);
}

bool SeededRandom::chance(double probability)
{
    return real(0.0, 1.0) < probability;
}
