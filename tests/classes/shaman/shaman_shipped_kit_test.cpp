#include <filesystem>
#include <string>
#include <vector>

#include "buffs/buff_rule_components.h"
#include "config/records/game_record_table.h"
#include "items/equipment_components.h"
#include "platform/files.h"
#include "platform/scene_object.h"
#include "presentation/description_events.h"
#include "tests/classes/shaman/shaman_fixture.h"
#include "tests/support/description_lines.h"

namespace ShamanTest {
namespace {

using namespace Brevane;

// The Shaman's kit as the game ships it: the records of the pack, on a hero of power 100.
class ShamanShippedKitTest : public ShamanFixture {
protected:
    void SetUp() override {
        ShamanFixture::SetUp();
        Platform::Paths::SetContentFolder(std::filesystem::path(BREVANE_CONFIG_PACK_FILE).parent_path());
        shipped = Platform::SceneObject::Create("ShippedConfigs")->AddBehaviour<OstrumEcs::EcsConfigService>();
        shipped->SetRecordTable(Kolvent::Configs::GameRecordTable());
        ASSERT_TRUE(shipped->LoadShippedPack());
        shipped->Init();
        hero = Hero("shaman", 100);
    }
    Strings Texts(const EntityPtr& entity) const {
        GetDescriptionEvent request(DescriptionTypes::NARRATIVE, hero);
        entity->SendEvent(request);
        return TestSupport::ShowLines(request.Result);
    }

    OstrumEcs::EcsConfigService* shipped = nullptr;
    EntityPtr hero;
};

TEST_F(ShamanShippedKitTest, SkillsAndPerksDescribeThemselvesFromTheirRecords) {
    struct Case {
        std::string path;
        Strings expected;
    };
    const std::string rite = "<skills.shaman.rite.name>", tide = "<skills.shaman.tide.name>",
                      heat = "<skills.shaman.heat.name>", wave = "<skills.shaman.wave-totem.name>";
    const std::vector<Case> skills = {
        {"rite", {"skills.shaman.rite.narrative(f:50, i:6)"}},
        {"tide", {"skills.shaman.tide.narrative(f:100)"}},
        // 0.25 × 100 a tick, four ticks over eight seconds.
        {"heat", {"skills.shaman.heat.narrative(f:40, f:100, f:8)"}},
        // A capacity of |-1.5 × 100|, half of each covered hit taken, 15 s.
        {"shield-totem", {"skills.shaman.shield-totem.narrative(f:150, f:50, f:15)"}},
        // The party damage stat of 1.5 × the totem's own factors of 1, 12 s.
        {"fire-totem", {"skills.shaman.fire-totem.narrative(f:1.5, f:12)"}},
        // |-0.2 × 100| × 6 ticks over 12.15 s.
        {"earth-totem", {"skills.shaman.wave-totem.narrative(f:120, f:12.15)"}},
        // The storm aura's five strikes over 15.15 s.
        {"storm-totem", {"skills.shaman.storm-totem.narrative(i:5, f:15.15)"}},
    };
    auto damage = OstrumEcs::NewComponent<PartyDamageStatComponent>();
    damage->PartyDamageStat = 1.5f;
    hero->AddComponent(damage);
    for (const Case& c : skills) {
        EntityPtr skill = shipped->CreateEntity("heroes/shaman/skills/" + c.path + "/skill");
        skill->AddComponent(hero->Get<SkillsGroupComponent>()->CloneAsChildOf());
        skill->Add<EquippedComponent>(); // warm fire answers only in its segment
        EXPECT_EQ(Texts(skill), c.expected) << c.path;
    }
    const std::vector<Case> perks = {
        {"cheap-tide", {"perks.shaman.cheap-tide.narrative(" + tide + ")"}},
        {"heat-duration-stacks", {"perks.shaman.heat-duration-stacks.narrative(" + heat + ")"}},
        {"heat-cast-speed", {"perks.shaman.heat-cast-speed.narrative(" + heat + ", f:20)"}},
        {"rite-percent-heal", {"perks.shaman.rite-percent-heal.narrative(" + rite + ", f:10)"}},
        {"rite-mana-bonus", {"perks.shaman.rite-mana-bonus.narrative(" + rite + ", f:0.5)"}},
        {"rite-heat-synergy", {"perks.shaman.rite-heat-synergy.narrative(" + rite + ", " + heat + ")"}},
        {"rite-heal-buff", {"perks.shaman.rite-heal-buff.narrative(" + rite + ", f:10, i:3, f:6)"}},
        {"cast-shield", {"perks.shaman.cast-shield.narrative(f:50)"}},
        {"max-mana", {"perks.shaman.max-mana.narrative(f:25, f:25)"}},
        {"mana-regen", {"perks.shaman.mana-regen.narrative(f:1, f:0)"}},
        {"overheal-shield", {"perks.shaman.overheal-shield.narrative(f:50)"}},
        {"strong-tide", {"perks.shaman.strong-tide.narrative(" + tide + ", f:20)"}},
        {"totems-sp", {"perks.shaman.totems-sp.narrative(f:10)"}},
        {"totems-attack", {"perks.shaman.totems-attack.narrative(f:20)"}},
        {"improved-storm", {"perks.shaman.improved-storm.narrative(<skills.shaman.storm-totem.name>, i:2)"}},
        // -(-0.5 × 100) for the weakest neighbour; 15 armor points around the wave totem.
        {"earth-heal-weakest", {"perks.shaman.earth-heal-weakest.narrative(" + wave + ", f:50)"}},
        {"wave-armor", {"perks.shaman.wave-armor.narrative(" + wave + ", f:15)"}},
    };
    for (const Case& c : perks)
        EXPECT_EQ(Texts(shipped->CreateEntity("heroes/shaman/perks/" + c.path + "/perk")), c.expected) << c.path;
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The buffs the totem perks put on: the aura's end takes the wave armor only from whoever stands
// on its hexes then, so the armor must run out by itself no later than the aura it came with; and
// a second or third kind of totem must not add a second two-kinds buff beside the first.
TEST_F(ShamanShippedKitTest, TotemPerkBuffsLastNoLongerThanTheirAuraAndDoNotPileUp) {
    struct Case {
        std::string buff;
        std::string aura; // the aura whose life bounds the buff's, none for no bound
        bool unique;
    };
    const std::vector<Case> cases = {
        {"heroes/shaman/perks/wave-armor/armor-buff", "heroes/shaman/skills/earth-totem/totem-buff", false},
        {"heroes/shaman/perks/totems-attack/perk-buff", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buff);
        const EntityPtr buff = shipped->CreateEntity(c.buff);
        EXPECT_EQ(buff->Has<UniqueComponent>(), c.unique);
        if (c.aura.empty()) continue;
        const auto* own = buff->Get<DurationComponent>();
        const auto* aura = shipped->CreateEntity(c.aura)->Get<DurationComponent>();
        ASSERT_TRUE(own && aura);
        EXPECT_GT(own->Duration, 0.0f) << "a buff without an end of its own outlives a unit that walked off";
        EXPECT_LE(own->Duration, aura->Duration);
    }
}

} // namespace
} // namespace ShamanTest
