#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "registry/filler.h"
#include "registry/system_binding.h"
#include "registry/systems.h"
#include "tests/skills/skills_recorder.h"
#include "tests/support/game_state.h"

namespace SkillsTest {

using OstrumEcs::EntityPtr;

// The game's registry with every system that exists, the recorder, the persistent dispatcher and
// the configuration service over the records of tests/config-fixtures/skills/.
class SkillsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        using OstrumEcs::Ecs;
        Brevane::EcsCodeGeneratedFiller::FillEcsData();
        Brevane::EcsCodeGeneratedFiller::RegisterExistingSystems();
        Ecs::RegisterSystem<SkillsRecorder>(true);
        auto entries = Brevane::Registry::SystemList<Brevane::Registry::ExistingSystems>::BindEntries();
        entries.push_back(OstrumEcs::BindEntryOf<SkillsRecorder>());
        Ecs::FillEventsIds(entries);
        Ecs::SortEventHandlers();
        Ecs::InitStubEntity();
        Utils::MainThreadDispatcher::CreatePersistent();
        configs = TestSupport::StartConfigService(
            TestSupport::FixtureStorage(std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "skills",
                                        Kolvent::Configs::GameRecordTable()),
            Kolvent::Configs::GameRecordTable());
        SkillsRecorder::record = &rec;
    }
    void TearDown() override {
        SkillsRecorder::Clear();
        TestSupport::ResetGameState();
    }

    Record rec;
    OstrumEcs::EcsConfigService* configs = nullptr;
};

} // namespace SkillsTest
