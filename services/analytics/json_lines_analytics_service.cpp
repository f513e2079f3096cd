/*
 * Writes analytics reports as JSON lines to a local file and keeps that file within a size limit.
 * A public call builds a record stamped with the local time, turns it into one line and hands it
 * to Append. Append opens the file when needed, rotates it when the line would not fit, then
 * writes and flushes. The stream, size_ and failureLogged_ are shared by these steps: size_ must
 * match the open file, and failureLogged_ keeps a lasting failure from filling the log.
 */
#include "services/analytics/json_lines_analytics_service.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/files.h"
#include "platform/log.h"
#include "interfaces/net/net_time.h"

namespace Brevane::Analytics {
namespace {

using Json = nlohmann::ordered_json;
using Ticks = std::chrono::duration<int64_t, std::ratio<1, Utils::DateTime::TICKS_PER_SECOND>>;
// The Unix epoch counted in DateTime ticks; subtracting it moves a DateTime onto the scale the
// chrono calendar uses.
constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

// The ordered JSON type keeps insertion order, so a line begins with its time and kind, and the
// caller's fields follow.
Json Record(const char* kind) {
    Json record = Json::object();
    record["time"] = JsonLinesAnalyticsService::TimeText(Ostrum::Net::NetTime::LocalNow());
    record["kind"] = kind;
    return record;
}

// ASCII only; text that is not UTF-8 (a stack trace of odd bytes) is replaced, not refused.
std::string Line(const Json& record) { return record.dump(-1, ' ', true, Json::error_handler_t::replace) + "\n"; }

} // namespace

JsonLinesAnalyticsService::JsonLinesAnalyticsService(std::filesystem::path file, std::uintmax_t maxFileBytes)
    : file_(std::move(file)), maxFileBytes_(maxFileBytes) {}

std::shared_ptr<JsonLinesAnalyticsService> JsonLinesAnalyticsService::InUserDataFolder() {
    return std::make_shared<JsonLinesAnalyticsService>(Platform::Paths::UserDataFolder() / FILE_NAME);
}

std::filesystem::path JsonLinesAnalyticsService::OlderFile() const { return file_.parent_path() / OLDER_FILE_NAME; }

std::string JsonLinesAnalyticsService::TimeText(Utils::DateTime local) {
    using namespace std::chrono;
    const Ticks sinceUnix{local.Ticks - UNIX_EPOCH_TICKS};
    // floor rounds down, also before 1970, which keeps the time within the day from going
    // negative: one second before the epoch gives 1969-12-31 and 23:59:59.
    const auto day = floor<days>(sinceUnix);
    const year_month_day date{sys_days{day}};
    const auto inDay = sinceUnix - day;
    const auto h = duration_cast<hours>(inDay);
    const auto m = duration_cast<minutes>(inDay - h);
    const auto s = duration_cast<seconds>(inDay - h - m);
    // Cut off, not rounded, so 59.9999 seconds stay 59.999 and never carry into the next minute.
    const auto ms = duration_cast<milliseconds>(inDay - h - m - s);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(h.count()),
                  static_cast<int>(m.count()), static_cast<int>(s.count()), static_cast<int>(ms.count()));
    return text;
}

void JsonLinesAnalyticsService::StartSession() { Append(Line(Record("session-start"))); }

void JsonLinesAnalyticsService::EndSession() { Append(Line(Record("session-end"))); }

void JsonLinesAnalyticsService::TutorialStep(int step) {
    Json record = Record("tutorial-step");
    record["step"] = step;
    Append(Line(record));
}

void JsonLinesAnalyticsService::CustomEvent(const std::string& name, const Platform::AnalyticsParameters& parameters) {
    Json record = Record("custom");
    record["name"] = name;
    Json values = Json::object();
    for (const Platform::AnalyticsParameter& p : parameters) {
        if (values.contains(p.name)) {
            Platform::Log::Error("Analytics: the event \"" + name + "\" names the parameter \"" + p.name +
                                 "\" twice; the first value is kept");
            continue;
        }
        // The visitor assigns the value in its own type, so a number stays a JSON number and is
        // not turned into text.
        std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    }
    record["parameters"] = std::move(values);
    Append(Line(record));
}

void JsonLinesAnalyticsService::Append(std::string line) {
    // Tested before any rotation, as a line that could never fit would otherwise push out the
    // older file for nothing. A line of exactly the limit is still accepted.
    if (line.size() > maxFileBytes_) {
        Platform::Log::Error("Analytics: a report of " + std::to_string(line.size()) +
                             " bytes is larger than the whole file may be; it is dropped");
        return;
    }
    // Opened at the first report, and tried again at the next one after a failure.
    if (!out_.is_open() && !Open()) return;
    // With a limit of 100 and 90 bytes written, a line of 10 still fits, while one of 11 starts a
    // new file.
    if (size_ + line.size() > maxFileBytes_) {
        Rotate();
        if (!out_.is_open() && !Open()) return;
    }
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    // Flushed line by line, so a write error shows up at the report that caused it.
    out_.flush();
    if (!out_) {
        Fail("cannot be written");
        // Closing makes the next report go through Open again, which clears the stream's error
        // state and reads the size afresh.
        out_.close();
        return;
    }
    size_ += line.size();
    // Reset after a completed write, not after a mere opening: a file that opens but cannot be
    // written is still logged just once.
    failureLogged_ = false;
}

bool JsonLinesAnalyticsService::Open() {
    std::error_code error;
    // An error here is not examined, because a missing folder makes the opening below fail and be
    // reported.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    out_.clear();
    out_.open(file_, std::ios::binary | std::ios::app);
    if (!out_.is_open()) {
        Fail("cannot be opened");
        return false;
    }
    // Append mode carries on an earlier run's file, so counting starts from its size on disk.
    const std::uintmax_t size = std::filesystem::file_size(file_, error);
    size_ = error ? 0 : size;
    return true;
}

void JsonLinesAnalyticsService::Rotate() {
    // Closed before the rename, so that Append opens a new file under the old name. The rename
    // replaces an existing older file.
    out_.close();
    std::error_code error;
    std::filesystem::rename(file_, OlderFile(), error);
    if (error) {
        // Without the rename the file would only grow: it starts again empty instead.
        Platform::Log::Error("Analytics: \"" + file_.string() + "\" cannot become the older file (" + error.message() +
                             "); it starts again");
        std::filesystem::remove(file_, error);
    }
    size_ = 0;
}

void JsonLinesAnalyticsService::Fail(const std::string& what) {
    if (failureLogged_) return;
    failureLogged_ = true;
    Platform::Log::Error("Analytics: \"" + file_.string() + "\" " + what + "; reports are lost until it can be");
}

} // namespace Brevane::Analytics
