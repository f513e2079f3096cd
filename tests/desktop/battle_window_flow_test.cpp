// The shipped battle in the window around its fight: the pause dialog, what is left on screen once
// the battle is over, and texts that other views must not cover. Played with the mouse.
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "battle/battle_statistics_system.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "battle/health_components.h"
#include "battle/source_component.h"
#include "buffs/buff_events.h"
#include "config/service/ecs_config_service.h"
#include "meta/campaign_components.h"
#include "meta/campaign_system.h"
#include "meta/level_components.h"
#include "platform/time.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/ui_battle.h"
#include "registry/nodes/ui_screens.h"
#include "skills/cooldown_components.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/audio/music_controller.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/main_target_controller.h"
#include "ui/battle/skill_slots.h"
#include "presentation/ui_group_components.h"
#include "items/economy_screen_components.h"
#include "registry/nodes/items.h"
#include "ui/items/disintegration_screen_controller.h"
#include "ui/rewards/chest_storage_builder.h"
#include "ui/screens/battle_win_ui_controller.h"
#include "ui/screens/campaign_screen_components.h"
#include "ui/screens/bottom_panel_controller.h"
#include "ui/screens/main_menu_controller.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/top_panel_controller.h"
#include "ui/text/dialog_controller.h"
#include "ui/text/dialog_scene_components.h"
#include "ui/text/pause_dialog.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::Color;
using Platform::Vector2;

float Brightness(Color p) { return (p.r + p.g + p.b) / 3; }

// Colours of the catalogue's pictures, as the window draws them.
const Color PAUSE_BUTTON = Hex(0x3f4a62);
const Color RESUME_BUTTON = Hex(0x3f7fd8);
const Color BUBBLE = Hex(0xf4f1e8);

class BattleWindowFlowTest : public EntranceWindowFixture {
protected:
    void SetUp() override {
        EntranceWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        ReachShippedBattle();
        if (HasFatalFailure()) return;
        for (int i = 0; i < 80; ++i) Frame(); // the countdown
    }

    void Frame(float dt = kDt) {
        window.Frame(dt);
        watch.Update();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static int X(Vector2 p) { return static_cast<int>(p.x); }
    static int Y(Vector2 p) { return kHeight - static_cast<int>(p.y); } // window rows from the top
    void Click(Vector2 at) {
        PushMouse(SDL_MOUSEBUTTONDOWN, X(at), Y(at));
        PushMouse(SDL_MOUSEBUTTONUP, X(at), Y(at));
        Frame();
    }
    static Brevane::PauseDialog* Dialog() {
        const auto node = Ecs::FirstNode<Brevane::Nodes::EndBattleSystem_PauseDialogNode>();
        return node ? node->Get<Brevane::PauseDialogComponent>().PauseDialog.Get() : nullptr;
    }
    static Vector2 Middle(const Platform::Button* button) { return button->Rect().Position(); }

    // Pixels of a rectangle of the window (screen pixels, y up) that pass the test.
    template <class Pred>
    int Count(Vector2 from, Vector2 to, Pred pred) const {
        int n = 0;
        for (int x = std::max(0, X(from)); x <= std::min(kWidth - 1, X(to)); ++x)
            for (int y = std::max(0, static_cast<int>(from.y)); y <= std::min(kHeight - 1, static_cast<int>(to.y)); ++y)
                n += pred(window.PixelAt(x, y));
        return n;
    }
    template <class Pred>
    int Count(const Platform::RectTransform& r, Pred pred, float inset = 0) const {
        const Platform::Corners c = r.WorldCorners();
        return Count(c.points[0] + Vector2{inset, inset}, c.points[2] - Vector2{inset, inset}, pred);
    }
    int Matching(const Platform::RectTransform& r, Color colour, float tolerance = 12.0f / 255.0f) const {
        return Count(r, [&](Color p) { return DesktopTest::Near(p, colour, tolerance); });
    }

    // A mark of the menu that stands only while the menu shows: its control that opens the
    // disintegration screen.
    Platform::SceneObject* Title() const {
        auto* control = main.disintegrationControl;
        return control && control->button.Get() ? &control->button.Get()->Owner() : nullptr;
    }
    // The window's pixels over the title's rectangle, row by row from its bottom-left corner.
    struct Shot {
        int left = 0, bottom = 0, width = 0, height = 0;
        std::vector<Color> pixels;
        Color At(int x, int y) const { return pixels[static_cast<std::size_t>((y - bottom) * width + (x - left))]; }
    };
    Shot TitleShot() const {
        Shot shot;
        const Platform::Corners c = Title()->Rect().WorldCorners();
        shot.left = std::max(0, X(c.points[0]));
        shot.bottom = std::max(0, static_cast<int>(c.points[0].y));
        shot.width = std::min(kWidth, X(c.points[2])) - shot.left;
        shot.height = std::min(kHeight, static_cast<int>(c.points[2].y)) - shot.bottom;
        for (int y = shot.bottom; y < shot.bottom + shot.height; ++y)
            for (int x = shot.left; x < shot.left + shot.width; ++x) shot.pixels.push_back(window.PixelAt(x, y));
        return shot;
    }
    // How much brighter an earlier shot is on the title's letters (as the menu shows them now)
    // than on the plain background between them: about 0 where the title was not drawn.
    static float TitleShowing(const Shot& earlier, const Shot& menu) {
        float letters = 0, between = 0;
        int nLetters = 0, nBetween = 0;
        for (int y = menu.bottom; y < menu.bottom + menu.height; ++y)
            for (int x = menu.left; x < menu.left + menu.width; ++x) {
                const float now = Brightness(menu.At(x, y));
                if (now > 0.5f) {
                    letters += Brightness(earlier.At(x, y));
                    ++nLetters;
                } else if (now < 0.15f && NextToLetters(menu, x, y)) {
                    between += Brightness(earlier.At(x, y));
                    ++nBetween;
                }
            }
        if (nLetters < 50 || nBetween < 50) return -1.0f;
        return letters / static_cast<float>(nLetters) - between / static_cast<float>(nBetween);
    }
    // Within a few pixels of a letter: the background the title would be drawn on.
    static bool NextToLetters(const Shot& menu, int x, int y) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px >= menu.left && py >= menu.bottom && px < menu.left + menu.width && py < menu.bottom + menu.height &&
                    Brightness(menu.At(px, py)) > 0.5f)
                    return true;
            }
        return false;
    }
    static Platform::SceneObject* PauseButton() {
        auto* dialog = Dialog();
        return dialog && dialog->pauseButton ? dialog->pauseButton->GetSceneObject() : nullptr;
    }
    // The pause button's fill where the button stands.
    int PauseButtonPixels() const {
        Platform::SceneObject* button = PauseButton();
        return button ? Matching(button->Rect(), PAUSE_BUTTON) : -1;
    }

    // The living party member with the smallest health share below the limit, none without one.
    static EntityPtr MostWounded(float below) {
        EntityPtr found;
        float lowest = below;
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::BattleUISystem_UnitUINode>()) {
            const EntityPtr unit = node->Get<Brevane::EntityLinkComponent>().LinkedEntity;
            if (!unit || !unit->Has<Brevane::PartyMemberComponent>() || unit->Has<Brevane::EmptyUnitComponent>() ||
                unit->Has<Brevane::DeadComponent>() || !unit->Has<Brevane::ActiveComponent>())
                continue;
            const auto* health = unit->Get<Brevane::HealthComponent>();
            if (!health || health->MaxHealth <= 0) continue;
            const float share = health->CurrentHealth / health->MaxHealth;
            if (share < lowest) {
                lowest = share;
                found = unit;
            }
        }
        return found;
    }
    static Vector2 HexOf(const EntityPtr& unit) {
        const auto* position = unit->Get<Brevane::UnitUIPositionComponent>();
        return position ? position->ScreenPosition().value_or(Vector2{}) : Vector2{};
    }
    // A swipe up from the unit's hex: the first segment, the simple heal.
    void SwipeHeal(const EntityPtr& unit) {
        const Vector2 hex = HexOf(unit);
        PushMouse(SDL_MOUSEBUTTONDOWN, X(hex), Y(hex));
        Frame();
        PushMouse(SDL_MOUSEMOTION, X(hex), Y(hex) - 25);
        Frame();
        PushMouse(SDL_MOUSEMOTION, X(hex) + 2, Y(hex) - 60);
        Frame();
        PushMouse(SDL_MOUSEBUTTONUP, X(hex) + 2, Y(hex) - 60);
        Frame();
    }

    // Columns of a text's rectangle that hold ink of the text's colour: the first and the last.
    // The first and last columns with ink, among the columns where the text's paper shows: the
    // text's rectangle may reach past its rounded paper, where the battle's own picture shows.
    std::pair<int, int> InkColumns(const Platform::Text& text, float inkBelow, float inkAbove, Color paper) const {
        const Platform::Corners c = text.Rect().WorldCorners();
        int first = -1, last = -1;
        const int low = std::max(0, static_cast<int>(c.points[0].y));
        const int high = std::min(kHeight - 1, static_cast<int>(c.points[2].y));
        for (int x = std::max(0, X(c.points[0])); x <= std::min(kWidth - 1, X(c.points[2])); ++x) {
            // Ink counts between the column's first and last pixel of paper only.
            int top = -1, bottom = -1;
            for (int y = low; y <= high; ++y)
                if (DesktopTest::Near(window.PixelAt(x, y), paper, 10.0f / 255.0f)) {
                    if (bottom < 0) bottom = y;
                    top = y;
                }
            bool ink = false;
            for (int y = bottom; bottom >= 0 && y <= top && !ink; ++y) {
                const float b = Brightness(window.PixelAt(x, y));
                ink = b < inkBelow || b > inkAbove;
            }
            if (ink) {
                if (first < 0) first = x;
                last = x;
            }
        }
        return {first, last};
    }
    // How wide the window's font draws the text at the size the text is drawn at.
    int MeasuredWidth(const Platform::Text& text) {
        const Platform::Corners c = text.Rect().WorldCorners();
        const float scale = (c.points[3].x - c.points[0].x) / text.Rect().Size().x;
        TTF_Font* font = window.SceneRenderer()->Font(static_cast<int>(text.fontSize * scale + 0.5f), false);
        int w = 0, h = 0;
        if (!font || TTF_SizeUTF8(font, text.PlainText().c_str(), &w, &h) != 0) return -1;
        return w;
    }

    Brevane::BattleWatch watch;
};

TEST_F(BattleWindowFlowTest, PauseStopsTheBattleUntilResumeOrATapOnTheDialogsBackground) {
    Brevane::PauseDialog* dialog = Dialog();
    ASSERT_TRUE(dialog && dialog->pauseButton && dialog->resumeButton && dialog->bgButton);
    EXPECT_GT(PauseButtonPixels(), 50) << "the pause button on the battle screen";
    const Platform::SceneObject* views = PauseButton()->Parent();
    const float before = Count(views->Rect(), [](Color p) { return Brightness(p) > 0.3f; });

    Click(Middle(dialog->pauseButton.Get()));
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    const float paused = Platform::Time::GameTime();
    Frames(30);
    EXPECT_EQ(Platform::Time::GameTime(), paused) << "nothing of the battle moves";
    // The dialog is drawn over the battle: the field dimmed, the resume button with its label.
    const Platform::RectTransform& resume = dialog->resumeButton->Rect();
    EXPECT_GT(Matching(resume, RESUME_BUTTON), 200);
    EXPECT_GT(Count(resume, [](Color p) { return Brightness(p) > 0.9f; }, 6), 30) << "\"Resume\" on it";
    EXPECT_LT(Count(views->Rect(), [](Color p) { return Brightness(p) > 0.3f; }), before * 0.8f);
    Keep("pause-dialog");
    // Its texts come from the language files and follow a change of language.
    auto label = [](const Platform::SceneObject* o, const char* child) {
        const Platform::SceneObject* found = o ? o->FindChild(child) : nullptr;
        const auto* text = found ? found->GetBehaviour<Platform::Text>() : nullptr;
        return text ? text->GetText() : std::string("(none)");
    };
    const Platform::SceneObject* panel = dialog->objectToToggle->FindChild("Panel");
    EXPECT_EQ(label(panel, "Title"), "Paused");
    EXPECT_EQ(label(&dialog->resumeButton->Owner(), "Label"), "Resume");
    EXPECT_EQ(label(&dialog->forfeitButton->Owner(), "Label"), "Give up");
    Settings::SettingsController::SET_LANGUAGE("ru");
    Frame();
    EXPECT_EQ(label(panel, "Title"), "Пауза");
    EXPECT_EQ(label(&dialog->resumeButton->Owner(), "Label"), "Продолжить");
    EXPECT_EQ(label(&dialog->forfeitButton->Owner(), "Label"), "Сдаться");
    EXPECT_GT(Count(resume, [](Color p) { return Brightness(p) > 0.9f; }, 6), 30) << "\"Продолжить\" on it";
    Keep("pause-dialog-ru");
    Settings::SettingsController::SET_LANGUAGE("en");

    // A click on the panel between its buttons changes nothing; resume goes on.
    Click(dialog->forfeitButton->Rect().Position() + Vector2{0, (resume.Position().y - dialog->forfeitButton->Rect().Position().y) / 2});
    EXPECT_TRUE(dialog->IsShown());
    Click(Middle(dialog->resumeButton.Get()));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    Frames(10);
    EXPECT_GT(Platform::Time::GameTime(), paused);
    EXPECT_LT(Matching(resume, RESUME_BUTTON), 20) << "the dialog is gone from the screen";

    // A tap on the dimmed background beside the panel goes on as well.
    Click(Middle(dialog->pauseButton.Get()));
    ASSERT_TRUE(dialog->IsShown());
    Click({kWidth / 2.0f, 20.0f});
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(watch.IsFighting());
}

TEST_F(BattleWindowFlowTest, ForfeitThroughTheDialogLosesTheBattle) {
    Brevane::PauseDialog* dialog = Dialog();
    ASSERT_TRUE(dialog && dialog->forfeitButton);
    Click(Middle(dialog->pauseButton.Get()));
    ASSERT_TRUE(dialog->IsShown());
    Click(Middle(dialog->forfeitButton.Get()));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(watch.IsEnded());
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_GT(Brevane::BattleStatisticsSystem::BattleStats().BossHealthLeft, 0) << "the boss stands: a loss";
    ASSERT_TRUE(FramesUntil([&] {
        watch.Update();
        return watch.IsUnloaded();
    }, 64 * 5));
    const auto* music = Music::MusicController::INSTANCE.Get();
    ASSERT_TRUE(music && music->source && music->source->clip);
    EXPECT_EQ(music->source->clip->name, "music-defeat");
    Frames(2);
    EXPECT_EQ(PauseButtonPixels(), 0);
}

TEST_F(BattleWindowFlowTest, TheRunsLastBattlePlayedBySwipesEndsOnTheMenuWithoutTheBattlesLeftovers) {
    ASSERT_TRUE(Title());
    // Counted as the run's last battle, its win ends the run on the menu.
    const auto campaign = Brevane::CampaignSystem::Campaign();
    ASSERT_TRUE(campaign);
    campaign->Get<Brevane::LevelComponent>().Level =
        static_cast<int32_t>(campaign->Get<Brevane::CampaignLevelsPoolComponent>().LevelsPool.size()) - 1;
    const Shot atStart = TitleShot();
    Shot inFight;
    EXPECT_GT(PauseButtonPixels(), 50);
    const EntityPtr hero = Brevane::SkillSlots::PlayerUnit();
    ASSERT_TRUE(hero);
    int swipes = 0;
    const float start = Platform::Time::GameTime();
    while (Platform::Time::GameTime() - start < 240 && !watch.IsEnded()) {
        const EntityPtr heal = Brevane::SkillSlots::GetSkill(0, hero);
        const EntityPtr wounded = MostWounded(0.85f);
        if (heal && !heal->Has<Brevane::CooldowningComponent>() && wounded) {
            SwipeHeal(wounded);
            ++swipes;
        } else {
            Frame(4 * kDt); // waiting for the next swipe goes quicker
        }
        if (inFight.pixels.empty() && Platform::Time::GameTime() - start > 20) inFight = TitleShot();
    }
    ASSERT_TRUE(watch.IsEnded());
    EXPECT_GT(swipes, 3);
    Keep("battle-end");
    ASSERT_TRUE(FramesUntil([&] {
        watch.Update();
        return watch.IsUnloaded();
    }, 64 * 5));
    // The win screen shows the run's last win; its next button, clicked once the rewards are in,
    // ends the run and opens the menu.
    Brevane::UI::BattleWinUIController* win = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        const auto node = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::CampaignBattleWinUISystem_ActiveCampaignWinUINode>();
        win = node ? node->Get<Brevane::BattleWinUIControllerComponent>().BattleWinUIController.Get() : nullptr;
        return win && win->nextButton->interactable;
    }, 64 * 30));
    Frames(30);
    ClickOn(win->nextButton.Get()->GetSceneObject()->Rect());
    ASSERT_TRUE(FramesUntil([] {
        for (const auto& node : OstrumEcs::Ecs::NodesOf<Brevane::Nodes::ScreenSystem_ActiveScreenNode>())
            if (node->Get<Brevane::ScreenComponent>().ScreenType == Brevane::ScreenTypes::MAIN_MENU) return true;
        return false;
    }, 64 * 30));
    ASSERT_TRUE(FramesUntil([&] { return !win->objectToToggle->ActiveSelf(); }, 64 * 2)) << "the win screen folded away";
    Frames(4);
    Keep("after-the-battle");
    EXPECT_EQ(PauseButtonPixels(), 0) << "no pause button outside a battle";
    // The menu's mark is back, and it was no part of the battle: not at its start, nor in its fight.
    // The battle's background is a picture, not a flat field: its own shapes under the title's
    // place shift the measure a little; a title showing through would raise it past a half.
    const Shot menu = TitleShot();
    EXPECT_NEAR(TitleShowing(atStart, menu), 0.0f, 0.1f);
    ASSERT_FALSE(inFight.pixels.empty());
    EXPECT_NEAR(TitleShowing(inFight, menu), 0.0f, 0.1f);
    EXPECT_GT(TitleShowing(menu, menu), 0.5f);
    // Nothing else of the battle is left: no frame, bar or panel anywhere but the mark, the menu's
    // chests button and the menu's top and bottom panels.
    const Platform::Corners title = Title()->Rect().WorldCorners();
    Brevane::ChestStorageMenuButton* chests = nullptr;
    Brevane::UI::TopPanelController* topPanel = nullptr;
    Brevane::UI::BottomPanelController* bottomPanel = nullptr;
    for (auto* root : Platform::SceneObject::Roots()) {
        if (!chests) chests = root->GetBehaviourInChildren<Brevane::ChestStorageMenuButton>(true);
        if (!topPanel) topPanel = root->GetBehaviourInChildren<Brevane::UI::TopPanelController>(true);
        if (!bottomPanel) bottomPanel = root->GetBehaviourInChildren<Brevane::UI::BottomPanelController>(true);
    }
    ASSERT_TRUE(chests && chests->button.Get() && chests->button.Get()->ActiveInHierarchy());
    ASSERT_TRUE(topPanel && topPanel->objectToToggle.Get()->ActiveInHierarchy());
    ASSERT_TRUE(bottomPanel && bottomPanel->objectToToggle.Get()->ActiveInHierarchy());
    std::vector<Platform::Corners> kept{chests->button.Get()->Rect().WorldCorners(),
                                        topPanel->objectToToggle.Get()->Rect().WorldCorners(),
                                        bottomPanel->objectToToggle.Get()->Rect().WorldCorners()};
    // The menu's own pictures and buttons are no leftovers; its dark backdrop is counted with the rest.
    std::function<void(Platform::SceneObject*, const Platform::SceneObject*)> keepMenu =
        [&](Platform::SceneObject* o, const Platform::SceneObject* backdrop) {
            if (!o->ActiveInHierarchy()) return;
            if (o != backdrop && o->GetBehaviour<Platform::Graphic>()) kept.push_back(o->Rect().WorldCorners());
            for (Platform::SceneObject* child : o->Children()) keepMenu(child, backdrop);
        };
    for (auto* root : Platform::SceneObject::Roots())
        if (auto* menu = root->GetBehaviourInChildren<Brevane::MainMenuController>())
            keepMenu(menu->GetSceneObject(), menu->objectToToggle.Get());
    const auto inKept = [&](int x, int y) {
        for (const Platform::Corners& c : kept)
            if (x >= c.points[0].x - 1 && x <= c.points[3].x + 1 && y >= c.points[0].y - 1 && y <= c.points[1].y + 1)
                return true;
        return false;
    };
    int others = 0;
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y) {
            if (y >= title.points[0].y - 2 && y <= title.points[1].y + 2) continue; // the mark and its outline
            if (inKept(x, y)) continue;
            others += Brightness(window.PixelAt(x, y)) > 0.12f;
        }
    EXPECT_EQ(others, 0);
}

TEST_F(BattleWindowFlowTest, TheBossPhraseAndABuffedUnitsNameReadWhole) {
    // The first stage's phrase, typed out in the boss's bubble.
    const auto bubbleNode = Ecs::FirstNode<Brevane::Nodes::BattleUISystem_BossDialogNode>();
    ASSERT_TRUE(bubbleNode);
    auto* bubble = bubbleNode->Get<Brevane::DialogControllerComponent>().DialogController.Get();
    ASSERT_TRUE(bubble && bubble->animatedText && bubble->animatedText->text);
    const Platform::Text& phrase = *bubble->animatedText->text;
    ASSERT_TRUE(FramesUntil([&] {
        return phrase.PlainText() == "Come closer, little ones." && phrase.VisibleCharacterCount() == phrase.CharacterCount();
    }, 64 * 3));
    Frames(20);
    Keep("boss-phrase");
    // The bubble is seen over its whole width: in every column of it the bubble's own colour
    // stands around the letters, nothing lies over it.
    const Platform::Corners c = phrase.Rect().WorldCorners();
    const float top = c.points[1].y - 6, bottom = c.points[0].y + 6;
    int covered = 0;
    for (int x = X(c.points[0]) + 12; x < X(c.points[3]) - 12; ++x) {
        const int own = Count(Vector2{static_cast<float>(x), bottom}, Vector2{static_cast<float>(x), top},
                              [](Color p) { return DesktopTest::Near(p, BUBBLE, 10.0f / 255.0f); });
        covered += own * 2 < static_cast<int>(top - bottom);
    }
    EXPECT_EQ(covered, 0) << "columns of the bubble under something else";
    // Its letters reach from the first to the last of the phrase, centred.
    const auto [first, last] = InkColumns(phrase, 0.5f, 2.0f, BUBBLE);
    const int width = MeasuredWidth(phrase);
    ASSERT_GT(width, 40);
    EXPECT_GE(last - first + 1, width - 3) << phrase.PlainText();
    EXPECT_NEAR((first + last) / 2.0f, (c.points[0].x + c.points[3].x) / 2, 3.0f);

    // A party member's name, read before and after a buff on it: every pixel of its letters stays.
    // (The boss's main-target sign is meant to show over its target's frame: that one is not read.)
    const auto sign = Ecs::FirstNode<Brevane::Nodes::MainTargetUISystem_MainTargetControllerNode>();
    ASSERT_TRUE(sign);
    const Vector2 marked = sign->Get<Brevane::MainTargetControllerComponent>().MainTargetController->objectToMove->Rect().Position();
    EntityPtr ally;
    const Platform::Text* name = nullptr;
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::BattleUISystem_UnitUINode>()) {
        const EntityPtr unit = node->Get<Brevane::EntityLinkComponent>().LinkedEntity;
        if (!unit || !unit->Has<Brevane::PartyMemberComponent>() ||
            unit->Has<Brevane::EmptyUnitComponent>() || (HexOf(unit) - marked).Length() < 80)
            continue;
        const auto* o = unit->Get<Brevane::UnitUIPositionComponent>()->Owner().FindChild("Name");
        const auto* text = o ? o->GetBehaviour<Platform::Text>() : nullptr;
        if (text && (!name || text->GetText().size() > name->GetText().size())) {
            ally = unit;
            name = text;
        }
    }
    ASSERT_TRUE(ally && name);
    const Platform::Corners n = name->Rect().WorldCorners();
    std::vector<std::pair<int, int>> letters;
    for (int x = X(n.points[0]); x <= X(n.points[2]); ++x)
        for (int y = static_cast<int>(n.points[0].y); y <= static_cast<int>(n.points[2].y); ++y)
            if (Brightness(window.PixelAt(x, y)) > 0.7f) letters.emplace_back(x, y);
    ASSERT_GT(letters.size(), 30u) << name->GetText();

    EntityPtr venom = OstrumEcs::EcsConfigService::Current().CreateEntity("bosses/training-dummy/venom-buff");
    ASSERT_TRUE(venom);
    venom->Get<Brevane::SourceComponent>()->Sources = {
        Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_BossNode>()->EntityPtr()};
    venom->SendEvent(Brevane::UseBuffEvent(ally, std::nullopt));
    Frames(3);
    Keep("buffed-name");
    int hidden = 0;
    for (const auto& [x, y] : letters) hidden += Brightness(window.PixelAt(x, y)) <= 0.7f;
    EXPECT_EQ(hidden, 0) << "pixels of \"" << name->GetText() << "\" under the buff icon";
}

// A text faded out, as the boss's bubble fades its phrase when it closes, leaves nothing drawn.
class FadedTextTest : public WindowFixture {};

TEST_F(FadedTextTest, ATextFadedOutToNothingIsNotDrawnAndAHalfFadedOneIsLighter) {
    Platform::SceneObject* root = Canvas();
    auto* back = Platform::SceneObject::Create("Back", root);
    back->Rect().sizeDelta = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    back->AddBehaviour<Platform::Image>()->sprite = Platform::Art::ArtLibrary::GetSprite("white");
    auto* o = Platform::SceneObject::Create("Text", root);
    o->Rect().sizeDelta = {340, 60};
    auto* text = o->AddBehaviour<Platform::Text>();
    text->fontSize = 32;
    text->alignment = Platform::Text::Alignment::Center;
    text->SetText("Come closer, little ones.");
    auto ink = [&] {
        window.Advance(kDt);
        int n = 0;
        for (int x = 0; x < kWidth; ++x)
            for (int y = kHeight / 2 - 40; y < kHeight / 2 + 40; ++y) n += Brightness(window.PixelAt(x, y)) < 0.6f;
        window.Present();
        return n;
    };
    text->color = {0, 0, 0, 1};
    const int opaque = ink();
    EXPECT_GT(opaque, 200);
    text->color.a = 0.5f;
    EXPECT_LT(ink(), opaque);
    text->color.a = 0.0f;
    EXPECT_EQ(ink(), 0);
}

} // namespace
} // namespace DesktopTest
