#pragma once

#include <QString>

#include <exception>

// The text under "Programmabbruch": the error's type name directly followed by its message.
QString errorTypeAndText(const std::exception& error);
