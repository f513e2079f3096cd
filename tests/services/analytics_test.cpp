// Analytics: what each report of the game sends, the game events that make them, and the desktop's
// JSON lines file they end in.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "ai/unit_ai_components.h"
#include "meta/default_hero_config.h"
#include "interfaces/injection.h"
#include "battle/battle_events.h"
#include "battle/battle_loading_system.h"
#include "battle/health_components.h"
#include "battle/unit_state_markers.h"
#include "items/reward_markers.h"
#include "meta/campaign_markers.h"
#include "meta/perk_components.h"
#include "meta/perk_selected_event.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/time_zone.h"
#include "presentation/ui_group_components.h"
#include "services/analytics/dev2dev_game_analytics.h"
#include "services/analytics/json_lines_analytics_service.h"
#include "services/session_components.h"
#include "skills/skill_components.h"
#include "skills/unit_skill_components.h"
#include "skills/unit_stage_components.h"
#include "tests/meta/campaign_fixture.h"
#include "tests/services/service_doubles.h"
#include "meta/tutorial_events.h"
#include "meta/tutorial_progress_components.h"

namespace ServicesTest {
namespace {

using Brevane::Analytics::Dev2DevGameAnalytics;
using Brevane::Analytics::JsonLinesAnalyticsService;
using Json = nlohmann::ordered_json;
using OstrumEcs::Ecs;

// Names the folder after the running test, so tests do not meet in one folder, and clears what an
// earlier run left. The folder itself is not created: a test that writes into it before the
// service does must create it. Works only while a test is running, since current_test_info is null
// otherwise.
std::filesystem::path FreshFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / (std::string("brevane-") + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(folder);
    return folder;
}

// Parses the file line by line, in file order. A line that is not JSON throws and so fails the
// test; a file that cannot be opened gives an empty list, which is why callers check the size or
// an element.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // The bytes are taken as unsigned char because a signed char would make 0x80 and above
        // negative, and they would pass the check.
        for (const unsigned char c : line) EXPECT_LT(c, 0x80) << "ASCII only: " << line;
        lines.push_back(Json::parse(line));
    }
    return lines;
}

// A line read back as the report it was made from.
Report AsReport(const Json& line) {
    // Only "kind" is required. A key the line lacks leaves the field at its default, so a report
    // without a step or name compares equal to one that never set them.
    Report r;
    r.kind = line.at("kind").get<std::string>();
    if (line.contains("step")) r.step = line.at("step").get<int>();
    if (line.contains("name")) r.name = line.at("name").get<std::string>();
    if (line.contains("parameters"))
        for (const auto& [name, value] : line.at("parameters").items()) {
            // Keeps the type apart: a text "5" and a number 5 come back as different parameters.
            // The order survives because Json is the ordered variant.
            if (value.is_string())
                r.parameters.push_back({name, value.get<std::string>()});
            else
                r.parameters.push_back({name, value.get<int32_t>()});
        }
    return r;
}

// Fixes the clock and the time zone so that the time on a line can be compared as text, and gives
// the test a folder that is removed with it.
class AnalyticsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 01:00:00.005 UTC on 29 March 2026; with the fixed two hours of the zone set below, lines
        // read 03:00:00.005 on the same date.
        Platform::WallClock::Set(std::make_shared<Platform::ManualWallClock>(
            std::chrono::sys_days{std::chrono::year{2026} / 3 / 29} + std::chrono::hours(1) + std::chrono::milliseconds(5)));
        Platform::TimeZone::Set(std::make_shared<Platform::FixedTimeZone>(std::chrono::hours(2)));
        folder = FreshFolder();
    }
    void TearDown() override {
        Platform::TimeZone::Reset();
        Platform::WallClock::Reset();
        // The services are static, so an analytics sink set by a test would otherwise stay in
        // place for the next one.
        Platform::Services::Reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

// Every operation of the adapter, read back from the file: kinds, names and typed parameters in
// the order they were added, with the local time on every line.
TEST_F(AnalyticsFileTest, EveryReportIsOneLineOfItsKindNameAndTypedParametersInOrder) {
    auto file = std::make_shared<JsonLinesAnalyticsService>(folder / "analytics.jsonl");
    // The adapter is constructed without a sink and reaches the file through Platform::Services,
    // so this has to come before the first report.
    Platform::Services::SetAnalytics(file);
    Dev2DevGameAnalytics reports;
    reports.StartSession();
    reports.SetTutorialStarted();
    reports.SetTutorialProgress(3);
    reports.SetTutorialFinished();
    reports.SetTutorialSkipped();
    reports.LoseInTutorial(2);
    reports.SelectPerk("perks/p", {"perks/p", "perks/q", "perks/r"});
    // The arguments are boss, difficulty, level, while the report lists the level before the
    // difficulty: 2 and 5 here come out as campaign-level 5, difficulty 2.
    reports.LoseCampaignBattle("bosses/b", 2, 5);
    // A newline, a tab, quotes and a control character have to be escaped, or this report would
    // break the rule of one line each.
    reports.SaveLoadingTrouble("line 1\n\tline 2 \"quoted\" \x01");
    reports.BossSelectedEvent("bosses/c");
    reports.BuyLocation(4);
    reports.BuyHero("heroes/shaman");
    reports.CloudLoadError();
    reports.EndSession();

    // Fourteen calls make fifteen reports, because SetTutorialSkipped sends two steps, -1 and then
    // 0. Started alone is -1, finished is -2, and a progress number is sent as it is. The perk
    // pool is joined with commas and includes the perk that was taken.
    const std::vector<Report> expected = {
        {"session-start", 0, "", {}},
        Step(-1),
        Step(3),
        Step(-2),
        Step(-1),
        Step(0),
        Custom("lose-tutorial", {{"stage", 2}}),
        Custom("select-perk", {{"perk-path", "perks/p"}, {"pool", "perks/p,perks/q,perks/r"}}),
        Custom("lose-campaign", {{"boss-path", "bosses/b"}, {"campaign-level", 5}, {"difficulty", 2}}),
        Custom("save-loading-trouble", {{"exception", "line 1\n\tline 2 \"quoted\" \x01"}}),
        Custom("selected-boss", {{"boss-path", "bosses/c"}}),
        Custom("buy-location", {{"location", 4}}),
        Custom("buy-hero", {{"hero", "heroes/shaman"}}),
        Custom("cloud-load-error", {}),
        {"session-end", 0, "", {}},
    };
    const std::vector<Json> lines = ReadLines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(AsReport(lines[i]), expected[i]) << lines[i].dump();
        EXPECT_EQ(lines[i].at("time"), "2026-03-29T03:00:00.005") << "the local date and time";
        // The ordered JSON type keeps the keys as written, so this checks that the time really
        // comes first in the line.
        EXPECT_EQ(lines[i].begin().key(), "time");
    }
    // Reads the raw text once more, since parsing hides spacing and key order. It also shows that
    // a report without step, name or parameters leaves those keys out.
    std::ifstream in(folder / "analytics.jsonl");
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, R"({"time":"2026-03-29T03:00:00.005","kind":"session-start"})");
}

// Drives the file past its limit several times over and checks the sizes, the names and that the
// latest reports survive in order.
TEST_F(AnalyticsFileTest, AFullFileBecomesTheOneOlderFileAndNothingGrowsPastTheLimit) {
    constexpr std::uintmax_t LIMIT = 1000;
    const std::filesystem::path path = folder / "analytics.jsonl";
    // The service has not run yet, and an ofstream does not create missing directories.
    std::filesystem::create_directories(folder);
    // What an earlier run left counts towards the limit.
    std::ofstream(path) << std::string(LIMIT - 10, 'x') << "\n";
    std::vector<std::string> written;
    {
        // The inner scope ends this service before its files are read back and before a second one
        // opens the same path.
        JsonLinesAnalyticsService file(path, LIMIT);
        // The file starts with 990 characters and a newline, which leaves less room than a single
        // report needs, so the very first event already turns it into the older file. Further
        // events must fill the file again until the older one is replaced, as ReadLines below
        // would throw on the x characters.
        for (int i = 0; i < 60; ++i) {
            const std::string name = "event-" + std::to_string(i);
            file.CustomEvent(name, {{"n", i}});
            written.push_back(name);
            // file_size throws when the file is missing, so this also requires the report that
            // caused a changeover to be in the new file by the time the call returns.
            ASSERT_LE(std::filesystem::file_size(path), LIMIT);
        }
        EXPECT_EQ(file.OlderFile(), folder / "analytics.1.jsonl");
    }
    ASSERT_TRUE(std::filesystem::exists(folder / "analytics.1.jsonl"));
    EXPECT_LE(std::filesystem::file_size(folder / "analytics.1.jsonl"), LIMIT);
    // Exactly two entries: a later changeover replaces the older file and does not start a third.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
    // The two files hold the latest reports without a gap, the newest last.
    std::vector<Json> lines = ReadLines(folder / "analytics.1.jsonl");
    for (const Json& line : ReadLines(path)) lines.push_back(line);
    ASSERT_GT(lines.size(), 10u);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].at("name"), written[written.size() - lines.size() + i]);

    // A report larger than the whole file is dropped, and the file keeps working.
    Platform::ScopedLogCapture log;
    JsonLinesAnalyticsService again(path, LIMIT);
    // The text alone takes up the 1000 bytes, so with its keys around it the line cannot fit even
    // into an empty file.
    again.CustomEvent("huge", {{"text", std::string(LIMIT, 'y')}});
    again.CustomEvent("after", {});
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    EXPECT_EQ(ReadLines(path).back().at("name"), "after");
}

TEST_F(AnalyticsFileTest, OddParametersAndAnUnwritableFolderAreLoggedNeverThrown) {
    const std::filesystem::path path = folder / "analytics.jsonl";
    JsonLinesAnalyticsService file(path);
    Platform::ScopedLogCapture log;
    // Bytes that are not UTF-8 are replaced; a name given twice keeps its first value.
    file.CustomEvent("odd", {{"bytes", std::string("a\xff\xfe" "b\x1f")}, {"n", 1}, {"n", 2}});
    // The report is logged as an error and still written: the line is read back below with the
    // first value of "n".
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    const std::vector<Json> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["parameters"]["bytes"], "a\xEF\xBF\xBD\xEF\xBF\xBD" "b\x1f");
    EXPECT_EQ(lines[0]["parameters"]["n"], 1);

    // A folder that cannot exist (a file stands in its place): one error, however many reports.
    log.Clear();
    std::ofstream(folder / "blocked") << "a file";
    // The parent of this path is an ordinary file, placed there just above in the folder that the
    // first service made. Neither the construction nor the reports may throw.
    JsonLinesAnalyticsService blocked(folder / "blocked" / "analytics.jsonl");
    for (int i = 0; i < 3; ++i) blocked.TutorialStep(i);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
}

// The game events that make reports, through the game's registry and the adapter.
class GameAnalyticsSystemTest : public CampaignTest::CampaignFixture {
protected:
    // Puts the real adapter between the game's systems and a recording sink, so the tests compare
    // reports without a file. The base fixture is set up first, and the default hero's path is the
    // one whose tutorial gets reported.
    void SetUp() override {
        CampaignFixture::SetUp();
        Brevane::Injection::GAME_ANALYTICS = std::make_shared<Dev2DevGameAnalytics>();
        Platform::Services::SetAnalytics(analytics);
        auto config = std::make_shared<Brevane::DefaultHeroConfig>();
        config->DefaultHeroConfigPath = "heroes/priest";
        Brevane::DefaultHeroConfig::SetSingleton(config);
    }
    // Returns the recorder's own list, so that a test can clear it between steps and compare only
    // what came since.
    std::vector<Report>& Reports() { return analytics->reports; }
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(GameAnalyticsSystemTest, TheDefaultHerosTutorialIsReportedStepByStep) {
    auto field = Ecs::CreateEntity("tutorial battlefield");
    field->Add<Brevane::TutorialLevelComponent>();
    // Only the start of the first battle counts as the tutorial's start; the loader stays out.
    Ecs::SetSystemActive<Brevane::BattleLoadingSystem>(false);
    Ecs::STUB()->SendEvent(Brevane::LoadTutorialBattleEvent(0, nullptr, {}));
    // The second battle's load adds nothing, so the list below still holds the single start step.
    Ecs::STUB()->SendEvent(Brevane::LoadTutorialBattleEvent(1, nullptr, {}));
    EXPECT_EQ(Reports(), std::vector<Report>{Step(-1)});
    Reports().clear();

    struct Case {
        const char* name;
        bool win;
        std::vector<Report> sent;
    };
    // The cases run on one battlefield and depend on their order: a win moves the stage on, a loss
    // does not. After one win a loss reports stage 1 and the next win still reports step 2; the
    // fourth win sends the finishing step -2 in place of 4.
    const std::vector<Case> cases = {
        {"1st win", true, {Step(1)}},
        {"a loss in the 2nd", false, {Custom("lose-tutorial", {{"stage", 1}})}},
        {"2nd win", true, {Step(2)}},
        {"3rd win", true, {Step(3)}},
        {"4th win finishes it", true, {Step(-2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->SendEvent(Brevane::EndBattleEvent(c.win));
        // Read straight after the event, without running a frame: the reports are expected by the
        // time SendEvent returns.
        EXPECT_EQ(Reports(), c.sent);
        Reports().clear();
    }

    // Skipping sets the progress 10; any other progress set is no skip.
    Ecs::STUB()->SendEvent(Brevane::SetTutorialProgressEvent(2));
    // Sends the same pair of steps as the adapter's SetTutorialSkipped, while the progress 2
    // before it leaves no report.
    Ecs::STUB()->SendEvent(Brevane::SetTutorialProgressEvent(10));
    EXPECT_EQ(Reports(), (std::vector<Report>{Step(-1), Step(0)}));
    Reports().clear();

    // Another hero's tutorial battles send nothing.
    hero->ConfigPath = "heroes/shaman";
    field->SendEvent(Brevane::EndBattleEvent(true));
    field->SendEvent(Brevane::EndBattleEvent(false));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(GameAnalyticsSystemTest, ALostCampaignBattleAndAChosenPerkAreReported) {
    // The 2 given here comes back as the difficulty in the report of the loss.
    ASSERT_NE(Create(0, 2).Campaign, nullptr);
    Campaign()->Get<Brevane::LevelComponent>().Level = 5;
    auto boss = Ecs::CreateEntity("boss");
    boss->ConfigPath = "bosses/b";
    boss->Add<Brevane::SkillsGroupComponent>();
    boss->Add<Brevane::BossComponent>();
    boss->Add<Brevane::UnitStagesComponent>();
    boss->Add<Brevane::StunComponent>();
    boss->Add<Brevane::UIGroupComponent>();
    boss->Add<Brevane::HealthComponent>();
    boss->Add<Brevane::ActiveComponent>();
    boss->Add<Brevane::AIComponent>();
    auto field = Ecs::CreateEntity("battlefield");
    field->Add<Brevane::CampaignLevelComponent>();
    // The campaign and the battlefield both stand at level 5, so the expected campaign-level does
    // not tell which of them it was read from.
    field->Add<Brevane::LevelComponent>(5);

    field->SendEvent(Brevane::EndBattleEvent(true));
    EXPECT_TRUE(Reports().empty()) << "a win is no loss";
    field->SendEvent(Brevane::EndBattleEvent(false));
    const std::vector<Report> loss = {
        Custom("lose-campaign", {{"boss-path", "bosses/b"}, {"campaign-level", 5}, {"difficulty", 2}})};
    EXPECT_EQ(Reports(), loss);
    Reports().clear();

    // The offer as the perk screen holds it, in the order it was made.
    for (const char* path : {"perks/p", "perks/q", "perks/r"}) {
        auto perk = Ecs::CreateEntity(path);
        perk->ConfigPath = path;
        perk->Add<Brevane::PerkComponent>();
        perk->Add<Brevane::RewardComponent>();
    }
    // The perk in the middle of the offer is chosen, so the expected pool shows that the choice
    // neither leaves the list nor moves to its front.
    Ecs::STUB()->SendEvent(Brevane::PerkSelectedEvent("perks/q"));
    const std::vector<Report> perk = {Custom("select-perk", {{"perk-path", "perks/q"}, {"pool", "perks/p,perks/q,perks/r"}})};
    EXPECT_EQ(Reports(), perk);
}

TEST_F(GameAnalyticsSystemTest, TheSessionStartsWithItsEntityAndEndsWhenItGoes) {
    auto session = Ecs::CreateEntity("Session");
    session->Add<Brevane::SessionComponent>();
    // Adding the component is enough to start the session; no event is sent by hand.
    EXPECT_EQ(Reports(), (std::vector<Report>{{"session-start", 0, "", {}}}));
    Ecs::RemoveEntity(session);
    // The list was not cleared, so this also checks that the start was not sent a second time when
    // the entity went.
    EXPECT_EQ(Reports(), (std::vector<Report>{{"session-start", 0, "", {}}, {"session-end", 0, "", {}}}));
}

} // namespace
} // namespace ServicesTest
