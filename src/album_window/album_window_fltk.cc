// The album window with FLTK on X11: draws the model's snapshot, turns
// clicks, keys and drops into the model's commands and puts their
// outcomes into words. Every rule is the model's.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "album_window/album_model.h"
#include "album_window/album_window.h"
#include "album_window/album_words.h"
#include "app/album_memory.h"
#include "cli/console.h"
#include "cli/finding_text.h"
#include "files/album_lock.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "player/clip_player.h"
#include "util/number_text.h"
#include "window/main_window.h"
#include "window/uri_list.h"

namespace rovivar {
namespace {

// The layout at 96 dpi, in pixels; Scale() sizes it for the screen.
constexpr int kWidth = 900, kHeight = 700;
// Menu and summary line stack from the top, messages and button row from the bottom, and the grid
// gets what is left: at 96 dpi 700 - 52 - 164 = 484 pixels.
constexpr int kMenuHeight = 28, kLineHeight = 24, kMargin = 8;
constexpr int kMessagesHeight = 110, kButtonHeight = 30;
// A picture shows at twice its size; its two lines of words below it.
constexpr int kZoom = 2;
// The gap is counted into each cell's width and height, so cells are laid out edge to edge by
// plain multiplication. The 36 pixels of words are split into two lines of 18.
constexpr int kCellGap = 12, kCellWords = 36;
constexpr int kFontSize = 14;
// The large view of one picture: eight times its size.
constexpr int kLargeZoom = 8;
// How far the pointer moves before a press on a cell becomes a drag.
constexpr int kDragStart = 6;

// These two arrays run in parallel: one index, fit_index_, picks the entry in the choice box, the
// name written to the memory file and the Fit handed to the model. An entry added to or moved in
// one must be added or moved in the other.
constexpr const char* kFitNames[] = {"crop", "attention", "pad", "stretch"};
constexpr Fit kFits[] = {Fit::kCrop, Fit::kAttention, Fit::kPad, Fit::kStretch};

// The screen's dots per inch as a multiple of 96, in quarters, at least 1.
double ScreenScale() {
  // Only the vertical value counts. 120 dpi gives 1.25, 100 dpi rounds down to 1 and 72 dpi is
  // raised to 1. The 96s stand in case the call leaves them untouched.
  float h = 96, v = 96;
  Fl::screen_dpi(h, v);
  return std::max(1.0, std::round(double(v) / 96 * 4) / 4);
}

// Grid and AlbumView use each other, so the Grid methods that call the view are defined after
// AlbumView's full definition.
class AlbumView;

// The pictures in track order, in rows, with a selection, a cursor that
// has the keyboard's attention, drags that reorder and drops that add.
class Grid : public Fl_Group {
 public:
  Grid(AlbumView& view, int x, int y, int w, int h, double scale)
      : Fl_Group(x, y, w, h), view_(view), scale_(scale) {
    // A group is FLTK's current parent while it is being built, so the scrollbar becomes the
    // grid's child, until end() hands later widgets back to the window.
    scrollbar_ = new Fl_Scrollbar(x + w - Scaled(16), y, Scaled(16), h);
    scrollbar_->callback(
        [](Fl_Widget*, void* grid) { static_cast<Grid*>(grid)->redraw(); },
        this);
    // Without this a click or Tab could give the scrollbar the keyboard, and the arrow keys would
    // no longer move the cursor.
    scrollbar_->clear_visible_focus();
    end();
    resizable(nullptr);
  }

  // Keeps the pointer, not a copy, so the snapshot must outlive the grid's use of it. Indexes past
  // the new end are dropped: with the cursor at 5 and 3 cells left, it goes to 2. If nothing stays
  // selected the cursor's cell is, so that commands on the selection have something to work on.
  void Show(const AlbumSnapshot* snapshot) {
    snapshot_ = snapshot;
    const size_t count = snapshot_->cells.size();
    cursor_ = count == 0 ? 0 : std::min(cursor_, count - 1);
    std::set<size_t> kept;
    for (size_t cell : selection_)
      if (cell < count) kept.insert(cell);
    selection_ = kept;
    if (selection_.empty() && count > 0) selection_.insert(cursor_);
    Layout();
  }

  // The view may call this before it has taken the snapshot these indexes belong to, so they are
  // not checked against the one held; the Show that follows drops those past the end. An empty
  // list keeps the selection as it was.
  void Select(const std::vector<size_t>& cells) {
    if (cells.empty()) return;
    selection_ = std::set<size_t>(cells.begin(), cells.end());
    cursor_ = anchor_ = cells.front();
    ScrollTo(cursor_);
    redraw();
  }

  std::vector<size_t> Selection() const {
    return std::vector<size_t>(selection_.begin(), selection_.end());
  }
  size_t cursor() const { return cursor_; }
  bool Empty() const { return !snapshot_ || snapshot_->cells.empty(); }

  // Goes past Fl_Group's resize, which would rescale the scrollbar in proportion. Its width stays
  // fixed and it is put at the right edge by hand. The number of columns depends on the width, so
  // the scroll range is worked out again.
  void resize(int x, int y, int w, int h) override {
    Fl_Widget::resize(x, y, w, h);
    scrollbar_->resize(x + w - Scaled(16), y, Scaled(16), h);
    Layout();
  }

  void draw() override;
  int handle(int event) override;

 private:
  int Scaled(int pixels) const { return int(std::lround(pixels * scale_)); }
  int Side() const { return Scaled(kPictureWidth * kZoom); }
  int CellWidth() const { return Side() + Scaled(kCellGap); }
  int CellHeight() const {
    return Side() + Scaled(kCellWords) + Scaled(kCellGap);
  }
  // At least 1 even in a very narrow window, as the result is a divisor in Rows, CellX and CellY.
  int Columns() const {
    return std::max(1, (w() - scrollbar_->w() - Scaled(kMargin)) / CellWidth());
  }
  int Rows() const {
    // Rounds up: 7 cells in 3 columns make (7 + 2) / 3 = 3 rows, and no cells make 0.
    const int count = snapshot_ ? int(snapshot_->cells.size()) : 0;
    return (count + Columns() - 1) / Columns();
  }
  // The first row's place in window coordinates. It lies above the grid's own top once scrolled,
  // and drawing and hit tests both start from it so that they agree.
  int Top() const { return y() + Scaled(kMargin) - scrollbar_->value(); }
  int CellX(size_t cell) const {
    return x() + Scaled(kMargin) + int(cell % Columns()) * CellWidth();
  }
  int CellY(size_t cell) const {
    return Top() + int(cell / Columns()) * CellHeight();
  }

  void Layout() {
    const int total = Rows() * CellHeight() + Scaled(kMargin);
    // Pulls the offset back when rows have gone or the window has grown: with a total of 900 and a
    // height of 484, an offset of 600 becomes 416. When everything fits, the difference is
    // negative and the offset is 0.
    const int shown = std::max(0, std::min(scrollbar_->value(), total - h()));
    scrollbar_->value(shown, h(), 0, std::max(total, h()));
    scrollbar_->linesize(CellHeight() / 4);
    redraw();
  }

  void ScrollTo(size_t cell) {
    const int top = int(cell / Columns()) * CellHeight();
    int offset = scrollbar_->value();
    // Scrolls no further than needed. With cells 200 high and a grid of 484, row 3 spans 600 to
    // 800, so an offset of 0 becomes 316; a row already in full view changes nothing.
    if (top < offset) offset = top;
    if (top + CellHeight() > offset + h()) offset = top + CellHeight() - h();
    scrollbar_->value(std::max(0, offset));
    redraw();
  }

  // The cell under a point, or none.
  std::optional<size_t> CellAt(int px, int py) const {
    if (!snapshot_) return std::nullopt;
    // Integer division rounds towards zero, so a point just left of the margin would also give
    // column 0. That is why the test below compares the raw coordinates and not the column and
    // row. The gap right of and below a picture counts as part of its cell.
    const int column = (px - x() - Scaled(kMargin)) / CellWidth();
    const int row = (py - Top()) / CellHeight();
    if (px < x() + Scaled(kMargin) || py < Top() || column >= Columns())
      return std::nullopt;
    const size_t cell = size_t(row) * Columns() + size_t(column);
    if (cell >= snapshot_->cells.size()) return std::nullopt;
    return cell;
  }

  // The place a drop or a drag at a point goes: before the cell whose
  // left half holds it, after it from its right half on, and after the
  // last cell below or past it or outside the grid.
  size_t PlaceAt(int px, int py) const {
    const size_t count = snapshot_ ? snapshot_->cells.size() : 0;
    // This looks at the current event's position, so px and py have to be that event's.
    if (!Fl::event_inside(this)) return count;
    const int row = (py - Top()) / CellHeight();
    if (py < Top()) return 0;
    if (row >= Rows()) return count;
    // Adding half a cell turns rounding down into rounding to the nearest edge: with cells 100
    // wide, 40 pixels in gives place 0 and 60 gives place 1. The result may equal Columns(), the
    // place after a row's last cell, which is the same place as before the next row's first.
    int column = (px - x() - Scaled(kMargin) + CellWidth() / 2) / CellWidth();
    column = std::clamp(column, 0, Columns());
    return std::min(count, size_t(row) * Columns() + size_t(column));
  }

  // The target is signed and may lie outside the cells, as keys simply add or subtract; it is
  // clamped here. With extend the anchor stays and the range is built anew: from anchor 4, going
  // to 2 selects 2 to 4, and then going to 6 selects 4 to 6.
  void MoveCursor(long to, bool extend) {
    if (Empty()) return;
    const long last = long(snapshot_->cells.size()) - 1;
    cursor_ = size_t(std::clamp(to, 0L, last));
    if (extend) {
      selection_.clear();
      for (size_t cell = std::min(anchor_, cursor_);
           cell <= std::max(anchor_, cursor_); ++cell)
        selection_.insert(cell);
    } else {
      anchor_ = cursor_;
      selection_ = {cursor_};
    }
    ScrollTo(cursor_);
    redraw();
  }

  int HandleKey();
  void DrawCell(size_t index);

  AlbumView& view_;
  const double scale_;
  Fl_Scrollbar* scrollbar_;
  // Borrowed from the view, which refills the same object on each refresh. Null until the first
  // Show, so the layout methods treat null as no cells.
  const AlbumSnapshot* snapshot_ = nullptr;
  // Ordered, so Selection() comes out ascending, which MoveSelection needs to read the first and
  // last cell off its ends.
  std::set<size_t> selection_;
  size_t cursor_ = 0;
  // The end of a Shift selection that stays put while the cursor moves.
  size_t anchor_ = 0;
  // A press on a cell, until it is released; a drag once it moved far.
  std::optional<size_t> pressed_;
  // Where the press began, to measure how far the pointer has gone since.
  int press_x_ = 0, press_y_ = 0;
  bool dragging_ = false;
  // Where a drag or a drop would put its cells, while one is under way.
  std::optional<size_t> place_;
  // The cell under a drop's pointer, which takes a lone sound as its clip.
  std::optional<size_t> drop_cell_;
};

// A picture shown at eight times its size, with its name and its source
// photo's, until Escape, Enter or the close box.
class LargeView : public Fl_Double_Window {
 public:
  LargeView(const AlbumCell& cell, double scale)
      : Fl_Double_Window(
            int(kPictureWidth * kLargeZoom * scale),
            int(kPictureHeight * kLargeZoom * scale + 2 * kLineHeight * scale)),
        cell_(cell),
        scale_(scale) {
    title_ = cell.file_name + ", track " + std::to_string(cell.index + 1);
    // FLTK's label() stores the pointer without copying the text, so the string has to be a member
    // that lives as long as the window.
    label(title_.c_str());
    words_ = cell.source ? "from " + *cell.source : "its source is not known";
    end();
    set_modal();
  }

  void draw() override {
    const int side = int(kPictureWidth * kLargeZoom * scale_);
    fl_rectf(0, 0, w(), h(), FL_BACKGROUND_COLOR);
    std::vector<uint8_t> greys(size_t(side) * side);
    // Each screen pixel looks up the picture pixel it falls in, so pixels show as sharp blocks. As
    // x and y stay below side, the scaled index stays below the picture's width and height at
    // every scale.
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        greys[size_t(y) * side + x] = LevelGrey(PictureLevel(
            cell_.levels, x * kPictureWidth / side, y * kPictureHeight / side));
    fl_draw_image_mono(greys.data(), 0, 0, side, side);
    fl_color(FL_FOREGROUND_COLOR);
    fl_font(FL_HELVETICA, labelsize());
    fl_draw(words_.c_str(), int(kMargin * scale_), side,
            w() - int(2 * kMargin * scale_), h() - side, FL_ALIGN_LEFT);
  }

  int handle(int event) override {
    // FLTK offers a key to the focused widget first and then again as a shortcut; both are taken.
    // Hiding the window is what ends the loop in ShowLarge.
    if (event == FL_KEYBOARD || event == FL_SHORTCUT) {
      const int key = Fl::event_key();
      if (key == FL_Escape || key == FL_Enter || key == FL_KP_Enter) {
        hide();
        return 1;
      }
    }
    return Fl_Double_Window::handle(event);
  }

 private:
  // A copy, because events go on being handled while this window is open, and a refresh then
  // replaces the snapshot the cell came from.
  const AlbumCell cell_;
  const double scale_;
  std::string title_;
  std::string words_;
};

// What the worker reports, carried over to the window's thread.
struct Progress {
  // Allocated on the reporting thread and freed by OnProgress on the window's thread. When making,
  // done is the track's number counted from 0; when preparing, it is the number of photos
  // finished.
  AlbumView* view;
  bool making;
  long done, total;
};
struct Ending {
  AlbumView* view;
  CommandOutcome outcome;
};

// Commands go from menu, buttons and grid to the model. Their outcome comes back either as a
// return value or through Finished, and Tell puts both into words. What is on screen is rebuilt by
// Refresh from a fresh snapshot, on the window's thread only: the AlbumEvents methods touch no
// widget and merely queue work for it.
class AlbumView : public Fl_Double_Window, public AlbumEvents {
 public:
  AlbumView(const Env& env, ClipPlayer& player, const AlbumWindowStart& start,
            double scale)
      : Fl_Double_Window(Scaled(kWidth, scale), Scaled(kHeight, scale)),
        env_(env),
        player_(player),
        memory_path_(start.memory_path),
        scale_(scale) {
    // Every window of the program: this one, its large view and its boxes.
    Fl_Window::default_xclass(kXWindowClass);
    // Comes before the widgets because the fit box and the window's size start from what it reads.
    // The message area does not exist yet, so a failure waits in pending_ until the first Refresh.
    ReadMemory();
    const int margin = S(kMargin), line = S(kLineHeight);
    menu_ = new Fl_Menu_Bar(0, 0, w(), S(kMenuHeight));
    AddMenu();
    summary_ = new Fl_Box(margin, menu_->h(), w() - 2 * margin, line);
    summary_->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    const int bottom = S(kMessagesHeight) + S(kButtonHeight) + 3 * margin;
    const int grid_top = menu_->h() + line;
    grid_ = new Grid(*this, 0, grid_top, w(), h() - grid_top - bottom, scale_);
    // Covers the same area as the grid without a box of its own, so with no label the pictures
    // show through.
    hint_ = new Fl_Box(margin, grid_top, w() - 2 * margin, grid_->h());
    hint_->align(FL_ALIGN_INSIDE | FL_ALIGN_CENTER | FL_ALIGN_WRAP);
    messages_ = new Fl_Text_Display(margin, h() - bottom + margin,
                                    w() - 2 * margin, S(kMessagesHeight));
    messages_->buffer(&words_);
    messages_->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
    messages_->textsize(FL_NORMAL_SIZE);
    const int row = h() - S(kButtonHeight) - margin;
    fit_ = new Fl_Choice(margin + S(40), row, S(110), S(kButtonHeight), "Fit:");
    for (const char* name : kFitNames) fit_->add(name);
    fit_->value(fit_index_);
    // Only the index is stored. A new fit applies to photos added or dropped from then on.
    fit_->callback(
        [](Fl_Widget* w, void* self) {
          static_cast<AlbumView*>(self)->fit_index_ =
              static_cast<Fl_Choice*>(w)->value();
        },
        this);
    progress_ = new Fl_Progress(fit_->x() + fit_->w() + margin, row, S(200),
                                S(kButtonHeight));
    progress_->selection_color(FL_SELECTION_COLOR);
    cancel_ = new Fl_Button(progress_->x() + progress_->w() + margin, row,
                            S(80), S(kButtonHeight), "Cancel");
    cancel_->callback(Call<&AlbumView::CancelWork>, this);
    offer_ = new Fl_Button(cancel_->x() + cancel_->w() + margin, row, S(240),
                           S(kButtonHeight));
    offer_->callback(Call<&AlbumView::TakeOffer>, this);
    offer_->hide();
    make_ = new Fl_Button(w() - margin - S(130), row, S(130), S(kButtonHeight),
                          "Make Album");
    make_->callback(Call<&AlbumView::MakeAlbum>, this);
    end();
    // Extra height goes to the grid and the hint over it, while the rows above and below keep
    // theirs.
    resizable(grid_);
    size_range(S(kWidth / 2), S(kHeight / 2));
    // A width of 0 means no place is remembered, and the default size stands. This follows the
    // layout so that the children are resized along with the window.
    if (memory_.width > 0)
      resize(memory_.x, memory_.y, memory_.width, memory_.height);
    callback(Call<&AlbumView::CloseBox>, this);
    // Without an album named, the last one opened, while it is there.
    std::string album = start.album;
    // A remembered folder that is gone is passed over in silence. An album named at the start is
    // opened without this test, and what its reading finds is told.
    if (album.empty() &&
        env_.files.Probe(memory_.last_album).type == FileType::kFolder) {
      album = memory_.last_album;
    }
    if (!album.empty()) OpenAlbum(album);
    // OpenAlbum refreshes by itself; this call serves the start without an album, where it sets
    // the title and hint and switches the commands off.
    Refresh();
    opened_ = start.opened;
  }

  // The model reports to this view, so it is destroyed while the view's members still exist.
  ~AlbumView() override {
    player_.Stop();
    model_.reset();
    // The window's children go after this view's members.
    messages_->buffer(nullptr);
  }

  // Separate from the constructor so that the window is on screen before photos are added and
  // progress starts to come in.
  void Open() {
    show();
    grid_->take_focus();
    if (opened_.empty()) return;
    if (model_) {
      model_->Add(opened_, snapshot_.cells.size(), ChosenFit());
    } else {
      Say("Not added: " + std::to_string(opened_.size()) +
          " files named, as no album is open. Open or make one, then drop "
          "them on it.");
    }
  }

  // From any thread: handed over to the window's.
  void Changed() override { Fl::awake(OnChanged, this); }
  // Fl::awake carries a single pointer, so the counts travel in a heap record whose ownership
  // passes to OnProgress.
  void Preparing(size_t done, size_t total) override {
    Fl::awake(OnProgress, new Progress{this, false, long(done), long(total)});
  }
  void Making(int track, int total) override {
    // The filler is the track after the pictures'.
    Fl::awake(OnProgress, new Progress{this, true, track, total + 1});
  }
  void Finished(const CommandOutcome& outcome) override {
    Fl::awake(OnFinished, new Ending{this, outcome});
  }

  // The grid's commands.
  void MoveSelection(int by) {
    const std::vector<size_t> cells = grid_->Selection();
    if (!model_ || cells.empty()) return;
    const size_t first = cells.front(), last = cells.back();
    // At either end nothing is sent, so no outcome is told for a move that cannot happen.
    if (by < 0 && first == 0) return;
    if (by > 0 && last + 1 >= snapshot_.cells.size()) return;
    // The target is a place among the cells as they stand before the move. With cells 2 and 3
    // selected, left gives 1, before cell 1; right gives 5, which is just past cell 4.
    Tell(model_->Move(cells, by < 0 ? first - 1 : last + 2));
  }
  void MoveTo(const std::vector<size_t>& cells, size_t before) {
    if (model_) Tell(model_->Move(cells, before));
  }
  void Drop(const std::string& uri_list, size_t place,
            std::optional<size_t> on_cell) {
    // Entries that are not local files are each named to the user, and the remaining paths still
    // go to the model.
    const DroppedUris dropped = ReadUriList(uri_list);
    for (const std::string& other : dropped.others)
      Say("Not added: " + other + ": not a file on this computer");
    if (model_ && !dropped.paths.empty())
      model_->Drop(dropped.paths, on_cell, place, ChosenFit());
  }
  void ShowLarge() {
    if (grid_->Empty()) return;
    // Runs its own event loop until the window is hidden, so events queued by the model are
    // handled meanwhile and the view's snapshot may change. The keyboard goes back to the grid
    // afterwards.
    LargeView large(snapshot_.cells[grid_->cursor()], scale_);
    large.position(x() + (w() - large.w()) / 2, y() + S(kMenuHeight));
    large.show();
    while (large.shown()) Fl::wait();
    grid_->take_focus();
  }
  // The checks are repeated here because the space key in the grid calls this directly, past the
  // menu item that Refresh switches off. It plays the cursor's cell, however many are selected.
  void PlayClip() {
    // Without a device the command is off; the line under the grid says why.
    if (grid_->Empty() || !model_ || !player_.Unavailable().empty()) return;
    const std::string why = player_.Play(model_->DiscSound(grid_->cursor()));
    if (!why.empty()) Say("The clip does not play: " + why);
  }
  void StopClip() { player_.Stop(); }

  int handle(int event) override {
    switch (event) {
      // The whole window takes a drop; the grid tells where it goes.
      case FL_DND_ENTER:
      case FL_DND_DRAG:
        // Refusing here shows the user, while still dragging, that nothing can be dropped without
        // an album.
        if (!model_) return 0;
        // FLTK sends the dropped text as FL_PASTE to the widget recorded as below the pointer.
        // Naming the grid makes it the receiver even when the pointer is over the messages or
        // buttons.
        Fl::belowmouse(grid_);
        return grid_->handle(event);
      case FL_DND_LEAVE:
        return grid_->handle(event);
      case FL_DND_RELEASE:
        return model_ ? 1 : 0;
    }
    // Ctrl+Shift+Z redoes as Ctrl+Y does; a menu item has one shortcut.
    if (event == FL_SHORTCUT && Fl::event_key() == 'z' &&
        Fl::event_state(FL_CTRL) && Fl::event_state(FL_SHIFT)) {
      Redo();
      return 1;
    }
    return Fl_Double_Window::handle(event);
  }

 private:
  static int Scaled(int pixels, double scale) {
    return int(std::lround(pixels * scale));
  }
  int S(int pixels) const { return Scaled(pixels, scale_); }

  // FLTK callbacks are plain functions with one data pointer. The command is a template argument,
  // so each gets its own static function and the data pointer stays free for the view.
  template <void (AlbumView::*command)()>
  static void Call(Fl_Widget*, void* self) {
    (static_cast<AlbumView*>(self)->*command)();
  }

  void AddMenu() {
    menu_->add("&Album/&Open album…", FL_CTRL + 'o', Call<&AlbumView::Choose>,
               this);
    menu_->add("&Album/&New album…", FL_CTRL + 'n', Call<&AlbumView::ChooseNew>,
               this);
    menu_->add("&Album/&Add photos…", FL_CTRL + FL_SHIFT + 'a',
               Call<&AlbumView::ChoosePhotos>, this, FL_MENU_DIVIDER);
    menu_->add("&Album/&Make Album", FL_CTRL + 'm', Call<&AlbumView::MakeAlbum>,
               this);
    menu_->add("&Album/Read &again", FL_CTRL + 'r', Call<&AlbumView::ReadAgain>,
               this, FL_MENU_DIVIDER);
    menu_->add("&Album/&Quit", FL_CTRL + 'q', Call<&AlbumView::Quit>, this);
    menu_->add("&Edit/&Undo", FL_CTRL + 'z', Call<&AlbumView::Undo>, this);
    menu_->add("&Edit/&Redo", FL_CTRL + 'y', Call<&AlbumView::Redo>, this,
               FL_MENU_DIVIDER);
    menu_->add("&Edit/Move &left", FL_CTRL + FL_Left,
               Call<&AlbumView::MoveLeft>, this);
    menu_->add("&Edit/Move &right", FL_CTRL + FL_Right,
               Call<&AlbumView::MoveRight>, this);
    menu_->add("&Edit/R&emove", FL_Delete, Call<&AlbumView::Remove>, this);
    menu_->add("&Sound/&Play", ' ', Call<&AlbumView::PlayClip>, this);
    menu_->add("&Sound/&Stop", FL_Escape, Call<&AlbumView::StopClip>, this);
  }

  void SetActive(const char* path, bool active) {
    // The path must match the label given in AddMenu character for character, ampersands included.
    // One that is not found is ignored without a word, so a renamed item has to be renamed in
    // Refresh too.
    auto* item = const_cast<Fl_Menu_Item*>(menu_->find_item(path));
    if (!item) return;
    if (active) {
      item->activate();
    } else {
      item->deactivate();
    }
  }

  void MoveLeft() { MoveSelection(-1); }
  void MoveRight() { MoveSelection(1); }
  void Remove() {
    if (model_ && !grid_->Empty()) Tell(model_->Remove(grid_->Selection()));
  }
  void Undo() {
    if (model_) Tell(model_->Undo());
  }
  void Redo() {
    if (model_) Tell(model_->Redo());
  }
  void MakeAlbum() {
    if (!model_) return;
    // An offer still showing belongs to an earlier outcome.
    offer_->hide();
    Say("Making the album…");
    // False keeps the pictures past the last from being left out silently; TakeOffer passes true
    // once the user has agreed to it.
    model_->Make(false);
  }
  // Files and CD as another program left them.
  void ReadAgain() {
    if (!model_) return;
    Tell(model_->Reload());
    Refresh();
  }
  void CancelWork() {
    if (model_) model_->Cancel();
  }
  void Quit() { CloseBox(); }
  void CloseBox() {
    // Escape stops a clip; only the close box and Quit close the window.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    // Before hide(), because WriteMemory records position and size only while the window is shown.
    // Hiding the last window is also what lets Fl::run return.
    WriteMemory();
    hide();
  }

  // The offer under the grid: leave out the pictures past the last, or
  // remove the track files an older image left.
  void TakeOffer() {
    if (!model_) return;
    // Hidden first, because Tell may put up the next offer on this same button, and hiding it
    // afterwards would take that one away.
    offer_->hide();
    switch (offer_kind_) {
      case AlbumOffer::kLeaveOut:
        model_->Make(true);
        break;
      case AlbumOffer::kRemoveStaleTracks:
        Tell(model_->RemoveStaleTracks());
        break;
      case AlbumOffer::kReadAgain:
        Tell(model_->Reload());
        Refresh();
        break;
      case AlbumOffer::kNone:
        break;
    }
  }

  Fit ChosenFit() const { return kFits[fit_index_]; }

  void Choose() {
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
    chooser.title("Open album");
    if (chooser.show() == 0 && chooser.filename())
      OpenAlbum(chooser.filename());
  }

  void ChooseNew() {
    Fl_Native_File_Chooser chooser(
        Fl_Native_File_Chooser::BROWSE_SAVE_DIRECTORY);
    chooser.title("New album");
    // show() returns 0 for a choice, 1 for a cancel and -1 for an error; the last two leave
    // everything as it is.
    if (chooser.show() != 0 || !chooser.filename()) return;
    const std::string folder = chooser.filename();
    try {
      // A returned holder means the folder is in use, and a FileError that it could not be made.
      // In both cases the album open now stays open.
      const std::optional<AlbumHolder> holder =
          MakeNewAlbum(env_.files, folder);
      if (holder) {
        Say(BusyWords(folder, *holder));
        return;
      }
    } catch (const FileError& error) {
      Say("No album was made: " + ErrorWords(error));
      return;
    }
    OpenAlbum(folder);
  }

  void ChoosePhotos() {
    if (!model_) return;
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_MULTI_FILE);
    chooser.title("Add photos");
    if (chooser.show() != 0) return;
    std::vector<std::string> paths;
    for (int i = 0; i < chooser.count(); ++i)
      paths.push_back(chooser.filename(i));
    if (!paths.empty()) model_->Add(paths, snapshot_.cells.size(), ChosenFit());
  }

  void OpenAlbum(const std::string& folder) {
    player_.Stop();
    // The old model goes before the new one is built, so two never report to this view at once,
    // even when the same folder is opened again.
    model_.reset();
    model_ =
        std::make_unique<AlbumModel>(env_, Album(FolderForm(folder)), *this);
    // Messages about the previous album go with it.
    told_.clear();
    const CommandOutcome read = model_->Reload();
    Tell(read);
    // Taken back from the model, as FolderForm may have changed how the folder is written.
    memory_.last_album = model_->album().folder();
    WriteMemory();
    Refresh();
  }

  void ReadMemory() {
    if (memory_path_.empty()) return;
    try {
      memory_ = ReadAlbumMemory(env_.files, memory_path_);
    } catch (const FileError& error) {
      pending_.push_back("Nothing remembered: " + ErrorWords(error));
    }
    // A name that matches none leaves index 0, crop.
    for (size_t i = 0; i < std::size(kFitNames); ++i)
      if (memory_.fit == kFitNames[i]) fit_index_ = int(i);
  }

  void WriteMemory() {
    if (memory_path_.empty()) return;
    // Before the window is first shown, as when the constructor opens an album, the remembered
    // position and size are written back unchanged.
    if (shown()) {
      memory_.x = x();
      memory_.y = y();
      memory_.width = w();
      memory_.height = h();
    }
    memory_.fit = kFitNames[fit_index_];
    try {
      WriteAlbumMemory(env_.files, memory_path_, memory_);
    } catch (const FileError& error) {
      Say("Not remembered: " + ErrorWords(error));
    }
  }

  static void OnChanged(void* self) {
    static_cast<AlbumView*>(self)->Refresh();
  }

  static void OnProgress(void* data) {
    // Takes ownership, so the record is freed on every way out.
    std::unique_ptr<Progress> progress(static_cast<Progress*>(data));
    AlbumView& view = *progress->view;
    // At least 1, so the bar's range is not empty when there is nothing to count.
    view.progress_->maximum(float(std::max(1L, progress->total)));
    view.progress_->value(float(progress->done));
    if (progress->making) {
      // The track is counted from 0 and shown from 1. For 10 pictures Making passes on a total of
      // 11, so the first reads "track 1 of 11" and the filler "track 11 of 11".
      view.progress_label_ = "track " + std::to_string(progress->done + 1) +
                             " of " + std::to_string(progress->total);
    } else {
      view.progress_label_ = "photo " + std::to_string(progress->done) +
                             " of " + std::to_string(progress->total);
    }
    view.progress_->label(view.progress_label_.c_str());
  }

  static void OnFinished(void* data) {
    std::unique_ptr<Ending> ending(static_cast<Ending*>(data));
    // Tell comes first so that the selection it sets is checked by the Show inside Refresh. The
    // snapshot may still say work is under way during Tell, and then it is Refresh that clears the
    // bar.
    ending->view->Tell(ending->outcome);
    ending->view->Refresh();
  }

  // Puts a command's end into words under the grid, with what it offers
  // next.
  void Tell(const CommandOutcome& outcome) {
    if (!outcome.selection.empty()) grid_->Select(outcome.selection);
    // Leftover tracks are asked for only after a Make that ended well; any other outcome passes an
    // empty list.
    const std::vector<StaleTrack> stale =
        outcome.command == AlbumCommand::kMake &&
                outcome.end == CommandEnd::kDone
            ? model_->StaleTracks()
            : std::vector<StaleTrack>();
    const std::string& folder = model_->album().folder();
    const OutcomeWords words = TellOutcome(
        outcome, folder,
        "To burn it, put a blank CD in the drive and run rovivar-cli burn " +
            ShellWord(folder) +
            " in a terminal (it runs cdrdao write --swap VEDA.cue in CD), or "
            "open VEDA.cue in a burning program that writes cue sheets as "
            "audio discs.",
        stale);
    for (const std::string& line : words.lines) Say(line);
    // An outcome that offers nothing leaves the button as it was.
    if (words.offer != AlbumOffer::kNone) {
      offer_kind_ = words.offer;
      offer_label_ = words.offer_label;
      offer_->label(offer_label_.c_str());
      offer_->show();
    }
    FinishProgress();
  }

  void FinishProgress() {
    // Tell also runs for commands given while work is under way, such as a move, and those must
    // not wipe the running job's bar.
    if (snapshot_.work != AlbumWork::kIdle) return;
    progress_->value(0);
    progress_label_.clear();
    progress_->label(nullptr);
  }

  void Say(const std::string& line) {
    told_.push_back(line);
    ShowWords();
  }

  // The findings first, then what the commands told, the last in sight.
  void ShowWords() {
    std::string text;
    for (const std::string& line : findings_) text += line + "\n";
    for (const std::string& line : told_) text += line + "\n";
    // The last newline would show as an empty line at the bottom.
    if (!text.empty()) text.pop_back();
    words_.text(text.c_str());
    // Counts lines as wrapped, not as stored, so that long messages do not push the last one out
    // of sight.
    messages_->scroll(messages_->count_lines(0, words_.length(), true), 0);
  }

  // Takes the model's new snapshot and shows it.
  void Refresh() {
    // Works everything out anew from the snapshot, so it can be called after any change and as
    // often as needed. The snapshot is taken first because all that follows reads it.
    const bool album = model_ != nullptr;
    if (album)
      snapshot_ = model_->Snapshot();
    else
      snapshot_ = AlbumSnapshot();
    for (const std::string& line : pending_) Say(line);
    pending_.clear();
    title_ = WindowTitle(album ? model_->album().folder() : std::string());
    label(title_.c_str());
    summary_text_ = album ? SummaryLine(snapshot_) : std::string();
    summary_->label(summary_text_.c_str());
    hint_text_ = album && !snapshot_.cells.empty() ? std::string()
                                                   : EmptyGridWords(album);
    // A null label leaves the hint undrawn over the pictures.
    hint_->label(hint_text_.empty() ? nullptr : hint_text_.c_str());
    grid_->Show(&snapshot_);
    findings_ = FindingLines(snapshot_);
    ShowWords();
    // Adding, making and reading again wait until the model is idle. Undo, redo, moving and
    // removing stay available during work.
    const bool idle = snapshot_.work == AlbumWork::kIdle;
    const bool cells = !snapshot_.cells.empty();
    const std::string why = player_.Unavailable();
    SetActive("&Album/&Add photos…", album && idle);
    SetActive("&Album/&Make Album", album && idle && cells);
    SetActive("&Album/Read &again", album && idle);
    SetActive("&Edit/&Undo", album && snapshot_.can_undo);
    SetActive("&Edit/&Redo", album && snapshot_.can_redo);
    SetActive("&Edit/Move &left", album && cells);
    SetActive("&Edit/Move &right", album && cells);
    SetActive("&Edit/R&emove", album && cells);
    SetActive("&Sound/&Play", cells && why.empty());
    SetActive("&Sound/&Stop", why.empty());
    // Refresh runs after every change, so the flag keeps this message to once per window.
    if (!why.empty() && !told_unavailable_) {
      Say("Clips cannot be played: the sound device does not open (" + why +
          ").");
      told_unavailable_ = true;
    }
    if (album && idle && cells)
      make_->activate();
    else
      make_->deactivate();
    if (idle)
      cancel_->deactivate();
    else
      cancel_->activate();
    FinishProgress();
    // The summary and hint have no box to cover their old words, so the whole window is drawn
    // again.
    redraw();
  }

  const Env& env_;
  ClipPlayer& player_;
  const std::string memory_path_;
  const double scale_;
  AlbumMemory memory_;
  int fit_index_ = 0;
  // Null while no album is open; the commands test it before use.
  std::unique_ptr<AlbumModel> model_;
  // The grid points at this object, so it is assigned to in place and must stay a member.
  AlbumSnapshot snapshot_;
  std::vector<std::string> opened_;
  std::vector<std::string> pending_;
  std::vector<std::string> findings_;
  std::vector<std::string> told_;
  Fl_Text_Buffer words_;
  bool told_unavailable_ = false;
  AlbumOffer offer_kind_ = AlbumOffer::kNone;
  // Texts of labels, kept here because FLTK widgets hold only a pointer to them. After a change
  // the label has to be set again, as the string may have moved.
  std::string title_, summary_text_, hint_text_, progress_label_, offer_label_;
  // The widgets below belong to the window as its children, which deletes them; these pointers are
  // only for reaching them.
  Fl_Menu_Bar* menu_;
  Fl_Box* summary_;
  Grid* grid_;
  Fl_Box* hint_;
  Fl_Text_Display* messages_;
  Fl_Choice* fit_;
  Fl_Progress* progress_;
  Fl_Button* cancel_;
  Fl_Button* offer_;
  Fl_Button* make_;
};

void Grid::DrawCell(size_t index) {
  const AlbumCell& cell = snapshot_->cells[index];
  const int cx = CellX(index), cy = CellY(index), side = Side();
  const bool selected = selection_.count(index) > 0;
  if (selected) {
    fl_color(FL_SELECTION_COLOR);
    fl_rectf(cx - Scaled(4), cy - Scaled(4), side + Scaled(8),
             side + Scaled(kCellWords) + Scaled(4));
  }
  std::vector<uint8_t> greys(size_t(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      greys[size_t(y) * side + x] = LevelGrey(PictureLevel(
          cell.levels, x * kPictureWidth / side, y * kPictureHeight / side));
  // A picture that does not load shows as a plain square in its place, so the cells after it keep
  // their positions.
  if (cell.loads) {
    fl_draw_image_mono(greys.data(), cx, cy, side, side);
  } else {
    fl_color(FL_DARK2);
    fl_rectf(cx, cy, side, side);
  }
  if (!cell.findings.empty()) {
    fl_color(FL_RED);
    fl_line_style(FL_SOLID, Scaled(3));
    fl_rect(cx, cy, side, side);
    // The line style is shared by all FLTK drawing, so it is set back before anything else draws.
    fl_line_style(0);
  }
  const Fl_Color words =
      selected ? fl_contrast(FL_FOREGROUND_COLOR, FL_SELECTION_COLOR)
               : FL_FOREGROUND_COLOR;
  fl_color(words);
  fl_font(FL_HELVETICA, Scaled(kFontSize));
  // The file name and track words share the first line, one from each side; the note has the
  // second.
  const int line = Scaled(kCellWords) / 2;
  fl_draw(cell.file_name.c_str(), cx, cy + side, side, line, FL_ALIGN_LEFT);
  fl_draw(CellTrackWords(cell).c_str(), cx, cy + side, side, line,
          FL_ALIGN_RIGHT);
  fl_draw(CellNoteWords(cell).c_str(), cx, cy + side + line, side, line,
          FL_ALIGN_LEFT);
  // The keyboard's cell, while the grid has the focus.
  if (index == cursor_ && Fl::focus() == this) {
    fl_color(FL_FOREGROUND_COLOR);
    fl_line_style(FL_DOT, Scaled(2));
    // Reaches 6 pixels out, half the gap of 12, so it stands clear of the selection's 4 and only
    // meets the neighbouring cell's frame.
    fl_rect(cx - Scaled(6), cy - Scaled(6), side + Scaled(12),
            side + Scaled(kCellWords) + Scaled(8));
    fl_line_style(0);
  }
}

void Grid::draw() {
  // Rows scrolled halfway out are cut at the grid's edge instead of running over the summary or
  // the messages.
  fl_push_clip(x(), y(), w() - scrollbar_->w(), h());
  fl_color(FL_BACKGROUND2_COLOR);
  fl_rectf(x(), y(), w(), h());
  if (snapshot_) {
    for (size_t cell = 0; cell < snapshot_->cells.size(); ++cell) {
      // Rows wholly out of sight are skipped, which saves working out their pictures pixel by
      // pixel.
      if (CellY(cell) + CellHeight() < y() || CellY(cell) > y() + h()) continue;
      DrawCell(cell);
    }
    // Where a drag or a drop puts its cells: a bar before that cell.
    if (place_) {
      const size_t at = *place_;
      // The place after the last cell has no cell to stand before, so the bar goes to the right of
      // the last one: with 5 cells, place 5 is drawn beside cell 4. In an empty grid, place 0
      // marks where the first cell would be.
      const size_t beside =
          at < snapshot_->cells.size() || at == 0 ? at : at - 1;
      // The bar is 4 wide, so going back half the gap and 2 more centres it in the gap.
      int bar_x = CellX(beside) - Scaled(kCellGap) / 2 - Scaled(2);
      if (at == snapshot_->cells.size() && at > 0)
        bar_x = CellX(beside) + Side() + Scaled(kCellGap) / 2 - Scaled(2);
      fl_color(FL_SELECTION_COLOR);
      fl_rectf(bar_x, CellY(beside), Scaled(4), Side());
    }
  }
  fl_pop_clip();
  draw_child(*scrollbar_);
}

// Returns 1 for a key it used. With 0, FLTK goes on to offer the key as a shortcut, which is how
// the menu gets Ctrl+Z or Delete while the grid has the focus.
int Grid::HandleKey() {
  const int key = Fl::event_key();
  const bool shift = Fl::event_state(FL_SHIFT);
  const bool ctrl = Fl::event_state(FL_CTRL);
  const long columns = Columns();
  const long at = long(cursor_);
  if (ctrl && (key == FL_Left || key == FL_Right)) {
    view_.MoveSelection(key == FL_Left ? -1 : 1);
    return 1;
  }
  if (ctrl) return 0;
  switch (key) {
    case FL_Left:
      MoveCursor(at - 1, shift);
      return 1;
    case FL_Right:
      MoveCursor(at + 1, shift);
      return 1;
    case FL_Up:
      // May go below 0, which MoveCursor clamps: from cell 1 with 4 columns, Up asks for -3 and
      // lands on cell 0.
      MoveCursor(at - columns, shift);
      return 1;
    case FL_Down:
      MoveCursor(at + columns, shift);
      return 1;
    case FL_Home:
      MoveCursor(0, shift);
      return 1;
    case FL_End:
      // With no cells this is -1, and MoveCursor returns before using it.
      MoveCursor(long(snapshot_ ? snapshot_->cells.size() : 0) - 1, shift);
      return 1;
    case FL_Enter:
    case FL_KP_Enter:
      view_.ShowLarge();
      return 1;
    case ' ':
      view_.PlayClip();
      return 1;
  }
  return 0;
}

int Grid::handle(int event) {
  switch (event) {
    case FL_FOCUS:
    case FL_UNFOCUS:
      // The dotted frame around the cursor's cell depends on the focus. Returning 1 is what
      // accepts it.
      redraw();
      return 1;
    case FL_KEYBOARD:
      return HandleKey();
    case FL_MOUSEWHEEL:
      return scrollbar_->handle(event);
    case FL_PUSH: {
      // Presses on the scrollbar go to it as a child, so they neither select a cell nor start a
      // drag.
      if (Fl::event_x() >= scrollbar_->x()) return Fl_Group::handle(event);
      take_focus();
      pressed_ = CellAt(Fl::event_x(), Fl::event_y());
      dragging_ = false;
      press_x_ = Fl::event_x();
      press_y_ = Fl::event_y();
      // A press beside the cells keeps the selection, and with no pressed cell the drag events
      // that follow do nothing.
      if (!pressed_) return 1;
      if (Fl::event_state(FL_SHIFT)) {
        MoveCursor(long(*pressed_), true);
      } else if (Fl::event_state(FL_CTRL)) {
        cursor_ = anchor_ = *pressed_;
        // Toggles the one cell and leaves the others as they are; erase returns 0 when it was not
        // selected.
        if (!selection_.erase(*pressed_)) selection_.insert(*pressed_);
        redraw();
      } else if (!selection_.count(*pressed_)) {
        MoveCursor(long(*pressed_), false);
      } else {
        // A press on a selected cell keeps the whole selection, since it may be the start of
        // dragging all of it.
        cursor_ = *pressed_;
        redraw();
      }
      if (Fl::event_clicks() && !Fl::event_state(FL_SHIFT | FL_CTRL)) {
        view_.ShowLarge();
        // The large view has run its own event loop by now, so the press is over and must not turn
        // into a drag.
        pressed_.reset();
      }
      return 1;
    }
    case FL_DRAG:
      if (!pressed_) return 1;
      // Sideways and up-and-down movement are added: 4 and 2 pixels make 6, a drag at 96 dpi. Once
      // begun it stays one until release, even if the pointer comes back.
      if (std::abs(Fl::event_x() - press_x_) +
              std::abs(Fl::event_y() - press_y_) >=
          Scaled(kDragStart))
        dragging_ = true;
      if (dragging_) {
        place_ = PlaceAt(Fl::event_x(), Fl::event_y());
        redraw();
      }
      return 1;
    case FL_RELEASE: {
      // Read before the state is cleared, and the move is sent last, so that whatever it redraws
      // no longer shows the bar.
      const bool moved = dragging_ && place_;
      const size_t place = place_.value_or(0);
      pressed_.reset();
      dragging_ = false;
      place_.reset();
      redraw();
      if (moved) view_.MoveTo(Selection(), place);
      return 1;
    }
    case FL_DND_ENTER:
    case FL_DND_DRAG:
      place_ = PlaceAt(Fl::event_x(), Fl::event_y());
      drop_cell_ = CellAt(Fl::event_x(), Fl::event_y());
      redraw();
      return 1;
    case FL_DND_LEAVE:
      place_.reset();
      redraw();
      return 1;
    case FL_DND_RELEASE:
      // Only accepts the drop. The text follows in FL_PASTE, so the place and cell are kept until
      // then.
      return 1;
    case FL_PASTE: {
      // Without a place from an earlier drag event, the drop goes to the end.
      const size_t place =
          place_.value_or(snapshot_ ? snapshot_->cells.size() : 0);
      const std::optional<size_t> on_cell = drop_cell_;
      place_.reset();
      drop_cell_.reset();
      redraw();
      view_.Drop(std::string(Fl::event_text(), size_t(Fl::event_length())),
                 place, on_cell);
      return 1;
    }
  }
  return Fl_Group::handle(event);
}

}  // namespace

int RunAlbumWindow(const Env& env, ClipPlayer& player,
                   const AlbumWindowStart& start) {
  // The model's worker hands its events over by Fl::awake.
  Fl::lock();
  Fl::visible_focus(1);
  const double scale = ScreenScale();
  // Set before any widget is built, as widgets take their text size from it when they are
  // constructed.
  FL_NORMAL_SIZE = int(std::lround(kFontSize * scale));
  // The same 16 pixels the grid gives its own scrollbar.
  Fl::scrollbar_size(int(std::lround(16 * scale)));
  AlbumView view(env, player, start, scale);
  view.Open();
  // Returns when no window is shown any more; the view is destroyed after that, on the way out.
  return Fl::run();
}

}  // namespace rovivar
