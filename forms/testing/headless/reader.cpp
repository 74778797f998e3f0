// The reader's part with no window: nothing reaches a screen reader. A test that wants
// what is said gives the guide a part of its own.
#include "forms/core/backend.h"

namespace forms::detail {

namespace {

class Unseen final : public ReaderElement {
public:
    void describe(const std::string&) override {}
    void follow() override {}
};

class Unheard final : public ReaderPart {
public:
    std::unique_ptr<ReaderElement> object(const Boxed<Windowless>&, const std::string&) override
    {
        return std::make_unique<Unseen>();
    }
    std::unique_ptr<ReaderElement> printed(const Surface&, const PrintedText&, const std::string&) override
    {
        return std::make_unique<Unseen>();
    }
    void describe(const Windowed&, const std::string&) override {}
    void setStatus(const std::string&) override {}
    void announce(const std::string&) override {}
    void showResults(const std::vector<std::string>&) override {}
    void keepQuiet(const TextBox&) override {}
    void tellText(const TextBox&, const std::string&) override {}
};

} // namespace

std::unique_ptr<ReaderPart> makeReaderPart(Form&) { return std::make_unique<Unheard>(); }

} // namespace forms::detail
