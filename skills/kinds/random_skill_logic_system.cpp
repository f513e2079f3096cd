/*
 * Keeps a random composite one draw ahead, so that its icon announces what the next use will
 * apply. RandomedSkill carries the drawn index from one application to the next: each application
 * reads it, replaces it with a new draw and only then leases and applies the entry it read. The
 * icon lookup may fail without stopping either the draw or the application.
 */
#include "skills/kinds/random_skill_logic_system.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "config/service/ecs_config_service.h"
#include "platform/log.h"
#include "platform/random.h"
#include "skills/kinds/composite_skill_components.h"
#include "skills/kinds/damage_road.h"
#include "skills/kinds/sub_skills.h"
#include "presentation/description_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// The icon of the skill record at the path; none, logged, when the record cannot be read or shows
// no icon.
std::optional<std::string> IconOf(const std::string& path, const EntityPtr& composite) {
    EntityPtr record;
    try {
        record = OstrumEcs::EcsConfigService::Current().ReadEntity(path);
    } catch (const std::exception& error) {
        Platform::Log::Error("Random skill " + DamageRoad::NameOf(composite) + ": no skill \"" + path +
                             "\": " + error.what() + "; its icon stays");
        return std::nullopt;
    }
    // A null record and a record without a sprite end the same way, in the log line below.
    const auto* sprite = record ? record->Get<SpriteComponent>() : nullptr;
    if (!sprite) {
        Platform::Log::Error("Random skill " + DamageRoad::NameOf(composite) + ": \"" + path +
                             "\" has no SpriteComponent; its icon stays");
        return std::nullopt;
    }
    return sprite->SpriteId;
}

} // namespace

void RandomSkillLogicSystem::ApplySkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    RandomSkillComponent& random = node.Get<RandomSkillComponent>();
    const std::vector<std::string> paths = random.Skills;
    if (paths.empty()) {
        Platform::Log::Error("Random skill " + DamageRoad::NameOf(skill) + " lists no Skills: nothing is applied");
        return;
    }
    const int32_t count = static_cast<int32_t>(paths.size());
    int32_t current = random.RandomedSkill;
    // With 3 entries the valid indexes are 0 to 2, so a stored 3 or -1 falls back to 0.
    if (current < 0 || current >= count) {
        Platform::Log::Error("Random skill " + DamageRoad::NameOf(skill) + ": drawn entry " + std::to_string(current) +
                             " is not in its list; the first entry is applied");
        current = 0;
    }
    // The draw does not look at current, so the same entry can come up twice in a row.
    int32_t next = Platform::Random::Range(0, count);
    if (next < 0 || next >= count) next = 0;
    if (const auto icon = IconOf(paths[static_cast<std::size_t>(next)], skill))
        node.Get<SpriteComponent>().SpriteId = *icon;
    // Stored before the sub-skill is leased, so a failed lease still moves the composite on to its
    // next entry.
    random.RandomedSkill = next;

    std::optional<CachedOrTemporaryEntity> lease;
    if (!SubSkills::Lease(lease, paths[static_cast<std::size_t>(current)], skill)) return;
    ApplySkillEvent apply(e.Caster, e.Target);
    SubSkills::Apply(skill, lease->Get(), apply);
}

} // namespace Brevane
