// Descriptions: the order in which an entity's systems answer, the builders named by logic keys,
// and what bad content yields.
#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "interfaces/api/translations.h"
#include "battle/damage_data_component.h"
#include "battle/spell_power_factor_component.h"
#include "buffs/buff_components.h"
#include "buffs/buff_skill_kinds.h"
#include "buffs/factor_per_buff_stacks_component.h"
#include "buffs/tick_buff_components.h"
#include "buffs/catalogue/progression_stat_buffs.h"
#include "buffs/catalogue/roster_stat_buffs.h"
#include "buffs/equipment_buff_component.h"
#include "classes/priest/priest_heal_skills.h"
#include "ecs/engine/ecs_scheduler.h"
#include "meta/hero_stat_components.h"
#include "meta/level_utils.h"
#include "meta/progression_stat_components.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/description_events.h"
#include "presentation/mastery_description_event.h"
#include "skills/kinds/damage_skill_components.h"
#include "tests/skills/kinds/kinds_fixture.h"
#include "tests/support/description_lines.h"
#include "tests/support/translation_table.h"
#include "ui/battle/panel_building.h"
#include "ui/text/custom_description_util.h"
#include "ui/text/description_system.h"
#include "ui/text/description_ui.h"
#include "ui/text/dialog_scene_components.h"
#include "ui/text/i18n_controller.h"
#include "ui/text/text_state_view.h"

namespace {

using namespace Brevane;
using OstrumEcs::EntityPtr;
using MultiLanguage::TextParameter;
using MultiLanguage::TextStateData;

// A line as "key(parameters)", each parameter with its kind.
std::string Show(const TextStateData& text) { return TestSupport::ShowLine(text); }
std::vector<std::string> Show(const std::vector<TextStateData>& lines) { return TestSupport::ShowLines(lines); }

// The tests build entities by hand, send them description requests and compare the answers as
// text. The errors list of the base fixture holds what was logged, so a test can demand either
// silence or a certain message.
class Descriptions : public KindsTest::KindsFixture {
protected:
    std::string ConfigFolder() const override { return "descriptions"; }
    void TearDown() override {
        // The translation table is process-wide, so it is dropped here before the base fixture
        // takes down the rest.
        Brevane::Translations::Reset();
        KindsFixture::TearDown();
    }

    // An entity with the given entries (kind → key, logic key or none).
    static EntityPtr Described(const std::string& name,
                               std::map<DescriptionTypes, DescriptionData> entries) {
        // The entries are filled in before the component joins the entity, so whatever reacts to
        // the joining finds them complete. An empty map gives an entity that has a description but
        // no entries.
        EntityPtr entity = OstrumEcs::Ecs::CreateEntity(name);
        auto description = OstrumEcs::NewComponent<DescriptionComponent>();
        description->Descriptions = std::move(entries);
        entity->AddComponent(description);
        return entity;
    }
    // Fills the component first and attaches it afterwards, like Described. It returns the same
    // entity and not a copy, so calls can be nested around one another. The component type must be
    // named at the call, because the compiler cannot deduce it from a lambda passed as a
    // std::function.
    template <class C>
    static EntityPtr With(const EntityPtr& entity, std::function<void(C&)> fill) {
        auto component = OstrumEcs::NewComponent<C>();
        fill(*component);
        entity->AddComponent(component);
        return entity;
    }
    static EntityPtr Leveled(const EntityPtr& entity, int32_t level) {
        LevelUtils::SetLevel(entity, level);
        return entity;
    }
    // The systems write their answer into the event itself while it is being sent, so the event
    // returned holds the lines in Result and, in IsCanceled, whether something has answered.
    static GetDescriptionEvent Ask(const EntityPtr& entity, DescriptionTypes type,
                                   std::vector<EntityPtr> context = {}) {
        GetDescriptionEvent request(type, std::move(context));
        entity->SendEvent(request);
        return request;
    }
    // Adds only the power stat; a test that needs a bonus factor sets it afterwards.
    static EntityPtr Hero(int32_t power) {
        EntityPtr hero = Unit("hero");
        auto stat = OstrumEcs::NewComponent<HeroPowerStatComponent>();
        stat->HeroPowerStat = power;
        hero->AddComponent(stat);
        return hero;
    }
    // The Priest's simple heal, named "skills.simple-heal.name".
    static EntityPtr SimpleHeal() {
        // Callers may drop the result: the perk text finds this skill among the live entities by
        // its components, not through a reference, and takes the name from its NameComponent.
        EntityPtr heal = Described("simple-heal", {});
        heal->Add<SourceComponent>();
        heal->Add<SpellPowerFactorComponent>();
        heal->AddComponent(std::make_shared<NameComponent>("skills.simple-heal.name"));
        heal->Add<PriestSimpleHealSkillComponent>();
        return heal;
    }
    // The text key is the logic key with "text." in front, so the two can be told apart in an
    // expected line or a logged error.
    static DescriptionData Logic(const std::string& key) { return {"text." + key, key}; }
    // An entry without a logic key, which leaves the answer to the entity's own systems or, last
    // of all, to the plain key.
    static DescriptionData Plain(const std::string& key) { return {key, std::nullopt}; }
};

constexpr auto BUFF_BONUS = DescriptionTypes::BUFF_BONUS;
constexpr auto NARRATIVE = DescriptionTypes::NARRATIVE;
constexpr auto SKILL_TARGET = DescriptionTypes::SKILL_TARGET;
constexpr auto LEVEL_UP = DescriptionTypes::LEVEL_UP;

// Several of these entities could be answered from more than one source. The table pins which one
// wins: first the logic key, then a special system such as the stat or the area one, then the
// plain key.
TEST_F(Descriptions, AnswerInOrderFromTheLogicKeyToThePlainKey) {
    // Level 7 lies past the three entries and is held to the last, so the expected value is 30.
    auto healthBuff = [](const std::string& name, std::map<DescriptionTypes, DescriptionData> entries) {
        return Leveled(With<PartyHealthStatBuffComponent>(Described(name, std::move(entries)),
                                                          [](auto& c) { c.StatDelta = {10, 20, 30}; }),
                       7);
    };
    // The area component makes its system answer a SKILL_TARGET request ahead of the plain key.
    auto areaSkill = [](std::map<DescriptionTypes, DescriptionData> entries) {
        EntityPtr skill = Described("area", std::move(entries));
        skill->Add<SourceComponent>();
        skill->AddComponent(std::make_shared<DamageDataComponent>());
        skill->Add<SimpleAoeDamageSkillComponent>();
        return skill;
    };
    // Two buff paths, so that the order of the joined lines can be checked. The item's level 3 is
    // the level at which both buffs are read.
    auto item = [](std::map<DescriptionTypes, DescriptionData> entries) {
        return Leveled(With<EquipmentBuffComponent>(Described("item", std::move(entries)),
                                                    [](auto& c) { c.BuffConfigPaths = {"buffs/a", "buffs/b"}; }),
                       3);
    };
    // The entity has a plain entry of its own, "item.machine", which must not appear in the
    // answer: the text comes from the buff of its unit.
    auto machine = [] {
        EntityPtr m = Leveled(Described("machine", {{BUFF_BONUS, {"item.machine", std::nullopt}}}), 2);
        return With<MachineUnitComponent>(m, [](auto& c) { c.MachineUnitConfigPath = "units/machine"; });
    };
    struct Case {
        const char* what;
        EntityPtr entity;
        DescriptionTypes type;
        std::vector<std::string> lines;
        bool canceled;
    };
    // In each row the canceled flag goes with the lines: true where something answered, false
    // where the list stays empty. The parameters show their kind, i: for an integer and quotation
    // marks for finished text.
    const Case cases[] = {
        {"a logic key beats the stat answer and the plain key",
         healthBuff("keyed", {{BUFF_BONUS, {"text.keyed", "no-logic"}}}), BUFF_BONUS, {"text.keyed()"}, true},
        {"a stat buff at level 7 of three entries gives the third", healthBuff("stat", {{BUFF_BONUS, Plain("buff.stat")}}),
         BUFF_BONUS, {"buff.stat(i:30)"}, true},
        {"without a LEVEL_UP entry nobody answers", healthBuff("stat", {{BUFF_BONUS, Plain("buff.stat")}}), LEVEL_UP, {},
         false},
        {"an area damage skill answers at -10 before the plain key",
         areaSkill({{SKILL_TARGET, Plain("skills.area.targets")}}), SKILL_TARGET, {"description.targets.all()"}, true},
        {"a logic key beats the area answer", areaSkill({{SKILL_TARGET, {"text.keyed", "no-logic"}}}), SKILL_TARGET,
         {"text.keyed()"}, true},
        {"an item gives its buffs' lines at its level, in order",
         item({{BUFF_BONUS, Plain("item.bonus")}, {NARRATIVE, Plain("item.story")}}), BUFF_BONUS, {"buff.a(i:40)", "buff.b(i:4)"},
         true},
        {"an item's NARRATIVE comes from its own entry", item({{NARRATIVE, Plain("item.story")}}), NARRATIVE,
         {"item.story()"}, true},
        {"an item without a NARRATIVE entry answers nothing", item({}), NARRATIVE, {}, false},
        {"a machine item at level 2 describes its unit's first buff at level 2", machine(), BUFF_BONUS,
         {"buff.machine(\"+12\", \"+8\")"}, true},
        {"a plain key has no parameters", Described("plain", {{NARRATIVE, Plain("plain.story")}}), NARRATIVE,
         {"plain.story()"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GetDescriptionEvent answer = Ask(c.entity, c.type);
        EXPECT_EQ(Show(answer.Result), c.lines);
        EXPECT_EQ(answer.IsCanceled, c.canceled);
    }
    // One check after the loop: no row may log, not even those that nothing answers.
    EXPECT_TRUE(errors.empty());

    // The mastery text of a hero of another class stays empty.
    GetMasteryStatDescriptionEvent mastery;
    Hero(40)->SendEvent(mastery);
    EXPECT_FALSE(mastery.Result.TranslationKey.has_value());
}

TEST_F(Descriptions, AViewShowsItsOwnersFirstLineOnceItJoins) {
    // Set before the views are made, so that both keys have their words from the start.
    Brevane::Translations::Set(std::make_shared<TestSupport::TranslationTable>(
        std::map<std::string, std::string>{{"owner.story", "The story"}, {"old", "Old text"}}));
    struct View {
        UI::DescriptionUI* view;
        Platform::Text* text;
        EntityPtr entity;
    };
    auto makeView = [](DescriptionTypes type) {
        View v;
        // Declared outside the block, because the entity is read only after the build scope has
        // closed.
        OstrumEcs::EntityBehaviour* bound = nullptr;
        {
        Platform::ScopedSceneBuild build;
        Platform::SceneObject* o = Platform::SceneObject::Create("Description");
        v.text = o->AddBehaviour<Platform::Text>();
        auto* state = o->AddBehaviour<MultiLanguage::TextState>();
        state->textMesh = v.text;
        // A visible text from the start keeps three outcomes apart: replaced by the owner's line,
        // emptied, or left alone.
        state->SetTextKey("old");
        v.view = o->AddBehaviour<UI::DescriptionUI>();
        v.view->nameText = state;
        v.view->descriptionType = type;
        auto* holder = o->AddBehaviour<DescriptionUIComponent>();
        holder->DescriptionUI = v.view;
        // The text, the view and its holder are wired together before the entity is attached, so
        // the systems meet a complete holder.
        bound = PanelBuilding::AttachEntity(o, "Description", {holder});
        }
        v.entity = bound->Entity();
        return v;
    };
    EntityPtr owner = Unit("owner");
    // Here the entries are set after the component has joined, which is enough because the owner
    // is asked only when a view joins its group.
    owner->AddComponent(OstrumEcs::NewComponent<DescriptionComponent>())->Descriptions = {
        {NARRATIVE, Plain("owner.story")}};

    const View told = makeView(NARRATIVE);
    // The view becomes a child in the owner's UI group. This joining is what triggers the request;
    // no frame has to be stepped before the text is there.
    told.entity->AddComponent(owner->Get<UIGroupComponent>()->CloneAsChildOf());
    EXPECT_EQ(told.text->GetText(), "The story");

    const View silent = makeView(BUFF_BONUS);
    // The owner has only a NARRATIVE entry, so the BUFF_BONUS request of this view brings no line
    // and the old text is cleared.
    silent.entity->AddComponent(owner->Get<UIGroupComponent>()->CloneAsChildOf());
    EXPECT_EQ(silent.text->GetText(), "") << "an owner that answers nothing shows an empty text";

    // A group without an owner leaves the view as it was.
    auto orphanGroup = std::make_shared<UIGroupComponent>(987654u, false);
    const View orphan = makeView(NARRATIVE);
    orphan.entity->AddComponent(orphanGroup);
    // A missing owner is not the same as an empty answer: there is nobody to ask, so the text
    // stays, where the silent owner above emptied it.
    EXPECT_EQ(orphan.text->GetText(), "Old text");
}

TEST_F(Descriptions, BuildersOfStatsItemsAndSkillsCarryTheirNumbers) {
    // The hero has two separate numbers: the power of 20 feeds the mass shield, and the factor 1.5
    // set below feeds the damage skill.
    EntityPtr hero = Hero(20);
    SetBonusFactor(hero, 1.5f);
    // Needed by the last row only, whose text names this skill; without it the name would be empty
    // and an error logged.
    SimpleHeal();
    // The two damages are summed first and the factor is applied to the sum: 10.6 + 5.3 = 15.9,
    // times 1.5 is 23.85, shown as 23. Without an owner the skill joins no skills group, and the
    // factor counts as 1.
    auto damageSkill = [](const std::string& key, const EntityPtr& owner, float a, float b) {
        EntityPtr skill = Described("hit", {{NARRATIVE, Logic(key)}});
        auto data = OstrumEcs::NewComponent<LevelableDamageDataComponent>();
        data->DamageData = DamageData({{DamageType::FIRE, a}, {DamageType::FIRE, b}}, false);
        skill->AddComponent(data);
        // Joining the owner's skills group as a child is how the skill is tied to its owner and so
        // to the bonus factor.
        if (owner) skill->AddComponent(owner->Get<SkillsGroupComponent>()->CloneAsChildOf());
        return skill;
    };
    struct Case {
        const char* what;
        EntityPtr entity;
        DescriptionTypes type;
        std::vector<EntityPtr> context;
        std::vector<std::string> lines;
    };
    // Makes an entity with a level and one LEVEL_UP entry under the key. The component is left to
    // fill, since each stat keeps its list in a type of its own.
    auto roster = [](const std::string& key, int32_t level, std::function<void(const EntityPtr&)> fill) {
        EntityPtr e = Leveled(Described(key, {{LEVEL_UP, Logic(key)}}), level);
        fill(e);
        return e;
    };
    // Gives a braced list the type of an integer vector and returns it unchanged.
    auto ints = [](std::vector<int32_t> v) { return v; };
    // A "signed step" row has two texts: the value at the level and the change to the next one.
    // Elsewhere i: marks an integer and f: a float, so a row also fails when only the kind of a
    // number changes. In the shield row the entity that is no unit is passed over and the hero
    // behind it counts: 1.5 x 20 = 30.
    const Case cases[] = {
        {"damage times the owner's factor, truncated: 1.5 x 15.9 = 23.85",
         damageSkill("simple-levelable-damage-skill", hero, 10.6f, 5.3f), NARRATIVE, {},
         {"text.simple-levelable-damage-skill(i:23)"}},
        {"a heal without an owner stays negative",
         damageSkill("simple-levelable-aoe-damage-skill", nullptr, -10.6f, -5.3f), NARRATIVE, {},
         {"text.simple-levelable-aoe-damage-skill(i:-15)"}},
        {"an owner without a bonus counts 1", damageSkill("simple-levelable-damage-skill", Unit("plain"), 10.6f, 5.3f),
         NARRATIVE, {}, {"text.simple-levelable-damage-skill(i:15)"}},
        {"signed step at level 0",
         roster("user-heroes-health-stat-buff", 0,
                [&](const EntityPtr& e) {
                    // Level 0 reads the first entry: the value is 5 and the step 8 - 5 = 3.
                    With<UserHeroesHealthStatBuffComponent>(e, [&](auto& c) { c.Delta = ints({5, 8, 12}); });
                }),
         LEVEL_UP, {}, {"text.user-heroes-health-stat-buff(\"+5\", \"+3\")"}},
        {"signed step at the last level",
         roster("machine-health-stat-buff", 2,
                [&](const EntityPtr& e) {
                    // Level 2 is the last of three entries; with no next value the step is 0.
                    With<MachineHealthStatBuffComponent>(e, [&](auto& c) { c.Delta = ints({5, 8, 12}); });
                }),
         LEVEL_UP, {}, {"text.machine-health-stat-buff(\"+12\", \"+0\")"}},
        {"signed step past the last level",
         roster("user-heroes-party-health-stat-buff", 9,
                [&](const EntityPtr& e) {
                    // Level 9 is held to the last entry, so it reads just as level 2 would: 12 and
                    // a step of 0.
                    With<UserHeroesPartyHealthBuffComponent>(e, [&](auto& c) { c.StatDelta = ints({5, 8, 12}); });
                }),
         LEVEL_UP, {}, {"text.user-heroes-party-health-stat-buff(\"+12\", \"+0\")"}},
        {"signed step of small fractions",
         roster("user-heroes-party-damage-stat-buff", 0,
                [&](const EntityPtr& e) {
                    // The value 0.05 and the step 0.1 - 0.05 are both below one and lose their
                    // fraction, which gives "+0" twice.
                    With<UserHeroesPartyDamageBuffComponent>(e, [&](auto& c) { c.StatDelta = {0.05f, 0.1f}; });
                }),
         LEVEL_UP, {}, {"text.user-heroes-party-damage-stat-buff(\"+0\", \"+0\")"}},
        {"signed step of hero power",
         roster("user-heroes-power-stat-buff", 1,
                [&](const EntityPtr& e) {
                    // A list may also fall: at level 1 the value is 3 and the next is 2, so the
                    // step is 2 - 3 = -1 and carries a minus sign.
                    With<UserHeroesPowerBuffComponent>(e, [&](auto& c) { c.StatDelta = ints({1, 3, 2}); });
                }),
         LEVEL_UP, {}, {"text.user-heroes-power-stat-buff(\"+3\", \"-1\")"}},
        {"party health at the level, an integer",
         roster("party-health-stat-buff", 1,
                [&](const EntityPtr& e) {
                    // Level 1 picks the second entry, since levels count from 0 in these lists.
                    With<PartyHealthStatBuffComponent>(e, [&](auto& c) { c.StatDelta = ints({10, 20}); });
                }),
         LEVEL_UP, {}, {"text.party-health-stat-buff(i:20)"}},
        {"party damage at the level, a float",
         roster("party-damage-stat-buff", 0,
                [&](const EntityPtr& e) {
                    // This text passes the float on with its fraction, where the signed steps drop
                    // theirs.
                    With<PartyDamageStatBuffComponent>(e, [&](auto& c) { c.StatDelta = {7.5f}; });
                }),
         LEVEL_UP, {}, {"text.party-damage-stat-buff(f:7.5)"}},
        {"hero power at the level, an integer",
         roster("hero-power-stat-buff", 3,
                [&](const EntityPtr& e) {
                    // Level 3 is past the two entries and takes the last one, 2.
                    With<HeroPowerStatBuffComponent>(e, [&](auto& c) { c.StatDelta = ints({1, 2}); });
                }),
         LEVEL_UP, {}, {"text.hero-power-stat-buff(i:2)"}},
        {"a buff of 8 s tells 8.0",
         With<DurationComponent>(Described("timed", {{NARRATIVE, Logic("buff-duration")}}),
                                 [](auto& c) { c.Duration = 8.0f; }),
         NARRATIVE, {}, {"text.buff-duration(\"8.0\")"}},
        {"no-logic has no parameters", Described("none", {{NARRATIVE, Logic("no-logic")}}), NARRATIVE, {},
         {"text.no-logic()"}},
        {"add-buff-skill tells its buff's own text",
         With<AddBuffSkillComponent>(Described("add", {{NARRATIVE, Logic("add-buff-skill")}}),
                                     [](auto& c) { c.BuffConfigPath = "buffs/timed"; }),
         NARRATIVE, {}, {"buff.timed(\"8.0\")"}},
        {"equipment-buff joins its buffs' lines at its level",
         Leveled(With<EquipmentBuffComponent>(Described("gear", {{BUFF_BONUS, Logic("equipment-buff")}}),
                                              [](auto& c) { c.BuffConfigPaths = {"buffs/b", "buffs/a"}; }),
                 1),
         BUFF_BONUS, {}, {"buff.b(i:2)", "buff.a(i:20)"}},
        {"machine-unit-item tells its unit's first buff at its level",
         Leveled(With<MachineUnitComponent>(Described("machine", {{BUFF_BONUS, Logic("machine-unit-item")}}),
                                            [](auto& c) { c.MachineUnitConfigPath = "units/machine"; }),
                 0),
         BUFF_BONUS, {}, {"buff.machine(\"+5\", \"+3\")"}},
        {"mass-shield-skill: 1.5 x power 20, and 6.0 s",
         With<SimpleAoeBuffSkillComponent>(Described("mass", {{NARRATIVE, Logic("mass-shield-skill")}}),
                                           [](auto& c) { c.BuffConfigPath = "buffs/shield"; }),
         NARRATIVE, {Described("not a unit", {}), hero}, {"text.mass-shield-skill(f:30, \"6.0\")"}},
        {"the heal repeat bonus names the simple heal and gives 25",
         Described("repeat", {{NARRATIVE, Logic("description.perks.priest.heal-repeat-bonus")}}), NARRATIVE, {},
         {"text.description.perks.priest.heal-repeat-bonus(<skills.simple-heal.name>, f:25)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The context goes along in each row, although only the shield row fills it.
        EXPECT_EQ(Show(Ask(c.entity, c.type, c.context).Result), c.lines);
    }
    EXPECT_TRUE(errors.empty());

    // The helper takes the path of a record and the factor straight from the caller, with no skill
    // entity or owner in between. It gives whole numbers as the texts above do, negative ones for
    // a negative factor.
    EXPECT_EQ(CustomDescriptionUtil::GetSimpleHitSkillDamage("skills/hit", 1.5f, 4), 23);
    EXPECT_EQ(CustomDescriptionUtil::GetSimpleHitSkillDamage("skills/hit", -1.0f, 0), -15);
}

TEST_F(Descriptions, BadContentAnswersEmptyAndIsLogged) {
    auto keyed = [](const std::string& key, DescriptionTypes type = NARRATIVE) {
        return Described("keyed", {{type, Logic(key)}});
    };
    // With a key the answer comes from that key's builder, without one from the entity's own
    // system. Both ways read the unit's record, and both must come back empty when it is missing
    // or unfit.
    auto machine = [](const std::string& unitPath, std::optional<std::string> key) {
        EntityPtr m = Leveled(Described("machine", {{BUFF_BONUS, key ? Logic(*key) : Plain("item.machine")}}), 1);
        return With<MachineUnitComponent>(m, [&](auto& c) { c.MachineUnitConfigPath = unitPath; });
    };
    struct Case {
        const char* what;
        EntityPtr entity;
        DescriptionTypes type;
        std::vector<EntityPtr> context;
        std::vector<std::string> lines;
        std::vector<std::string> logged; // one error line holding each
    };
    // Where a record, component or list entry is missing, no line comes back at all: the gear with
    // buffs/a and a missing second buff does not give the line of buffs/a either. A missing unit
    // or skill name leaves only a gap in the text, so the shield counts 1.5 x 0 = 0 and the name
    // prints as <>. Each row logs exactly one error.
    const Case cases[] = {
        {"an unknown key", keyed("no-such-key"), NARRATIVE, {}, {}, {"no-such-key"}},
        {"a boss text on an entity without its skill records", keyed("boss.anubis.dot"), NARRATIVE, {}, {}, {"boss.anubis.dot"}},
        {"a missing record",
         With<AddBuffSkillComponent>(keyed("add-buff-skill"), [](auto& c) { c.BuffConfigPath = "buffs/missing"; }),
         NARRATIVE, {}, {}, {"buffs/missing"}},
        {"a record of another class", machine("buffs/a", "machine-unit-item"), BUFF_BONUS, {}, {}, {"buffs/a"}},
        {"a list too short for its first entry", machine("units/no-buffs", "machine-unit-item"), BUFF_BONUS, {}, {},
         {"position 0"}},
        {"a short list read at position 1",
         [&] {
             // A lambda called on the spot, because the path has to be set on an entity that
             // already exists. The builder of this key reads the entity's own record, which it
             // finds by ConfigPath.
             EntityPtr e = keyed("boss.orc-shaman.dot");
             e->ConfigPath = "buffs/one-buff-multi";
             return e;
         }(),
         NARRATIVE, {}, {}, {"position 1"}},
        {"a missing component", keyed("party-health-stat-buff"), NARRATIVE, {}, {}, {"PartyHealthStatBuffComponent"}},
        {"an empty per-level list",
         With<PartyHealthStatBuffComponent>(keyed("party-health-stat-buff"), [](auto&) {}), NARRATIVE, {}, {},
         {"party-health-stat-buff"}},
        {"no unit in the context counts no power",
         With<SimpleAoeBuffSkillComponent>(keyed("mass-shield-skill"), [](auto& c) { c.BuffConfigPath = "buffs/shield"; }),
         NARRATIVE, {Described("not a unit", {})}, {"text.mass-shield-skill(f:0, \"6.0\")"}, {"no unit"}},
        {"a skill name no entity holds is empty", keyed("description.perks.priest.heal-repeat-bonus"), NARRATIVE, {},
         {"text.description.perks.priest.heal-repeat-bonus(<>, f:25)"}, {"PriestSimpleHealLogicSystem.SkillNode"}},
        {"the machine answer without its unit record", machine("units/missing", std::nullopt), BUFF_BONUS, {}, {},
         {"units/missing"}},
        {"the item answer with a missing buff",
         With<EquipmentBuffComponent>(Described("gear", {{BUFF_BONUS, Plain("gear")}}),
                                      [](auto& c) { c.BuffConfigPaths = {"buffs/a", "buffs/missing"}; }),
         BUFF_BONUS, {}, {}, {"buffs/missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The entities of all rows were made before the loop, so from here on only what the
        // request itself logs is counted.
        errors.clear();
        EXPECT_EQ(Show(Ask(c.entity, c.type, c.context).Result), c.lines);
        // Fatal, so that the loop below cannot index past the expected list; it also forbids
        // additional errors.
        ASSERT_EQ(errors.size(), c.logged.size());
        // Errors are matched by position, each holding its expected piece of text somewhere
        // inside.
        for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_NE(errors[i].find(c.logged[i]), std::string::npos) << errors[i];
    }
    // An unknown key is logged once, however often it is asked for.
    errors.clear();
    // Relies on the first row of the table, which has asked for this key already. The entity is a
    // new one, so what is remembered is the key and not the entity.
    EXPECT_TRUE(Ask(keyed("no-such-key"), NARRATIVE).Result.empty());
    EXPECT_TRUE(errors.empty());
    // The builder's failures name the logic key.
    EXPECT_TRUE(Ask(keyed("party-health-stat-buff"), NARRATIVE).Result.empty());
    // This known key has failed in the rows above as well and is still logged again, unlike an
    // unknown one.
    ASSERT_EQ(errors.size(), 1u);
    // The search includes the quotation marks, so the error has to quote the bare key; the text
    // key with "text." in front would not match.
    EXPECT_NE(errors[0].find("\"party-health-stat-buff\""), std::string::npos);
}

TEST_F(Descriptions, ANestedSkillNameRendersInTheLanguageShown) {
    SimpleHeal();
    // The answer is taken once, before a table is set, and is not asked for again: both languages
    // below are rendered from this one line.
    const auto lines = Ask(Described("repeat", {{NARRATIVE, Logic("description.perks.priest.heal-repeat-bonus")}}),
                           NARRATIVE)
                           .Result;
    // Fatal, because the first line is read below.
    ASSERT_EQ(lines.size(), 1u);
    using Table = TestSupport::TranslationTable;
    // {0} takes the name of the skill and {1} the number, so the table needs words for the nested
    // key as well as for the sentence.
    Brevane::Translations::Set(std::make_shared<Table>(std::map<std::string, std::string>{
        {"text.description.perks.priest.heal-repeat-bonus", "{0} heals {1}% more"},
        {"skills.simple-heal.name", "Heal"}}));
    Platform::Text* shown = nullptr;
    {
        Platform::ScopedSceneBuild build;
        Platform::SceneObject* o = Platform::SceneObject::Create("Perk");
        shown = o->AddBehaviour<Platform::Text>();
        auto* state = o->AddBehaviour<MultiLanguage::TextState>();
        state->textMesh = shown;
        // The line is passed on whole, with its parameters. The skill's name is still a key inside
        // it and is translated when the text is rendered, which is what lets it follow a change of
        // language.
        state->SetTextKey(lines[0]);
    }
    // The second parameter is the float 25 and prints without decimals.
    EXPECT_EQ(shown->GetText(), "Heal heals 25% more");
    Brevane::Translations::Set(std::make_shared<Table>(std::map<std::string, std::string>{
        {"text.description.perks.priest.heal-repeat-bonus", "{0} лечит на {1}% больше"},
        {"skills.simple-heal.name", "Лечение"}}));
    // Comes after the new table is in place, so that the rendering it sets off finds the new
    // words. The text state itself is not given its line again.
    MultiLanguage::I18NController::SwitchUILanguage();
    EXPECT_EQ(shown->GetText(), "Лечение лечит на 25% больше");
}

TEST_F(Descriptions, EntitiesMadeToAnswerAreGoneOnceTheDeferredQueueHasRun) {
    EntityPtr hero = Hero(10);
    // One asker for each way of answering that has to read another record: the machine and the
    // gear with and without a logic key, the mass shield and the added buff. All entries are
    // BUFF_BONUS, whatever the text is about, so that one loop can ask them alike.
    const std::vector<EntityPtr> askers = {
        Leveled(With<MachineUnitComponent>(Described("machine", {{BUFF_BONUS, Plain("item.machine")}}),
                                           [](auto& c) { c.MachineUnitConfigPath = "units/machine"; }),
                1),
        Leveled(With<MachineUnitComponent>(Described("machine-keyed", {{BUFF_BONUS, Logic("machine-unit-item")}}),
                                           [](auto& c) { c.MachineUnitConfigPath = "units/machine"; }),
                1),
        With<EquipmentBuffComponent>(Described("gear", {{BUFF_BONUS, Plain("gear")}}),
                                     [](auto& c) { c.BuffConfigPaths = {"buffs/a", "buffs/b"}; }),
        With<EquipmentBuffComponent>(Described("gear-keyed", {{BUFF_BONUS, Logic("equipment-buff")}}),
                                     [](auto& c) { c.BuffConfigPaths = {"buffs/a", "buffs/b"}; }),
        With<SimpleAoeBuffSkillComponent>(Described("mass", {{BUFF_BONUS, Logic("mass-shield-skill")}}),
                                          [](auto& c) { c.BuffConfigPath = "buffs/shield"; }),
        With<AddBuffSkillComponent>(Described("add", {{BUFF_BONUS, Logic("add-buff-skill")}}),
                                    [](auto& c) { c.BuffConfigPath = "buffs/timed"; }),
    };
    // Taken after the hero and the askers exist, so the count to return to includes them.
    const std::size_t before = OstrumEcs::Ecs::EntitiesCount();
    // The 200 requests go round the six askers in turn. A frame passes at i = 0, 20 and so on up
    // to 180, ten in all, far fewer than the requests, so that removals have to pile up in the
    // queue.
    for (int i = 0; i < 200; ++i) {
        const EntityPtr& asker = askers[static_cast<std::size_t>(i) % askers.size()];
        Ask(asker, BUFF_BONUS, {hero});
        if (i % 20 == 0) Frames(1);
    }
    // Guards against a test that proves nothing: if no entity had been made or queued, the checks
    // below would pass all the same.
    EXPECT_GT(OstrumEcs::EcsScheduler::QueuedCount() + OstrumEcs::Ecs::EntitiesCount(), before);
    // The queue removes one entity a frame.
    Frames(static_cast<int>(OstrumEcs::EcsScheduler::QueuedCount()) + 2);
    EXPECT_EQ(OstrumEcs::EcsScheduler::QueuedCount(), 0u);
    // Equality works both ways: a helper left behind makes the count too high, and an asker or the
    // hero removed along with the helpers makes it too low.
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), before);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Descriptions, TheTableNamesEveryLogicKey) {
    const auto& table = CustomDescriptionUtil::DescriptionLogic();
    // The exact size means that a logic key added to or dropped from the table has to be followed
    // here.
    EXPECT_EQ(table.size(), 95u);
    // Written out by hand, so that a renamed key is noticed even when the size of the table stays
    // the same.
    const char* computed[] = {"buff-duration", "simple-levelable-damage-skill", "simple-levelable-aoe-damage-skill",
                              "add-buff-skill", "party-health-stat-buff", "party-damage-stat-buff",
                              "hero-power-stat-buff", "machine-unit-item", "equipment-buff", "no-logic",
                              "user-heroes-health-stat-buff", "user-heroes-party-damage-stat-buff",
                              "user-heroes-party-health-stat-buff", "user-heroes-power-stat-buff",
                              "machine-health-stat-buff", "mass-shield-skill",
                              "description.perks.priest.heal-repeat-bonus"};
    // Asks through the lookup by key, while the next loop goes over the entries of the table
    // itself.
    for (const char* key : computed) EXPECT_TRUE(CustomDescriptionUtil::HasBuilder(key)) << key;
    // Every key of the table has its builder.
    for (const auto& [key, builder] : table) EXPECT_TRUE(builder) << "no builder for " << key;
    // Exact match: no trimming, no case folding.
    EXPECT_FALSE(table.count("Buff-Duration"));
    EXPECT_FALSE(table.count("buff-duration "));
}

TEST_F(Descriptions, ComparisonOrderPutsTheReceiverOnTheSideAsked) {
    EntityPtr sender = Described("sender", {});
    EntityPtr target = Described("target", {});
    // These two are output parameters: each call has to write both of them.
    EntityPtr left, right;
    // With true the sender stands on the left and the target of the event on the right; with false
    // they change places.
    DescriptionSystem::GetComparisonOrder(GetComparingDescriptionEvent(target, BUFF_BONUS, true), sender, left, right);
    EXPECT_EQ(left, sender);
    EXPECT_EQ(right, target);
    // The variables still hold the opposite order from the first call, so a call that wrote
    // nothing would fail the checks below.
    DescriptionSystem::GetComparisonOrder(GetComparingDescriptionEvent(target, BUFF_BONUS, false), sender, left, right);
    EXPECT_EQ(left, target);
    EXPECT_EQ(right, sender);
}

// Every logic key a shipped record names is in the table, with its text computed, and the records
// its builder reads by fixed path are shipped.
TEST(ShippedDescriptions, EveryLogicKeyNamedHasItsBuilderAndItsRecords) {
    namespace fs = std::filesystem;
    // The shipped content in the source tree, not the fixtures. The files are read directly as
    // YAML, without the fixture of the tests above.
    const fs::path root = fs::path(BREVANE_SOURCE_DIR) / "content" / "config";
    // Leads from a logic key to the records its builder opens by a path of its own, relative to
    // the config folder and without ".yml". The list is kept by hand: a builder that starts to
    // read another record needs its path added here, or the checks below will not cover it.
    const std::map<std::string, std::vector<std::string>> fixedRecords = {
        {"description.perks.priest.heal-repeat-bonus",
         {"heroes/novice/perks/simple-heal-repeat-bonus/simple-heal-bonus-buff"}},
        {"description.perks.priest.aoe-attack-buff",
         {"heroes/novice/perks/aoe-attack-buff/auto-attack-buff"}},
        {"description.perks.priest.aoe-heals-weakest",
         {"heroes/novice/perks/aoe-heals-weakest/component-to-add"}},
        {"description.perks.priest.hot-attack",
         {"heroes/novice/perks/hot-attack-buff/auto-attack-buff"}},
        {"description.perks.priest.hot-jump",
         {"heroes/novice/perks/hot-jump-buff/duration-buff"}},
        {"description.perks.priest.recovery-crit",
         {"heroes/novice/perks/recovery-crit-buff/crit-buff"}},
        {"description.perks.priest.hot-dispel",
         {"heroes/novice/perks/hot-dispel/bonus-heal-buff"}},
        {"description.perks.priest.dispel-bonus-heal",
         {"heroes/novice/perks/dispel-bonus-heal/bonus-heal-buff"}},
        {"description.perks.priest.heal-crit",
         {"heroes/novice/perks/heal-crit/skill-crit-buff"}},
        {"description.perks.priest.add-hot-dur",
         {"heroes/novice/perks/add-hot-dur/component-to-add"}},
        {"description.perks.priest.dispel-shield",
         {"heroes/novice/perks/dispel-shield/shield-buff"}},
        {"description.perks.priest.pray-mana",
         {"heroes/novice/perks/pray-mana/recharge-skill"}},
        {"description.perks.priest.summon-aoe-heal",
         {"heroes/novice/perks/summon-aoe-heal/heal-skill", "heroes/novice/perks/add-summon-wisp-skill/summon-skill"}},
        {"description.perks.priest.heal-cd-decreasing",
         {"heroes/novice/perks/heal-cd-decreasing/cd-decreasing-buff"}},
        {"description.perks.priest.heal-all-cd-decreasing",
         {"heroes/novice/perks/heal-all-cd-decreasing/cd-decreasing-buff"}},
        {"description.perks.shaman.cast-shield",
         {"heroes/shaman/perks/cast-shield/shield-buff"}},
        {"description.perks.shaman.totems-sp",
         {"heroes/shaman/perks/totems-sp/sp-buff"}},
        {"description.perks.shaman.heat-dur-stacks",
         {"heroes/shaman/skills/heat/skill"}},
        {"description.perks.shaman.rite-percent",
         {"heroes/shaman/skills/rite/skill", "heroes/shaman/perks/rite-percent-heal/component-to-add"}},
        {"description.perks.shaman.earth-heal-weakest",
         {"heroes/shaman/skills/earth-totem/skill", "heroes/shaman/perks/earth-heal-weakest/component-to-add"}},
        {"description.perks.shaman.cheap-tide",
         {"heroes/shaman/skills/tide/skill"}},
        {"description.perks.shaman.rite-heat-synergy",
         {"heroes/shaman/skills/rite/skill", "heroes/shaman/skills/heat/skill"}},
        {"description.perks.shaman.wave-armor",
         {"heroes/shaman/skills/earth-totem/skill", "heroes/shaman/perks/wave-armor/armor-buff"}},
        {"description.perks.shaman.tide-dispel",
         {"heroes/shaman/skills/tide/skill", "heroes/shaman/perks/tide-dispel/component-to-add"}},
        {"description.perks.shaman.heat-cast-speed",
         {"heroes/shaman/skills/heat/skill", "heroes/shaman/perks/heat-cast-speed/cast-speed-buff"}},
        {"description.perks.shaman.overheal-shield",
         {"heroes/shaman/perks/overheal-shield/component-to-add"}},
        {"description.perks.shaman.max-mana",
         {"heroes/shaman/perks/max-mana/mana-buff"}},
        {"description.perks.shaman.mana-regen",
         {"heroes/shaman/perks/mana-regen/mana-buff"}},
        {"description.perks.shaman.rite-heal-buff",
         {"heroes/shaman/skills/rite/skill", "heroes/shaman/perks/rite-heal-buff/heal-increasing-buff"}},
        {"description.perks.shaman.strong-tide",
         {"heroes/shaman/skills/tide/skill", "heroes/shaman/perks/strong-tide/add-component-to-skill-buff"}},
        {"description.perks.shaman.rite-mana-bonus",
         {"heroes/shaman/skills/rite/skill", "heroes/shaman/perks/rite-mana-bonus/component-to-add"}},
        {"description.perks.shaman.improved-storm",
         {"heroes/shaman/skills/storm-totem/skill", "heroes/shaman/perks/improved-storm/component-to-add"}},
        {"description.perks.shaman.totems-attack",
         {"heroes/shaman/perks/totems-attack/perk-buff"}},
        {"description.perks.necro.equal-blood",
         {"heroes/necro/skills/simple-heal/skill"}},
    };
    // A set, so that a key named by several records is checked once.
    std::set<std::string> named;
    for (const auto& file : fs::recursive_directory_iterator(root)) {
        if (file.path().extension() != ".yml") continue;
        const YAML::Node record = YAML::LoadFile(file.path().string());
        // An empty file or one with a list at the top is not a map and can hold no component.
        if (!record.IsMap()) continue;
        const YAML::Node component = record["DescriptionComponent"];
        // In yaml-cpp a key missing from a const node gives an undefined node, which tests false,
        // while indexing into such a node throws. Hence the check at each level before going one
        // deeper.
        if (!component || !component.IsMap()) continue;
        const YAML::Node entries = component["Descriptions"];
        if (!entries || !entries.IsMap()) continue;
        for (const auto& entry : entries) {
            // Entries with only a plain key have no LogicKey and are skipped.
            if (entry.second["LogicKey"]) named.insert(entry.second["LogicKey"].as<std::string>());
        }
    }
    // The list holds what the builders read: their own tests read those records from the fixtures.
    const fs::path fixtures = fs::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "descriptions";
    // This half covers each key of the list, whether shipped content names it or not.
    for (const auto& [key, paths] : fixedRecords) {
        EXPECT_TRUE(CustomDescriptionUtil::HasBuilder(key)) << key;
        for (const std::string& path : paths) {
            // A record may lie in either of two fixture folders; one of them is enough.
            const bool read = fs::exists(fixtures / (path + ".yml")) ||
                              fs::exists(fixtures / "perks" / "good" / (path + ".yml"));
            EXPECT_TRUE(read) << key << ": " << path;
        }
    }
    // If the component or its field were renamed in the content, the set would be empty and the
    // loop below would pass with nothing checked.
    EXPECT_FALSE(named.empty());
    for (const std::string& key : named) {
        EXPECT_TRUE(CustomDescriptionUtil::HasBuilder(key)) << key;
        const auto fixed = fixedRecords.find(key);
        // A key without fixed records needs only its builder.
        if (fixed == fixedRecords.end()) continue;
        // Shipped files are demanded only for keys that the content really names; a list entry
        // named by no record is checked against the fixtures alone.
        for (const std::string& path : fixed->second) EXPECT_TRUE(fs::exists(root / (path + ".yml"))) << path;
    }
}

TEST_F(Descriptions, BossSkillTextsCountTicksAndTruncateEachStep) {
    // Three casters, with the factors 1.25 and 1.5 and with none, are handed over as context.
    // Uneven factors give products with a fraction, which show where a text cuts it off.
    EntityPtr boss = Unit("boss");
    SetBonusFactor(boss, 1.25f);
    EntityPtr brute = Unit("brute");
    SetBonusFactor(brute, 1.5f);
    EntityPtr plain = Unit("plain");
    // One damage entry for each value. An empty list leaves the skill without damages of its own,
    // so the number in that row has to come from elsewhere.
    auto hit = [](const std::string& key, std::vector<float> values) {
        EntityPtr skill = Described("hit", {{NARRATIVE, Logic(key)}});
        auto data = OstrumEcs::NewComponent<LevelableDamageDataComponent>();
        for (float v : values) data->DamageData.Damages.push_back({DamageType::FIRE, v});
        skill->AddComponent(data);
        return skill;
    };
    // The skill holds no damage itself, only the path of its buff, and the numbers of the text
    // follow from that buff's record.
    auto adding = [](const std::string& key, const std::string& buff) {
        return With<AddBuffSkillComponent>(Described("dot", {{NARRATIVE, Logic(key)}}),
                                           [&](auto& c) { c.BuffConfigPath = buff; });
    };
    // For builders that read the entity's own record: the path is set by hand, since the entity is
    // made empty and not created from that record.
    auto ofRecord = [](const std::string& key, const std::string& path) {
        EntityPtr e = Described("buff", {{NARRATIVE, Logic(key)}});
        e->ConfigPath = path;
        return e;
    };
    // The text uses the second of the three factors: 4 x 1.5 = 6.0. The first would give 4.0 and
    // the last 8.0, so a wrong position shows at once.
    EntityPtr spider = With<FactorPerBuffStacksComponent>(hit("boss.spider.poison", {4.0f}),
                                                          [](auto& c) { c.FactorPerStack = {1.0f, 1.5f, 2.0f}; });
    EntityPtr anubis = Described("anubis", {{NARRATIVE, Logic("boss.anubis.dot")}});
    anubis->AddComponent(std::make_shared<SourceComponent>(std::vector<EntityPtr>{Described("aura", {}), plain}));
    With<BuffTicksComponent>(anubis, [](auto& c) { c.SkillsPath = {"skills/ent-tick", "skills/anubis-tick"}; });
    struct Case {
        const char* what;
        EntityPtr entity;
        std::vector<EntityPtr> context;
        std::vector<std::string> lines;
    };
    // For the ent 1.25 x 9 = 11.25 gives 11. For the warlock 7.5 is first cut to 7, and 1.5 x 7 =
    // 10.5 gives 10; without the inner cut 1.5 x 7.5 = 11.25 would give 11. The shaman's 2 ticks
    // make 6, which is 3 a tick. The curse raises 100 by 1.5 once for 150 and twice for 225.
    const Case cases[] = {
        {"ticks 3 x 3 by 1.25: whole(1.25 x 9) = 11", adding("description.skills.boss.ent.dot", "buffs/ent-dot"), {boss},
         {"text.description.skills.boss.ent.dot(i:11, f:6)"}},
        {"two truncations: whole(1.5 x whole(7.5)) = 10, not 11",
         adding("description.skills.boss.warlock.dot", "buffs/half-dot"), {brute},
         {"text.description.skills.boss.warlock.dot(i:10, f:4)"}},
        {"no bonus counts 1", adding("description.skills.boss.ent.dot", "buffs/ent-dot"), {plain},
         {"text.description.skills.boss.ent.dot(i:9, f:6)"}},
        {"a heal truncates toward zero: -7.9 gives -7", hit("description.skills.boss.chaos-guard.center", {}), {boss},
         {"text.description.skills.boss.chaos-guard.center(i:-7)"}},
        {"no ticks configured: 10 s by 3 s counts 3",
         With<SimpleAoeBuffSkillComponent>(Described("worm", {{NARRATIVE, Logic("boss.desert-worm.execution")}}),
                                           [](auto& c) { c.BuffConfigPath = "buffs/worm-multi"; }),
         {plain}, {"text.boss.desert-worm.execution(i:9, f:10, i:20)"}},
        {"9 s by 3 s counts whole(3) - 1 = 2 ticks", ofRecord("boss.orc-shaman.dot", "buffs/shaman-multi"), {plain},
         {"text.boss.orc-shaman.dot(i:6, f:9)"}},
        {"3 s by 3 s counts none", ofRecord("boss.orc-shaman.dot", "buffs/shaman-multi-short"), {plain},
         {"text.boss.orc-shaman.dot(i:0, f:3)"}},
        {"a buff shorter than its period counts none, not minus one",
         ofRecord("boss.orc-shaman.dot", "buffs/shaman-multi-shorter"), {plain},
         {"text.boss.orc-shaman.dot(i:0, f:2)"}},
        {"a period of 0 counts no ticks", ofRecord("boss.orc-shaman.dot", "buffs/zero-period-multi"), {plain},
         {"text.boss.orc-shaman.dot(i:0, f:9)"}},
        {"the curse's last tick 100 by 1.5 twice and once", hit("boss.chort.curse", {10.0f}), {plain},
         {"text.boss.chort.curse(i:40, i:6, i:225, i:150)"}},
        {"stack factor 1.5 of a sum of 4 as text", spider, {plain}, {"text.boss.spider.poison(\"6.0\")"}},
        {"the second and the most stacks of 3", anubis, {boss}, {"text.boss.anubis.dot(i:12, i:16)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Show(Ask(c.entity, NARRATIVE, c.context).Result), c.lines);
    }
    // A period of 0 and a buff shorter than its period are odd but allowed, so they must give a
    // count of 0 without logging an error.
    EXPECT_TRUE(errors.empty());
}

} // namespace
