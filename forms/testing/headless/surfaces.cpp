// The headless parts of the surfaces and the form: canvases that paint nothing, and a
// window that is never on a screen.
#include "forms/testing/headless/surfaces.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forms/core/backend.h"
#include "forms/form.h"
#include "forms/picturebox.h"
#include "forms/testing/headless/host.h"
#include "forms/testing/headless/part.h"

namespace forms::headless {

namespace {

// How far a printed line moves the print position at each pixel size of the font, as
// the desktop's gothic measures it, so that texts printed one under another stand
// where they stand there.
constexpr int lineHeights[] = {9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 22, 23, 25, 26,
                               27, 28, 29, 30, 32, 32, 33, 34, 35, 37, 38, 39, 40, 40, 42, 43};
constexpr int firstLineHeightPixels = 8;
// The desktop's default font, in points.
constexpr double defaultPoints = 9;

class Canvas final : public detail::SurfacePart {
public:
    detail::NativePart& childHost() override { return host_; }
    void cleared() override {}
    void drawn(const detail::DrawOp&) override {}
    void repaint(const detail::PixelRect&) override {}
    void zoomChanged() override {}
    int lineHeight(const FontSpec& font) const override
    {
        const double points = font.points > 0 ? font.points : defaultPoints;
        const int pixels = static_cast<int>(std::lround(points * 96.0 / 72.0));
        const int at = pixels - firstLineHeightPixels;
        if (at < 0) return pixels + 1;
        if (at >= static_cast<int>(std::size(lineHeights))) return static_cast<int>(std::lround(pixels * 1.08));
        return lineHeights[at];
    }

private:
    Part host_;
};

constexpr int screenWidth = 1920, screenHeight = 1080;

class Screen;
std::map<const Form*, Screen*>& screens()
{
    static std::map<const Form*, Screen*> all;
    return all;
}

class Screen final : public detail::WindowPart {
public:
    explicit Screen(const Form& form) : form_(form) { screens()[&form] = this; }
    ~Screen() override { screens().erase(&form_); }

    bool fits(int clientWidth, int clientHeight) const override
    {
        return clientWidth <= screenWidth && clientHeight <= screenHeight;
    }
    void built(const std::vector<detail::NativePart*>& tabOrder) override { seen.tabOrder = tabOrder; }
    void open(double windowedZoom) override
    {
        ++seen.opened;
        seen.openedAt = windowedZoom;
    }
    void resize(int, int) override {}
    void leavingLayoutSize() override {}
    void backAtLayoutSize() override {}
    void setFullScreen(bool on) override { seen.fullScreen = on; }
    void returnToPlace() override {}
    void keepOnScreen() override {}
    detail::PixelRect area() const override { return {0, 0, screenWidth, screenHeight}; }
    void zoomed() override {}
    void showNotice(const std::string& text) override { seen.notices.push_back(text); }
    std::string notice() const override { return seen.notices.empty() ? std::string() : seen.notices.back(); }
    // Nothing is on a screen to be pictured.
    void copyPicture() override {}
    void savePicture() override {}
    void printPicture() override {}

    WindowSeen seen;

private:
    const Form& form_;
};

} // namespace

} // namespace forms::headless

namespace forms::detail {

PictureBoxParts makeParts(PictureBox&, const Row&)
{
    return {std::make_unique<headless::Part>(), std::make_unique<headless::Canvas>()};
}

FormParts makeParts(Form& form, const FormRow&, std::function<void()>)
{
    headless::useHost();
    return {std::make_unique<headless::Part>(), std::make_unique<headless::Canvas>(), std::make_unique<headless::Screen>(form)};
}

} // namespace forms::detail

namespace forms::headless {

const WindowSeen& windowOf(const Form& form) { return screens().at(&form)->seen; }

} // namespace forms::headless
