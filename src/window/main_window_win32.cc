// The main window as a native Win32 window: draws and forwards, the
// click's work is ConvertClick's and a drop's DropFiles'. Sizes are twips,
// scaled with the dpi.
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cstdlib>
#include <vector>

#include "platform/unicode_win32.h"
#include "window/convert_click.h"
#include "window/drop_files.h"
#include "window/dropped_paths_win32.h"
#include "window/main_window.h"

namespace rovivar {
namespace {

constexpr int kIconResource = 1;
constexpr int kConvertId = 100;
constexpr wchar_t kWindowClass[] = L"RovivarMainWindow";
constexpr wchar_t kPanelClass[] = L"RovivarPanel";
// Posted once the window shows, to prepare what the command line named.
constexpr UINT kOpenMessage = WM_APP;

class Win32MainWindow : public MainWindowView {
 public:
  Win32MainWindow(const Env& env, const std::string& program_folder,
                  const std::vector<std::string>& opened)
      : env_(env), album_(program_folder), opened_(opened) {}

  int Run() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HDC screen = GetDC(nullptr);
    dpi_ = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    RegisterClasses(instance);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT frame = {0, 0, Scale(kClientArea.width), Scale(kClientArea.height)};
    AdjustWindowRect(&frame, style, FALSE);
    window_ =
        CreateWindowExW(0, kWindowClass, Widen(kWindowTitle).c_str(), style,
                        Scale(kClientArea.left), Scale(kClientArea.top),
                        frame.right - frame.left, frame.bottom - frame.top,
                        nullptr, nullptr, instance, this);
    panel_ = CreateChild(kPanelClass, L"", WS_TABSTOP, window_, kPanel, 0);
    button_ =
        CreateChild(L"BUTTON", Widen(kStartCaption).c_str(),
                    WS_TABSTOP | BS_PUSHBUTTON, panel_, kButton, kConvertId);
    SendMessageW(button_, WM_SETFONT,
                 reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 TRUE);
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetFocus(panel_);
    DragAcceptFiles(window_, TRUE);
    if (!opened_.empty()) PostMessageW(window_, kOpenMessage, 0, 0);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (!Navigate(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
    return int(msg.wParam);
  }

  void SetCaption(const std::string& text) override {
    const std::wstring caption = Widen(text);
    SendMessageW(button_, WM_SETFONT,
                 reinterpret_cast<WPARAM>(FontFitting(caption)), FALSE);
    SetWindowTextW(button_, caption.c_str());
  }

  void Paint() override {
    UpdateWindow(button_);
    // Wine hands what was painted to the X server only when the thread
    // looks at its messages; this look takes none of them.
    MSG none;
    PeekMessageW(&none, nullptr, WM_NULL, WM_NULL, PM_NOREMOVE);
  }

  void DiscardInput() override {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    while (
        PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
  }

  void ShowMessage(const std::string& title, const std::string& text) override {
    MessageBoxW(window_, Widen(text).c_str(), Widen(title).c_str(), MB_OK);
  }

  bool AskYesNo(const std::string& title, const std::string& text) override {
    return MessageBoxW(window_, Widen(text).c_str(), Widen(title).c_str(),
                       MB_YESNO | MB_DEFBUTTON2) == IDYES;
  }

  void EndProgram() override { std::exit(0); }

 private:
  int Scale(int twips) const { return MulDiv(twips, dpi_, 1440); }

  // The button's font, or for a caption longer than the button (a drop's
  // "Preparing 12 of 40") the same font smaller, so that it fits whole.
  HFONT FontFitting(const std::wstring& caption) {
    const auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HDC dc = GetDC(button_);
    const HGDIOBJ was = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &size);
    SelectObject(dc, was);
    ReleaseDC(button_, dc);
    RECT inside;
    GetClientRect(button_, &inside);
    // The button's edges and a little air either side.
    const int room = inside.right - 4 * GetSystemMetrics(SM_CXEDGE);
    if (size.cx <= room) return font;
    LOGFONTW shape;
    GetObjectW(font, sizeof shape, &shape);
    shape.lfHeight = MulDiv(shape.lfHeight, room, size.cx);
    shape.lfWidth = 0;
    if (!small_font_ || shape.lfHeight != small_height_) {
      const HFONT made = CreateFontIndirectW(&shape);
      if (!made) return font;
      // The button lets go of the old one before it is deleted.
      SendMessageW(button_, WM_SETFONT, reinterpret_cast<WPARAM>(made), FALSE);
      if (small_font_) DeleteObject(small_font_);
      small_font_ = made;
      small_height_ = shape.lfHeight;
    }
    return small_font_;
  }

  HWND CreateChild(const wchar_t* window_class, const wchar_t* text,
                   DWORD style, HWND parent, const Twips& at, int id) {
    return CreateWindowExW(
        0, window_class, text, WS_CHILD | WS_VISIBLE | style, Scale(at.left),
        Scale(at.top), Scale(at.width), Scale(at.height), parent,
        reinterpret_cast<HMENU>(intptr_t(id)), GetModuleHandleW(nullptr), this);
  }

  void RegisterClasses(HINSTANCE instance) {
    WNDCLASSEXW main = {};
    main.cbSize = sizeof main;
    main.lpfnWndProc = WindowProc;
    main.hInstance = instance;
    main.hIcon = LoadIconSized(instance, 32);
    main.hIconSm = LoadIconSized(instance, 16);
    main.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    main.lpszClassName = kWindowClass;
    RegisterClassExW(&main);

    WNDCLASSEXW panel = main;
    panel.lpfnWndProc = PanelProc;
    panel.hIcon = panel.hIconSm = nullptr;
    panel.lpszClassName = kPanelClass;
    RegisterClassExW(&panel);
  }

  static HICON LoadIconSized(HINSTANCE instance, int size) {
    return static_cast<HICON>(LoadImageW(
        instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, size, size, 0));
  }

  // Tab moves the focus between the panel and the button; Return presses
  // the button when it has the focus (Space it handles itself).
  bool Navigate(const MSG& msg) {
    if (msg.message != WM_KEYDOWN) return false;
    const HWND focus = GetFocus();
    if (msg.wParam == VK_TAB && (focus == panel_ || focus == button_)) {
      SetFocus(focus == panel_ ? button_ : panel_);
      return true;
    }
    if (msg.wParam == VK_RETURN && focus == button_) {
      SendMessageW(button_, BM_CLICK, 0, 0);
      return true;
    }
    return false;
  }

  // Each window notes its Win32MainWindow as it is created.
  static Win32MainWindow* Self(HWND hwnd, UINT message, LPARAM l) {
    if (message == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(l);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<Win32MainWindow*>(
        GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }

  // Windows gives a window it activates the focus itself, where no key
  // does anything. After the message box, as after another program, the
  // focus goes back to the panel or the button, whichever had it.
  bool KeepFocus(WPARAM activation) {
    const HWND focus = GetFocus();
    if (LOWORD(activation) == WA_INACTIVE) {
      if (focus == panel_ || focus == button_) focus_holder_ = focus;
      return false;
    }
    if (!focus_holder_) return false;
    SetFocus(focus_holder_);
    return true;
  }

  // A click's or a drop's work, with any box it shows, is under way: no
  // drop starts meanwhile.
  template <typename Work>
  void Busy(Work work) {
    if (busy_) return;
    busy_ = true;
    work();
    busy_ = false;
  }

  void Drop(const std::vector<std::string>& paths) {
    Busy([&] { DropFiles(*this, env_, album_, paths); });
  }

  static std::vector<std::string> TakeDrop(HDROP drop) {
    std::vector<std::string> paths = DroppedPaths(drop);
    DragFinish(drop);
    return paths;
  }

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM w,
                                     LPARAM l) {
    auto* self = Self(hwnd, message, l);
    if (message == WM_ACTIVATE && self && self->KeepFocus(w)) return 0;
    if (message == WM_DROPFILES && self) {
      // Taken from the system at once, so that it frees the drop's memory.
      const std::vector<std::string> paths =
          TakeDrop(reinterpret_cast<HDROP>(w));
      self->Drop(paths);
      return 0;
    }
    if (message == kOpenMessage && self) {
      self->Drop(self->opened_);
      return 0;
    }
    if (message == WM_DESTROY) {
      PostQuitMessage(0);
      return 0;
    }
    return DefWindowProcW(hwnd, message, w, l);
  }

  static LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM w,
                                    LPARAM l) {
    auto* self = Self(hwnd, message, l);
    if (message == WM_COMMAND && LOWORD(w) == kConvertId &&
        HIWORD(w) == BN_CLICKED && self) {
      self->Busy([&] { ConvertClick(*self, self->env_.files, self->album_); });
      return 0;
    }
    if (message == WM_LBUTTONDOWN) {
      SetFocus(hwnd);
      return 0;
    }
    return DefWindowProcW(hwnd, message, w, l);
  }

  const Env& env_;
  // The program's folder, which is its album.
  const Album album_;
  std::vector<std::string> opened_;
  bool busy_ = false;
  int dpi_ = 96;
  HWND window_ = nullptr;
  HWND panel_ = nullptr;
  HWND button_ = nullptr;
  HWND focus_holder_ = nullptr;  // the panel or the button
  HFONT small_font_ = nullptr;
  LONG small_height_ = 0;
};

}  // namespace

// The program's manifest declares it aware of the system's dpi.
int RunMainWindow(const Env& env, const std::string& program_folder,
                  const std::vector<std::string>& opened) {
  Win32MainWindow window(env, program_folder, opened);
  return window.Run();
}

}  // namespace rovivar
