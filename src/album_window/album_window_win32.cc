// The album window as a native Win32 window: draws the model's snapshot in
// a list view of pictures, turns menus, keys and drops into the model's
// commands and shows their outcomes in the album window's words. Every
// rule is the model's. Sizes are pixels at 96 dpi, scaled with the
// window's dpi.
#include <windows.h>
// After windows.h, whose types they use.
#include <commctrl.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "album_window/album_model.h"
#include "album_window/album_window.h"
#include "album_window/album_words.h"
#include "app/album_memory.h"
#include "platform/file_system.h"
#include "platform/unicode_win32.h"
#include "player/clip_player.h"
#include "window/dropped_paths_win32.h"

namespace rovivar {
namespace {

constexpr int kIconResource = 1;
constexpr wchar_t kWindowClass[] = L"RovivarAlbumWindow";
constexpr wchar_t kLargeClass[] = L"RovivarAlbumLarge";

// The layout at 96 dpi.
constexpr int kWidth = 900, kHeight = 700;
constexpr int kMargin = 8, kLineHeight = 24, kButtonHeight = 30;
constexpr int kMessagesHeight = 110, kFontPoints = 9;
// A picture shows at twice its size, with room for two lines under it.
constexpr int kZoom = 2, kCellGap = 16, kCellWords = 40;
// The large view: eight times its size.
constexpr int kLargeZoom = 8;
constexpr uint8_t kRefusedGrey = 64;

// The worker's events, posted to the window's thread.
constexpr UINT kChangedMessage = WM_APP;
// wParam is what is done and lParam the total; for kMakingMessage it is the track and the number
// of tracks. Both are plain numbers, so nothing has to be freed if such a message is never
// handled.
constexpr UINT kPreparingMessage = WM_APP + 1;
constexpr UINT kMakingMessage = WM_APP + 2;
constexpr UINT kFinishedMessage = WM_APP + 3;  // lParam: a CommandOutcome*
// Posted once the window shows, to add what the command line named.
constexpr UINT kOpenMessage = WM_APP + 4;

// WORD, because an id travels in the low word of WM_COMMAND's wParam. Menu items, shortcuts and
// buttons share these ids: the Make Album button and its menu item are both kMakeAlbum, so one
// case in Do serves both.
enum Command : WORD {
  kOpenAlbum = 100,
  kNewAlbum,
  kAddPhotos,
  kMakeAlbum,
  kQuit,
  kUndo,
  kRedo,
  kMoveLeft,
  kMoveRight,
  kRemove,
  kShowLarge,
  kPlay,
  kStop,
  kCancel,
  kOffer,
  kFitChoice,
  kGridId,
  kMessagesId,
};

constexpr char kBurnWords[] =
    "To burn it, put a blank CD in the drive and open VEDA.cue in CD with "
    "a burning program that writes a cue sheet as an audio CD (\"burn "
    "image\", \"cue sheet\" or \"disc at once\"), the .BIN files beside it. "
    "Explorer's own burning and Windows Media Player cannot: they burn data "
    "discs, or audio CDs from music files.";

// GetDpiForWindow is Windows 10's; older ones have one dpi for all.
UINT WindowDpi(HWND window) {
  using DpiForWindow = UINT(WINAPI*)(HWND);
  // Looked up once and kept. It is null where user32.dll lacks the function, so the program still
  // starts there; a direct import would keep it from loading.
  static const auto dpi_for_window =
      reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (dpi_for_window && window) return dpi_for_window(window);
  // The screen's dpi also answers for a null window.
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return UINT(dpi);
}

// A picture's greys at `side` pixels square, as a top-down 24-bit bitmap.
HBITMAP PictureBitmap(const AlbumCell& cell, int side) {
  // The caller owns the returned bitmap and must call DeleteObject on it. Null comes back when it
  // cannot be made, and both callers check for that.
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = side;
  // A negative height puts the top row first in memory, so y = 0 below is the picture's top.
  info.bmiHeader.biHeight = -side;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // The pixels at `bits` belong to the bitmap and go with it, so they are not freed separately.
  HBITMAP bitmap =
      CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  // Rows of a bitmap start at multiples of four bytes. With a side of 5, 15 bytes of pixels round
  // up to a stride of 16.
  const int stride = (side * 3 + 3) & ~3;
  auto* rows = static_cast<uint8_t*>(bits);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // A picture the loader refuses shows dark.
      const uint8_t grey =
          cell.loads
              ? LevelGrey(PictureLevel(cell.levels, x * kPictureWidth / side,
                                       y * kPictureHeight / side))
              : kRefusedGrey;
      uint8_t* pixel = rows + size_t(y) * stride + size_t(x) * 3;
      pixel[0] = pixel[1] = pixel[2] = grey;
    }
  }
  return bitmap;
}

// A picture at eight times its size, with its name and its source photo's,
// until Escape, Enter or the close box.
class LargeView {
 public:
  // The new view belongs to its window: the pointer goes in as the creation parameter and Proc
  // deletes it when the window ends. Show returns at once, so several large views can be open
  // beside the album window.
  static void Show(HWND owner, const AlbumCell& cell, UINT dpi) {
    auto* view = new LargeView(cell, dpi);
    // At 144 dpi a picture pixel becomes a square of 12. Paint works the same side out again from
    // the same dpi; the two must agree, or the words would overlap the picture or be cut off.
    const int side = MulDiv(kPictureWidth * kLargeZoom, int(dpi), 96);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    RECT frame = {0, 0, side, side + MulDiv(2 * kLineHeight, int(dpi), 96)};
    // Grows the rectangle from the wanted client area to the whole frame. Its left and top turn
    // negative, so the size passed on is a difference of edges.
    AdjustWindowRect(&frame, style, FALSE);
    const std::wstring title =
        Widen(cell.file_name + ", " + CellTrackWords(cell));
    CreateWindowExW(0, kLargeClass, title.c_str(), style | WS_VISIBLE,
                    CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                    frame.bottom - frame.top, owner, nullptr,
                    GetModuleHandleW(nullptr), view);
  }

  // Window procedure of each large view. Escape reaches it because Navigate takes that key only
  // when the focus is in the album window, and an owned popup is no child of it.
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
      SetWindowLongPtrW(
          hwnd, GWLP_USERDATA,
          reinterpret_cast<LONG_PTR>(
              reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
    }
    // Null for messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, and again after
    // WM_NCDESTROY.
    auto* self =
        reinterpret_cast<LargeView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
      case WM_PAINT:
        if (self) self->Paint(hwnd);
        return 0;
      case WM_KEYDOWN:
        // DestroyWindow sends WM_NCDESTROY before it returns, so the view is already deleted here
        // and must not be touched afterwards.
        if (w == VK_ESCAPE || w == VK_RETURN) DestroyWindow(hwnd);
        return 0;
      // The last message a window gets, so nothing can ask for the view after this. The stored
      // pointer is cleared, and the default handling still runs to release what the system holds.
      case WM_NCDESTROY:
        delete self;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcW(hwnd, message, w, l);
  }

 private:
  LargeView(const AlbumCell& cell, UINT dpi) : cell_(cell), dpi_(dpi) {}

  // Builds the bitmap anew at each paint and keeps nothing between paints. If the bitmap cannot be
  // made, the words are still drawn.
  void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    const int side = MulDiv(kPictureWidth * kLargeZoom, int(dpi_), 96);
    if (HBITMAP bitmap = PictureBitmap(cell_, side)) {
      HDC memory = CreateCompatibleDC(dc);
      const HGDIOBJ was = SelectObject(memory, bitmap);
      BitBlt(dc, 0, 0, side, side, memory, 0, 0, SRCCOPY);
      // A bitmap cannot be deleted while a device context holds it, so the old one goes back in
      // first.
      SelectObject(memory, was);
      DeleteDC(memory);
      DeleteObject(bitmap);
    }
    RECT words;
    GetClientRect(hwnd, &words);
    // The words get the strip under the picture, the two line heights Show added: 48 pixels at 96
    // dpi. DT_VCENTER centres them in it and works only together with DT_SINGLELINE.
    words.top = side;
    words.left += MulDiv(kMargin, int(dpi_), 96);
    SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ was = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const std::wstring text = Widen(SourceWords(cell_));
    DrawTextW(dc, text.c_str(), -1, &words,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_PATH_ELLIPSIS);
    SelectObject(dc, was);
    EndPaint(hwnd, &paint);
  }

  // A copy, since the window's snapshot may be replaced while this view is open.
  const AlbumCell cell_;
  const UINT dpi_;
};

// Holds the open album's model, the last snapshot taken from it and the controls that show it. The
// AlbumEvents methods may run on the worker's thread and so only post messages; everything else
// runs on the window's thread and needs no lock. A row of the grid, a cell of snapshot_ and a cell
// number given to the model are one and the same index, which Refresh keeps true by rebuilding the
// grid with each snapshot.
class Win32AlbumWindow : public AlbumEvents {
 public:
  // Keeps references to env and player, which must outlive the window, but copies the strings and
  // paths out of start.
  Win32AlbumWindow(const Env& env, ClipPlayer& player,
                   const AlbumWindowStart& start)
      : env_(env),
        player_(player),
        memory_path_(start.memory_path),
        album_(start.album),
        opened_(start.opened),
        unplayable_(player.Unavailable()) {}

  // Runs after Run has returned, when the controls that used the font and the image list are gone.
  // Neither was ever owned by a control, so both are freed here.
  ~Win32AlbumWindow() override {
    if (font_) DeleteObject(font_);
    if (images_) ImageList_Destroy(images_);
  }

  // Builds the window hidden, fills it, shows it and then runs the message loop until WM_DESTROY
  // posts the quit. The order matters: the memory is read before the fit box and the placement
  // need it, and the dpi is known before the first call of S.
  int Run() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof controls,
                                     ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    RegisterClasses(instance);
    ReadMemory();
    window_ = CreateWindowExW(0, kWindowClass, Widen(kAlbumWindowTitle).c_str(),
                              WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, MakeMenu(),
                              instance, this);
    dpi_ = WindowDpi(window_);
    // A width above zero counts as a remembered placement. Otherwise the window gets the default
    // size at the spot the system chose.
    if (memory_.width > 0) {
      SetWindowPos(window_, nullptr, memory_.x, memory_.y, memory_.width,
                   memory_.height, SWP_NOZORDER);
    } else {
      SetWindowPos(window_, nullptr, 0, 0, S(kWidth), S(kHeight),
                   SWP_NOZORDER | SWP_NOMOVE);
    }
    MakeChildren(instance);
    // Child makes every control visible, so the offer button has to be hidden once at the start.
    ShowOffer(false);
    UpdateFonts();
    Layout();
    if (!album_.empty()) OpenAlbum(album_);
    // OpenAlbum refreshes by itself; this call is for a start without an album, which needs the
    // empty grid's words, the greyed commands and the pending messages.
    Refresh();
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    // The focus shows from the start, not only once a key is pressed.
    SendMessageW(window_, WM_CHANGEUISTATE,
                 MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    SetFocus(grid_);
    DragAcceptFiles(window_, TRUE);
    // Posted rather than called, so the adding starts from the message loop, after the window is
    // up.
    if (!opened_.empty()) PostMessageW(window_, kOpenMessage, 0, 0);

    HACCEL keys = MakeAccelerators();
    MSG msg;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      // Shortcuts come first, then Navigate, and only what neither takes reaches a control. The
      // translation goes by the key and not by the message's window, so Ctrl+O also works while a
      // large view has the focus.
      if (TranslateAcceleratorW(window_, keys, &msg)) continue;
      if (Navigate(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    DestroyAcceleratorTable(keys);
    return int(msg.wParam);
  }

  // From the worker: handed over to the window's thread.
  void Changed() override { PostMessageW(window_, kChangedMessage, 0, 0); }
  void Preparing(size_t done, size_t total) override {
    PostMessageW(window_, kPreparingMessage, WPARAM(done), LPARAM(total));
  }
  void Making(int track, int total) override {
    // The filler is the track after the pictures'.
    PostMessageW(window_, kMakingMessage, WPARAM(track), LPARAM(total + 1));
  }
  void Finished(const CommandOutcome& outcome) override {
    // The outcome is only lent for the call, while the message is handled later on another thread,
    // so a copy travels. The handler of kFinishedMessage deletes it; if the posting fails nobody
    // will, so it is deleted here.
    auto* copy = new CommandOutcome(outcome);
    if (!PostMessageW(window_, kFinishedMessage, 0,
                      reinterpret_cast<LPARAM>(copy)))
      delete copy;
  }

 private:
  // Scales a 96 dpi length to the window's dpi, rounding to the nearest pixel: S(24) is 24 at 96
  // dpi and 36 at 144. The result depends on dpi_, so lengths must be worked out again after it
  // changes.
  int S(int pixels) const { return MulDiv(pixels, int(dpi_), 96); }

  void RegisterClasses(HINSTANCE instance) {
    WNDCLASSEXW main = {};
    main.cbSize = sizeof main;
    main.lpfnWndProc = WindowProc;
    main.hInstance = instance;
    main.hIcon = static_cast<HICON>(LoadImageW(
        instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, 32, 32, 0));
    main.hIconSm = static_cast<HICON>(LoadImageW(
        instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, 16, 16, 0));
    main.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour plus one stands for a brush in a window class, so there is no brush to make
    // or free.
    main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    main.lpszClassName = kWindowClass;
    RegisterClassExW(&main);

    // The large view's class takes over the instance, the icons and the cursor, and changes only
    // the procedure, the background and the name.
    WNDCLASSEXW large = main;
    large.lpfnWndProc = LargeView::Proc;
    large.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    large.lpszClassName = kLargeClass;
    RegisterClassExW(&large);
  }

  // What follows the tab is only shown, at the item's right edge; it makes no key work. The keys
  // themselves are handled in MakeAccelerators, Navigate and GridProc, so a changed shortcut has
  // to be changed there too.
  static void Item(HMENU menu, WORD id, const char* text) {
    AppendMenuW(menu, MF_STRING, id, Widen(text).c_str());
  }

  // The popups belong to the bar and the bar to the window it is created with, so the window
  // destroys them all. menu_ is kept only so that Enable can reach the items.
  HMENU MakeMenu() {
    HMENU bar = CreateMenu();
    HMENU album = CreatePopupMenu();
    Item(album, kOpenAlbum, "&Open album…\tCtrl+O");
    Item(album, kNewAlbum, "&New album…\tCtrl+N");
    Item(album, kAddPhotos, "&Add photos…\tCtrl+Shift+A");
    AppendMenuW(album, MF_SEPARATOR, 0, nullptr);
    Item(album, kMakeAlbum, "&Make Album\tCtrl+M");
    AppendMenuW(album, MF_SEPARATOR, 0, nullptr);
    Item(album, kQuit, "&Quit\tCtrl+Q");
    HMENU edit = CreatePopupMenu();
    Item(edit, kUndo, "&Undo\tCtrl+Z");
    Item(edit, kRedo, "&Redo\tCtrl+Y");
    AppendMenuW(edit, MF_SEPARATOR, 0, nullptr);
    Item(edit, kMoveLeft, "Move &left\tCtrl+Left");
    Item(edit, kMoveRight, "Move &right\tCtrl+Right");
    Item(edit, kRemove, "R&emove\tDel");
    Item(edit, kShowLarge, "&Show large\tEnter");
    HMENU sound = CreatePopupMenu();
    Item(sound, kPlay, "&Play\tSpace");
    Item(sound, kStop, "&Stop\tEsc");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(album), L"&Album");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"&Edit");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sound), L"&Sound");
    menu_ = bar;
    return bar;
  }

  // The window's shortcuts. Space, Escape, Delete, Enter and the arrows
  // belong to the grid (a button takes Space and Enter itself).
  static HACCEL MakeAccelerators() {
    // The modifiers must match exactly, so Ctrl+Shift+Z does not fall to the Ctrl+Z entry and can
    // mean redo.
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'O', kOpenAlbum},
        {FVIRTKEY | FCONTROL, 'N', kNewAlbum},
        {FVIRTKEY | FCONTROL | FSHIFT, 'A', kAddPhotos},
        {FVIRTKEY | FCONTROL, 'M', kMakeAlbum},
        {FVIRTKEY | FCONTROL, 'Q', kQuit},
        {FVIRTKEY | FCONTROL, 'Z', kUndo},
        {FVIRTKEY | FCONTROL, 'Y', kRedo},
        {FVIRTKEY | FCONTROL | FSHIFT, 'Z', kRedo},
    };
    return CreateAcceleratorTableW(keys, int(std::size(keys)));
  }

  // Every control starts without a size; Layout places it. The text of a list view or list box is
  // not drawn, but it still serves as the control's name for screen readers.
  HWND Child(const wchar_t* window_class, const char* text, DWORD style,
             WORD id, DWORD extended = 0) {
    return CreateWindowExW(extended, window_class, Widen(text).c_str(),
                           WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window_,
                           reinterpret_cast<HMENU>(intptr_t(id)),
                           GetModuleHandleW(nullptr), nullptr);
  }

  // In the order Tab visits them: the grid, the messages, the fit, Cancel,
  // the offer, Make Album. Each has its words as its accessible name.
  void MakeChildren(HINSTANCE) {
    // The order of creation is the order of Tab, so a control moved here moves there too. The
    // labels lack WS_TABSTOP and are passed over.
    summary_ = Child(L"STATIC", "", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0);
    // LVS_SHAREIMAGELISTS leaves the image list to this window, which ShowCells and the destructor
    // rely on when they destroy it. LVS_SHOWSELALWAYS keeps the selection visible while the focus
    // is elsewhere.
    grid_ = Child(WC_LISTVIEWW, "Pictures in track order",
                  WS_TABSTOP | WS_CLIPSIBLINGS | LVS_ICON | LVS_AUTOARRANGE |
                      LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS,
                  kGridId, WS_EX_CLIENTEDGE);
    ListView_SetExtendedListViewStyle(grid_, LVS_EX_DOUBLEBUFFER);
    // From here on GridProc sees the grid's messages before the list view does, with this window
    // as its data.
    SetWindowSubclass(grid_, GridProc, 0, reinterpret_cast<DWORD_PTR>(this));
    hint_ = Child(L"STATIC", "", SS_CENTER | SS_NOPREFIX, 0);
    // The hint shows over the empty grid, which draws around it.
    SetWindowPos(hint_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    messages_ = Child(
        L"LISTBOX", "Messages",
        WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOSEL,
        kMessagesId, WS_EX_CLIENTEDGE);
    fit_label_ = Child(L"STATIC", "Fit:", SS_RIGHT, 0);
    fit_ = Child(L"COMBOBOX", "Fit", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
                 kFitChoice);
    // The box does not sort, so its row numbers are the indices of kFitChoices and fit_index_
    // serves for both.
    for (const FitChoice& choice : kFitChoices)
      SendMessageW(fit_, CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(Widen(choice.name).c_str()));
    SendMessageW(fit_, CB_SETCURSEL, WPARAM(fit_index_), 0);
    progress_ = Child(PROGRESS_CLASSW, "Progress", 0, 0);
    progress_words_ = Child(L"STATIC", "", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0);
    cancel_ = Child(L"BUTTON", "Cancel", WS_TABSTOP | BS_PUSHBUTTON, kCancel);
    offer_ = Child(L"BUTTON", "", WS_TABSTOP | BS_PUSHBUTTON, kOffer);
    make_ =
        Child(L"BUTTON", "Make Album", WS_TABSTOP | BS_PUSHBUTTON, kMakeAlbum);
  }

  // The system's message font at the window's dpi.
  void UpdateFonts() {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW shape = metrics.lfMessageFont;
    // A negative height asks for the size of the characters themselves. Nine points are 12 pixels
    // at 96 dpi and 18 at 144.
    shape.lfHeight = -MulDiv(kFontPoints, int(dpi_), 72);
    const HFONT font = CreateFontIndirectW(&shape);
    // Without a new font the controls keep the one they have.
    if (!font) return;
    for (HWND child : {summary_, grid_, hint_, messages_, fit_label_, fit_,
                       progress_words_, cancel_, offer_, make_})
      SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Controls do not own their font, so the old one is deleted here, and only after every control
    // has been given the new one.
    if (font_) DeleteObject(font_);
    font_ = font;
  }

  // Works up from the bottom edge. With a client height of 660 at 96 dpi the button row starts at
  // 622, the messages at 504 and the grid at 32, which leaves the grid 464. When the window is
  // low, the grid is what shrinks, down to nothing.
  void Layout() {
    // Creating and sizing the window sends WM_SIZE before the controls exist.
    if (!grid_) return;
    RECT client;
    GetClientRect(window_, &client);
    const int w = client.right, h = client.bottom;
    const int margin = S(kMargin), line = S(kLineHeight);
    const int button = S(kButtonHeight), row = h - button - margin;
    const int messages_top = row - margin - S(kMessagesHeight);
    const int grid_top = margin + line;
    const int grid_height = std::max(0, messages_top - margin - grid_top);
    MoveWindow(summary_, margin, margin, w - 2 * margin, line, TRUE);
    MoveWindow(grid_, margin, grid_top, w - 2 * margin, grid_height, TRUE);
    MoveWindow(hint_, 4 * margin, grid_top + grid_height / 3,
               std::max(0, w - 8 * margin), grid_height / 2, TRUE);
    MoveWindow(messages_, margin, messages_top, w - 2 * margin,
               S(kMessagesHeight), TRUE);
    // Fit on the left, Cancel and Make Album on the right, and between
    // them the progress, or after a command what it offers.
    MoveWindow(fit_label_, margin, row + S(6), S(32), line, TRUE);
    const int fit_x = margin + S(36);
    // For a drop-down box the height includes the opened list, hence 200 and not the height of the
    // row.
    MoveWindow(fit_, fit_x, row, S(110), S(200), TRUE);
    const int make_x = w - margin - S(130);
    MoveWindow(make_, make_x, row, S(130), button, TRUE);
    const int cancel_x = make_x - margin - S(80);
    MoveWindow(cancel_, cancel_x, row, S(80), button, TRUE);
    // With a client width of 880 at 96 dpi the fit box ends at 154 and Cancel starts at 654, so
    // the middle runs from 162 for 484 pixels. The words take the last 110, the bar 366, with a
    // margin of 8 between them. The offer button covers the whole 484.
    const int middle_x = fit_x + S(110) + margin;
    const int middle = std::max(0, cancel_x - margin - middle_x);
    const int words = std::min(middle / 2, S(110));
    MoveWindow(progress_, middle_x, row + S(4), middle - words - margin,
               button - S(8), TRUE);
    MoveWindow(progress_words_, middle_x + middle - words, row + S(6), words,
               line, TRUE);
    MoveWindow(offer_, middle_x, row, middle, button, TRUE);
    const int cell = S(kPictureWidth * kZoom);
    // The spacing runs from one cell to the next and so includes the picture itself, the gap and,
    // downwards, the room for the words.
    ListView_SetIconSpacing(grid_, cell + S(kCellGap),
                            cell + S(kCellWords) + S(kCellGap));
  }

  // Tab and Shift+Tab move the focus through the controls; Enter presses
  // a focused button; Escape stops a clip wherever the focus is.
  bool Navigate(const MSG& msg) {
    if (msg.message != WM_KEYDOWN) return false;
    const HWND focus = GetFocus();
    if (msg.wParam == VK_TAB && focus && IsChild(window_, focus)) {
      const bool back = GetKeyState(VK_SHIFT) < 0;
      HWND from = focus;
      // The combo box's focus is in its edit or list, a child of it.
      if (GetParent(from) != window_) from = GetParent(from);
      // Hidden and disabled controls are skipped, so Cancel is visited only while work runs and
      // the offer only while it shows. After the last control it begins again at the first.
      if (HWND next = GetNextDlgTabItem(window_, from, back)) SetFocus(next);
      return true;
    }
    // Outside a dialog a button takes Space but not Enter, so the click is sent to it. It comes
    // back as the button's WM_COMMAND.
    if (msg.wParam == VK_RETURN &&
        (focus == cancel_ || focus == offer_ || focus == make_)) {
      SendMessageW(focus, BM_CLICK, 0, 0);
      return true;
    }
    // The fit box keeps Escape, which closes its opened list.
    if (msg.wParam == VK_ESCAPE && focus != fit_ &&
        (focus == window_ || IsChild(window_, focus))) {
      player_.Stop();
      return true;
    }
    return false;
  }

  // The grid's own keys, before the list view's: it keeps the arrows,
  // Home, End and Shift for the selection.
  static LRESULT CALLBACK GridProc(HWND hwnd, UINT message, WPARAM w, LPARAM l,
                                   UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<Win32AlbumWindow*>(data);
    if (message == WM_KEYDOWN) {
      // The sign bit of the state tells that the key is down.
      const bool ctrl = GetKeyState(VK_CONTROL) < 0;
      if (w == VK_LEFT || w == VK_RIGHT) {
        const int by = w == VK_LEFT ? -1 : 1;
        if (ctrl) {
          self->MoveSelection(by);
        } else {
          self->StepCursor(by, GetKeyState(VK_SHIFT) < 0);
        }
        // Returning 0 keeps the key from the list view, which would otherwise move its own focus
        // as well.
        return 0;
      }
      switch (w) {
        case VK_DELETE:
          self->Do(kRemove);
          return 0;
        case VK_RETURN:
          self->Do(kShowLarge);
          return 0;
        case VK_SPACE:
          self->Do(kPlay);
          return 0;
      }
    }
    // Space and Enter are the grid's commands, not the list view's
    // search or activation.
    if (message == WM_CHAR && (w == L' ' || w == L'\r' || w == 27)) return 0;
    if (message == WM_MOUSEMOVE && self->dragging_) {
      // With the mouse captured, a point left of or above the grid has negative coordinates. The
      // cast to short restores the sign: 65531 becomes -5.
      self->DragTo(POINT{short(LOWORD(l)), short(HIWORD(l))});
      return 0;
    }
    if (message == WM_LBUTTONUP && self->dragging_) {
      self->EndDrag(POINT{short(LOWORD(l)), short(HIWORD(l))});
      return 0;
    }
    // The capture went to another window before the button was released: the drag is dropped and
    // nothing moves.
    if (message == WM_CAPTURECHANGED && self->dragging_) {
      self->dragging_ = false;
      ListView_SetInsertMark(hwnd, &self->no_mark_);
    }
    return DefSubclassProc(hwnd, message, w, l);
  }

  // Where a point of the grid puts a drop or a drag: before the cell whose
  // left half holds it, after it from its right half on, and after the
  // last cell below or past it.
  size_t PlaceAt(POINT at) const {
    const int count = ListView_GetItemCount(grid_);
    for (int i = 0; i < count; ++i) {
      RECT r;
      ListView_GetItemRect(grid_, i, &r, LVIR_BOUNDS);
      // The point is below this cell's row.
      if (r.bottom <= at.y) continue;
      // A cell that starts below the point is the first of the next row, so the point was past the
      // end of its own row. In rows of three, x = 290 in the first gives 3.
      if (r.top > at.y || at.x < (r.left + r.right) / 2) return size_t(i);
    }
    return size_t(count);
  }

  // The cell under a point in the grid's own coordinates, or nothing in the gaps and the empty
  // space. PlaceAt in contrast has an answer for every point.
  std::optional<size_t> CellAt(POINT at) const {
    LVHITTESTINFO hit = {};
    hit.pt = at;
    const int item = ListView_HitTest(grid_, &hit);
    if (item < 0 || !(hit.flags & LVHT_ONITEM)) return std::nullopt;
    return size_t(item);
  }

  // The list view marks a side of an item, not a place. With five cells, place 3 is before item 3
  // and place 5 is after item 4. In an empty grid the item stays -1, which shows no mark.
  void ShowMark(size_t place) {
    LVINSERTMARK mark = {sizeof mark, 0, -1, 0};
    const int count = ListView_GetItemCount(grid_);
    if (count > 0) {
      mark.iItem = int(std::min(place, size_t(count - 1)));
      mark.dwFlags = place >= size_t(count) ? LVIM_AFTER : 0;
    }
    ListView_SetInsertMark(grid_, &mark);
  }

  // The capture sends mouse moves and the release to GridProc even outside the grid.
  void BeginDrag() {
    if (!model_ || Selection().empty()) return;
    dragging_ = true;
    SetCapture(grid_);
  }

  void DragTo(POINT at) { ShowMark(PlaceAt(at)); }

  void EndDrag(POINT at) {
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; GridProc would
    // otherwise take the end of the drag for a lost one.
    dragging_ = false;
    ListView_SetInsertMark(grid_, &no_mark_);
    ReleaseCapture();
    // The selection is read now and not at the start, since a refresh during the drag may have
    // renumbered the cells.
    if (model_) Tell(model_->Move(Selection(), PlaceAt(at)));
  }

  // The search goes forward by index, so the cells come in ascending order. MoveSelection counts
  // on the first and last being the outermost.
  std::vector<size_t> Selection() const {
    std::vector<size_t> cells;
    for (int i = ListView_GetNextItem(grid_, -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(grid_, i, LVNI_SELECTED))
      cells.push_back(size_t(i));
    return cells;
  }

  // The cell that single-cell commands act on: the focused one, else the first selected, else
  // none. The focused cell need not be selected.
  std::optional<size_t> Cursor() const {
    const int focused = ListView_GetNextItem(grid_, -1, LVNI_FOCUSED);
    if (focused >= 0) return size_t(focused);
    const std::vector<size_t> cells = Selection();
    if (cells.empty()) return std::nullopt;
    return cells.front();
  }

  // Replaces the selection, focuses the first of the cells and makes it the mark from which Shift
  // extends. An empty list leaves everything as it was. Each cell must exist in the grid.
  void Select(const std::vector<size_t>& cells) {
    if (cells.empty()) return;
    // Item -1 means all items.
    ListView_SetItemState(grid_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (size_t cell : cells)
      ListView_SetItemState(grid_, int(cell), LVIS_SELECTED, LVIS_SELECTED);
    ListView_SetItemState(grid_, int(cells.front()), LVIS_FOCUSED,
                          LVIS_FOCUSED);
    ListView_SetSelectionMark(grid_, int(cells.front()));
    ListView_EnsureVisible(grid_, int(cells.front()), FALSE);
  }

  // Left and Right go on across the end of a row, as in track order; the
  // list view's own stop there. Shift extends the selection from its mark.
  void StepCursor(int by, bool extend) {
    const int count = ListView_GetItemCount(grid_);
    const std::optional<size_t> cursor = Cursor();
    if (count == 0 || !cursor) return;
    // At either end the cursor stays where it is.
    const int to = std::clamp(int(*cursor) + by, 0, count - 1);
    int anchor = ListView_GetSelectionMark(grid_);
    // Without Shift the range is the one new cell, which becomes the next mark.
    if (!extend || anchor < 0) anchor = to;
    ListView_SetItemState(grid_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int i = std::min(anchor, to); i <= std::max(anchor, to); ++i)
      ListView_SetItemState(grid_, i, LVIS_SELECTED, LVIS_SELECTED);
    ListView_SetItemState(grid_, to, LVIS_FOCUSED, LVIS_FOCUSED);
    ListView_SetSelectionMark(grid_, anchor);
    ListView_EnsureVisible(grid_, to, FALSE);
  }

  // Places count as in PlaceAt, with the moved cells still in position. For cells 2 and 3, left
  // means before cell 1; right means before cell 5, which is last + 2, because 4 is their own end.
  void MoveSelection(int by) {
    const std::vector<size_t> cells = Selection();
    if (!model_ || cells.empty()) return;
    const size_t first = cells.front(), last = cells.back();
    if (by < 0 && first == 0) return;
    if (by > 0 && last + 1 >= snapshot_.cells.size()) return;
    Tell(model_->Move(cells, by < 0 ? first - 1 : last + 2));
  }

  Fit ChosenFit() const { return kFitChoices[fit_index_].fit; }

  // Menu items, shortcuts, buttons and the grid's keys all end here. The grid's keys come without
  // regard to greyed menu items, so each case checks for itself that there is an album or a cell
  // to act on.
  void Do(WORD command) {
    switch (command) {
      case kOpenAlbum:
        if (auto folder = PickFolder(L"Open album")) OpenAlbum(*folder);
        break;
      case kNewAlbum:
        if (auto folder = PickFolder(L"New album: a folder for Files and CD"))
          MakeAlbum(*folder);
        break;
      case kAddPhotos:
        if (model_) {
          const std::vector<std::string> paths = PickPhotos();
          // The number of cells is read after the dialog has closed, since worker messages are
          // handled while it is open and may have brought a new snapshot.
          if (!paths.empty())
            model_->Add(paths, snapshot_.cells.size(), ChosenFit());
        }
        break;
      case kMakeAlbum:
        if (model_ && !snapshot_.cells.empty()) {
          // An offer from an earlier command would cover the progress of this one.
          ShowOffer(false);
          Say("Making the album…");
          model_->Make(false);
        }
        break;
      case kQuit:
        // Goes the way of the close box, so the placement and the fit are remembered on this way
        // out too.
        SendMessageW(window_, WM_CLOSE, 0, 0);
        break;
      case kUndo:
        if (model_) Tell(model_->Undo());
        break;
      case kRedo:
        if (model_) Tell(model_->Redo());
        break;
      case kMoveLeft:
        MoveSelection(-1);
        break;
      case kMoveRight:
        MoveSelection(1);
        break;
      case kRemove:
        if (model_ && !Selection().empty()) Tell(model_->Remove(Selection()));
        break;
      case kShowLarge:
        // The cursor is an index of the grid, and the grid holds exactly the cells of snapshot_,
        // so it needs no further check.
        if (auto cell = Cursor())
          LargeView::Show(window_, snapshot_.cells[*cell], dpi_);
        break;
      case kPlay:
        Play();
        break;
      case kStop:
        player_.Stop();
        break;
      case kCancel:
        if (model_) model_->Cancel();
        break;
      case kOffer:
        TakeOffer();
        break;
    }
  }

  // An empty answer from the player means the clip plays; anything else is the reason, which is
  // told. The reason the player gave at the start comes first, so the model is not asked for sound
  // that cannot be heard.
  void Play() {
    const std::optional<size_t> cell = Cursor();
    if (!model_ || !cell) return;
    if (!unplayable_.empty()) {
      Say("Clips cannot be played here: " + unplayable_);
      return;
    }
    const std::string why = player_.Play(model_->DiscSound(*cell));
    if (!why.empty()) Say("Nothing plays: " + why);
  }

  // The offer takes the progress's place while it is there.
  void ShowOffer(bool shown) {
    // The focus moves on before the button is hidden, or the keys would go on to a control nobody
    // sees.
    if (!shown && GetFocus() == offer_) SetFocus(make_);
    ShowWindow(offer_, shown ? SW_SHOW : SW_HIDE);
    ShowWindow(progress_, shown ? SW_HIDE : SW_SHOW);
    ShowWindow(progress_words_, shown ? SW_HIDE : SW_SHOW);
  }

  // Acts on the offer Tell last put on the button.
  void TakeOffer() {
    if (!model_) return;
    // Hidden before the command runs, because its outcome may bring a new offer, which Tell shows.
    ShowOffer(false);
    if (offer_kind_ == AlbumOffer::kLeaveOut) {
      Say("Making the album…");
      model_->Make(true);
    } else if (offer_kind_ == AlbumOffer::kRemoveStaleTracks) {
      Tell(model_->RemoveStaleTracks());
    } else if (offer_kind_ == AlbumOffer::kReadAgain) {
      Tell(model_->Reload());
      // Tell refreshes only for an outcome with a selection, so the reloaded album is shown
      // explicitly.
      Refresh();
    }
  }

  // The system's folder picker; nothing when the user cancels it.
  std::optional<std::string> PickFolder(const wchar_t* title) {
    return Pick(title, FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM).front();
  }

  std::vector<std::string> PickPhotos() {
    std::vector<std::string> paths;
    for (const std::optional<std::string>& path :
         Pick(L"Add photos",
              FOS_ALLOWMULTISELECT | FOS_FILEMUSTEXIST | FOS_FORCEFILESYSTEM))
      if (path) paths.push_back(*path);
    return paths;
  }

  // The paths chosen in the system's file dialog; one empty one when none
  // is chosen or the dialog fails, which is told.
  std::vector<std::optional<std::string>> Pick(const wchar_t* title,
                                               FILEOPENDIALOGOPTIONS options) {
    std::vector<std::optional<std::string>> paths;
    IFileOpenDialog* dialog = nullptr;
    HRESULT result =
        CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                         IID_PPV_ARGS(&dialog));
    if (FAILED(result)) {
      Say("The system's file dialog does not open (" +
          std::to_string(unsigned(result)) + ").");
      return {std::nullopt};
    }
    FILEOPENDIALOGOPTIONS had = 0;
    dialog->GetOptions(&had);
    // Added to the dialog's own options; setting only the new ones would drop its defaults.
    dialog->SetOptions(had | options);
    dialog->SetTitle(title);
    IShellItemArray* items = nullptr;
    // Show returns a failure when the user cancels too, so cancelling just leaves the paths empty
    // and says nothing.
    if (SUCCEEDED(dialog->Show(window_)) &&
        SUCCEEDED(dialog->GetResults(&items))) {
      DWORD count = 0;
      items->GetCount(&count);
      for (DWORD i = 0; i < count; ++i) {
        IShellItem* item = nullptr;
        if (FAILED(items->GetItemAt(i, &item))) continue;
        wchar_t* path = nullptr;
        if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
          paths.push_back(Narrow(path));
          // The caller owns the name GetDisplayName returns.
          CoTaskMemFree(path);
        }
        item->Release();
      }
      items->Release();
    }
    dialog->Release();
    if (paths.empty()) paths.push_back(std::nullopt);
    return paths;
  }

  // An empty reason means the folder is ready, and it is opened. On failure the album that is open
  // stays open.
  void MakeAlbum(const std::string& folder) {
    const std::string why = MakeNewAlbumOrSayWhy(env_.files, folder);
    if (why.empty()) {
      OpenAlbum(folder);
    } else {
      Say(why);
    }
  }

  void OpenAlbum(const std::string& folder) {
    player_.Stop();
    // Ends the old model before the new one is made. Assigning alone would build the new model
    // while the old one still existed.
    model_.reset();
    model_ =
        std::make_unique<AlbumModel>(env_, Album(FolderForm(folder)), *this);
    SendMessageW(messages_, LB_RESETCONTENT, 0, 0);
    // The count says how many rows at the top are findings. The box is empty now, and an old count
    // would make ShowFindings delete rows that are none.
    shown_findings_ = 0;
    ShowOffer(false);
    Tell(model_->Reload());
    Refresh();
  }

  // Runs before the window exists, so a failure waits in pending_ until Refresh can show it. The
  // defaults then stay in force. An empty path means nothing is read or written.
  void ReadMemory() {
    if (memory_path_.empty()) return;
    try {
      memory_ = ReadAlbumMemory(env_.files, memory_path_);
      fit_index_ = FitIndex(memory_.fit);
    } catch (const FileError& error) {
      pending_.push_back("Nothing remembered: " + ErrorWords(error));
    }
  }

  void WriteMemory() {
    if (memory_path_.empty()) return;
    WINDOWPLACEMENT place = {};
    place.length = sizeof place;
    GetWindowPlacement(window_, &place);
    // The placement in the restored state, so a maximized or minimized window does not leave its
    // own size behind.
    const RECT& r = place.rcNormalPosition;
    memory_.x = r.left;
    memory_.y = r.top;
    memory_.width = r.right - r.left;
    memory_.height = r.bottom - r.top;
    // Stored by name, so the file does not depend on the order of kFitChoices.
    memory_.fit = kFitChoices[fit_index_].name;
    try {
      WriteAlbumMemory(env_.files, memory_path_, memory_);
    } catch (const FileError& error) {
      Say("Not remembered: " + ErrorWords(error));
    }
  }

  // Shows a command's outcome as lines, selection and offer. It serves commands that answer at
  // once, such as Undo, and those the worker finishes. An outcome without an offer leaves the
  // offer button as it is.
  void Tell(const CommandOutcome& outcome) {
    // Stale tracks are asked for only after a make that went through; otherwise the list is empty.
    const std::vector<StaleTrack> stale =
        model_ && outcome.command == AlbumCommand::kMake &&
                outcome.end == CommandEnd::kDone
            ? model_->StaleTracks()
            : std::vector<StaleTrack>();
    const OutcomeWords words = TellOutcome(
        outcome, model_ ? model_->album().folder() : "", kBurnWords, stale);
    for (const std::string& line : words.lines) Say(line);
    if (!outcome.selection.empty()) {
      // The selection counts the cells after the command, so the grid must show them before Select
      // uses the numbers.
      Refresh();
      Select(outcome.selection);
    }
    if (words.offer != AlbumOffer::kNone) {
      offer_kind_ = words.offer;
      SetWindowTextW(offer_, Widen(words.offer_label).c_str());
      ShowOffer(true);
    }
  }

  void Say(const std::string& line) {
    // The list box does not sort, so the line goes to the end, and the box scrolls to it.
    const LRESULT at =
        SendMessageW(messages_, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Widen(line).c_str()));
    SendMessageW(messages_, LB_SETTOPINDEX, WPARAM(at), 0);
    // Long lines scroll sideways.
    HDC dc = GetDC(messages_);
    // The context comes with the system's font, not the box's, and would give the wrong width.
    const HGDIOBJ was = SelectObject(dc, font_);
    SIZE size = {};
    const std::wstring wide = Widen(line);
    GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
    SelectObject(dc, was);
    ReleaseDC(messages_, dc);
    // The scroll range covers the widest line so far and never shrinks.
    widest_line_ = std::max(widest_line_, int(size.cx) + S(kMargin));
    SendMessageW(messages_, LB_SETHORIZONTALEXTENT, WPARAM(widest_line_), 0);
  }

  // The findings stay at the list's top, above what commands told.
  void ShowFindings() {
    for (; shown_findings_ > 0; --shown_findings_)
      SendMessageW(messages_, LB_DELETESTRING, 0, 0);
    for (const std::string& line : FindingLines(snapshot_)) {
      SendMessageW(messages_, LB_INSERTSTRING, WPARAM(shown_findings_++),
                   reinterpret_cast<LPARAM>(Widen(line).c_str()));
    }
  }

  // A greyed item stops its shortcut too, as TranslateAcceleratorW sends no command for a disabled
  // menu item.
  void Enable(WORD command, bool on) {
    EnableMenuItem(menu_, command,
                   MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  }

  // Takes the model's new snapshot and shows it.
  void Refresh() {
    const bool album = model_ != nullptr;
    snapshot_ = album ? model_->Snapshot() : AlbumSnapshot();
    // Messages from before the list box existed are shown now, once.
    for (const std::string& line : pending_) Say(line);
    pending_.clear();
    SetWindowTextW(
        window_,
        Widen(WindowTitle(album ? model_->album().folder() : "")).c_str());
    SetWindowTextW(summary_,
                   Widen(album ? SummaryLine(snapshot_) : "").c_str());
    const bool cells = !snapshot_.cells.empty();
    SetWindowTextW(hint_, Widen(cells ? "" : EmptyGridWords(album)).c_str());
    ShowWindow(hint_, cells ? SW_HIDE : SW_SHOW);
    ShowCells();
    ShowFindings();
    const bool idle = snapshot_.work == AlbumWork::kIdle;
    Enable(kAddPhotos, album && idle);
    Enable(kMakeAlbum, album && idle && cells);
    Enable(kUndo, album && snapshot_.can_undo);
    Enable(kRedo, album && snapshot_.can_redo);
    Enable(kMoveLeft, album && cells);
    Enable(kMoveRight, album && cells);
    Enable(kRemove, album && cells);
    Enable(kShowLarge, cells);
    Enable(kPlay, cells && unplayable_.empty());
    Enable(kStop, unplayable_.empty());
    DrawMenuBar(window_);
    // Told once per window and not at every refresh. Play still tells it whenever a clip is asked
    // for.
    if (!unplayable_.empty() && !told_unplayable_) {
      Say("Clips cannot be played here: " + unplayable_);
      told_unplayable_ = true;
    }
    EnableWindow(make_, album && idle && cells);
    EnableWindow(cancel_, !idle);
    if (idle) {
      SendMessageW(progress_, PBM_SETPOS, 0, 0);
      SetWindowTextW(progress_words_, L"");
    }
  }

  // The cells as list view items, each with its picture and its two lines;
  // the selection is kept where the cells still are.
  void ShowCells() {
    // Read before the items are deleted, which would lose both.
    const std::vector<size_t> selected = Selection();
    const std::optional<size_t> cursor = Cursor();
    const int side = S(kPictureWidth * kZoom);
    const HIMAGELIST images = ImageList_Create(side, side, ILC_COLOR24,
                                               int(snapshot_.cells.size()), 8);
    for (const AlbumCell& cell : snapshot_.cells) {
      if (HBITMAP bitmap = PictureBitmap(cell, side)) {
        // The image list copies the pixels, so the bitmap can go at once.
        ImageList_Add(images, bitmap, nullptr);
        DeleteObject(bitmap);
      }
    }
    // The list view shares the lists: this window deletes the old one.
    ListView_SetImageList(grid_, images, LVSIL_NORMAL);
    // Only after the grid has the new list, so it never refers to a destroyed one.
    if (images_) ImageList_Destroy(images_);
    images_ = images;
    // No drawing until all items are back, which spares the user the flicker of an emptied grid.
    SendMessageW(grid_, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(grid_);
    for (size_t i = 0; i < snapshot_.cells.size(); ++i) {
      const AlbumCell& cell = snapshot_.cells[i];
      std::string words = cell.file_name + "  " + CellTrackWords(cell);
      const std::string note = CellNoteWords(cell);
      if (!note.empty()) words += "\n" + note;
      std::wstring text = Widen(words);
      LVITEMW item = {};
      item.mask = LVIF_TEXT | LVIF_IMAGE;
      item.iItem = int(i);
      item.iImage = int(i);
      item.pszText = text.data();
      SendMessageW(grid_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    const size_t count = snapshot_.cells.size();
    std::vector<size_t> kept;
    for (size_t cell : selected)
      if (cell < count) kept.push_back(cell);
    // When no selected cell is left, the nearest to the cursor is taken: with the cursor on 4 and
    // only four cells remaining, that is 3. The keys thus go on working after a removal at the
    // end.
    if (kept.empty() && count > 0)
      kept.push_back(std::min(cursor.value_or(0), count - 1));
    Select(kept);
    // Select put the focus on the first selected cell; this gives it back to the cell that had it.
    if (cursor && *cursor < count)
      ListView_SetItemState(grid_, int(*cursor), LVIS_FOCUSED, LVIS_FOCUSED);
    SendMessageW(grid_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(grid_, nullptr, TRUE);
  }

  void ShowProgress(bool making, long done, long total) {
    // At least 1, as a total of zero would give the bar an empty range.
    SendMessageW(progress_, PBM_SETRANGE32, 0, std::max(1L, total));
    SendMessageW(progress_, PBM_SETPOS, WPARAM(done), 0);
    SetWindowTextW(progress_words_,
                   Widen(ProgressWords(making, done, total)).c_str());
  }

  // Drops name files and the point they were let go at.
  void Drop(HDROP drop) {
    const std::vector<std::string> paths = DroppedPaths(drop);
    POINT at = {};
    DragQueryPoint(drop, &at);
    // Frees the drop, so the paths and the point must be read before. It comes ahead of the check
    // for an album, so both ways out free it.
    DragFinish(drop);
    if (!model_) {
      Say("Open an album first (Ctrl+O), or make one (Ctrl+N).");
      return;
    }
    // The drop point is in the window's coordinates, while CellAt and PlaceAt expect the grid's.
    MapWindowPoints(window_, grid_, &at, 1);
    model_->Drop(paths, CellAt(at), PlaceAt(at), ChosenFit());
  }

  void DpiChanged(UINT dpi, const RECT& suggested) {
    // Set first, because SetWindowPos can send WM_SIZE, whose Layout already scales with it.
    dpi_ = dpi;
    SetWindowPos(window_, nullptr, suggested.left, suggested.top,
                 suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER);
    UpdateFonts();
    // Needed even so: if the window's size does not change, no WM_SIZE comes.
    Layout();
    ShowCells();
  }

  // True when the grid's notification has been dealt with; the rest goes to the default handling.
  bool Notified(const NMHDR& header) {
    if (header.hwndFrom != grid_) return false;
    if (header.code == LVN_BEGINDRAG) {
      BeginDrag();
      return true;
    }
    if (header.code == NM_DBLCLK) {
      Do(kShowLarge);
      return true;
    }
    return false;
  }

  LRESULT Handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
      case WM_COMMAND:
        // Taken out first, because a combo box's codes overlap those below: CBN_SELCHANGE is 1,
        // the same as a shortcut's.
        if (LOWORD(w) == kFitChoice) {
          if (HIWORD(w) == CBN_SELCHANGE) {
            const LRESULT chosen = SendMessageW(fit_, CB_GETCURSEL, 0, 0);
            if (chosen >= 0) fit_index_ = size_t(chosen);
          }
          return 0;
        }
        // The high word is 0 for a menu item or a clicked button and 1 for a shortcut. Other codes
        // are a control's notices and no commands.
        if (HIWORD(w) == 0 || HIWORD(w) == 1 || HIWORD(w) == BN_CLICKED)
          Do(LOWORD(w));
        return 0;
      case WM_NOTIFY:
        if (Notified(*reinterpret_cast<NMHDR*>(l))) return 0;
        break;
      case WM_ACTIVATE:
        // Windows gives a window it activates the focus itself, where no
        // key does anything: after the large view, a dialog or another
        // program the focus goes back to the control that had it.
        if (LOWORD(w) == WA_INACTIVE) {
          const HWND focus = GetFocus();
          if (focus && IsChild(window_, focus)) focus_holder_ = focus;
        } else if (focus_holder_ && IsWindowVisible(focus_holder_)) {
          SetFocus(focus_holder_);
          return 0;
        }
        break;
      case WM_SIZE:
        Layout();
        return 0;
      case WM_DPICHANGED:
        DpiChanged(HIWORD(w), *reinterpret_cast<RECT*>(l));
        return 0;
      case WM_GETMINMAXINFO:
        // Half the default size, 450 by 350 at 96 dpi. This message also comes while the window is
        // being created, when dpi_ still has its initial 96.
        reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {S(kWidth / 2),
                                                            S(kHeight / 2)};
        return 0;
      case WM_DROPFILES:
        Drop(reinterpret_cast<HDROP>(w));
        return 0;
      case kOpenMessage:
        if (model_) model_->Add(opened_, snapshot_.cells.size(), ChosenFit());
        return 0;
      case kChangedMessage:
        Refresh();
        return 0;
      case kPreparingMessage:
        ShowProgress(false, long(w), long(l));
        return 0;
      case kMakingMessage:
        ShowProgress(true, long(w), long(l));
        return 0;
      case kFinishedMessage: {
        // Takes over the copy that Finished made and deletes it at the end of the case.
        const std::unique_ptr<CommandOutcome> outcome(
            reinterpret_cast<CommandOutcome*>(l));
        // Before Tell, so that the lines, the selection and any offer meet the state the command
        // left, even when the outcome has no selection to refresh for.
        Refresh();
        Tell(*outcome);
        return 0;
      }
      case WM_CLOSE:
        // The placement can only be read while the window exists.
        WriteMemory();
        DestroyWindow(window_);
        return 0;
      case WM_DESTROY:
        player_.Stop();
        // The worker ends before the window it posts to.
        model_.reset();
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window_, message, w, l);
  }

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM w,
                                     LPARAM l) {
    if (message == WM_NCCREATE) {
      auto* self = static_cast<Win32AlbumWindow*>(
          reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
      // Set here because messages are handled before CreateWindowExW returns, and Handle and the
      // controls need the handle by then.
      self->window_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32AlbumWindow*>(
        GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Some messages come before WM_NCCREATE, when no object is attached yet.
    if (!self) return DefWindowProcW(hwnd, message, w, l);
    return self->Handle(message, w, l);
  }

  const Env& env_;
  ClipPlayer& player_;
  const std::string memory_path_;
  const std::string album_;
  const std::vector<std::string> opened_;
  // Why clips cannot be played here, asked once; empty when they can.
  const std::string unplayable_;
  AlbumMemory memory_;
  // An index into kFitChoices and equally a row of the fit box.
  size_t fit_index_ = 0;
  // Null while no album is open, and again from WM_DESTROY on, so each use checks it first.
  std::unique_ptr<AlbumModel> model_;
  // The state on screen, replaced as a whole by Refresh. Between refreshes the model may already
  // be ahead of it.
  AlbumSnapshot snapshot_;
  std::vector<std::string> pending_;
  int shown_findings_ = 0;
  int widest_line_ = 0;
  bool told_unplayable_ = false;
  bool dragging_ = false;
  // Item -1 takes the insertion mark away. A member because ListView_SetInsertMark wants an
  // address.
  LVINSERTMARK no_mark_ = {sizeof(LVINSERTMARK), 0, -1, 0};
  // What the offer button does when pressed; it has meaning only while the button shows.
  AlbumOffer offer_kind_ = AlbumOffer::kNone;
  UINT dpi_ = 96;
  HWND window_ = nullptr;
  // The control that had the focus when the window was last deactivated.
  HWND focus_holder_ = nullptr;
  HMENU menu_ = nullptr;
  HWND summary_ = nullptr, grid_ = nullptr, hint_ = nullptr;
  HWND messages_ = nullptr, fit_label_ = nullptr, fit_ = nullptr;
  HWND progress_ = nullptr, progress_words_ = nullptr;
  HWND cancel_ = nullptr, offer_ = nullptr, make_ = nullptr;
  HFONT font_ = nullptr;
  HIMAGELIST images_ = nullptr;
};

}  // namespace

// The program's manifest declares it aware of each monitor's dpi.
int RunAlbumWindow(const Env& env, ClipPlayer& player,
                   const AlbumWindowStart& start) {
  // The file dialogs are COM objects of a single-threaded apartment.
  const bool com = SUCCEEDED(CoInitializeEx(
      nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  int status = 0;
  {
    // The inner block destroys the window object before COM is shut down.
    Win32AlbumWindow window(env, player, start);
    status = window.Run();
  }
  // Only a successful CoInitializeEx is balanced. It fails when the thread already has another
  // apartment model, and that one is not ours to end.
  if (com) CoUninitialize();
  return status;
}

}  // namespace rovivar
