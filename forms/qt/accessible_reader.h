#pragma once
// Private to the forms layer: the reader's part on the desktop. What the reader's model
// decides to tell reaches the accessibility bus as stand-in widgets for what is painted
// (printed lines, moving shapes), a status line, notifications a reader says as they
// show, and a results list in the tab order.
#include <cstddef>
#include <string>
#include <vector>

#include <QAccessible>
#include <QListWidget>
#include <QPointer>
#include <QWidget>

#include "forms/core/backend.h"

namespace forms::detail {

class QtReaderPart final : public ReaderPart {
public:
    explicit QtReaderPart(Form& form);
    ~QtReaderPart() override;
    QtReaderPart(const QtReaderPart&) = delete;
    QtReaderPart& operator=(const QtReaderPart&) = delete;

    std::unique_ptr<ReaderElement> object(const Boxed<Windowless>& shape, const std::string& name) override;
    std::unique_ptr<ReaderElement> printed(const Surface& surface, const PrintedText& text, const std::string& name) override;
    void describe(const Windowed& control, const std::string& description) override;
    void setStatus(const std::string& text) override;
    void announce(const std::string& sentence) override;
    void showResults(const std::vector<std::string>& lines) override;
    void keepQuiet(const TextBox& box) override;
    void tellText(const TextBox& box, const std::string& before) override;

    // Whether the event only repeats the clock between two told seconds.
    bool quiets(QAccessibleEvent* event) const;

private:
    void makeWindowParts();

    Form& form_;
    QPointer<QWidget> status_;
    // Readers say a notification when it is shown. Several take turns, so that a
    // sentence said right after another does not rename the one still waiting to be read.
    std::vector<QPointer<QWidget>> notices_;
    std::size_t nextNotice_ = 0;
    QPointer<QListWidget> results_;
    std::vector<QPointer<QWidget>> quiet_;
};

} // namespace forms::detail
