// Drops files on a window as a file manager does, by the XDND protocol:
// offers a text/uri-list, moves over the window, drops, hands the list
// over and waits for the window to finish. For the window's tests.
// Usage: xdnd_drop WINDOW X Y URI... (X and Y in the window's pixels).
// Exit status 0 when the window took the drop, 1 when it refused it, 2
// on a mistake or a window that does not answer.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

Display* display;
Window source, target;

Atom Intern(const char* name) { return XInternAtom(display, name, False); }

void Send(const char* type, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = Intern(type);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(source);
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

// The next event, or false after 30 s without one.
bool Next(XEvent& event) {
  while (!XPending(display)) {
    pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    if (poll(&fd, 1, 30000) <= 0) return false;
  }
  XNextEvent(display, &event);
  return true;
}

int Fail(const char* why) {
  std::fprintf(stderr, "xdnd_drop: %s\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Fail("usage: xdnd_drop WINDOW X Y URI...");
  display = XOpenDisplay(nullptr);
  if (!display) return Fail("no X display");
  target = Window(std::strtoul(argv[1], nullptr, 0));
  std::string list;
  for (int i = 4; i < argc; ++i) list += std::string(argv[i]) + "\r\n";

  Atom type;
  int format;
  unsigned long items, left;
  unsigned char* aware = nullptr;
  if (XGetWindowProperty(display, target, Intern("XdndAware"), 0, 1, False,
                         AnyPropertyType, &type, &format, &items, &left,
                         &aware) != Success ||
      items != 1) {
    return Fail("the window takes no drops (no XdndAware)");
  }
  const long version = std::min(5L, *reinterpret_cast<long*>(aware));
  XFree(aware);

  source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1,
                               0, 0, 0);
  const Atom selection = Intern("XdndSelection");
  const Atom uri_list = Intern("text/uri-list");
  XSetSelectionOwner(display, selection, source, CurrentTime);
  int root_x, root_y;
  Window child;
  XTranslateCoordinates(display, target, DefaultRootWindow(display),
                        std::atoi(argv[2]), std::atoi(argv[3]), &root_x,
                        &root_y, &child);

  Send("XdndEnter", version << 24, long(uri_list), 0, 0);
  Send("XdndPosition", 0, (long(root_x) << 16) | root_y, CurrentTime,
       long(Intern("XdndActionCopy")));
  bool dropped = false;
  for (XEvent event; Next(event);) {
    if (event.type == SelectionRequest) {
      // The window asks for the list.
      const XSelectionRequestEvent& request = event.xselectionrequest;
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = request.requestor;
      reply.xselection.selection = request.selection;
      reply.xselection.target = request.target;
      reply.xselection.time = request.time;
      reply.xselection.property = None;
      if (request.target == uri_list) {
        XChangeProperty(display, request.requestor, request.property, uri_list,
                        8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()),
                        int(list.size()));
        reply.xselection.property = request.property;
      }
      XSendEvent(display, request.requestor, False, NoEventMask, &reply);
      XFlush(display);
    } else if (event.type == ClientMessage) {
      const Atom message = event.xclient.message_type;
      if (message == Intern("XdndStatus")) {
        if (!(event.xclient.data.l[1] & 1)) {
          Send("XdndLeave", 0, 0, 0, 0);
          std::fprintf(stderr, "xdnd_drop: the window refused the drop\n");
          return 1;
        }
        if (!dropped) Send("XdndDrop", 0, CurrentTime, 0, 0);
        dropped = true;
      } else if (message == Intern("XdndFinished")) {
        return 0;
      }
    }
  }
  return Fail("the window did not finish the drop within 30 s");
}
