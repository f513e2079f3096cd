#pragma once
// The stored text of possession lists, written without the general YAML emitter: a list of a few
// hundred possessions is saved in the frame that changed it, and the emitter's cost per value was
// most of that frame's saving. The text is the very text the emitter writes for the same value
// (block style, an entry left out where it holds a fresh record's value), so stored files read
// as they always did and the loader reads the new ones with its one YAML reader. A path or hero
// key the fast form does not cover (anything but letters, digits and "_/.-", or a word YAML reads
// as null) makes the whole value go through the emitter instead.
#include <map>
#include <string>
#include <vector>

#include "items/saved_item_data.h"
#include "interfaces/stored/prefs_wrappers.h"
#include "platform/settings_store.h"

namespace Brevane::SavedItemsText {

std::string Write(const std::vector<SavedItemData>& items);
std::string Write(const std::map<std::string, std::vector<SavedItemData>>& byOwner);

// A stored possession list: written by Write above, read as any YAML key.
template <class T>
class Wrapper final : public Utils::PlayerPrefsWrappers::YamlPrefsWrapper<T> {
public:
    using Utils::PlayerPrefsWrappers::YamlPrefsWrapper<T>::YamlPrefsWrapper;
    void SetToPrefs(const std::shared_ptr<T>& value) const override {
        Platform::SettingsStore::SetString(this->Key, value ? Write(*value) : std::string());
    }
    void SetToPrefs(const T& value) const { Platform::SettingsStore::SetString(this->Key, Write(value)); }
};

} // namespace Brevane::SavedItemsText
