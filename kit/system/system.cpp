#include "kit/system/system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "kit/core/clock.h"
#include "kit/core/error_log.h"
#include "kit/core/files.h"
#include "kit/core/folders.h"
#include "kit/core/stop_signal.h"
#include "kit/draw/font_internal.h"
#include "kit/draw/graphics_internal.h"
#include "kit/draw/text_boxes_internal.h"
#include "kit/sound/sound_internal.h"
#include "kit/system/automation.h"
#include "kit/system/automation_internal.h"
#include "kit/system/input_internal.h"
#include "kit/system/key_codes.h"
#include "kit/system/screenshot.h"
#include "kit/system/text_input_spot.h"

// A key goes down or up, from the window or from a script: the window's own keys (F12 saves a
// screenshot; Alt+Enter and F11 switch full screen) act here, every key then reaches the game
// except the Enter of Alt+Enter.
void KitWindowKey(int code, bool down, bool repeat);

namespace {

constexpr const char* kIconFile = "gui/icon.png";
constexpr Uint32 kPointerIdleMs = 2000;  // a still mouse pointer hides after this long
constexpr unsigned int kGlRendererName = 0x1F01;
// Renderer names of OpenGL drawn by the processor: presenting through them costs more than a
// plain copy into the window.
constexpr const char* kSoftwareGlNames[] = {"llvmpipe", "softpipe", "swrast",
                                            "Software Rasterizer"};

struct SystemState {
    // Settings made before KitInit.
    bool windowed = false;  // the platform's programs ask for a window; full screen otherwise
    int width = 800;
    int height = 600;
    std::string title = "Tarnox";
    std::string windowClass;  // empty: the library's default (the program's name)
    bool resizable = false;
    bool waitVSync = true;
    bool integerScaling = false;
    // Life.
    bool started = false;
    bool headless = false;
    bool closed = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;
    // Without a renderer the back buffer is copied into the window's own surface.
    SDL_Surface* backSurface = nullptr;
    const void* backPixels = nullptr;  // what backSurface wraps
    int screenshotsSaved = 0;
    int fullScreenToggles = 0;
    Uint32 pointerMovedAt = 0;
    bool pointerShown = true;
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

// An OpenGL renderer whose GL is software (virtual machines, remote desktops, Xvfb).
bool DrawnByProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRendererName) : nullptr;
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    return std::any_of(std::begin(kSoftwareGlNames), std::end(kSoftwareGlNames),
                       [&](const char* soft) { return std::strstr(text, soft) != nullptr; });
}

// A graphics processor the system's OpenGL could reach: a DRM device node, or the nodes of the
// driver that does without them. With neither, any OpenGL there is is drawn by the processor.
bool GraphicsDevicePresent() {
    std::error_code error;
    for (const auto& node : std::filesystem::directory_iterator("/dev/dri", error)) {
        (void)node;
        return true;
    }
    return std::filesystem::exists("/dev/nvidiactl", error);
}

// The renderer that scales the back buffer into the window, or, where OpenGL is drawn by the
// processor, none: the window's own surface then takes a plain copy. Without a graphics device
// OpenGL is not even tried: loading a processor-drawn one maps its compiler (tens of megabytes)
// only to be put aside.
bool MakeRenderer() {
    Uint32 rendererFlags = sys.waitVSync ? SDL_RENDERER_PRESENTVSYNC : 0;
    bool tryOpenGl = GraphicsDevicePresent();
    if (tryOpenGl) {
        sys.renderer = SDL_CreateRenderer(sys.window, -1, rendererFlags | SDL_RENDERER_ACCELERATED);
    }
    if (!tryOpenGl || (sys.renderer && DrawnByProcessor(sys.renderer))) {
        if (sys.renderer) SDL_DestroyRenderer(sys.renderer);
        sys.renderer = nullptr;
        // Left to itself SDL would back the window surface with the same OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(sys.window)) return true;
    }
    if (!sys.renderer) sys.renderer = SDL_CreateRenderer(sys.window, -1, SDL_RENDERER_SOFTWARE);
    if (!sys.renderer) {
        ErrorLogAdd(std::string("renderer could not be made: ") + SDL_GetError());
        return false;
    }
    // The back buffer keeps its size and is scaled into the window, letterboxed.
    SDL_RenderSetLogicalSize(sys.renderer, sys.width, sys.height);
    if (sys.integerScaling) SDL_RenderSetIntegerScale(sys.renderer, SDL_TRUE);
    KitSetTextInputRenderer(sys.renderer);
    sys.screen = SDL_CreateTexture(sys.renderer, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, sys.width, sys.height);
    if (!sys.screen) {
        ErrorLogAdd(std::string("screen texture could not be made: ") + SDL_GetError());
        return false;
    }
    return true;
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
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, sys.integerScaling ? "nearest" : "linear");
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (sys.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!sys.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sys.window = SDL_CreateWindow(sys.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  sys.width, sys.height, flags);
    if (!sys.window) {
        ErrorLogAdd(std::string("window could not be made: ") + SDL_GetError());
        return false;
    }
    if (!MakeRenderer()) return false;
    SetIcon();
    SDL_StopTextInput();  // only an active text field takes typed text
    SetMessageBoxHandler(ShowWindowMessageBox);
    return true;
}

void CloseWindow() {
    SetMessageBoxHandler(nullptr);
    if (sys.backSurface) SDL_FreeSurface(sys.backSurface);
    sys.backSurface = nullptr;
    sys.backPixels = nullptr;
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
    // A folder that cannot be made fails the save below, which reports it.
    MakeFolderPath(ScreenshotFolder());
    DATEDATA now;
    GetDateTime(&now);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "tarnox_%04d%02d%02d_%02d%02d%02d", now.Year, now.Mon,
                  now.Day, now.Hour, now.Min, now.Sec);
    // The folder may be a long per-user path: it is joined outside the fixed-size stamp.
    const std::string base = ScreenshotFolder() + "/" + stamp;
    std::string path = base + ".png";
    for (int n = 2; IsFile(path); ++n) path = base + "_" + std::to_string(n) + ".png";
    if (!SaveScreenshot(path)) {
        ErrorLogAdd("screenshot could not be written: " + path);
        return;
    }
    ++sys.screenshotsSaved;
}

void ToggleFullScreen() {
    ChangeWindowMode(!sys.windowed);
    ++sys.fullScreenToggles;
}

// A window's pointer hides in full screen, and in a window once the mouse has rested a while.
void UpdatePointer() {
    bool show = sys.windowed && SDL_GetTicks() - sys.pointerMovedAt < kPointerIdleMs;
    if (show == sys.pointerShown) return;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    sys.pointerShown = show;
}

SDL_Rect FitRect(int windowWidth, int windowHeight, int width, int height);

// A click in window pixels, handed on in back-buffer pixels; a click on the black border around
// the picture reaches nothing. The renderer's logical size already scales its events.
void ClickAt(int x, int y) {
    if (!sys.renderer) {
        SDL_Surface* target = SDL_GetWindowSurface(sys.window);
        if (!target) return;
        const SDL_Rect shown = FitRect(target->w, target->h, sys.width, sys.height);
        if (shown.w <= 0 || shown.h <= 0) return;
        x = (x - shown.x) * sys.width / shown.w;
        y = (y - shown.y) * sys.height / shown.h;
    }
    if (x < 0 || y < 0 || x >= sys.width || y >= sys.height) return;
    KitMouseClick(x, y, false);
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
            KitWindowKey(code, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            break;
        }
        case SDL_MOUSEMOTION:
            sys.pointerMovedAt = SDL_GetTicks();
            break;
        case SDL_MOUSEBUTTONDOWN:
            sys.pointerMovedAt = SDL_GetTicks();
            if (event.button.button == SDL_BUTTON_LEFT) ClickAt(event.button.x, event.button.y);
            break;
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

// Where the back buffer goes in a window of this size: as large as fits with its own shape,
// centred; with integer scaling, the largest whole multiple that fits (at least 1).
SDL_Rect FitRect(int windowWidth, int windowHeight, int width, int height) {
    double scale = std::min(static_cast<double>(windowWidth) / width,
                            static_cast<double>(windowHeight) / height);
    if (sys.integerScaling && scale >= 1) scale = std::floor(scale);
    int w = static_cast<int>(width * scale);
    int h = static_cast<int>(height * scale);
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

// The back buffer read without its alpha: the same layout as the usual 32-bit window surface,
// so the copy is a plain one.
constexpr Uint32 kOpaqueFormat = SDL_PIXELFORMAT_RGB888;

void PresentToSurface() {
    SDL_Surface* target = SDL_GetWindowSurface(sys.window);  // changes with the window's size
    if (!target) return;
    PixelBuffer& back = KitBackBuffer();
    if (sys.backPixels != back.pixels.data()) {
        if (sys.backSurface) SDL_FreeSurface(sys.backSurface);
        sys.backSurface = SDL_CreateRGBSurfaceWithFormatFrom(
            back.pixels.data(), back.width, back.height, 32,
            back.width * static_cast<int>(sizeof(uint32_t)), kOpaqueFormat);
        sys.backPixels = back.pixels.data();
        if (sys.backSurface) SDL_SetSurfaceBlendMode(sys.backSurface, SDL_BLENDMODE_NONE);
    }
    if (!sys.backSurface) return;
    SDL_Rect dest = FitRect(target->w, target->h, back.width, back.height);
    if (dest.w != target->w || dest.h != target->h) SDL_FillRect(target, nullptr, 0);
    if (dest.w == back.width && dest.h == back.height) {
        SDL_BlitSurface(sys.backSurface, nullptr, target, &dest);
    } else {
        SDL_BlitScaled(sys.backSurface, nullptr, target, &dest);
    }
    SDL_UpdateWindowSurface(sys.window);
}

void Present() {
    if (!sys.renderer) {
        PresentToSurface();
        return;
    }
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

int SetWindowClass(const std::string& name) {
    sys.windowClass = name;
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

int SetIntegerScaling(bool on) {
    sys.integerScaling = on;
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
    // Read by the video drivers when they start: X11's WM_CLASS, Wayland's application id.
    if (!sys.windowClass.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", sys.windowClass.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", sys.windowClass.c_str(), 0);
    }
    KitForgetTextBoxes();
    if (SDL_Init(0) != 0) return -1;
    if (!sys.headless && !OpenWindow()) {
        CloseWindow();
        SDL_Quit();
        return -1;
    }
    KitAutomationStart(KitWindowKey);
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
    KitForgetTextBoxes();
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
        UpdatePointer();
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
    KitPresentTextBoxes();
    if (sys.window) Present();
    return 0;
}

bool KitIsHeadless() {
    return sys.headless;
}

bool KitIsFullScreen() {
    return !sys.windowed;
}

int KitFullScreenToggles() {
    return sys.fullScreenToggles;
}

int KitScreenshotsSaved() {
    return sys.screenshotsSaved;
}

void KitWindowKey(int code, bool down, bool repeat) {
    const bool press = down && !repeat;
    const bool altHeld = KitKeyIsDown(kKeyAltLeft) || KitKeyIsDown(kKeyAltRight);
    if (press && code == kKeyEnter && altHeld) {
        ToggleFullScreen();
        return;  // the Enter of Alt+Enter chooses nothing in the game
    }
    KitKeyEvent(code, down, repeat);
    if (press && code == kKeyF11) ToggleFullScreen();
    if (press && code == kKeyF12) SavePlayerScreenshot();
}
