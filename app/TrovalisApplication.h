// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace platform {
class MessageBoxes;
}

// The application object. An error that a handler lets through is shown with its text, the way
// the toolkit of the original did, and the windows stay usable instead of the program ending.
class TrovalisApplication : public QApplication {
    Q_OBJECT

public:
    TrovalisApplication(int& argc, char** argv);

    void setMessageBoxes(platform::MessageBoxes* boxes) { boxes_ = boxes; }
    bool notify(QObject* receiver, QEvent* event) override;

    // Qt's own texts (buttons, context menus of the edit fields) in German.
    void installGermanTranslations();

private:
    void showUnexpectedError(const QString& text);

    platform::MessageBoxes* boxes_ = nullptr;
};
