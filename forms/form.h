#pragma once
// The window of a lesson, built from its layout rows. The window has the fixed client
// size of its layout, cannot be resized, opens centred on the screen, and ends the
// program when its close box is clicked.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/controlarray.h"
#include "forms/surface.h"

namespace forms {

namespace detail {
class Reader;
class WindowPart;
} // namespace detail

class Form : public Surface {
public:
    // `stacking` names the windowless controls topmost first; those it leaves out stack
    // in the order of their rows, later rows above earlier ones.
    Form(const FormRow& self, std::span<const Row> rows, std::span<const std::string_view> stacking);
    ~Form() override;

    const std::string& caption() const { return caption_; }

    // Raised once by the application before the window first shows.
    std::function<void()> onLoad;

    template <typename T> T& control(std::string_view name) const
    {
        auto* c = dynamic_cast<T*>(&find(name));
        if (!c) throw RuntimeError(ErrorKind::InvalidValue, "control " + std::string(name) + " is of another kind");
        return *c;
    }
    template <typename T> ControlArray<T> array(std::string_view name) const { return ControlArray<T>(findArray(name)); }

    Control& find(std::string_view name) const;
    ControlArrayBase& findArray(std::string_view name) const;
    // Every control, in the order it was made.
    std::vector<Control*> controls() const;

    // Takes a control that Load made; it is hidden and stacks just below the element it
    // was copied from, so a trail left behind a moving object stays under it.
    Control& adoptLoaded(std::unique_ptr<Control> control, const Control& original);

    void show();
    // What screen readers are told of the window beyond its captions.
    void setReader(std::unique_ptr<detail::Reader> reader);
    std::unique_ptr<Control> copyAs(const std::string&) const override;

    // The whole window at a factor of its layout: every place, size, font, line and
    // picture, and everything drawn, made again at that size. The steps are those the
    // zoom keys go through.
    static constexpr double zoomSteps[] = {1, 1.25, 1.5, 2, 2.5, 3};
    double zoom() const { return zoom_; }
    // A factor between the first and last step. In full screen it is kept for when the
    // window leaves full screen; the screen keeps the factor that fits it.
    void setZoom(double factor);
    // The next step up, unless the window would no longer fit the screen's free area
    // with its frame: then it stays, and says that full screen is the way to go larger.
    // In full screen the keys change nothing and say so.
    void zoomIn();
    void zoomOut();
    // Back to the layout's own size, and to where the window stood at that size if it
    // still fits there.
    void resetZoom();
    // Told when the window opens, or its frame first shows, smaller than the factor it
    // was to open at, since larger would not fit the screen's free area: the factor
    // asked for and the one it has.
    std::function<void(double wanted, double shown)> onZoomLimited;
    // Full screen: the layout at the largest factor that fits the screen, centred, with
    // the window's back colour around it. Leaving it puts the window back where it was.
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    void toggleFullScreen() { setFullScreen(!fullScreen_); }
    // Where the layout's top-left corner sits in the window, in pixels of the screen.
    int originX() const { return originX_; }
    int originY() const { return originY_; }
    // The window's size has changed; in full screen the layout fits itself to it.
    void windowResized();

    // The window as a picture, drawn again at the size it is wanted: to the clipboard
    // at the zoom on the screen; to a PNG, SVG or PDF file named in the desktop's save
    // dialog; to a printer through the desktop's print dialog, as large as the page
    // allows. Each says in the window that it was done, and a failure in a dialog.
    void copyPicture();
    void savePicture();
    void printPicture();
    // The confirmation the window shows now, empty when none.
    std::string notice() const;

private:
    Control& make(const Row& row);
    void addNamed(Control& control);
    void applyZoom(double factor, int originX, int originY);
    void showNotice(const std::string& text);
    bool fitsOnScreen(double factor) const;
    // `wanted`, or the largest step below it whose window fits the screen.
    double largestFitting(double wanted) const;
    // The window manager has framed the window: the zoom it opened at is checked
    // against its real frame.
    void frameShown();
    void limitZoom(double wanted);

    std::string caption_;
    double zoom_ = 1;
    double windowedZoom_ = 1;
    bool fullScreen_ = false;
    // The factor the window was to open at, until its frame has shown.
    double openingZoom_ = 0;
    int originX_ = 0;
    int originY_ = 0;
    std::vector<std::unique_ptr<Control>> owned_;
    std::map<std::string, Control*, std::less<>> byName_;
    std::map<std::string, std::unique_ptr<ControlArrayBase>, std::less<>> arrays_;
    std::unique_ptr<detail::Reader> reader_;
    std::unique_ptr<detail::WindowPart> window_;
};

// Splits "Shape1(3)" into "Shape1" and 3; a plain name gives index -1.
std::pair<std::string, int> splitArrayName(std::string_view name);

} // namespace forms
