#pragma once
// A control that can be drawn on: the form and the picture box. All drawing is kept in
// a backing image and restored on every repaint, so printed text and graph marks
// survive another window passing over the lesson; Cls erases it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/control.h"

namespace forms {

namespace detail {
struct DrawOp;
class DrawOpList;
class SurfacePart;
} // namespace detail

// A text printed on a surface and still there, its top-left corner in the surface's
// pixels.
struct PrintedText {
    std::string text;
    double x = 0;
    double y = 0;
};

class Surface : public Container {
public:
    ~Surface() override;

    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode mode);
    double twipsPerUnit() const override;

    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }

    Color backColor() const { return backColor_; }
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c) { foreColor_ = c; }
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color c) { fillColor_ = c; }
    FillStyle fillStyle() const { return fillStyle_; }
    void setFillStyle(FillStyle style) { fillStyle_ = style; }
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int width);

    Single currentX() const { return currentX_; }
    Single currentY() const { return currentY_; }
    void setCurrentX(Coordinate x) { currentX_ = x; }
    void setCurrentY(Coordinate y) { currentY_ = y; }

    // Erases everything drawn; controls stay.
    void cls();
    // A straight line between two absolute points, drawWidth wide.
    void line(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, Color color);
    // A circle about a point, outlined in foreColor and filled with fillColor when
    // fillStyle is Solid.
    void circle(Coordinate x, Coordinate y, Single radius);
    // One line of text with its top-left corner at currentX, currentY; afterwards the
    // print position is at the start of the next line.
    void print(std::string_view text);
    // What is printed on the surface now, in the order it was printed; a text printed
    // again over itself counts once, at its latest place in the order.
    std::vector<PrintedText> printedTexts() const;

    // How many times Cls has erased the surface.
    long clears() const { return clears_; }

    // The client area, in pixels.
    int clientWidth() const;
    int clientHeight() const;

    detail::NativePart& childHost() const override;
    void repaint(const detail::PixelRect& area) override;
    void moved(const Windowless& child, const detail::PixelRect& before) override;
    void zoomChanged() override;
    // What is drawn now, for the backend that paints it.
    const detail::DrawOpList& drawOps() const { return *ops_; }

protected:
    Surface(Container* container, const Row& row);
    // The backend's canvas that paints this surface: background, picture, drawing, then
    // the windowless children. Each kind's constructor hands it over before its own
    // windowed part.
    void attachCanvas(std::unique_ptr<detail::SurfacePart> canvas, int clientWidth, int clientHeight);

    Color backColor_ = SystemColor::WindowBackground;

private:
    double toPixels(Single units) const;
    void draw(detail::DrawOp op);

    ScaleMode scaleMode_ = ScaleMode::Twips;
    bool autoRedraw_ = false;
    Color foreColor_ = SystemColor::WindowText;
    Color fillColor_ = Color(0x000000);
    FillStyle fillStyle_ = FillStyle::Transparent;
    int drawWidth_ = 1;
    Single currentX_ = 0;
    Single currentY_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    std::unique_ptr<detail::DrawOpList> ops_;
    std::unique_ptr<detail::SurfacePart> canvas_;
    long clears_ = 0;
};

} // namespace forms
