// The texts of Necro perks and boss skills built from records at their fixed paths: each number
// in its place, of its kind, multiplied and truncated in the order the text is built.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "interfaces/api/translations.h"
#include "buffs/buff_skill_kinds.h"
#include "meta/hero_stat_components.h"
#include "meta/progression_stat_components.h"
#include "meta/level_utils.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/description_events.h"
#include "skills/kinds/composite_skill_components.h"
#include "skills/kinds/damage_skill_components.h"
#include "tests/skills/kinds/kinds_fixture.h"
#include "tests/support/description_lines.h"
#include "tests/support/translation_table.h"
#include "ui/text/custom_description_util.h"
#include "ui/text/i18n_controller.h"
#include "ui/text/text_state_view.h"

namespace {

using namespace Brevane;
using OstrumEcs::EntityPtr;
using MultiLanguage::TextParameter;
using MultiLanguage::TextStateData;

constexpr auto NARRATIVE = DescriptionTypes::NARRATIVE;
constexpr auto LEVEL_UP = DescriptionTypes::LEVEL_UP;
// Hero power is handed to the texts as an int32, but a product with a float factor is a float, and
// 2147483647 has no exact float: it becomes 2147483648. The edge cases rely on this to reach the
// end of the integer range.
constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

// A line as "key(parameters)", each parameter with its kind.
std::string Show(const TextStateData& text) { return TestSupport::ShowLine(text); }
std::vector<std::string> Show(const std::vector<TextStateData>& lines) { return TestSupport::ShowLines(lines); }

// The records of one folder of tests/config-fixtures/, entities made in code.
class RecordTexts : public KindsTest::KindsFixture {
protected:
    // The rendering test installs a translation table through a static call, so the table would
    // outlive the test and change how later ones render. It is dropped here before the fixture
    // takes down its own state.
    void TearDown() override {
        Brevane::Translations::Reset();
        KindsFixture::TearDown();
    }
    // The entity carries a single entry, under the given kind. Of the two strings, the first is
    // the text key that heads the finished line and the second picks the builder of its
    // parameters. For key "boss.lith.hit" the line starts with "text.boss.lith.hit" and the
    // builder is looked up as "boss.lith.hit".
    static EntityPtr Described(const std::string& name, DescriptionTypes type, const std::string& key) {
        EntityPtr entity = OstrumEcs::Ecs::CreateEntity(name);
        auto description = OstrumEcs::NewComponent<DescriptionComponent>();
        description->Descriptions = {{type, DescriptionData{"text." + key, key}}};
        entity->AddComponent(description);
        return entity;
    }
    // Takes the key without its common prefix, as Line and the edge cases do, so one short name
    // serves for the perk and for the line expected of it.
    static EntityPtr Perk(const std::string& key, DescriptionTypes type = NARRATIVE) {
        return Described("perk", type, "description.perks.necro." + key);
    }
    // Both halves matter: a context entity must be a unit to be asked for power, and must hold
    // this stat to have some. A unit without the stat counts as 0 and is logged, as the edge cases
    // show.
    static EntityPtr Hero(int32_t power) {
        EntityPtr hero = Unit("hero");
        auto stat = OstrumEcs::NewComponent<HeroPowerStatComponent>();
        stat->HeroPowerStat = power;
        hero->AddComponent(stat);
        return hero;
    }
    // The event is answered within SendEvent, so its Result can be read straight after. An entity
    // whose builder gives up leaves Result empty, which comes back as an empty vector and not as
    // an empty line.
    static std::vector<std::string> Ask(const EntityPtr& entity, DescriptionTypes type,
                                        std::vector<EntityPtr> context) {
        GetDescriptionEvent request(type, std::move(context));
        entity->SendEvent(request);
        return Show(request.Result);
    }
    // Line("max-hp", "f:50") gives "text.description.perks.necro.max-hp(f:50)". The "text." in
    // front matches what Described puts into the entry, so the two must change together.
    static std::string Line(const std::string& key, const std::string& parameters) {
        return "text.description.perks.necro." + key + "(" + parameters + ")";
    }
};

class NecroPerkTexts : public RecordTexts {
protected:
    // The folder is all that separates this suite from the edge suite. Perk keys and record paths
    // are the same, but the records differ: at a power of 40 strong-bone tells 20 from this folder
    // and -20 from the other.
    std::string ConfigFolder() const override { return "descriptions-necro"; }
};

class NecroPerkTextEdges : public RecordTexts {
protected:
    std::string ConfigFolder() const override { return "descriptions-necro-edges"; }
};

// In the expected lines "i:" marks an integer, "f:" a float and angle brackets a name still to be
// translated. The kind is part of what is checked: in this table the amounts taken from the hero's
// power are integers, while seconds and percentages stay floats.
TEST_F(NecroPerkTexts, EachPerkTellsItsSkillAndItsNumbersInOrder) {
    const EntityPtr hero = Hero(40);
    // Built with a level, as the level-up screen asks: the text stays the same.
    const EntityPtr levelled = Perk("skulls-sword", LEVEL_UP);
    // The perk records are found at fixed paths, so a level on the perk must not change the
    // number: this one is expected to tell the same f:25 as the perk without a level.
    LevelUtils::SetLevel(levelled, 5);
    struct Case {
        const char* what;
        EntityPtr perk;
        DescriptionTypes type;
        std::vector<EntityPtr> context;
        std::string line;
    };
    // The order of steps shows where a product is not whole. For shield heal -7.9 is cut to -7 and
    // then loses its sign, giving 7; rounding down before dropping the sign would give 8. Hot bone
    // multiplies by its ticks before the sign goes: -0.25 x 40 = -10, x 5 = -50, told as 50.
    const Case cases[] = {
        {"safe blood: the heal's name and the factor", Perk("safe-blood"), NARRATIVE, {},
         Line("safe-blood", "<skills.necro.simple-heal.name>, f:0.15")},
        {"first skeleton: the area heal's name", Perk("first-skelet"), NARRATIVE, {},
         Line("first-skelet", "<skills.necro.aoe-heal.name>")},
        {"spawn: seconds between two ticks", Perk("spawn-skelet"), NARRATIVE, {}, Line("spawn-skelet", "f:12.5")},
        {"max health: the factor in percent", Perk("max-hp"), NARRATIVE, {}, Line("max-hp", "f:50")},
        {"fast bone: seconds off", Perk("fast-bone"), NARRATIVE, {},
         Line("fast-bone", "<skills.necro.bone.name>, f:1.5")},
        {"strong bone: -(-0.5 x 40) = 20", Perk("strong-bone"), NARRATIVE, {hero},
         Line("strong-bone", "<skills.necro.bone.name>, i:20")},
        {"hot bone: |(-0.25 x 40) x 5 ticks| = 50", Perk("hot-bone"), NARRATIVE, {hero},
         Line("hot-bone", "<skills.necro.bone.name>, i:50")},
        {"skulls armor: percent as stored", Perk("skulls-armor"), NARRATIVE, {}, Line("skulls-armor", "f:15")},
        {"skulls sword: a factor of 0.25 is 25", Perk("skulls-sword"), NARRATIVE, {}, Line("skulls-sword", "f:25")},
        {"the same text at another level and kind", levelled, LEVEL_UP, {}, Line("skulls-sword", "f:25")},
        {"shield heal: truncated first, -7.9 gives 7", Perk("shield-heal"), NARRATIVE, {hero},
         Line("shield-heal", "i:7")},
        {"summon mastery: 0.5 and -0.25 of 40 are 20 and 10", Perk("summon-mastery"), NARRATIVE, {hero},
         Line("summon-mastery", "<skills.necro.bone.name>, i:20, i:10")},
        {"skeleton mages: both factors in percent", Perk("skeleton-mages"), NARRATIVE, {},
         Line("skeleton-mages", "f:12.5, f:37.5")},
        {"summon damage: the bonus in percent", Perk("summon-damage"), NARRATIVE, {}, Line("summon-damage", "f:75")},
        {"stun curse: the curse's name and the stun's seconds", Perk("stun-curse"), NARRATIVE, {},
         Line("stun-curse", "<skills.necro.curse.name>, f:2.5")},
        {"sacrifice: the heal's name", Perk("sacrifice"), NARRATIVE, {},
         Line("sacrifice", "<skills.necro.simple-heal.name>")},
        {"strong dispel: the dispel's name and the power added", Perk("strong-dispel"), NARRATIVE, {},
         Line("strong-dispel", "<skills.necro.dispel.name>, i:2")},
        {"golem death: 0.625 x 40", Perk("golem-death"), NARRATIVE, {hero}, Line("golem-death", "i:25")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing with a vector of one line also fails a perk that answers nothing or tells a
        // second line.
        EXPECT_EQ(Ask(c.perk, c.type, c.context), std::vector<std::string>{c.line});
    }
    // A builder can log a problem and still tell a line, as the edge cases show, so matching texts
    // alone would not prove that the records were read without complaint.
    EXPECT_TRUE(errors.empty());

    // Only the texts that use the power follow the hero.
    EXPECT_EQ(Ask(Perk("golem-death"), NARRATIVE, {Hero(80)}), std::vector<std::string>{Line("golem-death", "i:50")});
    // Skulls sword takes its 25 from the record alone, so a hero of 80 leaves it as it was with no
    // context, while golem death doubles from 25 to 50.
    EXPECT_EQ(Ask(Perk("skulls-sword"), NARRATIVE, {Hero(80)}), std::vector<std::string>{Line("skulls-sword", "f:25")});
}

// The skill's name travels in the answer as a translation key, not as finished words. One answer,
// asked for once, must therefore render in two languages without the perk being asked again.
TEST_F(NecroPerkTexts, ASkillNameFromItsRecordRendersInTheLanguageShown) {
    GetDescriptionEvent request(NARRATIVE, {Hero(40)});
    Perk("hot-bone")->SendEvent(request);
    // An assertion that stops the test, because the first line is read by index below.
    ASSERT_EQ(request.Result.size(), 1u);
    using Table = TestSupport::TranslationTable;
    // The table holds two entries because rendering takes two lookups: the sentence by the line's
    // own key, and "Bone" by the key carried as parameter 0. Parameter 1 is the plain number 50,
    // from |(-0.25 x 40) x 5|.
    Brevane::Translations::Set(std::make_shared<Table>(std::map<std::string, std::string>{
        {"text.description.perks.necro.hot-bone", "{0} also heals {1} over time"}, {"skills.necro.bone.name", "Bone"}}));
    Platform::Text* shown = nullptr;
    {
        Platform::ScopedSceneBuild build;
        Platform::SceneObject* o = Platform::SceneObject::Create("Perk");
        shown = o->AddBehaviour<Platform::Text>();
        auto* state = o->AddBehaviour<MultiLanguage::TextState>();
        state->textMesh = shown;
        // The whole line is handed over, parameters included. This is the only time the test gives
        // the text its content.
        state->SetTextKey(request.Result[0]);
    }
    EXPECT_EQ(shown->GetText(), "Bone also heals 50 over time");
    Brevane::Translations::Set(std::make_shared<Table>(std::map<std::string, std::string>{
        {"text.description.perks.necro.hot-bone", "{0} также лечит {1} со временем"},
        {"skills.necro.bone.name", "Кость"}}));
    // SetTextKey is not called again after the new table is installed. The text already on screen
    // must pick up the new words from the key and parameters it holds, with 50 unchanged.
    MultiLanguage::I18NController::SwitchUILanguage();
    EXPECT_EQ(shown->GetText(), "Кость также лечит 50 со временем");
}

// Two groups of trouble behave differently. Extreme numbers and missing power still give a line,
// with the amount held at the largest integer or counted as 0. A record that is missing or of
// another class gives no line at all.
TEST_F(NecroPerkTextEdges, SignsSizesAndBadRecords) {
    const EntityPtr hero = Hero(40);
    // Shield heal's factor is -1 in this folder, so this power brings the product to -2^31. Its
    // size, 2^31, is one more than an int32 can hold, which is why the expected amount is
    // 2147483647.
    const EntityPtr strongest = Hero(kMost);
    EntityPtr powerless = Unit("powerless");
    const std::string most = "i:" + std::to_string(kMost);
    struct Case {
        const char* what;
        std::string key;
        std::vector<EntityPtr> context;
        std::vector<std::string> lines;
        std::vector<std::string> logged; // one error line holding each
    };
    // The sign is information for strong bone and is kept: it negates, so a delta of 0.5 gives
    // -(0.5 x 40) = -20. Shield heal, golem death and summon mastery tell a size, so their huge
    // negative products come out as the largest positive integer.
    const Case cases[] = {
        {"strong bone negates: a delta of 0.5 gives -20", "strong-bone", {hero},
         {Line("strong-bone", "<skills.necro.bone.name>, i:-20")}, {}},
        // -1 x 2147483647 rounds, as a float, to -2^31: its size is the largest integer.
        {"a product at the most negative integer", "shield-heal", {strongest}, {Line("shield-heal", most)}, {}},
        {"a product of minus infinity", "golem-death", {hero}, {Line("golem-death", most)}, {}},
        {"products far past both ends", "summon-mastery", {hero},
         {Line("summon-mastery", "<skills.necro.bone.name>, " + most + ", " + most)}, {}},
        {"no unit to ask for counts no power", "strong-bone", {}, {Line("strong-bone", "<skills.necro.bone.name>, i:0")},
         {"no unit"}},
        {"a unit without hero power counts none", "strong-bone", {powerless},
         {Line("strong-bone", "<skills.necro.bone.name>, i:0")}, {"has no hero power"}},
        {"a record of another class", "safe-blood", {}, {}, {"heroes/necro/perks/safe-blood/component-to-add"}},
        {"a missing record", "fast-bone", {}, {}, {"heroes/necro/perks/fast-bone/component-to-add"}},
        {"a missing skill record", "stun-curse", {}, {}, {"heroes/necro/skills/curse/skill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture gathers errors for the whole test, so the list is emptied before each case
        // to count just that case's own.
        errors.clear();
        EXPECT_EQ(Ask(Perk(c.key), NARRATIVE, c.context), c.lines);
        // Must stop the test on a mismatch: the loop below runs over the errors found and uses the
        // same index in the expected list, which would be read past its end if there were more
        // errors than expected.
        ASSERT_EQ(errors.size(), c.logged.size());
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_NE(errors[i].find(c.logged[i]), std::string::npos) << errors[i];
            // Besides the cause, the message must name the description key. A record path alone
            // would not tell which text was being built when it failed.
            EXPECT_NE(errors[i].find("description.perks.necro." + c.key), std::string::npos) << errors[i];
        }
    }
}


class BossSkillTexts : public RecordTexts {
protected:
    std::string ConfigFolder() const override { return "descriptions"; }
    // The component with the damage list is added even when no damage is given, so the skill then
    // has an empty list, not a missing one. Each value becomes a separate fire entry: {6} asked
    // for by a unit of factor 1.5 is told as 9.
    static EntityPtr Skill(const std::string& key, std::vector<float> damage = {}) {
        EntityPtr skill = Described("skill", NARRATIVE, key);
        auto data = OstrumEcs::NewComponent<LevelableDamageDataComponent>();
        for (float v : damage) data->DamageData.Damages.push_back({DamageType::FIRE, v});
        skill->AddComponent(data);
        return skill;
    }
    // The entity holds no damage or buff component, just its description and the path of its
    // record. Two keys over the same path, as the snake's and the demon's, must therefore give the
    // same numbers.
    static EntityPtr OfRecord(const std::string& key, const std::string& path) {
        EntityPtr entity = Described("of-record", NARRATIVE, key);
        entity->ConfigPath = path;
        return entity;
    }
    // The skill receives a child copy of the owner's group, which is how a text can find the owner
    // behind the skill. The owner must already have a SkillsGroupComponent, as the result of Get
    // is used at once. The same skill is returned, so calls can be nested.
    static EntityPtr OwnedBy(const EntityPtr& skill, const EntityPtr& owner) {
        skill->AddComponent(owner->Get<SkillsGroupComponent>()->CloneAsChildOf());
        return skill;
    }
    // C has to be named in the call, since it cannot be deduced from a lambda passed as a
    // std::function. The component is filled before it is added, so the entity does not receive it
    // with its fields still unset.
    template <class C>
    static EntityPtr With(const EntityPtr& entity, std::function<void(C&)> fill) {
        auto component = OstrumEcs::NewComponent<C>();
        fill(*component);
        entity->AddComponent(component);
        return entity;
    }
};

// The boss texts not shown elsewhere, each on records at its fixed paths. The unit asked for
// strikes 1.5 times harder, so every factor and every truncation shows in the numbers.
TEST_F(BossSkillTexts, EachTextReadsItsRecordsAndMultipliesInItsOrder) {
    const EntityPtr brute = Unit("brute");
    SetBonusFactor(brute, 1.5f);
    const EntityPtr boss = Unit("boss");
    // The factor differs from the brute's on purpose. Where a skill is owned by the brute but the
    // boss is asked for, equal factors would give the same numbers whichever unit was used.
    SetBonusFactor(boss, 1.25f);
    auto adding = [](const std::string& key, const std::string& buff) {
        return With<AddBuffSkillComponent>(Skill(key), [&](auto& c) { c.BuffConfigPath = buff; });
    };
    // Built apart from the table because its level is set on the finished entity. It names two
    // sub-skills, a hit and a curse, and belongs to the brute.
    EntityPtr mummy = OwnedBy(With<MultiSkillComponent>(Skill("boss.mummy.curse"),
                                                        [](auto& c) {
                                                            c.SkillsToUse = {"skills/boss-mummy-hit",
                                                                             "skills/boss-mummy-curse"};
                                                        }),
                              brute);
    LevelUtils::SetLevel(mummy, 2);
    struct Case {
        const char* what;
        EntityPtr entity;
        std::vector<EntityPtr> context;
        std::string line;
    };
    // Truncation happens between steps as well as at the end. The area tick is whole(2.5 x 4) =
    // 10, then whole(1.5 x 10) = 15. The scythe's last stack is 15 x 4.5 = 67.5, told as 67;
    // cutting 4.5 to 4 first would give 60. The giant slave's second number is 15 x 0.75 = 11.25,
    // told as 11. Diablo's curse takes no factor, so 8.5 becomes 8 and not 12.
    const Case cases[] = {
        {"an area tick: whole(1.5 x whole(2.5 x 4))", adding("dot-aoe-damage-tick", "buffs/boss-aoe-dot"), {brute},
         "text.dot-aoe-damage-tick(i:15, f:8)"},
        {"an area buff's ticks: whole(1.5 x 9)",
         With<SimpleAoeBuffSkillComponent>(Skill("boss.desert-spirit.dot"), [](auto& c) { c.BuffConfigPath = "buffs/ent-dot"; }),
         {brute}, "text.boss.desert-spirit.dot(i:13, f:6)"},
        {"the warlock's hit, then its ticks truncated twice", Skill("boss.warlock.dot"), {brute},
         "text.boss.warlock.dot(i:13, i:10, f:4.5)"},
        {"the impale, then its ticks", Skill("boss.mephisto.dot", {6}), {brute}, "text.boss.mephisto.dot(i:9, i:10, f:3)"},
        {"the curse's time first, then the hit", Skill("boss.mephisto.curse", {6}), {brute},
         "text.boss.mephisto.curse(f:12, i:9)"},
        {"a hit and the share of health", Skill("boss.lith.hit", {10}), {brute}, "text.boss.lith.hit(i:15, f:12.5)"},
        {"the summon and its second area hit", Skill("boss.snake-slave.summon", {10}), {brute},
         "text.boss.snake-slave.summon(i:15, i:3)"},
        {"(1.5 x 10) x (1.5 x 3), the last stack", Skill("boss.scythe.hit", {10}), {brute},
         "text.boss.scythe.hit(i:15, i:67)"},
        {"(1.5 x 10) x (0.5 x 1.5)", Skill("boss.giant-slave.hit", {10}), {brute},
         "text.boss.giant-slave.hit(i:15, i:11)"},
        {"the poison's second sub-skill, no factor", OfRecord("boss.snake.dot", "buffs/boss-snake-dot"), {brute},
         "text.boss.snake.dot(i:12, f:5)"},
        {"the demon's the same way", OfRecord("boss.demon-mm.dot", "buffs/boss-snake-dot"), {brute},
         "text.boss.demon-mm.dot(i:12, f:5)"},
        {"two cached hits", Skill("boss.tree-golem.hit"), {brute}, "text.boss.tree-golem.hit(i:6, i:5)"},
        {"two cached hits and its own", Skill("boss.orc-bm.hits", {2}), {brute}, "text.boss.orc-bm.hits(i:4, i:7, i:3)"},
        {"a cached hit and its own", Skill("boss.gold-golem.hit", {11}), {brute}, "text.boss.gold-golem.hit(i:10, i:16)"},
        {"the curse's hit by its owner, not the unit asked for", mummy, {boss}, "text.boss.mummy.curse(i:7, i:25, f:7)"},
        {"no factor for the curse", Skill("boss.diablo.curse", {8.5f}), {brute}, "text.boss.diablo.curse(i:8, i:4, f:3.5)"},
        {"the kill share unmultiplied", Skill("boss.teemo.tentacle", {6}), {brute}, "text.boss.teemo.tentacle(i:9, f:0.35)"},
        {"both hits by the owner, not the unit asked for",
         OwnedBy(OfRecord("boss.orc-beduin.double-hit", "skills/boss-bedouin-hit"), brute), {boss},
         "text.boss.orc-beduin.double-hit(i:7, i:4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Ask(c.entity, NARRATIVE, c.context), std::vector<std::string>{c.line});
    }
    // Checked once for the whole table: no errors are cleared between the cases, so a message
    // logged by one of them remains here.
    EXPECT_TRUE(errors.empty());
}

} // namespace
