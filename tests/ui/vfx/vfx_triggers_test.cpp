/*
 * Checks that effect events sent to a unit, by hand or through buffs and skills, play the right
 * views at the right frames and stop them at the right time. An event reaches the effect frames in
 * the unit's group; a frame adds its suffix to the effect's base name, takes a view from the
 * storage, and gives it its own place and layer. The tests never look inside the frames: they read
 * the active children of the storage's container. Units are placed before their frames, and time
 * moves only through Advance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "buffs/buff_components.h"
#include "platform/engine.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "tests/ui/battle/hud_fixture.h"
#include "tests/ui/vfx/vfx_fixture.h"
#include "ui/battle/vfx_components.h"
#include "presentation/vfx_events.h"
#include "ui/vfx/position_definers.h"

namespace {

using namespace HudTest;
using VfxTest::Advance;
using Brevane::AddVfxEvent;
using Brevane::RemoveVfxEvent;
using Brevane::Vfx;
using Brevane::VfxData;
using Platform::Vector2;

// A battle scene with an effect storage and effect frames on the 3 by 2 field; what plays is read
// back from the storage's views.
class VfxTriggersTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        canvas = SceneObject::Create("Canvas");
        canvas->Rect().sizeDelta = {1000, 600};
        SceneObject* templates = SceneObject::Create("Templates", canvas);
        std::vector<VfxTest::Entry> entries;
        // Entry names are a base name and a frame suffix joined by a dash. These five have no
        // duration: a looping aura, for one, still plays after half a second and goes only when it
        // is stopped. The spark and the flash below end by themselves after 1 s and 0.5 s.
        for (const char* name : {"heal-field", "heal-panel", "shield-field", "aura-field", "aura-panel"})
            entries.push_back({name, VfxTest::MakeTemplate(templates, name), 1});
        entries.push_back({"spark-field", VfxTest::MakeTemplate(templates, "spark-field", 1.0f), 1});
        entries.push_back({"flash-field", VfxTest::MakeTemplate(templates, "flash-field", 0.5f), 1});
        // The scope stays open until the end of SetUp, so the storage's entries, its holder and
        // the entity's component list are all filled before it closes.
        Platform::ScopedSceneBuild build;
        storage = VfxTest::MakeStorage(canvas, entries);
        SceneObject* o = storage->GetSceneObject();
        auto* holder = o->AddBehaviour<Brevane::VfxStorageComponent>();
        holder->VfxStorage = storage;
        auto* entity = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
        entity->entityName = "VfxStorage";
        entity->autoRegisterOnEnable = true;
        entity->componentsToAdd = {holder};
    }

    // What a test needs of a frame it made. The entity is looked up on each call and not stored,
    // because Frame fills this struct while its build scope is still open.
    struct EffectFrame {
        OstrumEcs::EntityBehaviour* behaviour = nullptr;
        Brevane::VfxUIComponent* vfx = nullptr;
        const EntityPtr& Entity() const { return behaviour->Entity(); }
    };

    // An effect frame on hex (x, y) (or, off the field, one that is joined by hand).
    EffectFrame Frame(int32_t x, int32_t y, const std::string& suffix, int32_t layer, float scale, Vector2 at,
                      bool onField = true) {
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("EffectFrame", canvas);
        EffectFrame f;
        f.vfx = o->AddBehaviour<Brevane::VfxUIComponent>();
        f.vfx->VfxPathSuffix = suffix;
        f.vfx->CanvasLayer = layer;
        f.vfx->Scale = scale;
        SceneObject* place = SceneObject::Create("VfxPlace", o);
        place->Rect().SetPosition(at);
        f.vfx->DefaultVfxPosition = place;
        f.behaviour = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
        f.behaviour->entityName = "EffectFrame";
        f.behaviour->autoRegisterOnEnable = true;
        f.behaviour->componentsToAdd = {f.vfx};
        // The position is what ties a frame to the unit on the same hex. Without it x and y are
        // ignored, and the frame hears nothing from a unit until Join links them.
        if (onField) {
            auto* ui = o->AddBehaviour<Brevane::UIComponent>();
            auto* position = o->AddBehaviour<Brevane::UnitUIPositionComponent>();
            position->x = x;
            position->y = y;
            f.behaviour->componentsToAdd.push_back(ui);
            f.behaviour->componentsToAdd.push_back(position);
        }
        // Copied last, so that the two components added for a field frame are in this list as
        // well.
        f.behaviour->componentsToInstantRemoving = f.behaviour->componentsToAdd;
        return f;
    }

    // Makes the frame a child of the unit's group, as standing on its hex does for a field frame.
    // The unit must already hold its UIGroupComponent, since the link is cloned from it.
    static void Join(const EffectFrame& frame, const EntityPtr& unit) {
        frame.Entity()->AddComponent(unit->Get<Brevane::UIGroupComponent>()->CloneAsChildOf());
    }

    // The name is that of the scene object and equals the storage entry's whole name, such as
    // "heal-field".
    struct Played {
        std::string name;
        Vfx* view;
    };
    // Views out of the pool, in the container's order.
    std::vector<Played> Playing() const {
        std::vector<Played> out;
        for (SceneObject* o : storage->container->Children())
            if (o->ActiveSelf()) out.push_back({o->Name(), o->GetBehaviour<Vfx>()});
        return out;
    }
    // The names of the views out of the pool, sorted.
    std::vector<std::string> PlayingNames() const {
        std::vector<std::string> out;
        for (const Played& p : Playing()) out.push_back(p.name);
        std::sort(out.begin(), out.end());
        return out;
    }

    // A caster on (0, 0) and a target on (1, 0), each with a field frame of its own scale.
    std::pair<EntityPtr, EntityPtr> CasterAndTarget(float casterScale = 1.0f, float targetScale = 1.0f) {
        EntityPtr caster = Place(0, 0, 50, 100);
        EntityPtr target = Place(1, 0, 50, 100);
        Frame(0, 0, "field", 0, casterScale, {100, 100});
        Frame(1, 0, "field", 0, targetScale, {300, 100});
        return {caster, target};
    }

    // In a VfxData the second value is the delay in seconds and the last marks a loop. So {"aura",
    // 0.3f, false, true} appears 0.3 s after the cast starts and stays until the cast ends or
    // breaks, while an effect that is no loop runs its own duration.
    static EntityPtr Skill(std::vector<VfxData> casterEffects, std::vector<VfxData> targetEffects) {
        auto skill = Ecs::CreateEntity(std::string("skill"));
        auto vfx = OstrumEcs::NewComponent<Brevane::CastSkillVfxComponent>();
        vfx->CasterEffects = std::move(casterEffects);
        vfx->TargetEffects = std::move(targetEffects);
        skill->AddComponent(vfx);
        return skill;
    }

    SceneObject* canvas = nullptr;
    Brevane::UI::VfxStorage* storage = nullptr;
};

using Names = std::vector<std::string>;

// The keys of SpecificVfxPosition are base names. "heal" is found, so its view goes to (400, 300);
// "shield-field" is not what the frame looks up, so the shield falls back to the default place at
// (100, 100).
TEST_F(VfxTriggersTest, FrameAsksForItsSuffixAndPlacesByBaseName) {
    EntityPtr unit = Place(0, 0, 50, 100);
    EffectFrame frame = Frame(0, 0, "field", 3, 1.0f, {100, 100});
    ASSERT_TRUE(frame.Entity()->Has<Brevane::UIGroupComponent>()) << "the frame joins the unit on its hex";
    SceneObject* healPoint = SceneObject::Create("HealPoint", canvas);
    healPoint->Rect().SetPosition({400, 300});
    auto* fixed = healPoint->AddBehaviour<Brevane::UI::FixedPositionDefiner>();
    fixed->rectTransform = healPoint;
    SceneObject* shieldPoint = SceneObject::Create("ShieldPoint", canvas);
    shieldPoint->Rect().SetPosition({700, 500});
    auto* suffixed = shieldPoint->AddBehaviour<Brevane::UI::FixedPositionDefiner>();
    suffixed->rectTransform = shieldPoint;
    frame.vfx->SpecificVfxPosition = {{"heal", fixed}, {"shield-field", suffixed}};

    unit->SendEvent(AddVfxEvent("heal", unit, false, false));
    unit->SendEvent(AddVfxEvent("shield", unit, false, false));
    // The storage has no "missing-field", so this event plays nothing and only two views are
    // counted below.
    unit->SendEvent(AddVfxEvent("missing", unit, false, false));
    const auto played = Playing();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].name, "heal-field");
    EXPECT_FLOAT_EQ(played[0].view->Owner().Rect().Position().x, 400.0f);
    EXPECT_FLOAT_EQ(played[0].view->Owner().Rect().Position().y, 300.0f);
    EXPECT_EQ(played[1].name, "shield-field");
    EXPECT_FLOAT_EQ(played[1].view->Owner().Rect().Position().x, 100.0f) << "a suffixed key does not apply";
    EXPECT_EQ(played[1].view->canvases[0]->sortingOrder, 3);
}

// One event gives two views, because both frames belong to the unit's group and each adds its own
// suffix: "heal" becomes "heal-field" for one and "heal-panel" for the other. The third argument
// of the event is true here, which lets each frame's scale, 0.5 and 2, reach its view.
TEST_F(VfxTriggersTest, EveryEffectFrameOfTheGroupShowsItsOwnCopy) {
    EntityPtr unit = Place(1, 0, 50, 100);
    [[maybe_unused]] EffectFrame field = Frame(1, 0, "field", 3, 0.5f, {100, 100});
    EffectFrame panel = Frame(0, 0, "panel", 7, 2.0f, {800, 50}, false);
    Join(panel, unit);
    unit->SendEvent(AddVfxEvent("heal", unit, true, false));
    const auto played = Playing();
    ASSERT_EQ(played.size(), 2u);
    struct Expect {
        const char* name;
        int layer;
        float scale;
        Vector2 at;
    };
    const Expect expected[] = {{"heal-field", 3, 0.5f, {100, 100}}, {"heal-panel", 7, 2.0f, {800, 50}}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(played[i].name, expected[i].name);
        EXPECT_EQ(played[i].view->canvases[0]->sortingOrder, expected[i].layer);
        EXPECT_EQ(played[i].view->particles[0]->sortingOrder, expected[i].layer);
        EXPECT_FLOAT_EQ(played[i].view->Owner().Rect().localScale.x, expected[i].scale);
        EXPECT_FLOAT_EQ(played[i].view->Owner().Rect().Position().x, expected[i].at.x);
        EXPECT_FLOAT_EQ(played[i].view->Owner().Rect().Position().y, expected[i].at.y);
    }
}

// The two copies stay apart because each buff has its own effect, even on one unit and with one
// path. Two events with the same path and the same second argument keep only one view, as
// FilingsReachOnlyTheUseOfTheViewTheyFiled shows. The storage has one "aura-field" view to make
// ahead, so the second copy is an extra one.
TEST_F(VfxTriggersTest, TwoBuffsWithOnePathShowTwoCopiesAndEachStopsItsOwn) {
    EntityPtr unit = Place(0, 0, 50, 100);
    Frame(0, 0, "field", 0, 1.0f, {100, 100});
    auto buffs = OstrumEcs::NewComponent<Brevane::BuffGroupComponent>();
    unit->AddComponent(buffs);
    auto makeBuff = [&] {
        auto buff = Ecs::CreateEntity(std::string("buff"));
        // The path is set before the buff gets its group link, because joining the group makes the
        // effect appear and removing that link ends it.
        buff->Add<Brevane::BuffComponent>()->ContiniousVfxPath = "aura";
        buff->AddComponent(buffs->CloneAsChildOf());
        return buff;
    };
    EntityPtr first = makeBuff();
    EntityPtr second = makeBuff();
    auto played = Playing();
    ASSERT_EQ(played.size(), 2u);
    first->RemoveIfPresent<Brevane::BuffGroupComponent>();
    played = Playing();
    ASSERT_EQ(played.size(), 1u) << "only the first buff's copy ends";
    second->RemoveIfPresent<Brevane::BuffGroupComponent>();
    EXPECT_TRUE(Playing().empty());
}

// The aura is a loop on the caster and lives as long as the cast; the spark on the target has 1 s
// of its own. The cast ends at 0.5 s and takes only the aura, and the other half second finishes
// the spark.
TEST_F(VfxTriggersTest, CastEffectsFollowTheCast) {
    const auto [caster, target] = CasterAndTarget();
    EntityPtr skill = Skill({{"aura", 0.0f, false, true}}, {{"spark", 0.0f, false, false}});

    skill->SendEvent(Brevane::StartCastEvent(caster, target));
    EXPECT_EQ(PlayingNames(), (Names{"aura-field", "spark-field"}));
    Advance(0.5f);
    skill->SendEvent(Brevane::EndCastEvent(caster, target));
    EXPECT_EQ(PlayingNames(), (Names{"spark-field"})) << "the caster's loop stops, the spark runs its time";
    Advance(0.5f);
    EXPECT_TRUE(Playing().empty());

    skill->SendEvent(Brevane::StartCastEvent(caster, target));
    skill->SendEvent(Brevane::BreakCastEvent(caster, target));
    EXPECT_EQ(PlayingNames(), (Names{"spark-field"})) << "a break stops the loop too";
}

// The delay is 0.3 s. The first step of 0.25 s is 16 frames and ends before it; the next of 0.1 s
// rounds to 6 frames, which makes 22 frames or about 0.34 s, just past it. A break between the two
// steps therefore comes while both effects are still waiting.
TEST_F(VfxTriggersTest, DelayedCastEffectsArriveInGameTime) {
    const auto [caster, target] = CasterAndTarget();
    EntityPtr skill = Skill({{"aura", 0.3f, false, true}}, {{"spark", 0.3f, false, false}});

    struct Case {
        const char* name;
        bool broken;
        Names atDelay;
    };
    // A loop that arrives after its cast broke would never be stopped, so it is not sent.
    const Case cases[] = {{"running cast", false, {"aura-field", "spark-field"}},
                          {"broken cast", true, {"spark-field"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        skill->SendEvent(Brevane::StartCastEvent(caster, target));
        Advance(0.25f);
        EXPECT_TRUE(Playing().empty());
        if (c.broken) skill->SendEvent(Brevane::BreakCastEvent(caster, target));
        Advance(0.1f);
        EXPECT_EQ(PlayingNames(), c.atDelay);
        // Both cases use the same skill and units, so the loop of the running cast is ended here,
        // and 2 s are more than enough for the spark to finish before the next case starts.
        skill->SendEvent(Brevane::EndCastEvent(caster, target));
        Advance(2.0f);
        EXPECT_TRUE(Playing().empty());
    }
}

TEST_F(VfxTriggersTest, ApplicationEffectsAlwaysTakeTheFrameScale) {
    const auto [caster, target] = CasterAndTarget(0.75f, 1.5f);
    auto skill = Ecs::CreateEntity(std::string("skill"));
    auto apply = OstrumEcs::NewComponent<Brevane::ApplySkillVfxComponent>();
    apply->CasterEffectName = "flash";
    apply->TargetEffectName = "spark";
    // Switched off on purpose: the views must still take the scales of their frames, 0.75 for the
    // caster and 1.5 for the target.
    apply->IsScalable = false;
    skill->AddComponent(apply);
    skill->SendEvent(Brevane::ApplySkillEvent(caster, target));
    const auto played = Playing();
    ASSERT_EQ(played.size(), 2u);
    // The indexes follow the container, where the target's spark stands before the caster's flash,
    // and not the order in which the component names them.
    EXPECT_EQ(played[0].name, "spark-field");
    EXPECT_FLOAT_EQ(played[0].view->Owner().Rect().localScale.x, 1.5f);
    EXPECT_EQ(played[1].name, "flash-field");
    EXPECT_FLOAT_EQ(played[1].view->Owner().Rect().localScale.x, 0.75f);
}

TEST_F(VfxTriggersTest, LeavingTheGroupDropsLoopsAndRejoiningDoesNotBringThemBack) {
    EntityPtr unit = Place(0, 0, 50, 100);
    EffectFrame frame = Frame(0, 0, "field", 0, 1.0f, {100, 100});
    unit->SendEvent(AddVfxEvent("aura", unit, false, true));
    ASSERT_EQ(Playing().size(), 1u);
    Vfx* aura = Playing()[0].view;
    // With an ending time of 1 s a normal end would keep the view out for another second, so an
    // empty list right after the frame leaves shows that the ending was skipped.
    aura->endingDuration = 1.0f;
    frame.Entity()->RemoveIfPresent<Brevane::UIGroupComponent>();
    EXPECT_TRUE(Playing().empty()) << "back at once, without the ending time";
    Join(frame, unit);
    EXPECT_TRUE(Playing().empty());
    // The rejoined frame hears new events again. The removal that follows names an aura which is
    // no longer filed, and it must not touch the heal that is playing.
    unit->SendEvent(AddVfxEvent("heal", unit, false, true));
    unit->SendEvent(RemoveVfxEvent("aura", unit));
    EXPECT_EQ(PlayingNames(), (Names{"heal-field"}));
}

TEST_F(VfxTriggersTest, FilingsReachOnlyTheUseOfTheViewTheyFiled) {
    EntityPtr unit = Place(0, 0, 50, 100);
    Frame(0, 0, "field", 0, 1.0f, {100, 100});
    EntityPtr other = Ecs::CreateEntity(std::string("other"));

    // A looping effect whose view ended by itself; the view then plays someone else's effect.
    unit->SendEvent(AddVfxEvent("spark", unit, false, true));
    Vfx* view = Playing()[0].view;
    // Being a loop does not outlast the view's own duration: the spark ends after its 1 s, while
    // the frame may still have it filed for the unit.
    Advance(1.0f);
    ASSERT_TRUE(Playing().empty());
    // Sent to the same unit but with another entity as the second argument, so this use of the
    // view is not the one filed for the unit.
    unit->SendEvent(AddVfxEvent("spark", other, false, false));
    ASSERT_EQ(Playing()[0].view, view) << "the pool reuses the view";
    unit->SendEvent(RemoveVfxEvent("spark", unit));
    EXPECT_EQ(Playing().size(), 1u) << "the stale filing leaves the new use alone";
    // Lets the second spark run out, so the aura checks below start with nothing playing.
    Advance(1.0f);

    // A second filing under a key still filed ends the first view and keeps the second.
    unit->SendEvent(AddVfxEvent("aura", unit, false, true));
    unit->SendEvent(AddVfxEvent("aura", unit, false, true));
    ASSERT_EQ(Playing().size(), 1u);
    // One removal is enough, as the second filing replaced the first and did not stack on it.
    unit->SendEvent(RemoveVfxEvent("aura", unit));
    EXPECT_TRUE(Playing().empty());
}

// The pools are filled when the storage starts, and a played effect reuses a view that ended
// elsewhere: it plays from its start at its new holder, with nothing left of its last use.
TEST_F(VfxTriggersTest, AReusedViewStartsAfreshAtItsNewHolder) {
    // A single frame is enough for the storage to start and fill its pools. With seven entries of
    // count 1 the container then holds seven views, all of them switched off.
    Advance(kDt);
    ASSERT_TRUE(storage->IsInited()) << "filled when the battle scene first runs a frame";
    const std::size_t made = storage->container->ChildCount();
    EXPECT_EQ(made, 7u) << "one view of each effect made ahead";
    EXPECT_TRUE(Playing().empty());

    EntityPtr first = Place(0, 0, 50, 100);
    EntityPtr second = Place(1, 0, 50, 100);
    Frame(0, 0, "field", 3, 2.0f, {100, 100});
    Frame(1, 0, "field", 5, 1.0f, {300, 120});
    first->SendEvent(AddVfxEvent("spark", first, true, false));
    ASSERT_EQ(Playing().size(), 1u);
    Vfx* view = Playing()[0].view;
    auto* sparks = view->particles[0].Get();
    ASSERT_TRUE(sparks->IsPlaying());
    // The number changes each time the view is handed out, which tells one use from the next even
    // though the pointer stays the same.
    const uint64_t firstUse = view->Use();
    Advance(1.0f);
    ASSERT_TRUE(Playing().empty()) << "the spark ran its second";
    ASSERT_FALSE(sparks->IsPlaying()) << "its ending stopped the sparks";

    // Unlike the first event, this one does not ask for the frame's scale, and its holder's scale
    // is 1 anyway. A 2 left over from the first holder would show in the check below.
    second->SendEvent(AddVfxEvent("spark", second, false, false));
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_EQ(Playing()[0].view, view) << "the pool hands the ended view out again";
    EXPECT_EQ(storage->container->ChildCount(), made) << "playing made no view";
    EXPECT_NE(view->Use(), firstUse);
    EXPECT_FALSE(view->IsEnding());
    EXPECT_FLOAT_EQ(view->Owner().Rect().Position().x, 300.0f);
    EXPECT_FLOAT_EQ(view->Owner().Rect().Position().y, 120.0f);
    EXPECT_EQ(view->canvases[0]->sortingOrder, 5);
    EXPECT_EQ(sparks->sortingOrder, 5);
    EXPECT_FLOAT_EQ(view->Owner().Rect().localScale.x, 1.0f) << "no scale is left from the first holder";
    EXPECT_TRUE(sparks->IsPlaying()) << "the sparks play again";
    EXPECT_FLOAT_EQ(sparks->PlayTime(), 0.0f);
    // Its whole time again, counted from this start.
    Advance(1.0f - kDt);
    // After 63 of its 64 frames the spark is still out, and the next frame ends it. Any time
    // carried over from the first use would end it sooner.
    EXPECT_EQ(Playing().size(), 1u);
    Advance(kDt);
    EXPECT_TRUE(Playing().empty());
}

// Frames ask by base name and their own suffix; the storage answers from keys it found once, the
// same view as the whole name, and nothing for a name it lacks however often it is asked.
TEST_F(VfxTriggersTest, AFramesSuffixAndTheBaseNameFindTheWholeNamesEffect) {
    using Storage = Brevane::UI::VfxStorage;
    const Storage::Key heal = storage->KeyOf("heal-field");
    ASSERT_NE(heal, Storage::NO_EFFECT);
    struct Case {
        const char* base;
        const char* suffix;
        const char* whole; // none: no such effect
    };
    // A name is found only if base and suffix together make a whole entry: "heal" with "field"
    // gives "heal-field", but "shield" with "panel" gives nothing, because the shield was entered
    // for the field alone.
    const Case cases[] = {{"heal", "field", "heal-field"}, {"heal", "panel", "heal-panel"},
                          {"aura", "panel", "aura-panel"}, {"shield", "panel", nullptr},
                          {"heal", "", nullptr},         {"heal-field", "", nullptr},
                          {"", "field", nullptr}};
    // The second round asks the same again, so answers kept from the first round, misses included,
    // are checked too.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.base) + " / " + c.suffix);
            const Storage::Key key = storage->KeyOf(c.base, c.suffix);
            EXPECT_EQ(key, c.whole ? storage->KeyOf(c.whole) : Storage::NO_EFFECT);
        }
    EXPECT_EQ(storage->GetEffect(Storage::NO_EFFECT), nullptr);
    // Only seven effects were entered, so this key belongs to none of them and must give null,
    // just as NO_EFFECT does.
    EXPECT_EQ(storage->GetEffect(Storage::Key{1000}), nullptr);

    // A pooled view destroyed from outside is passed over: the next ask makes a new one.
    Vfx* view = storage->GetEffect(heal);
    ASSERT_NE(view, nullptr);
    view->InvokeEnd();
    // This template has no ending time, so InvokeEnd returns the view to the pool within the call.
    // The pool must hold it before it is destroyed, or the next ask would not meet a dead view.
    ASSERT_EQ(storage->FreeCount(heal), 1u);
    SceneObject::Destroy(view->GetSceneObject());
    Vfx* next = storage->GetEffect(heal);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsDestroyed());
    EXPECT_TRUE(next->Owner().ActiveSelf());
}

} // namespace
