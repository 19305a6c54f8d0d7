/*
 * Caches drawn frame images by frame number, most recently used first, up to kCapacity.
 */
#include "FrameImages.h"

#include <algorithm>

#include "PressImage.h"

QImage RecentFrameImages::imageOf(int n, const PressureMatrix& frame) {
    const auto kept =
        std::find_if(images_.begin(), images_.end(),
                     [n](const std::pair<int, QImage>& entry) { return entry.first == n; });
    if (kept != images_.end()) {
        // On a hit the entry moves to the front without drawing, and frame is not read.
        std::pair<int, QImage> entry = std::move(*kept);
        images_.erase(kept);
        images_.push_front(std::move(entry));
        return images_.front().second;
    }
    QImage image = renderPressImage(scale_, frame, kFrameImageSide);
    // A null image is returned without being kept, so the next call draws it again.
    if (image.isNull()) return image;
    images_.emplace_front(n, image);
    if (images_.size() > kCapacity) images_.pop_back();
    return image;
}
