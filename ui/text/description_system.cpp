/*
 * Answers requests for an entity's description text by filling the event's result with lines and
 * marking the event cancelled. Plain entries become one line with no parameters, entries with a
 * logic key go to the builder table, and stat buffs insert their value at the current level. Items
 * hold no numbers of their own here: they create their buffs temporarily, set them to the item's
 * level and pass the question on to them. A handler that has nothing to say for the requested kind
 * returns without cancelling, which leaves the event open.
 */
#include "ui/text/description_system.h"

#include <exception>
#include <string>
#include <utility>

#include "buffs/battle_start_components.h"
#include "buffs/catalogue/progression_stat_buffs.h"
#include "buffs/equipment_buff_component.h"
#include "config/templates/all_templates.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "meta/hero_stat_components.h"
#include "meta/level_components.h"
#include "meta/level_utils.h"
#include "platform/log.h"

namespace Brevane {

using OstrumEcs::EntityPtr;
using MultiLanguage::TextParameter;

namespace {

// The pointer leads into the component's own map, so it holds only while that map keeps the entry;
// copy the data before running code that could change it. Null means the entity has no entry of
// this kind.
const DescriptionData* EntryOf(const DescriptionComponent& descriptions, DescriptionTypes type) {
    const auto entry = descriptions.Descriptions.find(type);
    return entry == descriptions.Descriptions.end() ? nullptr : &entry->second;
}

// Replaces whatever the result held instead of appending, so a caller with several sources must
// gather the lines first. An empty list still counts as an answer and cancels the event.
void Answer(GetDescriptionEvent& e, DescriptionLines lines) {
    e.Result = std::move(lines);
    e.IsCanceled = true;
}

// The BUFF_BONUS answer of a stat buff: its entry's key with the value at the buff's level.
void AnswerStat(GetDescriptionEvent& e, const DescriptionComponent& descriptions, TextParameter value) {
    if (e.DescriptionType != DescriptionTypes::BUFF_BONUS) return;
    const DescriptionData* entry = EntryOf(descriptions, DescriptionTypes::BUFF_BONUS);
    if (!entry) return;
    Answer(e, CustomDescriptionUtil::OneLine(*entry, {std::move(value)}));
}

// Turns a null entity into an exception, so callers handle a bad path and an unreadable record in
// the same catch block. The caller owns the removal of the new entity.
EntityPtr CreateForAnswer(const std::string& path) {
    EntityPtr created = OstrumEcs::EcsConfigService::Current().CreateEntity(path);
    if (!created) throw DescriptionContentError("no entity can be made of \"" + path + "\"");
    return created;
}

} // namespace

// Complements GetSimpleDescription: both test the same entry with IsCustomDescriptionLogic, so one
// entry is answered by one of them, not both.
void DescriptionSystem::GetCustomDescription(GetDescriptionEvent& e, DescriptionNode& node) {
    const DescriptionData* entry = EntryOf(node.Get<DescriptionComponent>(), e.DescriptionType);
    if (!entry || !IsCustomDescriptionLogic(*entry)) return;
    // A copy: the builder may ask other entities, whose handlers may change this one's map.
    const DescriptionData data = *entry;
    Answer(e, GetCustomDescriptionLogic(e.SourceContext, data, node.EntityPtr(), e.DescriptionType));
}

void DescriptionSystem::GetDescription(GetDescriptionEvent& e, HealthStatBuffDescriptionNode& node) {
    const int32_t value = LevelUtils::GetLeveledValue(node.Get<PartyHealthStatBuffComponent>().StatDelta,
                                                      node.Get<LevelComponent>().Level);
    AnswerStat(e, node.Get<DescriptionComponent>(), CustomDescriptionUtil::Whole(value));
}

void DescriptionSystem::GetDescription(GetDescriptionEvent& e, HeroPowerDescriptionNode& node) {
    const int32_t value = LevelUtils::GetLeveledValue(node.Get<HeroPowerStatBuffComponent>().StatDelta,
                                                      node.Get<LevelComponent>().Level);
    AnswerStat(e, node.Get<DescriptionComponent>(), CustomDescriptionUtil::Whole(value));
}

void DescriptionSystem::GetDescription(GetDescriptionEvent& e, PartyDamageDescriptionNode& node) {
    const float value = LevelUtils::GetLeveledValue(node.Get<PartyDamageStatBuffComponent>().StatDelta,
                                                    node.Get<LevelComponent>().Level);
    AnswerStat(e, node.Get<DescriptionComponent>(), CustomDescriptionUtil::Float(value));
}

void DescriptionSystem::GetDescription(GetDescriptionEvent& e, MachineItemNode& node) {
    if (e.DescriptionType != DescriptionTypes::BUFF_BONUS) return;
    const std::string unitPath = node.Get<MachineUnitComponent>().MachineUnitConfigPath;
    const int32_t level = node.Get<LevelComponent>().Level;
    EntityPtr buff;
    try {
        const auto unit = CustomDescriptionUtil::ConfiguredRecord<Templates::UnitTemplate>(unitPath);
        const auto& buffs =
            CustomDescriptionUtil::RecordComponent<BattleInitialBuffsComponent>(unit, unitPath).BuffsToApplyOnBattleStart;
        // Only the first buff of the unit describes the item; an empty list raises here and ends
        // as an empty answer. Creation is the last step that can fail in this block, so the catch
        // has no entity to remove.
        buff = CreateForAnswer(CustomDescriptionUtil::At(buffs, 0));
    } catch (const std::exception& error) {
        Platform::Log::Error("The machine item " + node.GetEntity().ToString() + " answers no text: " + error.what());
        Answer(e, {});
        return;
    }
    // Described at the item's level, whatever its record starts it at: raising the record's level
    // by the item's would count the record's twice, and a buff without a level would stay at 0.
    LevelUtils::SetLevel(buff, level);
    // The buff receives the original event, so its handler writes straight into the item's result.
    buff->SendEvent(e);
    OstrumEcs::EcsScheduler::RemoveEntityWithDelay(buff);
    // Cancels even when the buff gave no answer, so the item's event is closed either way.
    e.IsCanceled = true;
}

void DescriptionSystem::GetDescription(GetDescriptionEvent& e, EquipmentNode& node) {
    if (e.DescriptionType != DescriptionTypes::BUFF_BONUS && e.DescriptionType != DescriptionTypes::LEVEL_UP) {
        // Left open: the item's own entry answers through its plain key.
        e.Result.clear();
        return;
    }
    // A copy: describing a buff may run handlers that touch the item.
    const std::vector<std::string> paths = node.Get<EquipmentBuffComponent>().BuffConfigPaths;
    const int32_t level = LevelUtils::GetLevel(node.GetEntity());
    DescriptionLines lines;
    // Lines follow the order of the paths: two buffs answering one line each give two lines, the
    // first path's on top. An item without paths answers an empty list.
    for (const std::string& path : paths) {
        EntityPtr buff;
        try {
            buff = CreateForAnswer(path);
        } catch (const std::exception& error) {
            Platform::Log::Error("The item " + node.GetEntity().ToString() + " answers no text: " + error.what());
            // One failing path drops the whole text: if the second of three fails, the line
            // already gathered from the first is discarded too, so no partial bonus list is shown.
            Answer(e, {});
            return;
        }
        LevelUtils::SetLevel(buff, level);
        // Each buff gets a fresh event, because an answer overwrites the result and cancels; with
        // a shared event only the last answer could survive.
        GetDescriptionEvent request(e.DescriptionType);
        buff->SendEvent(request);
        OstrumEcs::Ecs::RemoveEntity(buff);
        for (auto& line : request.Result) lines.push_back(std::move(line));
    }
    Answer(e, std::move(lines));
}

void DescriptionSystem::GetSimpleDescription(GetDescriptionEvent& e, DescriptionNode& node) {
    const DescriptionData* entry = EntryOf(node.Get<DescriptionComponent>(), e.DescriptionType);
    if (!entry || IsCustomDescriptionLogic(*entry)) return;
    Answer(e, CustomDescriptionUtil::OneLine(*entry, {}));
}

void DescriptionSystem::DescriptionDebug(GetDescriptionEvent&, DescriptionNode&) {}

DescriptionLines DescriptionSystem::GetCustomDescriptionLogic(const std::vector<EntityPtr>& sourceContext,
                                                              const DescriptionData& descriptionData,
                                                              const EntityPtr& entity,
                                                              DescriptionTypes descriptionType) {
    return CustomDescriptionUtil::GetCustomDescription(sourceContext, descriptionData, entity, descriptionType);
}

// Both operands are set on either path: the sender takes the side the flag names and the comparing
// target the other. With IsLeftComparison false, the target is left and the sender right.
void DescriptionSystem::GetComparisonOrder(const GetComparingDescriptionEvent& e, const EntityPtr& sender,
                                           EntityPtr& leftOperand, EntityPtr& rightOperand) {
    if (e.IsLeftComparison) {
        leftOperand = sender;
        rightOperand = e.ComparingTarget;
    } else {
        leftOperand = e.ComparingTarget;
        rightOperand = sender;
    }
}

} // namespace Brevane
