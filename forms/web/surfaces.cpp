// The page's surfaces: the lesson's window as the page's lesson box with a canvas
// under its controls, and each picture box as a canvas of its own. The canvas draws
// what the core keeps of the drawing, then the surface's windowless children above it
// (forms/web/windowless.h). The page scales the whole lesson itself, so the core's
// zoom stays at 1 and the window has no place of its own to keep.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "forms/core/backend.h"
#include "forms/form.h"
#include "forms/picturebox.h"
#include "forms/web/native_part.h"
#include "forms/web/windowless.h"

extern "C" {
void lessons_web_window(const char* command);
}

namespace forms::web {

namespace {

// Points at 96 dots per inch, as the page's text is sized.
int pixelsOf(const FontSpec& font) { return static_cast<int>(std::lround((font.points > 0 ? font.points : 9) * 96.0 / 72.0)); }

class CanvasPart final : public detail::SurfacePart {
public:
    // Draws on `canvas`, whose element may be the host's own; its windowed children
    // sit in `host`.
    CanvasPart(const Surface& surface, Element& canvas, WebPart& host)
        : canvas_(canvas), host_(host), windowless_(surface, canvas)
    {
    }
    detail::NativePart& childHost() override { return host_; }
    void cleared() override { canvas_.clear(); }
    void drawn(const detail::DrawOp& op) override
    {
        switch (op.kind) {
        case detail::DrawOp::Kind::Line: canvas_.line(op.a.x, op.a.y, op.b.x, op.b.y, op.width, op.pen); break;
        case detail::DrawOp::Kind::Circle:
            canvas_.circle(op.a.x, op.a.y, op.radius, op.width, op.pen, op.filled ? op.fill : unset);
            break;
        case detail::DrawOp::Kind::Text: canvas_.text(op.a.x, op.a.y, op.text, op.font, op.pen); break;
        }
    }
    void repaint(const detail::PixelRect&) override { windowless_.changed(); }
    void zoomChanged() override { windowless_.changed(); }
    // The font's ascent and descent are one em together.
    int lineHeight(const FontSpec& font) const override { return pixelsOf(font); }

private:
    Element& canvas_;
    WebPart& host_;
    Windowless windowless_;
};

// The sunken border of a picture box is two pixels wide on every side, as the
// desktop's.
constexpr int borderPixels = 2;

// A picture box: one element that is the box, its canvas and the host of its children.
class PictureBoxPart final : public WebPart {
public:
    PictureBoxPart(const Row& row, bool border) : WebPart(ElementKind::Canvas, row)
    {
        if (border) element().setSunkenBorder(borderPixels);
        if (!row.further.picture.empty()) element().picture(row.further.picture);
    }
};

// The form's own element holds its controls; its canvas lies under them all.
class WindowCanvas {
public:
    explicit WindowCanvas(Element& form, const FormRow& self) : canvas(*WebClock::current(), ElementKind::Canvas, &form)
    {
        canvas.place({0, 0, self.clientWidth, self.clientHeight});
        canvas.setStyle(self.back, unset, FontSpec{});
        canvas.setTabIndex(-1, false);
    }
    Element canvas;
};

class WindowPart final : public detail::WindowPart {
public:
    WindowPart(const FormRow& self, std::unique_ptr<WindowCanvas> canvas, std::function<void()> framed)
        : width_(self.clientWidth), height_(self.clientHeight), canvas_(std::move(canvas)), framed_(std::move(framed))
    {
    }
    bool fits(int, int) const override { return true; }
    void built(const std::vector<detail::NativePart*>&) override {}
    // The page has no frame around its lesson: it is framed as it opens.
    void open(double) override
    {
        if (framed_) framed_();
    }
    void resize(int, int) override {}
    void leavingLayoutSize() override {}
    void backAtLayoutSize() override {}
    void setFullScreen(bool) override { lessons_web_window("fullScreen"); }
    void returnToPlace() override {}
    void keepOnScreen() override {}
    detail::PixelRect area() const override { return {0, 0, width_, height_}; }
    void zoomed() override {}
    void showNotice(const std::string& text) override
    {
        notice_ = text;
        lessons_web_window(("notice:" + text).c_str());
    }
    std::string notice() const override { return notice_; }
    void copyPicture() override { lessons_web_window("copy"); }
    void savePicture() override { lessons_web_window("save"); }
    void printPicture() override { lessons_web_window("print"); }

private:
    int width_, height_;
    std::unique_ptr<WindowCanvas> canvas_;
    std::function<void()> framed_;
    std::string notice_;
};

} // namespace

} // namespace forms::web

namespace forms::detail {

PictureBoxParts makeParts(PictureBox& box, const Row& row)
{
    auto part = std::make_unique<web::PictureBoxPart>(row, box.hasBorder());
    part->shows(box);
    auto canvas = std::make_unique<web::CanvasPart>(box, part->element(), *part);
    return {std::move(part), std::move(canvas)};
}

FormParts makeParts(Form& form, const FormRow& self, std::function<void()> framed)
{
    auto window = std::make_unique<web::WebPart>(*web::WebClock::current(), web::ElementKind::Form);
    window->shows(form);
    window->element().setControlName("Form1");
    window->element().setText(self.caption);
    window->element().setStyle(self.back, unset, FontSpec{});
    window->setAccessibleName(std::string(self.caption));
    window->element().place({0, 0, self.clientWidth, self.clientHeight});
    auto under = std::make_unique<web::WindowCanvas>(window->element(), self);
    auto canvas = std::make_unique<web::CanvasPart>(form, under->canvas, *window);
    auto screen = std::make_unique<web::WindowPart>(self, std::move(under), std::move(framed));
    return {std::move(window), std::move(canvas), std::move(screen)};
}

} // namespace forms::detail
