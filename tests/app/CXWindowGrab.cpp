#include "CXWindowGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

bool CXWindowGrab::Grab(int iWidth, int iHeight, std::vector<std::uint32_t>& pixels)
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return false;
    Window root = 0;
    Window parent = 0;
    Window* pChildren = nullptr;
    unsigned int uCount = 0;
    bool bFound = false;
    if (XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &root, &parent, &pChildren, &uCount)) {
        for (unsigned int i = 0; i < uCount && !bFound; ++i) {
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(pDisplay, pChildren[i], &attributes) || attributes.map_state != IsViewable ||
                attributes.width != iWidth || attributes.height != iHeight)
                continue;
            XImage* pImage = XGetImage(pDisplay, pChildren[i], 0, 0, static_cast<unsigned int>(iWidth),
                                       static_cast<unsigned int>(iHeight), AllPlanes, ZPixmap);
            if (!pImage)
                continue;
            pixels.assign(static_cast<std::size_t>(iWidth) * static_cast<std::size_t>(iHeight), 0);
            for (int y = 0; y < iHeight; ++y) {
                for (int x = 0; x < iWidth; ++x)
                    pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(iWidth) + static_cast<std::size_t>(x)] =
                        static_cast<std::uint32_t>(XGetPixel(pImage, x, y) & 0xFFFFFFu);
            }
            XDestroyImage(pImage);
            bFound = true;
        }
        XFree(pChildren);
    }
    XCloseDisplay(pDisplay);
    return bFound;
}
