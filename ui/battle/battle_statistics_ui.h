#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane {

// The panel of how a battle went: length, healing, healing per second, overheal, units lost,
// damage dealt to the boss and debuffs dispelled.
class BattleStatisticsUI : public Platform::BehaviourOf<BattleStatisticsUI> {
public:
    static constexpr std::string_view OVERHEAL_FORMAT = "{0}({1}%)";
    static constexpr std::string_view DAMAGE_FORMAT = "{0}/{1}";
    static constexpr std::string_view DEBUFFS_FORMAT = "{0}/{1}";

    Platform::Ref<Platform::Text> timeText;
    Platform::Ref<Platform::Text> healingText;
    Platform::Ref<Platform::Text> hpsText;
    Platform::Ref<Platform::Text> overhealText;
    Platform::Ref<Platform::Text> deadUnitsCountText;
    Platform::Ref<Platform::Text> damageDealtText;
    Platform::Ref<Platform::Text> debuffsCountText;

    void Set(float time, int32_t healing, float hps, int32_t overheal, int32_t deadUnitsCount, int32_t damageDealt,
             int32_t bossHealth, int32_t dispelledDebuffsCount, int32_t debuffsCount);
    void SetTime(float time);
    void SetOverheal(int32_t healing, int32_t overheal);
    void SetDamageDealt(int32_t damageDealt, int32_t bossHealth);
    void SetDebuffs(int32_t dispelledDebuffsCount, int32_t debuffsCount);

    // Minutes of the hour and seconds of the minute, "mm:ss".
    static std::string TimeText(float seconds);
};

} // namespace Brevane
