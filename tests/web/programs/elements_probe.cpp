// A small window of the page's elements, as the web backend's controls make them: a
// button, an option group in a frame, a check box named by a label, an editable
// speed list, a label, a drawing surface and a picture. The button draws a level line
// and says so through the live region; whatever is typed into the list is shown in
// the label as text. The web tests drive it in Chromium and WebKit.
#include <string>

#include "forms/web/element.h"

using namespace forms;
using forms::web::Element;
using forms::web::ElementEvent;
using forms::web::ElementKind;

namespace {

struct Window {
    web::WebClock clock;
    Element form{clock, ElementKind::Form, nullptr};
    Element drop{clock, ElementKind::Button, &form};
    Element frame{clock, ElementKind::Frame, &form};
    Element on{clock, ElementKind::Radio, &frame};
    Element off{clock, ElementKind::Radio, &frame};
    Element graph{clock, ElementKind::CheckBox, &form};
    Element speed{clock, ElementKind::ComboBox, &form};
    Element seconds{clock, ElementKind::Label, &form};
    Element paper{clock, ElementKind::Canvas, &form};
    Element tower{clock, ElementKind::Canvas, &form};
    int drops = 0;
};

} // namespace

int main()
{
    static Window w;
    w.form.setText("部品の見本");
    w.form.place({0, 0, 400, 260});
    w.form.setStyle(0x00FFFFFF, unset, FontSpec{9, false});

    // Tab order: the button first, then the frame's options, the box, the list; the
    // surface takes no focus, the picture does (tab 1), as the desktop's picture box.
    w.drop.place({10, 10, 80, 40});
    w.drop.setText("ボールを\n落とす");
    w.drop.setStyle(unset, unset, FontSpec{12, true});
    w.drop.setTabIndex(0, true);

    w.frame.place({100, 10, 110, 80});
    w.frame.setText("目盛り");
    w.frame.setStyle(0x00FFC0C0, unset, FontSpec{12, true});
    w.frame.setTabIndex(2, true);
    w.on.place({10, 20, 90, 24});
    w.on.setText("あり");
    w.on.setStyle(0x00FFC0C0, unset, FontSpec{12, false});
    w.off.place({10, 48, 90, 24});
    w.off.setText("なし");
    w.off.setStyle(0x00FFC0C0, unset, FontSpec{12, false});
    w.off.setChecked(true);

    w.graph.place({220, 10, 17, 17});
    w.graph.setAccessibleName("グラフ");
    w.graph.setTabIndex(3, true);

    w.speed.place({220, 40, 60, 22});
    w.speed.setItems("01|05|10|20|40");
    w.speed.setText("20");
    w.speed.setAccessibleName("表示速度");
    w.speed.setTabIndex(4, true);

    w.seconds.place({300, 10, 90, 30});
    w.seconds.setText("○秒");
    w.seconds.setStyle(0x000000FF, unset, FontSpec{15, true});

    w.paper.place({10, 100, 200, 150});
    w.paper.setStyle(0x00C0FFFF, unset, FontSpec{});
    w.paper.setAccessibleName("グラフ");
    w.paper.setTabIndex(5, false);

    w.tower.place({220, 100, 80, 150});
    w.tower.setAccessibleName("斜塔の絵");
    w.tower.setTabIndex(1, true);
    w.tower.picture("tower.jpg");

    w.drop.onEvent = [](ElementEvent e, const std::string&) {
        if (e != ElementEvent::Click) return;
        ++w.drops;
        w.seconds.setText(std::to_string(w.drops) + "秒");
        // A level line two pixels wide across the paper at y = 50, a point and a text.
        w.paper.line(0, 50, 199, 50, 2, 0x00008000);
        w.paper.circle(100, 100, 3, 1, 0x00FF0000, 0x00FF0000);
        w.paper.text(5, 120, "1秒5ｍ", FontSpec{9, false}, 0);
        web::announce("落下が終わりました。" + std::to_string(w.drops) + "回目");
    };
    w.speed.onEvent = [](ElementEvent e, const std::string& text) {
        if (e == ElementEvent::Edit) w.seconds.setText(text);
    };
    w.on.onEvent = [](ElementEvent, const std::string&) { w.paper.clear(); };
    return 0;
}
