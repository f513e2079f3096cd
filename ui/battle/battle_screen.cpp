/*
 * Builds the battle screen as one tree of scene objects, with the numbers, sprites and colours
 * taken from the layout. Small helpers make single pictures, texts, animator controllers and bars;
 * larger ones join them into unit frames and the pause dialog, and BattleScreen::Build puts
 * everything under one root canvas. View behaviours sit in holder components, and AddEntity
 * gathers those holders into the entity through which the battle systems reach them. Order
 * matters: the field, the frame templates and the boss bubble come before the input views, which
 * take them as arguments. Build leaves the views inactive, for the screen switch to turn on.
 */
#include "ui/battle/battle_screen.h"

#include <memory>

#include "ai/boss_components.h"
#include "ui/battle/buffs_ui_component.h"
#include "ecs/ecs.h"
#include "ecs/engine/curve_timer.h"
#include "ecs/engine/entity_behaviour.h"
#include "ecs/engine/scriptable_map.h"
#include "ui/battle/battle_essentials.h"
#include "ui/battle/battle_boss_info_opener.h"
#include "platform/art/art_library.h"
#include "ui/battle/battle_field_ui.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/cast_ui.h"
#include "ui/battle/health_ui.h"
#include "ui/battle/mana_ui.h"
#include "ui/battle/main_target_controller.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/unit_frame_view_components.h"
#include "ui/battle/unit_frame_views.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/screen_entity.h"
#include "ui/text/dialog_scene_components.h"
#include "ui/text/string_id_image.h"
#include "ui/text/text_state_view.h"
#include "ui/battle/vfx_components.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/screens/canvas_order_switcher.h"
#include "ui/text/pause_dialog.h"

namespace Brevane {

using Platform::AnimatorController;
using Platform::Image;
using Platform::PropertyTrack;
using Platform::SceneObject;
using Platform::Text;
using Platform::Vector2;
using Layout = BattleScreen::Layout;

namespace {

Platform::SpritePtr Art(const std::string& id) { return Platform::Art::ArtLibrary::GetSprite(id); }

// The position is an anchored one, so it counts from the parent's anchor and not from the screen.
// A child placed at {0, 0} with its parent's size therefore covers the parent, which is how the
// backs and fills are laid.
SceneObject* Place(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->Rect().anchoredPosition = position;
    o->Rect().sizeDelta = size;
    return o;
}

// Pictures are decoration by default and let presses through. The callers that want presses, such
// as the hexes, the pause panel's back and the boss's info area, turn raycastTarget on again
// afterwards. Pass filled for a picture that shows a share through its fill amount.
Image* AddImage(const std::string& name, SceneObject* parent, const std::string& sprite, Vector2 position, Vector2 size,
                bool filled = false) {
    auto* image = Place(name, parent, position, size)->AddBehaviour<Image>();
    image->sprite = Art(sprite);
    image->raycastTarget = false;
    if (filled) image->type = Image::Type::Filled;
    return image;
}

// Makes a one-line, centred label that takes no presses. Wrapping is off, so a text longer than
// its box runs past it; the speech bubble turns wrapping back on and sets its own colour.
Text* AddText(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size, float fontSize,
              const Layout& layout) {
    auto* text = Place(name, parent, position, size)->AddBehaviour<Text>();
    text->fontSize = fontSize;
    text->alignment = Text::Alignment::Center;
    text->wordWrapping = false;
    text->color = layout.textColor;
    text->raycastTarget = false;
    return text;
}

// The object's entity, made of the given behaviours; frames register when they are placed.
OstrumEcs::EntityBehaviour* AddEntity(SceneObject* o, const std::string& name,
                                      std::vector<Platform::Ref<Platform::Behaviour>> components, bool autoRegister) {
    auto* entity = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
    entity->entityName = name;
    entity->autoRegisterOnEnable = autoRegister;
    entity->componentsToAdd = std::move(components);
    // Copied from the field and not from the parameter, which the move on the line before has
    // emptied. Swapping the two lines would leave one of the lists without components.
    entity->componentsToInstantRemoving = entity->componentsToAdd;
    return entity;
}

// A flat curve: the alpha has the same value over the whole clip, so a look built from it holds
// steady instead of fading.
PropertyTrack Alpha(const std::string& path, float value) {
    return {path, PropertyTrack::Property::Alpha, Platform::AnimationCurve::Constant(0, 1, value)};
}

// The hex's three looks: a living unit (its hex, bars and badge), an empty hex (only the empty
// hex picture) and a dead unit (the dark hex, the badge). "Appear" picks the look by the flags.
std::shared_ptr<AnimatorController> HexLooks() {
    auto c = std::make_shared<AnimatorController>();
    // These paths, like the ones in the tracks below, are the child names given in
    // BuildFrameTemplate and AddHealthBar, counted from the frame. Renaming a child there means
    // renaming it here too, or its track no longer finds it.
    const std::vector<std::string> bars{"Bar/Back", "Bar/Shield", "Bar/PotentialHeal", "Bar/Damage", "Bar/Health"};
    // The four numbers are the alpha of the living hex, the empty hex, the dead hex and the name.
    // The other tracks are derived from them, so a new look needs just one more call.
    auto look = [&](const std::string& name, float living, float empty, float dead, float content) {
        AnimatorController::State s;
        s.name = name;
        s.clip.name = name;
        s.clip.duration = 0.15f;
        // A dead unit's portrait stays, faded; an empty hex shows neither portrait nor badge.
        const float badge = content > 0 ? 1.0f : 0.0f;
        // For "Dead" (0, 0, 1, 1) the portrait gets 1 * 0.45 = 0.45 and the badge scale 1; for
        // "Living" the portrait gets 1; for "Empty" and "Hidden" it gets 0 * 0.45 = 0 and the
        // badge scale 0. The badge is scaled and not faded because its own animator already drives
        // the alpha of its two pictures.
        s.clip.tracks = {Alpha("Hex", living), Alpha("EmptyHex", empty), Alpha("DeadHex", dead),
                         Alpha("Name", content), Alpha("Portrait", living > 0 ? 1.0f : dead * 0.45f),
                         {"ClassBadge", PropertyTrack::Property::ScaleX, Platform::AnimationCurve::Constant(0, 1, badge)},
                         {"ClassBadge", PropertyTrack::Property::ScaleY, Platform::AnimationCurve::Constant(0, 1, badge)}};
        for (const auto& bar : bars) s.clip.tracks.push_back(Alpha(bar, living));
        c->states.push_back(std::move(s));
    };
    look("Hidden", 0, 0, 0, 0);
    look("Living", 1, 0, 0, 1);
    look("Empty", 0, 1, 0, 0);
    look("Dead", 0, 0, 1, 1);
    // Nothing of the hex is drawn until the first "Appear".
    c->defaultState = "Hidden";
    using Condition = AnimatorController::Condition;
    const Condition appear{Condition::Kind::Trigger, "Appear"};
    // The three condition sets exclude each other, so one trigger leads to one look. "Empty" is
    // tested first in effect: with both flags true the hex turns empty, not dead. Both flags must
    // hold their values by the time the trigger fires.
    c->transitions.push_back({"", "Empty", {appear, {Condition::Kind::IfTrue, "Empty"}}});
    c->transitions.push_back({"", "Dead", {appear, {Condition::Kind::IfFalse, "Empty"}, {Condition::Kind::IfTrue, "Dead"}}});
    c->transitions.push_back({"", "Living", {appear, {Condition::Kind::IfFalse, "Empty"}, {Condition::Kind::IfFalse, "Dead"}}});
    return c;
}

// A two-state look driven by triggers: hidden, and shown through alpha on the given paths.
std::shared_ptr<AnimatorController> ShowHide(const std::vector<std::string>& paths, float duration,
                                             const std::string& showTrigger, const std::string& hideTrigger,
                                             const std::string& shownEvent = {}) {
    auto c = std::make_shared<AnimatorController>();
    // The first pass makes "Hidden", whose alpha runs from 1 to 0, and the second "Shown", from 0
    // to 1. The start is 1 - to, so both fades take the same time and mirror each other.
    for (float to : {0.0f, 1.0f}) {
        AnimatorController::State s;
        s.name = to > 0 ? "Shown" : "Hidden";
        s.clip.name = s.name;
        s.clip.duration = duration;
        for (const auto& path : paths)
            s.clip.tracks.push_back(
                {path, PropertyTrack::Property::Alpha, Platform::AnimationCurve::Linear(0, 1 - to, duration, to)});
        // The event sits at the very end of the clip, when the alpha has reached 1. With a
        // duration of 0.2 it fires at 0.2 seconds, and with no event name the clip carries none.
        if (to > 0 && !shownEvent.empty()) s.clip.events.push_back({duration, shownEvent});
        c->states.push_back(std::move(s));
    }
    c->defaultState = "Hidden";
    using Condition = AnimatorController::Condition;
    c->transitions.push_back({"", "Shown", {{Condition::Kind::Trigger, showTrigger}}});
    c->transitions.push_back({"", "Hidden", {{Condition::Kind::Trigger, hideTrigger}}});
    return c;
}

// The four stacked bands of a health bar, back to front, and the bar view that fills them.
HealthFillBarUI* AddHealthBar(SceneObject* frame, Vector2 position, Vector2 size, const Layout& layout,
                              BattleUIUnit* unit) {
    // The object must be called "Bar", since HexLooks fades its children by paths such as
    // "Bar/Health".
    SceneObject* bar = Place("Bar", frame, position, size);
    AddImage("Back", bar, layout.barBackSprite, {0, 0}, size);
    auto* view = bar->AddBehaviour<HealthFillBarUI>();
    // The bands have the same place and size and differ only in how far they are filled, so the
    // order of creation decides what is seen. With health filled to 0.6 and damage to 0.8, the
    // damage band shows between 0.6 and 0.8 and is covered below that. Changing the order would
    // let a longer band hide a shorter one.
    view->shieldHex = AddImage("Shield", bar, layout.allyShieldSprite, {0, 0}, size, true);
    view->potentialHealHex = AddImage("PotentialHeal", bar, layout.potentialHealSprite, {0, 0}, size, true);
    view->damageHex = AddImage("Damage", bar, layout.allyDamageSprite, {0, 0}, size, true);
    view->healthHex = AddImage("Health", bar, layout.allyHealthSprite, {0, 0}, size, true);
    auto* curve = bar->AddBehaviour<Pellwick::CurveTimer>();
    curve->curve = layout.damageCurve;
    view->damageCurve = curve;
    view->damageAnimationDuration = layout.damageAnimationDuration;
    // The unit gets the same three images that the bar view fills, next to its own set of ally,
    // enemy and summon sprites. The potential heal and the back are not handed over.
    unit->healthBar = view->healthHex;
    unit->damageBar = view->damageHex;
    unit->shieldBar = view->shieldHex;
    return view;
}

// The slider only counts; its filling is what the player sees of a cast's progress. It is drawn in
// the frame's update after the share moved and rests in between: the slider wakes it.
class SliderFill : public Platform::BehaviourOf<SliderFill> {
public:
    // Both references are set by AddCastBar right after the behaviour is added.
    Platform::Ref<Platform::Slider> slider;
    Platform::Ref<Image> fill;

    // Copies the slider's share into the fill, makes sure the slider will wake it at the next
    // change, then sleeps. While the slider or the fill is missing it returns before Sleep, so it
    // goes on trying in later updates.
    void Update() override {
        auto* s = slider.Get();
        auto* f = fill.Get();
        if (!s || !f) return;
        f->SetFillAmount(s->NormalizedValue());
        // Asks for the wake-up once for a given slider and not in every update, which would pile
        // up callbacks. If the slider reference is changed to another one, the comparison fails
        // and the new slider is asked as well.
        if (!(*followed_ == slider)) {
            // The callback holds a reference and not the bare pointer, and tests it before use,
            // because the slider may call back when this behaviour is already gone.
            Platform::Ref<SliderFill> self(this);
            s->FollowShare([self] {
                if (SliderFill* me = self.Get()) me->Wake();
            });
            *followed_ = slider;
        }
        Sleep();
    }

private:
    // The slider it asked to be woken by; a copy asks its own again.
    Platform::RuntimeState<Platform::Ref<Platform::Slider>> followed_;
};

// The view sits on "Cast" while the things to see sit on its child "Shown". Toggling the child
// hides the bar but keeps the view's own object active.
CastSliderUI* AddCastBar(SceneObject* parent, Vector2 position, Vector2 size, const Layout& layout) {
    SceneObject* cast = Place("Cast", parent, position, size);
    auto* view = cast->AddBehaviour<CastSliderUI>();
    SceneObject* shown = Place("Shown", cast, {0, 0}, size);
    AddImage("Back", shown, layout.castBackSprite, {0, 0}, size);
    SceneObject* sliderObject = Place("Slider", shown, {0, 0}, size);
    auto* slider = sliderObject->AddBehaviour<Platform::Slider>();
    // The slider only displays progress; the player must not be able to drag it.
    slider->interactable = false;
    auto* look = sliderObject->AddBehaviour<SliderFill>();
    look->slider = slider;
    look->fill = AddImage("Fill", sliderObject, layout.castFillSprite, {0, 0}, size, true);
    view->slider = slider;
    // The label is offset by one bar height and scales with it: for a bar 10 high the text box is
    // 20 high, shifted by 10, with a font size of 12.
    view->nameText = AddText("Name", shown, {0, size.y}, {size.x, size.y * 2}, size.y * 1.2f, layout);
    view->objectToToggle = shown;
    // Hidden from the start, as no cast is running when the screen is built. The view has the
    // object in objectToToggle to bring it back.
    shown->SetActive(false);
    return view;
}

// The pictures a frame shows: class badges alive and dead by class, portraits by sprite id.
struct FramePictures {
    std::shared_ptr<const ScriptableObjects::ClassImageMap> classBadges;
    std::shared_ptr<const ScriptableObjects::ClassImageMap> deadClassBadges;
    std::shared_ptr<const ScriptableObjects::ScriptableImageMap> portraits;
};

// Looks the sprites up once, while building, so later changes of class need no art lookup. The
// fallback is stored beside the pairs and needs no class of its own.
std::shared_ptr<const ScriptableObjects::ClassImageMap> ClassBadges(
    const std::vector<std::pair<UnitClass, std::string>>& badges, const std::string& fallback) {
    auto map = std::make_shared<ScriptableObjects::ClassImageMap>();
    for (const auto& [unitClass, sprite] : badges) map->collection.push_back({unitClass, Art(sprite)});
    map->fallback = Art(fallback);
    return map;
}

// Build calls this once and gives the result to both frame templates, which then share the same
// maps through the shared pointers. A change to a map would show in both sizes, which is why they
// are held as const.
FramePictures MakeFramePictures(const Layout& layout) {
    auto portraits = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    for (const auto& id : layout.unitPortraits) portraits->collection.push_back({id, Art(id)});
    portraits->fallback = Art(layout.unknownPortrait);
    return {ClassBadges(layout.classBadges, layout.classBadgeSprite),
            ClassBadges(layout.deadClassBadges, layout.deadClassBadgeSprite), std::move(portraits)};
}

// A buff display's pictures: the screen's shipped buff pictures unless its own layout names some.
std::shared_ptr<const ScriptableObjects::ScriptableImageMap> BuffPictures(BuffIconsLayout buffs, const Layout& layout) {
    // The buffs layout is taken by value, so filling in the list here leaves the caller's layout
    // as it was. An empty list means "use the screen's pictures"; a list with even one entry
    // replaces them completely.
    if (buffs.buffSprites.empty()) buffs.buffSprites = layout.buffPictures;
    return MakeBuffImages(buffs);
}

// Makes one complete unit frame to serve as a template; Build calls it for the normal and the
// small size with different measures and the same code. The names of the children are part of the
// contract with HexLooks. Later children are drawn over earlier ones, so the order of the blocks
// is also the order of the layers.
BattleUIUnit* BuildFrameTemplate(const std::string& name, const Layout::Frame& f, const BuffIconsLayout& buffs,
                                 const Layout& layout, const FramePictures& pictures, SceneObject* parent,
                                 const std::string& vfxSuffix) {
    SceneObject* o = Place(name, parent, {0, 0}, f.hexSize);
    auto* unit = o->AddBehaviour<BattleUIUnit>();
    unit->size = f.hexSize;
    unit->allyHealth = Art(layout.allyHealthSprite);
    unit->allyDamage = Art(layout.allyDamageSprite);
    unit->allyShield = Art(layout.allyShieldSprite);
    unit->enemyHealth = Art(layout.enemyHealthSprite);
    unit->summonHealth = Art(layout.summonHealthSprite);
    unit->summonDamage = Art(layout.summonDamageSprite);
    unit->summonShield = Art(layout.summonShieldSprite);

    for (const auto& [child, sprite] : {std::pair{"Hex", layout.hexSprite}, std::pair{"EmptyHex", layout.emptyHexSprite},
                                        std::pair{"DeadHex", layout.deadHexSprite}}) {
        Image* hexImage = AddImage(child, o, sprite, {0, 0}, f.hexImageSize);
        hexImage->raycastTarget = true;
        // The hex pictures are rectangles with see-through corners. Pixels with an alpha under 0.5
        // do not count as hit, so a press on a corner can reach the neighbouring frame that it
        // overlaps, while one inside the hex is taken here.
        hexImage->alphaHitTestMinimumThreshold = 0.5f;
    }
    auto* hex = o->AddBehaviour<HexUI>();
    auto* animator = o->AddBehaviour<Platform::Animator>();
    animator->controller = HexLooks();
    hex->animator = animator;
    auto* hexHolder = o->AddBehaviour<HexUIComponent>();
    hexHolder->HexUI = hex;

    auto* health = o->AddBehaviour<HealthUIComponent>();
    // The holder keeps a list of health views: the bar goes in first and the number is added
    // further down, so one holder serves both.
    health->HealthUIs.emplace_back(AddHealthBar(o, f.barPosition, f.barSize, layout, unit));
    // The health number is drawn on the canvas above every frame.
    SceneObject* healthText = Place("HealthText", o, f.healthTextPosition, {f.barSize.x, f.barSize.y * 1.5f});
    auto* textView = healthText->AddBehaviour<TextHealthUI>();
    textView->healthText = healthText->AddBehaviour<Text>();
    textView->healthText->fontSize = f.healthTextFontSize;
    textView->healthText->alignment = Text::Alignment::Center;
    textView->healthText->color = layout.textColor;
    textView->healthText->raycastTarget = false;
    health->HealthUIs.emplace_back(textView);
    // HexLooks has no track for the number, and a path from the frame would not fit an object
    // drawn on another canvas. The unit and the hex therefore each get a direct reference to it.
    unit->healthText = healthText;
    hex->healthNumber = healthText;

    auto* nameHolder = o->AddBehaviour<NameUIComponent>();
    SceneObject* nameObject = Place("Name", o, f.namePosition, f.nameSize);
    // The name reads over the frame's own pictures, its buff icons too: it draws on the layer of
    // the health numbers.
    auto* nameCanvas = nameObject->AddBehaviour<Platform::Canvas>();
    nameCanvas->overrideSorting = true;
    nameCanvas->sortingOrder = layout.sortingOrder + 1;
    auto* nameText = nameObject->AddBehaviour<Text>();
    nameText->fontSize = f.nameFontSize;
    nameText->alignment = Text::Alignment::Center;
    nameText->wordWrapping = false;
    nameText->color = layout.textColor;
    nameText->raycastTarget = false;
    // NameUI does not write to the text itself but goes through this TextState. It gets no
    // translation key here, unlike the fixed labels of the pause dialog, because the name depends
    // on the unit.
    auto* nameState = nameObject->AddBehaviour<MultiLanguage::TextState>();
    nameState->textMesh = nameText;
    nameHolder->NameUI = nameObject->AddBehaviour<NameUI>();
    nameHolder->NameUI->nameText = nameState;

    // The unit's portrait, under the class badge.
    auto* portraitHolder = o->AddBehaviour<SpriteUIComponent>();
    // Must be made before "ClassBadge", or the portrait would cover the badge. It shows the
    // unknown portrait until an id is set on the StringIdImage, which looks it up in the shared
    // map.
    Image* portraitImage = AddImage("Portrait", o, layout.unknownPortrait, f.portraitPosition, f.portraitSize);
    auto* portrait = portraitImage->Owner().AddBehaviour<StringIdImage>();
    portrait->image = portraitImage;
    portrait->sprites = pictures.portraits;
    portraitHolder->SpriteUI = portraitImage->Owner().AddBehaviour<SpriteUI>();
    portraitHolder->SpriteUI->image = portrait;

    auto* classHolder = o->AddBehaviour<UnitClassUIComponent>();
    // The badge holds the living and the dead picture on top of each other, and its own animator
    // shows one of them. HexLooks scales this parent object, so the two animators never write the
    // same property.
    SceneObject* badge = Place("ClassBadge", o, f.classBadgePosition, f.classBadgeSize);
    auto* classView = badge->AddBehaviour<UnitClassUI>();
    classView->classImage = AddImage("Class", badge, layout.classBadgeSprite, {0, 0}, f.classBadgeSize);
    classView->deadClassImage = AddImage("DeadClass", badge, layout.deadClassBadgeSprite, {0, 0}, f.classBadgeSize);
    classView->deadImage = classView->deadClassImage;
    classView->totallyDeadSprite = Art(layout.totallyDeadSprite);
    classView->classImages = pictures.classBadges;
    classView->deadClassImages = pictures.deadClassBadges;
    classView->animator = badge->AddBehaviour<Platform::Animator>();
    // Built in place and called at once, as nothing else uses this controller. Its "Dead" flag
    // belongs to the badge's animator and is separate from the flag of the same name on the hex's
    // animator, so both have to be set.
    classView->animator->controller = [] {
        auto c = std::make_shared<AnimatorController>();
        auto state = [](const std::string& name, float alive) {
            AnimatorController::State s;
            s.name = name;
            s.clip.name = name;
            s.clip.duration = 0.2f;
            s.clip.tracks = {Alpha("Class", alive), Alpha("DeadClass", 1 - alive)};
            return s;
        };
        c->states = {state("Alive", 1), state("Dead", 0)};
        c->defaultState = "Alive";
        using Condition = AnimatorController::Condition;
        // No trigger is needed here: the badge follows the flag in both directions. When "Dead"
        // turns true, "Class" goes to alpha 0 and "DeadClass" to 1; when it turns false, the
        // values swap back.
        c->transitions.push_back({"Alive", "Dead", {{Condition::Kind::IfTrue, "Dead"}}});
        c->transitions.push_back({"Dead", "Alive", {{Condition::Kind::IfFalse, "Dead"}}});
        return c;
    }();
    classHolder->UnitClassUI = classView;

    auto* castHolder = o->AddBehaviour<CastUIComponent>();
    castHolder->CastUI = AddCastBar(o, f.castPosition, f.castSize, layout);
    auto* ui = o->AddBehaviour<UIComponent>();
    auto* buffsHolder = o->AddBehaviour<BuffsUIComponent>();
    buffsHolder->BuffsUI = BuildHexBuffsUI(o, buffs, BuffPictures(buffs, layout));

    auto* marker = o->AddBehaviour<UIGroupLinkMarkerComponent>();
    auto* position = o->AddBehaviour<UnitUIPositionComponent>();
    auto* link = o->AddBehaviour<EntityLinkComponent>();
    auto* frameHolder = o->AddBehaviour<BattleUIUnitComponent>();
    frameHolder->BattleUIUnit = unit;
    unit->position = position;
    auto* vfx = VfxScene::AddToFrame(o, vfxSuffix, layout.sortingOrder, layout.effects);
    // A holder becomes part of the unit's entity by being in this list; adding the behaviour to
    // the object alone is not enough. A new holder must be entered here too. The last argument is
    // false because a template is no unit in the battle.
    unit->entity = AddEntity(o, "UnitFrame",
                             {marker, position, link, frameHolder, hexHolder, health, nameHolder, portraitHolder,
                              classHolder, ui, castHolder, buffsHolder, vfx},
                             false);
    return unit;
}

// Makes one picture object for each listed boss id and one more as the fallback. They lie under
// the inactive templates, so they are not drawn there; the map refers to them for BossImageUI to
// use.
std::shared_ptr<ScriptableObjects::StringSceneObjectMap> BossPictures(const Layout& layout, SceneObject* templates) {
    auto map = std::make_shared<ScriptableObjects::StringSceneObjectMap>();
    auto picture = [&](const std::string& sprite) {
        return Platform::Ref<SceneObject>(AddImage(sprite, templates, sprite, {0, 0}, layout.bossPictureSize)->GetSceneObject());
    };
    for (const auto& [id, sprite] : layout.bossPictures) map->collection.push_back({id, picture(sprite)});
    map->fallback = picture(layout.bossFallbackPicture);
    return map;
}

// A button of the pause dialog: its picture and its label, on the dialog's panel.
void DressPauseChoice(Platform::Button* button, SceneObject* panel, Vector2 position, const std::string& sprite,
                      const std::string& key, const Layout& layout) {
    // A dialog without this button is allowed: the panel then simply lacks that choice.
    if (!button) return;
    SceneObject* o = button->GetSceneObject();
    // The parent is changed before the position is set, because an anchored position only makes
    // sense relative to the parent that it will have.
    o->SetParent(panel);
    o->Rect().anchoredPosition = position;
    o->Rect().sizeDelta = layout.pauseChoiceSize;
    // Added directly and not with AddImage, which would make a separate child object and switch
    // off its raycastTarget. The button needs a picture on its own object that takes presses.
    auto* image = o->AddBehaviour<Image>();
    image->sprite = Art(sprite);
    o->SetLayer(static_cast<int>(Layers::TapEventorBlocker));
    Text* label = AddText("Label", o, {0, 0}, layout.pauseChoiceSize, layout.pauseChoiceFontSize, layout);
    auto* state = label->Owner().AddBehaviour<MultiLanguage::TextState>();
    state->textMesh = label;
    state->translationKey = key;
    // The label has a fixed key and no one sets it later, so it fills itself with the translation
    // at the start.
    state->isAutofillableOnStart = true;
}

// The pause dialog's visible part, moved onto this screen over everything of the battle: the
// dimmed background (its button resumes), the panel with the title, resume and forfeit.
SceneObject* DressPauseDialog(const Layout& layout, PauseDialog& dialog, SceneObject* screenRoot) {
    SceneObject* shown = dialog.objectToToggle.Get();
    // Without a visible part there is nothing to dress. Build then keeps a null pauseDialog, so
    // users of the result must expect that.
    if (!shown) return nullptr;
    shown->SetParent(screenRoot);
    shown->Rect().anchoredPosition = {0, 0};
    shown->Rect().sizeDelta = layout.referenceResolution;
    // The dialog gets a canvas of its own to rise above the battle's layers. A nested canvas also
    // needs its own raycaster, added below, or the dialog's buttons would get no presses.
    auto* canvas = shown->AddBehaviour<Platform::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = layout.sortingOrder + static_cast<int>(CanvasOrder::BATTLE_PAUSE);
    shown->AddBehaviour<Platform::GraphicRaycaster>();

    if (auto* background = dialog.bgButton.Get()) {
        SceneObject* o = background->GetSceneObject();
        // Moved to the front of the children so that it is drawn first and lies behind the panel,
        // which is created after it. Otherwise the dimming would cover the choices and take their
        // presses.
        o->SetAsFirstSibling();
        o->Rect().anchoredPosition = {0, 0};
        o->Rect().sizeDelta = layout.referenceResolution;
        auto* image = o->AddBehaviour<Image>();
        image->sprite = Art(layout.pauseBackgroundSprite);
        image->color = layout.pauseBackgroundColor;
        o->SetLayer(static_cast<int>(Layers::TapEventorBlocker));
    }
    SceneObject* panel = Place("Panel", shown, {0, 0}, layout.pausePanelSize);
    // A press on the panel between the buttons is not one on the background.
    Image* panelBack = AddImage("Back", panel, layout.pausePanelSprite, {0, 0}, layout.pausePanelSize);
    panelBack->raycastTarget = true;
    panelBack->Owner().SetLayer(static_cast<int>(Layers::TapEventorBlocker));
    Text* title = AddText("Title", panel, layout.pauseTitlePosition, layout.pauseTitleSize, layout.pauseTitleFontSize,
                          layout);
    auto* titleState = title->Owner().AddBehaviour<MultiLanguage::TextState>();
    titleState->textMesh = title;
    titleState->translationKey = layout.pauseTitleKey;
    titleState->isAutofillableOnStart = true;
    DressPauseChoice(dialog.resumeButton.Get(), panel, layout.resumePosition, layout.resumeSprite, layout.resumeKey,
                     layout);
    DressPauseChoice(dialog.forfeitButton.Get(), panel, layout.forfeitPosition, layout.forfeitSprite,
                     layout.forfeitKey, layout);
    return shown;
}

} // namespace

// Works with and without a pause dialog. With one, the dialog's pause button and visible part are
// taken out of their old places and hung into this screen; with null the screen gets a plain
// picture in the button's place and no dialog. The returned Objects gives the caller the parts
// that it has to reach later.
BattleScreen::Objects BattleScreen::Build(const Layout& layout, PauseDialog* pauseDialog, SceneObject* parent) {
    Objects out;
    out.root = SceneObject::Create("BattleScreen", parent);
    auto* canvas = out.root->AddBehaviour<Platform::Canvas>();
    canvas->sortingOrder = layout.sortingOrder;
    out.root->AddBehaviour<Platform::CanvasScaler>()->referenceResolution = layout.referenceResolution;
    out.root->AddBehaviour<Platform::GraphicRaycaster>();
    auto* canvasHolder = out.root->AddBehaviour<CanvasComponent>();
    canvasHolder->Canvas = canvas;
    AddEntity(out.root, "BattleCanvas", {canvasHolder}, true);
    // Created early but filled at the end, when the screen's entity exists.
    auto* entities = out.root->AddBehaviour<SceneEntities>();

    // What belongs to the battle's display hangs under "Views", so one switch hides it. The root
    // itself stays active and carries the screen component and the pause toggler; the pause dialog
    // is also hung on the root, not on the views.
    out.views = Place("Views", out.root, {0, 0}, layout.referenceResolution);
    SceneObject* templates = Place("Templates", out.root, {0, 0}, {0, 0});
    // Switched off before anything is put in, so the templates are neither drawn nor pressed. They
    // have to stay in the tree, because the field and the boss pictures refer to them.
    templates->SetActive(false);

    // The field view: frames under the centre, their health numbers on a canvas above them.
    SceneObject* fieldObject = Place("Field", out.views, {0, 0}, layout.referenceResolution);
    out.field = fieldObject->AddBehaviour<BattleFieldUI>();
    out.field->columnsCountForBigField = layout.columnsCountForBigField;
    out.field->centerPoint = Place("Center", fieldObject, layout.fieldCenter, {0, 0});
    SceneObject* healthTexts = Place("HealthTexts", fieldObject, {0, 0}, layout.referenceResolution);
    auto* healthCanvas = healthTexts->AddBehaviour<Platform::Canvas>();
    healthCanvas->overrideSorting = true;
    // One step above the field's pictures, the same step as the names in the frames, so that
    // neighbouring frames cannot cover a number.
    healthCanvas->sortingOrder = layout.sortingOrder + 1;
    out.field->unitHealthCanvas = healthTexts;
    const auto& sizes = layout.effects.frameSizes;
    const FramePictures pictures = MakeFramePictures(layout);
    // The normal frame takes the suffix of the first effect size and the small one that of the
    // last. With a single size both get the same suffix, and with none both get an empty string,
    // which avoids calling front or back on an empty list.
    out.normalFrame = BuildFrameTemplate("UnitFrame", layout.normalFrame, layout.frameBuffs, layout, pictures, templates,
                                         sizes.empty() ? std::string() : sizes.front().suffix);
    out.smallFrame = BuildFrameTemplate("SmallUnitFrame", layout.smallFrame, layout.smallFrameBuffs, layout, pictures,
                                        templates, sizes.empty() ? std::string() : sizes.back().suffix);
    out.field->normalTemplate = out.normalFrame;
    out.field->smallTemplate = out.smallFrame;
    auto* fieldHolder = fieldObject->AddBehaviour<BattleFieldUIComponent>();
    fieldHolder->BattleFieldUI = out.field;
    AddEntity(fieldObject, "BattleFieldUI", {fieldHolder}, true);
    out.effects = VfxScene::Build(layout.effects, out.views, templates, layout.sortingOrder);

    // The boss panel joins the active boss; its bubble speaks the boss's phrases.
    out.bossPanel = Place("BossPanel", out.views, layout.bossPanelPosition, layout.bossPanelSize);
    AddImage("Back", out.bossPanel, layout.bossPanelSprite, {0, 0}, layout.bossPanelSize);
    SceneObject* picturePlace = Place("Picture", out.bossPanel, layout.bossPicturePosition, layout.bossPictureSize);
    out.bossImage = out.bossPanel->AddBehaviour<BossImageUI>();
    out.bossImage->position = picturePlace;
    out.bossImage->bossImages = BossPictures(layout, templates);
    auto* bossImageHolder = out.bossPanel->AddBehaviour<BossImageUIComponent>();
    bossImageHolder->BossImageUI = out.bossImage;
    SceneObject* bossBar = Place("Bar", out.bossPanel, layout.bossBarPosition, layout.bossBarSize);
    AddImage("Back", bossBar, layout.bossBarBackSprite, {0, 0}, layout.bossBarSize);
    out.bossBar = bossBar->AddBehaviour<BossHealthBarUI>();
    out.bossBar->healthBar = AddImage("Health", bossBar, layout.bossBarSprite, {0, 0}, layout.bossBarSize, true);
    out.bossBar->healthText = AddText("Text", bossBar, {0, 0}, layout.bossBarSize, layout.bossBarFontSize, layout);
    auto* bossHealth = out.bossPanel->AddBehaviour<HealthUIComponent>();
    // The boss bar goes into the same kind of holder as the bars of the unit frames, so health
    // reaches both in the same way.
    bossHealth->HealthUIs.emplace_back(out.bossBar);
    SceneObject* bossName = Place("Name", out.bossPanel, layout.bossNamePosition, layout.bossNameSize);
    auto* bossNameText = bossName->AddBehaviour<Text>();
    bossNameText->fontSize = layout.bossNameFontSize;
    bossNameText->alignment = Text::Alignment::Center;
    bossNameText->color = layout.textColor;
    bossNameText->raycastTarget = false;
    auto* bossNameState = bossName->AddBehaviour<MultiLanguage::TextState>();
    bossNameState->textMesh = bossNameText;
    auto* bossNameHolder = out.bossPanel->AddBehaviour<NameUIComponent>();
    bossNameHolder->NameUI = bossName->AddBehaviour<NameUI>();
    bossNameHolder->NameUI->nameText = bossNameState;
    auto* bossCastHolder = out.bossPanel->AddBehaviour<CastUIComponent>();
    bossCastHolder->CastUI = AddCastBar(out.bossPanel, layout.bossCastPosition, layout.bossCastSize, layout);
    auto* bossMarker = out.bossPanel->AddBehaviour<UIGroupLinkMarkerComponent>();
    auto* bossBehaviour = out.bossPanel->AddBehaviour<BossBehaviourComponent>();
    auto* bossUI = out.bossPanel->AddBehaviour<UIComponent>();
    auto* bossBuffs = out.bossPanel->AddBehaviour<BuffsUIComponent>();
    bossBuffs->BuffsUI = BuildHexBuffsUI(out.bossPanel, layout.bossBuffs, BuffPictures(layout.bossBuffs, layout));
    // The entity is kept in a variable because the info opener below needs it to know which panel
    // it belongs to. Unlike the unit frames, the panel registers itself, as there is just one and
    // it is not copied.
    auto* bossEntity = AddEntity(
        out.bossPanel, "BossPanel",
        {bossMarker, bossBehaviour, bossImageHolder, bossHealth, bossNameHolder, bossCastHolder, bossUI, bossBuffs}, true);
    // A press on the boss's picture asks for the boss's information dialog; the press goes no
    // further than the button.
    SceneObject* infoButton = Place("InfoButton", out.bossPanel, layout.bossPicturePosition, layout.bossPictureSize);
    Image* infoArea = AddImage("Area", infoButton, layout.bossInfoAreaSprite, {0, 0}, layout.bossPictureSize);
    // The area is invisible but still takes presses: only its colour has alpha 0, and no alpha
    // threshold is set on it as there is on the hexes. The badge drawn over it is made by AddImage
    // and so lets presses through to the area.
    infoArea->color = {1, 1, 1, 0};
    infoArea->raycastTarget = true;
    infoArea->Owner().SetLayer(static_cast<int>(Layers::TapEventorBlocker));
    AddImage("Badge", infoButton, layout.bossInfoBadgeSprite, layout.bossInfoBadgePosition, layout.bossInfoBadgeSize);
    out.bossInfoOpener = infoButton->AddBehaviour<BattleBossInfoOpener>();
    out.bossInfoOpener->uiEntity = bossEntity;
    // The button sits on the area's object, the one that receives the press, and not on its parent
    // with the opener.
    out.bossInfoOpener->button = infoArea->Owner().AddBehaviour<Platform::Button>();
    out.bossQueue = BuildBossQueueBar(out.views, layout.bossQueue);

    // The bubble is a dialog box: drawn over the panel and the field.
    SceneObject* bubble = Place("SpeechBubble", out.bossPanel, layout.bossBubblePosition, layout.bossBubbleSize);
    auto* bubbleCanvas = bubble->AddBehaviour<Platform::Canvas>();
    bubbleCanvas->overrideSorting = true;
    bubbleCanvas->sortingOrder = layout.sortingOrder + static_cast<int>(CanvasOrder::DIALOG);
    AddImage("Back", bubble, layout.bubbleSprite, {0, 0}, layout.bossBubbleSize);
    Text* bubbleText = AddText("Text", bubble, {0, 0}, layout.bossBubbleSize, layout.bubbleFontSize, layout);
    // The bubble holds whole phrases, so it needs wrapping, and it has a dark text colour of its
    // own in place of the layout's.
    bubbleText->wordWrapping = true;
    bubbleText->color = {0.1f, 0.11f, 0.14f, 1.0f};
    auto* typing = bubble->AddBehaviour<UI::AnimatedText>();
    typing->text = bubbleText;
    typing->timePerSymbol = layout.bubbleTimePerSymbol;
    out.bossBubble = bubble->AddBehaviour<UI::DialogController>();
    out.bossBubble->animatedText = typing;
    out.bossBubble->animator = bubble->AddBehaviour<Platform::Animator>();
    // The back and the text fade in together over 0.2 seconds, and the event at the end tells that
    // the bubble is fully visible, so that typing need not begin on a half-faded bubble. The
    // trigger names come from DialogController, which keeps the two sides in step.
    out.bossBubble->animator->controller =
        ShowHide({"Back", "Text"}, 0.2f, UI::DialogController::SHOW, UI::DialogController::HIDE, "ReadyToShowText");
    auto* bubbleHolder = bubble->AddBehaviour<DialogControllerComponent>();
    bubbleHolder->DialogController = out.bossBubble;
    // The bubble is an entity apart from the boss panel, so it needs its own boss component; the
    // panel's instance is already part of the panel's entity.
    auto* bubbleBoss = bubble->AddBehaviour<BossBehaviourComponent>();
    AddEntity(bubble, "BossSpeechBubble", {bubbleHolder, bubbleBoss}, true);

    // The own hero's panel: mana and the hero's own casts.
    out.heroPanel = Place("HeroPanel", out.views, layout.heroPanelPosition, layout.heroPanelSize);
    AddImage("Back", out.heroPanel, layout.heroPanelSprite, {0, 0}, layout.heroPanelSize);
    SceneObject* mana = Place("Mana", out.heroPanel, layout.heroManaPosition, layout.heroManaSize);
    AddImage("Back", mana, layout.barBackSprite, {0, 0}, layout.heroManaSize);
    auto* manaView = mana->AddBehaviour<ManaFillUI>();
    manaView->fill = AddImage("Fill", mana, layout.manaSprite, {0, 0}, layout.heroManaSize, true);
    manaView->manaText = AddText("Text", mana, {0, 0}, layout.heroManaSize, layout.heroManaFontSize, layout);
    auto* manaHolder = out.heroPanel->AddBehaviour<ManaUIComponent>();
    manaHolder->ManaUI = manaView;
    SceneObject* heroCast = Place("Cast", out.heroPanel, layout.heroCastPosition, layout.heroCastSize);
    SceneObject* heroCastShown = Place("Shown", heroCast, {0, 0}, layout.heroCastSize);
    AddImage("Back", heroCastShown, layout.castBackSprite, {0, 0}, layout.heroCastSize);
    // Split into "Cast" and "Shown" like the bars from AddCastBar, but without a slider: the view
    // gets the fill image directly and there is no SliderFill to pass the share on.
    auto* heroCastView = heroCast->AddBehaviour<PlayerCastUI>();
    heroCastView->durationImage = AddImage("Fill", heroCastShown, layout.castFillSprite, {0, 0}, layout.heroCastSize, true);
    heroCastView->objectToToggle = heroCastShown;
    // Nothing is being cast until the first cast starts.
    heroCastView->durationImage.Get()->SetFillAmount(0);
    heroCastShown->SetActive(false);
    auto* heroCastHolder = out.heroPanel->AddBehaviour<CastUIComponent>();
    heroCastHolder->CastUI = heroCastView;
    auto* heroMarker = out.heroPanel->AddBehaviour<UIGroupLinkMarkerComponent>();
    // This component marks the panel as the own hero's, where the boss panel and the bubble carry
    // BossBehaviourComponent.
    auto* heroSelf = out.heroPanel->AddBehaviour<SelfBehaviourComponent>();
    auto* heroUI = out.heroPanel->AddBehaviour<UIComponent>();
    auto* heroBuffs = out.heroPanel->AddBehaviour<BuffsUIComponent>();
    heroBuffs->BuffsUI =
        BuildSimpleBuffsUI(out.heroPanel, layout.heroBuffsPosition, layout.heroBuffs, BuffPictures(layout.heroBuffs, layout));
    AddEntity(out.heroPanel, "HeroPanel", {heroMarker, heroSelf, manaHolder, heroCastHolder, heroUI, heroBuffs}, true);

    // The pause button, among the screen's views: seen only in a battle, while nothing hides it.
    Platform::Button* pauseButton = pauseDialog ? pauseDialog->pauseButton.Get() : nullptr;
    SceneObject* pauseObject = pauseButton ? pauseButton->GetSceneObject()
                                           : Place("PauseButton", out.views, layout.pauseButtonPosition,
                                                   layout.pauseButtonSize);
    if (pauseButton) pauseObject->SetParent(out.views);
    // Set again for the newly placed object too, where it changes nothing. It matters for a button
    // that comes from the dialog with a place and size of its own.
    pauseObject->Rect().anchoredPosition = layout.pauseButtonPosition;
    pauseObject->Rect().sizeDelta = layout.pauseButtonSize;
    // A picture that the button already has is kept as it is; the layout's sprite is used only
    // where there is none.
    if (!pauseObject->GetBehaviour<Image>()) pauseObject->AddBehaviour<Image>()->sprite = Art(layout.pauseButtonSprite);
    // A click on it is not a tap on the battle.
    pauseObject->SetLayer(static_cast<int>(Layers::TapEventorBlocker));
    // The toggler sits on the root and not on the pause button, so it does not go inactive
    // together with the object that it switches.
    out.pauseToggler = out.root->AddBehaviour<Pellwick::SceneObjectToggler>();
    out.pauseToggler->objectToToggle = pauseObject;
    if (pauseDialog) out.pauseDialog = DressPauseDialog(layout, *pauseDialog, out.root);

    // The main-target sign starts at the boss panel.
    SceneObject* targetObject = Place("MainTarget", out.views, {0, 0}, layout.referenceResolution);
    out.mainTarget = targetObject->AddBehaviour<MainTargetController>();
    // A point inside the boss panel at the picture's position, so it moves along if the panel is
    // moved. It has no size because only its place counts.
    out.mainTarget->spawnPointAtBoss = Place("SpawnAtBoss", out.bossPanel, layout.bossPicturePosition, {0, 0});
    SceneObject* sign = Place("Sign", targetObject, {0, 0}, {0, 0});
    out.mainTarget->objectToMove = sign;
    auto* signImage = sign->AddBehaviour<Image>();
    signImage->raycastTarget = false;
    // Transparent until the show trigger fades it in, as there is no target yet.
    signImage->color.a = 0.0f;
    out.mainTarget->targetImage = signImage;
    out.mainTarget->bigTarget = Art(layout.bigTargetSprite);
    out.mainTarget->smallTarget = Art(layout.smallTargetSprite);
    // Called after the image and both sprites are set, since it chooses between the big and the
    // small look. Moving it up would make it work on empty fields.
    out.mainTarget->SetScale(false);
    auto* flight = targetObject->AddBehaviour<Pellwick::CurveTimer>();
    flight->curve = layout.targetCurve;
    out.mainTarget->curveTimer = flight;
    out.mainTarget->moveDuration = layout.targetMoveDuration;
    out.mainTarget->animator = targetObject->AddBehaviour<Platform::Animator>();
    // The path "Sign" is counted from the object with the animator. The timer above moves the sign
    // while this controller only changes its alpha, so a flight and a fade can overlap.
    out.mainTarget->animator->controller =
        ShowHide({"Sign"}, layout.targetFadeDuration, MainTargetController::SHOW, MainTargetController::HIDE);
    auto* targetHolder = targetObject->AddBehaviour<MainTargetControllerComponent>();
    targetHolder->MainTargetController = out.mainTarget;
    AddEntity(targetObject, "MainTarget", {targetHolder}, true);

    out.statisticsPlace = Place("StatisticsPlace", out.views, layout.statisticsPosition, layout.statisticsSize);
    out.statistics = BuildStatisticsPanel(out.statisticsPlace, layout.statistics);
    // Filled when shown: on the end screens that hold it, not during the fight.
    out.statistics.root->SetActive(false);

    // The gestures and their views; the frames take gestures and show their numbers.
    out.input = BuildBattleInputViews(layout.input, layout.referenceResolution, layout.sortingOrder, out.views,
                                      out.field->centerPoint.Get(), templates, out.bossBubble);
    // Stored in the result of the call before, so it must follow it; the other way round the
    // assignment to out.input would overwrite the numbers.
    out.input.bossNumbers = BuildBossNumbers(layout.input, layout.referenceResolution, out.bossPanel, bossBar,
                                             out.bossBar->healthBar.Get(), templates);
    // Both templates must get their input parts here, before the field makes unit frames from
    // them, or those frames would not react to gestures. The finished out.input is passed in,
    // which fixes the order of these calls.
    for (BattleUIUnit* frame : {out.normalFrame, out.smallFrame}) AddFrameInput(layout.input, out.input, frame);

    // The screen's own entity, made active by the switch to the battle screen.
    out.screen = out.root->AddBehaviour<BattleUIScreenComponent>();
    out.screen->ObjectToToggle = out.views;
    out.screen->PauseButton = out.pauseToggler;
    out.screenEntity = CreateScreenEntity(*out.root, "BattleScreen", ScreenTypes::BATTLE);
    // The entity takes a shared pointer, so it shares ownership of the component with the scene
    // object. shared_from_this returns the type of the base class, and the cast brings it back to
    // the screen component.
    out.screenEntity->AddComponent(std::dynamic_pointer_cast<BattleUIScreenComponent>(out.screen->shared_from_this()));
    entities->entities = {out.screenEntity};
    // Done last: the screen is complete but not visible, and the switch to the battle screen turns
    // the views on through ObjectToToggle.
    out.views->SetActive(false);
    return out;
}

} // namespace Brevane
