#include <cmath>
#include <string>
#include <vector>

#include "battle/shield_components.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/buff_stack_components.h"
#include "buffs/tick_buff_components.h"
#include "classes/shaman/shaman_perk_markers.h"
#include "config/records/game_record_table.h"
#include "platform/files.h"
#include "platform/scene_object.h"
#include "tests/classes/shaman/totem_fixture.h"

namespace ShamanTest {
namespace {

using namespace Brevane;

constexpr int UNSTACKED = -1; // a dispellable debuff without stacks

class StormTotemAuraTest : public TotemFixture {
protected:
    // The totem of the tests without an aura, standing active on the centre hex.
    EntityPtr BareTotem() {
        const EntityPtr totem = configs->CreateEntity("totems/bare");
        Put(totem, {});
        totem->Add<BattleUnitComponent>();
        totem->Add<ActiveComponent>();
        return totem;
    }
    // A debuff of the tests on the unit with that many stacks (UNSTACKED: none at all).
    static EntityPtr Debuff(const EntityPtr& unit, int stacks) {
        BuffsUtils::ApplyBuff(unit, "totems/debuff", {});
        const EntityPtr debuff = BuffsOf(unit, "totems/debuff").back();
        if (stacks == UNSTACKED)
            debuff->Remove<StackComponent>();
        else
            debuff->Get<StackComponent>()->Count = stacks;
        return debuff;
    }
    static std::string Stacks(const EntityPtr& buff) {
        const auto* stack = buff->Get<StackComponent>();
        return stack ? std::to_string(stack->Count) : "-";
    }
    static std::string StacksOf(const std::vector<EntityPtr>& buffs) {
        std::string out;
        for (const EntityPtr& buff : buffs) out += (out.empty() ? "" : ",") + Stacks(buff);
        return out;
    }
};

// One tick of the storm tick skill on the totem: of the party members around it (no totem, no
// stranger), the stacked dispellable debuff with the most stacks loses the skill's 2, the first
// met at equal counts; with none to choose the member with the lowest share of health gets the
// shield; a member without health is never shielded.
TEST_F(StormTotemAuraTest, ATickStripsTheWorstDebuffAroundElseShieldsTheWeakest) {
    struct Neighbour {
        std::string name;
        float health; // share of 1000; negative: no health at all
        std::vector<int> debuffs;
        bool totem = false;
        bool party = true;
    };
    struct Case {
        std::string name;
        std::vector<Neighbour> around; // on the searched hexes in order
        int dispelPower;
        Strings expected; // each neighbour's debuff stacks after the tick, then who is shielded
        std::size_t errors = 0;
    };
    const std::vector<Case> cases = {
        {"the worst of two", {{"first", 0.4f, {3}}, {"second", 0.25f, {5}}}, 2,
         {"first 3", "second 3", "shield none"}},
        {"equal counts: the first met", {{"first", 0.9f, {1, 4}}, {"second", 0.25f, {4}}}, 2,
         {"first 1,2", "second 4", "shield none"}},
        {"stripped down to none, never below", {{"first", 0.4f, {1}}}, 2, {"first 0", "shield none"}},
        {"no stacks, or none left: the shield", {{"first", 0.25f, {UNSTACKED, 0}}, {"second", 0.4f, {}}}, 2,
         {"first -,0", "second ", "shield first"}},
        {"the lowest share", {{"first", 0.4f, {}}, {"second", 0.25f, {}}, {"third", 0.6f, {}}}, 2,
         {"first ", "second ", "third ", "shield second"}},
        {"totems and strangers are passed over",
         {{"totem", 0.1f, {5}, true}, {"stranger", 0.05f, {6}, false, false}, {"member", 0.9f, {}}}, 2,
         {"totem 5", "stranger 6", "member ", "shield member"}},
        {"a member without health is dispelled, never shielded", {{"first", -1.0f, {2}}, {"second", -1.0f, {}}},
         2, {"first 0", "second ", "shield none"}},
        {"a member without health, nothing to strip", {{"first", -1.0f, {}}}, 2, {"first ", "shield none"}},
        {"nobody around", {}, 2, {"shield none"}},
        // A power of nothing strips nothing and adds nothing; the tick has chosen its dispel, so
        // nobody is shielded either.
        {"no power", {{"first", 0.25f, {3}}}, 0, {"first 3", "shield none"}, 1},
        {"a power below nothing", {{"first", 0.25f, {3}}}, -2, {"first 3", "shield none"}, 1},
    };
    const std::vector<Coord> hexes = {{1, -1, 0}, {1, 0, -1}, {0, 1, -1}, {-1, 1, 0}, {-1, 0, 1}, {0, -1, 1}};
    for (const Case& c : cases) {
        SetUp();
        errors.clear();
        EntityPtr hero = Shaman();
        const EntityPtr totem = BareTotem();
        std::vector<EntityPtr> units;
        std::vector<std::vector<EntityPtr>> debuffs;
        for (std::size_t i = 0; i < c.around.size(); ++i) {
            const Neighbour& n = c.around[i];
            EntityPtr unit = Ally(n.name, n.health < 0.0f ? 1000.0f : n.health * 1000.0f);
            if (n.health < 0.0f) unit->Remove<HealthComponent>();
            if (n.totem) unit->Add<TotemComponent>();
            if (!n.party) unit->Remove<PartyMemberComponent>();
            Put(unit, hexes[i]);
            units.push_back(unit);
            debuffs.emplace_back();
            for (int stacks : n.debuffs) debuffs.back().push_back(Debuff(unit, stacks));
        }
        EntityPtr tick = configs->CreateEntity("totems/storm-tick");
        tick->Get<ShamanStormTotemTickSkillComponent>()->DispelPower = c.dispelPower;
        BuffKindUtils::SetSources(tick, {hero});
        Apply(tick, nullptr, totem);

        Strings seen;
        std::string shielded = "none";
        for (std::size_t i = 0; i < units.size(); ++i) {
            seen.push_back(c.around[i].name + " " + StacksOf(debuffs[i]));
            const std::vector<EntityPtr> shields = BuffsOf(units[i], "totems/storm-shield");
            if (shields.empty()) continue;
            shielded = c.around[i].name;
            EXPECT_EQ(shields.size(), 1u) << c.name;
            // The shield's chain is the tick's followed by the tick.
            EXPECT_EQ(shields[0]->Get<SourceComponent>()->Sources, (std::vector<EntityPtr>{hero, tick})) << c.name;
        }
        seen.push_back("shield " + shielded);
        EXPECT_EQ(seen, c.expected) << c.name;
        EXPECT_EQ(errors.size(), c.errors) << c.name << (errors.empty() ? "" : ": " + errors.front());
        TearDown();
    }
    SetUp();
}

// A tick on a totem that is not on the field does nothing at all.
TEST_F(StormTotemAuraTest, ATickOnATotemOffTheFieldDoesNothing) {
    EntityPtr member = Ally("member", 100.0f);
    Put(member, {1, -1, 0});
    const EntityPtr debuff = Debuff(member, 3);
    const EntityPtr stray = configs->CreateEntity("totems/bare");
    EntityPtr tick = configs->CreateEntity("totems/storm-tick");
    Apply(tick, nullptr, stray);
    EXPECT_EQ(Stacks(debuff), "3");
    EXPECT_TRUE(BuffsOf(member, "totems/storm-shield").empty());
}

// The aura ticks once a period, the first a whole period after it is applied: (Duration - 0.15)
// over the count, the improved storm perk's ticks counted in first; an endless aura ticks every
// TicksPeriod whatever its count. When the aura ends the totem dies and the ticks stop; the perk
// raises the aura's own count, never its record's.
TEST_F(StormTotemAuraTest, TheAuraTicksThroughItsLifeAndTheImprovedStormPerkTicksMoreOften) {
    struct Case {
        std::string name;
        float duration;
        int bonus; // the perk's extra ticks; 0: no perk
        std::vector<float> ticks;
    };
    const float seventh = 10.0f / 7.0f;
    const std::vector<Case> cases = {
        {"no perk", 10.15f, 0, {2, 4, 6, 8, 10}},
        {"two more ticks", 10.15f, 2, {seventh, 2 * seventh, 3 * seventh, 4 * seventh, 5 * seventh, 6 * seventh, 7 * seventh}},
        {"endless, two more ticks", 0.0f, 2, {3, 6, 9}},
    };
    for (const Case& c : cases) {
        SetUp();
        errors.clear();
        EntityPtr hero = Shaman();
        if (c.bonus != 0) {
            auto perk = OstrumEcs::NewComponent<ImprovedStormTotemPerkComponent>();
            perk->TicksBonus = c.bonus;
            hero->AddComponent(perk);
        }
        auto sp = OstrumEcs::NewComponent<TotemsSpellPowerBuffComponent>();
        sp->BuffConfig = "totems/sp-buff";
        hero->AddComponent(sp);
        EntityPtr member = Ally("member", 500.0f);
        Put(member, {1, -1, 0});
        const EntityPtr totem = BareTotem();
        const EntityPtr aura = configs->CreateEntity("totems/storm-aura");
        aura->Get<DurationComponent>()->Duration = c.duration;
        aura->Get<DurationComponent>()->CurrentDuration = c.duration;
        BuffKindUtils::SetSources(aura, {hero, totem});
        aura->SendEvent(UseBuffEvent(totem, std::nullopt));
        ASSERT_TRUE(timers->TickTimers.IsRunning(aura)) << c.name;
        EXPECT_EQ(aura->Get<BuffTicksComponent>()->TicksCount, 5 + c.bonus) << c.name;
        EXPECT_EQ(BuffsOf(hero, "totems/sp-buff").size(), 1u) << c.name;

        std::vector<float> seen;
        for (int i = 0; i < 64 * 11 && aura->Has<BuffGroupComponent>(); ++i) {
            const std::size_t before = BuffsOf(member, "totems/storm-shield").size();
            Step();
            if (BuffsOf(member, "totems/storm-shield").size() > before) seen.push_back(Platform::Time::GameTime());
        }
        ASSERT_EQ(seen.size(), c.ticks.size()) << c.name;
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.ticks[i], 1.5f * FRAME) << c.name << " #" << i;

        if (c.duration == 0.0f) {
            EXPECT_FALSE(IsDead(totem)) << c.name << ": an endless aura keeps its totem";
            aura->SendEvent(EndBuffEvent(false, false));
        }
        EXPECT_FALSE(aura->Has<BuffGroupComponent>()) << c.name;
        EXPECT_TRUE(IsDead(totem)) << c.name;
        EXPECT_FALSE(timers->TickTimers.IsRunning(aura)) << c.name;
        EXPECT_TRUE(BuffsOf(hero, "totems/sp-buff").empty()) << c.name;
        EXPECT_EQ(configs->CreateEntity("totems/storm-aura")->Get<BuffTicksComponent>()->TicksCount, 5) << c.name;
        EXPECT_TRUE(errors.empty()) << c.name << ": " << errors.front();
        TearDown();
    }
    SetUp();
}

// The storm skill raises its totem; the aura's end by time takes the totem with it, off the field
// a frame later. An aura whose
// chain holds no unit still stops its ticks and kills its totem when it ends.
TEST_F(StormTotemAuraTest, TheSummonedTotemDiesWithItsAuraAndACasterlessAuraStillStopsTicking) {
    EntityPtr hero = Shaman();
    const EntityPtr totem = Summon(TotemSkill<ShamanStormTotemSkillComponent>("storm-skill", hero, "totems/storm"), hero);
    ASSERT_TRUE(totem->Has<TotemComponent>());
    const EntityPtr aura = AuraOf(totem);
    ASSERT_TRUE(aura);
    EXPECT_TRUE(timers->TickTimers.IsRunning(aura));
    int frames = 0;
    for (; frames < 64 * 11 && aura->Has<BuffGroupComponent>(); ++frames) Step();
    EXPECT_NEAR(frames * FRAME, 10.15f, 1.5f * FRAME);
    EXPECT_TRUE(IsDead(totem));
    EXPECT_FALSE(timers->TickTimers.IsRunning(aura));
    // The battle takes the dead totem off its hex.
    Step(2);
    EXPECT_FALSE(totem->IsRegistered());
    EXPECT_NE(At(), totem);

    const EntityPtr lone = configs->CreateEntity("totems/bare");
    Put(lone, {1, -1, 0});
    lone->Add<BattleUnitComponent>();
    lone->Add<ActiveComponent>();
    BuffsUtils::ApplyBuff(lone, "totems/storm-aura", {});
    const EntityPtr loneAura = AuraOf(lone);
    ASSERT_TRUE(loneAura);
    ASSERT_TRUE(timers->TickTimers.IsRunning(loneAura));
    loneAura->SendEvent(EndBuffEvent(false, false));
    EXPECT_FALSE(timers->TickTimers.IsRunning(loneAura));
    EXPECT_TRUE(IsDead(lone));
}

// The storm totem as the game ships it, on a hero of power 100.
class ShippedStormTotemTest : public StormTotemAuraTest {
protected:
    void SetUp() override {
        StormTotemAuraTest::SetUp();
        Platform::Paths::SetContentFolder(std::filesystem::path(BREVANE_CONFIG_PACK_FILE).parent_path());
        shipped = Platform::SceneObject::Create("ShippedConfigs")->AddBehaviour<OstrumEcs::EcsConfigService>();
        shipped->SetRecordTable(Kolvent::Configs::GameRecordTable());
        ASSERT_TRUE(shipped->LoadShippedPack());
        shipped->Init();
    }
    OstrumEcs::EcsConfigService* shipped = nullptr;
};

// Swiped onto the free hex, the shipped totem strikes every 3 s: first the curse on its
// neighbour loses two of its three stacks, then the last one, then the neighbour is shielded for
// 0.4 × the Shaman's power.
TEST_F(ShippedStormTotemTest, TheShippedTotemStripsACurseAroundItThenShieldsTheWeakest) {
    EntityPtr hero = Shaman(100);
    EntityPtr member = Ally("member", 600.0f);
    member->Add<ShieldComponent>();
    Put(member, {0, 1, -1});
    EntityPtr curse = OstrumEcs::Ecs::CreateEntity(std::string("curse"));
    curse->Add<BuffComponent>();
    curse->Add<NegativeComponent>();
    curse->Add<DispelableComponent>();
    auto stack = OstrumEcs::NewComponent<StackComponent>();
    stack->Count = 3;
    stack->MaxCount = 10;
    curse->AddComponent(stack);
    curse->AddComponent(member->Get<BuffGroupComponent>()->CloneAsChildOf());

    EntityPtr skill = shipped->CreateEntity("heroes/shaman/skills/storm-totem/skill");
    skill->AddComponent(hero->Get<SkillsGroupComponent>()->CloneAsChildOf());
    skill->Add<EquippedComponent>();
    skill->SendEvent(UseSkillEvent(hero, At()));
    const EntityPtr totem = At();
    ASSERT_TRUE(totem->Has<TotemComponent>());
    const EntityPtr aura = AuraOf(totem);
    ASSERT_TRUE(aura);
    EXPECT_EQ(aura->ConfigPath, "heroes/shaman/skills/storm-totem/totem-buff");

    StepSeconds(3.05f);
    EXPECT_EQ(Stacks(curse), "1");
    StepSeconds(3.0f);
    EXPECT_EQ(Stacks(curse), "0");
    EXPECT_TRUE(BuffsOf(member, "heroes/shaman/skills/storm-totem/shield-buff").empty());
    StepSeconds(3.0f);
    EXPECT_EQ(BuffsOf(member, "heroes/shaman/skills/storm-totem/shield-buff").size(), 1u);
    EXPECT_FLOAT_EQ(member->Get<ShieldComponent>()->TotalShield, 40.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

class StormDispelBuffTest : public StormTotemAuraTest {
protected:
    // The buff whose stacks are the dispel power (none: a holder without stacks).
    static EntityPtr Holder(int stacks) {
        EntityPtr holder = OstrumEcs::Ecs::CreateEntity(std::string("holder"));
        holder->Add<BuffComponent>();
        if (stacks != UNSTACKED) {
            auto stack = OstrumEcs::NewComponent<StackComponent>();
            stack->Count = stacks;
            stack->MaxCount = 10;
            holder->AddComponent(stack);
        }
        return holder;
    }
    // The dispel buff of the tests put on the unit, its chain ending with the holder (none: a
    // chain without any buff).
    EntityPtr PutDispel(const EntityPtr& unit, const EntityPtr& holder) {
        const EntityPtr dispel = configs->CreateEntity("totems/storm-dispel");
        std::vector<EntityPtr> chain{unit};
        if (holder) chain.push_back(holder);
        BuffKindUtils::SetSources(dispel, chain);
        dispel->SendEvent(UseBuffEvent(unit, std::nullopt));
        return dispel;
    }
};

// On arrival the dispel buff walks the unit's buffs in order: each stacked dispellable debuff
// loses as many stacks as it and the holder both have, paid from the holder; a debuff or a holder
// at no stacks ends the walk; a debuff without stacks is never touched.
TEST_F(StormDispelBuffTest, OnArrivalItStripsTheUnitsDebuffsPaidFromTheHolder) {
    struct Case {
        std::string name;
        int holder; // UNSTACKED: a holder without stacks; -2: no holder in the chain
        std::vector<int> debuffs;
        std::string expected; // the debuffs' stacks after, then the holder's
        std::size_t errors = 0;
    };
    const std::vector<Case> cases = {
        {"three then four", 5, {3, 4}, "0,2 holder 0"},
        {"the first at none stops the walk", 5, {0, 3}, "0,3 holder 5"},
        {"no stacks: untouched", 5, {UNSTACKED, 2}, "-,0 holder 3"},
        {"power spent", 0, {3}, "3 holder 0"},
        {"a holder without stacks", UNSTACKED, {3}, "3 holder -", 1},
        {"no holder in the chain", -2, {3}, "3", 1},
        {"nothing to strip, no holder: nothing said", -2, {}, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        errors.clear();
        EntityPtr unit = Ally("member");
        std::vector<EntityPtr> debuffs;
        for (int stacks : c.debuffs) debuffs.push_back(Debuff(unit, stacks));
        const EntityPtr holder = c.holder == -2 ? nullptr : Holder(c.holder);
        const EntityPtr dispel = PutDispel(unit, holder);
        EXPECT_TRUE(dispel->Has<BuffGroupComponent>()) << c.name;
        std::string seen = StacksOf(debuffs);
        if (holder) seen += (seen.empty() ? "" : " ") + std::string("holder ") + Stacks(holder);
        EXPECT_EQ(seen, c.expected) << c.name;
        EXPECT_EQ(errors.size(), c.errors) << c.name << (errors.empty() ? "" : ": " + errors.front());
        TearDown();
    }
    SetUp();
}

// While it lasts, every stacked dispellable debuff that comes to the unit pays the holder first
// and then loses the same stacks; an arrival stripped bare is marked cancelled, and the buff
// engine still goes on with it.
TEST_F(StormDispelBuffTest, WhileItLastsEachArrivingDebuffIsStrippedAsFarAsTheHolderPays) {
    struct Case {
        std::string name;
        int holder;
        int arriving;
        std::string expected; // holder, arriving, cancelled
        std::size_t errors = 0;
    };
    const std::vector<Case> cases = {
        {"holder 2, three arrive", 2, 3, "0 1 on"},
        {"holder 3, three arrive", 3, 3, "0 0 cancelled"},
        {"holder spent", 0, 3, "0 3 on"},
        {"arriving without stacks", 3, UNSTACKED, "3 - on"},
        {"a holder without stacks", UNSTACKED, 3, "- 3 on", 1},
    };
    for (const Case& c : cases) {
        SetUp();
        errors.clear();
        EntityPtr unit = Ally("member");
        const EntityPtr holder = Holder(c.holder);
        const EntityPtr dispel = PutDispel(unit, holder);
        const EntityPtr arriving = configs->CreateEntity("totems/debuff");
        if (c.arriving == UNSTACKED)
            arriving->Remove<StackComponent>();
        else
            arriving->Get<StackComponent>()->Count = c.arriving;
        const auto e = dispel->SendEvent(AffectUseBuffEvent(arriving));
        EXPECT_EQ(Stacks(holder) + " " + Stacks(arriving) + (e.IsCanceled ? " cancelled" : " on"), c.expected)
            << c.name;
        EXPECT_EQ(errors.size(), c.errors) << c.name << (errors.empty() ? "" : ": " + errors.front());
        TearDown();
    }
    SetUp();

    // Through the buff engine: the record's three stacks meet a holder of two, and the debuff
    // stays on the unit with one.
    EntityPtr unit = Ally("member");
    const EntityPtr holder = Holder(2);
    PutDispel(unit, holder);
    BuffsUtils::ApplyBuff(unit, "totems/debuff", {});
    ASSERT_EQ(BuffsOf(unit, "totems/debuff").size(), 1u);
    EXPECT_EQ(Stacks(BuffsOf(unit, "totems/debuff")[0]), "1");
    EXPECT_EQ(Stacks(holder), "0");
}

} // namespace
} // namespace ShamanTest
