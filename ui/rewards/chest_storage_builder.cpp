/*
 * Builds the chest storage panel and its menu button, and keeps both in step with the main menu.
 * BuildChestStorage assembles the objects, wires them to the screen and leaves panel and button
 * inactive. From then on ChestStorageMenuButton wakes on the menu signal, and its Update shows the
 * button or puts the storage away. Until menuScreen is set, the menu counts as not shown.
 */
#include "ui/rewards/chest_storage_builder.h"

#include "battle/unit_state_markers.h"
#include "ui/battle/panel_building.h"
#include "ui/rewards/chest_storage_screen.h"
#include "ui/rewards/chest_storage_ui_element.h"
#include "ui/screens/menu_shown_signal.h"
#include "ui/text/text_state_view.h"

namespace Brevane {

using Platform::SceneObject;
using Platform::Vector2;
using namespace PanelBuilding;

namespace {

MultiLanguage::TextState* Label(const char* name, SceneObject* parent, Vector2 position, Vector2 size,
                                float fontSize, const std::string& key) {
    SceneObject* o = Place(name, parent, position, size);
    auto* state = o->AddBehaviour<MultiLanguage::TextState>();
    state->textMesh = AddText(o, fontSize, Platform::Color::White(), Platform::Text::Alignment::Center);
    state->translationKey = key;
    // A label without a key, such as the status line, is not filled at start; its text comes later
    // from the screen.
    state->isAutofillableOnStart = !key.empty();
    return state;
}

// A picture that takes the click, with its label over it.
Platform::Button* LabelledButton(const char* name, SceneObject* parent, Vector2 position, Vector2 size,
                                 const std::string& sprite, const std::string& key, float fontSize) {
    SceneObject* o = Place(name, parent, position, size);
    AddImage(o, sprite)->raycastTarget = true;
    auto* button = o->AddBehaviour<Platform::Button>();
    // The close button passes an empty key and so gets no label, which leaves its font size of 0
    // unused.
    if (!key.empty()) Label("Label", o, {0, 0}, size, fontSize, key);
    return button;
}

} // namespace

void ChestStorageMenuButton::Awake() {
    // The stored token guards against a second listener, whose predecessor could then no longer be
    // removed.
    if (!*menuWatch_) *menuWatch_ = MenuShownChanged().AddListener([this] { Wake(); });
}

void ChestStorageMenuButton::OnDestroy() {
    // The listener captures this, so it must be gone before the object is.
    if (*menuWatch_) MenuShownChanged().RemoveListener(**menuWatch_);
    *menuWatch_ = std::nullopt;
}

void ChestStorageMenuButton::Update() {
    const bool menuShown = menuScreen && menuScreen->Has<ActiveComponent>();
    if (auto* o = button.Get(); o && o->ActiveSelf() != menuShown) o->SetActive(menuShown);
    if (!menuShown)
        if (auto* s = storage.Get(); s && s->objectToToggle.Get() && s->objectToToggle.Get()->ActiveSelf()) s->Hide();
    // Update runs once per wake; the listener added in Awake is what calls Wake again.
    Sleep();
}

ChestStorageObjects BuildChestStorage(SceneObject* parent, const ChestStorageLayout& layout) {
    ChestStorageObjects out;
    out.root = Fill("ChestStorage", parent);
    auto* screen = out.root->AddBehaviour<UI::ChestStorageScreen>();
    out.screen = screen;

    out.showButton = LabelledButton("ShowChestStorage", out.root, layout.buttonPosition, layout.buttonSize,
                                    layout.buttonSprite, layout.buttonKey, layout.buttonFontSize);
    out.showButton->onClick.AddListener([screen] { screen->Show(); });

    SceneObject* content = Place("Content", out.root, {0, 0}, layout.panelSize);
    AddImage(content, layout.panelSprite)->raycastTarget = true;
    // The toggled object is the panel and not the root, because the root also carries the show
    // button and the menu watcher, which must outlast a hidden panel.
    screen->objectToToggle = content;
    // With the default layout the title box is 880 - 200 = 680 wide and 44 * 1.5 = 66 high.
    Label("Title", content, layout.titlePosition, {layout.panelSize.x - 200, layout.titleFontSize * 1.5f},
          layout.titleFontSize, layout.titleKey);
    Platform::Button* open = LabelledButton("Open", content, layout.openPosition, layout.openSize, layout.openSprite,
                                            layout.openKey, layout.buttonFontSize);
    auto* element = open->GetSceneObject()->AddBehaviour<UI::ChestStorageUIElement>();
    element->button = open;
    screen->openControl = element;
    screen->statusText = Label("Status", content, layout.statusPosition, layout.statusSize, layout.statusFontSize, {});
    screen->noChestKey = layout.noChestKey;
    screen->openedKey = layout.openedKey;
    screen->closeButton =
        LabelledButton("Close", content, layout.closePosition, layout.closeSize, layout.closeSprite, {}, 0);
    content->SetActive(false);

    out.menuButton = out.root->AddBehaviour<ChestStorageMenuButton>();
    out.menuButton->button = out.showButton->GetSceneObject();
    out.menuButton->storage = screen;
    // Starts hidden; the watcher on the root, which stays active, turns it on once the menu is
    // shown.
    out.showButton->GetSceneObject()->SetActive(false);
    return out;
}

} // namespace Brevane
