/*
 * Builds the scene objects of two buff displays, one for a hex frame and one for a panel, from a
 * shared BuffIconsLayout. Both get their icons from BuildIcon, which leaves them inactive. The hex
 * display receives its icons and segments up front at fixed places, while the panel receives one
 * template icon and a row that BuffIconRow lays out at run time. AddFill makes the time images,
 * whose filling then goes through FillDurationUI::Set.
 */
#include "ui/battle/buffs_ui_builder.h"

#include "platform/art/art_library.h"
#include "platform/widgets.h"
#include "ui/battle/panel_building.h"
#include "ui/battle/duration_ui.h"

namespace Brevane {

using Platform::SceneObject;
using Platform::Art::ArtLibrary;

using namespace PanelBuilding;

namespace {

// A filled image that empties as the time runs out.
FillDurationUI* AddFill(SceneObject* o, const std::string& sprite, bool showsTimeGone) {
    auto* image = AddImage(o, sprite);
    image->type = Platform::Image::Type::Filled;
    image->fillMethod = showsTimeGone ? Platform::Image::FillMethod::Radial360 : Platform::Image::FillMethod::Horizontal;
    auto* fill = o->AddBehaviour<FillDurationUI>();
    fill->durationImage = image;
    // Set fills a reversed image by the share and any other by the rest: at 1 of 4 the horizontal
    // bar stands at 0.25, the radial one at 0.75.
    fill->isReversed = !showsTimeGone;
    return fill;
}

BuffUI* BuildIcon(SceneObject* parent, const char* name, Platform::Vector2 position, const BuffIconsLayout& layout) {
    SceneObject* o = Place(name, parent, position, layout.iconSize);
    auto* icon = o->AddBehaviour<BuffUI>();
    icon->buffImage = AddImage(Fill("Picture", o), layout.fallbackSprite);
    icon->duration = AddFill(Fill("TimeGone", o), layout.durationSprite, true);
    icon->border = AddImage(Fill("Border", o), layout.negativeBorderSprite);
    icon->positiveBorderSprite = ArtLibrary::GetSprite(layout.positiveBorderSprite);
    icon->negativeBorderSprite = ArtLibrary::GetSprite(layout.negativeBorderSprite);
    SceneObject* stacks = Fill("Stacks", o);
    auto* text = stacks->AddBehaviour<Platform::Text>();
    text->fontSize = layout.stackFontSize;
    text->color = layout.stackColor;
    text->alignment = Platform::Text::Alignment::BottomRight;
    text->raycastTarget = false;
    auto* checker = stacks->AddBehaviour<FloatChecker>();
    // Only a count above 0 meets this condition: the 0 that ViewOf gives for a buff without stacks
    // fails it, a count of 1 passes.
    checker->conditionType = FloatConditionType::Greater;
    checker->threshold = 0.0f;
    auto* hideable = stacks->AddBehaviour<HideableTextInt>();
    hideable->text = text;
    hideable->checker = checker;
    stacks->SetActive(false);
    icon->hideableStacks = hideable;
    o->SetActive(false);
    return icon;
}

} // namespace

void BuffIconRow::Update() {
    const float half = Owner().Rect().Size().x / 2.0f;
    // Starts half a step in from the left edge: a width of 176 with step 44 gives -66, then -22,
    // 22 and 66. An inactive child is skipped before x moves on, so it leaves no gap.
    float x = -half + step / 2.0f;
    for (SceneObject* child : Owner().Children()) {
        if (!child->ActiveSelf()) continue;
        child->Rect().anchoredPosition = {x, 0.0f};
        x += step;
    }
    // Switching an icon on or off moves its neighbours too, so that also needs a LayOutAgain.
    Sleep();
}

std::shared_ptr<const ScriptableObjects::ScriptableImageMap> MakeBuffImages(const BuffIconsLayout& layout) {
    auto images = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    for (const std::string& id : layout.buffSprites) images->collection.push_back({id, ArtLibrary::GetSprite(id)});
    images->fallback = ArtLibrary::GetSprite(layout.fallbackSprite);
    return images;
}

HexBuffsUI* BuildHexBuffsUI(SceneObject* frame, const BuffIconsLayout& layout,
                            std::shared_ptr<const ScriptableObjects::ScriptableImageMap> images) {
    SceneObject* root = Fill("Buffs", frame);
    auto* view = root->AddBehaviour<HexBuffsUI>();
    view->buffsImages = std::move(images);
    // The default layout puts the segments at x -57, -19, 19 and 57, and their order in
    // skillBuffsUI is the same left to right.
    for (int i = 0; i < layout.segments; ++i) {
        const Platform::Vector2 at{layout.firstSegmentPosition.x + layout.segmentStep * static_cast<float>(i),
                                   layout.firstSegmentPosition.y};
        SceneObject* o = Place("Segment", root, at, layout.segmentSize);
        AddImage(Fill("Back", o), layout.segmentBackSprite);
        auto* segment = o->AddBehaviour<SkillBuffUI>();
        segment->duration = AddFill(Fill("Fill", o), layout.segmentSprite, false);
        segment->SetDuration(1.0f, 0.0f);
        view->skillBuffsUI.emplace_back(segment);
    }
    for (int i = 0; i < layout.iconPlaces; ++i) {
        const Platform::Vector2 at{layout.firstIconPosition.x + layout.iconStep * static_cast<float>(i),
                                   layout.firstIconPosition.y};
        view->skillDebuffsUI.emplace_back(BuildIcon(root, "Icon", at, layout));
    }
    return view;
}

SimpleBuffsUI* BuildSimpleBuffsUI(SceneObject* parent, Platform::Vector2 position, const BuffIconsLayout& layout,
                                  std::shared_ptr<const ScriptableObjects::ScriptableImageMap> images) {
    // The width and the row's step both come from iconStep, so iconPlaces icons fit exactly: 4
    // times 44 is 176.
    const float width = layout.iconStep * static_cast<float>(layout.iconPlaces);
    SceneObject* root = Place("Buffs", parent, position, {width, layout.iconSize.y});
    auto* view = root->AddBehaviour<SimpleBuffsUI>();
    view->buffsImages = std::move(images);
    SceneObject* row = Fill("Row", root);
    row->AddBehaviour<BuffIconRow>()->step = layout.iconStep;
    auto* container = row->AddBehaviour<SimpleBuffsContainer>();
    // The template hangs under root, not under the row: BuffIconRow walks the row's children and
    // would give an active template a place among the icons.
    container->itemViewTemplate = BuildIcon(root, "IconTemplate", {0, 0}, layout);
    container->container = row;
    view->buffsContainer = container;
    return view;
}

} // namespace Brevane
