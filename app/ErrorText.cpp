// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ErrorText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// "platform::ZipError" becomes "ZipError": the namespace says nothing to a player.
std::string shortTypeName(const std::exception& error)
{
    int status = 0;
    // __cxa_demangle returns a buffer allocated with malloc, which the unique_ptr frees with
    // std::free; when it fails, status is nonzero and the raw name from typeid is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(error).name();
    const auto separator = name.rfind("::");
    // Only the part after the last "::" is kept; a name without one is returned whole.
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

} // namespace

QString errorTypeAndText(const std::exception& error)
{
    return QString::fromStdString(shortTypeName(error)) + QString::fromUtf8(error.what());
}

QString startGoesOnText(const QString& reason)
{
    const QString goesOn = QStringLiteral("Der Programmstart wird fortgesetzt.");
    QString sentence = reason.trimmed();
    // A blank or whitespace-only reason leaves only the sentence saying that the start goes on.
    if (sentence.isEmpty())
        return goesOn;
    // Example: "Datei fehlt" becomes "Datei fehlt. Der Programmstart wird fortgesetzt."; a reason
    // that ends with "!" or "?" gets no full stop.
    if (!sentence.endsWith(QLatin1Char('.')) && !sentence.endsWith(QLatin1Char('!')) &&
        !sentence.endsWith(QLatin1Char('?')))
        sentence += QLatin1Char('.');
    return sentence + QLatin1Char(' ') + goesOn;
}

QString startGoesOnText(const std::exception& error)
{
    return startGoesOnText(QString::fromUtf8(error.what()));
}
