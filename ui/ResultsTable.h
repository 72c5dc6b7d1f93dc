// The results table StrG_ID: a grid whose row 0 and column 0 are fixed
// (headers and variant numbers, yellow) and whose other cells are editable
// text. Nothing reads the cells back; Ctrl+C copies the selected block.
// Every text shows whole: a column grows as its texts need, and the table
// scrolls sideways (growing by the scroll bar's height) when the columns no
// longer fit its width.
#pragma once

#include <QTableWidget>

#include <vector>

class ResultsTable : public QTableWidget {
    Q_OBJECT

public:
    ResultsTable(int rows, int columns, QWidget* parent = nullptr);

    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    // The tooltip of every cell of `row` (empty: none).
    void setRowToolTip(int row, const QString& text);
    QString rowToolTip(int row) const;

    // The least text width of each column (without the cell's margins); the
    // columns fill the table's width from these. Sets the table's height to
    // show every row.
    void setColumnFloors(const std::vector<int>& widths);
    // The width a cell needs to show `text` whole in the table's font.
    int widthFor(const QString& text) const;
    // Sizes the columns anew from the floors and the texts now shown.
    void fitColumns();

    // Selects the block of rows top..bottom and columns left..right alone.
    void selectBlock(int top, int left, int bottom, int right);

    // The selected cells' bounding block as tab-separated lines (cells that
    // are not selected inside it are left empty).
    QString selectedBlockText() const;
    void copySelection() const;

signals:
    // The table's height changed: a sideways scroll bar came or went.
    void heightChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layOutColumns();

    std::vector<int> floors_;
    std::vector<int> need_;
};
