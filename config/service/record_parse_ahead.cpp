#include "config/service/record_parse_ahead.h"

#include "config/reflection/yaml_reader.h"

namespace Kolvent::Configs {

RecordParseAhead::RecordParseAhead(std::vector<std::pair<std::string, std::string>> texts, std::size_t workers,
                                   std::size_t window)
    : texts_(std::move(texts)), window_(window == 0 ? 1 : window), marks_(texts_.size(), Mark::Waiting) {
    for (std::size_t i = 0; i < texts_.size(); ++i) indexOf_.emplace(texts_[i].first, i);
    if (texts_.empty()) return;
    for (std::size_t i = 0; i < (workers == 0 ? 1 : workers); ++i) workers_.emplace_back([this] { Run(); });
}

RecordParseAhead::~RecordParseAhead() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void RecordParseAhead::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stop_ || next_ >= texts_.size() || pending_ < window_; });
        while (!stop_ && next_ < texts_.size() && marks_[next_] != Mark::Waiting) ++next_;
        if (stop_ || next_ >= texts_.size()) return;
        const std::size_t index = next_++;
        marks_[index] = Mark::Parsing;
        ++pending_;
        lock.unlock();
        Parsed parsed;
        try {
            parsed.tree.emplace(Converting::ParseYaml(texts_[index].second));
        } catch (...) {
            parsed.error = std::current_exception();
        }
        lock.lock();
        marks_[index] = Mark::Ready;
        parsed_.emplace(index, std::move(parsed));
        changed_.notify_all();
    }
}

YAML::Node RecordParseAhead::Take(const std::string& key, std::string_view text) {
    std::optional<Parsed> parsed;
    {
        std::unique_lock lock(mutex_);
        const auto at = indexOf_.find(key);
        // Another text under the key than the one handed to the workers: it is read as it is.
        if (at == indexOf_.end() || texts_[at->second].second != text) {
            lock.unlock();
            return Converting::ParseYaml(text);
        }
        const std::size_t index = at->second;
        if (marks_[index] == Mark::Parsing)
            changed_.wait(lock, [&] { return marks_[index] != Mark::Parsing; });
        if (marks_[index] == Mark::Ready) {
            auto it = parsed_.find(index);
            parsed.emplace(std::move(it->second));
            parsed_.erase(it);
            --pending_;
        }
        marks_[index] = Mark::Taken;
    }
    if (!parsed) return Converting::ParseYaml(text);
    changed_.notify_all();
    if (parsed->error) std::rethrow_exception(parsed->error);
    return *parsed->tree;
}

std::size_t RecordParseAhead::ReadyCount() const {
    std::lock_guard lock(mutex_);
    return parsed_.size();
}

} // namespace Kolvent::Configs
