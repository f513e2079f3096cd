// The Shaman and the Necro in the window, reached as a player reaches them: the hero screen opened by
// the tab bar, the hero bought and selected with the mouse, a campaign battle started by the main
// menu's campaign button, and a class heal dragged onto a wounded party member or a summon onto a
// free hex.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/damage_data.h"
#include "battle/health_components.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "buffs/buff_components.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/economy_components.h"
#include "items/economy_screen_components.h"
#include "items/ownership_components.h"
#include "meta/hero_components.h"
#include "presentation/screen_events.h"
#include "presentation/ui_group_components.h"
#include "registry/nodes/items.h"
#include "registry/nodes/ui_battle.h"
#include "registry/nodes/ui_screens.h"
#include "registry/nodes/necro.h"
#include "registry/nodes/shaman.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/battle/battle_field_ui.h"
#include "ui/battle/cast_ui.h"
#include "ui/battle/health_ui.h"
#include "ui/battle/skill_slots.h"
#include "ui/battle/skill_ui.h"
#include "ui/battle/unit_frame_view_components.h"
#include "ui/equipment/equipment_screen_controller.h"
#include "ui/screens/bottom_panel_controller.h"
#include "ui/screens/main_menu_view.h"
#include "ui/vfx/chain_beam.h"
#include "ui/vfx/vfx.h"
#include "ui/vfx/vfx_scene.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::Vector2;

class ClassBattleWindowTest : public EntranceWindowFixture {
protected:
    template <class T> static T* Find() {
        for (auto* root : Platform::SceneObject::Roots())
            if (auto* t = root->GetBehaviourInChildren<T>(true)) return t;
        return nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            window.Frame(kDt);
    }
    // Effect views of a base name playing now, on every frame size.
    static int ActiveEffects(const std::string& name) {
        int n = 0;
        for (const auto& o : Platform::SceneObject::ActiveObjectsSnapshot())
            if (o->ActiveInHierarchy() && o->GetBehaviour<Brevane::Vfx>() && o->Name().rfind(name + "-", 0) == 0) ++n;
        return n;
    }
    static EntityPtr PlayerThing(const std::string& path) {
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::EquipmentSystem_UserGaveItemNode>())
            if (node->GetEntity().ConfigPath == path) return node->EntityPtr();
        return nullptr;
    }
    static EntityPtr RosterHero(const std::string& path) {
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::EquipmentScreenSystem_HeroNode>())
            if (node->GetEntity().ConfigPath == path) return node->EntityPtr();
        return nullptr;
    }
    static Brevane::UI::EquipmentScreenController* HeroScreen() {
        const auto node = Ecs::FirstNode<Brevane::Nodes::EquipmentScreenSystem_ScreenNode>();
        return node ? node->Get<Brevane::EquipmentScreenControllerComponent>().EquipmentScreenController.Get()
                    : nullptr;
    }

    // As a guest to the main menu; the hero screen opened by the tab bar's hero tab; the price of the
    // path's hero granted, the hero shown with the arrows, bought and selected with the mouse; back on the
    // main menu by its tab, a campaign battle started by the campaign button, past its countdown.
    void BuyAndFight(const std::string& path, const std::string& screenshot) {
        ReachMain();
        if (HasFatalFailure()) return;
        const EntityPtr hero = RosterHero(path);
        ASSERT_TRUE(hero && hero->Has<Brevane::HeroLockedComponent>());
        const auto* price = hero->Get<Brevane::PriceComponent>();
        ASSERT_TRUE(price);
        price->Prices.ForEach([](const std::string& currency, int64_t amount) {
            if (const EntityPtr purse = PlayerThing(currency))
                purse->Get<Brevane::CountComponent>()->Count = static_cast<int32_t>(amount);
        });
        auto* tabs = Find<Brevane::UI::BottomPanelController>();
        ASSERT_TRUE(tabs);
        Frames(10);
        ASSERT_TRUE(tabs->objectToToggle.Get()->ActiveInHierarchy()) << "the main menu shows the tab bar";
        auto* selector = tabs->screensSelector.Get();
        Brevane::UI::BottomPanelElement* heroTab = selector->GetItem(Brevane::ScreenTypes::EQUIP);
        Brevane::UI::BottomPanelElement* menuTab = selector->GetItem(Brevane::ScreenTypes::MAIN_MENU);
        ASSERT_TRUE(heroTab && menuTab);
        ClickOn(heroTab->GetSceneObject()->Rect());
        Frames(20);
        auto* screen = HeroScreen();
        ASSERT_TRUE(screen && screen->objectToToggle.Get()->ActiveInHierarchy())
            << "the hero tab opens the hero screen";

        for (int i = 0; i < 6 && screen->ShownHero() && screen->ShownHero()->HeroPath != path; ++i) {
            ClickOn(screen->rightArrow.Get()->GetSceneObject()->Rect());
            Frames(5);
        }
        ASSERT_TRUE(screen->ShownHero());
        ASSERT_EQ(screen->ShownHero()->HeroPath, path);
        Frames(40); // the tooltip window's fade after each press
        ASSERT_TRUE(screen->buyButton.Get()->GetSceneObject()->ActiveInHierarchy());
        EXPECT_TRUE(screen->buyButton.Get()->interactable) << "the granted price pays for the hero";
        ClickOn(screen->buyButton.Get()->GetSceneObject()->Rect());
        ASSERT_FALSE(hero->Has<Brevane::HeroLockedComponent>()) << "bought with the granted price";
        Frames(40);
        ASSERT_TRUE(screen->selectButton.Get()->GetSceneObject()->ActiveInHierarchy());
        ClickOn(screen->selectButton.Get()->GetSceneObject()->Rect());
        ASSERT_TRUE(hero->Has<Brevane::SelectedComponent>()) << "selected with the select button";
        Frames(40);
        Keep(screenshot + "-hero-screen");

        ClickOn(menuTab->GetSceneObject()->Rect());
        Frames(30);
        auto* menu = Find<Brevane::MainMenuView>();
        ASSERT_TRUE(menu);
        auto* campaign = menu->campaignButton.Get();
        ASSERT_TRUE(campaign && campaign->GetSceneObject()->ActiveInHierarchy());
        ClickOn(campaign->GetSceneObject()->Rect());
        WaitForMainWithItsBattle();
        if (HasFatalFailure()) return;
        Frames(80); // the countdown
        ASSERT_EQ(Brevane::SkillSlots::PlayerUnit(), hero) << "the bought hero fights";
        this->hero = hero;
    }

    // Living party members other than the own hero, in the field's order.
    std::vector<EntityPtr> Allies() const {
        std::vector<EntityPtr> out;
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::BattleUISystem_UnitUINode>()) {
            const EntityPtr unit = node->Get<Brevane::EntityLinkComponent>().LinkedEntity;
            if (unit && unit != hero && unit->Has<Brevane::PartyMemberComponent>() &&
                !unit->Has<Brevane::EmptyUnitComponent>() && !unit->Has<Brevane::DeadComponent>() &&
                std::find(out.begin(), out.end(), unit) == out.end())
                out.push_back(unit);
        }
        return out;
    }
    static void Wound(const EntityPtr& unit, float share) {
        const auto* health = unit->Get<Brevane::HealthComponent>();
        auto hit = std::make_shared<Brevane::DamageData>(
            std::vector<Brevane::DamageTypeFloatTuple>{
                {Brevane::DamageType::PURE, health->MaxHealth * share}},
            false);
        unit->SendEvent(Brevane::DealDamageEvent({}, hit));
    }
    static Vector2 HexOf(const EntityPtr& unit) {
        return unit->Get<Brevane::UnitUIPositionComponent>()->ScreenPosition().value_or(Vector2{});
    }
    // A drag from the unit's hex out along the segment's direction (clockwise from straight up).
    void Drag(const EntityPtr& unit, int32_t segment) {
        const Vector2 hex = HexOf(unit);
        const float radians = static_cast<float>(segment) * 60.0f * 3.14159265f / 180.0f;
        const int x = static_cast<int>(hex.x), y = kHeight - static_cast<int>(hex.y);
        auto at = [&](float d) {
            return std::pair{x + static_cast<int>(std::sin(radians) * d),
                             y - static_cast<int>(std::cos(radians) * d)};
        };
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        window.Frame(kDt);
        for (float d : {25.0f, 65.0f}) {
            const auto [px, py] = at(d);
            PushMouse(SDL_MOUSEMOTION, px, py);
            window.Frame(kDt);
        }
        const auto [ex, ey] = at(65.0f);
        PushMouse(SDL_MOUSEBUTTONUP, ex, ey);
        window.Frame(kDt);
    }
    // The health band of the unit's frame.
    // The unit's frame: the one it took its place from, or, for a unit raised on a hex later (a
    // totem), the hex's frame linked to it.
    static Brevane::UnitUIPositionComponent* FrameOf(const EntityPtr& unit) {
        if (auto* own = unit->Get<Brevane::UnitUIPositionComponent>()) return own;
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::BattleUISystem_UnitUINode>())
            if (node->Get<Brevane::EntityLinkComponent>().LinkedEntity == unit)
                return &node->Get<Brevane::UnitUIPositionComponent>();
        return nullptr;
    }
    // The empty unit of the field's last free hex, if any.
    static EntityPtr FreeHex() {
        EntityPtr free;
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::BattleUISystem_UnitUINode>()) {
            const EntityPtr unit = node->Get<Brevane::EntityLinkComponent>().LinkedEntity;
            if (unit && unit->Has<Brevane::EmptyUnitComponent>() && unit->Has<Brevane::ActiveComponent>()) free = unit;
        }
        return free;
    }
    static Platform::SceneObject* HealthBand(const EntityPtr& unit) {
        auto* frame = FrameOf(unit);
        auto* bar = frame ? frame->Owner().GetBehaviourInChildren<Brevane::HealthFillBarUI>() : nullptr;
        return bar && bar->healthHex.Get() ? bar->healthHex.Get()->GetSceneObject() : nullptr;
    }
    // The share of the band's width its health colour fills, read along its middle row from the
    // right end to the last pixel of that colour (the number over the band sits in its middle).
    float BandFill(const EntityPtr& unit) const {
        const Platform::SceneObject* band = HealthBand(unit);
        const auto* sprite = Platform::Art::ArtLibrary::FindSprite("bar-health-ally");
        if (!band || !sprite) return -1.0f;
        const Platform::Corners c = band->Rect().WorldCorners();
        const int left = static_cast<int>(c.points[0].x), right = static_cast<int>(c.points[3].x);
        const int y = static_cast<int>((c.points[0].y + c.points[1].y) / 2);
        for (int x = right - 1; x >= left; --x)
            if (Near(window.PixelAt(x, y), sprite->style.fill, 10.0f / 255.0f))
                return static_cast<float>(x + 1 - left) / static_cast<float>(right - left);
        return 0.0f;
    }

    // A hold on the unit's hex opens the skill circle; answers the pixels of the skill's picture
    // on the circle's button of the segment, then lets go in the dead zone, casting nothing.
    int CirclePixels(const EntityPtr& unit, int32_t segment, const std::string& sprite) {
        const Vector2 hex = HexOf(unit);
        const int x = static_cast<int>(hex.x), y = kHeight - static_cast<int>(hex.y);
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        Frames(45); // past the hold time and the circle's move
        int pixels = -1;
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::SkillUIConnectionSystem_SkillUINode>()) {
            auto* view = node->Get<Brevane::SkillUIComponent>().SkillUI.Get();
            if (view && node->Get<Brevane::SkillUIPositionComponent>().Segment == segment &&
                view->Owner().Parent()->Name() != "SkillBar" && view->Owner().ActiveInHierarchy())
                pixels = std::max(pixels, PixelsOf(&view->Owner(), sprite));
        }
        Keep(sprite + "-on-the-circle");
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
        Frames(20);
        return pixels;
    }

    // Whether a buff of that record path is in the unit's buff group.
    static bool Carries(const EntityPtr& unit, const std::string& path) {
        const auto* group = unit ? unit->Get<Brevane::BuffGroupComponent>() : nullptr;
        if (!group) return false;
        for (const EntityPtr& member : OstrumEcs::EcsGroupController::GetGrouppedEntities(*group).Values())
            if (member != unit && member->ConfigPath == path) return true;
        return false;
    }
    // The playing effect view of a base name (followed only by its frame size) placed on the unit's
    // frame, if any.
    static Platform::SceneObject* EffectOn(const EntityPtr& unit, const std::string& name) {
        const auto* frame = FrameOf(unit);
        const std::optional<Vector2> hex = frame ? frame->ScreenPosition() : std::nullopt;
        if (!hex) return nullptr;
        for (const auto& o : Platform::SceneObject::ActiveObjectsSnapshot()) {
            const std::string& own = o->Name();
            if (!o->ActiveInHierarchy() || !o->GetBehaviour<Brevane::Vfx>() || own.rfind(name + "-", 0) != 0 ||
                own.find('-', name.size() + 1) != std::string::npos)
                continue;
            if ((o->Rect().Position() - *hex).Length() < 20.0f) return o.get();
        }
        return nullptr;
    }
    // Points along the two upright bars of a lasting effect's picture, as it is drawn now.
    static std::vector<Vector2> BarsOf(const Platform::SceneObject* effect) {
        const Platform::SceneObject* glow = effect->FindChild("Glow");
        const Platform::Corners c = (glow ? glow : effect)->Rect().WorldCorners();
        const Vector2 origin = c.points[0], across = c.points[3] - c.points[0], up = c.points[1] - c.points[0];
        std::vector<Vector2> out;
        for (float u : {0.012f, 0.988f})
            for (float v : {0.3f, 0.4f, 0.5f, 0.6f, 0.7f}) out.push_back(origin + across * u + up * v);
        return out;
    }
    std::vector<Platform::Color> ColoursAt(const std::vector<Vector2>& points) const {
        std::vector<Platform::Color> out;
        for (const Vector2 p : points) out.push_back(Pixel(p));
        return out;
    }
    static int Changed(const std::vector<Platform::Color>& a, const std::vector<Platform::Color>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += !Near(a[i], b[i], 0.08f);
        return n;
    }

    EntityPtr hero;
};

void ActiveBeams(const Platform::SceneObject* o, std::vector<Brevane::UI::ChainBeam*>& out) {
    if (!o->ActiveInHierarchy()) return;
    for (auto* beam : o->GetBehaviours<Brevane::UI::ChainBeam>())
        out.push_back(beam);
    for (const Platform::SceneObject* c : o->Children())
        ActiveBeams(c, out);
}

// Where the beam is drawn: its line's first segment, in screen pixels, once it has one.
std::optional<std::pair<Vector2, Vector2>> FirstBeamSegment() {
    std::vector<Brevane::UI::ChainBeam*> beams;
    for (const auto* root : Platform::SceneObject::Roots())
        ActiveBeams(root, beams);
    for (auto* beam : beams) {
        auto* line = beam->lineRenderer.Get();
        if (!line || line->PositionCount() < 2) continue;
        const Platform::Affine2D toWorld =
            line->useWorldSpace ? Platform::Affine2D{} : line->Rect().LocalToWorld();
        return std::pair{toWorld.Apply(line->positions[0]), toWorld.Apply(line->positions[1])};
    }
    return std::nullopt;
}

TEST_F(ClassBattleWindowTest, TheBoughtShamansChainHealDrawsItsBeamFromTheWoundedToTheNext) {
    BuyAndFight("heroes/shaman/hero", "shaman");
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<EntityPtr> allies = Allies();
    ASSERT_GE(allies.size(), 2u);
    // The second ally the most wounded, so the chain leaps to it from the first.
    Wound(allies[0], 0.3f);
    Wound(allies[1], 0.5f);
    Frames(2);
    ASSERT_EQ(Brevane::SkillSlots::GetSkill(2, hero)->ConfigPath,
              std::optional<std::string>("heroes/shaman/skills/chain-heal/skill"))
        << "the chain heal on the circle's third segment";
    EXPECT_GT(CirclePixels(allies[0], 2, "skills-shaman-chain-heal"), 300) << "its picture on the circle";
    const float before = allies[1]->Get<Brevane::HealthComponent>()->CurrentHealth;
    // The Shaman has cast nothing yet: her own cast bar is there, and empty.
    Brevane::PlayerCastUI* heroCast = Find<Brevane::PlayerCastUI>();
    ASSERT_TRUE(heroCast && heroCast->objectToToggle.Get()->ActiveInHierarchy()) << "the hero's cast bar shows";
    window.Advance(kDt);
    EXPECT_LT(PixelsOf(heroCast->durationImage.Get()->GetSceneObject(), "bar-cast"), 20) << "an empty cast bar";
    const Platform::Color beam = Brevane::VfxScene::Layout{}.beamColor;
    const Vector2 between = HexOf(allies[0]) + (HexOf(allies[1]) - HexOf(allies[0])) * 0.5f;
    EXPECT_FALSE(Near(Pixel(between), beam, 0.14f)) << "no beam before the cast";
    Drag(allies[0], 2);
    // While the cast runs, the caster's frame names the skill as the player reads it.
    Frames(8);
    std::vector<std::string> castNames;
    for (const auto& o : Platform::SceneObject::ActiveObjectsSnapshot())
        for (auto* bar : o->GetBehaviours<Brevane::CastSliderUI>())
            if (bar->objectToToggle.Get()->ActiveInHierarchy()) castNames.push_back(bar->nameText.Get()->GetText());
    EXPECT_NE(std::find(castNames.begin(), castNames.end(), "Chain Heal..."), castNames.end())
        << "shown: " << ::testing::PrintToString(castNames);
    // Its cast bar fills with what is left of the cast and drains as it runs, and the frame glows
    // with the Shaman's cast aura meanwhile.
    Platform::SceneObject* fill = nullptr;
    for (const auto& o : Platform::SceneObject::ActiveObjectsSnapshot())
        for (auto* bar : o->GetBehaviours<Brevane::CastSliderUI>())
            if (bar->objectToToggle.Get()->ActiveInHierarchy() && bar->nameText.Get()->GetText() == "Chain Heal...")
                fill = bar->slider.Get()->GetSceneObject()->FindChild("Fill");
    ASSERT_TRUE(fill) << "the cast bar has its filling";
    const auto* filling = fill->GetBehaviour<Platform::Image>();
    ASSERT_TRUE(filling);
    const float early = filling->FillAmount();
    EXPECT_GT(early, 0.8f) << "most of the cast still to run";
    EXPECT_GE(ActiveEffects("shaman-cast"), 1) << "the caster's aura";
    Keep("shaman-chain-heal-cast");
    Frames(40);
    // Half-way through, the circle's fading gone from over the field: the window shows the filling.
    EXPECT_LT(filling->FillAmount(), early - 0.3f) << "the bar drains as the cast runs";
    EXPECT_GT(filling->FillAmount(), 0.1f) << "the cast is not over yet";
    EXPECT_GT(PixelsOf(fill, "bar-cast"), 40) << "the filling is drawn";
    Keep("shaman-chain-heal-cast-half-way");

    // The cast, then the first heal; the beam reaches the next one a jump later.
    std::optional<std::pair<Vector2, Vector2>> segment;
    for (int i = 0; i < 64 * 4 && !segment; ++i) {
        window.Frame(kDt);
        segment = FirstBeamSegment();
    }
    ASSERT_TRUE(segment) << "the beam got its second corner";
    EXPECT_GE(ActiveEffects("shaman-chain-heal-glow"), 1) << "the chain heal's own glow where it lands";
    EXPECT_GT(allies[1]->Get<Brevane::HealthComponent>()->CurrentHealth, before)
        << "the leap healed the next";
    const auto [from, to] = *segment;
    EXPECT_LT((from - HexOf(allies[0])).Length(), 60.0f) << "from the first target's frame";
    EXPECT_LT((to - HexOf(allies[1])).Length(), 60.0f) << "to the next one's frame";
    const Vector2 middle = from + (to - from) * 0.5f;
    // Read back on two frames in a row: the beam stays up between the leaps.
    for (int frame = 0; frame < 2; ++frame) {
        window.Frame(kDt);
        EXPECT_TRUE(Near(Pixel(middle), beam, 0.14f)) << "frame " << frame << ": " << Pixel(middle).r << ","
                                                      << Pixel(middle).g << "," << Pixel(middle).b;
    }
    Keep("shaman-chain-heal-beam");
    // The aura winds down with the cast's end.
    for (int i = 0; i < 64 && ActiveEffects("shaman-cast") > 0; ++i) window.Frame(kDt);
    EXPECT_EQ(ActiveEffects("shaman-cast"), 0) << "the aura ends with the cast";
}

// The Shaman's heat dragged onto a wounded ally: the ally's frame wears the heat's glow as long as
// the heat lasts, drawn in the window round its frame, and loses it when the heat is over. The
// dummy's venom on a party member festers round its frame the same way while the venom lasts.
TEST_F(ClassBattleWindowTest, TheShamansHeatAndTheDummysVenomShowOnTheirHoldersFramesWhileTheyLast) {
    BuyAndFight("heroes/shaman/hero", "shaman-heat");
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<EntityPtr> allies = Allies();
    ASSERT_GE(allies.size(), 1u);
    const EntityPtr ally = allies[0];
    Wound(ally, 0.4f);
    int32_t heatSegment = -1;
    for (int32_t segment = 0; segment < 6; ++segment)
        if (const EntityPtr skill = Brevane::SkillSlots::GetSkill(segment, hero);
            skill && skill->ConfigPath == std::optional<std::string>("heroes/shaman/skills/heat/skill"))
            heatSegment = segment;
    ASSERT_GE(heatSegment, 0) << "the heat is on the circle";
    const std::string heat = "heroes/shaman/skills/heat/hot-buff";
    EXPECT_FALSE(EffectOn(ally, "shaman-heat-lasting")) << "no glow before the heat";

    Drag(ally, heatSegment);
    ASSERT_TRUE(FramesUntil([&] { return Carries(ally, heat); }, 64 * 4)) << "the heat reached the ally";
    Frames(20);
    EXPECT_TRUE(EffectOn(ally, "shaman-heat-lasting")) << "the heat's glow plays on the ally's frame";
    // Past the heat's one-off burst where it landed, half-way through the heat: the lasting glow alone.
    Frames(64 * 3);
    ASSERT_TRUE(Carries(ally, heat));
    EXPECT_FALSE(EffectOn(ally, "shaman-heat")) << "the burst where it landed is over";
    Platform::SceneObject* glow = EffectOn(ally, "shaman-heat-lasting");
    ASSERT_TRUE(glow) << "the glow lasts with the heat";
    window.Advance(kDt);
    const std::vector<Vector2> rim = BarsOf(glow);
    const std::vector<Platform::Color> lit = ColoursAt(rim);
    Keep("shaman-heat-lasting-glow");

    ASSERT_TRUE(FramesUntil([&] { return !Carries(ally, heat); }, 64 * 8)) << "the heat ran out";
    Frames(30); // the glow's ending
    EXPECT_FALSE(EffectOn(ally, "shaman-heat-lasting")) << "the glow is gone with the heat";
    window.Advance(kDt);
    EXPECT_GE(Changed(lit, ColoursAt(rim)), 7) << "the window drew the glow's bars, and no longer does";
    Keep("shaman-heat-glow-gone");

    // The dummy's venom comes in its rotation on a party member drawn at random.
    const std::string venom = "bosses/training-dummy/venom-buff";
    EntityPtr poisoned;
    ASSERT_TRUE(FramesUntil([&] {
        for (const EntityPtr& unit : Allies())
            if (Carries(unit, venom)) poisoned = unit;
        if (Carries(hero, venom)) poisoned = hero;
        return poisoned != nullptr;
    }, 64 * 30)) << "the dummy poisoned someone";
    Frames(64 * 2); // past the venom's sting where it landed
    ASSERT_TRUE(Carries(poisoned, venom));
    Platform::SceneObject* poisonLook = EffectOn(poisoned, "venom-lasting");
    ASSERT_TRUE(poisonLook) << "the venom shows round its holder's frame";
    window.Advance(kDt);
    const std::vector<Vector2> venomRim = BarsOf(poisonLook);
    const std::vector<Platform::Color> poisonedBorder = ColoursAt(venomRim);
    Keep("venom-lasting-border");
    ASSERT_TRUE(FramesUntil([&] { return !Carries(poisoned, venom); }, 64 * 14)) << "the venom ran out";
    Frames(30);
    EXPECT_FALSE(EffectOn(poisoned, "venom-lasting")) << "the bars are gone with the venom";
    window.Advance(kDt);
    EXPECT_GE(Changed(poisonedBorder, ColoursAt(venomRim)), 7) << "the window drew the venom's bars, and no longer does";
}

// The campaign battle's free hex takes the shield totem swiped onto it: the totem stands there with
// a frame of its own, its picture and a full life bar in the window's pixels.
TEST_F(ClassBattleWindowTest, TheBoughtShamansTotemSwipedOntoTheFreeHexStandsThereWithItsFrame) {
    BuyAndFight("heroes/shaman/hero", "shaman-totem");
    ASSERT_FALSE(HasFatalFailure());
    const EntityPtr free = FreeHex();
    ASSERT_TRUE(free) << "the field keeps a free hex";
    ASSERT_EQ(Brevane::SkillSlots::GetSkill(4, hero)->ConfigPath,
              std::optional<std::string>("heroes/shaman/skills/shield-totem/skill"));
    Brevane::UnitUIPositionComponent* hexFrame = FrameOf(free);
    ASSERT_TRUE(hexFrame);
    const Vector2 where = hexFrame->ScreenPosition().value_or(Vector2{});
    EXPECT_LT(PixelsOf(&hexFrame->Owner(), "unit-shield-totem"), 20) << "no totem before the swipe";
    Drag(free, 4);
    Frames(30);

    EntityPtr totem;
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::StormTotemBuffLogicSystem_TotemNode>()) totem = node->EntityPtr();
    ASSERT_TRUE(totem) << "the swipe raised a totem";
    EXPECT_EQ(totem->ConfigPath, std::optional<std::string>("heroes/shaman/skills/shield-totem/totem"));
    Brevane::UnitUIPositionComponent* frame = FrameOf(totem);
    ASSERT_TRUE(frame) << "the totem has a frame";
    EXPECT_LT((frame->ScreenPosition().value_or(Vector2{}) - where).Length(), 5.0f) << "on the hex it was swiped onto";
    Keep("shaman-totem-on-its-hex");
    EXPECT_GT(PixelsOf(&frame->Owner(), "unit-shield-totem"), 150) << "its picture on its frame";
    EXPECT_GT(BandFill(totem), 0.9f) << "its life bar full";
}

TEST_F(ClassBattleWindowTest, TheBoughtNecrosBloodHealLowersThePayersHealthBands) {
    BuyAndFight("heroes/necro/hero", "necro");
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<EntityPtr> allies = Allies();
    ASSERT_GE(allies.size(), 2u);
    ASSERT_EQ(Brevane::SkillSlots::GetSkill(0, hero)->ConfigPath,
              std::optional<std::string>("heroes/necro/skills/simple-heal/skill"))
        << "the blood heal on the circle's first segment";
    const EntityPtr wounded = allies[0];
    EXPECT_GT(CirclePixels(wounded, 0, "skills-necro-simple-heal"), 300) << "its picture on the circle";
    Wound(wounded, 0.5f);
    Frames(64); // the wound's trail has run down
    std::vector<float> before;
    std::vector<float> healthBefore;
    for (const EntityPtr& ally : allies) {
        before.push_back(BandFill(ally));
        healthBefore.push_back(ally->Get<Brevane::HealthComponent>()->CurrentHealth);
    }

    Drag(wounded, 0); // the blood heal has no cast: it lands with the drag
    Frames(8);
    EXPECT_GE(ActiveEffects("necro-simple-heal"), 1) << "the blood heal's glow where it lands";
    // The payments' trails have run down, and the glow over the healed frame has faded.
    for (int i = 0; i < 64 * 3 && (i < 64 || ActiveEffects("necro-simple-heal") > 0); ++i) window.Frame(kDt);
    EXPECT_EQ(ActiveEffects("necro-simple-heal"), 0);
    EXPECT_GT(BandFill(wounded), before[0] + 0.05f) << "the healed band grew";
    for (std::size_t i = 1; i < allies.size(); ++i) {
        const auto* health = allies[i]->Get<Brevane::HealthComponent>();
        EXPECT_LT(health->CurrentHealth, healthBefore[i]) << "ally " << i << " paid in blood";
        // The band shrank to the health it shows, to a pixel or so.
        const float fill = BandFill(allies[i]);
        EXPECT_LT(fill, before[i]) << "ally " << i;
        EXPECT_NEAR(fill, health->CurrentHealth / health->MaxHealth, 0.03f) << "ally " << i;
        EXPECT_NEAR(before[i], healthBefore[i] / health->MaxHealth, 0.03f) << "ally " << i;
    }
    Keep("necro-blood-heal");
}

// Skulls swiped onto the campaign battle's free hex raise a skeleton there: it stands on that hex
// with a frame of its own, its picture and a full life bar in the window's pixels.
TEST_F(ClassBattleWindowTest, TheBoughtNecrosSkullsSwipedOntoTheFreeHexRaiseASkeletonWithItsFrame) {
    BuyAndFight("heroes/necro/hero", "necro-skulls");
    ASSERT_FALSE(HasFatalFailure());
    const EntityPtr free = FreeHex();
    ASSERT_TRUE(free) << "the field keeps a free hex";
    ASSERT_EQ(Brevane::SkillSlots::GetSkill(3, hero)->ConfigPath,
              std::optional<std::string>("heroes/necro/skills/skulls/skill"))
        << "the skulls on the circle's fourth segment";
    Brevane::UnitUIPositionComponent* hexFrame = FrameOf(free);
    ASSERT_TRUE(hexFrame);
    const Vector2 where = hexFrame->ScreenPosition().value_or(Vector2{});
    EXPECT_LT(PixelsOf(&hexFrame->Owner(), "unit-necro-skeleton"), 20) << "no skeleton before the swipe";
    EXPECT_TRUE(Ecs::NodesOf<Brevane::Nodes::SkeletonPerkLogicSystem_ActiveSkeletonNode>().empty());
    Drag(free, 3);
    Frames(30);

    EntityPtr skeleton;
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::SkeletonPerkLogicSystem_ActiveSkeletonNode>())
        skeleton = node->EntityPtr();
    ASSERT_TRUE(skeleton) << "the swipe raised a skeleton";
    EXPECT_EQ(skeleton->ConfigPath, std::optional<std::string>("units/necro-skeleton/unit"));
    Brevane::UnitUIPositionComponent* frame = FrameOf(skeleton);
    ASSERT_TRUE(frame) << "the skeleton has a frame";
    EXPECT_LT((frame->ScreenPosition().value_or(Vector2{}) - where).Length(), 5.0f) << "on the hex it was swiped onto";
    Keep("necro-skeleton-on-its-hex");
    EXPECT_GT(PixelsOf(&frame->Owner(), "unit-necro-skeleton"), 150) << "its picture on its frame";
    EXPECT_GT(BandFill(skeleton), 0.9f) << "its life bar full";
}

} // namespace
} // namespace DesktopTest
