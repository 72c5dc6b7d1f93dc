// The "Баланс" tab of the cycle window: the variant's energy balance as a
// table of both cycles and both normalisations, above the bar chart of
// where the heat goes.
#pragma once

#include "study/BalanceTable.h"
#include "study/EnergyBalance.h"

#include <QLocale>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class BalanceChart;
class QSplitter;
class QTableWidget;

class BalanceView : public QWidget {
    Q_OBJECT

public:
    explicit BalanceView(QWidget* parent = nullptr);

    // The efficiencies are the variant's own, for the first-law check.
    void setBalance(const study::EnergyBalance& balance, std::optional<double> KPDt,
                    std::optional<double> KPDi);

    // The table's texts: the header row, then one row per line of the
    // balance: its label and the ideal and real cycle's values per kg of
    // fresh steam and per kg of boiler steam ("не рассчитан" where a pass
    // stopped). Shared with the report.
    static std::vector<QStringList> tableTexts(const study::EnergyBalance& balance,
                                               std::optional<double> KPDt,
                                               std::optional<double> KPDi, const QLocale& locale);

    // The same table laid out from the two passes' rows of any balance of
    // the variant (energy or exergy); `name` heads the row of a variant
    // that computed neither pass.
    static std::vector<QStringList> passTableTexts(const std::vector<study::BalanceRow>& ideal,
                                                   const std::vector<study::BalanceRow>& real,
                                                   const QString& name, const QLocale& locale);

    // An empty table of the two passes, as the tabs show it.
    static QTableWidget* makePassTable(const QString& objectName);
    // Fills `table` with such texts, the rows whose kind (`kinds`, as one
    // pass's rows name them) is a total in bold.
    static void fillPassTable(QTableWidget* table, const std::vector<QStringList>& texts,
                              const std::vector<study::BalanceRow>& kinds);

    QTableWidget* table() const { return table_; }
    BalanceChart* chart() const { return chart_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void shareHeight();

    QTableWidget* table_;
    BalanceChart* chart_;
    QSplitter* split_ = nullptr;
    bool splitByUser_ = false;
};
