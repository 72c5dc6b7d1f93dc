// The table of a cycle's state points: the real cycle's points under their
// title row, then the ideal cycle's. Read only; Ctrl+C copies the selected
// block with the column headers above it.
#pragma once

#include "cycles/Tabl1.h"

#include <QLocale>
#include <QString>
#include <QTableWidget>

class StatePointTable : public QTableWidget {
    Q_OBJECT

public:
    explicit StatePointTable(QWidget* parent = nullptr);

    // A pass without points shows `note` in its title row instead; the
    // note wraps to the table's width. `numbers`, one per point (0: none),
    // are the numbers of the points on the diagrams, shown at the rows' left.
    struct Pass {
        QString title;
        const std::vector<tabl1::StatePoint>* points = nullptr;
        QString note;
        std::vector<int> numbers;
    };
    void setPasses(const std::vector<Pass>& passes, const QLocale& locale);

    QString cellText(int row, int column) const;
    // The rows of the pass titled `title`'s points, first and one past last.
    std::pair<int, int> passRows(const QString& title) const;

    // The selected cells' bounding block as tab-separated lines under the
    // headers of its columns.
    QString selectedBlockText() const;
    void copySelection() const;

    static constexpr int kColumns = 7;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitTitleRows();

    std::vector<int> titleRows_;
    std::vector<std::pair<QString, std::pair<int, int>>> passRows_;
};
