/*
 * Supplies two icon engines that put off drawing until pixels are requested. One calls its maker a
 * single time, keeps the resulting icon in state shared with its clones, and answers questions
 * about size from a blank icon until then. The other keeps no picture: paint and pixmap both go
 * through scaledPixmap, which calls the drawing function again for every request. The two
 * functions at the end wrap the engines in a QIcon, which takes ownership of them.
 */
#include "gui/pictures/on_demand_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <memory>
#include <optional>

namespace zorvant {
namespace {

class MadeOnFirstUseEngine : public QIconEngine {
public:
    MadeOnFirstUseEngine(std::function<QIcon()> make, QIcon sizes)
        : made_(std::make_shared<Made>(Made{std::move(make), std::move(sizes), std::nullopt})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return sized().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return sized().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("zorvant.made-on-first-use"); }
    // Copies share what was made.
    QIconEngine* clone() const override { return new MadeOnFirstUseEngine(made_); }

private:
    struct Made {
        std::function<QIcon()> make;
        QIcon sizes;  // blank, of the sizes of what `make` returns
        std::optional<QIcon> icon;
    };
    explicit MadeOnFirstUseEngine(std::shared_ptr<Made> made) : made_(std::move(made)) {}

    const QIcon& icon() {
        // A filled optional counts as made even when it holds a null icon, so `make` is not called
        // a second time. Clones read the same `made_`, so the first use of one serves the others.
        if (!made_->icon) made_->icon = made_->make();
        return *made_->icon;
    }
    // What answers for the icon's sizes: the made icon, or until then the blank one.
    const QIcon& sized() {
        return made_->icon ? *made_->icon : made_->sizes;
    }

    std::shared_ptr<Made> made_;
};

class DrawnAtEachUseEngine : public QIconEngine {
public:
    DrawnAtEachUseEngine(QList<int> sizes, std::function<QPixmap(int)> draw)
        : sizes_(std::move(sizes)), draw_(std::move(draw)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio =
            painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1;
        const QPixmap drawn = scaledPixmap(rect.size(), mode, state, ratio);
        // The pixmap counts device pixels, so its size is divided by its ratio before centring.
        // With 256 as the largest size, a square of 150 at ratio 2 asks for 300, gets 256 and is
        // painted 128 wide, not stretched.
        const QSize logical = (QSizeF(drawn.size()) / drawn.devicePixelRatio()).toSize();
        QRect target(QPoint(), logical);
        target.moveCenter(rect.center());
        painter->drawPixmap(target, drawn);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
        const int wanted = qRound(std::min(size.width(), size.height()) * scale);
        // The drawing made for the smallest offered size that fills the request, the largest
        // otherwise; scaled down to the request when it lies between two sizes.
        int chosen = sizes_.isEmpty() ? wanted : sizes_.last();
        // Relies on ascending order. With sizes 16, 32 and 48, a request for 24 stops at 32 and is
        // scaled down to 24, while one for 60 keeps 48 unscaled.
        for (const int offered : sizes_) {
            if (offered >= wanted) {
                chosen = offered;
                break;
            }
        }
        QPixmap drawn = draw_(chosen);
        // With sizes on offer, a request of zero takes the smallest and skips the scaling, which
        // would give a null pixmap.
        if (chosen > wanted && wanted > 0) {
            drawn = drawn.scaled(wanted, wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        drawn.setDevicePixelRatio(scale);
        return drawn;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        // Extents between the offered sizes are allowed, because scaledPixmap scales down: 24 by
        // 40 gives 24. An engine without sizes gives 0.
        const int extent =
            std::min({size.width(), size.height(), sizes_.isEmpty() ? 0 : sizes_.last()});
        return {extent, extent};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int extent : sizes_) sizes.append(QSize(extent, extent));
        return sizes;
    }
    bool isNull() override { return sizes_.isEmpty(); }
    QString key() const override { return QStringLiteral("zorvant.drawn-at-each-use"); }
    QIconEngine* clone() const override { return new DrawnAtEachUseEngine(sizes_, draw_); }

private:
    QList<int> sizes_;  // ascending
    std::function<QPixmap(int)> draw_;
};

}  // namespace

QIcon MadeOnFirstUse(std::function<QIcon()> make, QIcon sizes) {
    return QIcon(new MadeOnFirstUseEngine(std::move(make), std::move(sizes)));
}

QIcon DrawnAtEachUse(QList<int> sizes, std::function<QPixmap(int size)> draw) {
    // scaledPixmap takes the first size that is large enough and treats the last as the largest,
    // so callers may pass sizes in any order.
    std::sort(sizes.begin(), sizes.end());
    return QIcon(new DrawnAtEachUseEngine(std::move(sizes), std::move(draw)));
}

}  // namespace zorvant
