#pragma once
// Private to the forms layer: the screen-reader guide of a window at work. It hears the
// runtime as its listener, keeps what the reader is to find of what is painted rather
// than built of widgets (printed lines, moving shapes, the lesson's status, the
// results), and tells the reader of changes at a pace it can follow: once a whole
// second has passed on the lesson's clock, and no more often than a reader can say a
// short sentence. What the sentences say is in reader_speech.h; the backend's reader
// part (backend.h) hands them to the platform's screen reader.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/core/backend.h"
#include "forms/core/reader_speech.h"
#include "forms/integer.h"
#include "forms/reader.h"
#include "forms/surface.h"

namespace forms {
class Control;
class Form;
class TextBox;
class Timer;
class Windowed;
class Windowless;
template <typename Base> class Boxed;
} // namespace forms

namespace forms::detail {

class Reader final : public Listener {
public:
    // Tells the reader through `part`; guideReaders gives it the backend's.
    Reader(Form& form, const ReaderGuide& guide, std::unique_ptr<ReaderPart> part);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    void pumped() override;
    void clockRead() override;
    void handled(const std::string& handlerName) override;
    void plotted(const Surface& surface, Single x, Single y) override;
    void placed(const Control& control) override;
    // A new zoom or full screen moves what is drawn at once, and no handler may run for
    // a long while after it: the elements follow now, so that a reader's review finds
    // each where it shows. Only places change, so nothing is announced.
    void zoomed();

    // Closer than this, a reader would cut one sentence off with the next.
    static constexpr std::uint32_t leastGapMs = SpeechPace::leastGapMs;

private:
    struct Moving {
        Boxed<Windowless>* control;
        std::string name;
        ReaderPlace place;
        Single restLeft, restTop;
        std::uint64_t placedAt = 0; // when the lesson last gave it a place, counted by the guide
        std::unique_ptr<ReaderElement> element;
        std::string told;                                   // the place its element says
        std::optional<std::pair<double, double>> lastPoint; // seconds, metres
    };
    // One surface's printed texts as the reader has them, in the order first printed.
    struct Printed {
        const Surface* surface;
        struct Line {
            PrintedText text;
            std::unique_ptr<ReaderElement> element;
        };
        std::vector<Line> lines;
    };
    struct Quiet {
        const TextBox* box;
        std::string told;
    };
    struct End {
        std::string handler;
        Timer* timer = nullptr;
        bool running = false;
        std::string say;
    };

    void poll(bool force);
    void flush();
    void told();
    void setStatus(const std::string& text);
    void showStatus(const std::string& text);
    void paceChanged();
    void say(const std::string& sentence);
    std::vector<std::string> places() const;
    double metres(const Moving& m) const;
    std::string whereText(const Moving& m) const;
    std::string graphSummary() const;
    std::vector<std::string> resultLines() const;
    void sync(Printed& printed);
    void forgetPointsIfCleared();
    std::optional<double> clockSecond() const;

    // First, so that it goes last: every element belongs to it.
    std::unique_ptr<ReaderPart> part_;
    std::vector<Moving> moving_;
    std::uint64_t placements_ = 0;
    const Surface* graph_ = nullptr;
    long graphClears_ = 0;
    ReaderGraph graphGuide_;
    std::string graphTold_;
    Control* clock_ = nullptr;
    std::vector<Quiet> quiet_;
    std::vector<Printed> printed_;
    std::vector<End> ends_;
    Windowed* next_ = nullptr;
    std::string waitingText_;
    std::string statusShown_;
    std::string lessonStatus_; // what the lesson's status line says, apart from the teacher's pace
    int paceWatch_ = -1;
    std::string paceBadge_;
    SpeechPace speech_;
    bool resultsPrinted_ = false;
    std::vector<std::string> resultsShown_;

    std::optional<std::uint32_t> lastFlush_;
    bool clockReadSincePump_ = true;
    int pumpsWithoutClock_ = 0;
    bool waiting_ = false;
};

} // namespace forms::detail
