#pragma once
// Private to the forms layer: the small sign that tells the class the lesson is paused
// or slowed. It sits in a corner of the window that no control of the layout reaches,
// above everything, and shows only while the lesson is not at full speed. A label, so
// that a screen reader reads it as one.
#include <QLabel>

namespace forms {
class Form;
}

namespace forms::detail {

class PaceClock;

// What the badge says of the lesson's clock: "一時停止中", "スロー ×½", ...; empty at
// full speed.
QString paceText(const PaceClock* pace);

class PaceBadge : public QLabel {
public:
    PaceBadge(const Form& form, QWidget* window);
    // Shows what the lesson's clock is doing now, or hides the badge at full speed;
    // called again whenever the window shows the layout at another size or place.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    const Form& form_;
    QString text_;
};

} // namespace forms::detail
