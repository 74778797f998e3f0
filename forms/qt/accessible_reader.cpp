#include "forms/qt/accessible_reader.h"

#include <algorithm>
#include <cmath>

#include <QAccessibleTextUpdateEvent>
#include <QFocusEvent>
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

constexpr int noticeCount = 4;

// Entered with Tab, the list stands before its first line, so that the first arrow
// down reads the first line; Qt would make that line current unheard.
class ResultsList : public QListWidget {
protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QListWidget::focusInEvent(event);
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) setCurrentIndex(QModelIndex());
    }
};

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
                makeStandIn(widgetOf(control.container()->childHost()), QAccessible::Graphic, m.name, toQt(boxed->deviceRect()));
            moving_.push_back(m);
            continue;
        }
        auto* windowed = dynamic_cast<Windowed*>(&control);
        if (!windowed) throw RuntimeError(ErrorKind::InvalidValue, std::string(row.control) + " has no widget to name");
        if (!row.name.empty()) windowed->setAccessibleName(std::string(row.name));
        const std::string name = windowed->native().widget->accessibleName().toStdString();
        if (describesMore(name, row.description)) windowed->native().widget->setAccessibleDescription(fromView(row.description));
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
    printed_.push_back(Printed{&form, widgetOf(form.childHost()), {}});
    for (Control* c : form.controls())
        if (auto* s = dynamic_cast<Surface*>(c); s && s != &form) printed_.push_back(Printed{s, widgetOf(s->childHost()), {}});

    // What the lesson says of itself: the end of a drop or a run, a run that waits.
    status_ = makeStandIn(form.native().widget, QAccessible::StatusBar, QString(), QRect(0, 0, 1, 1));
    for (int i = 0; i < noticeCount; ++i) {
        QWidget* notice = makeStandIn(form.native().widget, QAccessible::Notification, QString(), QRect(0, 0, 1, 1));
        notice->hide();
        notices_.emplace_back(notice);
    }
    resultsPrinted_ = guide.resultsPrinted;
    placeResults(form);
    if (PaceClock* pace = PaceClock::current()) {
        paceBadge_ = paceText(pace);
        paceWatch_ = pace->watch([this] { paceChanged(); });
    }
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

// The results list: read-only, in the tab order after every control, and drawn
// nowhere, since it stands outside its window's area. A pupil reads it line by line
// with the arrow keys.
void Reader::placeResults(Form& form)
{
    QWidget* window = form.native().widget;
    auto* list = new ResultsList;
    list->setAccessibleName(QStringLiteral("結果"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFocusPolicy(Qt::TabFocus);
    list->setParent(window);
    list->setGeometry(-400, -400, 200, 200);
    // Last in the tab order: just before the control the keyboard starts on, the one of
    // the lowest tab index, where Tab comes round again.
    QWidget* first = nullptr;
    int lowest = 0;
    for (Control* c : form.controls()) {
        auto* w = dynamic_cast<Windowed*>(c);
        if (!w || c->tabIndex() < 0 || !(w->native().widget->focusPolicy() & Qt::TabFocus)) continue;
        if (!first || c->tabIndex() < lowest) {
            first = w->native().widget;
            lowest = c->tabIndex();
        }
    }
    QWidget* last = first ? first->previousInFocusChain() : nullptr;
    while (last && last != first && (last == list || last->focusPolicy() == Qt::NoFocus)) last = last->previousInFocusChain();
    if (last && last != first && last != window) QWidget::setTabOrder(last, list);
    list->show();
    results_ = list;
}

QStringList Reader::resultLines() const
{
    QStringList lines;
    if (resultsPrinted_)
        for (const Printed::Line& line : printed_.front().lines) lines << readerName(line.text);
    for (const Moving& m : moving_)
        if (m.lastPoint)
            lines << QString::fromStdString(pointLine(m.name.toStdString(), m.lastPoint->first, m.lastPoint->second));
    if (lines.isEmpty()) lines << QStringLiteral("結果はまだありません");
    return lines;
}

// Lines are changed in place, and only those that changed: a reader hears of a list
// made anew as of a new focus, and would read its first line again after every step.
void Reader::showResults(const QStringList& lines)
{
    const int size = static_cast<int>(lines.size());
    for (int i = 0; i < size; ++i) {
        if (i < results_->count()) {
            if (results_->item(i)->text() != lines[i]) results_->item(i)->setText(lines[i]);
        } else {
            results_->addItem(lines[i]);
        }
    }
    while (results_->count() > size) delete results_->takeItem(results_->count() - 1);
}

double Reader::metres(const Moving& m) const { return m.place.metres(m.control->left(), m.control->top()); }

std::string Reader::whereText(const Moving& m) const { return spokenWhere(m.place.ahead, m.place.behind, metres(m)); }

QString Reader::graphSummary() const
{
    QStringList points;
    for (const Moving& m : moving_)
        if (m.lastPoint)
            points << QString::fromStdString(pointLine(m.name.toStdString(), m.lastPoint->first, m.lastPoint->second));
    if (points.isEmpty()) return QStringLiteral("点はまだありません");
    return QStringLiteral("最後の点 ") + points.join(QStringLiteral("、"));
}

// The objects that have left the place they stood at when the window was made, as said.
std::vector<std::string> Reader::places() const
{
    std::vector<std::string> out;
    for (const Moving& m : moving_)
        if (m.control->left() != m.restLeft || m.control->top() != m.restTop)
            out.push_back(m.name.toStdString() + ' ' + whereText(m));
    return out;
}

void Reader::say(const QString& text)
{
    if (notices_.empty()) return;
    QPointer<QWidget>& notice = notices_[nextNotice_];
    nextNotice_ = (nextNotice_ + 1) % notices_.size();
    if (!notice) return;
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
    speech_.sentenceSaid(clock().now());
}

void Reader::sayStep()
{
    const std::optional<double> second = clockSecond();
    if (!second || waiting_ || !speech_.stepDue(clock().now(), *second)) return;
    say(QString::fromStdString(stepSentence(*second, places())));
    speech_.stepSaid(clock().now(), *second);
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

// The teacher's pause and slow motion are said as the badge shows them, and in the
// status line; back at full speed, the line says again what the lesson last told there.
void Reader::paceChanged()
{
    const QString pace = paceText(PaceClock::current());
    showStatus(pace.isEmpty() ? lessonStatus_ : pace);
    if (pace == paceBadge_) return;
    paceBadge_ = pace;
    say(QString::fromStdString(paceSentence(pace.toStdString())));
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
        const QString place = QString::fromStdString(whereText(m));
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
    if (results_) showResults(resultLines());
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
    if (!force) sayStep();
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
    const QString sentence = QString::fromStdString(endSentence(ended->say.toStdString(), places()));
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
        say(QString::fromStdString(waitSentence(waitingText_.toStdString(), step)));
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
