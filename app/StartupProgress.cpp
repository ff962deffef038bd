// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartupProgress.h"

#include "app/StartupEnvironment.h"

#include <algorithm>

void StartupProgress::step(const QString& doing)
{
    // With no step expected, or no display set, nothing is shown and done_ does not advance.
    if (total_ == 0 || !environment_.showProgress)
        return;
    environment_.showProgress(doing, done_, total_);
    // The bar shows the steps finished before this one. The count is capped at total_.
    done_ = std::min(done_ + 1, total_);
}

void StartupProgress::finish()
{
    // Setting done_ to total_ first draws a full bar, e.g. 7 of 7.
    done_ = total_;
    step(QStringLiteral("Fertig."));
}
