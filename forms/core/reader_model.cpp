#include "forms/core/reader_model.h"

#include <algorithm>
#include <cmath>

#include "forms/commandbutton.h"
#include "forms/core/pace_clock.h"
#include "forms/core/runtime_state.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/text.h"
#include "forms/textbox.h"
#include "forms/timer.h"

namespace forms {

namespace detail {

Reader::Reader(Form& form, const ReaderGuide& guide, std::unique_ptr<ReaderPart> part)
    : part_(std::move(part)), waitingText_(guide.waiting)
{
    for (const ReaderRow& row : guide.rows) {
        Control& control = form.find(row.control);
        if (row.place.metres) {
            auto* boxed = dynamic_cast<Boxed<Windowless>*>(&control);
            if (!boxed) throw RuntimeError(ErrorKind::InvalidValue, std::string(row.control) + " is not a shape that moves");
            Moving m{boxed, std::string(row.name), row.place, boxed->left(), boxed->top(), 0, nullptr, {}, std::nullopt};
            m.element = part_->object(*boxed, m.name);
            moving_.push_back(std::move(m));
            continue;
        }
        auto* windowed = dynamic_cast<Windowed*>(&control);
        if (!windowed) throw RuntimeError(ErrorKind::InvalidValue, std::string(row.control) + " has no widget to name");
        if (!row.name.empty()) windowed->setAccessibleName(std::string(row.name));
        if (describesMore(windowed->accessibleName(), row.description)) part_->describe(*windowed, std::string(row.description));
    }

    if (!guide.graph.control.empty()) {
        graph_ = &form.control<Surface>(guide.graph.control);
        graphGuide_ = guide.graph;
        graphClears_ = graph_->clears();
    }
    if (!guide.clock.empty()) clock_ = &form.find(guide.clock);
    for (std::string_view name : guide.quiet) {
        const TextBox& box = form.control<TextBox>(name);
        part_->keepQuiet(box);
        quiet_.push_back({&box, box.text()});
    }
    for (const ReaderEnd& end : guide.ends) {
        End e{"Click of " + std::string(end.control), dynamic_cast<Timer*>(&form.find(end.control)), false, std::string(end.say)};
        if (e.timer) e.running = e.timer->interval() != 0;
        ends_.push_back(e);
    }
    if (!guide.next.empty()) next_ = &form.control<CommandButton>(guide.next);

    // Every surface's printed lines, the window's own first.
    printed_.push_back(Printed{&form, {}});
    for (Control* c : form.controls())
        if (auto* s = dynamic_cast<Surface*>(c); s && s != &form) printed_.push_back(Printed{s, {}});

    resultsPrinted_ = guide.resultsPrinted;
    resultsShown_ = resultLines();
    part_->showResults(resultsShown_);
    if (PaceClock* pace = PaceClock::current()) {
        paceBadge_ = paceSign(pace);
        paceWatch_ = pace->watch([this] { paceChanged(); });
    }
    listen(this);
}

Reader::~Reader()
{
    if (listener() == this) listen(nullptr);
    if (PaceClock* pace = PaceClock::current(); pace && paceWatch_ >= 0) pace->unwatch(paceWatch_);
}

std::vector<std::string> Reader::resultLines() const
{
    std::vector<std::string> lines;
    if (resultsPrinted_)
        for (const Printed::Line& line : printed_.front().lines) lines.push_back(readerText(line.text.text));
    for (const Moving& m : moving_)
        if (m.lastPoint) lines.push_back(pointLine(m.name, m.lastPoint->first, m.lastPoint->second));
    if (lines.empty()) lines.emplace_back("結果はまだありません");
    return lines;
}

double Reader::metres(const Moving& m) const { return m.place.metres(m.control->left(), m.control->top()); }

std::string Reader::whereText(const Moving& m) const { return spokenWhere(m.place.ahead, m.place.behind, metres(m)); }

std::string Reader::graphSummary() const
{
    std::string points;
    for (const Moving& m : moving_) {
        if (!m.lastPoint) continue;
        if (!points.empty()) points += "、";
        points += pointLine(m.name, m.lastPoint->first, m.lastPoint->second);
    }
    return points.empty() ? "点はまだありません" : "最後の点 " + points;
}

// The objects that have left the place they stood at when the window was made, as said.
std::vector<std::string> Reader::places() const
{
    std::vector<std::string> out;
    for (const Moving& m : moving_)
        if (m.control->left() != m.restLeft || m.control->top() != m.restTop) out.push_back(m.name + ' ' + whereText(m));
    return out;
}

void Reader::say(const std::string& sentence)
{
    part_->announce(sentence);
    speech_.sentenceSaid(clock().now());
}

std::optional<double> Reader::clockSecond() const
{
    if (!clock_) return std::nullopt;
    std::string text;
    if (auto* box = dynamic_cast<TextBox*>(clock_)) text = box->text();
    else if (auto* label = dynamic_cast<Label*>(clock_)) text = label->caption();
    try {
        return std::floor(Val(text));
    } catch (const RuntimeError&) {
        return std::nullopt; // a number too large to read is no second
    }
}

void Reader::setStatus(const std::string& text)
{
    lessonStatus_ = text;
    showStatus(text);
}

void Reader::showStatus(const std::string& text)
{
    if (text == statusShown_) return;
    statusShown_ = text;
    part_->setStatus(text);
}

// The teacher's pause and slow motion are said as the sign shows them, and in the
// status line; back at full speed, the line says again what the lesson last told there.
void Reader::paceChanged()
{
    const std::string pace = paceSign(PaceClock::current());
    showStatus(pace.empty() ? lessonStatus_ : pace);
    if (pace == paceBadge_) return;
    paceBadge_ = pace;
    say(paceSentence(pace));
}

void Reader::told() { lastFlush_ = clock().now(); }

void Reader::forgetPointsIfCleared()
{
    if (!graph_ || graph_->clears() == graphClears_) return;
    graphClears_ = graph_->clears();
    for (Moving& m : moving_) m.lastPoint.reset();
}

// Brings every element and description up to date; only what changed reaches the part.
void Reader::flush()
{
    for (Quiet& q : quiet_) {
        const std::string now = q.box->text();
        if (now == q.told) continue;
        part_->tellText(*q.box, q.told);
        q.told = now;
    }
    for (Moving& m : moving_) {
        m.element->follow();
        std::string place = whereText(m);
        if (place == m.told) continue;
        m.element->describe(place);
        m.told = std::move(place);
    }
    forgetPointsIfCleared();
    if (graph_) {
        std::string summary = graphSummary();
        if (summary != graphTold_) {
            part_->describe(*graph_, summary);
            graphTold_ = std::move(summary);
        }
    }
    for (Printed& p : printed_) sync(p);
    if (std::vector<std::string> lines = resultLines(); lines != resultsShown_) {
        part_->showResults(lines);
        resultsShown_ = std::move(lines);
    }
    if (!waiting_) setStatus({});
}

// The elements follow the surface's texts in the order they were first printed: a
// line printed again over itself keeps its place for the reader, what is new comes
// at the end, and what has been erased goes.
void Reader::sync(Printed& p)
{
    const std::vector<PrintedText> now = p.surface->printedTexts();
    auto same = [](const PrintedText& a, const PrintedText& b) { return a.text == b.text && a.x == b.x && a.y == b.y; };
    std::erase_if(p.lines, [&](const Printed::Line& line) {
        return std::none_of(now.begin(), now.end(), [&](const PrintedText& t) { return same(line.text, t); });
    });
    for (Printed::Line& line : p.lines) line.element->follow();
    for (const PrintedText& t : now) {
        if (std::any_of(p.lines.begin(), p.lines.end(), [&](const Printed::Line& l) { return same(l.text, t); })) continue;
        p.lines.push_back({t, part_->printed(*p.surface, t, readerText(t.text))});
    }
}

void Reader::zoomed()
{
    for (Moving& m : moving_) m.element->follow();
    for (Printed& p : printed_)
        for (Printed::Line& line : p.lines) line.element->follow();
}

// A lesson with a clock is told of at each step said, as its second begins; one without
// is told of no more often than a reader can take it in.
void Reader::poll(bool force)
{
    const std::optional<double> second = clockSecond();
    const bool stepDue = !force && !waiting_ && second && speech_.stepDue(clock().now(), *second);
    if (!force && !stepDue && (clock_ || (lastFlush_ && clock().now() - *lastFlush_ < leastGapMs))) return;
    flush();
    told();
    if (!stepDue) return;
    say(stepSentence(*second, places()));
    speech_.stepSaid(clock().now(), *second);
}

void Reader::handled(const std::string& handlerName)
{
    const End* ended = nullptr;
    for (End& e : ends_) {
        if (e.timer) {
            const bool running = e.timer->interval() != 0 && e.timer->enabled();
            if (e.running && !running) ended = &e;
            e.running = running;
        } else if (e.handler == handlerName) {
            ended = &e;
        }
    }
    if (!ended) {
        // A click is the pupil's own act, heard at once; a tick of a timer waits for
        // the next whole second like every step of a run.
        poll(handlerName.rfind("Click of ", 0) == 0);
        return;
    }
    flush();
    const std::string sentence = endSentence(ended->say, places());
    setStatus(sentence);
    say(sentence);
    speech_.runEnded();
    told();
}

// A run that pumps events twice running without reading the tick count in between is
// not timing a step: it waits for the pupil.
void Reader::pumped()
{
    pumpsWithoutClock_ = clockReadSincePump_ ? 0 : pumpsWithoutClock_ + 1;
    clockReadSincePump_ = false;
    if (!waiting_ && pumpsWithoutClock_ >= 2 && next_ && next_->enabled() && next_->visible()) {
        waiting_ = true;
        flush();
        setStatus(waitingText_);
        std::string step;
        const std::optional<double> second = clockSecond();
        if (second && speech_.stepUnsaid(*second)) step = stepSentence(*second, places());
        say(waitSentence(waitingText_, step));
        if (second) speech_.stepSaid(clock().now(), *second);
        told();
        return;
    }
    poll(false);
}

void Reader::clockRead()
{
    clockReadSincePump_ = true;
    if (!waiting_) return;
    // The run goes on.
    waiting_ = false;
    setStatus({});
}

void Reader::plotted(const Surface& surface, Single x, Single y)
{
    if (&surface != graph_) return;
    forgetPointsIfCleared();
    const double seconds = (x - graphGuide_.originX) * graphGuide_.secondsPerUnit;
    const double distance = (graphGuide_.originY - y) * graphGuide_.metresPerUnit;
    // The dot stands level with its object: the graph and the track share one scale.
    Moving* owner = nullptr;
    for (Moving& m : moving_)
        if (std::abs(metres(m) - distance) < 0.05 && (!owner || m.placedAt > owner->placedAt)) owner = &m;
    if (owner) owner->lastPoint = std::make_pair(seconds, distance);
}

void Reader::placed(const Control& control)
{
    for (Moving& m : moving_)
        if (m.control == &control) m.placedAt = ++placements_;
}

} // namespace detail

void guideReaders(Form& form, const ReaderGuide& guide)
{
    form.setReader(std::make_unique<detail::Reader>(form, guide, detail::makeReaderPart(form)));
}

} // namespace forms
