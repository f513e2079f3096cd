// The perk offer: which entries of the selected hero's pool a draw may yield, the new-unit perk in
// front, the uniform draw without repetition, and the local perk-selection service's answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/group_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_scaling_config.h"
#include "meta/client_perk_selection.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "meta/level_utils.h"
#include "meta/perk_components.h"
#include "platform/log.h"
#include "platform/random.h"
#include "registry/nodes/meta.h"
#include "skills/skill_components.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "tests/support/fixture_configs.h"

namespace {

using namespace Brevane;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Paths = std::vector<std::string>;

// The game's registry, the records of tests/config-fixtures/meta/perks-offer/, the selected hero of
// heroes/priest and a campaign at level 0 with a party of four.
class PerkOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::Random::Reset();
        TestSupport::StartGameRegistry();
        configs = TestSupport::StartFixtureConfigs(
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "meta" / "perks-offer");
        hero = configs->CreateEntity("heroes/priest");
        StartCampaign(0, 4);
    }
    void TearDown() override {
        Platform::Random::Reset();
        TestSupport::ResetGameState();
    }

    // The one campaign, replacing any before it: its level and the size of its party.
    static void StartCampaign(int32_t level, std::size_t unitsCount) {
        for (const auto& node : Ecs::NodesOf<Nodes::CampaignSystem_CampaignNode>()) Ecs::RemoveEntity(node->EntityPtr());
        const EntityPtr campaign = Ecs::CreateEntity(std::string("Campaign"));
        auto data = OstrumEcs::NewComponent<ActualCampaignDataComponent>();
        data->Units.resize(unitsCount);
        campaign->AddComponent(data);
        campaign->Add<LevelComponent>(level);
        campaign->Add<CampaignSelectedLevelComponent>();
        campaign->Add<CurrentLocationComponent>();
        campaign->Add<CampaignBossLevelsComponent>();
        campaign->Add<CampaignDifficultyComponent>();
        campaign->Add<CampaignModsComponent>();
        campaign->Add<CampaignLevelsPoolComponent>();
    }
    static void SetNewUnits(int32_t maxUnitsCount, int32_t chance, Paths perks = {"perks/new-unit", "perks/new-unit-2"}) {
        auto config = std::make_shared<CampaignScalingConfig>(*CampaignScalingConfig::INSTANCE());
        config->MaxUnitsCount = maxUnitsCount;
        config->NewUnitsPerkChance = chance;
        config->NewUnitsPerks = std::move(perks);
        CampaignScalingConfig::SetSingleton(config);
    }
    static void NoNewUnits() { SetNewUnits(0, 0); }

    void SetPool(std::vector<std::vector<PerkPoolData>> pool) const { hero->Get<PerksPoolComponent>()->Pool = std::move(pool); }
    static PerkPoolData Entry(const std::string& path) {
        PerkPoolData entry;
        entry.PerkConfigPath = path;
        return entry;
    }
    // A perk of the record, held by the hero: a member of its unit group.
    EntityPtr Hold(const std::string& path) const {
        EntityPtr perk = configs->CreateEntity(path);
        perk->AddComponent(hero->Get<UnitGroupComponent>()->CloneAsChild());
        return perk;
    }
    EntityPtr LearnSkill(const std::string& path) const {
        EntityPtr skill = Ecs::CreateEntity(std::string("skill"));
        skill->ConfigPath = path;
        skill->Add<SkillComponent>();
        skill->AddComponent(hero->Get<SkillsGroupComponent>()->CloneAsChild());
        return skill;
    }
    Paths Draw(int32_t count) const { return ClientPerkSelection::GetNRandomPerks(hero, count); }

    OstrumEcs::EcsConfigService* configs = nullptr;
    EntityPtr hero;
};

// One row per exclusion, each beside the case at its edge that keeps the entry; a kept entry is
// the one path of the offer.
TEST_F(PerkOfferTest, EachExclusionRemovesItsEntryAndItsEdgeKeepsIt) {
    struct Row {
        const char* Name;
        PerkPoolData Entry;
        int32_t HeroLevel;
        std::size_t UnitsCount;
        Paths Held;
        Paths Skills;
        bool IsOffered;
    };
    auto entry = [](auto change) {
        PerkPoolData data = Entry("perks/a");
        change(data);
        return data;
    };
    const std::vector<Row> rows = {
        {"below the required level", entry([](auto& e) { e.RequiredLevel = 3; }), 2, 4, {}, {}, false},
        {"at the required level", entry([](auto& e) { e.RequiredLevel = 3; }), 3, 4, {}, {}, true},
        {"units at the restriction", entry([](auto& e) { e.UnitsCountRestriction = 5; }), 1, 5, {}, {}, false},
        {"units below the restriction", entry([](auto& e) { e.UnitsCountRestriction = 5; }), 1, 4, {}, {}, true},
        {"required perk not held", entry([](auto& e) { e.RequiredPerk = "perks/required"; }), 1, 4, {"perks/b"}, {}, false},
        {"required perk held", entry([](auto& e) { e.RequiredPerk = "perks/required"; }), 1, 4, {"perks/required"}, {}, true},
        {"empty required perk", entry([](auto& e) { e.RequiredPerk = ""; }), 1, 4, {}, {}, true},
        {"unique and held", entry([](auto& e) { e.IsUnique = true; }), 1, 4, {"perks/a"}, {}, false},
        {"unique, another held", entry([](auto& e) { e.IsUnique = true; }), 1, 4, {"perks/b"}, {}, true},
        {"not unique and held", entry([](auto&) {}), 1, 4, {"perks/a"}, {}, true},
        {"empty skill list", entry([](auto& e) { e.RequiredAnySkill = Paths{}; }), 1, 4, {}, {"skills/prayer"}, false},
        {"skill list without the hero's skill",
         entry([](auto& e) { e.RequiredAnySkill = Paths{"skills/smite"}; }), 1, 4, {}, {"skills/prayer"}, false},
        {"skill list naming the hero's skill",
         entry([](auto& e) { e.RequiredAnySkill = Paths{"skills/smite", "skills/prayer"}; }), 1, 4, {}, {"skills/prayer"},
         true},
        {"blocking perk held", entry([](auto& e) { e.BlockingPerks = Paths{"perks/blocker"}; }), 1, 4, {"perks/blocker"}, {},
         false},
        {"blocking perk not held", entry([](auto& e) { e.BlockingPerks = Paths{"perks/blocker"}; }), 1, 4, {"perks/b"}, {},
         true},
        {"empty blocking list", entry([](auto& e) { e.BlockingPerks = Paths{}; }), 1, 4, {"perks/blocker"}, {}, true},
    };
    NoNewUnits();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        StartCampaign(0, row.UnitsCount);
        LevelUtils::SetLevel(hero, row.HeroLevel);
        std::vector<EntityPtr> owned;
        for (const auto& path : row.Held) owned.push_back(Hold(path));
        for (const auto& path : row.Skills) owned.push_back(LearnSkill(path));
        SetPool({{row.Entry}});

        EXPECT_EQ(Draw(5), row.IsOffered ? Paths{"perks/a"} : Paths{});
        for (const auto& thing : owned) Ecs::RemoveEntity(thing);
    }
}

TEST_F(PerkOfferTest, PoolPerksAreDrawnUniformlyWithoutRepetition) {
    NoNewUnits();
    // Three eligible entries and room for five: each drawn once, in the order drawn.
    Platform::Random::ScriptInts({2, 0, 0});
    EXPECT_EQ(Draw(5), (Paths{"perks/c", "perks/a", "perks/b"}));
    EXPECT_EQ(Platform::Random::ScriptedLeft(), 0u) << "one draw per perk, none beyond the candidates";

    // Fewer places than candidates: the draw stops at the count.
    Platform::Random::ScriptInts({1});
    EXPECT_EQ(Draw(1), Paths{"perks/b"});
    EXPECT_EQ(Draw(0), Paths{});
    EXPECT_EQ(Draw(-3), Paths{});

    // An entry listed twice is twice as likely, and once drawn both copies leave.
    SetPool({{Entry("perks/a"), Entry("perks/a"), Entry("perks/b")}});
    Platform::Random::ScriptInts({1, 0});
    EXPECT_EQ(Draw(3), (Paths{"perks/a", "perks/b"}));
    EXPECT_EQ(Platform::Random::ScriptedLeft(), 0u);
}

TEST_F(PerkOfferTest, TheLastListServesLaterLevelsAndPathsWithoutRecordsAreLeftOut) {
    NoNewUnits();
    for (const int32_t level : {1, 7}) {
        SCOPED_TRACE(level);
        StartCampaign(level, 4);
        Platform::ScopedLogCapture log;
        EXPECT_EQ(Draw(3), Paths{"perks/d"});
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "perks/ghost"));
    }
    // The run's level before its first battle is selected reads the first list.
    StartCampaign(-1, 4);
    Platform::Random::ScriptInts({0, 0, 0});
    EXPECT_EQ(Draw(3), (Paths{"perks/a", "perks/b", "perks/c"}));
}

TEST_F(PerkOfferTest, TheNewUnitPerkComesFirstWhileThePartyHasRoom) {
    struct Row {
        const char* Name;
        std::size_t UnitsCount;
        int32_t Chance;
        std::vector<float> Floats;
        std::vector<int> Ints;
        Paths Offer;
    };
    const std::vector<Row> rows = {
        {"certain chance, room for one", 4, 100, {}, {1, 2, 0, 0}, {"perks/new-unit-2", "perks/c", "perks/a", "perks/b"}},
        {"party at the maximum", 5, 100, {}, {2, 0, 0}, {"perks/c", "perks/a", "perks/b"}},
        {"party above the maximum", 6, 100, {}, {0, 0, 0}, {"perks/a", "perks/b", "perks/c"}},
        {"roll at the chance", 4, 30, {30.0f}, {0, 0, 0, 0}, {"perks/new-unit", "perks/a", "perks/b", "perks/c"}},
        {"roll above the chance", 4, 30, {30.5f}, {0, 0, 0}, {"perks/a", "perks/b", "perks/c"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        SetNewUnits(5, row.Chance);
        StartCampaign(0, row.UnitsCount);
        Platform::Random::ScriptFloats(row.Floats);
        Platform::Random::ScriptInts(row.Ints);
        EXPECT_EQ(Draw(3), row.Offer);
        EXPECT_EQ(Platform::Random::ScriptedLeft(), 0u) << "the draws come in the order scripted";
    }

    // A new-unit perk that the pool also lists is offered once, in front.
    SetNewUnits(5, 100, {"perks/b"});
    StartCampaign(0, 1);
    Platform::Random::ScriptInts({0, 1, 0, 0});
    EXPECT_EQ(Draw(3), (Paths{"perks/b", "perks/c", "perks/a"}));
    EXPECT_EQ(Platform::Random::ScriptedLeft(), 1u) << "only two pool entries were left to draw";
}

TEST_F(PerkOfferTest, TheServiceAnswersThroughItsCallbacksAtOnce) {
    ClientPerkSelection service;
    // Each callback starts with its one empty handler, so raising it alone does nothing.
    EXPECT_EQ(service.OnPerkRerolledCallback.ListenerCount(), 1u);
    EXPECT_EQ(service.OnPerksToSelectAnswer.ListenerCount(), 1u);
    EXPECT_EQ(service.OnPerkRandomedCallback.ListenerCount(), 1u);
    EXPECT_EQ(service.OnPerkSelectedCallback.ListenerCount(), 1u);

    std::vector<Paths> offers;
    Paths randomed;
    int selected = 0;
    service.OnPerksToSelectAnswer.AddListener([&](const Paths& offer) { offers.push_back(offer); });
    service.OnPerkRandomedCallback.AddListener([&](const std::string& path) { randomed.push_back(path); });
    service.OnPerkSelectedCallback.AddListener([&] { ++selected; });

    // A full offer is the hero's three pool perks after the new-unit perk.
    Platform::Random::ScriptInts({0, 2, 1, 0});
    service.RequestPerks();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0], (Paths{"perks/new-unit", "perks/c", "perks/b", "perks/a"}));

    // One perk: the new-unit perk wins over the drawn pool perk, which is dropped.
    Platform::Random::ScriptInts({1, 2});
    service.GetRandomPerk();
    StartCampaign(0, 5);
    Platform::Random::ScriptInts({1});
    service.GetRandomPerk();
    EXPECT_EQ(randomed, (Paths{"perks/new-unit-2", "perks/b"}));
    EXPECT_EQ(Platform::Random::ScriptedLeft(), 0u);

    // Nothing to draw: no answer at all rather than an empty path.
    SetPool({{Entry("perks/ghost")}});
    {
        Platform::ScopedLogCapture log;
        service.GetRandomPerk();
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1);
    }
    EXPECT_EQ(randomed.size(), 2u);
    service.RequestPerks();
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[1], Paths{}) << "an empty offer is still answered";

    // Choosing goes through the event, not through the local service.
    service.SelectPerk("perks/a");
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(offers.size(), 2u);
}

TEST_F(PerkOfferTest, BrokenInputGivesAnEmptyOfferLogged) {
    struct Row {
        const char* Name;
        std::function<void()> Break;
    };
    const std::vector<Row> rows = {
        {"no campaign",
         [] {
             for (const auto& node : Ecs::NodesOf<Nodes::CampaignSystem_CampaignNode>()) Ecs::RemoveEntity(node->EntityPtr());
         }},
        {"no selected hero", [this] { hero->Remove<SelectedComponent>(); }},
        {"no pool", [this] { hero->Remove<PerksPoolComponent>(); }},
        {"an empty pool", [this] { SetPool({}); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TearDown();
        SetUp();
        row.Break();
        Platform::ScopedLogCapture log;
        EXPECT_EQ(ClientPerkSelection::GetPerksToSelect(), Paths{});
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
        EXPECT_EQ(Platform::Random::DrawCount(), 0u) << "nothing is drawn";
    }

    // No new-unit perks configured: the offer holds the pool perks alone.
    TearDown();
    SetUp();
    SetNewUnits(5, 100, {});
    Platform::ScopedLogCapture log;
    Platform::Random::ScriptInts({0, 0, 0});
    EXPECT_EQ(Draw(3), (Paths{"perks/a", "perks/b", "perks/c"}));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no new-unit perks"));
}

} // namespace
