#include "ExergyView.h"

#include "BalanceView.h"
#include "ExergyChart.h"
#include "Messages.h"
#include "study/ExergyTable.h"
#include "study/Study.h"

#include "base/Failure.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The check row names both efficiencies, one per cycle's columns.
const std::string kEfficiencies = "КПДt / КПДi";

QString ambientText(double ambient) { return QLocale::system().toString(ambient, 'g', 15); }

}  // namespace

ExergyView::ExergyView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ExergyView"));
    field_ = new QLineEdit(ambientText(ambient_));
    field_->setObjectName(QStringLiteral("AmbientField"));
    field_->setMaximumWidth(90);
    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("ExergyNote"));
    note_->setStyleSheet(QStringLiteral("color: #b00000;"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Температура окружающей среды t0, °C:")));
    top->addWidget(field_);
    top->addWidget(note_, 1);

    table_ = new QTableWidget(0, 5);
    table_->setObjectName(QStringLiteral("ExergyTable"));
    table_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #ffff00; border: 1px solid #a0a0a0; padding: 2px; }"));
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    chart_ = new ExergyChart;

    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(table_);
    split->addWidget(chart_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addLayout(top);
    layout->addWidget(split);

    connect(field_, &QLineEdit::editingFinished, this, [this] {
        if (field_->text() != ambientText(ambient_)) applyAmbientText(field_->text());
    });
}

void ExergyView::setVariant(int scheme, const tabl1::StatePointLog& log, std::optional<double> KPDt,
                            std::optional<double> KPDi) {
    scheme_ = scheme;
    log_ = log;
    KPDt_ = KPDt;
    KPDi_ = KPDi;
    try {
        analyse(ambient_);
    } catch (const std::exception& e) {
        // Opening the window says why in the tab; only the user's own
        // entries are answered with a box.
        exergy_ = {};
        note_->setText(ui::failureText(e));
    }
    show();
}

bool ExergyView::applyAmbientText(const QString& text) {
    try {
        const double ambient =
            study::readReal(text.toStdString(), QLocale::system().decimalPoint().toStdString());
        analyse(ambient);
        ambient_ = ambient;
    } catch (const std::exception& e) {
        ui::showMessage(this, ui::failureText(e), QString(), ui::MessageKind::Error);
        field_->setText(ambientText(ambient_));
        return false;
    }
    field_->setText(ambientText(ambient_));
    show();
    return true;
}

void ExergyView::analyse(double ambient) {
    // A variant that computed nothing has nothing to analyse.
    exergy_ = log_.thermal.empty() && log_.internal.empty()
                  ? study::ExergyAnalysis{}
                  : study::exergyAnalysis(scheme_, log_, ambient);
    note_->clear();
}

QString ExergyView::failure() const { return note_->text(); }

std::vector<QStringList> ExergyView::tableTexts(const study::ExergyAnalysis& exergy,
                                                std::optional<double> KPDt,
                                                std::optional<double> KPDi, const QLocale& locale) {
    using Rows = std::vector<study::BalanceRow>;
    const Rows ideal = exergy.thermal ? study::exergyRows(*exergy.thermal, KPDt.value_or(0), kEfficiencies) : Rows{};
    const Rows real = exergy.internal ? study::exergyRows(*exergy.internal, KPDi.value_or(0), kEfficiencies) : Rows{};
    return BalanceView::passTableTexts(ideal, real, QStringLiteral("Эксергия"), locale);
}

void ExergyView::show() {
    const std::vector<QStringList> texts = tableTexts(exergy_, KPDt_, KPDi_, QLocale::system());
    table_->clear();
    table_->setHorizontalHeaderLabels(texts.front());
    table_->setRowCount(static_cast<int>(texts.size()) - 1);
    QFont bold = table_->font();
    bold.setBold(true);
    const study::PassExergy* named = exergy_.thermal ? &*exergy_.thermal
                                     : exergy_.internal ? &*exergy_.internal
                                                        : nullptr;
    const std::vector<study::BalanceRow> kinds =
        named ? study::exergyRows(*named, 0, kEfficiencies) : std::vector<study::BalanceRow>{};
    for (int r = 1; r < static_cast<int>(texts.size()); ++r) {
        const bool total = r - 1 < static_cast<int>(kinds.size()) &&
                           kinds[r - 1].kind != study::BalanceRow::Kind::Line;
        for (int c = 0; c < texts[r].size(); ++c) {
            auto* item = new QTableWidgetItem(texts[r][c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (total) item->setFont(bold);
            table_->setItem(r - 1, c, item);
        }
    }
    table_->resizeColumnsToContents();
    chart_->setBars(ExergyChart::barsOf(exergy_));
}
