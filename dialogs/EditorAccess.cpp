#include "dialogs/EditorAccess.h"

#include "dialogs/DialogError.h"
#include "pages/EditorPage.h"

#include <QLabel>
#include <QListWidget>

#include <stdexcept>

namespace dialogs {

namespace {

template <class Control> Control& named(const pages::EditorPage& page, const char* name)
{
    auto* control = page.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        throw std::logic_error(std::string("the editor page has no control ") + name);
    return *control;
}

} // namespace

EditorAccess::EditorAccess(pages::EditorPage* page) : page_(page)
{
    if (!page_)
        throw DialogError("Der Editor ist nicht geöffnet.");
}

QListWidget& EditorAccess::list(const char* name) const
{
    return named<QListWidget>(*page_, name);
}

QLabel& EditorAccess::label(const char* name) const
{
    return named<QLabel>(*page_, name);
}

QStringList EditorAccess::entries(const char* listName) const
{
    const QListWidget& widget = list(listName);
    QStringList result;
    for (int row = 0; row < widget.count(); ++row)
        result << widget.item(row)->text();
    return result;
}

QString EditorAccess::firstEntry(const char* listName) const
{
    const QListWidget& widget = list(listName);
    return widget.count() > 0 ? widget.item(0)->text() : QString();
}

void EditorAccess::appendEntry(const char* listName, const QString& entry)
{
    list(listName).addItem(entry);
}

void EditorAccess::replaceEntries(const char* listName, const QString& entry)
{
    QListWidget& widget = list(listName);
    widget.clear();
    widget.addItem(entry);
}

QString EditorAccess::pictureName() const
{
    return label("CurrentPictureName2").text();
}

void EditorAccess::applyPicture(const QString& pictureName, const QString& note)
{
    page_->showPicture(pictureName);
    label("NuggetTypeInfo1").setText(note);
}

void EditorAccess::showTechPercentage(bool shown)
{
    page_->showTechPercentage(shown);
}

void EditorAccess::enterAllMaps(const QStringList& mapNames)
{
    page_->enterAllMaps(mapNames);
}

void EditorAccess::markPageEdited()
{
    page_->markPageEdited();
}

} // namespace dialogs
