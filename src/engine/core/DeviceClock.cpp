/*
 * Answers time queries from the system clock or from a driven time that the program sets itself.
 * In driven mode the writers change the parts under a lock and publish their sum to an atomic,
 * which readers load without locking. The rest converts between ISO 8601 text and Unix time, and
 * the follower clock feeds each frame's time in as the elapsed part.
 */
#include "engine/core/DeviceClock.h"

#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <mutex>

namespace Engine {
namespace {

// Readers see one value; the writers' parts live behind a lock on the main thread.
std::atomic<bool> g_driven{false};
std::atomic<int64_t> g_drivenNow{0};
std::atomic<int64_t> g_drivenStart{0};

// Elapsed and skipped are kept apart because SetElapsed overwrites its part every frame, which
// would otherwise wipe out earlier skips. With start 1,000,000, elapsed 500,000 and skipped
// 2,000,000, the published time is 3,500,000 microseconds.
struct DrivenParts {
    std::mutex mutex;
    int64_t start = 0;
    int64_t elapsed = 0;
    int64_t skipped = 0;
};

DrivenParts& Parts() {
    static DrivenParts parts;
    return parts;
}

// Call with the parts' lock held. The sum goes out in one store, so a reader cannot see a
// half-made change.
void Publish(DrivenParts& p) { g_drivenNow.store(p.start + p.elapsed + p.skipped, std::memory_order_release); }

// The real time when the process started (read while statics initialise).
const int64_t g_processStart = std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();

// Rounds to the nearest microsecond: 1/60 s becomes 16667.
int64_t SecondsToMicros(double seconds) { return std::llround(seconds * 1e6); }

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 gives day 0.
    y -= m <= 2;
    // Rounds down for negative years too: -1 falls in era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; the parser checks that first.
unsigned DaysInMonth(int64_t y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `width` digits at `pos`.
bool Digits(std::string_view text, size_t& pos, size_t width, int& out) {
    // On failure both pos and out keep their values.
    if (pos + width > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += width;
    out = value;
    return true;
}

}  // namespace

int64_t DeviceClock::RealMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t DeviceClock::NowMicros() {
    if (g_driven.load(std::memory_order_acquire)) return g_drivenNow.load(std::memory_order_acquire);
    return RealMicros();
}

std::chrono::system_clock::time_point DeviceClock::Now() {
    return std::chrono::system_clock::time_point(std::chrono::microseconds(NowMicros()));
}

double DeviceClock::SinceStart() {
    if (g_driven.load(std::memory_order_acquire)) {
        // The start cancels out, leaving elapsed plus skipped.
        return static_cast<double>(g_drivenNow.load(std::memory_order_acquire) -
                                   g_drivenStart.load(std::memory_order_acquire)) /
               1e6;
    }
    return static_cast<double>(RealMicros() - g_processStart) / 1e6;
}

void DeviceClock::StartAt(int64_t unixMicros) {
    DrivenParts& p = Parts();
    std::lock_guard lock(p.mutex);
    p.start = unixMicros;
    p.elapsed = 0;
    p.skipped = 0;
    g_drivenStart.store(unixMicros, std::memory_order_release);
    Publish(p);
    // Switched on last, so a reader that sees driven mode also sees the new start and time.
    g_driven.store(true, std::memory_order_release);
}

void DeviceClock::UseRealTime() {
    DrivenParts& p = Parts();
    std::lock_guard lock(p.mutex);
    g_driven.store(false, std::memory_order_release);
}

bool DeviceClock::IsDriven() { return g_driven.load(std::memory_order_acquire); }

void DeviceClock::SetElapsed(double seconds) {
    DrivenParts& p = Parts();
    std::lock_guard lock(p.mutex);
    // Replaces the earlier value: callers pass the total since the start, not a frame's step.
    p.elapsed = SecondsToMicros(seconds);
    Publish(p);
}

void DeviceClock::Skip(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(seconds > 0)) return;
    DrivenParts& p = Parts();
    std::lock_guard lock(p.mutex);
    p.skipped += SecondsToMicros(seconds);
    Publish(p);
}

std::optional<int64_t> DeviceClock::ParseIso8601(std::string_view text) {
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Each position is checked against the end before it is read, and the || chain stops at the
    // first mismatch.
    if (!Digits(text, pos, 4, year) || pos >= text.size() || text[pos++] != '-' || !Digits(text, pos, 2, month) ||
        pos >= text.size() || text[pos++] != '-' || !Digits(text, pos, 2, day)) {
        return std::nullopt;
    }
    // The month test comes first, so DaysInMonth gets a valid month.
    if (month < 1 || month > 12 || day < 1 || static_cast<unsigned>(day) > DaysInMonth(year, static_cast<unsigned>(month))) {
        return std::nullopt;
    }
    int64_t micros = 0;
    int64_t offsetSeconds = 0;
    // A date alone means midnight UTC.
    if (pos < text.size()) {
        if (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ') return std::nullopt;
        ++pos;
        if (!Digits(text, pos, 2, hour) || pos >= text.size() || text[pos++] != ':' || !Digits(text, pos, 2, minute)) {
            return std::nullopt;
        }
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!Digits(text, pos, 2, second)) return std::nullopt;
            if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
                ++pos;
                // The first fraction digit is worth 100,000 microseconds: ".25" gives 200,000 +
                // 50,000. After six digits the scale reaches 0, so further digits are read but add
                // nothing.
                int64_t scale = 100000;
                size_t start = pos;
                while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
                    micros += (text[pos] - '0') * scale;
                    scale /= 10;
                    ++pos;
                }
                // A point or comma needs at least one digit after it.
                if (pos == start) return std::nullopt;
            }
        }
        // A leap second written as 60 is refused.
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
        // Text that ends without a zone is taken as UTC.
        if (pos < text.size()) {
            const char sign = text[pos++];
            if (sign == 'Z' || sign == 'z') {
                if (pos != text.size()) return std::nullopt;
            } else if (sign == '+' || sign == '-') {
                int oh = 0, om = 0;
                if (!Digits(text, pos, 2, oh)) return std::nullopt;
                // The colon is optional, so "+0200" and "+02:00" read the same.
                if (pos < text.size() && text[pos] == ':') ++pos;
                if (!Digits(text, pos, 2, om) || pos != text.size() || oh > 23 || om > 59) return std::nullopt;
                // Positive means ahead of UTC, so the offset is subtracted below: 08:30+02:00
                // becomes 06:30 UTC.
                offsetSeconds = (sign == '+' ? 1 : -1) * (oh * 3600 + om * 60);
            } else {
                return std::nullopt;
            }
        }
    }
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
    return seconds * 1'000'000 + micros;
}

std::string DeviceClock::FormatIso8601(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    // gmtime_r fills the caller's struct, so threads do not share a buffer.
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

double DeviceClockFollower::Sample(int64_t frameIndex) {
    const double t = FixedClock::Sample(frameIndex);
    // Passes on the same value the frame receives, so game time and device time advance together.
    DeviceClock::SetElapsed(t);
    return t;
}

}  // namespace Engine
