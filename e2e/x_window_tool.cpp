// Small X11 helper for the real-window tests:
//   x_window_tool shot <window-id> <out.ppm>   writes the window's pixels as a PPM
//   x_window_tool close <window-id>            asks the window to close (WM_DELETE_WINDOW)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Counts the zero bits below the lowest set bit of a channel mask, so 0xFF0000 gives 16. A zero
// mask gives 0 instead of looping forever.
int shift(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

int shot(Display* x, Window w, const char* path) {
    XWindowAttributes attr;
    if (!XGetWindowAttributes(x, w, &attr)) return 2;
    // The window must be viewable and wholly on screen, or the X server answers with a BadMatch
    // error.
    XImage* image = XGetImage(x, w, 0, 0, static_cast<unsigned>(attr.width),
                              static_cast<unsigned>(attr.height), AllPlanes, ZPixmap);
    if (!image) return 2;
    FILE* out = std::fopen(path, "wb");
    if (!out) return 2;
    std::fprintf(out, "P6\n%d %d\n255\n", attr.width, attr.height);
    const int rs = shift(image->red_mask), gs = shift(image->green_mask), bs = shift(image->blue_mask);
    // Shifted down, each mask becomes its channel's largest value: 0xF800 >> 11 is 31.
    const unsigned long rm = image->red_mask >> rs, gm = image->green_mask >> gs, bm = image->blue_mask >> bs;
    for (int y = 0; y < attr.height; ++y) {
        for (int px = 0; px < attr.width; ++px) {
            const unsigned long p = XGetPixel(image, px, y);
            // Stretches a channel of whatever depth to 0..255: with a maximum of 31, 31 becomes
            // 255 and 16 becomes 131. A channel with no mask divides by 1 and comes out 0.
            const unsigned char rgb[3] = {static_cast<unsigned char>(((p >> rs) & rm) * 255 / (rm ? rm : 1)),
                                          static_cast<unsigned char>(((p >> gs) & gm) * 255 / (gm ? gm : 1)),
                                          static_cast<unsigned char>(((p >> bs) & bm) * 255 / (bm ? bm : 1))};
            std::fwrite(rgb, 1, 3, out);
        }
    }
    std::fclose(out);
    XDestroyImage(image);
    return 0;
}

// Asks through the window manager protocol rather than killing the client, so the program behind
// the window runs its own quit path.
int close(Display* x, Window w) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    // Format 32 makes the payload the long array data.l, with the protocol atom first and the
    // timestamp second.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, w, False, NoEventMask, &event);
    // XSendEvent only queues the request in Xlib's buffer; this pushes it to the server.
    XFlush(x);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s shot <window> <out.ppm> | close <window>\n", argv[0]);
        return 1;
    }
    Display* x = XOpenDisplay(nullptr);
    if (!x) return 3;
    // Base 0 takes the id in decimal or as 0x hex.
    const Window w = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    const std::string verb = argv[1];
    // Stays 1 for an unknown verb or a shot without exactly one output path.
    int rc = 1;
    if (verb == "shot" && argc == 4) rc = shot(x, w, argv[3]);
    if (verb == "close") rc = close(x, w);
    XCloseDisplay(x);
    return rc;
}
