/*
 * Builds the effect view templates, the storage that lists them and the chain beam, and gives a
 * unit frame its effect points. Build makes a template for each pair of effect and frame size,
 * with an animator controller assembled in code by GlowLooks or AuraLooks, then adds the beam
 * under its own name. The animation tracks find their target by the child name "Glow", which
 * MakeView creates. AddToFrame computes its canvas layer with the same sum as Build, so both must
 * change together.
 */
#include "ui/vfx/vfx_scene.h"

#include <memory>

#include "ecs/engine/entity_behaviour.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/widgets.h"
#include "ui/battle/vfx_components.h"
#include "ui/text/animator_eventor.h"
#include "ui/vfx/chain_beam.h"

namespace Brevane {

using Platform::AnimationCurve;
using Platform::AnimatorController;
using Platform::PropertyTrack;
using Platform::SceneObject;
using Platform::Vector2;

namespace {

SceneObject* Place(const std::string& name, SceneObject* parent, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->Rect().sizeDelta = size;
    return o;
}

PropertyTrack Track(const std::string& path, PropertyTrack::Property property, AnimationCurve curve) {
    PropertyTrack t;
    t.path = path;
    t.property = property;
    t.curve = std::move(curve);
    return t;
}

// The glow grows in over its first fifth, holds, and fades out over the ending.
std::shared_ptr<AnimatorController> GlowLooks(float duration, float ending) {
    // The clip covers the ending too, since the wind-down has no state of its own. With duration 1
    // and ending 0.5 the glow is full from 0.3 to 1.0 and gone at 1.5. The fade keys stay in time
    // order while the ending is at most four times the duration.
    const float total = duration + ending;
    const float in = total * 0.2f;
    auto c = std::make_shared<AnimatorController>();
    AnimatorController::State s;
    s.name = "Play";
    s.clip.name = "Play";
    s.clip.duration = total;
    const AnimationCurve grow({{0, 0.6f, 0, 0}, {in, 1.0f, 0, 0}});
    const AnimationCurve fade({{0, 0, 0, 0}, {in, 1, 0, 0}, {duration, 1, 0, 0}, {total, 0, 0, 0}});
    s.clip.tracks = {Track("Glow", PropertyTrack::Property::ScaleX, grow), Track("Glow", PropertyTrack::Property::ScaleY, grow),
                     Track("Glow", PropertyTrack::Property::Alpha, fade)};
    c->states = {s};
    c->defaultState = "Play";
    return c;
}

// A continuous effect glows on and off while it lasts, and swells with it when it breathes: it has
// no length of its own to fade over.
std::shared_ptr<AnimatorController> AuraLooks(bool breathes) {
    constexpr float period = 1.2f;
    auto c = std::make_shared<AnimatorController>();
    AnimatorController::State s;
    s.name = "Play";
    s.clip.name = "Play";
    s.clip.duration = period;
    s.clip.loop = true;
    // First and last keys are equal, so the loop closes without a jump: 0.94 at 0, 1.06 at 0.6 and
    // 0.94 again at 1.2 seconds.
    const AnimationCurve breathe({{0, 0.94f, 0, 0}, {period * 0.5f, 1.06f, 0, 0}, {period, 0.94f, 0, 0}});
    const AnimationCurve glow({{0, 0.7f, 0, 0}, {period * 0.5f, 1.0f, 0, 0}, {period, 0.7f, 0, 0}});
    if (breathes)
        s.clip.tracks = {Track("Glow", PropertyTrack::Property::ScaleX, breathe),
                         Track("Glow", PropertyTrack::Property::ScaleY, breathe)};
    s.clip.tracks.push_back(Track("Glow", PropertyTrack::Property::Alpha, glow));
    c->states = {s};
    c->defaultState = "Play";
    return c;
}

// The beam idles until its "End" trigger, then closes and raises "End" when the closing is over.
std::shared_ptr<AnimatorController> BeamLooks(float closing) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorController::State idle;
    idle.name = "Idle";
    idle.clip.name = "Idle";
    idle.clip.duration = 1.0f;
    idle.clip.loop = true;
    AnimatorController::State closingState;
    closingState.name = "Closing";
    closingState.clip.name = "Closing";
    closingState.clip.duration = closing;
    // Placed at the clip's very end, so the beam's Clear, and with it the view's return, waits for
    // the whole closing.
    closingState.clip.events = {{closing, UI::ChainBeam::END}};
    c->states = {idle, closingState};
    c->defaultState = "Idle";
    using Condition = AnimatorController::Condition;
    // The same string serves as trigger and event: ChainBeam::End sets it, and the handler added
    // in InitIfNeed listens for it.
    c->transitions.push_back({"", "Closing", {{Condition::Kind::Trigger, UI::ChainBeam::END}}});
    // Needs no trigger, so a beam that has closed comes back to idling by itself.
    c->transitions.push_back({"Closing", "Idle", {}, true});
    return c;
}

Platform::ParticleEffect* AddSparks(SceneObject* parent, Vector2 size, const std::string& sprite) {
    auto* sparks = Place("Sparks", parent, size)->AddBehaviour<Platform::ParticleEffect>();
    if (!sprite.empty()) {
        sparks->sprite = Platform::Art::ArtLibrary::GetSprite(sprite);
        sparks->color = Platform::Color::White(); // the picture carries its own colours
    }
    // The sparks repeat for as long as the view plays; the ender built in MakeView is what stops
    // them.
    sparks->loop = true;
    sparks->playOnAwake = true;
    sparks->duration = 0.8f;
    return sparks;
}

// One view template: its own canvas takes the frame's layer; the ender stops its sparks.
template <class V>
V* MakeView(const std::string& name, SceneObject* parent, Vector2 size, const std::string& sprite,
           bool withSparks = true, const std::string& spark = {}) {
    SceneObject* o = Place(name, parent, size);
    auto* canvas = o->AddBehaviour<Platform::Canvas>();
    canvas->overrideSorting = true;
    auto* view = o->AddBehaviour<V>();
    // SetPosition and SetScale act through this reference and do nothing without it.
    view->rectTransform = o;
    // SetCanvasOrder reaches just what is listed in canvases and particles, so a new drawn part
    // with its own sorting order must be listed as well.
    view->canvases = {canvas};
    // Renaming this child would detach the tracks of GlowLooks and AuraLooks.
    auto* glow = Place("Glow", o, size)->AddBehaviour<Platform::Image>();
    glow->sprite = Platform::Art::ArtLibrary::GetSprite(sprite);
    glow->raycastTarget = false;
    if (withSparks) {
        auto* sparks = AddSparks(o, size, spark);
        view->particles = {sparks};
        auto* ender = o->AddBehaviour<VfxParticleSystemEnder>();
        ender->systemsToDisable = {sparks};
        view->vfxEnders = {ender};
    }
    return view;
}

} // namespace

UI::VfxStorage* VfxScene::Build(const Layout& layout, SceneObject* views, SceneObject* templates,
                                int screenSortingOrder) {
    // Without a views object the canvas gets a default size instead of reading through null.
    SceneObject* effects = Place("Effects", views, views ? views->Rect().sizeDelta : Vector2{});
    auto* canvas = effects->AddBehaviour<Platform::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = screenSortingOrder + layout.sortingOffset;
    auto* storage = effects->AddBehaviour<UI::VfxStorage>();
    storage->container = effects;

    // Two effects and three frame sizes give six templates, each stored separately.
    for (const Effect& effect : layout.effects)
        for (const FrameSize& frame : layout.frameSizes) {
            // An effect "glow" with the suffix "small" is stored as "glow-small".
            const std::string name = effect.name + "-" + frame.suffix;
            // An effect with no spark picture gets neither sparks nor an ender.
            auto* view = MakeView<AnimatorVfx>(name, templates, effect.size * frame.templateScale, effect.sprite,
                                               !effect.sparkSprite.empty(), effect.sparkSprite);
            view->duration = effect.duration;
            view->endingDuration = effect.endingDuration;
            view->animator = view->Owner().template AddBehaviour<Platform::Animator>();
            // A view with a duration of 0 has no timer, so it needs the looping look; GlowLooks
            // would fade it out while it still plays.
            view->animator->controller =
                effect.duration > 0 ? GlowLooks(effect.duration, effect.endingDuration) : AuraLooks(effect.breathes);
            storage->vfxes.push_back({name, view, effect.initialCount});
        }

    // The beam: a line from its origin through each target's frame, a stream along each segment.
    auto* stream = MakeView<Vfx>(layout.beamName + "-stream", templates, layout.streamSize, layout.streamSprite);
    // The duration stays 0: a stream plays until RemovePoint starts its ending, then has this long
    // to wind down.
    stream->endingDuration = layout.streamEndingDuration;
    SceneObject* beamObject = Place(layout.beamName, templates, {0, 0});
    // Both times stay 0, so no timer ends the host; StoredChainBeam calls InvokeEnd on it once the
    // beam has closed.
    auto* host = beamObject->AddBehaviour<AnimatorVfx>();
    host->rectTransform = beamObject;
    auto* line = beamObject->AddBehaviour<Platform::LineRenderer>();
    // AddPoint converts its corners into the line's own space, which this setting has to match.
    line->useWorldSpace = false;
    // The origin corner is what makes the first AddPoint a segment. Three points give four corners
    // and three streams, and End takes three of each away, leaving this corner for the next use.
    line->positions = {{0, 0}};
    line->startWidth = line->endWidth = layout.beamWidth;
    line->startColor = line->endColor = layout.beamColor;
    // Set here for good: the host lists no canvases or particles, so SetCanvasOrder on it does not
    // reach the line.
    line->sortingOrder = canvas->sortingOrder;
    host->animator = beamObject->AddBehaviour<Platform::Animator>();
    host->animator->controller = BeamLooks(layout.beamClosingDuration);
    auto* eventor = beamObject->AddBehaviour<UI::AnimatorEventor>();
    // Host and eventor share one animator, so the trigger that ChainBeam::End sets through the
    // eventor drives the controller from BeamLooks.
    eventor->animator = host->animator;
    auto* beam = beamObject->AddBehaviour<UI::ChainBeam>();
    beam->lineRenderer = line;
    beam->streamVfx = stream;
    // The pooled stream copies are created under this object and start at its position.
    beam->vfxContainer = Place("Streams", beamObject, {0, 0});
    beam->streamVfxPoolCount = layout.streamPoolCount;
    beam->animator = eventor;
    storage->vfxes.push_back({layout.beamName, host, 1});

    auto* holder = effects->AddBehaviour<VfxStorageComponent>();
    // TakeBeam reads the storage from this component, so the beam cannot be found until the entity
    // below carries it.
    holder->VfxStorage = storage;
    auto* entity = effects->AddBehaviour<OstrumEcs::EntityBehaviour>();
    entity->entityName = "VfxStorage";
    entity->autoRegisterOnEnable = true;
    entity->componentsToAdd = {holder};
    entity->componentsToInstantRemoving = entity->componentsToAdd;
    return storage;
}

VfxUIComponent* VfxScene::AddToFrame(SceneObject* frame, const std::string& suffix, int screenSortingOrder,
                                     const Layout& layout) {
    auto* vfx = frame->AddBehaviour<VfxUIComponent>();
    vfx->VfxPathSuffix = suffix;
    vfx->CanvasLayer = screenSortingOrder + layout.sortingOffset;
    vfx->DefaultVfxPosition = Place("VfxPlace", frame, {0, 0});
    // The mana of a recovery rises from a random point of the frame's middle.
    SceneObject* area = Place("RecoverArea", frame, frame->Rect().sizeDelta * 0.3f);
    // The area is 0.3 of the frame on each axis: a frame of 200 by 100 gives points within 60 by
    // 30.
    auto* random = frame->AddBehaviour<UI::RandomInRectPositionDefiner>();
    random->rect = area;
    // The key is the effect's base name, without the dash and frame suffix that Build appends.
    vfx->SpecificVfxPosition.push_back({"priest-recover", random});
    return vfx;
}

} // namespace Brevane
