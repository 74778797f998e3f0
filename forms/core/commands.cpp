#include "forms/core/commands.h"

#include "forms/core/backend.h"
#include "forms/core/pace_clock.h"
#include "forms/form.h"

namespace forms::detail {

namespace {

// The lesson's clock is the runtime's; a window without one (a test's) has these
// commands do nothing.
void togglePause(Form&)
{
    if (PaceClock* pace = PaceClock::current()) pace->setPaused(!pace->paused());
}
bool isPaused(const Form&)
{
    const PaceClock* pace = PaceClock::current();
    return pace && pace->paused();
}

// Full speed, a half, a quarter, and round again.
void nextSpeed(Form&)
{
    PaceClock* pace = PaceClock::current();
    if (!pace) return;
    switch (pace->speed()) {
    case Speed::Full: pace->setSpeed(Speed::Half); break;
    case Speed::Half: pace->setSpeed(Speed::Quarter); break;
    case Speed::Quarter: pace->setSpeed(Speed::Full); break;
    }
}
bool isSlowed(const Form&)
{
    const PaceClock* pace = PaceClock::current();
    return pace && pace->speed() != Speed::Full;
}

template <WindowCommand command> void perform(Form& form)
{
    if (Host* h = host()) h->perform(form, command);
}
bool isFullScreen(const Form& form) { return form.fullScreen(); }

// clang-format off
constexpr Command table[] = {
//   name          label                          keys                  group  run                                checked
    {"pause",      "一時停止",                    {"P", "Pause"},       0,     togglePause,                       isPaused},
    {"slow",       "スロー再生 (×1 → ×½ → ×¼)",  {"S", ""},            0,     nextSpeed,                         isSlowed},
    // "Ctrl+=" too, where "+" needs Shift and a teacher leaves it out.
    {"zoomIn",     "拡大",                        {"Ctrl++", "Ctrl+="}, 1,     perform<WindowCommand::ZoomIn>},
    {"zoomOut",    "縮小",                        {"Ctrl+-", ""},       1,     perform<WindowCommand::ZoomOut>},
    {"resetZoom",  "元の大きさ",                  {"Ctrl+0", ""},       1,     perform<WindowCommand::ResetZoom>},
    {"fullScreen", "全画面表示",                  {"F11", ""},          1,     perform<WindowCommand::FullScreen>, isFullScreen},
    {"copy",       "画像をコピー",                {"Ctrl+C", ""},       2,     perform<WindowCommand::Copy>},
    {"save",       "画像を保存…",                 {"Ctrl+S", ""},       2,     perform<WindowCommand::Save>},
    {"print",      "印刷…",                       {"Ctrl+P", ""},       2,     perform<WindowCommand::Print>},
};
// clang-format on

} // namespace

std::span<const Command> commands() { return table; }

const Command* command(std::string_view name)
{
    for (const Command& c : table)
        if (c.name == name) return &c;
    return nullptr;
}

} // namespace forms::detail
