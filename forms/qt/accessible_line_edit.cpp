// The single-line text fields as screen readers see them. Qt 6.4's own interface for
// them spins for ever when asked for the word or sentence at some offsets (the end of
// the text, a leading blank): a reader asking where the caret stands would hang the
// lesson. This one answers every text query in a bounded number of steps.
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QTextBoundaryFinder>

#include "forms/qt/accessible.h"

namespace forms::detail {

namespace {

// Adds the text and editable text interfaces to Qt's standard widget interface. Methods that hand
// out text take it from shown(), so a hidden field answers as an empty one, while edits work on
// the field's real text. The before, after and at queries share one path: place() turns the offset
// into an index, segmentAt() finds the segment there, and none() answers where no such segment
// exists.
class LineEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast comes before the conversion to void*: with several base classes each one sits
        // at its own address, and the caller reads the pointer as exactly the interface it asked
        // for.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        // Asked anew at each call, so a field that becomes read-only stops offering the editing
        // interface from then on.
        if (type == QAccessible::EditableTextInterface && !edit()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return shown();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        // Only the value is the field's text; a name or description goes to the base class.
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        if (!edit()->isReadOnly()) edit()->setText(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        // Any echo mode but Normal counts as a password, the same test by which shown() withholds
        // the text.
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return s;
    }

    // Text ------------------------------------------------------------------

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, so only index 0 can name one; otherwise both
        // offsets stay 0.
        if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(edit()->selectedText().size());
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // Replaces the selection there is, since the field cannot hold a second one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { edit()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        // QLineEdit takes a start and a length, not two offsets: 2 to 5 becomes start 2, length 3.
        edit()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        const QString all = shown();
        // The start is clamped first and then serves as the lower limit for the end, so a reversed
        // range comes out empty. In "abc", 2 to 9 gives "c", and 5 to 1 becomes 3 to 3 and gives
        // nothing.
        startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }

    QRect characterRect(int offset) const override
    {
        const QString all = shown();
        offset = std::clamp(offset, 0, static_cast<int>(all.size()));
        const QFontMetrics metrics(edit()->font());
        const QRect area = edit()->contentsRect().marginsRemoved(edit()->textMargins());
        const int x = area.left() + metrics.horizontalAdvance(all.left(offset));
        // The offset may equal the length, where no character stands to be measured or read with
        // at(); the place after the text gets a width of one pixel.
        const int width = offset < all.size() ? metrics.horizontalAdvance(all.at(offset)) : 1;
        const QRect local(x, area.top(), width, area.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return edit()->cursorPositionAt(edit()->mapFromGlobal(point)); }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override
    {
        const QString all = shown();
        const int at = place(offset, all);
        int start = 0, end = 0;
        // In "ab cd", offset 3 lies in the segment 3 to 5. The query below then asks for the
        // segment holding index 2, and the answer is the blank, 2 to 3. For a line or paragraph
        // the start is 0, so nothing comes before it.
        segmentAt(all, at, type, &start, &end);
        // The segment that ends where the one at the offset starts.
        if (start == 0) return none(startOffset, endOffset);
        segmentAt(all, start - 1, type, startOffset, endOffset);
        return all.mid(*startOffset, *endOffset - *startOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override
    {
        const QString all = shown();
        const int at = place(offset, all);
        int start = 0, end = 0;
        segmentAt(all, at, type, &start, &end);
        // A segment that reaches the end of the text has none after it, which also covers an empty
        // text and whole-line queries. The second test accepts only an end beyond the place asked
        // about.
        if (end >= all.size() || end <= at) return none(startOffset, endOffset);
        segmentAt(all, end, type, startOffset, endOffset);
        return all.mid(*startOffset, *endOffset - *startOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override
    {
        const QString all = shown();
        if (all.isEmpty()) return none(startOffset, endOffset);
        // With the caret after "ab cd", offset -2 gives 5, place() brings it to 4, and the word
        // found is "cd", 3 to 5.
        segmentAt(all, place(offset, all), type, startOffset, endOffset);
        return all.mid(*startOffset, *endOffset - *startOffset);
    }

    // Editable text ---------------------------------------------------------

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // Checked here as well as in interface_cast(), because a reader may still hold the
        // interface from before the field became read-only.
        if (edit()->isReadOnly()) return;
        // The real text, not shown(): for a hidden field that would be empty, and setting the
        // result would lose everything outside the replaced range.
        QString all = edit()->text();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
        edit()->setText(all.replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* edit() const
    {
        // Done at each access, so that no method here reads or changes the line edit before it
        // holds the text the program gave it.
        takeShownText(object());
        return static_cast<QLineEdit*>(object());
    }

    // What a reader may know of the text: nothing of a hidden one.
    QString shown() const { return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString(); }

    static QString none(int* startOffset, int* endOffset)
    {
        *startOffset = *endOffset = -1;
        return {};
    }

    // An offset as the text interface takes it (-2 the caret, -1 the end), within the
    // text; the end stands for its last character.
    int place(int offset, const QString& all) const
    {
        if (offset == -2) offset = edit()->cursorPosition();
        if (offset == -1) offset = static_cast<int>(all.size());
        // An empty text would make the upper limit -1, below the lower one, which std::clamp does
        // not allow; the inner maximum keeps it at 0.
        return std::clamp(offset, 0, std::max(0, static_cast<int>(all.size()) - 1));
    }

    // The segment of the boundary's kind that holds `at`: one step back and one step
    // forward from it, never a search that might not end.
    static void segmentAt(const QString& all, int at, QAccessible::TextBoundaryType type, int* start, int* end)
    {
        const int size = static_cast<int>(all.size());
        if (type == QAccessible::CharBoundary) {
            QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, all);
            finder.setPosition(at + 1);
            const qsizetype before = finder.isAtBoundary() ? at + 1 : finder.toPreviousBoundary();
            finder.setPosition(at);
            *start = finder.isAtBoundary() ? at : static_cast<int>(std::max<qsizetype>(0, finder.toPreviousBoundary()));
            *end = static_cast<int>(before < 0 ? size : std::max<qsizetype>(before, *start + 1));
            *end = std::min(*end, size);
            return;
        }
        if (type != QAccessible::WordBoundary && type != QAccessible::SentenceBoundary) {
            // One line, one paragraph: the whole text.
            *start = 0;
            *end = size;
            return;
        }
        // The stretch between two neighbouring boundaries is a segment, blanks included: "ab cd"
        // splits into 0 to 2, 2 to 3 and 3 to 5. Index 4 is no boundary, so one step back gives 3
        // and one step forward gives 5.
        QTextBoundaryFinder finder(type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence,
                                   all);
        finder.setPosition(at);
        qsizetype from = finder.isAtBoundary() ? at : finder.toPreviousBoundary();
        // toPreviousBoundary() may have moved the finder, and the step forward must start from the
        // same index. Either step returns -1 when it finds no boundary, which below becomes the
        // start or the end of the text.
        finder.setPosition(at);
        qsizetype to = finder.toNextBoundary();
        *start = static_cast<int>(from < 0 ? 0 : from);
        *end = static_cast<int>(to < 0 || to <= *start ? size : to);
    }
};

} // namespace

// The checked cast here is what lets edit() use a plain static_cast later. For any other object,
// or null, the answer is null and no interface is made.
QAccessibleInterface* lineEditInterface(QObject* object)
{
    auto* edit = qobject_cast<QLineEdit*>(object);
    return edit ? new LineEditAccessible(edit) : nullptr;
}

} // namespace forms::detail
