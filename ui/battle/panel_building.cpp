#include "ui/battle/panel_building.h"

#include "platform/art/art_library.h"

namespace Brevane::PanelBuilding {

using Platform::SceneObject;

SceneObject* Place(const char* name, SceneObject* parent, Platform::Vector2 position, Platform::Vector2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->Rect().anchoredPosition = position;
    o->Rect().sizeDelta = size;
    return o;
}

SceneObject* Fill(const char* name, SceneObject* parent) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->Rect().anchorMin = {0, 0};
    o->Rect().anchorMax = {1, 1};
    o->Rect().sizeDelta = {0, 0};
    return o;
}

Platform::Image* AddImage(SceneObject* o, const std::string& sprite) {
    auto* image = o->AddBehaviour<Platform::Image>();
    image->sprite = Platform::Art::ArtLibrary::GetSprite(sprite);
    image->raycastTarget = false;
    return image;
}

Platform::Text* AddText(SceneObject* o, float fontSize, Platform::Color color, Platform::Text::Alignment alignment) {
    auto* text = o->AddBehaviour<Platform::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = alignment;
    text->wordWrapping = false;
    text->raycastTarget = false;
    return text;
}

OstrumEcs::EntityBehaviour* AttachEntity(SceneObject* o, std::string name,
                                         std::vector<Platform::Ref<Platform::Behaviour>> components) {
    auto* entity = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
    entity->entityName = std::move(name);
    entity->autoRegisterOnEnable = true;
    entity->componentsToAdd = std::move(components);
    entity->componentsToInstantRemoving = entity->componentsToAdd;
    return entity;
}

} // namespace Brevane::PanelBuilding
