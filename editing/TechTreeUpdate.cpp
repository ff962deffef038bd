// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/TechTreeUpdate.h"

#include "editing/ListNumbers.h"
#include "model/GermanNumber.h"
#include "model/ModelError.h"
#include "platform/Files.h"
#include "xml/Query.h"

namespace editing {

namespace {

// An Effect's amount stands at one of these attribute positions (after its type).
constexpr std::size_t FirstAmountPosition = 1;
constexpr std::size_t LastAmountPosition = 3;

// An amount that already has the value (written "1.10" where the program writes "1.1") is left as
// the game wrote it, so that saving an unchanged percentage leaves the tree untouched.
bool holds(pugi::xml_attribute amount, const std::string& formatted)
{
    if (formatted == amount.value())
        return true;
    const std::optional<double> present = model::ParseFileNumber(amount.value());
    return present && model::FormatFileNumber(*present) == formatted;
}

// Every attribute named "amount" at the positions 1 to 3 of each Effect of the technology, with
// its element and position.
template <class Visit> void forEachAmount(pugi::xml_node tech, Visit&& visit)
{
    for (pugi::xml_node effect : tech.child("Effects").children("Effect")) {
        for (std::size_t position = FirstAmountPosition; position <= LastAmountPosition; ++position) {
            const pugi::xml_attribute attribute = xml::attributeAt(effect, position);
            if (attribute && std::string_view(attribute.name()) == "amount")
                visit(attribute, effect, position);
        }
    }
}

} // namespace

TechTreeUpdate::TechTreeUpdate(std::filesystem::path file) : file_(std::move(file)) {}

// The tree only ever has attribute values changed, so each index holds while its document lives.
pugi::xml_node TechTreeUpdate::technology(std::string_view techName)
{
    if (document_) {
        if (!documentIndex_)
            documentIndex_.emplace(document_->root());
        return documentIndex_->find(techName);
    }
    if (!view_.names)
        view_.names = std::make_shared<const xml::NameIndex>(view_.document->root());
    return view_.names->find(techName);
}

void TechTreeUpdate::load()
{
    try {
        originalBytes_ = platform::readFile(file_);
    } catch (const platform::FileError& failure) {
        throw model::ModelError("Der Technologiebaum des Spiels kann nicht gelesen werden. " +
                                std::string(failure.what()));
    }
    documentIndex_.reset();
    try {
        document_ = xml::SplicedDocument::parse(originalBytes_, file_.string());
    } catch (const xml::XmlError& failure) {
        throw model::ModelError("Der Technologiebaum des Spiels ist beschädigt. " +
                                std::string(failure.what()));
    }
}

bool TechTreeUpdate::setFactor(std::string_view techName, double factor)
{
    const std::string amount = model::FormatFileNumber(factor);
    if (!document_ && view_.document) {
        const pugi::xml_node tech = technology(techName);
        if (!tech)
            return false;
        bool holdsAll = true;
        forEachAmount(tech, [&](pugi::xml_attribute attribute, pugi::xml_node, std::size_t) {
            holdsAll = holdsAll && holds(attribute, amount);
        });
        if (holdsAll)
            return true;
    }
    if (!document_)
        load();
    const pugi::xml_node tech = technology(techName);
    if (!tech)
        return false;
    forEachAmount(tech, [&](pugi::xml_attribute attribute, pugi::xml_node effect, std::size_t position) {
        if (!holds(attribute, amount)) {
            document_->setAttributeAt(effect, position, amount);
            changed_ = true;
        }
    });
    return true;
}

std::optional<double> TechTreeUpdate::currentFactor(std::string_view techName)
{
    if (!document_ && !view_.document)
        load();
    const pugi::xml_node effect = technology(techName).child("Effects").child("Effect");
    return ReadListNumber(xml::attributeText(effect, FirstAmountPosition));
}

std::string TechTreeUpdate::serialize() const
{
    return document_ ? document_->serialize() : originalBytes_;
}

} // namespace editing
