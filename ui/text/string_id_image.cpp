/*
 * Looks up a sprite by its text id and puts it on the image, changing nothing without an image or
 * a sprite map.
 */
#include "ui/text/string_id_image.h"

#include "platform/log.h"

namespace Brevane {

void StringIdImage::Set(const std::string& spriteId) {
    auto* i = image.Get();
    if (!i) return;
    if (!sprites) {
        Platform::Log::Error("The picture \"" + spriteId + "\" has no sprite map to come from");
        return;
    }
    i->sprite = sprites->Get(spriteId);
    if (setNativeSize) i->SetNativeSize();
}

} // namespace Brevane
