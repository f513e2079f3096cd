// The first lesson played in the window with the mouse alone, from a fresh user data folder, by a
// player who goes by what the screen shows: the hint panel's button, a click on the click indicator
// once it shows, a drag up from the hex the finger marks, the own hex healed again while the phrase
// asks for a full bar. Then the game killed on the win screen and started again offers the second
// battle, and the lesson's first phrase drawn in Russian.
#include <SDL_ttf.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "interfaces/api/translations.h"
#include "battle/battle_field_util.h"
#include "battle/battlefield_components.h"
#include "battle/health_components.h"
#include "battle/self_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "meta/level_components.h"
#include "presentation/description_components.h"
#include "presentation/ui_group_components.h"
#include "registry/nodes/battle.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "tutorial/scripted_battle/priest_tutorial_battles.h"
#include "tutorial/scripted_battle/scripted_battle.h"
#include "tutorial/scripted_battle/scripted_battle_common.h"
#include "tutorial/tutorial_battle_win_ui_controller.h"
#include "meta/tutorial_progress_components.h"
#include "tutorial/widgets/finger_helper.h"
#include "tutorial/widgets/game_hint.h"
#include "tutorial/widgets/hint_widgets_builder.h"
#include "tutorial/widgets/tutorial_arrow.h"
#include "ui/battle/skill_slots.h"
#include "ui/screens/main_menu_view.h"
#include "ui/screens/screen_components.h"
#include "ui/text/dialog_controller.h"

extern char** environ;

namespace DesktopTest {
namespace {

using Brevane::PriestFirstTutorialStages;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::Vector2;
using FirstFrame = Brevane::Tutorial::ScriptedBattle<Brevane::Tutorial::PriestFirstTutorial>;
using SecondFrame = Brevane::Tutorial::ScriptedBattle<Brevane::Tutorial::PriestSecondTutorial>;

// The data folder a started copy of the test binary plays in; unset, its test is skipped.
constexpr const char* kChildFolderVariable = "BREVANE_FIRST_LESSON_CHILD_FOLDER";
// The pipe end the copy writes a line to once the win screen shows. However slow the machine, the
// kill test reads that line, or the end of the pipe once the copy is gone, instead of a clock.
constexpr const char* kChildReadyVariable = "BREVANE_FIRST_LESSON_CHILD_READY_FD";
constexpr const char* kChildTest = "FirstLessonChild.PlaysToTheWinScreenAndWaitsThere";

// Two starts of the game on one user data folder, as the desktop game keeps it.
class FirstLessonWindowFixture : public EntranceWindowFixture {
protected:
    void SetUp() override {
        AppTest::AppFixture::SetUp();
        if (const char* given = std::getenv(kChildFolderVariable)) {
            dir = given;
        } else {
            dir = std::filesystem::temp_directory_path() /
                  ("brevane-first-lesson-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::remove_all(dir);
            ownsDir = true;
        }
    }
    void TearDown() override {
        EntranceWindowFixture::TearDown();
        if (ownsDir) std::filesystem::remove_all(dir);
    }
    void StartGame(const char* language = "en") {
        UseContent();
        Platform::Paths::SetUserDataFolder(dir);
        Platform::SettingsStore::UseBackend(Platform::FileSettingsBackend::InUserDataFolder());
        StartEntrance(language);
        mainOpen = false;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) window.Frame(kDt);
    }
    Brevane::Tutorial::TutorialControllers& Views() { return main.tutorialControllers; }
    Brevane::Tutorial::PriestFirstTutorialController& First() { return *main.tutorialControllers.first; }
    static bool Shown(const Platform::SceneObject* o) { return o && o->ActiveInHierarchy(); }
    static bool Active(const EntityPtr& screen) { return screen && screen->Has<Brevane::ActiveComponent>(); }
    static int32_t FieldLevel() {
        const auto node = Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_TutorialBattleFieldReadyToBattleNode>();
        return node ? node->Get<Brevane::LevelComponent>().Level : -1;
    }
    static int32_t Progress() {
        const auto node = Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>();
        return node ? node->Get<Brevane::HeroTutorialProgressComponent>().Progress : -100;
    }
    Brevane::MainMenuView* Menu() const {
        Brevane::MainMenuView* menu = nullptr;
        for (auto* root : Platform::SceneObject::Roots())
            if (!menu) menu = root->GetBehaviourInChildren<Brevane::MainMenuView>();
        return menu;
    }
    // The menu's campaign button clicked; the battle on the field, the loader gone.
    void ClickCampaign() {
        Brevane::MainMenuView* menu = Menu();
        ASSERT_TRUE(menu && menu->campaignButton.Get());
        Frames(5);
        ClickOn(menu->campaignButton->GetSceneObject()->Rect());
        WaitForMainWithItsBattle();
    }

    // A drag from a point straight up, the circle's first segment: the simple heal.
    void DragUpFrom(Vector2 hex) {
        DesktopTest::DragUpFrom(window, hex);
    }
    static float Luma(Platform::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
    static int Area(const Platform::SceneObject* o) {
        const Platform::Corners c = o->Rect().WorldCorners();
        return static_cast<int>((c.points[3].x - c.points[0].x) * (c.points[1].y - c.points[0].y));
    }
    // What of the Priest's side of the talk is drawn over a point, if anything.
    const char* TalkOver(Vector2 p) {
        const auto inside = [p](const Platform::SceneObject* o) {
            if (!Shown(o)) return false;
            const Platform::Corners c = o->Rect().WorldCorners();
            return p.x > c.points[0].x && p.x < c.points[3].x && p.y > c.points[0].y && p.y < c.points[1].y;
        };
        Brevane::UI::DialogController* box = First().PlayerDialog.Get();
        if (box && box->IsShowing() && inside(box->GetSceneObject()->FindChild("Box"))) return "box";
        if (inside(Views().portrait)) return "portrait";
        return nullptr;
    }
    // Whether an ally other than the player, below its full health, stands on the hex at a point.
    static bool WoundedAllyAt(Vector2 p) {
        const Brevane::BattleFieldComponent* field = Brevane::BattleFieldUtil::GetBattleField();
        if (!field || !field->Units) return false;
        for (const auto& column : field->Units->Grid())
            for (const EntityPtr& unit : column) {
                if (!unit || !unit->Has<Brevane::PartyMemberComponent>() || unit->Has<Brevane::EmptyUnitComponent>() ||
                    unit->Has<Brevane::SelfComponent>() || unit->Has<Brevane::DeadComponent>())
                    continue;
                const auto* frame = Brevane::Tutorial::ScriptedBattleCommon::FrameOf(unit);
                const auto* health = unit->Get<Brevane::HealthComponent>();
                if (!frame || !frame->ScreenPosition() || !health) continue;
                const Vector2 at = *frame->ScreenPosition();
                if (std::abs(at.x - p.x) < 4.0f && std::abs(at.y - p.y) < 4.0f)
                    return health->CurrentHealth < health->MaxHealth;
            }
        return false;
    }
    // The lesson's stage, read only to know what a screenshot should show.
    PriestFirstTutorialStages Stage() { return First().CurrentStage; }

    // The moments kept as screenshots, each checked at chosen pixels as it is taken.
    void KeepHintPanel() {
        Brevane::UI::GameHint* hint = Views().hint;
        Frames(30); // faded in
        Keep("first-lesson-hint");
        const auto* panel = Platform::Art::ArtLibrary::FindSprite(Brevane::UI::HintWidgetsLayout{}.hintPanelSprite);
        ASSERT_TRUE(panel);
        EXPECT_TRUE(Near(Pixel(At(hint->Owner().Rect(), 0.1f, 0.5f)), panel->style.fill, 10.0f / 255.0f))
            << "the hint panel is drawn";
        EXPECT_GT(PixelsOf(hint->Owner().FindChild("Close"), Brevane::UI::HintWidgetsLayout{}.closeButtonSprite), 300)
            << "its button";
    }
    // The ground beside the field and the player's hex as they look before the spotlight.
    void MeasureBeforeTheSpotlight() {
        const EntityPtr player = Brevane::SkillSlots::PlayerUnit();
        const auto* place = player ? player->Get<Brevane::UnitUIPositionComponent>() : nullptr;
        if (!place || !place->ScreenPosition()) return;
        groundLuma = Luma(Pixel(kGround));
        hexLuma = Luma(Pixel(*place->ScreenPosition()));
    }
    void KeepSpotlight() {
        const EntityPtr player = Brevane::SkillSlots::PlayerUnit();
        ASSERT_TRUE(player);
        const auto* place = player->Get<Brevane::UnitUIPositionComponent>();
        ASSERT_TRUE(place && place->ScreenPosition());
        const Vector2 hex = *place->ScreenPosition();
        Keep("first-lesson-spotlight");
        EXPECT_LT(Luma(Pixel(kGround)), groundLuma * 0.7f) << "away from the hex the screen is dimmed";
        EXPECT_GT(Luma(Pixel(hex)), hexLuma * 0.8f) << "the player's hex stays bright";
        EXPECT_FALSE(Shown(Views().finger->objectToToggle.Get())) << "the finger waits for the heal's phrase";
    }
    void KeepFinger(Vector2 marked) {
        Frames(6); // the swipe's start, at the hex
        Keep("first-lesson-finger");
        const EntityPtr player = Brevane::SkillSlots::PlayerUnit();
        ASSERT_TRUE(player && player->Get<Brevane::UnitUIPositionComponent>()->ScreenPosition());
        const Vector2 hex = *player->Get<Brevane::UnitUIPositionComponent>()->ScreenPosition();
        EXPECT_LT(std::abs(marked.x - hex.x), 2.0f);
        EXPECT_LT(std::abs(marked.y - hex.y), 2.0f) << "the finger marks the player's hex";
        Platform::SceneObject* tip = Views().finger->GetSceneObject()->FindChild("Point");
        ASSERT_TRUE(tip && tip->FindChild("Finger") && tip->FindChild("Finger")->FindChild("Tip"));
        tip = tip->FindChild("Finger")->FindChild("Tip");
        EXPECT_GT(PixelsOf(tip, Brevane::UI::HintWidgetsLayout{}.fingerSprite), 30) << "the finger is drawn";
        EXPECT_LT(std::abs(tip->Rect().Position().x - hex.x), 60.0f);
        EXPECT_LT(std::abs(tip->Rect().Position().y - hex.y), 80.0f) << "at the hex";
        // Nothing of the Priest's box over the hex the finger points at.
        const Platform::SceneObject* box = First().PlayerDialog->GetSceneObject()->FindChild("Box");
        ASSERT_TRUE(box);
        const Platform::Corners c = box->Rect().WorldCorners();
        EXPECT_FALSE(hex.x > c.points[0].x && hex.x < c.points[3].x && hex.y > c.points[0].y && hex.y < c.points[1].y)
            << "the Priest's box covers the marked hex";
    }
    void KeepAllies() {
        Keep("first-lesson-allies");
        struct Place {
            const char* path;
            int32_t x, y;
        };
        const std::vector<Place> places = {{"units/tutor-fighter/unit", 2, 1}, {"units/tutor-tank/unit", 1, 0},
                                           {"units/tutor-fighter/unit", 0, 1}, {"units/tutor-fighter/unit", 0, 2},
                                           {"units/tutor-fighter/unit", 2, 2}};
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(place.path) + " at " + std::to_string(place.x) + "," + std::to_string(place.y));
            EntityPtr unit;
            const Brevane::BattleFieldComponent* field = Brevane::BattleFieldUtil::GetBattleField();
            ASSERT_TRUE(field && field->Units);
            for (const auto& column : field->Units->Grid())
                for (const EntityPtr& member : column) {
                    if (!member || !member->Has<Brevane::PartyMemberComponent>() ||
                        member->Has<Brevane::EmptyUnitComponent>())
                        continue;
                    const auto* frame = Brevane::Tutorial::ScriptedBattleCommon::FrameOf(member);
                    if (frame && frame->x == place.x && frame->y == place.y) unit = member;
                }
            ASSERT_TRUE(unit) << "a party member on the hex";
            EXPECT_EQ(unit->ConfigPath.value_or(""), place.path);
            const auto* frame = Brevane::Tutorial::ScriptedBattleCommon::FrameOf(unit);
            const Platform::SceneObject* portrait = frame->Owner().FindChild("Portrait");
            const auto* sprite = unit->Get<Brevane::SpriteComponent>();
            ASSERT_TRUE(portrait && sprite);
            EXPECT_GT(PixelsOf(portrait, sprite->SpriteId), Area(portrait) / 6) << "its portrait drawn on its hex";
        }
    }
    void KeepArrow() {
        Keep("first-lesson-arrow");
        const Platform::SceneObject* bar = First().BossHealthTutorialArrowPosition.Get();
        Brevane::UI::TutorialArrow* arrow = Views().arrow;
        ASSERT_TRUE(bar && arrow && arrow->scalable);
        const Platform::SceneObject* picture = arrow->scalable->FindChild("Arrow");
        ASSERT_TRUE(picture);
        EXPECT_GT(PixelsOf(picture, Brevane::UI::HintWidgetsLayout{}.arrowSprite), Area(picture) / 8)
            << "the arrow is drawn";
        // The picture lies just below the bar's middle, bobbing towards it.
        const Vector2 to = bar->Rect().Position(), from = picture->Rect().Position();
        const float reach = std::hypot(to.x - from.x, to.y - from.y);
        EXPECT_LT(reach, 80.0f) << "the arrow points at the boss's health bar";
    }

    // Plays the lesson from the countdown until the win screen shows (or the loss screen, or the
    // frame limit), keeping the screenshots when `keep`; answers the drags made.
    int PlayToTheEndScreen(bool keep, int frameLimit = 64 * 420) {
        auto& views = Views();
        int drags = 0, nextDrag = 0, nextClick = 0, lastDrag = 0;
        std::optional<Vector2> ownHex;
        bool hintKept = false, spotlightKept = false, fingerKept = false, alliesKept = false, arrowKept = false;
        int arrowFrames = 0, alliesFrames = 0;
        for (int f = 0; f < frameLimit && !Active(main.tutorialWin.entity); ++f) {
            if (Active(main.tutorialLose.entity)) break;
            const bool freeFight = Stage() == PriestFirstTutorialStages::BATTLE;
            if (Shown(views.tapHint)) NoteAHalfTypedPhrase();
            if (keep && Stage() == PriestFirstTutorialStages::ALLY_DAMAGE_HINT && Shown(views.arrow->GetSceneObject()) &&
                !arrowKept && ++arrowFrames > 64) {
                KeepArrow();
                arrowKept = true;
            }
            // The allies while the boss speaks, the Priest's box away: during the allies' own phrase
            // the box and the portrait lie over the field's bottom row.
            if (keep && Stage() == PriestFirstTutorialStages::BOSS_MUDA_MUDA_HIT_PLAYER_THEN_DD && !alliesKept &&
                ++alliesFrames > 40) {
                KeepAllies();
                alliesKept = true;
            }
            if (Shown(&views.hint->Owner())) {
                if (keep && !hintKept) {
                    KeepHintPanel();
                    hintKept = true;
                }
                ClickOn(views.hint->Owner().FindChild("Close")->Rect());
            } else if (views.finger->IsActive() && f >= nextDrag) {
                const Vector2 marked = views.finger->objectToMove->Rect().Position();
                if (!ownHex) ownHex = marked; // the finger shows the player's own hex first
                if (const char* over = TalkOver(marked))
                    ADD_FAILURE() << "the Priest's " << over << " hides the hex the finger marks at " << marked.x << ","
                                  << marked.y << " in stage " << static_cast<int>(Stage());
                if (keep && !fingerKept) {
                    KeepFinger(marked);
                    fingerKept = true;
                }
                if (freeFight && WoundedAllyAt(marked)) ++woundedAllyDrags;
                DragUpFrom(marked);
                ++drags;
                nextDrag = f + 100; // a little over the heal's cooldown
                lastDrag = f;
            } else if (Shown(views.tapHint) && f >= nextClick) {
                if (keep && Stage() == PriestFirstTutorialStages::PLAYER_GREETINGS) MeasureBeforeTheSpotlight();
                if (keep && !spotlightKept && Stage() == PriestFirstTutorialStages::UNIT_HEX_HINT) {
                    KeepSpotlight();
                    spotlightKept = true;
                }
                ClickOn(views.tapHint->Rect());
                ++clicks;
                nextClick = f + 64; // and again now and then while it stays
            } else if (ownHex && !freeFight && f - lastDrag > 320) {
                // The phrase asks for a full bar and nothing else asks for anything: the own hex
                // once more.
                DragUpFrom(*ownHex);
                ++drags;
                lastDrag = f;
            } else {
                window.Frame(kDt);
            }
        }
        if (keep) {
            EXPECT_TRUE(hintKept && spotlightKept && fingerKept && alliesKept && arrowKept)
                << "hint " << hintKept << ", spotlight " << spotlightKept << ", finger " << fingerKept << ", allies "
                << alliesKept << ", arrow " << arrowKept;
        }
        return drags;
    }
    // As a fresh guest through the campaign button into the lesson, then played to its end.
    void PlayFromAFreshStart(bool keep) {
        StartGame();
        ASSERT_FALSE(HasFatalFailure());
        ReachMain();
        ASSERT_FALSE(HasFatalFailure());
        const auto wall = std::chrono::steady_clock::now();
        ClickCampaign();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(FirstFrame::ControllerNow(), &First()) << "the first battle's script is on";
        EXPECT_EQ(FieldLevel(), 0);
        Frames(80); // the countdown
        const uint64_t startFrame = Platform::Time::FrameCount();
        const int drags = PlayToTheEndScreen(keep);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        ASSERT_TRUE(Active(main.tutorialWin.entity)) << "won after " << drags << " drags, " << clicks
                                                     << " clicks, stage " << static_cast<int>(Stage());
        RecordProperty("WallSecondsToWinScreen", std::to_string(seconds));
        const double played = static_cast<double>(Platform::Time::FrameCount() - startFrame) * kDt;
        std::printf("first lesson with the mouse: %.1f s of real time from the campaign click to the win screen "
                    "(%.1f s of play after the countdown), %d drags, %d clicks\n",
                    seconds, played, drags, clicks);
        EXPECT_GE(clicks, 6) << "every phrase that waits was ended by a click";
        EXPECT_EQ(halfTypedFrames, 0) << "\"click to continue\" showed under " << halfTyped;
        EXPECT_GE(woundedAllyDrags, 3) << "the free fight was won by healing wounded allies";
        EXPECT_EQ(Progress(), 1);
    }

    std::filesystem::path dir;
    bool ownsDir = false;
    static constexpr Vector2 kGround{6, kHeight * 0.5f}; // the field's ground beside the hexes
    float groundLuma = 0.0f, hexLuma = 0.0f;
    int clicks = 0;
    int woundedAllyDrags = 0; // in the free fight, from the hex of an ally below its full health
    // "Click to continue" stands under a whole phrase: the frames it showed while a box was still
    // typing, and the first such phrase as far as it was typed.
    int halfTypedFrames = 0;
    std::string halfTyped;
    void NoteAHalfTypedPhrase() {
        for (Brevane::UI::DialogController* box : {First().PlayerDialog.Get(), First().BossDialog.Get()}) {
            const Platform::Text* text = box && box->animatedText ? box->animatedText->text.Get() : nullptr;
            if (!text || !text->IsActiveAndEnabled() || text->GetText().empty()) continue;
            if (text->maxVisibleCharacters < 0 || text->maxVisibleCharacters >= text->CharacterCount()) continue;
            if (halfTypedFrames++ == 0)
                halfTyped = std::to_string(text->maxVisibleCharacters) + " of " +
                            std::to_string(text->CharacterCount()) + " characters of \"" + text->PlainText() + "\"";
        }
    }
};

class FirstLessonMouseWindowTest : public FirstLessonWindowFixture {};

TEST_F(FirstLessonMouseWindowTest, AGuestPlaysTheFirstLessonWithTheMouseWinsItAndGoesOn) {
    PlayFromAFreshStart(true);
    ASSERT_FALSE(HasFatalFailure());
    auto* win = main.tutorialWin.controller;
    ASSERT_TRUE(FramesUntil([&] { return win->nextButton->interactable; }, 64 * 5)) << "the reward came";
    Frames(10);
    Platform::SceneObject* card = nullptr;
    Platform::SceneObject* crystals = nullptr;
    for (Platform::SceneObject* child : win->repeatRewardsContainer->container->Children())
        if (child->ActiveSelf()) {
            if (PixelsOf(child, "item-hard-currency") > Area(child) / 10) crystals = child;
            else card = child;
        }
    ASSERT_TRUE(card) << "the reward's card";
    Keep("first-lesson-win-screen");
    EXPECT_GT(PixelsOf(card, "item-gold"), Area(card) / 6) << "the gold on the reward card";
    // The lessons start the crystals a new player saves up for the Shaman and the Necro.
    EXPECT_TRUE(crystals) << "the crystals' card beside the gold's";
    Platform::SceneObject* next = win->nextButton->GetSceneObject();
    EXPECT_GT(PixelsOf(next, "battle-win-next-button"), Area(next) / 3) << "the next button";

    ClickOn(next->Rect());
    ASSERT_TRUE(FramesUntil([&] { return !win->objectToToggle->ActiveSelf(); }, 64 * 2)) << "the win screen hid";
    WaitForMainWithItsBattle();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(FieldLevel(), 1) << "the second battle";
    EXPECT_EQ(SecondFrame::ControllerNow(), main.tutorialControllers.second);
}

// Only as the copy of the test binary that the kill test starts: plays the lesson in the given data
// folder, says so by a file once the win screen shows, and stays there until it is killed.
class FirstLessonChild : public FirstLessonWindowFixture {};

TEST_F(FirstLessonChild, PlaysToTheWinScreenAndWaitsThere) {
    if (!std::getenv(kChildFolderVariable)) GTEST_SKIP() << "started only by the kill test";
    PlayFromAFreshStart(false);
    ASSERT_FALSE(HasFatalFailure());
    Frames(20);
    const char* ready = std::getenv(kChildReadyVariable);
    ASSERT_TRUE(ready) << "started without the pipe to say it won";
    ASSERT_EQ(::write(std::atoi(ready), "won\n", 4), 4);
    // Killed here; the limit only keeps a forgotten copy from running on.
    Frames(64 * 120);
    ADD_FAILURE() << "not killed";
}

class FirstLessonKilledWindowTest : public FirstLessonWindowFixture {};

TEST_F(FirstLessonKilledWindowTest, AGameKilledOnTheWinScreenStartsAgainWithTheSecondBattle) {
    std::filesystem::create_directories(dir);
    const std::filesystem::path log = std::filesystem::path(BREVANE_DESKTOP_OUTPUT_DIR) / "first-lesson-child.log";
    std::filesystem::create_directories(log.parent_path());
    // The copy's environment: this one's, with its data folder added, and without the test runner's
    // own settings (a shard count or a report file would make it skip its test or overwrite ours).
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e) {
        const std::string variable(*e);
        if (!variable.starts_with(std::string(kChildFolderVariable) + "=") &&
            !variable.starts_with(std::string(kChildReadyVariable) + "=") && !variable.starts_with("GTEST_"))
            variables.push_back(variable);
    }
    // Only the copy holds the writing end: the reading end sees the pipe close when the copy ends.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::fcntl(ready[0], F_SETFD, FD_CLOEXEC), 0);
    variables.push_back(std::string(kChildFolderVariable) + "=" + dir.string());
    variables.push_back(std::string(kChildReadyVariable) + "=" + std::to_string(ready[1]));
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string filter = std::string("--gtest_filter=") + kChildTest;
    char self[] = "/proc/self/exe";
    std::vector<char*> argv = {self, filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    if (spawned != 0) ::close(ready[0]);
    ASSERT_EQ(spawned, 0) << "the copy of the game did not start";

    const auto childLog = [&] {
        std::ifstream in(log);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    };
    // Blocks until the copy says it won, or ends (its own frame limits end it) without saying so.
    std::string said;
    char buffer[16];
    for (ssize_t n; (n = ::read(ready[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        said.append(buffer, static_cast<std::size_t>(n));
        if (said.find('\n') != std::string::npos) break;
    }
    ::close(ready[0]);
    const bool onWinScreen = said == "won\n";
    int status = 0;
    ::kill(child, SIGKILL); // a copy that already ended only waits to be reaped
    waitpid(child, &status, 0);
    ASSERT_TRUE(onWinScreen) << "the copy never reached the win screen:\n" << childLog();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << childLog();

    // Started again on the same folder: the stored progress is one battle, and the campaign button
    // brings the second.
    StartGame();
    ASSERT_FALSE(HasFatalFailure());
    ReachMain();
    ASSERT_FALSE(HasFatalFailure());
    const YAML::Node stored = YAML::Load(Platform::SettingsStore::GetString("TutorialProgress"));
    ASSERT_TRUE(stored["heroes/novice/hero"]) << Platform::SettingsStore::GetString("TutorialProgress");
    EXPECT_EQ(stored["heroes/novice/hero"].as<int32_t>(), 1);
    EXPECT_EQ(Progress(), 1);
    ClickCampaign();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(FieldLevel(), 1) << "the second battle";
    EXPECT_EQ(SecondFrame::ControllerNow(), main.tutorialControllers.second);
    EXPECT_EQ(FirstFrame::ControllerNow(), nullptr);
    Frames(80);
    Keep("first-lesson-restarted-second-battle");
}

// The value of a key in a shipped language file.
std::string Translation(const std::string& file, const std::string& key) {
    const auto text = Platform::ShippedFiles::ReadAllText("LanguageResources/" + file);
    if (!text) return {};
    const std::size_t at = text->find("\n" + key + "=");
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size() + 2;
    return text->substr(start, text->find('\r', start) - start);
}

// The code points of a UTF-8 text.
std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        const int n = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
        uint32_t cp = n == 1 ? lead : lead & (0xFF >> (n + 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

class FirstLessonRussianWindowTest : public FirstLessonWindowFixture {
protected:
    // The drawn pixels of a rectangle, row by row.
    std::vector<uint32_t> Pixels(const Platform::RectTransform& rect) const {
        return PixelsIn(window, rect);
    }
};

TEST_F(FirstLessonRussianWindowTest, TheFirstPhraseIsDrawnInCyrillic) {
    StartGame("ru");
    ASSERT_FALSE(HasFatalFailure());
    ReachMain();
    ASSERT_FALSE(HasFatalFailure());
    ClickCampaign();
    ASSERT_FALSE(HasFatalFailure());
    Frames(80);
    ASSERT_TRUE(FramesUntil([&] { return Shown(&Views().hint->Owner()); }, 64 * 3));
    Frames(30);
    ClickOn(Views().hint->Owner().FindChild("Close")->Rect());

    // The boss's greeting, typed out in full.
    Brevane::UI::DialogController* bubble = First().BossDialog.Get();
    ASSERT_TRUE(bubble);
    const std::string russian = Translation("ru-ru.translation.txt", "tutorial.priest-1.boss-greetings");
    ASSERT_FALSE(russian.empty());
    ASSERT_TRUE(FramesUntil([&] { return bubble->IsShowing(); }, 64 * 4));
    EXPECT_EQ(bubble->TextToShow(), russian);
    Platform::Text* text = bubble->animatedText ? bubble->animatedText->text.Get() : nullptr;
    ASSERT_TRUE(text);
    ASSERT_TRUE(FramesUntil([&] { return text->maxVisibleCharacters < 0; }, 64 * 4)) << "typed out";
    Frames(4);
    Keep("first-lesson-russian-greeting");

    // Every letter is Cyrillic or punctuation, and the font holds each.
    TTF_Font* font = window.SceneRenderer()->Font(static_cast<int>(text->fontSize), false);
    ASSERT_TRUE(font);
    int cyrillic = 0;
    for (uint32_t cp : CodePoints(russian)) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << cp;
        EXPECT_FALSE((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z')) << "a Latin letter U+" << std::hex << cp;
        cyrillic += cp >= 0x400 && cp <= 0x4FF;
    }
    EXPECT_GT(cyrillic, 20);

    // The bubble's pixels are those of the Russian words: the English ones in the same place look
    // otherwise, and the Russian ones written again look the same.
    const std::vector<uint32_t> drawn = Pixels(text->Rect());
    const std::string english = Translation("en-en.translation.txt", "tutorial.priest-1.boss-greetings");
    ASSERT_FALSE(english.empty());
    text->SetText(english);
    window.Frame(kDt);
    EXPECT_NE(Pixels(text->Rect()), drawn);
    text->SetText(russian);
    window.Frame(kDt);
    EXPECT_EQ(Pixels(text->Rect()), drawn);
    int ink = 0;
    const Platform::Color colour = text->color;
    const Platform::Corners c = text->Rect().WorldCorners();
    for (int x = static_cast<int>(c.points[0].x); x < static_cast<int>(c.points[3].x); ++x)
        for (int y = static_cast<int>(c.points[0].y); y < static_cast<int>(c.points[1].y); ++y)
            ink += Near(window.PixelAt(x, y), colour, 60.0f / 255.0f);
    EXPECT_GT(ink, 200) << "the letters are drawn";
}

} // namespace
} // namespace DesktopTest
