/*
 * Builds the boss information dialog's object tree from a layout, wires the widgets into the
 * dialog, its skill container and the line template, and gives the root an ECS entity that carries
 * the dialog's component. The root holds the canvas and the behaviours, while a content child
 * below it holds what the player sees and is the object the dialog switches. Siblings are placed
 * from back to front, the veil before the panel. Language labels carry the translated texts, plain
 * texts the numbers.
 */
#include "ui/screens/boss_info_dialog_builder.h"

#include <memory>

#include "ecs/engine/entity_behaviour.h"
#include "platform/art/art_library.h"
#include "platform/layout.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/battle/panel_building.h"
#include "ui/screens/campaign_screen_components.h"

namespace Brevane {

using Platform::SceneObject;
using Platform::Vector2;
using namespace PanelBuilding;

namespace {

// A picture that takes presses, so they go no further.
Platform::Image* Pressable(SceneObject* o, const std::string& sprite) {
    Platform::Image* image = AddImage(o, sprite);
    image->raycastTarget = true;
    o->SetLayer(static_cast<int>(Layers::TapEventorBlocker));
    return image;
}

// Health and regeneration are numbers the dialog writes with SetText, so they use a plain text
// instead of a language label.
Platform::Text* Figure(const char* name, SceneObject* parent, Vector2 position, Vector2 size, float fontSize) {
    return AddText(Place(name, parent, position, size), fontSize, Platform::Color::White(),
                   Platform::Text::Alignment::Left);
}

// Makes the line that the skill container takes as its item template. The references
// BossInfoSkillUI::Set writes through are wired here, along with the sprite map it looks skill ids
// up in.
UI::BossInfoSkillUI* BuildLineTemplate(SceneObject* list, const BossInfoDialogLayout& layout) {
    SceneObject* line = Place("SkillLine", list, {0, 0}, layout.lineSize);
    AddImage(line, layout.lineSprite);
    auto* view = line->AddBehaviour<UI::BossInfoSkillUI>();
    SceneObject* border = Place("QueueBorder", line, {0, 0}, layout.lineSize);
    AddImage(border, layout.queueBorderSprite);
    // Off until Set decides by the skill's IsVisibleInQueue.
    border->SetActive(false);
    view->queueBorder = border;
    view->skillIcon = AddImage(Place("Icon", line, layout.skillIconPosition, layout.skillIconSize),
                               layout.unknownSkillSprite);
    auto sprites = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    // The catalogue id doubles as the lookup key, so a skill's SpriteId has to equal one of these
    // ids to find its picture.
    for (const auto& id : layout.skillSprites)
        sprites->collection.push_back({id, Platform::Art::ArtLibrary::GetSprite(id)});
    sprites->fallback = Platform::Art::ArtLibrary::GetSprite(layout.unknownSkillSprite);
    view->skillsSprites = std::move(sprites);
    view->descriptionText = AddLabel("Description", line, layout.lineDescriptionPosition, layout.lineDescriptionSize,
                                     layout.lineDescriptionFontSize, {}, Platform::Text::Alignment::TopLeft);
    view->targetText = AddLabel("Target", line, layout.lineTargetPosition, layout.lineTargetSize,
                                layout.lineTargetFontSize, {}, Platform::Text::Alignment::Left, false);
    // AddLabel is given no colour here, so it is set on the text component behind the label.
    if (auto* text = view->targetText->textMesh.Get()) text->color = layout.targetColor;
    // The template stands in the list itself; switched off, it does not show as an empty line
    // above the real ones.
    line->SetActive(false);
    return view;
}

} // namespace

BossInfoDialogObjects BuildBossInfoDialog(SceneObject* parent, const BossInfoDialogLayout& layout) {
    BossInfoDialogObjects out;
    out.root = SceneObject::Create("BossInfoDialog", parent);
    out.root->Rect().sizeDelta = layout.referenceResolution;
    auto* canvas = out.root->AddBehaviour<Platform::Canvas>();
    // The dialog is sorted by its own order, 148 by default, and not by its place under the
    // parent.
    canvas->overrideSorting = true;
    canvas->sortingOrder = layout.sortingOrder;
    out.root->AddBehaviour<Platform::CanvasScaler>()->referenceResolution = layout.referenceResolution;
    out.root->AddBehaviour<Platform::GraphicRaycaster>();
    auto* dialog = out.root->AddBehaviour<UI::BossInfoDialog>();
    out.dialog = dialog;

    SceneObject* content = Place("Content", out.root, {0, 0}, layout.referenceResolution);
    // Starts closed, so IsShown is false from the first, and the time scale is left alone until
    // ShowIfPossible runs.
    content->SetActive(false);
    dialog->objectToToggle = content;

    out.veil = Place("Veil", content, {0, 0}, layout.referenceResolution);
    Pressable(out.veil, layout.veilSprite)->color = layout.veilColor;

    SceneObject* panel = Place("Panel", content, {0, 0}, layout.panelSize);
    // The panel takes presses as well as the veil behind it, so a tap beside the close button ends
    // here.
    Pressable(panel, layout.panelSprite);
    SceneObject* close = Place("Close", panel, layout.closePosition, layout.closeSize);
    Pressable(close, layout.closeSprite);
    out.closeButton = close->AddBehaviour<Platform::Button>();
    dialog->closeButton = out.closeButton;

    dialog->bossName = AddLabel("Name", panel, layout.namePosition, layout.nameSize, layout.nameFontSize, {},
                                Platform::Text::Alignment::Center, false);
    dialog->bossDescription = AddLabel("Description", panel, layout.descriptionPosition, layout.descriptionSize,
                                       layout.descriptionFontSize, {}, Platform::Text::Alignment::Top);

    AddImage(Place("HealthIcon", panel, layout.healthIconPosition, layout.iconSize), layout.healthSprite);
    dialog->healthText = Figure("Health", panel, layout.healthTextPosition, layout.figureSize, layout.figureFontSize);
    // A group of no size at the panel's centre: its children keep panel coordinates, and one
    // switch hides the picture and the caption together.
    SceneObject* regen = Place("Regen", panel, {0, 0}, {0, 0});
    AddImage(Place("RegenIcon", regen, layout.regenIconPosition, layout.iconSize), layout.regenSprite);
    AddLabel("RegenCaption", regen, layout.regenCaptionPosition, layout.regenCaptionSize, layout.captionFontSize,
             layout.regenCaptionKey, Platform::Text::Alignment::Left, false);
    dialog->regenObjects = {regen};
    // Stands under the panel and not under the regen group, so BossInfoDialog::Set has to switch
    // it separately, by the same condition.
    dialog->healthRegenText =
        Figure("RegenPercent", panel, layout.regenTextPosition, layout.figureSize, layout.figureFontSize);

    AddLabel("SkillsTitle", panel, layout.skillsTitlePosition, layout.skillsTitleSize, layout.skillsTitleFontSize,
             layout.skillsTitleKey, Platform::Text::Alignment::Center, false);
    SceneObject* list = Place("Skills", panel, layout.listTopPosition, {layout.lineSize.x, 0});
    // With the pivot on the top edge the list grows downward. By the default layout three lines
    // need 3 * 170 + 2 * 14 = 538 units, from y = 250 down to -288.
    list->Rect().pivot = {0.5f, 1.0f};
    list->AddBehaviour<Platform::LayoutGroup>()->spacing = layout.lineSpacing;
    auto* skills = list->AddBehaviour<UI::BossInfoSkillContainer>();
    skills->itemViewTemplate = BuildLineTemplate(list, layout);
    // Lines are added to the same object that has the layout group, which spaces them.
    skills->container = list;
    dialog->skillContainer = skills;
    out.skills = skills;

    // The component holds the pointer to the dialog; BossInfoUISystem::Dialog reaches the dialog
    // through it.
    auto* holder = out.root->AddBehaviour<BossInfoDialogComponent>();
    holder->BossInfoDialog = dialog;
    auto* binding = out.root->AddBehaviour<OstrumEcs::EntityBehaviour>();
    binding->entityName = "BossInfoDialog";
    // The dialog hides its content, never its own object: the entity lives as long as the object.
    binding->autoRegisterOnEnable = false;
    binding->destroyEntityOnDisable = false;
    // One holder stands in both lists: the component put on the entity is also the one named for
    // instant removal.
    binding->componentsToAdd = {holder};
    binding->componentsToInstantRemoving = {holder};
    // Registration on enable is off, so the binding is started by hand, after its fields are
    // filled; the entity is read from it afterwards.
    binding->Initialize();
    out.entity = binding->Entity();
    return out;
}

} // namespace Brevane
