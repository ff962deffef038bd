// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SelfRemovalScript.h"

#include "platform/Files.h"
#include "platform/ScriptStart.h"

namespace {

// A path between single quotes for /bin/sh; a quote inside is closed, escaped and reopened.
std::string shellQuoted(const std::string& text)
{
    // Example: the text it's becomes 'it'\''s'. The first quote ends the quoted part, \' adds a
    // literal quote, and the next quote reopens. /bin/sh joins these pieces into one word.
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

} // namespace

SelfRemovalScript::SelfRemovalScript(std::filesystem::path executable) : executable_(std::move(executable)) {}

std::filesystem::path SelfRemovalScript::scriptPath() const
{
    return executable_.parent_path() / "name.bat";
}

std::string SelfRemovalScript::text() const
{
    // The executable's path is quoted once and used three times: in the loop test, in rm, and in
    // the check before sleeping.
    const std::string program = shellQuoted(executable_.string());
    // The loop ends as soon as the file is gone or after kMaximumTries passes. A pass that still
    // finds the file waits 0.1 s, so with 100 tries the script gives up after about ten seconds.
    // It then removes itself by its own quoted path.
    return "#!/bin/sh\n"
           "tries=0\n"
           "while [ -e " +
           program + " ] && [ \"$tries\" -lt " + std::to_string(kMaximumTries) +
           " ]; do\n"
           "  rm -f " +
           program +
           "\n"
           "  [ -e " +
           program +
           " ] && sleep 0.1\n"
           "  tries=$((tries + 1))\n"
           "done\n"
           "rm -f " +
           shellQuoted(scriptPath().string()) + "\n";
}

bool SelfRemovalScript::isInstalledByPackage(const std::filesystem::path& executable)
{
    // lexically_normal folds '.' and '..' without touching the disk, so /usr/local/../bin/x counts
    // as /usr/bin/x. Relative to /usr that gives bin/x, which is below. /opt/x gives ../opt/x,
    // whose first part is '..', so it is not below.
    const std::filesystem::path path = executable.lexically_normal();
    const auto below = [&path](const char* folder) {
        const std::filesystem::path relative = path.lexically_relative(folder);
        return !relative.empty() && *relative.begin() != "..";
    };
    return below("/usr") && !below("/usr/local");
}

bool SelfRemovalScript::writeAndStart() const
{
    try {
        // A failing write turns into false before anything is started. The script is therefore
        // started only after it has been written out completely.
        platform::writeFileAtomic(scriptPath(), text());
    } catch (const std::exception&) {
        return false;
    }
    return platform::startDetachedScript(scriptPath());
}
