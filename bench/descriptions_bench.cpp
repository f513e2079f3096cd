// Description requests as the screens make them: a skill asked for its narrative, passing every
// answer of the order down to its plain key; and a perk text built with a nested skill name and
// rendered in the current language.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "interfaces/api/translations.h"
#include "battle/source_component.h"
#include "battle/spell_power_factor_component.h"
#include "bench/game_registry.h"
#include "classes/priest/priest_heal_skills.h"
#include "config/records/game_record_table.h"
#include "ecs/ecs.h"
#include "presentation/description_events.h"
#include "presentation/text_state.h"
#include "skills/skill_components.h"
#include "tests/support/game_state.h"

namespace {

using OstrumEcs::EntityPtr;
using namespace Brevane;

// Serves translations from memory. An unknown key gives nullopt rather than an empty string, so a
// missing text stays distinct from one that is present but blank.
class Table final : public ITranslations {
public:
    std::optional<std::string> GetString(const std::string& key) const override {
        const auto it = texts.find(key);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::map<std::string, std::string> texts;
};

// The narrative is the single description the entity holds, and it is stored before the component
// is attached, so the entity never carries a half-filled one.
EntityPtr Described(const std::string& name, DescriptionData data) {
    EntityPtr e = OstrumEcs::Ecs::CreateEntity(name);
    auto description = OstrumEcs::NewComponent<DescriptionComponent>();
    description->Descriptions[DescriptionTypes::NARRATIVE] = std::move(data);
    e->AddComponent(description);
    return e;
}

// Brings up the registry first, since StartGameRegistry begins by resetting the engine holders and
// the ECS, then installs the texts. Pair each call with Stop.
void Start() {
    BenchSupport::StartGameRegistry(1024);
    auto table = std::make_shared<Table>();
    table->texts = {{"perk.repeat", "{0} heals {1}% more"}, {"skills.simple-heal.name", "Heal"},
                    {"skills.plain", "Hits one enemy"}};
    Translations::Set(table);
}

// Undoes Start in reverse order.
void Stop() {
    Translations::Reset();
    BenchSupport::StopGameRegistry();
}

void BM_SkillDescriptionThroughTheWholeOrder(benchmark::State& state) {
    Start();
    // No configuration path is given here, unlike the perk below, so the request has only the
    // plain key to fall back on.
    EntityPtr skill = Described("skill", {"skills.plain", std::nullopt});
    skill->Add<SkillComponent>();
    skill->Add<SourceComponent>();
    for (auto _ : state) {
        // A new request for each pass, so an answer left in Result by one iteration cannot be
        // carried into the next.
        GetDescriptionEvent request(DescriptionTypes::NARRATIVE);
        skill->SendEvent(request);
        benchmark::DoNotOptimize(request.Result);
    }
    Stop();
}
BENCHMARK(BM_SkillDescriptionThroughTheWholeOrder)->Unit(benchmark::kMicrosecond);

void BM_PerkTextWithANestedSkillName(benchmark::State& state) {
    Start();
    const auto folder = std::filesystem::path(BREVANE_SOURCE_DIR) / "tests" / "config-fixtures" / "descriptions";
    // Serves the fixture records, not the shipped ones. It comes after Start, whose reset would
    // otherwise run over it.
    TestSupport::StartConfigService(TestSupport::FixtureStorage(folder, Kolvent::Configs::GameRecordTable()),
                                    Kolvent::Configs::GameRecordTable());
    EntityPtr heal = Described("simple-heal", {"skills.simple-heal", std::nullopt});
    heal->Add<SourceComponent>();
    heal->Add<SpellPowerFactorComponent>();
    heal->AddComponent(std::make_shared<NameComponent>("skills.simple-heal.name"));
    heal->Add<PriestSimpleHealSkillComponent>();
    EntityPtr perk = Described("perk", {"perk.repeat", "description.perks.priest.heal-repeat-bonus"});
    for (auto _ : state) {
        GetDescriptionEvent request(DescriptionTypes::NARRATIVE);
        perk->SendEvent(request);
        // Rendering sits inside the timed loop, so the figure covers both building the text and
        // turning it into a string. front() relies on the perk having answered the request.
        std::string shown = MultiLanguage::Render(request.Result.front());
        benchmark::DoNotOptimize(shown);
    }
    Stop();
}
BENCHMARK(BM_PerkTextWithANestedSkillName)->Unit(benchmark::kMicrosecond);

} // namespace
