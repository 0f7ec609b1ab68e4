#pragma once
// Shows an image in its bounds by a content mode (scale to fill, aspect fit or fill, or placed without
// scaling at the centre or an edge). The image never draws outside the bounds. Like a label, an image view
// lets touches through to what is under it unless user interaction is enabled (for its own recognisers).
#include <QImage>
#include <QWidget>

namespace kit {

enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(const QImage& image = QImage(), QWidget* parent = nullptr);

    QImage image() const { return image_; }
    void setImage(const QImage& image);
    QImage highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(const QImage& image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    ContentMode contentMode() const { return mode_; }
    void setContentMode(ContentMode mode);
    void setBackgroundColor(const QColor& color);
    bool isUserInteractionEnabled() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }
    void setUserInteractionEnabled(bool enabled) { setAttribute(Qt::WA_TransparentForMouseEvents, !enabled); }

    // Where an image of `imageSize` is drawn inside `bounds` in `mode`.
    static QRectF contentRect(ContentMode mode, const QSizeF& imageSize, const QRectF& bounds);
    void sizeToFit();
    QSize sizeHint() const override { return image_.isNull() ? QSize(0, 0) : image_.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    QImage highlightedImage_;
    bool highlighted_ = false;
    ContentMode mode_ = ContentMode::ScaleToFill;
};

}  // namespace kit
