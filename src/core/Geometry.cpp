/*
 * Converts twips to pixels and back at a given DPI, or else the primary screen's, or 96 when there
 * is no screen.
 */
#include "Geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {
double dpiOrScreen(double dpi) {
    if (dpi > 0) return dpi;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* s = app->primaryScreen()) return s->logicalDotsPerInch();
    return 96.0;
}
} // namespace

int twipsToPixels(int twips, double logicalDpi) {
    // At 96 DPI, 1500 twips are 1500*96/1440 = 100 pixels, rounded to the nearest.
    return static_cast<int>(std::lround(twips * dpiOrScreen(logicalDpi) / 1440.0));
}

int pixelsToTwips(int pixels, double logicalDpi) {
    return static_cast<int>(std::lround(pixels * 1440.0 / dpiOrScreen(logicalDpi)));
}
