// Stand-in scheme pictures in a folder of the window's own layout, so that
// loading them shows no message. Each scheme's picture is one plain colour.
#pragma once

#include "cycles/Schemes.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

inline void stageSchemePictures(const QString& root,
                                const std::function<QColor(int)>& colour = [](int) { return QColor(Qt::white); }) {
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Ris_SXEM")));
    for (int s = 1; s <= tabl1::kSchemeCount; ++s) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(colour(s));
        ASSERT_TRUE(image.save(root + QStringLiteral("/Ris_SXEM/Sx%1B.bmp").arg(s), "BMP"));
    }
}
