#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/damage_data.h"
#include "battle/health_components.h"
#include "battle/source_component.h"
#include "battle/vitals_events.h"
#include "buffs/buff_events.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/time.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/buffs.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"
#include "skills/targeting/target_filters.h"
#include "tests/buffs/catalogue/catalogue_fixture.h"
#include "tests/support/game_registry.h"
#include "tests/support/fixture_configs.h"

namespace CatalogueTest {

// "FIRE:4,STORM:2"
inline std::string EntriesText(const std::vector<Brevane::DamageTypeFloatTuple>& entries) {
    std::string out;
    for (const auto& e : entries) out += (out.empty() ? "" : ",") + e.ToString();
    return out;
}

// One hit a unit was dealt, as it arrived (before armor and shields).
struct DealtHit {
    std::string Unit;
    std::string Entries;
    float GameTime = 0.0f;
    uint64_t Frame = 0;
    std::vector<OstrumEcs::EntityPtr> Sources;
};

// One use of a skill asked through the skill-use gate.
struct SkillUse {
    std::string Skill;
    OstrumEcs::EntityPtr Caster;
    OstrumEcs::EntityPtr Target;
    std::vector<OstrumEcs::EntityPtr> Sources;
    bool TriggerMarked = false; // the unit watched by the test held the counter-trigger marker
};

// Listens beside the game's systems: records dealt hits and target queries, and answers hand-overs
// of damage to a buff as an absorbing aura does, when told to.
class HitsRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "HitsRecorder";
    static inline std::vector<DealtHit>* dealt = nullptr;
    static inline std::vector<OstrumEcs::EntityPtr>* filters = nullptr;
    static inline std::vector<std::string>* handedOver = nullptr;
    static inline OstrumEcs::EntityPtr queryAnswer;
    static inline std::optional<std::vector<Brevane::DamageTypeFloatTuple>> auraAnswer;
    static inline std::vector<SkillUse>* uses = nullptr;
    static inline OstrumEcs::EntityPtr watched; // the unit whose trigger marker a use records
    // Every use of a skill is made to pass through these buffs again, as a counter skill aimed
    // back through its own buff does; bounded so that a loop shows as many uses, not a crash.
    static inline std::vector<OstrumEcs::EntityPtr> echoBuffs;
    static inline int echoDepth = 0;

    void Used(Brevane::UseSkillEvent& e, Brevane::Nodes::SkillSystem_SkillNode& n) {
        auto skill = n.EntityPtr();
        if (uses)
            uses->push_back({skill->ConfigPath.value_or("?"), e.Caster, e.Target,
                             n.Get<Brevane::SourceComponent>().Sources,
                             watched && watched->Has<Brevane::CounterUnitTriggerMarkerComponent>()});
        if (echoBuffs.empty() || echoDepth >= 20) return;
        ++echoDepth;
        const auto buffs = echoBuffs;
        for (const auto& buff : buffs) {
            buff->SendEvent(Brevane::AffectApplySkillEvent(skill, e.Caster, e.Target));
            buff->SendEvent(Brevane::DamageDataAffectEvent(
                std::make_shared<Brevane::DamageData>(Brevane::DamageType::FIRE, 1.0f), {e.Caster}));
        }
        --echoDepth;
    }

    void Dealt(Brevane::DealDamageEvent& e, Brevane::Nodes::HealthSystem_HealthNode& n) {
        if (!dealt || !e.DamageData) return;
        dealt->push_back({n.EntityPtr()->Name.value_or("?"), EntriesText(e.DamageData->Damages),
                          Platform::Time::GameTime(), Platform::Time::FrameCount(), e.Sources});
    }
    void Query(Brevane::GetTargetByAIEvent& e, Brevane::Nodes::AITargetSystem_AITargetNode& n) {
        if (filters) filters->push_back(n.EntityPtr());
        e.Results.clear();
        if (queryAnswer) e.Results = {queryAnswer};
    }
    void Received(Brevane::BuffDamageReceivedEvent& e, Brevane::Nodes::BuffsSystem_BuffNode&) {
        if (handedOver) handedOver->push_back(EntriesText(e.Damages));
        if (auraAnswer) e.Damages = *auraAnswer;
    }

    static void Bind(OstrumEcs::Binder<HitsRecorder>& b) {
        b.On<&HitsRecorder::Dealt>(-100);
        b.On<&HitsRecorder::Query>(0);
        b.On<&HitsRecorder::Received>(0);
        b.On<&HitsRecorder::Used>(-100);
    }

    static void Clear() {
        dealt = nullptr;
        filters = nullptr;
        handedOver = nullptr;
        queryAnswer = nullptr;
        auraAnswer.reset();
        uses = nullptr;
        watched = nullptr;
        echoBuffs.clear();
        echoDepth = 0;
    }
};

// The catalogue's records with the game's systems and the recorder; units with health 100.
class HitBuffsFixture : public CatalogueFixture {
protected:
    static constexpr float FRAME = 1.0f / 64.0f;

    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry<HitsRecorder>();
        configs = TestSupport::StartFixtureConfigs(
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "buffs" / "catalogue");
        HitsRecorder::dealt = &dealt;
        HitsRecorder::filters = &filters;
        HitsRecorder::handedOver = &handedOver;
        HitsRecorder::uses = &uses;
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view line) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        HitsRecorder::Clear();
        CatalogueFixture::TearDown();
        Platform::Log::Reset();
    }

    static EntityPtr LivingUnit(const char* name, float health = 100.0f) {
        auto unit = Unit(name);
        unit->AddComponent(std::make_shared<Brevane::HealthComponent>(std::optional<float>(health), health, health));
        return unit;
    }
    // A buff from its record with a source chain.
    EntityPtr Buff(const std::string& record, std::vector<EntityPtr> sources = {}) {
        auto buff = configs->CreateEntity(record);
        if (auto* s = buff->Get<Brevane::SourceComponent>()) s->Sources = std::move(sources);
        return buff;
    }
    // The hit as the affection chain hands it to one buff; answers the entries it left.
    static std::shared_ptr<Brevane::DamageData> Affect(const EntityPtr& buff,
                                                       std::vector<Brevane::DamageTypeFloatTuple> entries,
                                                       std::vector<EntityPtr> sources = {}) {
        auto data = std::make_shared<Brevane::DamageData>(std::move(entries), false);
        buff->SendEvent(Brevane::DamageDataAffectEvent(data, std::move(sources)));
        return data;
    }
    static void Step(int frames, float dt = FRAME) { Platform::Engine::StepFrames(frames, dt); }

    std::vector<DealtHit> dealt;
    std::vector<EntityPtr> filters;
    std::vector<std::string> handedOver;
    std::vector<SkillUse> uses;
    std::vector<std::string> errors;
};

} // namespace CatalogueTest
