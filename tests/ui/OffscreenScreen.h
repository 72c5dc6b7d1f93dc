// The offscreen platform's one screen is 800 × 768 unless told otherwise,
// smaller than the main window, which would then fit itself to it. Window
// tests that need the window at its own size give that platform a screen of
// a usual desktop's size.
#pragma once

#include <QByteArray>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

inline void useDesktopSizedOffscreenScreen(int width = 1920, int height = 1200) {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
    static std::string path;
    path = QDir::tempPath().toStdString() + "/terba-offscreen-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) return;
    const std::string json = "{\"screens\": [{\"name\": \"Desktop\", \"x\": 0, \"y\": 0, \"width\": " +
                             std::to_string(width) + ", \"height\": " + std::to_string(height) +
                             ", \"logicalDpi\": 96, \"logicalBpp\": 32, \"dpr\": 1}]}";
    const bool written = write(fd, json.data(), json.size()) == static_cast<ssize_t>(json.size());
    close(fd);
    if (written) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + path.c_str());
    std::atexit([] { unlink(path.c_str()); });
}
