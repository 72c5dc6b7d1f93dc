/*
 * Shows a balance as a table above a chart and divides the height between them. setBalance turns
 * the balance into texts through tableTexts and passTableTexts, fills the table, gives the chart
 * its bars and then shares the height, which depends on the contents of both. The text and table
 * helpers are static and work without a view. Once the user has dragged the splitter, splitByUser_
 * ends the automatic sharing for the rest of the view's life.
 */
#include "BalanceView.h"

#include "BalanceChart.h"
#include "study/BalanceTable.h"
#include "study/WindowTexts.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The check row names both efficiencies, one per cycle's columns.
const std::string kEfficiencies = "КПДt / КПДi";

}  // namespace

BalanceView::BalanceView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BalanceView"));
    table_ = makePassTable(QStringLiteral("BalanceTable"));
    chart_ = new BalanceChart;

    split_ = new QSplitter(Qt::Vertical);
    split_->addWidget(table_);
    split_->addWidget(chart_);
    split_->setStretchFactor(0, 3);
    split_->setStretchFactor(1, 2);
    split_->setChildrenCollapsible(false);
    // QSplitter::setSizes does not emit this signal, so shareHeight can move the handle without
    // being taken for the user.
    connect(split_, &QSplitter::splitterMoved, this, [this] { splitByUser_ = true; });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split_);
}

void BalanceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!splitByUser_) shareHeight();
}

// The chart as tall as its bars need to be read, the table the rest, at
// least two fifths of the tab and no taller than its rows; where the rows
// need more, the table scrolls under its header row.
void BalanceView::shareHeight() {
    const int room = split_->height() - split_->handleWidth();
    if (room <= 0) return;
    // The vertical header is hidden, but its length is still the sum of the row heights. Room for
    // a horizontal scroll bar is counted in, so that one appearing does not cover the last row.
    const int rows = table_->horizontalHeader()->sizeHint().height() + table_->verticalHeader()->length() +
                     2 * table_->frameWidth() + table_->horizontalScrollBar()->sizeHint().height() + 2;
    const int bars = 70 + 36 * static_cast<int>(chart_->bars().names.size());
    // With a room of 600 and three names, bars is 178 and the table may take 422; rows needing 300
    // get just 300 and the chart the other 300. In a room of 250 the two fifths win: 100 against
    // 72.
    const int table = std::min(rows, std::max(room * 2 / 5, room - bars));
    split_->setSizes({table, room - table});
}

std::vector<QStringList> BalanceView::tableTexts(const study::EnergyBalance& balance,
                                                 std::optional<double> KPDt,
                                                 std::optional<double> KPDi, const QLocale& locale) {
    using Rows = std::vector<study::BalanceRow>;
    // A stopped pass becomes an empty list, which passTableTexts shows as not computed. A missing
    // efficiency enters the rows as 0.
    const Rows ideal = balance.thermal ? study::balanceRows(*balance.thermal, KPDt.value_or(0), kEfficiencies) : Rows{};
    const Rows real = balance.internal ? study::balanceRows(*balance.internal, KPDi.value_or(0), kEfficiencies) : Rows{};
    return passTableTexts(ideal, real, QString::fromUtf8(study::window::kBalanceTab), locale);
}

std::vector<QStringList> BalanceView::passTableTexts(const std::vector<study::BalanceRow>& ideal,
                                                     const std::vector<study::BalanceRow>& real,
                                                     const QString& name, const QLocale& locale) {
    using Rows = std::vector<study::BalanceRow>;
    const std::string sep = locale.decimalPoint().toStdString();
    const QString per[2] = {QString::fromUtf8(study::kPerFreshSteam), QString::fromUtf8(study::kPerBoilerSteam)};
    namespace w = study::window;
    const QString idealHead = QString::fromUtf8(w::kIdealCycle) + QStringLiteral(",\n");
    const QString realHead = QString::fromUtf8(w::kRealCycle) + QStringLiteral(",\n");
    const QString notComputed = QString::fromUtf8(w::kNotComputed);
    std::vector<QStringList> texts{{QString::fromUtf8(w::kItem), idealHead + per[0], idealHead + per[1], realHead + per[0],
                                    realHead + per[1]}};
    // Rows of the two passes are matched by index alone, so both must list the same items in the
    // same order. The number of lines also comes from the pass chosen here.
    const Rows& labels = ideal.empty() ? real : ideal;
    if (labels.empty()) {
        texts.push_back({name, notComputed, QString(), notComputed, QString()});
        return texts;
    }
    for (std::size_t k = 0; k < labels.size(); ++k) {
        QStringList row{QString::fromStdString(labels[k].label)};
        for (const Rows* pass : {&ideal, &real}) {
            if (k < pass->size()) {
                const study::BalanceRow& r = (*pass)[k];
                row << QString::fromStdString(study::balanceText(r, r.perFreshSteam, sep))
                    << QString::fromStdString(study::balanceText(r, r.perBoilerSteam, sep));
            } else {
                // A pass without rows says so once, on the first line; two cells are added either
                // way so that each row keeps its five columns.
                row << (k == 0 ? notComputed : QString()) << QString();
            }
        }
        texts.push_back(row);
    }
    return texts;
}

QTableWidget* BalanceView::makePassTable(const QString& objectName) {
    auto* table = new QTableWidget(0, 5);
    table->setObjectName(objectName);
    table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #ffff00; border: 1px solid #a0a0a0; padding: 2px; }"));
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    return table;
}

void BalanceView::fillPassTable(QTableWidget* table, const std::vector<QStringList>& texts,
                                const std::vector<study::BalanceRow>& kinds) {
    // Clearing also removes the header texts, so the labels must be set after it. The texts must
    // hold at least the header row, since front() is taken unchecked.
    table->clear();
    table->setHorizontalHeaderLabels(texts.front());
    table->setRowCount(static_cast<int>(texts.size()) - 1);
    QFont bold = table->font();
    bold.setBold(true);
    for (int r = 1; r < static_cast<int>(texts.size()); ++r) {
        // Row r of the texts belongs to kinds[r - 1] because the header has no kind. Rows past the
        // end of kinds stay plain.
        const bool total = r - 1 < static_cast<int>(kinds.size()) &&
                           kinds[r - 1].kind != study::BalanceRow::Kind::Line;
        for (int c = 0; c < texts[r].size(); ++c) {
            auto* item = new QTableWidgetItem(texts[r][c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (total) item->setFont(bold);
            table->setItem(r - 1, c, item);
        }
    }
    // Done last, so that the widths allow for the bold rows too.
    table->resizeColumnsToContents();
}

void BalanceView::setBalance(const study::EnergyBalance& balance, std::optional<double> KPDt,
                             std::optional<double> KPDi) {
    // Only the kinds of these rows are used, so the efficiency is passed as 0. The ideal pass is
    // preferred, as it is for the labels.
    const std::vector<study::BalanceRow> kinds =
        balance.thermal    ? study::balanceRows(*balance.thermal, 0, kEfficiencies)
        : balance.internal ? study::balanceRows(*balance.internal, 0, kEfficiencies)
                           : std::vector<study::BalanceRow>{};
    fillPassTable(table_, tableTexts(balance, KPDt, KPDi, QLocale::system()), kinds);
    chart_->setBars(BalanceChart::barsOf(balance));
    if (!splitByUser_) shareHeight();
}
