#include "kit/system/system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "kit/core/clock.h"
#include "kit/core/error_log.h"
#include "kit/core/files.h"
#include "kit/core/folders.h"
#include "kit/core/stop_signal.h"
#include "kit/draw/font_internal.h"
#include "kit/draw/graphics_internal.h"
#include "kit/sound/sound_internal.h"
#include "kit/system/automation.h"
#include "kit/system/automation_internal.h"
#include "kit/system/input_internal.h"
#include "kit/system/key_codes.h"
#include "kit/system/screenshot.h"
#include "kit/system/text_input_spot.h"

namespace {

constexpr const char* kIconFile = "gui/icon.png";

struct SystemState {
    // Settings made before KitInit.
    bool windowed = false;  // the platform's programs ask for a window; full screen otherwise
    int width = 800;
    int height = 600;
    std::string title = "Tarnox";
    bool resizable = false;
    bool waitVSync = true;
    // Life.
    bool started = false;
    bool headless = false;
    bool closed = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;
};

SystemState sys;

bool ShowWindowMessageBox(const std::string& text, const std::string& caption,
                          MessageBoxIcon icon) {
    if (!sys.window) return false;
    Uint32 flags =
        icon == MessageBoxIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    return SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), sys.window) == 0;
}

void SetIcon() {
    SDL_Surface* icon = IMG_Load(ResPath(kIconFile).c_str());
    if (!icon) return;
    SDL_SetWindowIcon(sys.window, icon);
    SDL_FreeSurface(icon);
}

bool OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        ErrorLogAdd(std::string("window system unavailable: ") + SDL_GetError());
        return false;
    }
    // SDL falls back to drivers that show nothing; without a display that is a failed start,
    // unless someone chose such a driver on purpose.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !(chosen && std::strcmp(chosen, driver) == 0)) {
        ErrorLogAdd("no display to open a window on");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (sys.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!sys.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sys.window = SDL_CreateWindow(sys.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  sys.width, sys.height, flags);
    if (!sys.window) {
        ErrorLogAdd(std::string("window could not be made: ") + SDL_GetError());
        return false;
    }
    Uint32 rendererFlags = sys.waitVSync ? SDL_RENDERER_PRESENTVSYNC : 0;
    sys.renderer = SDL_CreateRenderer(sys.window, -1, rendererFlags | SDL_RENDERER_ACCELERATED);
    if (!sys.renderer) sys.renderer = SDL_CreateRenderer(sys.window, -1, SDL_RENDERER_SOFTWARE);
    if (!sys.renderer) {
        ErrorLogAdd(std::string("renderer could not be made: ") + SDL_GetError());
        return false;
    }
    // The back buffer keeps its size and is scaled into the window, letterboxed.
    SDL_RenderSetLogicalSize(sys.renderer, sys.width, sys.height);
    KitSetTextInputRenderer(sys.renderer);
    sys.screen = SDL_CreateTexture(sys.renderer, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, sys.width, sys.height);
    if (!sys.screen) {
        ErrorLogAdd(std::string("screen texture could not be made: ") + SDL_GetError());
        return false;
    }
    SetIcon();
    SDL_StopTextInput();  // only an active text field takes typed text
    SetMessageBoxHandler(ShowWindowMessageBox);
    return true;
}

void CloseWindow() {
    SetMessageBoxHandler(nullptr);
    KitSetTextInputRenderer(nullptr);
    if (sys.screen) SDL_DestroyTexture(sys.screen);
    if (sys.renderer) SDL_DestroyRenderer(sys.renderer);
    if (sys.window) SDL_DestroyWindow(sys.window);
    sys.screen = nullptr;
    sys.renderer = nullptr;
    sys.window = nullptr;
}

// F12: the picture on screen into the screenshot folder, named with the date and time.
void SavePlayerScreenshot() {
    if (!MakeFolderPath(ScreenshotFolder())) return;
    DATEDATA now;
    GetDateTime(&now);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%s/tarnox_%04d%02d%02d_%02d%02d%02d",
                  ScreenshotFolder().c_str(), now.Year, now.Mon, now.Day, now.Hour, now.Min,
                  now.Sec);
    std::string path = std::string(stamp) + ".png";
    for (int n = 2; IsFile(path); ++n) path = std::string(stamp) + "_" + std::to_string(n) + ".png";
    if (!SaveScreenshot(path)) ErrorLogAdd("screenshot could not be written: " + path);
}

void HandleWindowEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            sys.closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) sys.closed = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) KitFocusEvent(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) KitFocusEvent(false);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int code = KeyCodeFromKey(event.key.keysym.scancode, event.key.keysym.sym);
            bool down = event.type == SDL_KEYDOWN;
            KitKeyEvent(code, down, event.key.repeat != 0);
            if (code == kKeyF12 && down && !event.key.repeat) SavePlayerScreenshot();
            break;
        }
        case SDL_TEXTINPUT:
            KitKeyInputText(event.text.text);
            break;
        case SDL_TEXTEDITING:
            KitKeyInputCompose(event.edit.text);
            break;
        default:
            KitHandlePadEvent(event);
            break;
    }
}

void Present() {
    PixelBuffer& back = KitBackBuffer();
    SDL_UpdateTexture(sys.screen, nullptr, back.pixels.data(),
                      back.width * static_cast<int>(sizeof(uint32_t)));
    SDL_SetRenderDrawColor(sys.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sys.renderer);
    SDL_RenderCopy(sys.renderer, sys.screen, nullptr, nullptr);
    SDL_RenderPresent(sys.renderer);
}

}  // namespace

// ---- settings before KitInit ----

int ChangeWindowMode(bool windowed) {
    sys.windowed = windowed;
    if (sys.window) {
        SDL_SetWindowFullscreen(sys.window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    return 0;
}

int SetGraphMode(int width, int height, int, int) {
    if (sys.started || width <= 0 || height <= 0) return -1;
    sys.width = width;
    sys.height = height;
    return 0;
}

int SetMainWindowText(const std::string& title) {
    sys.title = title;
    if (sys.window) SDL_SetWindowTitle(sys.window, title.c_str());
    return 0;
}

int SetWindowIconID(int) {
    return 0;
}

int SetWindowSizeChangeEnableFlag(bool enable, bool) {
    sys.resizable = enable;
    if (sys.window) SDL_SetWindowResizable(sys.window, enable ? SDL_TRUE : SDL_FALSE);
    return 0;
}

// Programs here always keep running without the focus and never write a log file of the kit's
// own, and a second instance may always start: these settings are accepted and need no work.
int SetAlwaysRunFlag(bool) {
    return 0;
}
int SetOutApplicationLogValidFlag(bool) {
    return 0;
}
int SetDoubleStartValidFlag(bool) {
    return 0;
}

int SetWaitVSyncFlag(bool on) {
    sys.waitVSync = on;
    return 0;
}

// ---- life ----

int KitInit() {
    if (sys.started) return 0;
    sys.headless = GetKitAutomation().headless;
    sys.closed = false;
    KitForgetPresented();
    if (SDL_Init(0) != 0) return -1;
    if (!sys.headless && !OpenWindow()) {
        CloseWindow();
        SDL_Quit();
        return -1;
    }
    KitAutomationStart();
    KitGraphicsStart(sys.width, sys.height);
    KitInputStart(!sys.headless, KitScriptPadCount());
    KitSoundInit(sys.headless);
    sys.started = true;
    return 0;
}

int KitEnd() {
    if (!sys.started) return -1;
    KitSoundEnd();
    KitKeyInputEnd();
    KitInputEnd();
    KitFontsEnd();
    KitGraphicsEnd();
    KitAutomationEnd();
    KitForgetPresented();
    CloseWindow();
    IMG_Quit();
    SDL_Quit();
    sys.started = false;
    return 0;
}

int ProcessMessage() {
    if (!sys.started) return -1;
    if (sys.window) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleWindowEvent(event);
    }
    KitSoundUpdate();
    KitWriteDueScreenshots();
    if (StopSignalReceived() || KitScriptClosed()) sys.closed = true;
    int limit = GetKitAutomation().frameLimit;
    if (limit >= 0 && KitIterationNumber() >= limit) sys.closed = true;
    return sys.closed ? -1 : 0;
}

int GetActiveFlag() {
    return KitHasFocus() ? 1 : 0;
}

int ScreenFlip() {
    if (!sys.started) return -1;
    KitKeepPresented();
    if (sys.window) Present();
    return 0;
}

bool KitIsHeadless() {
    return sys.headless;
}
