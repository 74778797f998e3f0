#pragma once
// What a lesson's reader guide hands to the platform, noted by a reader part of the
// test's own: every sentence said and when, the status line, the results list, where
// each moving object is said to be and the printed lines, as any backend is told them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/core/backend.h"
#include "forms/core/reader_model.h"
#include "forms/core/runtime_state.h"
#include "forms/form.h"
#include "forms/reader.h"
#include "forms/textbox.h"

namespace readertest {

struct Heard {
    struct Said {
        std::uint32_t ms;
        std::string sentence;
    };
    std::vector<Said> said;
    // The texts of the boxes kept quiet, "Text1  10.0", as the reader was told them.
    std::vector<Said> texts;
    std::string status;
    std::vector<std::string> results;
    std::map<std::string, std::string> places;    // moving object -> where it is said to be
    std::map<std::string, std::string> described; // windowed control -> its description
    // The printed lines the reader finds, in order, each with the element that shows it.
    std::vector<std::pair<const void*, std::string>> lines;

    std::vector<std::string> printed() const
    {
        std::vector<std::string> out;
        for (const auto& line : lines) out.push_back(line.second);
        return out;
    }

    std::vector<std::string> sentences() const
    {
        std::vector<std::string> out;
        for (const Said& s : said) out.push_back(s.sentence);
        return out;
    }
};

class NotingPart final : public forms::detail::ReaderPart {
public:
    explicit NotingPart(std::shared_ptr<Heard> heard) : heard_(std::move(heard)) {}

    std::unique_ptr<forms::detail::ReaderElement> object(const forms::Boxed<forms::Windowless>&, const std::string& name) override
    {
        struct Object final : forms::detail::ReaderElement {
            std::shared_ptr<Heard> heard;
            std::string name;
            void describe(const std::string& description) override { heard->places[name] = description; }
            void follow() override {}
        };
        auto made = std::make_unique<Object>();
        made->heard = heard_;
        made->name = name;
        return made;
    }
    std::unique_ptr<forms::detail::ReaderElement> printed(const forms::Surface&, const forms::PrintedText&,
                                                          const std::string& name) override
    {
        struct Line final : forms::detail::ReaderElement {
            std::shared_ptr<Heard> heard;
            ~Line() override
            {
                std::erase_if(heard->lines, [this](const auto& line) { return line.first == this; });
            }
            void describe(const std::string&) override {}
            void follow() override {}
        };
        auto made = std::make_unique<Line>();
        made->heard = heard_;
        heard_->lines.emplace_back(made.get(), name);
        return made;
    }
    void describe(const forms::Windowed& control, const std::string& description) override
    {
        heard_->described[control.name()] = description;
    }
    void setStatus(const std::string& text) override { heard_->status = text; }
    void announce(const std::string& sentence) override { heard_->said.push_back({forms::detail::clock().now(), sentence}); }
    void showResults(const std::vector<std::string>& lines) override { heard_->results = lines; }
    void keepQuiet(const forms::TextBox&) override {}
    void tellText(const forms::TextBox& box, const std::string&) override
    {
        heard_->texts.push_back({forms::detail::clock().now(), box.name() + " " + box.text()});
    }

private:
    std::shared_ptr<Heard> heard_;
};

// Gives `form` a guide that tells a NotingPart, in place of the backend's.
inline std::shared_ptr<Heard> hear(forms::Form& form, const forms::ReaderGuide& guide)
{
    auto heard = std::make_shared<Heard>();
    form.setReader(std::make_unique<forms::detail::Reader>(form, guide, std::make_unique<NotingPart>(heard)));
    return heard;
}

} // namespace readertest
