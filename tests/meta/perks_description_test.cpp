// Texts of the stat buffs perks grant: the party health, party damage, hero power and party armor
// buffs of tests/config-fixtures/meta/perks-texts/.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "presentation/description_events.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/plain_description.h"

namespace PerksTextsTest {
namespace {

using namespace Brevane;
using OstrumEcs::EntityPtr;

// A text as "key(parameters)": a number as itself ("10", "2.5"), a text in quotes.
std::string Show(const MultiLanguage::TextStateData& text) {
    std::string out = text.TranslationKey.value_or("?") + "(";
    bool first = true;
    for (const auto& p : text.Parameters.value_or(std::vector<MultiLanguage::TextParameter>{})) {
        if (!first) out += ", ";
        first = false;
        if (const auto* s = std::get_if<std::string>(&p)) out += "\"" + *s + "\"";
        else if (const auto* i = std::get_if<int64_t>(&p)) out += std::to_string(*i) + "i";
        else if (const auto* d = std::get_if<double>(&p)) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.6g", *d);
            out += buffer;
        } else out += "<text>";
    }
    return out + ")";
}

class PerksDescription : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry<>();
        configs = TestSupport::StartFixtureConfigs(
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "meta" / "perks-texts");
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        Platform::Log::Reset();
        TestSupport::ResetGameState();
    }

    OstrumEcs::EcsConfigService* configs = nullptr;
    std::vector<std::string> errors;
};

TEST_F(PerksDescription, EachBuffKindAnswersWithItsOwnKeyAndOneParameter) {
    const auto NARRATIVE = DescriptionTypes::NARRATIVE;
    const auto BUFF_BONUS = DescriptionTypes::BUFF_BONUS;
    struct Case {
        std::string record;
        std::optional<int32_t> level; // none: the record's own
        DescriptionTypes type;
        std::vector<std::string> answer; // empty: left to other builders
    };
    const Case cases[] = {
        {"buffs/party-health", std::nullopt, NARRATIVE, {"party-health.narrative(10)"}},
        // The level's factor as a percent text; a level past the list reads its last entry.
        {"buffs/party-damage", 2, NARRATIVE, {"party-damage.narrative(\"15%\")"}},
        {"buffs/party-damage", 7, NARRATIVE, {"party-damage.narrative(\"15%\")"}},
        {"buffs/party-damage", 0, NARRATIVE, {"party-damage.narrative(\"5%\")"}},
        // Without factors, the level's fixed amount without a percent sign.
        {"buffs/party-damage-fixed", 1, NARRATIVE, {"party-damage-fixed.narrative(\"5\")"}},
        {"buffs/party-damage-empty", 1, NARRATIVE, {}},
        {"buffs/hero-power", std::nullopt, NARRATIVE, {"hero-power.narrative(25)"}},
        // Already a percentage: 10, not 1000.
        {"buffs/party-armor", std::nullopt, NARRATIVE, {"party-armor.narrative(10)"}},
        // Only the party damage buff answers a bonus request.
        {"buffs/party-damage", 1, BUFF_BONUS, {"party-damage.bonus(\"10%\")"}},
        {"buffs/party-health", std::nullopt, BUFF_BONUS, {}},
        {"buffs/hero-power", std::nullopt, BUFF_BONUS, {}},
        // A kind the armor buff has a text of, which only other builders answer.
        {"buffs/party-armor", std::nullopt, DescriptionTypes::LEVEL_UP, {}},
        // A buff without a text of the asked kind is left to others.
        {"buffs/party-armor-bonus-only", std::nullopt, NARRATIVE, {}},
        {"buffs/party-damage-fixed", 1, BUFF_BONUS, {}},
        // A perk describes itself by its buffs, made at the perk's own level (2).
        {"perks/party-damage", std::nullopt, NARRATIVE, {"party-damage.narrative(\"15%\")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record + " at " + (c.level ? std::to_string(*c.level) : "its level") + ", type " +
                     std::to_string(static_cast<int>(c.type)));
        const EntityPtr entity = configs->CreateEntity(c.record);
        if (c.level) LevelUtils::SetLevel(entity, *c.level);
        // Whatever the request held before is replaced by the answer.
        GetDescriptionEvent request(c.type);
        MultiLanguage::TextStateData earlier;
        earlier.TranslationKey = "earlier";
        request.Result = {earlier, earlier};
        entity->SendEvent(request);
        std::vector<std::string> answer;
        for (const auto& text : request.Result) answer.push_back(Show(text));
        if (c.answer.empty() && entity->Get<DescriptionComponent>()->Descriptions.count(c.type)) {
            // Left to the entity's own plain key.
            TestSupport::ExpectPlainDescriptionOrNone(entity, request);
        } else if (c.answer.empty()) {
            EXPECT_FALSE(request.IsCanceled);
            EXPECT_EQ(answer, (std::vector<std::string>{"earlier()", "earlier()"}));
        } else {
            EXPECT_TRUE(request.IsCanceled);
            EXPECT_EQ(answer, c.answer);
        }
        OstrumEcs::Ecs::RemoveEntity(entity);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace PerksTextsTest
