// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartupReport.h"

#include "app/ErrorText.h"
#include "app/StartupEnvironment.h"
#include "platform/gui/MessageBoxes.h"

void StartupReport::error(const QString& caption, const QString& text) const
{
    platform::MessageBoxRequest box = platform::MessageBoxRequest::error(text);
    box.caption = caption;
    show(box);
}

void StartupReport::warn(const QString& text) const
{
    // A warning is an error box captioned "Fehler". Only the caller decides whether the start goes
    // on afterwards.
    error(QStringLiteral("Fehler"), text);
}

void StartupReport::warnAndGoOn(const std::exception& error) const
{
    warn(startGoesOnText(error));
}

void StartupReport::show(const platform::MessageBoxRequest& box) const
{
    // Requires messageBoxes to be set, as forThisMachine does. The box goes to dialogParent, which
    // may be null.
    environment_.messageBoxes->show(environment_.dialogParent, box);
}
