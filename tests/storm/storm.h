#pragma once
// What both storms share: a seeded source of chance, a diary of the pupil's last acts for the
// failure message, and comparisons with a fresh window, pixel for pixel and control by
// control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/form.h"
#include "forms/line.h"
#include "forms/testing.h"

namespace storm {

// A fixed seed so that every run of the suite plays the same storm; LESSONS_STORM_SEED
// gives another, to replay a failure or to try new ground. (The same seed plays the
// same storm with the same standard library: its distributions are its own.)
inline std::uint32_t seed()
{
    if (const char* text = std::getenv("LESSONS_STORM_SEED"); text && *text)
        return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 0));
    return 20240607u;
}

inline std::string replay(std::uint32_t seed) { return "replay with LESSONS_STORM_SEED=" + std::to_string(seed); }

class Dice {
public:
    explicit Dice(std::uint32_t seed) : rng_(seed) {}
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    std::uint32_t any(std::uint32_t lo, std::uint32_t hi) { return std::uniform_int_distribution<std::uint32_t>(lo, hi)(rng_); }
    // An index drawn with the given weights.
    int weighted(const std::vector<int>& weights)
    {
        return std::discrete_distribution<int>(weights.begin(), weights.end())(rng_);
    }
    template <typename T> T oneOf(const std::vector<T>& items)
    {
        return items[static_cast<size_t>(below(static_cast<int>(items.size())))];
    }

private:
    std::mt19937 rng_;
};

// The last acts of the pupil, oldest first, so that a failure says what led up to it.
class Diary {
public:
    void note(std::string act)
    {
        acts_.push_back(std::move(act));
        if (acts_.size() > 24) acts_.pop_front();
    }
    std::string tail() const
    {
        std::string out;
        for (const auto& act : acts_) out += "\n    " + act;
        return out;
    }

private:
    std::deque<std::string> acts_;
};

// A text shown in a failure message: control characters and long runs made readable.
inline std::string printable(const std::string& text)
{
    std::ostringstream out;
    out << '"';
    const size_t shown = text.size() > 40 ? 40 : text.size();
    for (size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) out << "\\x" << std::hex << int(c) << std::dec;
        else out << text[i];
    }
    if (shown < text.size()) out << "...(" << text.size() << " bytes)";
    out << '"';
    return out.str();
}

// The picture with the given areas (in its own pixels) painted over, for comparing
// only what lies outside them.
inline forms::testing::Image without(forms::testing::Image image, std::initializer_list<forms::detail::PixelRect> areas)
{
    for (const auto& r : areas)
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, image.height); ++y)
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, image.width); ++x)
                image.pixels[static_cast<size_t>(y) * image.width + x] = 0xFF00FF;
    return image;
}

// Equal pictures, or a message naming how many pixels differ and the first of them.
// The two pictures are saved beside the test's temporary files when they differ.
inline ::testing::AssertionResult samePicture(const forms::testing::Image& got, const forms::testing::Image& fresh,
                                              const std::string& what)
{
    if (got.width != fresh.width || got.height != fresh.height)
        return ::testing::AssertionFailure()
               << what << ": " << got.width << "x" << got.height << " against " << fresh.width << "x" << fresh.height;
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            if (got.at(x, y) != fresh.at(x, y) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (differing == 0) return ::testing::AssertionSuccess();
    const std::string base = ::testing::TempDir() + "storm-" + what;
    got.save(base + "-after-storm.png");
    fresh.save(base + "-fresh.png");
    return ::testing::AssertionFailure() << what << ": " << differing << " pixels differ, the first at (" << firstX << ", "
                                         << firstY << "); pictures in " << base << "-*.png";
}

// Where every control of a window stands and whether it shows and can be used: lines
// by their ends, everything else by its box.
struct Placed {
    std::string name;
    float at[4];
    bool visible, enabled;
};

inline std::vector<Placed> placesOf(const forms::Form& form)
{
    std::vector<Placed> out;
    for (const forms::Control* c : form.controls()) {
        const auto at = forms::testing::placeOf(*c);
        out.push_back({c->name(), {at[0], at[1], at[2], at[3]}, c->visible(), c->enabled()});
    }
    return out;
}

inline ::testing::AssertionResult samePlaces(const std::vector<Placed>& got, const std::vector<Placed>& fresh)
{
    if (got.size() != fresh.size()) return ::testing::AssertionFailure() << got.size() << " controls against " << fresh.size();
    std::ostringstream differing;
    for (size_t i = 0; i < got.size(); ++i) {
        const Placed &a = got[i], &b = fresh[i];
        if (a.name == b.name && std::equal(std::begin(a.at), std::end(a.at), std::begin(b.at)) && a.visible == b.visible &&
            a.enabled == b.enabled)
            continue;
        differing << "\n  " << a.name << " at (" << a.at[0] << ", " << a.at[1] << ", " << a.at[2] << ", " << a.at[3] << ")"
                  << (a.visible ? "" : " hidden") << (a.enabled ? "" : " disabled") << ", fresh " << b.name << " at (" << b.at[0]
                  << ", " << b.at[1] << ", " << b.at[2] << ", " << b.at[3] << ")" << (b.visible ? "" : " hidden")
                  << (b.enabled ? "" : " disabled");
    }
    if (differing.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "controls not where a fresh start has them:" << differing.str();
}

} // namespace storm
