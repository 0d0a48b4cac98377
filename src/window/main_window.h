// The program's only window, and what its click handling needs of the
// toolkit behind it. One implementation per toolkit.
#ifndef ROVIVAR_WINDOW_MAIN_WINDOW_H_
#define ROVIVAR_WINDOW_MAIN_WINDOW_H_

#include <string>
#include <vector>

#include "env/env.h"

namespace rovivar {

// The window's title, and the short title of its message box.
constexpr const char kWindowTitle[] = "Rovivar Album Maker";
constexpr const char kMessageTitle[] = "Rovivar";
constexpr const char kStartCaption[] = "Make Album";
// The window program's name, as the album's lock names its holder.
constexpr const char kWindowProgramName[] = "rovivar";
// The X window class of the programs' windows, the one-button window's and
// the album window's, by which a desktop tells them: FLTK writes it as the
// instance and, capitalized, as the class, the desktop entry's
// StartupWMClass.
constexpr char kXWindowClass[] = "rovivar";

// The window's layout in twips, 1/1,440 inch: 15 a pixel at 96 dpi. The
// client area's left and top are where the window opens; the panel lies
// in the client area and the button in the panel.
struct Twips {
  int left, top, width, height;
};
constexpr int kTwipsPerPixelAt96Dpi = 15;
constexpr Twips kClientArea = {1650, 1530, 3000, 1215};
constexpr Twips kPanel = {120, 120, 2775, 975};
constexpr Twips kButton = {600, 240, 1455, 420};

class MainWindowView {
 public:
  virtual ~MainWindowView() = default;
  // Sets the button's caption; Paint shows it at once, while the window's
  // thread is still busy.
  virtual void SetCaption(const std::string& text) = 0;
  virtual void Paint() = 0;
  // Drops the clicks and keys that arrived while the window was busy.
  virtual void DiscardInput() = 0;
  // A modal box with one "OK" button and no icon.
  virtual void ShowMessage(const std::string& title,
                           const std::string& text) = 0;
  // A modal box with the buttons "Yes" and "No" and no icon: whether Yes
  // was chosen.
  virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
  // Ends the program at once with exit status 0.
  virtual void EndProgram() = 0;
};

// Opens the main window over `program_folder` and handles its events
// until the program ends, with the services `env` hands it; returns the
// exit status. `opened`, when not
// empty, is prepared into the album's Files as a drop of it would be,
// once the window shows.
int RunMainWindow(const Env& env, const std::string& program_folder,
                  const std::vector<std::string>& opened);

}  // namespace rovivar

#endif  // ROVIVAR_WINDOW_MAIN_WINDOW_H_
