#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace MultiLanguage {

// A view that renders itself again in the current language. Every live one is known, shown or
// hidden, so a language switch reaches each once: it joins when made (also as a copy of a
// template) and leaves when destroyed.
class ITranslatable {
public:
    ITranslatable();
    ITranslatable(const ITranslatable&);
    ITranslatable& operator=(const ITranslatable&) { return *this; }
    virtual ~ITranslatable();

    virtual void UpdateTranslation() = 0;

    // Renders every live view once, over a snapshot: a view that a render destroys is skipped,
    // one that a render makes waits for the next switch.
    static void UpdateAll();
    static std::size_t LiveCount();

protected:
    // Leaves the switch early (a destroyed scene object whose memory lives on).
    void StopTranslating();

private:
    uint64_t serial_ = 0;
};

} // namespace MultiLanguage
