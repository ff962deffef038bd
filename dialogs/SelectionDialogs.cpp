// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SelectionDialogs.h"

#include "dialogs/AnimatedGuardianDialog.h"
#include "dialogs/CatalogueCache.h"
#include "dialogs/ConvertUnitDialog.h"
#include "dialogs/GuardianDialog.h"
#include "dialogs/MapTypeDialog.h"
#include "dialogs/PictureDialog.h"
#include "dialogs/ResourceDialog.h"
#include "dialogs/SpawnUnitDialog.h"
#include "dialogs/TargetGroupDialog.h"
#include "dialogs/TechnologyDialog.h"
#include "pages/ListController.h"
#include "pages/ListSession.h"

#include <functional>
#include <utility>

namespace dialogs {

namespace {

using Factory = std::function<std::unique_ptr<SelectionDialog>(std::shared_ptr<SelectionContext>)>;

template <class Form> std::pair<const char*, Factory> entry(const char* className)
{
    return {className, [](std::shared_ptr<SelectionContext> context) {
                return std::make_unique<Form>(std::move(context));
            }};
}

const std::vector<std::pair<const char*, Factory>>& factories()
{
    static const std::vector<std::pair<const char*, Factory>> all = {
        entry<PictureDialog>("TPictureForm"),
        entry<MapTypeDialog>("TMapForm"),
        entry<ConvertUnitDialog>("TConvertForm"),
        entry<ResourceDialog>("TResourceForm"),
        entry<SpawnUnitDialog>("TSpawnForm"),
        entry<GuardianDialog>("TGuardianForm"),
        entry<AnimatedGuardianDialog>("TAnimGuardianForm"),
        entry<TechnologyDialog>("TTechsForm"),
        entry<TargetGroupDialog>("TTargetForm"),
    };
    return all;
}

} // namespace

SelectionDialogs::SelectionDialogs(SelectionContext context, QObject* parent)
    : QObject(parent), context_(std::make_shared<SelectionContext>(std::move(context)))
{
    if (!context_->catalogues)
        context_->catalogues = std::make_shared<CatalogueCache>();
    if (context_->editor)
        connectEditor(context_->editor);
}

SelectionDialogs::~SelectionDialogs() = default;

SelectionContext SelectionDialogs::contextOf(QWidget& mainWindow, pages::ListSession& session,
                                             pages::ListController& lists, pages::EditorPage& editor,
                                             const QString& fontFamily)
{
    SelectionContext context;
    context.mainWindow = &mainWindow;
    context.editor = &editor;
    context.boxes = &session.boxes();
    context.profile = [&session] { return session.profile(); };
    context.workFolder = [&session] { return session.workFolder(); };
    // The list view shows its own message when composing fails.
    context.composeTexts = [&lists](model::TreasureType builder) { lists.composeTexts(builder); };
    context.fontFamily = fontFamily;
    return context;
}

QStringList SelectionDialogs::classNames()
{
    QStringList names;
    for (const auto& [className, factory] : factories())
        names << QString::fromLatin1(className);
    return names;
}

std::unique_ptr<SelectionDialog> SelectionDialogs::create(const QString& className)
{
    for (const auto& [name, factory] : factories()) {
        if (className != QLatin1String(name))
            continue;
        std::unique_ptr<SelectionDialog> dialog = factory(context_);
        dialogs_[dialog->kind()] = dialog.get();
        return dialog;
    }
    return nullptr;
}

std::vector<std::unique_ptr<SelectionDialog>> SelectionDialogs::createAll()
{
    std::vector<std::unique_ptr<SelectionDialog>> all;
    for (const QString& className : classNames())
        all.push_back(create(className));
    return all;
}

void SelectionDialogs::connectEditor(pages::EditorPage* page)
{
    disconnect(editorConnection_);
    context_->editor = page;
    if (page)
        editorConnection_ =
            connect(page, &pages::EditorPage::selectionRequested, this, &SelectionDialogs::open);
}

void SelectionDialogs::open(pages::EditorPage::SelectionKind kind)
{
    if (SelectionDialog* frame = dialog(kind))
        frame->openFromEditor();
}

SelectionDialog* SelectionDialogs::dialog(pages::EditorPage::SelectionKind kind) const
{
    const auto found = dialogs_.find(kind);
    return found == dialogs_.end() ? nullptr : found->second.data();
}

} // namespace dialogs
