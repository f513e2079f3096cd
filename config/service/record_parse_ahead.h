#pragma once
// Parsing a packed record's YAML text is most of what caching it costs, and the caching routine
// reads one record a frame from start-up on, into the first battle. These workers parse the texts
// ahead of the routine, in the routine's order and a bounded number ahead, on threads of their own;
// the routine (or a reader asking early) then only turns the parsed tree into the record object,
// on the main thread as before. Parsing is a pure function of the text: whichever thread parsed a
// text, the tree and any error are the same.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <yaml-cpp/yaml.h>

namespace Kolvent::Configs {

class RecordParseAhead {
public:
    // The records' keys and texts, in the order the caching routine reads them; at most `window`
    // trees wait parsed or in the making at any time.
    explicit RecordParseAhead(std::vector<std::pair<std::string, std::string>> texts, std::size_t workers = 2,
                              std::size_t window = 32);
    // Stops the workers; texts being parsed are finished first.
    ~RecordParseAhead();
    RecordParseAhead(const RecordParseAhead&) = delete;
    RecordParseAhead& operator=(const RecordParseAhead&) = delete;

    // The parsed tree of the key's text: a worker's when it has it or is making it (waited for),
    // otherwise parsed now on the calling thread, and the workers pass the key by. Raises what
    // Converting::ParseYaml raises.
    YAML::Node Take(const std::string& key, std::string_view text);

    // How many trees wait for the routine now.
    std::size_t ReadyCount() const;

private:
    // A tree is only ever copied whole (a node's assignment would write through to the node it
    // replaces).
    struct Parsed {
        std::optional<YAML::Node> tree;
        std::exception_ptr error;
    };
    enum class Mark { Waiting, Parsing, Ready, Taken };
    void Run();

    const std::vector<std::pair<std::string, std::string>> texts_;
    const std::size_t window_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string_view, std::size_t, std::less<>> indexOf_; // into texts_
    std::vector<Mark> marks_;                                    // by index into texts_
    std::map<std::size_t, Parsed> parsed_;                       // Ready ones, by index
    std::size_t next_ = 0;    // the first index no worker has looked at
    std::size_t pending_ = 0; // Parsing and Ready ones
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

} // namespace Kolvent::Configs
