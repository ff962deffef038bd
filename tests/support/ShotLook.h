#pragma once

// For the screenshot modes of the window test programs: "--shot DIR [--dark] [--font-size N]"
// draws the windows under a dark Fusion palette (as qt6ct's "darker" scheme gives) and with a
// desktop font of N pt, to look at what a player with such a desktop sees.

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

#include <cstring>
#include <string>

namespace testsupport {

inline QPalette darkFusionPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::ToolTipBase, QColor(25, 25, 25));
    dark.setColor(QPalette::ToolTipText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, QColor(35, 35, 35));
    dark.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return dark;
}

// Applies the options that follow "--shot DIR" (argv[3] on); false for one it does not know.
inline bool applyShotLook(int argc, char** argv)
{
    for (int at = 3; at < argc; ++at) {
        if (std::strcmp(argv[at], "--dark") == 0) {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            QApplication::setPalette(darkFusionPalette());
        } else if (std::strcmp(argv[at], "--font-size") == 0 && at + 1 < argc) {
            QFont font = QApplication::font();
            font.setPointSize(std::stoi(argv[++at]));
            QApplication::setFont(font);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace testsupport
