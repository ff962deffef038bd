// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>

// The text under "Programmabbruch": the error's type name directly followed by its message.
QString errorTypeAndText(const std::exception& error);

// A fault that the start-up reports and goes on after: the reason as a sentence of its own (a
// full stop added where it ends without one), then that the start goes on.
QString startGoesOnText(const QString& reason);
QString startGoesOnText(const std::exception& error);
