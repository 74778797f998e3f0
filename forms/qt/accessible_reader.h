#pragma once
// Private to the forms layer: the screen-reader guide of a window at work. It keeps
// stand-ins for what is painted rather than built of widgets (printed lines, moving
// shapes, the lesson's status, the results) and tells the reader of changes at a pace
// it can follow: once a whole second has passed on the lesson's clock, and no more
// often than a reader can say a short sentence. What is said, and when, is decided in
// reader_speech.h; here it is handed to the desktop's reader.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QListWidget>
#include <QPointer>
#include <QWidget>

#include "forms/core/backend.h"
#include "forms/core/reader_speech.h"
#include "forms/integer.h"
#include "forms/reader.h"

namespace forms {
class Control;
class Form;
class Surface;
class Timer;
class Windowed;
class Windowless;
template <typename Base> class Boxed;
} // namespace forms

namespace forms::detail {

// It hears the runtime as its listener while its window is the one shown.
class Reader final : public Listener {
public:
    Reader(Form& form, const ReaderGuide& guide);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    void pumped() override;
    void clockRead() override;
    void handled(const std::string& handlerName) override;
    void plotted(const Surface& surface, Single x, Single y) override;
    void placed(const Control& control) override;
    void zoomed();
    // Whether the event only repeats the clock between two told seconds.
    bool quiets(QAccessibleEvent* event) const;

    // Closer than this, a reader would cut one sentence off with the next.
    static constexpr std::uint32_t leastGapMs = SpeechPace::leastGapMs;

    // The read-only list in the tab order that holds the lesson's results.
    QListWidget* results() const { return results_; }

private:
    struct Moving {
        Boxed<Windowless>* control;
        QString name;
        ReaderPlace place;
        Single restLeft, restTop;
        std::uint64_t placedAt = 0; // when the lesson last gave it a place, counted by the guide
        QPointer<QWidget> standIn;
        std::optional<std::pair<double, double>> lastPoint; // seconds, metres
    };
    // One surface's printed texts as the reader has them, in the order first printed.
    struct Printed {
        const Surface* surface;
        QWidget* host;
        // A printed text, its top-left corner in the surface's pixels.
        struct Line {
            std::string text;
            double x = 0;
            double y = 0;
            QPointer<QWidget> standIn;
        };
        std::vector<Line> lines;
    };
    struct Quiet {
        QPointer<QWidget> widget;
        QString told;
    };
    struct End {
        std::string handler;
        Timer* timer = nullptr;
        bool running = false;
        QString say;
    };

    void poll(bool force);
    void flush();
    void told();
    void setStatus(const QString& text);
    void showStatus(const QString& text);
    void paceChanged();
    // Hands a sentence to the reader, which says it without a key pressed.
    void say(const QString& text);
    void sayStep();
    std::vector<std::string> places() const;
    double metres(const Moving& m) const;
    std::string whereText(const Moving& m) const;
    QString graphSummary() const;
    QStringList resultLines() const;
    void showResults(const QStringList& lines);
    void placeResults(Form& form);
    void sync(Printed& printed);
    QRect onScreen(const Printed& printed, const std::string& text, double x, double y) const;
    std::optional<double> clockSecond() const;

    std::vector<Moving> moving_;
    std::uint64_t placements_ = 0;
    const Surface* graph_ = nullptr;
    long graphClears_ = 0;
    ReaderGraph graphGuide_;
    QPointer<QWidget> graphWidget_;
    Control* clock_ = nullptr;
    std::vector<Quiet> quiet_;
    std::vector<Printed> printed_;
    std::vector<End> ends_;
    Windowed* next_ = nullptr;
    QString waitingText_;
    QPointer<QWidget> status_;
    QString lessonStatus_; // what the lesson's status line says, apart from the teacher's pace
    int paceWatch_ = -1;
    QString paceBadge_;
    // Readers say a notification when it is shown. Several take turns, so that a
    // sentence said right after another does not rename the one still waiting to be read.
    std::vector<QPointer<QWidget>> notices_;
    std::size_t nextNotice_ = 0;
    SpeechPace speech_;
    bool resultsPrinted_ = false;
    QPointer<QListWidget> results_;

    std::optional<double> lastSecond_;
    std::optional<std::uint32_t> lastFlush_;
    bool clockReadSincePump_ = true;
    int pumpsWithoutClock_ = 0;
    bool waiting_ = false;
};

} // namespace forms::detail
