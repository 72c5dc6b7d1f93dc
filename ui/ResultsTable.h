// The results table StrG_ID: a grid whose row 0 and column 0 are fixed
// (headers and variant numbers, yellow) and whose other cells are editable
// text. Nothing reads the cells back; Ctrl+C copies the selected block.
#pragma once

#include <QTableWidget>

class ResultsTable : public QTableWidget {
    Q_OBJECT

public:
    ResultsTable(int rows, int columns, QWidget* parent = nullptr);

    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    // The tooltip of every cell of `row` (empty: none).
    void setRowToolTip(int row, const QString& text);
    QString rowToolTip(int row) const;

    // Selects the block of rows top..bottom and columns left..right alone.
    void selectBlock(int top, int left, int bottom, int right);

    // The selected cells' bounding block as tab-separated lines (cells that
    // are not selected inside it are left empty).
    QString selectedBlockText() const;
    void copySelection() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
