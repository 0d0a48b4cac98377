// The main window with FLTK on X11: draws and forwards, the click's work
// is ConvertClick's and a drop's DropUriList's.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "window/convert_click.h"
#include "window/drop_files.h"
#include "window/icon.h"
#include "window/main_window.h"

namespace rovivar {
namespace {

// FLTK counts pixels; the layout is for 96 dpi.
constexpr int Px(int twips) { return twips / kTwipsPerPixelAt96Dpi; }

// What the windows ask of the window manager, in Motif's hints: move and
// close, a border, a title and a menu, but neither minimize nor maximize,
// as Wine asks for a Win32 window with a caption and a system menu.
enum MotifHintsGiven : long { kFunctionsGiven = 1, kDecorationsGiven = 2 };
enum MotifFunction : long { kMove = 4, kClose = 32 };
enum MotifDecoration : long { kBorder = 2, kTitle = 8, kMenu = 16 };

// FLTK writes its own hints as it shows a window (every function but
// resizing and maximizing), so these replace them once it is shown.
void AskForCloseBoxOnly(Window window) {
  const long hints[] = {kFunctionsGiven | kDecorationsGiven, kMove | kClose,
                        kBorder | kTitle | kMenu, 0, 0};
  const Atom property = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(fl_display, window, property, property, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints),
                  int(std::size(hints)));
}

bool IsTab() { return Fl::event_key() == FL_Tab; }

bool IsPress() {
  const int key = Fl::event_key();
  return key == FL_Enter || key == FL_KP_Enter || key == ' ';
}

// Moves the keyboard focus to `widget`. Its take_focus would leave the
// focus on the button when asked to move it to the panel, which holds the
// button.
int MoveFocus(Fl_Widget* widget) {
  if (!widget->handle(FL_FOCUS)) return 0;
  Fl::focus(widget);
  return 1;
}

// The panel and the button pass the keyboard focus to each other with Tab
// (`next`), and each notes in `*holder` when it takes it, so that the
// window can give it back there.
struct TabStop {
  Fl_Widget* next = nullptr;
  Fl_Widget** holder = nullptr;
};

// The button's container. It takes the focus first, so that the keyboard
// presses the button only once Tab has moved the focus there.
class Panel : public Fl_Group {
 public:
  explicit Panel(Fl_Widget** holder)
      : Fl_Group(Px(kPanel.left), Px(kPanel.top), Px(kPanel.width),
                 Px(kPanel.height)) {
    box(FL_FLAT_BOX);
    tab.holder = holder;
  }
  TabStop tab;

  int handle(int event) override {
    switch (event) {
      case FL_FOCUS:
        *tab.holder = this;
        return 1;
      case FL_UNFOCUS:
        return 1;
      case FL_KEYBOARD:
        if (Fl::focus() == this && IsTab() && tab.next)
          return MoveFocus(tab.next);
        if (Fl::focus() == this) return 0;
        break;
    }
    return Fl_Group::handle(event);
  }
};

// Convert: clicked by the mouse, or by Return or Space while focused.
class ConvertButton : public Fl_Button {
 public:
  // FLTK places children in window coordinates.
  explicit ConvertButton(Fl_Widget** holder)
      : Fl_Button(Px(kPanel.left + kButton.left), Px(kPanel.top + kButton.top),
                  Px(kButton.width), Px(kButton.height), kStartCaption) {
    tab.holder = holder;
  }
  TabStop tab;

  int handle(int event) override {
    if (event == FL_FOCUS) *tab.holder = this;
    if (event == FL_KEYBOARD && Fl::focus() == this) {
      if (IsTab() && tab.next) return MoveFocus(tab.next);
      if (IsPress()) {
        do_callback();
        return 1;
      }
    }
    return Fl_Button::handle(event);
  }
};

// A modal box of text and buttons, the last of them pressed by Return.
// It grows down for a text longer than its first size holds.
class MessageBox : public Fl_Window {
 public:
  MessageBox(const std::string& title, const std::string& text,
             std::vector<const char*> buttons)
      : Fl_Window(320, 110), title_(title), text_(text) {
    label(title_.c_str());
    Fl_Box* body = new Fl_Box(12, 12, 296, 50, text_.c_str());
    body->align(FL_ALIGN_INSIDE | FL_ALIGN_WRAP | FL_ALIGN_LEFT);
    int text_width = body->w(), text_height = 0;
    fl_font(body->labelfont(), body->labelsize());
    fl_measure(text_.c_str(), text_width, text_height, 0);
    const int grown = std::max(0, text_height - body->h());
    size(w(), h() + grown);
    body->size(body->w(), body->h() + grown);
    const size_t last = buttons.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
      const int x = 230 - int(last - i) * 86, y = 72 + grown;
      Fl_Button* button = i == last
                              ? new Fl_Return_Button(x, y, 78, 26, buttons[i])
                              : new Fl_Button(x, y, 78, 26, buttons[i]);
      button->callback(
          [](Fl_Widget* w, void* chosen) {
            static_cast<MessageBox*>(w->window())->chosen_ =
                reinterpret_cast<size_t>(chosen);
            w->window()->hide();
          },
          reinterpret_cast<void*>(i));
      default_ = button;
    }
    end();
    set_modal();
  }
  // The button pressed, or none when the box was closed otherwise.
  static constexpr size_t kNone = size_t(-1);
  size_t chosen() const { return chosen_; }
  // The button Return presses, which has the focus first.
  Fl_Widget* default_button() const { return default_; }

 private:
  std::string title_;
  std::string text_;
  Fl_Widget* default_ = nullptr;
  size_t chosen_ = kNone;
};

class FltkMainWindow : public Fl_Double_Window, public MainWindowView {
 public:
  FltkMainWindow(const Env& env, const std::string& program_folder)
      : Fl_Double_Window(Px(kClientArea.width), Px(kClientArea.height),
                         kWindowTitle),
        env_(env),
        album_(program_folder),
        icon32_(32),
        icon16_(16) {
    // Every window of the program: this one and its message boxes.
    Fl_Window::default_xclass(kXWindowClass);
    panel_ = new Panel(&focus_holder_);
    button_ = new ConvertButton(&focus_holder_);
    caption_size_ = button_->labelsize();
    panel_->tab.next = button_;
    button_->tab.next = panel_;
    button_->callback(
        [](Fl_Widget*, void* self) {
          auto* window = static_cast<FltkMainWindow*>(self);
          window->busy_ = true;
          ConvertClick(*window, window->env_.files, window->album_);
          window->busy_ = false;
        },
        this);
    panel_->end();
    end();
    const Fl_RGB_Image* icons[] = {&icon32_.image, &icon16_.image};
    Fl_Window::icons(icons, 2);
  }

  // FLTK asks the window to take the focus when the window manager gives
  // it back, after the message box or another program, and would give it
  // to its first child, the panel; it goes back to where it was instead.
  int handle(int event) override {
    if (event == FL_FOCUS && RestoreFocus()) return 1;
    switch (event) {
      // The whole window takes a drop, and none while it is busy with a
      // click or another drop, or shows a box of theirs.
      case FL_DND_ENTER:
      case FL_DND_DRAG:
        if (busy_) return 0;
        Fl::belowmouse(this);
        return 1;
      case FL_DND_LEAVE:
        return 1;
      case FL_DND_RELEASE:
        return busy_ ? 0 : 1;
      case FL_PASTE:
        // The drop's work waits until FLTK has told the dropping program
        // that the drop is over, which it does on return.
        if (!busy_) {
          busy_ = true;
          dropped_.assign(Fl::event_text(), size_t(Fl::event_length()));
          Fl::add_timeout(0, Drop, this);
        }
        return 1;
    }
    return Fl_Double_Window::handle(event);
  }

  void Open() {
    show();
    AskForCloseBoxOnly(fl_xid(this));
    panel_->take_focus();
  }

  void SetCaption(const std::string& text) override {
    button_->copy_label(text.c_str());
    button_->labelsize(FittingSize(text));
    button_->redraw();
  }

  void Paint() override { Fl::flush(); }

  void DiscardInput() override {
    // Fetch all the server holds, then let it pass unanswered.
    XSync(fl_display, False);
    Fl::event_dispatch(DropInput);
    Fl::check();
    Fl::event_dispatch(nullptr);
  }

  void ShowMessage(const std::string& title, const std::string& text) override {
    RunBox(title, text, {"OK"});
  }

  bool AskYesNo(const std::string& title, const std::string& text) override {
    return RunBox(title, text, {"Yes", "No"}) == 0;
  }

  void EndProgram() override { std::exit(0); }

 private:
  struct Icon {
    explicit Icon(int size)
        : pixels(IconPixels(size)), image(pixels.data(), size, size, 4) {}
    std::vector<uint8_t> pixels;
    Fl_RGB_Image image;
  };

  static void Drop(void* self) {
    auto* window = static_cast<FltkMainWindow*>(self);
    DropUriList(*window, window->env_, window->album_, window->dropped_);
    window->busy_ = false;
  }

  // Keys go straight to the focused widget, so input is dropped before
  // FLTK hands it to any widget.
  static int DropInput(int event, Fl_Window* window) {
    return IsInput(event) ? 1 : Fl::handle_(event, window);
  }

  static bool IsInput(int event) {
    switch (event) {
      case FL_PUSH:
      case FL_RELEASE:
      case FL_DRAG:
      case FL_KEYDOWN:
      case FL_KEYUP:
      case FL_SHORTCUT:
      case FL_MOUSEWHEEL:
        return true;
    }
    return false;
  }

  bool RestoreFocus() { return focus_holder_ && MoveFocus(focus_holder_); }

  // The button's own label size, or a smaller one for a caption that
  // would not fit in it at that size, as "Preparing 10 of 98".
  int FittingSize(const std::string& text) const {
    constexpr int kMargin = 8, kSmallest = 8;
    int size = caption_size_;
    for (; size > kSmallest; --size) {
      fl_font(button_->labelfont(), size);
      if (fl_width(text.c_str()) + kMargin <= button_->w()) break;
    }
    return size;
  }

  // Shows a box over the window until it closes; which button closed it.
  size_t RunBox(const std::string& title, const std::string& text,
                std::vector<const char*> buttons) {
    MessageBox box(title, text, std::move(buttons));
    box.position(x() + (w() - box.w()) / 2, y() + (h() - box.h()) / 2);
    box.show();
    AskForCloseBoxOnly(fl_xid(&box));
    box.default_button()->take_focus();
    while (box.shown()) Fl::wait();
    // Without a window manager nothing gives the window the focus back;
    // with one, the window takes it back again when it does.
    RestoreFocus();
    return box.chosen();
  }

  const Env& env_;
  // The program's folder, which is its album.
  const Album album_;
  // A click's or a drop's work, with any box it shows, is under way.
  bool busy_ = false;
  std::string dropped_;
  Fl_Widget* focus_holder_ = nullptr;
  Icon icon32_;
  Icon icon16_;
  Panel* panel_;
  ConvertButton* button_;
  int caption_size_;
};

}  // namespace

// Linux's command line names an album, never photos to open: they come
// by drops alone.
int RunMainWindow(const Env& env, const std::string& program_folder,
                  const std::vector<std::string>&) {
  FltkMainWindow window(env, program_folder);
  window.Open();
  return Fl::run();
}

}  // namespace rovivar
