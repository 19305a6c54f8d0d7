/*
 * Turns plate-sim's command line into SimOptions. A table maps each option that takes a value to a
 * description of valid input and an apply function that checks the text and stores it.
 * parseSimOptions walks argv and handles the flag-only --help, -h and --json itself. It looks
 * every other name up in the table and stops at the first unknown name, missing value or rejected
 * value, giving an error that quotes the expected form. Rules that span several options are
 * checked after the loop, and plateDeviceId derives each plate's id from the checked base.
 */
#include "sim_options.h"

#include <arpa/inet.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace platesim {
namespace {

// Succeeds only if strtoll consumes the whole text without overflow and the value lies in
// [minimum, maximum]; out is left untouched on failure.
bool parseInteger(const std::string& text, int base, long long minimum, long long maximum,
                  long long& out) {
    if (text.empty()) return false;
    // errno is cleared first because strtoll sets it only on failure, so a stale value would
    // reject valid input.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, base);
    if (errno != 0 || *end != '\0' || value < minimum || value > maximum) return false;
    out = value;
    return true;
}

// A leading '-' is rejected here because strtoull would accept it and negate the value into a huge
// unsigned number.
bool parseUnsigned64(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text[0] == '-') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

// The isfinite test is what rejects "nan": NaN compares false against both bounds, so the range
// test alone would accept it.
bool parseReal(const std::string& text, double minimum, double maximum, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < minimum || value > maximum) {
        return false;
    }
    out = value;
    return true;
}

// Each option that takes a value: how to store it, and what a valid value looks like.
struct ValueOption {
    // Shown after "needs a value:" or "expected" in errors; apply returns false for invalid text.
    const char* expected;
    std::function<bool(const std::string&, SimOptions&)> apply;
};

using Store = void (*)(SimOptions&, long long);

// An integer option from `minimum` to `maximum`, written in `base`.
ValueOption integer(const char* expected, int base, long long minimum, long long maximum,
                    Store store) {
    // Captures the bounds, base and store by value, so the lambda stays valid after integer
    // returns.
    return {expected, [=](const std::string& v, SimOptions& o) {
                long long n = 0;
                if (!parseInteger(v, base, minimum, maximum, n)) return false;
                store(o, n);
                return true;
            }};
}

// "r,c" or "r,c;r,c;...", rows and columns 0..49.
bool parseCells(const std::string& text, std::vector<GridPosition>& out) {
    // Cleared first, so a repeated option replaces the earlier list rather than adding to it.
    // Because the loop runs while start <= size, a trailing ';' yields an empty field that fails:
    // "3,4;" is rejected. "1,2,3" also fails, because the column text "2,3" is not fully consumed.
    out.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string cell = text.substr(start, end - start);
        const std::size_t comma = cell.find(',');
        long long row = 0, column = 0;
        if (comma == std::string::npos || !parseInteger(cell.substr(0, comma), 10, 0, 49, row) ||
            !parseInteger(cell.substr(comma + 1), 10, 0, 49, column))
            return false;
        out.push_back({static_cast<int>(row), static_cast<int>(column)});
        start = end + 1;
    }
    return !out.empty();
}

// A pointer to member lets one builder serve both the dead and the hot list.
ValueOption cells(std::vector<GridPosition> SensorFaults::*field) {
    return {
        "cells as row,column[;row,column...], each from 0 to 49",
        [field](const std::string& v, SimOptions& o) { return parseCells(v, o.sensors.*field); }};
}

// A pointer to member lets one builder fill any FaultRates probability.
ValueOption probability(double FaultRates::*field) {
    return {"a probability from 0 to 1", [field](const std::string& v, SimOptions& o) {
                return parseReal(v, 0.0, 1.0, o.faults.*field);
            }};
}

// Names must match exactly; there is no prefix or abbreviation matching.
std::map<std::string, ValueOption> valueOptions() {
    return {
        {"--host",
         {"an IPv4 address such as 127.0.0.1",
          [](const std::string& v, SimOptions& o) {
              in_addr address{};
              // inet_pton returns 1 only for dotted IPv4 text, so host names are rejected.
              if (inet_pton(AF_INET, v.c_str(), &address) != 1) return false;
              o.host = v;
              return true;
          }}},
        {"--port",
         integer("a port from 1 to 65535", 10, 1, 65535,
                 [](SimOptions& o, long long n) { o.port = static_cast<std::uint16_t>(n); })},
        {"--rate", integer("frames per second from 1 to 500", 10, 1, kMaxRate,
                           [](SimOptions& o, long long n) { o.rate = static_cast<int>(n); })},
        {"--plates", integer("a number of plates from 1 to 512", 10, 1, kMaxPlates,
                             [](SimOptions& o, long long n) { o.plates = static_cast<int>(n); })},
        {"--duration",
         {"a positive number of seconds",
          [](const std::string& v, SimOptions& o) {
              // The lower bound above 0 keeps 0 free to mean "no time limit" for the exclusion
              // check in parseSimOptions.
              return parseReal(v, 1e-3, 1e7, o.durationSeconds);
          }}},
        {"--frames", integer("a positive number of frames", 10, 1, 1LL << 40,
                             [](SimOptions& o, long long n) { o.frames = n; })},
        {"--loss", probability(&FaultRates::loss)},
        {"--reorder", probability(&FaultRates::reorder)},
        {"--duplicate", probability(&FaultRates::duplicate)},
        {"--short", probability(&FaultRates::truncate)},
        {"--json-every",
         integer("a number of frames from 0 (never) up", 10, 0, 1 << 30,
                 [](SimOptions& o, long long n) { o.faults.jsonEvery = static_cast<int>(n); })},
        {"--seed",
         {"a non-negative integer",
          [](const std::string& v, SimOptions& o) { return parseUnsigned64(v, o.seed); }}},
        {"--first-frame",
         integer("a frame number from 0 to 4294967295", 10, 0, 0xFFFFFFFFLL,
                 [](SimOptions& o, long long n) { o.firstFrame = static_cast<std::uint32_t>(n); })},
        {"--write-raw",
         {"the path of the recording to write",
          [](const std::string& v, SimOptions& o) {
              // An empty path is still stored, but false makes the parse fail.
              o.writeRawPath = v;
              return !v.empty();
          }}},
        {"--seconds",
         {"a recording length from 0.001 to 3600 seconds",
          [](const std::string& v, SimOptions& o) {
              return parseReal(v, 1e-3, 3600.0, o.recordSeconds);
          }}},
        {"--mode",
         {"open or closed (eyes)",
          [](const std::string& v, SimOptions& o) {
              // Only these exact lowercase words are accepted.
              if (v != "open" && v != "closed") return false;
              o.eyesClosed = v == "closed";
              return true;
          }}},
        {"--weight",
         {"a body mass from 1 to 300 kg",
          [](const std::string& v, SimOptions& o) {
              return parseReal(v, 1.0, 300.0, o.weightKg);
          }}},
        {"--dead-cells", cells(&SensorFaults::dead)},
        {"--hot-cells", cells(&SensorFaults::hot)},
        {"--saturate",
         {"a probability from 0 to 1",
          [](const std::string& v, SimOptions& o) {
              return parseReal(v, 0.0, 1.0, o.sensors.saturate);
          }}},
        {"--id-base",
         {"a hexadecimal device id ending in 3E, such as 1A2B3C3E",
          [](const std::string& v, SimOptions& o) {
              long long n = 0;
              // With base 16, strtoll also accepts a "0x" prefix. The low byte must be 0x3E, as in
              // 1A2B3C3E, because plate indices are added from bit 8 up.
              if (!parseInteger(v, 16, 0, 0xFFFFFFFFLL, n) || (n & 0xFF) != 0x3E) return false;
              o.idBase = static_cast<std::uint32_t>(n);
              return true;
          }}},
    };
}

}  // namespace

ParsedSimOptions parseSimOptions(int argc, const char* const* argv) {
    ParsedSimOptions result;
    const auto options = valueOptions();
    // Options apply in order, so a later repeat of an option overwrites the earlier value.
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Returns at once: later arguments are not parsed and the cross-option checks are skipped.
        if (name == "--help" || name == "-h") {
            result.helpRequested = true;
            return result;
        }
        if (name == "--json") {
            result.options.json = true;
            continue;
        }
        const auto option = options.find(name);
        if (option == options.end()) {
            result.error = "unknown option " + name;
            return result;
        }
        // The check comes before argv[++i] so that index never runs past argc.
        if (i + 1 >= argc) {
            result.error = name + " needs a value: " + option->second.expected;
            return result;
        }
        // The next argument is taken as the value even if it starts with "--": "--host --port"
        // gives a bad-value error for --host.
        const std::string value = argv[++i];
        if (!option->second.apply(value, result.options)) {
            result.error =
                "bad value \"" + value + "\" for " + name + ": expected " + option->second.expected;
            return result;
        }
    }
    const SimOptions& o = result.options;
    // Zero means "unset" for both options, since their accepted ranges start above 0.
    if (o.frames > 0 && o.durationSeconds > 0.0) {
        result.error = "--duration and --frames exclude each other";
    } else if (o.idBase + (static_cast<std::uint64_t>(o.plates - 1) << 8) > 0xFFFFFFFFULL) {
        result.error = "--id-base too large for " + std::to_string(o.plates) + " plates";
    }
    return result;
}

std::string simUsage() {
    return "usage: plate-sim [--host ADDR] [--port N] [--rate HZ] [--plates N]\n"
           "                 [--duration SECONDS | --frames N]\n"
           "                 [--loss P] [--reorder P] [--duplicate P] [--short P]\n"
           "                 [--json-every N] [--seed N] [--first-frame N] [--id-base HEX]\n"
           "                 [--json] [SUBJECT]\n"
           "       plate-sim --write-raw FILE [--seconds S] [--mode open|closed] [--rate HZ]\n"
           "                 [--plates N] [--seed N] [SUBJECT]\n"
           "SUBJECT: [--weight KG] [--dead-cells R,C[;R,C...]] [--hot-cells R,C[;R,C...]]\n"
           "         [--saturate P]\n"
           "Streams the frames of standing subjects as one or more pressure plates would.\n"
           "With --write-raw, writes those frames (S seconds, default 10) to a recorded data\n"
           "file instead, as the program records them; --mode closed: eyes-closed subject.\n"
           "--weight scales the subject so that each frame's readings sum to KG * 10240 (the\n"
           "program's 1 kg); dead cells read 0, hot cells 800, and with probability P per frame\n"
           "the left heel's highest cell reads 4095. Cells are rows and columns of the frame as\n"
           "the program holds it (from 0; rows 0 and 49 and columns 0 and 49 are never\n"
           "recorded).\n"
           "Defaults: 127.0.0.1:10001, 100 Hz, 1 plate, until SIGINT/SIGTERM, no faults,\n"
           "id base 1A2B3C3E (plate k has id base + k*0x100).\n";
}

// No wraparound occurs for indices below options.plates, which parseSimOptions checked; plate 2,
// for example, gets base + 0x200.
std::uint32_t plateDeviceId(const SimOptions& options, int plateIndex) {
    return options.idBase + (static_cast<std::uint32_t>(plateIndex) << 8);
}

}  // namespace platesim
