#include "forms/qt/accessible_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <QAccessibleTextUpdateEvent>
#include <QFontMetrics>
#include <QLineEdit>

#include "forms/commandbutton.h"
#include "forms/core/pace_clock.h"
#include "forms/core/runtime_state.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/qt/accessible.h"
#include "forms/qt/drawing.h"
#include "forms/qt/fonts.h"
#include "forms/qt/native.h"
#include "forms/qt/pace_badge.h"
#include "forms/qt/zoom.h"
#include "forms/surface.h"
#include "forms/text.h"
#include "forms/textbox.h"
#include "forms/timer.h"

namespace forms {

namespace detail {

namespace {

// The guide of the window being shown. A lesson has one window, so one guide hears
// what the runtime notes; a window made later takes over from it.
Reader* active = nullptr;

QString fromView(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Metres and seconds as a pupil reads them: at most one decimal, none when whole.
QString number(double value)
{
    double rounded = std::round(value * 10) / 10;
    if (rounded == 0) rounded = 0; // no "-0"
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 1);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    return QString::fromStdString(text);
}

const QString metre = QStringLiteral("ｍ");
const QString second = QStringLiteral("秒");

} // namespace

Reader::Reader(Form& form, const ReaderGuide& guide) : waitingText_(fromView(guide.waiting))
{
    for (const ReaderRow& row : guide.rows) {
        Control& control = form.find(row.control);
        if (row.place.metres) {
            auto* boxed = dynamic_cast<Boxed<Windowless>*>(&control);
            if (!boxed) throw RuntimeError(ErrorKind::InvalidValue, std::string(row.control) + " is not a shape that moves");
            Moving m{boxed, fromView(row.name), row.place, boxed->left(), boxed->top(), 0, nullptr, std::nullopt};
            m.standIn =
                makeStandIn(control.container()->childHost().widget, QAccessible::Graphic, m.name, toQt(boxed->deviceRect()));
            moving_.push_back(m);
            continue;
        }
        auto* windowed = dynamic_cast<Windowed*>(&control);
        if (!windowed) throw RuntimeError(ErrorKind::InvalidValue, std::string(row.control) + " has no widget to name");
        if (!row.name.empty()) windowed->setAccessibleName(std::string(row.name));
        if (!row.description.empty()) windowed->native().widget->setAccessibleDescription(fromView(row.description));
    }

    if (!guide.graph.control.empty()) {
        graph_ = &form.control<Surface>(guide.graph.control);
        graphGuide_ = guide.graph;
        graphClears_ = graph_->clears();
        graphWidget_ = graph_->native().widget;
    }
    if (!guide.clock.empty()) clock_ = &form.find(guide.clock);
    for (std::string_view name : guide.quiet) quiet_.push_back({form.control<TextBox>(name).native().widget, {}});
    for (Quiet& q : quiet_)
        if (auto* edit = qobject_cast<QLineEdit*>(q.widget.data())) q.told = edit->text();
    for (const ReaderEnd& end : guide.ends) {
        End e{"Click of " + std::string(end.control), dynamic_cast<Timer*>(&form.find(end.control)), false, fromView(end.say)};
        if (e.timer) e.running = e.timer->interval() != 0;
        ends_.push_back(e);
    }
    if (!guide.next.empty()) next_ = &form.control<CommandButton>(guide.next);

    // Every surface's printed lines, the window's own first.
    printed_.push_back(Printed{&form, form.childHost().widget, {}});
    for (Control* c : form.controls())
        if (auto* s = dynamic_cast<Surface*>(c); s && s != &form) printed_.push_back(Printed{s, s->childHost().widget, {}});

    // What the lesson says of itself: the end of a drop or a run, a run that waits.
    status_ = makeStandIn(form.native().widget, QAccessible::StatusBar, QString(), QRect(0, 0, 1, 1));
    if (PaceClock* pace = PaceClock::current()) paceWatch_ = pace->watch([this] { paceChanged(); });
    active = this;
    listen(this);
}

Reader::~Reader()
{
    if (active == this) {
        active = nullptr;
        listen(nullptr);
    }
    if (PaceClock* pace = PaceClock::current(); pace && paceWatch_ >= 0) pace->unwatch(paceWatch_);
}

double Reader::metres(const Moving& m) const { return m.place.metres(m.control->left(), m.control->top()); }

QString Reader::placeText(const Moving& m) const
{
    const double at = metres(m);
    if (at < 0 && !m.place.behind.empty()) return fromView(m.place.behind) + number(-at) + metre;
    return fromView(m.place.ahead) + number(at) + metre;
}

QString Reader::graphSummary() const
{
    QStringList points;
    for (const Moving& m : moving_)
        if (m.lastPoint)
            points << m.name + QLatin1Char(' ') + number(m.lastPoint->first) + second + QLatin1Char(' ') +
                          number(m.lastPoint->second) + metre;
    if (points.isEmpty()) return QStringLiteral("点はまだありません");
    return QStringLiteral("最後の点 ") + points.join(QStringLiteral("、"));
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

void Reader::setStatus(const QString& text)
{
    lessonStatus_ = text;
    showStatus(text);
}

void Reader::showStatus(const QString& text)
{
    if (status_ && status_->accessibleName() != text) status_->setAccessibleName(text);
}

// The teacher's pause and slow motion are told in the status line as the badge shows
// them; back at full speed, the line says again what the lesson last told there.
void Reader::paceChanged()
{
    const QString pace = paceText(PaceClock::current());
    showStatus(pace.isEmpty() ? lessonStatus_ : pace);
}

void Reader::told()
{
    lastSecond_ = clockSecond();
    lastFlush_ = clock().now();
}

// Brings every stand-in and description up to date; only what changed sends an event.
void Reader::flush()
{
    for (Quiet& q : quiet_) {
        auto* edit = qobject_cast<QLineEdit*>(q.widget.data());
        if (!edit || edit->text() == q.told) continue;
        QAccessibleTextUpdateEvent event(edit, 0, q.told, edit->text());
        sendUnfiltered(&event);
        q.told = edit->text();
    }
    for (Moving& m : moving_) {
        if (!m.standIn) continue;
        m.standIn->setGeometry(toQt(m.control->deviceRect()));
        m.standIn->setVisible(m.control->visible());
        const QString place = placeText(m);
        if (m.standIn->accessibleDescription() != place) m.standIn->setAccessibleDescription(place);
    }
    if (graph_ && graph_->clears() != graphClears_) {
        graphClears_ = graph_->clears();
        for (Moving& m : moving_) m.lastPoint.reset();
    }
    if (graphWidget_) {
        const QString summary = graphSummary();
        if (graphWidget_->accessibleDescription() != summary) graphWidget_->setAccessibleDescription(summary);
    }
    for (Printed& p : printed_) sync(p);
    if (!waiting_) setStatus(QString());
}

// The stand-ins follow the surface's texts in the order they were first printed: a
// line printed again over itself keeps its place for the reader, what is new comes
// at the end, and what has been erased goes.
void Reader::sync(Printed& p)
{
    const std::vector<PrintedText> now = p.surface->printedTexts();
    auto same = [](const Printed::Line& l, const PrintedText& t) { return l.text == t.text && l.x == t.x && l.y == t.y; };
    for (auto it = p.lines.begin(); it != p.lines.end();) {
        if (std::any_of(now.begin(), now.end(), [&](const PrintedText& t) { return same(*it, t); })) {
            if (it->standIn) it->standIn->setGeometry(onScreen(p, it->text, it->x, it->y));
            ++it;
            continue;
        }
        delete it->standIn.data();
        it = p.lines.erase(it);
    }
    for (const PrintedText& t : now) {
        if (std::any_of(p.lines.begin(), p.lines.end(), [&](const Printed::Line& l) { return same(l, t); })) continue;
        p.lines.push_back(
            {t.text, t.x, t.y, makeStandIn(p.host, QAccessible::StaticText, readerName(t.text), onScreen(p, t.text, t.x, t.y))});
    }
}

// Where a printed text stands on the screen, at the window's zoom.
QRect Reader::onScreen(const Printed& p, const std::string& text, double x, double y) const
{
    const QFont font = printFont(FontSpec{});
    const QRectF area(x, y, textWidth(font, QString::fromStdString(text)), QFontMetrics(font).height());
    return toDevice(area, p.surface->form().zoom(), originOf(*p.surface));
}

// A new zoom or full screen moves what is drawn at once, and no handler may run for a
// long while after it: the stand-ins follow now, so that a reader's review finds each
// where it shows. Only places change, so nothing is announced.
void Reader::zoomed()
{
    for (Moving& m : moving_)
        if (m.standIn) m.standIn->setGeometry(toQt(m.control->deviceRect()));
    for (Printed& p : printed_)
        for (Printed::Line& line : p.lines)
            if (line.standIn) line.standIn->setGeometry(onScreen(p, line.text, line.x, line.y));
}

void Reader::poll(bool force)
{
    if (!force) {
        if (lastFlush_ && clock().now() - *lastFlush_ < leastGapMs) return;
        const auto now = clockSecond();
        if (clock_ && now == lastSecond_) return;
    }
    flush();
    told();
}

QString Reader::endText(const QString& say) const
{
    QStringList places;
    for (const Moving& m : moving_)
        if (m.control->left() != m.restLeft || m.control->top() != m.restTop) places << m.name + QLatin1Char(' ') + placeText(m);
    if (places.isEmpty()) return say;
    return say + QStringLiteral("。") + places.join(QStringLiteral("、"));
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
    setStatus(endText(ended->say));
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
    setStatus(QString());
}

void Reader::plotted(const Surface& surface, Single x, Single y)
{
    if (&surface != graph_) return;
    if (graph_->clears() != graphClears_) {
        graphClears_ = graph_->clears();
        for (Moving& m : moving_) m.lastPoint.reset();
    }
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

bool Reader::quiets(QAccessibleEvent* event) const
{
    switch (event->type()) {
    case QAccessible::TextUpdated:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::ValueChanged: break;
    default: return false;
    }
    for (const Quiet& q : quiet_)
        if (q.widget && event->object() == q.widget.data()) return true;
    return false;
}

bool keptQuiet(QAccessibleEvent* event) { return active && active->quiets(event); }

} // namespace detail

void guideReaders(Form& form, const ReaderGuide& guide) { form.setReader(std::make_unique<detail::Reader>(form, guide)); }

} // namespace forms
