// The page-filling cursor of the lab report: text, rich text, tables,
// pictures and painted areas placed one below the other on A4 pages, with
// "стр. k из n" at the foot of every page but the title page.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QFontMetricsF;
class QImage;
class QPainter;
class QPdfWriter;

namespace ui::report {

inline constexpr int kResolution = 300;  // dpi of the page's coordinates
extern const QString kSerif;
extern const QString kSans;

QFont font(const QString& family, double points, bool bold = false);

class Pages {
public:
    // `totalPages` is the count of an earlier layout of the same document,
    // 0 while it is not known yet (the page numbers are then left out).
    Pages(QPdfWriter& writer, QPainter& painter, int totalPages);

    double width() const { return area_.width(); }
    double left() const { return area_.left(); }
    double y() const { return y_; }
    double room() const { return area_.bottom() - y_; }
    int page() const { return page_; }
    QPainter& painter() { return p_; }
    double points(double pt) const { return pt * kResolution / 72.0; }

    void newPage();
    // Starts a new page unless `h` fits below the current height.
    void need(double h);
    void skip(double h) { y_ += h; }
    // The foot of the last page; call once at the end.
    void finish();

    // Wrapped plain text across the page (or from `indent`).
    void text(const QString& t, const QFont& f, Qt::Alignment align = Qt::AlignLeft, double indent = 0);
    // A paragraph of rich text (sub- and superscripts, bold, italics) in the
    // serif font of `points`.
    void html(const QString& html, double points = 11, Qt::Alignment align = Qt::AlignLeft);
    // A heading goes onto the page of what follows it: it is drawn with the
    // next piece of content, on a new page when the two do not fit.
    void heading(const QString& t, double points = 13);

    // A table of text cells, the first `headerRows` rows bold on grey and
    // repeated on a new page. Columns take their natural widths, stretched to
    // the page; a table too wide for it gets a smaller font. `leftColumns`
    // columns are aligned left, the others right.
    // `title` goes above it, on the page the table starts on.
    void table(const std::vector<QStringList>& rows, double fontPoints, int headerRows,
               const std::function<bool(int)>& boldRow = {}, int leftColumns = 1, const QString& title = {});

    // A picture at most `maxWidth` × `maxHeight`, keeping its proportions,
    // centred across the page.
    void image(const QImage& picture, double maxWidth, double maxHeight);

    // An area `height` high across the page painted by `paint`.
    void area(double height, const std::function<void(QPainter&, const QRectF&)>& paint);

    // Ruled lines for writing, `lines` of them (or down to the foot of the
    // page when 0).
    void ruledLines(int lines = 0);

private:
    void footer();
    // Makes room for the pending headings and `h` of content below them,
    // then draws the headings.
    void placeHeadings(double h);
    void drawText(const QString& t, const QFont& f, Qt::Alignment align, double indent);
    struct Heading {
        QString text;
        double points;
    };
    std::vector<Heading> headings_;
    static double pad(const QFontMetricsF& fm);

    QPdfWriter& writer_;
    QPainter& p_;
    QRectF area_;
    double y_;
    int page_ = 1;
    int total_;
};

}  // namespace ui::report
