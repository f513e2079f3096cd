// The shipped battle in the window as a player looks at it: each frame's name, portrait and class
// badge, a fallen hero's dead badge, a buff on the boss's panel, and the skill dialog's whole text.
#include <string>
#include <vector>

#include "items/item_events.h"
#include "interfaces/api/translations.h"
#include "interfaces/settings/settings_controller.h"
#include "battle/health_components.h"
#include "battle/source_component.h"
#include "battle/unit_class.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "buffs/buff_events.h"
#include "config/service/ecs_config_service.h"
#include "ecs/group.h"
#include "skills/skill_components.h"
#include "meta/unit_class_components.h"
#include "platform/time.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/ui_battle.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/battle/battle_field_ui.h"
#include "ui/battle/battle_screen.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/battle_skills_info_controller.h"
#include "ui/battle/skill_slots.h"
#include "ui/battle/skill_ui.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/unit_frame_view_components.h"
#include "presentation/description_components.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::SceneObject;
using Platform::Vector2;

// Gives the tests two views of the battle: the scene objects, for the sprite or text that is set,
// and the window's pixels, for what is really drawn. Most checks pair the two, since a sprite can
// be set and still be hidden or covered.
class BattleLooksTest : public ShippedBattleWindowFixture {
protected:
    struct Frame {
        EntityPtr unit;
        SceneObject* frame = nullptr;
    };
    // Every frame on the field with the unit it shows.
    static std::vector<Frame> Frames() {
        // Without a battle field the list comes back empty, so callers that take front() rely on
        // the battle being open.
        std::vector<Frame> out;
        const auto node = Ecs::FirstNode<Brevane::Nodes::BattleUISystem_BattleFieldUINode>();
        const auto* field = node ? node->Get<Brevane::BattleFieldUIComponent>().BattleFieldUI.Get() : nullptr;
        // The conditional makes a temporary vector, which the loop keeps alive until it ends.
        // References that no longer point to a unit's view are skipped.
        for (const auto& f : field ? field->Units() : std::vector<Platform::Ref<Brevane::BattleUIUnit>>{})
            if (f) out.push_back({f->entity->Entity()->Get<Brevane::EntityLinkComponent>()->LinkedEntity, &f->Owner()});
        return out;
    }
    static SceneObject* Child(SceneObject* o, const std::string& path) {
        // Walks one name at a time: "ClassBadge/Class" has its slash at 10, so "ClassBadge" is
        // looked up first and then "Class" from 11 on. A missing step ends the walk with null, and
        // a null start gives null.
        std::size_t from = 0;
        while (o && from <= path.size()) {
            const std::size_t slash = path.find('/', from);
            o = o->FindChild(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return o;
    }
    static const Platform::Image* ImageOf(SceneObject* o) { return o ? o->GetBehaviour<Platform::Image>() : nullptr; }
    static Platform::Color Fill(const std::string& sprite) {
        const auto* entry = Platform::Art::ArtLibrary::FindSprite(sprite);
        // An unknown sprite yields magenta instead of an error, so a check that it is drawn fails
        // unless magenta is really on the screen.
        return entry ? entry->style.fill : Platform::Color{1, 0, 1, 1};
    }
    // Pixels of an object's rectangle near a colour.
    int Count(const SceneObject* o, Platform::Color color, float tolerance = 14.0f / 255.0f) const {
        // A missing object counts as 0 pixels, which also satisfies the "fewer than" checks; tests
        // assert that the object exists first where that matters.
        if (!o) return 0;
        // Corner 0 is the lower left, 1 the upper left and 3 the lower right, which holds for a
        // rectangle that is not rotated. Pixels outside the window are left out rather than read.
        const Platform::Corners c = o->Rect().WorldCorners();
        int n = 0;
        for (int x = static_cast<int>(c.points[0].x); x < static_cast<int>(c.points[3].x); ++x)
            for (int y = static_cast<int>(c.points[0].y); y < static_cast<int>(c.points[1].y); ++y)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) n += Near(window.PixelAt(x, y), color, tolerance);
        return n;
    }
    static int Area(const SceneObject* o) {
        // Unlike Count(), this needs an object and includes any part outside the window, so a
        // share of the area is harder to reach for a frame that is cut off.
        const Platform::Corners c = o->Rect().WorldCorners();
        return static_cast<int>((c.points[3].x - c.points[0].x) * (c.points[1].y - c.points[0].y));
    }
    // Runs the game and draws n frames; the overload without an argument only looks frames up.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) window.Frame(kDt);
    }
    // Makes a skill from its config, gives it to the hero's skill group and then equips it in the
    // slot. Both events name the same group, and the hero must already have one.
    static EntityPtr Give(const EntityPtr& hero, const std::string& path, int32_t slot) {
        EntityPtr skill = OstrumEcs::EcsConfigService::Current().CreateEntity(path);
        auto group = hero->GetShared<Brevane::SkillsGroupComponent>();
        skill->SendEvent(Brevane::GiveEvent(group, hero));
        skill->SendEvent(Brevane::EquipEvent(group, slot));
        return skill;
    }
    void Click(Vector2 p) {
        // Scene positions count up from the bottom and the mouse counts down from the top, hence
        // the flip. Press and release go into separate frames, so the game sees the button held
        // before it is let go.
        const int x = static_cast<int>(p.x), y = kHeight - static_cast<int>(p.y);
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        window.Frame(kDt);
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
        window.Frame(kDt);
    }
};

TEST_F(BattleLooksTest, EveryFrameShowsItsUnitsNamePortraitAndClassBadge) {
    // A default layout supplies the expected sprites and colours, so changing the defaults does
    // not break the test.
    const Brevane::BattleScreen::Layout layout;
    std::vector<Platform::Color> portraitColours, badgeColours;
    int shown = 0;
    for (const Frame& f : Frames()) {
        ASSERT_TRUE(f.unit);
        SceneObject* portrait = Child(f.frame, "Portrait");
        SceneObject* badge = Child(f.frame, "ClassBadge/Class");
        ASSERT_TRUE(portrait && badge);
        if (f.unit->Has<Brevane::EmptyUnitComponent>()) {
            // The empty hex shows no picture at all.
            EXPECT_LT(Count(portrait, Fill(layout.unknownPortrait)), 3);
            // The badge of an empty place exists but is scaled to nothing, which is why the
            // assertion above holds for these frames too.
            EXPECT_EQ(Child(f.frame, "ClassBadge")->Rect().localScale.x, 0.0f);
            continue;
        }
        ++shown;
        const std::string sprite = f.unit->Get<Brevane::SpriteComponent>()->SpriteId;
        SCOPED_TRACE(sprite);
        const auto* name = Child(f.frame, "Name")->GetBehaviour<Platform::Text>();
        EXPECT_EQ(name->GetText(), Brevane::Translations::GetString(f.unit->Get<Brevane::NameComponent>()->NameKey));
        // Glyph edges blend with what lies behind them, so text is counted with a wider tolerance,
        // 40/255 instead of 14/255.
        EXPECT_GT(Count(Child(f.frame, "Name"), layout.textColor, 40.0f / 255.0f), 10) << "the name is drawn";

        EXPECT_EQ(ImageOf(portrait)->SpriteId(), sprite);
        // The picture need not fill its rectangle: one of 60 by 60 pixels has to show more than
        // 600 in the sprite's fill colour.
        EXPECT_GT(Count(portrait, Fill(sprite)), Area(portrait) / 6) << "the portrait in its own colour";
        portraitColours.push_back(Fill(sprite));

        const Brevane::UnitClass unitClass = f.unit->Get<Brevane::UnitClassComponent>()->UnitClass;
        // Starts from the general badge and is replaced by the class's own entry. A class without
        // an entry keeps the general one and fails the inequality below.
        std::string classSprite = layout.classBadgeSprite;
        for (const auto& [c, s] : layout.classBadges)
            if (c == unitClass) classSprite = s;
        EXPECT_EQ(ImageOf(badge)->SpriteId(), classSprite);
        EXPECT_NE(classSprite, layout.classBadgeSprite) << "the class has a badge of its own";
        EXPECT_GT(Count(badge, Fill(classSprite)), Area(badge) / 8) << "the badge in its class's colour";
        badgeColours.push_back(Fill(classSprite));
    }
    // Without this count the test would pass if every frame were empty.
    EXPECT_EQ(shown, 5);
    // Compares each pair once, 10 pairs for five units, so portraits or badges must differ in
    // colour and not just in sprite name.
    for (const auto* colours : {&portraitColours, &badgeColours})
        for (std::size_t a = 0; a < colours->size(); ++a)
            for (std::size_t b = a + 1; b < colours->size(); ++b)
                EXPECT_FALSE(Near((*colours)[a], (*colours)[b], 40.0f / 255.0f)) << a << " and " << b << " look alike";
    Keep("battle-frames-pictures");
}

TEST_F(BattleLooksTest, AFallenHerosBadgeTakesItsDeadLook) {
    const EntityPtr hero = Brevane::SkillSlots::PlayerUnit();
    ASSERT_TRUE(hero);
    SceneObject* frame = &hero->Get<Brevane::UnitUIPositionComponent>()->Owner();
    SceneObject* badge = Child(frame, "ClassBadge");
    // Counted before the blow as well, so the counts after it show a change of badge and not a
    // look that was there all along.
    EXPECT_GT(Count(badge, Fill("class-priest")), Area(badge) / 8);
    EXPECT_LT(Count(badge, Fill("class-priest-dead")), 5);

    auto hit = std::make_shared<Brevane::DamageData>(
        std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, 1.0e6f}}, false);
    hero->SendEvent(Brevane::DealDamageEvent({}, hit));
    // Leaves time for the death to be handled and the badge to change; the assertion that follows
    // confirms that the hit was large enough to kill.
    Frames(30);
    ASSERT_TRUE(hero->Has<Brevane::DeadComponent>());
    EXPECT_EQ(ImageOf(Child(badge, "DeadClass"))->SpriteId(), "class-priest-dead");
    EXPECT_GT(Count(badge, Fill("class-priest-dead")), Area(badge) / 8) << "the dead badge shows";
    EXPECT_LT(Count(badge, Fill("class-priest")), 5) << "the living badge is gone";
    Keep("battle-hero-fallen");
}

TEST_F(BattleLooksTest, ABuffOnTheBossShowsOnItsPanelUntilItEnds) {
    const auto bossNode = Ecs::FirstNode<Brevane::Nodes::AISystem_ActiveBossNode>();
    ASSERT_TRUE(bossNode);
    const EntityPtr boss = bossNode->EntityPtr();
    // Climbs from a frame and asks each ancestor for the panel, so the test does not depend on how
    // deep the frames lie.
    SceneObject* panel = nullptr;
    // The panel stands beside the field on the battle screen.
    for (SceneObject* o = Frames().front().frame; o && !panel; o = o->Parent())
        panel = o->FindChild("BossPanel");
    ASSERT_TRUE(panel);
    const Platform::Color venom = Fill("buff-venom");
    // The panel must be free of the venom colour beforehand, or the later count could come from
    // something else.
    EXPECT_LT(Count(panel, venom), 5);

    EntityPtr buff = OstrumEcs::EcsConfigService::Current().CreateEntity("bosses/training-dummy/venom-buff");
    ASSERT_TRUE(buff);
    buff->Get<Brevane::SourceComponent>()->Sources.push_back(boss); // the boss poisons itself
    buff->SendEvent(Brevane::AddBuffEvent(boss->GetShared<Brevane::BuffGroupComponent>(), std::nullopt));
    Frames(4);
    EXPECT_GT(Count(panel, venom), 40) << "the venom's icon on the boss's panel";
    Keep("battle-boss-buff");

    // The test ends the buff itself through the entity it still holds, instead of waiting for it
    // to run out.
    buff->SendEvent(Brevane::EndBuffEvent(false, false));
    Frames(4);
    EXPECT_LT(Count(panel, venom), 5) << "gone with the buff";
}

// The boss's damage numbers leave its name readable: with the bar half empty, where the numbers
// start in the bar's middle, none of them crosses the name while they fly and fade.
TEST_F(BattleLooksTest, TheBossesDamageNumbersFlyClearOfItsName) {
    const auto bossNode = Ecs::FirstNode<Brevane::Nodes::AISystem_ActiveBossNode>();
    ASSERT_TRUE(bossNode);
    const EntityPtr boss = bossNode->EntityPtr();
    SceneObject* panel = nullptr;
    for (SceneObject* o = Frames().front().frame; o && !panel; o = o->Parent()) panel = o->FindChild("BossPanel");
    ASSERT_TRUE(panel);
    const Platform::Text* name = Child(panel, "Name")->GetBehaviour<Platform::Text>();
    SceneObject* band = Child(panel, "NumberBand");
    ASSERT_TRUE(name && band);
    const float maxHealth = boss->Get<Brevane::HealthComponent>()->MaxHealth;
    boss->SendEvent(Brevane::HealthChangeEvent({}, -maxHealth / 2, false, true));
    // Measured once before the loop, so the comparison relies on the name staying where it is.
    const Platform::Corners n = name->Rect().WorldCorners();
    int numbers = 0, overName = 0;
    for (int frame = 0; frame < 64 * 4; ++frame) {
        // A new loss every 16 of the 256 frames gives 16 numbers, started at different moments, so
        // early ones are checked near the end of their flight while later ones begin.
        if (frame % 16 == 0) boss->SendEvent(Brevane::HealthChangeEvent({}, -5.0f, false, true));
        Frames(1);
        // Numbers come and go, so the objects under the band are gathered afresh after each frame.
        for (const auto& object : Platform::SceneObject::ActiveObjectsSnapshot()) {
            if (!object->IsChildOf(band)) continue;
            for (const Platform::Text* text : object->GetBehaviours<Platform::Text>()) {
                if (!IsDrawn(*text)) continue;
                ++numbers;
                const Platform::Corners c = text->Rect().WorldCorners();
                // Two rectangles overlap when each starts before the other ends on both axes. With
                // a name from 100 to 200 across, a number from 190 to 230 crosses it, while one
                // starting at exactly 200 does not.
                const bool across = c.points[0].x < n.points[3].x && n.points[0].x < c.points[3].x &&
                                    c.points[0].y < n.points[1].y && n.points[0].y < c.points[1].y;
                // Every crossing is counted, but only the first one keeps a picture.
                if (across && overName++ == 0) Keep("battle-boss-number-over-name");
            }
        }
    }
    // With no numbers at all the check for crossings would pass without having tested anything.
    EXPECT_GT(numbers, 0) << "the boss's losses fly as numbers";
    EXPECT_EQ(overName, 0) << "frames of a number over the boss's name";
    Keep("battle-boss-numbers");
}

TEST_F(BattleLooksTest, TheSkillBarOpensTheDialogWithItsWholeTextInEitherLanguage) {
    const EntityPtr hero = Brevane::SkillSlots::PlayerUnit();
    ASSERT_TRUE(hero);
    const int32_t slot = 3;
    const EntityPtr renew = Give(hero, "heroes/novice/skills/hot/skill", slot);
    Frames(4);
    Brevane::SkillUI* button = nullptr;
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::SkillUIConnectionSystem_SkillUINode>()) {
        auto* view = node->Get<Brevane::SkillUIComponent>().SkillUI.Get();
        // The slot alone may match a skill view elsewhere on the screen, so the parent's name
        // picks the button on the bar.
        if (view && node->Get<Brevane::SkillUIPositionComponent>().Segment == slot &&
            view->Owner().Parent()->Name() == "SkillBar")
            button = view;
    }
    ASSERT_TRUE(button);
    EXPECT_EQ(ImageOf(Child(&button->Owner(), "Icon")) ? ImageOf(Child(&button->Owner(), "Icon"))->SpriteId() : "",
              "skills-novice-hot");
    Click(button->Owner().Rect().Position());
    Frames(20); // the dialog grows on real time while the game stands
    const auto node = Ecs::FirstNode<Brevane::Nodes::BattleUISystem_BattleSkillInfoControllerNode>();
    ASSERT_TRUE(node);
    auto* dialog = node->Get<Brevane::BattleSkillsInfoControllerComponent>().BattleSkillsInfoController.Get();
    ASSERT_TRUE(dialog->IsOpen);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    auto* details = dialog->battleSkillInfoUI.Get();
    const Platform::Text* description = details->description->textMesh.Get();
    // Kept as a copy, because the same text object is filled with the other language further down.
    const std::string english = description->GetText();
    EXPECT_TRUE(english.starts_with("Heals an ally for ")) << english;
    EXPECT_NE(english.find(" health over 10 seconds."), std::string::npos) << english;
    // A brace left in the text would mean a placeholder that was never replaced by its value.
    EXPECT_EQ(english.find_first_of("{}"), std::string::npos) << english;
    EXPECT_EQ(details->title->textMesh->GetText(), "Renew");
    const Brevane::BattleScreen::Layout layout;
    const int englishPixels = Count(&description->Owner(), layout.textColor, 40.0f / 255.0f);
    EXPECT_GT(englishPixels, 150) << "the description is drawn";
    Keep("battle-skill-dialog-en");

    // The language changes while the dialog is open, so the same title and description must refill
    // themselves within two frames, without being opened again.
    Settings::SettingsController::SET_LANGUAGE("ru");
    Frames(2);
    const std::string russian = description->GetText();
    EXPECT_TRUE(russian.starts_with("Исцеляет союзника на ")) << russian;
    EXPECT_NE(russian.find(" за 10 сек."), std::string::npos) << russian;
    EXPECT_EQ(details->title->textMesh->GetText(), "Обновление");
    EXPECT_GT(Count(&description->Owner(), layout.textColor, 40.0f / 255.0f), 150);
    Keep("battle-skill-dialog-ru");
    // The setting is reached through the class and not the fixture, so it is put back for whatever
    // runs next.
    Settings::SettingsController::SET_LANGUAGE("en");
}

} // namespace
} // namespace DesktopTest
