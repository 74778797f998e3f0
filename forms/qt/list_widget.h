#pragma once
// Private to the forms layer: the widget of a list whose text can also be typed. It
// knows when its text is being typed: from the first key that changes it until Enter,
// a pick from the list or the keyboard leaving it. Until then a letter pressed there
// is one of the teacher's keys, so that S with the cursor inside "20" slows the
// lesson instead of making "2s0". A pick made with the mouse gives the keyboard back
// to the window.
#include <QComboBox>

namespace forms::detail {

class ListWidget : public QComboBox {
public:
    explicit ListWidget(bool editable);
    bool typing() const { return typing_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool typing_ = false;
    // The keyboard came with a click, not with Tab.
    bool byMouse_ = false;
};

} // namespace forms::detail
