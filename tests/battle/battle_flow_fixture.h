#pragma once
// A battle scene for the battle flow: the game's registry with every existing system, a recorder
// beside them, the battle essentials, a loading screen, a reward service that records its calls,
// and the configuration service over a folder of records (the shipped ones or a fixture folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/api/game_apis.h"
#include "items/item_events.h"
#include "interfaces/injection.h"
#include "battle/battle_config.h"
#include "ui/battle/battle_essentials.h"
#include "battle/battle_events.h"
#include "battle/damage_data.h"
#include "battle/vitals_events.h"
#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "ecs/stub.h"
#include "battle/self_component.h"
#include "items/user_components.h"
#include "meta/hero_components.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "registry/filler.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/items.h"
#include "tests/support/game_state.h"
#include "ui/screens/loading_screen.h"
#include "presentation/screen_events.h"
#include "tests/support/fixture_configs.h"

namespace BattleFlowTest {

using OstrumEcs::EntityPtr;

struct FlowRecord {
    std::vector<Brevane::ScreenTypes> Screens;
    std::vector<float> ScreenRealTimes;
    std::vector<uint64_t> AutoGiven;
    std::vector<bool> Ends;
    int CountedDown = 0;
    float CountedDownRealTime = -1.0f;
    int UILoaded = 0;
    std::vector<std::string> RewardRequests;
};

class FlowRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "FlowRecorder";
    static inline FlowRecord* record = nullptr;

    void Screen(Brevane::ChangeScreenEvent& e, OstrumEcs::EntityStubNode&) {
        record->Screens.push_back(e.ScreenType);
        record->ScreenRealTimes.push_back(Platform::Time::RealTime());
    }
    void Given(Brevane::AutoGiveEvent&, Brevane::Nodes::RewardSystem_RewardItemNode& n) {
        record->AutoGiven.push_back(n.GetEntity().Id());
    }
    void Ended(Brevane::EndBattleEvent& e, Brevane::Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode&) {
        record->Ends.push_back(e.IsWin);
    }
    void CountedDown(Brevane::BattleCountedDownEvent&, OstrumEcs::EntityStubNode&) {
        ++record->CountedDown;
        record->CountedDownRealTime = Platform::Time::RealTime();
    }
    void UILoaded(Brevane::BattleUILoadedEvent&, OstrumEcs::EntityStubNode&) { ++record->UILoaded; }

    static void Bind(OstrumEcs::Binder<FlowRecorder>& b) {
        b.On<&FlowRecorder::Screen>(0);
        b.On<&FlowRecorder::Given>(0);
        b.On<&FlowRecorder::Ended>(50);
        b.On<&FlowRecorder::CountedDown>(1000);
        b.On<&FlowRecorder::UILoaded>(1000);
    }
};

class RecordingRewards final : public Brevane::IRewardApi {
public:
    explicit RecordingRewards(FlowRecord& r) : record_(r) {}
    void RequestRewardForCampaignBattle() override { record_.RewardRequests.push_back("campaign"); }
    void RequestRewardForTutorialBattle() override { record_.RewardRequests.push_back("tutorial"); }
    void RequestContainerReward(const std::string& path) override { record_.RewardRequests.push_back(path); }

private:
    FlowRecord& record_;
};

class BattleFlowFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 64;

    // The records the test reads: the shipped ones unless a fixture folder is named.
    virtual std::filesystem::path RecordsFolder() const {
        return std::filesystem::path(BREVANE_SOURCE_DIR) / "content" / "config";
    }

    void SetUp() override {
        ResetAll();
        FillRegistry<>();
        Utils::MainThreadDispatcher::CreatePersistent();
        configs = TestSupport::StartFixtureConfigs(RecordsFolder());
        FlowRecorder::record = &rec;
        Brevane::Injection::REWARD_API = std::make_shared<RecordingRewards>(rec);
        auto* loaderRoot = Platform::SceneObject::Create("Loader");
        auto* content = Platform::SceneObject::Create("Content", loaderRoot);
        loader = loaderRoot->AddBehaviour<Brevane::UI::LoaderView>();
        loader->objectToToggle = content;
        scene = Brevane::BuildBattleEssentials();
    }
    void TearDown() override {
        FlowRecorder::record = nullptr;
        ResetAll();
    }
    static void ResetAll() {
        TestSupport::ResetGameState();
        Brevane::Injection::Reset();
        Brevane::UI::LoaderView::Reset();
    }

    // The game's registry with every existing system, the recorder and the extra listeners.
    template <class... Extra>
    static void FillRegistry() {
        using OstrumEcs::Ecs;
        Brevane::EcsCodeGeneratedFiller::FillEcsData();
        Brevane::EcsCodeGeneratedFiller::RegisterExistingSystems();
        Ecs::RegisterSystem<FlowRecorder>(true);
        (Ecs::RegisterSystem<Extra>(true), ...);
        auto entries = Brevane::EcsCodeGeneratedFiller::ExistingBindEntries();
        entries.push_back(OstrumEcs::BindEntryOf<FlowRecorder>());
        (entries.push_back(OstrumEcs::BindEntryOf<Extra>()), ...);
        Ecs::FillEventsIds(entries);
        Ecs::SortEventHandlers();
        Ecs::InitStubEntity();
    }
    // The registry made again with extra listeners, and the battle essentials on it.
    template <class... Extra>
    void ListenAlso() {
        OstrumEcs::Ecs::Reset();
        user = nullptr;
        FillRegistry<Extra...>();
        scene = Brevane::BuildBattleEssentials();
    }

    // The hero as start-up and the progress loader leave it: created from its record, given to
    // the player's user (which makes it the player's own) and selected.
    EntityPtr SelectHero(const std::string& path = "heroes/novice/hero") {
        if (!user) {
            // Fixture folders hold no user record: the user's own group is all a give needs.
            user = OstrumEcs::Ecs::CreateEntity(std::string("user"));
            user->Add<Brevane::SelfComponent>();
            user->Add<Brevane::UserGroupComponent>();
        }
        auto group = user->GetShared<Brevane::UserGroupComponent>();
        auto hero = configs->CreateEntity(path);
        hero->SendEvent(Brevane::GiveEvent(group, user));
        hero->SendEvent(Brevane::EquipEvent(group, std::nullopt));
        hero->Add<Brevane::SelectedComponent>();
        return hero;
    }
    std::shared_ptr<const Brevane::BattleConfig> Battle(const std::string& path) {
        return configs->GetConfig<Brevane::BattleConfig>(path);
    }
    static void Step(int frames = 1) { Platform::Engine::StepFrames(frames, FRAME); }
    static void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 64.0f + 0.5f)); }
    static void Kill(const EntityPtr& unit) {
        auto data = std::make_shared<Brevane::DamageData>(
            std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, 1.0e6f}}, false);
        unit->SendEvent(Brevane::DealDamageEvent({}, data));
    }

    FlowRecord rec;
    OstrumEcs::EcsConfigService* configs = nullptr;
    EntityPtr user; // made by the first SelectHero
    Brevane::UI::LoaderView* loader = nullptr;
    Brevane::BattleEssentials scene;
};

} // namespace BattleFlowTest
