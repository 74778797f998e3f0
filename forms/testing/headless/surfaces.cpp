// The headless parts of the surfaces and the form: a window that is never on a
// screen, which fits any size, opens at once and keeps its notices as text.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/core/backend.h"
#include "forms/form.h"
#include "forms/picturebox.h"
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

class Screen final : public detail::WindowPart {
public:
    bool fits(int, int) const override { return true; }
    void built(const std::vector<detail::NativePart*>&) override {}
    void open(double) override {}
    void resize(int, int) override {}
    void leavingLayoutSize() override {}
    void backAtLayoutSize() override {}
    void setFullScreen(bool) override {}
    void returnToPlace() override {}
    void keepOnScreen() override {}
    // Full screen on a classroom projector.
    detail::PixelRect area() const override { return {0, 0, 1920, 1080}; }
    void zoomed() override {}
    void showNotice(const std::string& text) override { notice_ = text; }
    std::string notice() const override { return notice_; }
    // Nothing is on a screen to be pictured.
    void copyPicture() override {}
    void savePicture() override {}
    void printPicture() override {}

private:
    std::string notice_;
};

} // namespace

} // namespace forms::headless

namespace forms::detail {

PictureBoxParts makeParts(PictureBox&, const Row&)
{
    return {std::make_unique<headless::Part>(), std::make_unique<headless::Canvas>()};
}

FormParts makeParts(Form&, const FormRow&, std::function<void()>)
{
    return {std::make_unique<headless::Part>(), std::make_unique<headless::Canvas>(), std::make_unique<headless::Screen>()};
}

} // namespace forms::detail
