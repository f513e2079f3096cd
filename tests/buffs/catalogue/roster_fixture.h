#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "items/item_events.h"
#include "battle/armor_component.h"
#include "battle/bonus_components.h"
#include "battle/health_components.h"
#include "battle/number_utils.h"
#include "battle/self_component.h"
#include "buffs/equipment_buff_component.h"
#include "items/equipment_components.h"
#include "items/user_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_run_markers.h"
#include "meta/hero_components.h"
#include "meta/hero_stat_components.h"
#include "meta/level_components.h"
#include "meta/level_utils.h"
#include "meta/perk_components.h"
#include "meta/progression_stat_components.h"
#include "meta/stat_events.h"
#include "registry/nodes/items.h"
#include "registry/nodes/services.h"
#include "tests/buffs/catalogue/catalogue_fixture.h"
#include "presentation/description_components.h"

namespace CatalogueTest {

// Every stat event a hero of the roster receives and every equip and unequip, in the order they
// arrive: "power hero-a 8", "party-health hero-b -50 [caster]", "unequip perk".
class RosterRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "RosterRecorder";
    using HeroNode = Brevane::Nodes::SavingSystem_SelfHeroNode;
    using ThingNode = Brevane::Nodes::EquipmentSystem_EquipableNode;
    static inline std::vector<std::string>* log = nullptr;

    void Health(Brevane::ChangeHeroHealthStatEvent& e, HeroNode& n) { Add("health", n, e.Delta, &e.Sources); }
    void Power(Brevane::ChangeHeroPowerStatEvent& e, HeroNode& n) { Add("power", n, e.Delta); }
    void PartyHealth(Brevane::ChangePartyHealthStatEvent& e, HeroNode& n) {
        Add("party-health", n, e.Delta, &e.Sources);
    }
    void PartyArmor(Brevane::ChangePartyArmorStatEvent& e, HeroNode& n) {
        Add("party-armor", n, e.Delta, &e.Sources);
    }
    void Equip(Brevane::EquipEvent&, ThingNode& n) { log->push_back("equip " + *n.GetEntity().Name); }
    void Unequip(Brevane::UnequipEvent&, ThingNode& n) { log->push_back("unequip " + *n.GetEntity().Name); }

    static void Bind(OstrumEcs::Binder<RosterRecorder>& b) {
        b.On<&RosterRecorder::Health>(0);
        b.On<&RosterRecorder::Power>(0);
        b.On<&RosterRecorder::PartyHealth>(0);
        b.On<&RosterRecorder::PartyArmor>(0);
        b.On<&RosterRecorder::Equip>(0);
        b.On<&RosterRecorder::Unequip>(0);
    }

private:
    static std::string Text(int32_t v) { return std::to_string(v); }
    static std::string Text(float v) { return Brevane::FloatToText(v); }
    template <class T>
    static void Add(const char* stat, HeroNode& n, T delta,
                    const std::vector<OstrumEcs::EntityPtr>* sources = nullptr) {
        if (!log) return;
        std::string line = std::string(stat) + " " + *n.GetEntity().Name + " " + Text(delta);
        if (sources) {
            line += " [";
            for (std::size_t i = 0; i < sources->size(); ++i)
                line += (i ? "," : "") + ((*sources)[i] && (*sources)[i]->Name ? *(*sources)[i]->Name : "?");
            line += "]";
        }
        log->push_back(line);
    }
};

// Heroes of the player's roster carrying every progression stat, the user entity whose group
// holds them, and the perks and items of that group; stat events are recorded.
class RosterFixture : public CatalogueFixture {
protected:
    std::vector<std::string> events;

    void AddTestSystems(std::vector<OstrumEcs::SystemBindEntry>& entries) override {
        OstrumEcs::Ecs::RegisterSystem<RosterRecorder>(true);
        entries.push_back(OstrumEcs::BindEntryOf<RosterRecorder>());
    }
    void SetUp() override {
        CatalogueFixture::SetUp();
        RosterRecorder::log = &events;
    }
    void TearDown() override {
        RosterRecorder::log = nullptr;
        CatalogueFixture::TearDown();
    }

    // The player's user entity: its group holds heroes, perks and items, and equipment equipped in
    // it puts its buffs in the user's own buff group.
    static EntityPtr User() {
        using namespace Brevane;
        auto user = OstrumEcs::Ecs::CreateEntity(std::string("user"));
        user->Add<SelfComponent>();
        user->Add<BuffGroupComponent>();
        user->Add<NameComponent>();
        user->Add<SpriteComponent>();
        user->Add<LevelComponent>();
        user->Add<CampaignProgressComponent>();
        user->Add<ExperienceComponent>();
        user->Add<ExperienceStagesComponent>();
        user->Add<CampaignRepeatProgressComponent>();
        user->Add<UserGroupComponent>();
        user->Add<UserComponent>();
        return user;
    }

    // A hero at 100 health with every stat at 0, joining the roster as the last component comes:
    // the membership of the user's group (or of a group of its own when there is no user).
    static EntityPtr Hero(const char* name, const EntityPtr& user = nullptr, bool selected = false) {
        using namespace Brevane;
        auto hero = Unit(name);
        hero->AddComponent(std::make_shared<HealthComponent>(std::nullopt, 100.0f, 100.0f));
        auto bonus = OstrumEcs::NewComponent<HealthBonusComponent>();
        bonus->HealthBaseBonusFactor = bonus->HealthBonusFactor = 1.0f;
        hero->AddComponent(bonus);
        hero->Add<ArmorComponent>();
        hero->Add<HeroHealthStatComponent>();
        hero->Add<HeroMasteryStatComponent>();
        hero->Add<HeroPowerStatComponent>();
        hero->AddComponent(OstrumEcs::NewComponent<SpellDamageBonusComponent>());
        hero->Add<MachineHealthStatComponent>();
        hero->Add<MachineBonusHealthComponent>();
        hero->Add<PartyArmorStatComponent>();
        hero->Add<PartyDamageStatComponent>();
        hero->Add<PartyHealthStatComponent>();
        hero->Add<PartyHealthBonusComponent>();
        hero->Add<PartyAutoAttackBonusComponent>();
        if (selected) hero->Add<SelectedComponent>();
        hero->Add<HeroComponent>();
        hero->Add<SelfComponent>();
        hero->Add<ExperienceComponent>();
        hero->Add<LevelComponent>();
        JoinGroupOf(hero, user);
        return hero;
    }

    static void JoinGroupOf(const EntityPtr& thing, const EntityPtr& user) {
        using namespace Brevane;
        if (user)
            thing->AddComponent(user->Get<UserGroupComponent>()->CloneAsChild());
        else
            thing->Add<UserGroupComponent>();
    }

    // A thing of the user's group that grants the buffs of the paths while it is equipped: a perk,
    // or another item.
    static EntityPtr Equipment(const char* name, const EntityPtr& user, std::vector<std::string> buffPaths,
                               bool isPerk) {
        using namespace Brevane;
        auto thing = OstrumEcs::Ecs::CreateEntity(std::string(name));
        auto equipable = OstrumEcs::NewComponent<EquipableComponent>();
        equipable->SlotType = EquipmentSlotType::BUFF;
        thing->AddComponent(equipable);
        auto grants = OstrumEcs::NewComponent<EquipmentBuffComponent>();
        grants->BuffConfigPaths = std::move(buffPaths);
        thing->AddComponent(grants);
        if (isPerk) thing->Add<PerkComponent>();
        JoinGroupOf(thing, user);
        return thing;
    }
    static void Equip(const EntityPtr& thing, const EntityPtr& user) {
        thing->SendEvent(Brevane::EquipEvent(user->GetShared<Brevane::UserGroupComponent>(), std::nullopt));
    }
    static void Unequip(const EntityPtr& thing) { thing->SendEvent(Brevane::UnequipEvent()); }

    // A buff of the record at the level, as equipment gives it.
    EntityPtr Buff(const std::string& record, int32_t level) {
        EntityPtr buff = CatalogueFixture::Buff(record);
        Brevane::LevelUtils::SetLevel(buff, level);
        return buff;
    }
    using CatalogueFixture::Buff;
};

} // namespace CatalogueTest
