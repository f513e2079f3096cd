#pragma once
// Every class that a record of the game may name in TargetTypeFullName: the template classes
// (config/templates/all_templates.h) and, one block per subsystem, every other record class (the
// singleton configurations and the other plain records). A subsystem adds its class in its own
// block, for example:
//
//     // Battle flow and unit vitals (battle/)
//     #include "battle/overheal_config.h"
//     namespace Kolvent::Configs::Records {
//     using BattleRecords = OstrumEcs::TypeList<Brevane::OverhealConfig>;
//     }
//
// Each class names itself (static constexpr std::string_view FULL_NAME) and describes its fields
// with BOOST_DESCRIBE_STRUCT; a singleton class derives from SingleConfigOf<Self> and names its KEY.
// Two classes of one full name do not compile. Only game_record_table.cpp builds the table.

#include "config/templates/all_templates.h"
#include "ecs/type_list.h"

// Application shell, configuration and templates (app/, config/)
#include "meta/default_hero_config.h"
namespace Kolvent::Configs::Records {
using AppRecords = OstrumEcs::TypeList<Brevane::DefaultHeroConfig>;
}

// Battle flow and unit vitals (battle/)
#include "battle/battle_config.h"
#include "battle/overheal_config.h"
namespace Kolvent::Configs::Records {
using BattleRecords = OstrumEcs::TypeList<Brevane::OverhealConfig, Brevane::BattleConfig, Brevane::BattleFieldSetting>;
}

// Skills: casting, targeting and skill kinds (skills/)
namespace Kolvent::Configs::Records {
using SkillsRecords = OstrumEcs::TypeList<>;
}

// Buff engine and buff catalogue (buffs/)
namespace Kolvent::Configs::Records {
using BuffsRecords = OstrumEcs::TypeList<>;
}

// Enemy AI and boss mechanics (ai/)
#include "ai/ai_config.h"
#include "ai/boss_berserk_config.h"
namespace Kolvent::Configs::Records {
using AiRecords = OstrumEcs::TypeList<Brevane::BossBerserkConfig, Brevane::AIConfig>;
}

// Healer classes (classes/)
namespace Kolvent::Configs::Records {
using ClassesRecords = OstrumEcs::TypeList<>;
}

// Campaign, heroes and perks (meta/)
#include "meta/campaign_scaling_config.h"
#include "meta/chat_config.h"
#include "meta/location_unlocking_config.h"
namespace Kolvent::Configs::Records {
using MetaRecords =
    OstrumEcs::TypeList<Brevane::CampaignScalingConfig, Brevane::LocationUnlockingConfig, Brevane::ChatConfig,
                        Brevane::UnitChatPhrases>;
}

// Items and economy (items/)
#include "items/calendar_reward_config.h"
#include "items/daily_quest_config.h"
#include "items/drop_pack_config.h"
#include "items/items_level_config.h"
namespace Kolvent::Configs::Records {
using ItemsRecords =
    OstrumEcs::TypeList<Brevane::ItemsLevelConfig, Brevane::DropPackConfig, Brevane::DailyQuestConfig,
                        Brevane::CalendarRewardConfig>;
}

// Persistence and online services (services/)
namespace Kolvent::Configs::Records {
using ServicesRecords = OstrumEcs::TypeList<>;
}

// Battle HUD, screens, texts and dialogs (ui/)
namespace Kolvent::Configs::Records {
using UiRecords = OstrumEcs::TypeList<>;
}

// Tutorial (tutorial/)
namespace Kolvent::Configs::Records {
using TutorialRecords = OstrumEcs::TypeList<>;
}

namespace Kolvent::Configs {

template <class... Lists>
struct ConcatLists;
template <>
struct ConcatLists<> {
    using type = OstrumEcs::TypeList<>;
};
template <class List, class... Rest>
struct ConcatLists<List, Rest...> {
    using type = typename OstrumEcs::ListConcat<List, typename ConcatLists<Rest...>::type>::type;
};

using GameRecordClasses =
    typename ConcatLists<Brevane::Templates::AllTemplates, Records::AppRecords, Records::BattleRecords,
                         Records::SkillsRecords, Records::BuffsRecords, Records::AiRecords, Records::ClassesRecords,
                         Records::MetaRecords, Records::ItemsRecords, Records::ServicesRecords, Records::UiRecords,
                         Records::TutorialRecords>::type;

} // namespace Kolvent::Configs
