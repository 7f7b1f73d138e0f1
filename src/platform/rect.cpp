// Rectangles whose right and bottom are exclusive, and a rectangle whose
// right is not beyond its left (or bottom beyond top) is empty.
#include "platform/platform.h"

#include <algorithm>

int SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (!rect) return 0;
    *rect = RECT{left, top, right, bottom};
    return 1;
}

int IsRectEmpty(const RECT* rect) {
    if (!rect) return 1;
    return (rect->right <= rect->left || rect->bottom <= rect->top) ? 1 : 0;
}

int IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
    if (!dst) return 0;
    if (!a || !b || IsRectEmpty(a) || IsRectEmpty(b)) {
        *dst = RECT{0, 0, 0, 0};
        return 0;
    }
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *dst = RECT{0, 0, 0, 0};
        return 0;
    }
    *dst = r;
    return 1;
}

int OffsetRect(RECT* rect, int dx, int dy) {
    if (!rect) return 0;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return 1;
}
