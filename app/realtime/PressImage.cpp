/*
 * Renders a pressure matrix as a colour picture with OpenCV. Cells are clamped, scaled to 256
 * levels, resized bicubically and coloured through a 256-entry table built from the colour map.
 * drawPressImage does this work. renderPressImage wraps its result as a QImage, and
 * copyToRgbPixels reorders it for the sensor-matrix widget. drawnColorOf repeats the level
 * arithmetic for a single value so that a legend matches the picture.
 */
#include "PressImage.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

constexpr int kLowestDrawnValue = 50;

// Level k of the 8-bit image shows the colour of value 16 * k, blue-green-red.
cv::Mat colorTable(const ColorOfPressMap& map) {
    // applyColorMap with a user table takes 256 entries. They are stored blue-green-red to match
    // the image's channel order.
    cv::Mat table(256, 1, CV_8UC3);
    for (int level = 0; level < 256; ++level) {
        int red = 0, green = 0, blue = 0;
        getColorOfPress(map, 16 * level, red, green, blue);
        table.at<cv::Vec3b>(level) = cv::Vec3b(blue, green, red);
    }
    return table;
}

bool writeImage(const cv::Mat& image, const QString& path) {
    try {
        return cv::imwrite(QFile::encodeName(path).toStdString(), image);
    } catch (const cv::Exception&) {  // e.g. no encoder for the extension
        return false;
    }
}

}  // namespace

cv::Mat drawPressImage(const ColorOfPressMap& map, const PressureMatrix& matrix,
                       const QString& path, int width, int height) {
    if (width <= 0 || height <= 0) {
        return cv::Mat();
    }
    const cv::Mat raw(PressureMatrix::kRows, PressureMatrix::kColumns, CV_16UC1,
                      const_cast<std::uint16_t*>(matrix.values.data()));
    cv::Mat clamped;
    cv::min(raw, cv::Scalar(kHighestPressValue), clamped);
    cv::max(clamped, cv::Scalar(kLowestDrawnValue), clamped);
    // Every clamped value times 255/4096 is exact in a float, so one scaled conversion rounds
    // exactly as a float matrix converted to 8 bits would.
    cv::Mat levels;
    // For example, 4096 maps to level 255, and 50 gives about 3.11, which becomes level 3, shown
    // in the colour of value 48.
    clamped.convertTo(levels, CV_8U, 255.0 / 4096.0);
    cv::Mat resized;
    cv::resize(levels, resized, cv::Size(width, height), 0, 0, cv::INTER_CUBIC);
    cv::Mat image;
    cv::applyColorMap(resized, image, colorTable(map));

    if (!path.isEmpty()) {
        const bool saved = writeImage(image, path);
        std::printf("Save image %s %s\n", path.toUtf8().constData(), saved ? "success" : "failed");
    }
    return image;
}

QColor drawnColorOf(const ColorOfPressMap& map, int value) {
    const int clamped = std::clamp(value, kLowestDrawnValue, kHighestPressValue);
    // As the 8-bit conversion rounds: to nearest, halves to even.
    const int level = static_cast<int>(std::nearbyint(clamped * 255.0 / 4096.0));
    int red = 0, green = 0, blue = 0;
    getColorOfPress(map, 16 * level, red, green, blue);
    return QColor(red, green, blue);
}

QImage renderPressImage(const ColorOfPressMap& map, const PressureMatrix& matrix, int side,
                        const QString& path) {
    const cv::Mat image = drawPressImage(map, matrix, path, side, side);
    if (image.empty()) return QImage();
    // The QImage only borrows the Mat's buffer, so copy() detaches it before the local Mat is
    // released.
    return QImage(image.data, image.cols, image.rows, static_cast<int>(image.step),
                  QImage::Format_BGR888)
        .copy();
}

void copyToRgbPixels(const cv::Mat& image, std::vector<int>& pixels) {
    // Three ints per pixel, read as three 8-bit channels, which is the layout drawPressImage
    // returns.
    pixels.resize(static_cast<std::size_t>(image.rows) * image.cols * 3);
    auto out = pixels.begin();
    for (int y = 0; y < image.rows; ++y) {
        const cv::Vec3b* row = image.ptr<cv::Vec3b>(y);
        for (int x = 0; x < image.cols; ++x) {
            *out++ = row[x][2];
            *out++ = row[x][1];
            *out++ = row[x][0];
        }
    }
}
