// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommitOutcome.h"

#include <algorithm>

namespace platform {

namespace {

// Appended after every notWritten message and after most refusals, so the player learns that no
// file changed.
constexpr const char* NothingChanged = "Es wurde nichts geändert.";

// Every part of a message ends a sentence, so that the next one can follow.
std::string sentence(std::string text)
{
    // Trailing spaces are dropped first, so that "Datei fehlt  " becomes "Datei fehlt." rather
    // than gaining a period after the spaces. An empty text stays empty and gets no period.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?')
        text += '.';
    return text;
}

} // namespace

CommitError::CommitError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

// Refusals are joined by blank lines. For example, with files == 3 the closing sentence is always
// added, while one file refused as ChangedByOtherProgram gets none. The callers shown throw this
// only with at least one refusal, which front() relies on.
CommitError CommitError::refused(std::vector<FileRefusal> refusals, std::size_t files)
{
    std::string message;
    for (const FileRefusal& refusal : refusals)
        message += (message.empty() ? "" : "\n\n") + sentence(refusal.text);
    // A single file changed meanwhile: the sentence of its refusal already says what to do.
    if (files > 1 || refusals.front().reason != FileRefusal::Reason::ChangedByOtherProgram)
        message += std::string(" ") + NothingChanged;
    CommitError error(Kind::Refused, message);
    // The cause is kept only for a single refusal, so that cause() never picks one of several. It
    // is copied before the vector is moved away.
    if (refusals.size() == 1)
        error.cause_ = refusals.front().cause;
    error.refusals_ = std::move(refusals);
    return error;
}

CommitError CommitError::notWritten(const std::string& failure, std::optional<FileError> cause)
{
    CommitError error(Kind::NotWritten, sentence(failure) + " " + NothingChanged);
    error.cause_ = std::move(cause);
    return error;
}

CommitError CommitError::unfinished(const std::string& failure, const std::string& restoreFailure)
{
    // Carries no cause. restoreFailure goes in unchanged, inside the parentheses.
    return CommitError(
        Kind::Unfinished,
        sentence(failure) + "\n\nDie bereits geschriebenen Dateien konnten nicht zurückgesetzt werden (" +
            restoreFailure + "). Trovalis schließt den Schreibvorgang beim nächsten Start ab.");
}

bool CommitError::refusedFor(const std::filesystem::path& file, FileRefusal::Reason reason) const
{
    // Paths are compared as they stand, so the caller must pass the same spelling it committed.
    return std::any_of(refusals_.begin(), refusals_.end(), [&](const FileRefusal& refusal) {
        return refusal.file == file && refusal.reason == reason;
    });
}

} // namespace platform
