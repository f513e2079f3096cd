#pragma once
// What a player reads in the window: every text the scenes draw, and the ones that went out
// unfinished (a language key instead of its text, or a place for a number nobody filled in).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/text/i18n.h"

namespace DesktopTest {

// Whether the text can be seen: in an active branch, enabled, not faded out and not shrunk to
// nothing by its parents.
inline bool IsDrawn(const Platform::Text& text) {
    if (!text.IsActiveAndEnabled() || text.color.a <= 0.0f || text.maxVisibleCharacters == 0) return false;
    for (const Platform::SceneObject* o = &text.Owner(); o; o = o->Parent()) {
        const Platform::Vector2 s = o->Rect().localScale;
        if (s.x == 0.0f || s.y == 0.0f) return false;
    }
    return !text.PlainText().empty();
}

// The plain words of every drawn text, scene order.
inline std::vector<std::string> DrawnTexts() {
    std::vector<std::string> out;
    for (const auto& object : Platform::SceneObject::ActiveObjectsSnapshot())
        for (const Platform::Text* text : object->GetBehaviours<Platform::Text>())
            if (IsDrawn(*text)) out.push_back(text->PlainText());
    return out;
}

// Why a text is not fit for a player, or empty when it is.
inline std::string UnfinishedPart(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]+[^}]*\})");
    // Lower-case words joined by dots, each starting with a letter: "skills.novice.heal.name".
    static const std::regex keyShape(R"([a-z][a-z0-9_-]*(\.[a-z][a-z0-9_-]*)+)");
    std::smatch m;
    if (std::regex_search(text, m, placeholder)) return "an unfilled " + m.str();
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find_first_of(" \n\t", at);
        std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        // Dots, an ellipsis or punctuation a view puts after a name are not part of the key.
        while (!word.empty() && std::string(".,:;!?\"')").find(word.back()) != std::string::npos) word.pop_back();
        if (word.size() >= 3 && word.compare(word.size() - 3, 3, "\xE2\x80\xA6") == 0) word.resize(word.size() - 3);
        if (std::regex_match(word, keyShape) || (word.find('.') != std::string::npos && MultiLanguage::I18N::Find(word)))
            return "the language key " + word;
    }
    return {};
}

// Every drawn text that a player would read as a fault, with the reason.
inline std::vector<std::string> UnfinishedTexts() {
    std::vector<std::string> out;
    for (const std::string& text : DrawnTexts())
        if (const std::string why = UnfinishedPart(text); !why.empty()) out.push_back("\"" + text + "\": " + why);
    return out;
}

// The screen named shows only finished texts.
inline void ExpectFinishedTexts(const std::string& screen) {
    for (const std::string& fault : UnfinishedTexts()) ADD_FAILURE() << screen << " shows " << fault;
}

} // namespace DesktopTest
