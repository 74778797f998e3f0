#include "forms/qt/accessible_reader.h"

#include <QAccessibleTextUpdateEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>

#include "forms/form.h"
#include "forms/qt/accessible.h"
#include "forms/qt/drawing.h"
#include "forms/qt/fonts.h"
#include "forms/qt/native.h"
#include "forms/qt/zoom.h"
#include "forms/surface.h"
#include "forms/textbox.h"

namespace forms::detail {

namespace {

// The part of the window being shown. A lesson has one window; a window made later
// takes over from it.
QtReaderPart* active = nullptr;

QString fromStd(const std::string& s) { return QString::fromStdString(s); }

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

// A stand-in widget, gone with its element.
class StandIn : public ReaderElement {
public:
    explicit StandIn(QWidget* widget) : widget_(widget) {}
    ~StandIn() override { delete widget_.data(); }
    void describe(const std::string& description) override
    {
        if (widget_) widget_->setAccessibleDescription(fromStd(description));
    }

protected:
    QPointer<QWidget> widget_;
};

class ObjectStandIn final : public StandIn {
public:
    ObjectStandIn(const Boxed<Windowless>& shape, const std::string& name)
        : StandIn(makeStandIn(widgetOf(shape.container()->childHost()), QAccessible::Graphic, fromStd(name),
                              toQt(shape.deviceRect())))
        , shape_(shape)
    {
    }
    void follow() override
    {
        if (!widget_) return;
        widget_->setGeometry(toQt(shape_.deviceRect()));
        widget_->setVisible(shape_.visible());
    }

private:
    const Boxed<Windowless>& shape_;
};

// Where a printed text stands on the screen, at the window's zoom.
QRect onScreen(const Surface& surface, const PrintedText& text)
{
    const QFont font = printFont(FontSpec{});
    const QRectF area(text.x, text.y, textWidth(font, fromStd(text.text)), QFontMetrics(font).height());
    return toDevice(area, surface.form().zoom(), originOf(surface));
}

class PrintedStandIn final : public StandIn {
public:
    PrintedStandIn(const Surface& surface, const PrintedText& text, const std::string& name)
        : StandIn(makeStandIn(widgetOf(surface.childHost()), QAccessible::StaticText, fromStd(name), onScreen(surface, text)))
        , surface_(surface)
        , text_(text)
    {
    }
    void follow() override
    {
        if (widget_) widget_->setGeometry(onScreen(surface_, text_));
    }

private:
    const Surface& surface_;
    PrintedText text_;
};

} // namespace

QtReaderPart::QtReaderPart(Form& form) : form_(form) { active = this; }

QtReaderPart::~QtReaderPart()
{
    if (active == this) active = nullptr;
    delete status_.data();
    for (QPointer<QWidget>& notice : notices_) delete notice.data();
    delete results_.data();
}

std::unique_ptr<ReaderElement> QtReaderPart::object(const Boxed<Windowless>& shape, const std::string& name)
{
    return std::make_unique<ObjectStandIn>(shape, name);
}

std::unique_ptr<ReaderElement> QtReaderPart::printed(const Surface& surface, const PrintedText& text, const std::string& name)
{
    return std::make_unique<PrintedStandIn>(surface, text, name);
}

void QtReaderPart::describe(const Windowed& control, const std::string& description)
{
    if (QWidget* widget = control.native().widget) widget->setAccessibleDescription(fromStd(description));
}

void QtReaderPart::setStatus(const std::string& text)
{
    if (status_) status_->setAccessibleName(fromStd(text));
}

void QtReaderPart::announce(const std::string& sentence)
{
    if (notices_.empty()) return;
    QPointer<QWidget>& notice = notices_[nextNotice_];
    nextNotice_ = (nextNotice_ + 1) % notices_.size();
    if (!notice) return;
    notice->hide();
    notice->setAccessibleName(fromStd(sentence));
    notice->show();
}

// The status line, the notices and the results list stand after the moving objects'
// stand-ins, which the model makes before it first shows the results.
void QtReaderPart::makeWindowParts()
{
    QWidget* window = form_.native().widget;
    status_ = makeStandIn(window, QAccessible::StatusBar, QString(), QRect(0, 0, 1, 1));
    for (int i = 0; i < noticeCount; ++i) {
        QWidget* notice = makeStandIn(window, QAccessible::Notification, QString(), QRect(0, 0, 1, 1));
        notice->hide();
        notices_.emplace_back(notice);
    }

    // The results list: read-only, in the tab order after every control, and drawn
    // nowhere, since it stands outside its window's area. A pupil reads it line by line
    // with the arrow keys.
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
    for (Control* c : form_.controls()) {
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

// Lines are changed in place, and only those that changed: a reader hears of a list
// made anew as of a new focus, and would read its first line again after every step.
void QtReaderPart::showResults(const std::vector<std::string>& lines)
{
    if (!results_ && !status_) makeWindowParts();
    if (!results_) return;
    const int size = static_cast<int>(lines.size());
    for (int i = 0; i < size; ++i) {
        const QString line = fromStd(lines[static_cast<std::size_t>(i)]);
        if (i < results_->count()) {
            if (results_->item(i)->text() != line) results_->item(i)->setText(line);
        } else {
            results_->addItem(line);
        }
    }
    while (results_->count() > size) delete results_->takeItem(results_->count() - 1);
}

void QtReaderPart::keepQuiet(const TextBox& box) { quiet_.emplace_back(box.native().widget); }

void QtReaderPart::tellText(const TextBox& box, const std::string& before)
{
    auto* edit = qobject_cast<QLineEdit*>(box.native().widget.data());
    if (!edit) return;
    takeShownText(edit);
    QAccessibleTextUpdateEvent event(edit, 0, fromStd(before), edit->text());
    sendUnfiltered(&event);
}

bool QtReaderPart::quiets(QAccessibleEvent* event) const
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
    for (const QPointer<QWidget>& q : quiet_)
        if (q && event->object() == q.data()) return true;
    return false;
}

bool keptQuiet(QAccessibleEvent* event) { return active && active->quiets(event); }

std::unique_ptr<ReaderPart> makeReaderPart(Form& form) { return std::make_unique<QtReaderPart>(form); }

} // namespace forms::detail
