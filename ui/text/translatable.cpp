/*
 * Keeps the list of live views that a language switch goes through. Each view joins under a fresh
 * serial when constructed and leaves through StopTranslating. A serial of 0 marks one that has
 * left, so a second call does nothing.
 */
#include "ui/text/translatable.h"

#include <map>

namespace MultiLanguage {
namespace {

struct Registry {
    uint64_t lastSerial = 0;
    std::map<uint64_t, ITranslatable*> live; // by serial: the order they were made
};

// Never destroyed: views of persistent objects may outlive static destruction order.
Registry& Live() {
    static Registry* registry = new Registry;
    return *registry;
}

} // namespace

ITranslatable::ITranslatable() {
    Registry& r = Live();
    serial_ = ++r.lastSerial;
    r.live.emplace(serial_, this);
}

ITranslatable::ITranslatable(const ITranslatable&) : ITranslatable() {}

ITranslatable::~ITranslatable() { StopTranslating(); }

void ITranslatable::StopTranslating() {
    if (serial_ == 0) return;
    Live().live.erase(serial_);
    serial_ = 0;
}

void ITranslatable::UpdateAll() {
    Registry& r = Live();
    // Serials rather than pointers: a render may destroy views, and looking each serial up again
    // finds only those still alive.
    std::vector<uint64_t> snapshot;
    snapshot.reserve(r.live.size());
    for (const auto& entry : r.live) snapshot.push_back(entry.first);
    for (const uint64_t serial : snapshot) {
        const auto it = r.live.find(serial);
        if (it != r.live.end()) it->second->UpdateTranslation();
    }
}

std::size_t ITranslatable::LiveCount() { return Live().live.size(); }

} // namespace MultiLanguage
