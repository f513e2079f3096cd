// The Priest's and the Shaman's perk texts: the skills they name, the numbers they read from their
// fixed records and the hero's power, with their signs and truncations, and what broken records give.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/spell_power_factor_component.h"
#include "classes/priest/priest_area_heal_skills.h"
#include "classes/priest/priest_heal_skills.h"
#include "classes/priest/priest_hot_skills.h"
#include "classes/priest/priest_shield_dispel_recover_skills.h"
#include "meta/progression_stat_components.h"
#include "presentation/description_events.h"
#include "skills/kinds/dispel_mana_skill_components.h"
#include "skills/skill_components.h"
#include "tests/skills/kinds/kinds_fixture.h"
#include "tests/support/description_lines.h"
#include "ui/text/custom_description_util.h"

namespace {

using namespace Brevane;
using OstrumEcs::EntityPtr;
using TestSupport::ShowLines;

constexpr auto NARRATIVE = DescriptionTypes::NARRATIVE;
constexpr auto LEVEL_UP = DescriptionTypes::LEVEL_UP;

// The records of tests/config-fixtures/descriptions/perks/<folder>/ and the Priest's skills alive,
// each named "skills.priest.<skill>.name".
class PerkTexts : public KindsTest::KindsFixture {
protected:
    // The Priest names expected below come from these entities, while the novice, necro and shaman
    // names have no entity here and come from skill records. A new perk that names another Priest
    // skill needs that skill added here.
    void SetUp() override {
        KindsFixture::SetUp();
        // The mass, simple and strong heals share the spell power and source components, so the
        // first type in each list is what tells them apart. Giving two of these entities the same
        // one would make the name ambiguous.
        Live<PriestMassHealSkillComponent, SpellPowerFactorComponent, SourceComponent, CustomAoeComponent>(
            "mass-heal");
        Live<PriestHotSkillComponent, SourceComponent>("hot");
        Live<PriestRecoverSkillComponent, SourceComponent>("recover");
        Live<PriestDispelSkillComponent, DispelSkillComponent>("dispel");
        Live<PriestSimpleHealSkillComponent, SpellPowerFactorComponent, SourceComponent>("simple-heal");
        Live<PriestStrongHealSkillComponent, SpellPowerFactorComponent, SourceComponent>("strong-heal");
    }
    // Nothing is returned, so a text can reach these skills only through the ECS and not through
    // its context. The name is built from the short skill name: "hot" becomes
    // "skills.priest.hot.name", which the expected lines show in angle brackets.
    template <class... C> static void Live(const std::string& skill) {
        EntityPtr entity = OstrumEcs::Ecs::CreateEntity(skill);
        (entity->Add<C>(), ...);
        entity->Add<DescriptionComponent>();
        entity->AddComponent(std::make_shared<NameComponent>("skills.priest." + skill + ".name"));
    }
    // A perk buff whose entry of the kind names the key.
    static EntityPtr Perk(const std::string& key, DescriptionTypes type = NARRATIVE) {
        EntityPtr perk = OstrumEcs::Ecs::CreateEntity(std::string("perk"));
        auto description = OstrumEcs::NewComponent<DescriptionComponent>();
        // The first string heads the told line and the second is the key under which the builder
        // is registered. The entry stands under one kind only, so the perk has to be asked for
        // that same kind.
        description->Descriptions = {{type, {"text." + key, key}}};
        perk->AddComponent(description);
        return perk;
    }
    // The answer is complete when SendEvent returns. A perk whose records cannot be used leaves no
    // lines, which the broken-record cases expect as an empty vector.
    static std::vector<std::string> Ask(const EntityPtr& entity, DescriptionTypes type,
                                        std::vector<EntityPtr> context) {
        GetDescriptionEvent request(type, std::move(context));
        entity->SendEvent(request);
        return ShowLines(request.Result);
    }
    // The power lies on a unit, because the builders take it from a unit in the context and pass
    // over other entities.
    static EntityPtr Hero(int32_t power) {
        EntityPtr hero = Unit("hero");
        auto stat = OstrumEcs::NewComponent<HeroPowerStatComponent>();
        stat->HeroPowerStat = power;
        hero->AddComponent(stat);
        return hero;
    }
};

class PerkDescriptions : public PerkTexts {
protected:
    // The same keys and record paths are read from a folder of well-formed records here and from
    // one of faulty records in the suite below. A perk added to one folder has no effect on the
    // other.
    std::string ConfigFolder() const override { return "descriptions/perks/good"; }
};

class PerkDescriptionsOfBrokenRecords : public PerkTexts {
protected:
    std::string ConfigFolder() const override { return "descriptions/perks/bad"; }
};

TEST_F(PerkDescriptions, EachPerkNamesItsSkillsAndCarriesItsNumbers) {
    const EntityPtr power33 = Hero(33);
    const EntityPtr power25 = Hero(25);
    // Placed before the hero in the dispel shield's context, it shows that the power is looked for
    // past an entity that is no unit: the amount is still 1.5 x 33 and not 0.
    const EntityPtr notAUnit = OstrumEcs::Ecs::CreateEntity(std::string("not a unit"));
    struct Case {
        const char* key; // after "description.perks."
        std::vector<EntityPtr> context;
        const char* parameters;
    };
    // Whether an amount of power is cut is a matter of each text. From the same 25 power the
    // Priest's summon heal tells the integer 20, while the strong tide tells the float 12.5. Signs
    // differ too: most are turned for reading, but the second number of mana-regen stays -0.5.
    const Case cases[] = {
        {"priest.aoe-attack-buff", {}, "<skills.priest.mass-heal.name>, f:20, f:5"},
        {"priest.aoe-heals-weakest", {}, "<skills.priest.mass-heal.name>, f:25"}, // (1.25 - 1) x 100
        {"priest.hot-attack", {}, "<skills.priest.hot.name>, f:50"},
        {"priest.hot-jump", {}, "<skills.priest.hot.name>, f:2.5"},
        {"priest.recovery-crit", {}, "<skills.priest.recover.name>, f:15"},
        {"priest.hot-dispel", {}, "<skills.priest.hot.name>, i:2"},
        {"priest.dispel-bonus-heal", {}, "<skills.priest.dispel.name>, f:50, f:4"},
        {"priest.heal-crit", {}, "<skills.priest.simple-heal.name>, f:10"},
        {"priest.add-hot-dur", {}, "<skills.priest.simple-heal.name>, f:3, <skills.priest.hot.name>"},
        // 1.5 x 33 = 49.5, truncated.
        {"priest.dispel-shield", {notAUnit, power33}, "<skills.priest.dispel.name>, i:49, f:8"},
        {"priest.pray-mana", {}, "<skills.priest.recover.name>, f:12"},
        // -(-0.8 x 25), an integer.
        {"priest.summon-aoe-heal", {power25}, "<skills.novice.wisp.name>, i:20"},
        {"priest.heal-cd-decreasing",
         {},
         "<skills.priest.simple-heal.name>, <skills.priest.strong-heal.name>, f:2"},
        {"priest.heal-all-cd-decreasing", {}, "<skills.priest.simple-heal.name>, f:1.5"},
        // The same factor as the dispel shield, not truncated and not negated.
        {"shaman.cast-shield", {power33}, "f:49.5"},
        {"shaman.totems-sp", {}, "f:10"}, // 0.1 x 100
        {"shaman.heat-dur-stacks", {}, "<skills.shaman.heat.name>"},
        {"shaman.rite-percent", {}, "<skills.shaman.rite.name>, f:25"},
        // -(-0.3 x 25), a float.
        {"shaman.earth-heal-weakest", {power25}, "<skills.shaman.earth-totem.name>, f:7.5"},
        {"shaman.cheap-tide", {}, "<skills.shaman.tide.name>"},
        {"shaman.rite-heat-synergy", {}, "<skills.shaman.rite.name>, <skills.shaman.heat.name>"},
        // The skill the earth heal perk names too.
        {"shaman.wave-armor", {}, "<skills.shaman.earth-totem.name>, f:15"},
        {"shaman.tide-dispel", {}, "<skills.shaman.tide.name>, i:3"},
        {"shaman.heat-cast-speed", {}, "<skills.shaman.heat.name>, f:20"}, // -0.2 x -100
        {"shaman.overheal-shield", {}, "f:50"},
        {"shaman.max-mana", {}, "f:20, f:10"},
        {"shaman.mana-regen", {}, "f:2, f:-0.5"},
        {"shaman.rite-heal-buff", {}, "<skills.shaman.rite.name>, f:25, i:3, f:6"},
        {"shaman.strong-tide", {power25}, "<skills.shaman.tide.name>, f:12.5"}, // -(-0.5 x 25)
        {"shaman.rite-mana-bonus", {}, "<skills.shaman.rite.name>, f:12.5"},
        {"shaman.improved-storm", {}, "<skills.shaman.storm-totem.name>, i:2"},
        {"shaman.totems-attack", {}, "f:25"},
        {"necro.equal-blood", {}, "<skills.necro.simple-heal.name>"},
    };
    // Gathers the full keys told by the table, to be compared at the end with the keys that have a
    // builder.
    std::set<std::string> covered;
    for (const Case& c : cases) {
        const std::string key = std::string("description.perks.") + c.key;
        SCOPED_TRACE(key);
        covered.insert(key);
        // Kept for the second question below, which is compared with this answer and not with the
        // table.
        const std::vector<std::string> told = Ask(Perk(key), NARRATIVE, c.context);
        EXPECT_EQ(told, std::vector<std::string>{"text." + key + "(" + c.parameters + ")"});
        // Another copy of the perk, asked for another kind that names the key, tells the same.
        EXPECT_EQ(Ask(Perk(key, LEVEL_UP), LEVEL_UP, c.context), told);
    }
    EXPECT_TRUE(errors.empty());

    // Every key of these perks has its text here.
    std::set<std::string> keys;
    // Walks the registered builders themselves, so a perk added to the logic without a row in the
    // table above makes this test fail.
    for (const auto& [key, builder] : CustomDescriptionUtil::DescriptionLogic()) {
        // A search limited to position 0 that returns 0 means the key starts with the prefix. Of
        // the necro perks just equal-blood is counted, since it is the one with a row in this
        // table.
        const bool classPerk = key.rfind("description.perks.priest.", 0) == 0 ||
                               key.rfind("description.perks.shaman.", 0) == 0 ||
                               key == "description.perks.necro.equal-blood";
        // The repeated heal's bonus is told with the item and skill texts.
        if (classPerk && key != "description.perks.priest.heal-repeat-bonus") {
            keys.insert(key);
            // A key may be registered with nothing to call behind it; being in the map is not
            // enough.
            EXPECT_TRUE(builder) << key;
        }
    }
    // Equality works both ways: it catches a builder without a row here and also a row whose key
    // is not registered.
    EXPECT_EQ(covered, keys);
}

// A faulty record gives up the whole text, even where a skill name could still have been told.
// Missing power does not: the dispel shield counts it as 0 and tells i:0 beside its other
// parameters.
TEST_F(PerkDescriptionsOfBrokenRecords, AnswerEmptyAndAreLoggedWithTheirKey) {
    struct Case {
        const char* what;
        const char* key; // after "description.perks."
        std::vector<std::string> lines;
        const char* logged;
    };
    // The last column is a piece of the message that points at the cause: the record's path, the
    // lacking component, the position asked for in an empty list, or what was empty.
    const Case cases[] = {
        {"a missing record", "priest.hot-attack", {}, "heroes/novice/perks/hot-attack-buff/auto-attack-buff"},
        {"a record of another class",
         "priest.aoe-attack-buff",
         {},
         "heroes/novice/perks/aoe-attack-buff/auto-attack-buff"},
        {"a record without the component", "shaman.overheal-shield", {}, "OverhealShieldComponent"},
        {"an empty list", "priest.pray-mana", {}, "position 0"},
        {"an empty list of levels", "shaman.totems-attack", {}, "position 0"},
        {"an empty map", "priest.heal-cd-decreasing", {}, "empty cooldown decrease"},
        {"an empty damage bonus", "shaman.rite-heal-buff", {}, "empty damage bonus"},
        {"a missing skill record", "shaman.heat-dur-stacks", {}, "heroes/shaman/skills/heat/skill"},
        {"no unit counts no power",
         "priest.dispel-shield",
         {"text.description.perks.priest.dispel-shield(<skills.priest.dispel.name>, i:0, f:8)"},
         "no unit"},
    };
    for (const Case& c : cases) {
        const std::string key = std::string("description.perks.") + c.key;
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the count below is of this perk's messages alone.
        errors.clear();
        // Every row gets the same entity that is no unit, yet just the last one may mention it.
        // The others must log their record's fault and nothing more.
        EXPECT_EQ(Ask(Perk(key), NARRATIVE, {OstrumEcs::Ecs::CreateEntity(std::string("not a unit"))}),
                  c.lines);
        // Stops the test on another count, because the first message is read by index next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
        // The quotes are searched for along with the key, so a longer key that merely contains
        // this one does not pass.
        EXPECT_NE(errors[0].find("\"" + key + "\""), std::string::npos) << errors[0];
    }
}

} // namespace
