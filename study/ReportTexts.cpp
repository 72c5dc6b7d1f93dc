/*
 * Builds the wording and tables of the study report as strings and rows from a request, its
 * finished result and, for one variant, its balance, state log and exergy analysis. Column
 * choosers decide what a scheme needs shown, reportCell writes one table cell, and the gain rows,
 * maxima and prompts use the same cells or the same rounding so that printed figures agree.
 * Stopped variants are computed again to hear why they stopped. Nothing is kept between calls;
 * efficiencies come in as fractions and turn into percent at printing, and sep is the decimal
 * separator throughout.
 */
#include "ReportTexts.h"

#include "BalanceTable.h"
#include "ExergyTable.h"
#include "RunMessages.h"
#include "SelectionModel.h"
#include "base/Failure.h"
#include "cycles/Schemes.h"
#include "properties/Mirtel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace study {

namespace {

// A report text with its "%1", "%2", … filled in, in order.
// One pass, so that a value holding "%2" stays as it is.
std::string filled(std::string_view text, std::initializer_list<std::string> values) {
    // A placeholder is a percent sign and one digit, so at most nine values can be named, and
    // "%12" reads as value 1 followed by a 2. A character below '0' wraps round to a huge
    // std::size_t and fails the range test, which is why the percent sign in "42 %." is copied
    // unchanged, as is a placeholder numbered past the last value.
    const std::vector<std::string> value(values);
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const std::size_t n = k + 1 < text.size() ? static_cast<std::size_t>(text[k + 1] - '0') : 0;
        if (text[k] == '%' && n >= 1 && n <= value.size()) {
            out += value[n - 1];
            ++k;
        } else {
            out += text[k];
        }
    }
    return out;
}

}  // namespace

// Replays the window's choices on a fresh SelectionModel and reads off which fields it leaves
// enabled, so the report follows the model's rules instead of a second list of its own. The
// argument is chosen last, on top of the scheme. Nvar is not returned, since the loop ends at
// kFieldCount, and the fields come in the order of the enum.
std::vector<Field> fieldsUsed(int scheme, int argument, double freshSteam) {
    SelectionModel model;
    model.initialSelection();
    if (freshSteam > 1) model.choose(Choice::RB_X02);
    model.choose(schemeChoice(scheme));
    model.choose(argumentChoice(argument));
    std::vector<Field> used;
    for (int i = 0; i < kFieldCount; ++i)
        if (model.enabled(static_cast<Field>(i))) used.push_back(static_cast<Field>(i));
    return used;
}

std::vector<int> reportInputColumns(const StudyRequest& q) {
    const std::vector<Field> used = fieldsUsed(q.Scheme, q.Argument, q.FreshSteam);
    std::vector<int> columns;
    for (int c = 1; c <= kArguments; ++c) {
        const bool fixedUsed = std::find(used.begin(), used.end(), argumentInfo(c).fixed) != used.end();
        // The first three arguments always get a column, and so does the studied one, even if its
        // fixed field is not enabled. The rest appear only if their fixed field is. Testing each
        // column number once keeps the list ascending and free of repeats.
        if (c <= 3 || c == q.Argument || fixedUsed) columns.push_back(c);
    }
    return columns;
}

namespace {
// The outputs' columns, in their order after the arguments'.
constexpr int kYkVD = kKPDiColumn + 1, kYkSD = kKPDiColumn + 2, kYkND = kKPDiColumn + 3;
// Stops the build when the number of result columns and these three numbers drift apart. Code
// further down recognises a wetness column by its number being above kKPDiColumn.
static_assert(kYkND == kResultColumns);
}  // namespace

std::vector<int> reportOutputColumns(int scheme) {
    // Null is tested for below, so a scheme number that findScheme does not know still gets the
    // two efficiencies and the HP exit wetness.
    const tabl1::SchemeInfo* s = tabl1::findScheme(scheme);
    std::vector<int> columns{kKPDtColumn, kKPDiColumn, kYkVD};
    if (s && s->hasIP) columns.push_back(kYkSD);
    if (s && s->hasLP) columns.push_back(kYkND);
    return columns;
}

// For saturated fresh steam the temperature follows from the variant's pressure and is worked out
// here; otherwise the variant's own T0 stands. Only terba::Failure becomes an empty answer, and
// other exceptions pass on to the caller.
std::optional<double> freshSteamTemperature(const StudyRequest& q, const StudyResult& r, int v) {
    if (q.FreshSteam > 1.5) return r.T0[v];
    try {
        return mirtel::TS_P(r.P0[v]);
    } catch (const terba::Failure&) {  // no saturation at that pressure
        return std::nullopt;
    }
}

// A variant counts as stopped when either efficiency is missing, so one whose ideal pass succeeded
// can be listed too. It is run again through observeVariant with a callback that collects the
// messages; the log is thrown away. An exception ends that run and its text joins whatever was
// reported before it, so the remaining variants are still looked at. A list may stay empty, which
// stoppedTexts provides for.
std::map<int, std::vector<std::string>> stoppedVariants(const StudyRequest& q, const StudyResult& r) {
    std::map<int, std::vector<std::string>> stopped;
    for (int v = 1; v <= std::min(q.Nvar, kTableVariants); ++v) {
        if (r.KPDt[v] && r.KPDi[v]) continue;
        std::vector<std::string> messages;
        const auto trimmed = [](std::string t) {
            while (!t.empty() && (t.back() == ' ' || t.back() == '\n')) t.pop_back();
            while (!t.empty() && t.front() == ' ') t.erase(t.begin());
            return t;
        };
        try {
            tabl1::StatePointLog log;
            observeVariant(q, r, v, log, [&](const std::string& text) { messages.push_back(trimmed(text)); });
        } catch (const std::exception& e) {
            messages.push_back(trimmed(terba::failureText(e)));
        }
        stopped[v] = messages;
    }
    return stopped;
}

// The strict comparison keeps the lowest-numbered variant when two are equal. Empty efficiencies
// are passed over, and if none is left the answer is empty. The search runs to kMaxVariants, not
// to kTableVariants as the tables do.
std::optional<int> bestVariant(const StudyRequest& q, const StudyResult& r) {
    std::optional<int> best;
    for (int v = 1; v <= std::min(q.Nvar, kMaxVariants); ++v)
        if (r.KPDt[v] && (!best || *r.KPDt[v] > *r.KPDt[*best])) best = v;
    return best;
}

std::string reportCell(const StudyRequest& q, const StudyResult& r, int column, int v, const std::string& sep) {
    const std::string none = "—";
    // Column 2 is taken before the general lookup because for saturated steam its value is derived
    // from the pressure. Efficiencies are stored as fractions, so 0.4235 prints as 42.35; the
    // remaining columns go through cellText. A missing value gives a dash whatever the column.
    if (column == 2) {
        const std::optional<double> t = freshSteamTemperature(q, r, v);
        return t ? fixedText(*t, columnFormat(2).D, columnFormat(2).P, sep) : none;
    }
    const std::optional<double> value = columnValue(r, column, v);
    if (!value) return none;
    if (column == kKPDtColumn || column == kKPDiColumn) return fixedText(100 * *value, 2, 17, sep);
    return cellText(r, column, v, sep);
}

std::string reportHeader(int column) {
    if (column == kKPDtColumn || column == kKPDiColumn) return reportText::kEfficiencyHeaders[column - kKPDtColumn];
    std::string h = columnFormat(column).header;
    // Has to come before the next step, which looks for a blank in front of "гр": a header with
    // ",гр" gets that blank only here.
    if (const auto comma = h.find(','); comma != std::string::npos) h.replace(comma, 1, ", ");
    // The 5 counts bytes: in UTF-8 the blank takes one and the two Cyrillic letters take two each.
    // Replacing 3 would leave the second letter behind.
    if (const auto degrees = h.find(" гр"); degrees != std::string::npos) h.replace(degrees, 5, " °C");
    return h;
}

// Six headers in the order in which gainRows fills its six cells; a column added to one has to be
// added to the other.
std::vector<std::string> gainHeaders(int argument) {
    return {kVariantHeader,          reportHeader(argument),     reportText::kEfficiencyHeaders[0],
            reportText::kRankineHeader, reportText::kGainPoints, reportText::kGainPercent};
}

// Scheme 1 has neither separator nor reheater among its symbols, so there is no gain over the
// Rankine cycle to show. gainRows, maximaTexts and studyPrompts ask here and leave the comparison
// out for it.
bool comparedWithRankine(int scheme) { return scheme != 1; }

// Turns the map round, from messages by variant to variants by message, so that a cause shared by
// several variants is told once. With variants 2 and 3 stopped by A and 5 by B, the result is one
// sentence for 2 and 3 and one for 5. Variant numbers stay ascending because stopped is walked in
// key order, while the sentences follow the sorted message texts.
std::vector<std::string> stoppedTexts(const std::map<int, std::vector<std::string>>& stopped) {
    std::map<std::string, std::vector<int>> byMessage;
    for (const auto& [v, messages] : stopped) {
        std::string key;
        for (const std::string& m : messages) key += (key.empty() ? "" : "; ") + m;
        // An empty list means that the second run gave no reason, so a general wording is used and
        // groups such variants together.
        byMessage[messages.empty() ? std::string(reportText::kInterrupted) : key].push_back(v);
    }
    std::vector<std::string> texts;
    for (const auto& [message, variants] : byMessage)
        texts.push_back(variantList(variants) + filled(reportText::kNotComputedVariants, {message}));
    return texts;
}

std::vector<std::vector<std::string>> gainRows(const StudyRequest& q, const StudyResult& r, const std::string& sep,
                                               GainArgument argument) {
    std::vector<std::vector<std::string>> rows;
    if (!comparedWithRankine(q.Scheme)) return rows;
    const auto percent = [&](double fraction) { return fixedText(100 * fraction, 2, 17, sep); };
    for (int v = 1; v <= std::min(q.Nvar, kTableVariants); ++v) {
        // The two ways part in column 2, where reportCell works out the saturation temperature for
        // saturated steam. For another argument reportCell itself ends in cellText, so they can
        // differ only in how a missing value is shown.
        const std::string x = argument == GainArgument::ResultsCell ? reportCell(q, r, q.Argument, v, sep)
                                                                     : cellText(r, q.Argument, v, sep);
        std::vector<std::string> row{std::to_string(v), x, reportCell(q, r, kKPDtColumn, v, sep),
                                     r.KPDtR[v] ? percent(*r.KPDtR[v]) : "—"};
        // The gain of the values as the table shows them, so that a reader
        // who subtracts the printed columns gets the printed gain.
        if (r.KPDt[v] && r.KPDtR[v] && *r.KPDtR[v] != 0) {
            // Efficiencies of 0.42346 and 0.38914 print as 42.35 and 38.91, so the gain is 3.44
            // points and 3.44 / 38.91 = 8.84 %. Subtracting before rounding would give 3.43, which
            // a reader could not get from the printed columns.
            const double t = std::round(10000 * *r.KPDt[v]) / 100, tr = std::round(10000 * *r.KPDtR[v]) / 100;
            row.push_back(fixedText(t - tr, 2, 17, sep));
            row.push_back(fixedText((t - tr) / tr * 100, 2, 17, sep));
        } else {
            // With an efficiency missing, or a zero to divide by, the row still needs its last two
            // cells to match the headers.
            row.insert(row.end(), {"—", "—"});
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> maximaTexts(const StudyRequest& q, const StudyResult& r, const std::string& sep,
                                     Maxima which) {
    // The search covers the variants up to kMaxVariants either way. Without AllVariants a maximum
    // that lies beyond the table's rows is left out, and no lesser one from the table takes its
    // place, so a sentence that is printed holds for the whole search.
    const bool all = which == Maxima::AllVariants;
    const auto maximum = [&](const StudyResult::OptSeries& series) -> std::optional<int> {
        std::optional<int> best;
        for (int v = 1; v <= std::min(q.Nvar, kMaxVariants); ++v)
            if (series[v] && (!best || *series[v] > *series[*best])) best = v;
        return best;
    };
    const ArgumentInfo& arg = argumentInfo(q.Argument);
    const ColumnFormat& f = columnFormat(q.Argument);
    const auto percent = [&](double fraction) { return fixedText(100 * fraction, 2, 17, sep); };
    const auto at = [&](int v) {
        return std::string(arg.name) + " = " + fixedText(r.X[v], f.D, f.P, sep) + " " + fieldInfo(arg.fixed).unit +
               " (вариант " + std::to_string(v) + ").";
    };
    const auto shown = [&](std::optional<int> v) { return v && (all || *v <= kTableVariants); };
    std::vector<std::string> texts;
    if (const std::optional<int> v = maximum(r.KPDt); shown(v))
        texts.push_back("Макс. КПДt выбранной установки = " + percent(*r.KPDt[*v]) + " % при " + at(*v));
    if (const std::optional<int> v = maximum(r.KPDi); shown(v))
        texts.push_back("Макс. КПДi выбранной установки = " + percent(*r.KPDi[*v]) + " % при " + at(*v));
    // The Rankine cycle has no separator nor reheat: only Po, To and Pк
    // change it.
    const bool rankine = comparedWithRankine(q.Scheme);
    // For arguments 4 and up the Rankine efficiency is one number, so variant 1 speaks for the
    // whole run. For arguments 1 to 3 it has a maximum of its own, given only with AllVariants.
    if (rankine && q.Argument > 3 && r.KPDtR[1])
        texts.push_back("КПДt цикла Ренкина от аргумента не зависит: " + percent(*r.KPDtR[1]) + " %.");
    else if (rankine && all)
        if (const std::optional<int> v = maximum(r.KPDtR))
            texts.push_back("Макс. КПДt цикла Ренкина = " + percent(*r.KPDtR[*v]) + " % при " + at(*v));
    return texts;
}

std::vector<std::string> workedSteps(const StudyRequest& q, const StudyResult& res, int v,
                                     const tabl1::StatePointLog& log, const EnergyBalance& b,
                                     const tabl1::CycleResult& r, const std::string& sep, WetnessStep wetness) {
    const auto fixed = [&](double value, int decimals) { return fixedText(value, decimals, 17, sep); };
    std::vector<std::string> steps;
    if (!log.thermal.empty()) {
        // The first thermal state point is read as the fresh steam, so the log has to begin with
        // it. Temperature and entropy are left out of the sentence where the point has none.
        const tabl1::StatePoint& p0 = log.thermal.front();
        std::string fresh = "1) Свежий пар: Po = " + fixed(p0.p, columnFormat(1).D) + " МПа";
        if (p0.t) fresh += ", to = " + fixed(*p0.t, 1) + " °C";
        fresh += ", h0 = " + fixed(p0.h, 1) + " кДж/кг";
        if (p0.s) fresh += ", s0 = " + fixed(*p0.s, 4) + " кДж/(кг·К)";
        steps.push_back(fresh + "; параметры всех точек цикла — в таблице ниже.");
    }
    // The passes and the wetness take a number only when their text is made, so with no ideal pass
    // the real one becomes step 2 and the wetness step 3, without a gap.
    int step = 2;
    const auto pass = [&](const std::optional<PassBalance>& pb, const std::string& what, const std::string& eta,
                          std::optional<double> programValue) {
        if (!pb) return;
        std::vector<std::string> heat, work;
        std::string pumps;
        double heatSum = 0, workSum = 0;
        // Each line as printed, rounded to 0.1 kJ/kg, so that the sums add up
        // on paper.
        for (const BalanceLine& l : pb->lines) {
            // Sections of 512.34 and 701.34 print as 512.3 + 701.3 = 1213.6, whereas the sum of
            // the unrounded values would print as 1213.7. Lines of kinds not tested below take no
            // part in either sum.
            const double value = std::round(10 * l.value) / 10;
            if (l.kind == BalanceKind::Boiler || l.kind == BalanceKind::Reheater) {
                heat.push_back(fixed(value, 1));
                heatSum += value;
            } else if (l.kind == BalanceKind::Section) {
                work.push_back(fixed(value, 1));
                workSum += value;
            } else if (l.kind == BalanceKind::Pumps) {
                pumps = fixed(value, 1);
                workSum -= value;
            }
        }
        const auto join = [](const std::vector<std::string>& parts) {
            std::string out;
            for (const std::string& part : parts) out += (out.empty() ? "" : " + ") + part;
            return out;
        };
        // A single heat term is not written twice: the terms and their equals sign appear only
        // from two terms on. With heat 2800.0, cylinder work 1213.6 and pumps 13.6 the line ends
        // in l = 1200.0 and 1200.0 / 2800.0 = 0.4286. That quotient comes from rounded sums and is
        // a fraction, so the program's own value, added after it in percent, can differ in the
        // last digits.
        std::string t = std::to_string(step++) + ") " + what +
                        " (на 1 кг пара на входе в ЦВД, по параметрам точек): подведённая теплота q = " +
                        (heat.size() > 1 ? join(heat) + " = " : "") + fixed(heatSum, 1) +
                        " кДж/кг; работа цилиндров " + join(work);
        if (!pumps.empty()) t += " за вычетом работы насосов " + pumps;
        t += ": полезная работа l = " + fixed(workSum, 1) + " кДж/кг; " + eta + " = l / q = " + fixed(workSum, 1) +
             " / " + fixed(heatSum, 1) + " = " + fixed(workSum / heatSum, 4) + ".";
        if (programValue) t += " Программа даёт " + eta + " = " + fixed(100 * *programValue, 2) + " %.";
        steps.push_back(t);
    };
    pass(b.thermal, "Идеальный цикл", "КПДt", r.KPDt);
    pass(b.internal, "Действительный цикл", "КПДi", r.KPDi);
    if (wetness == WetnessStep::Left) return steps;
    // reportOutputColumns also returns the two efficiency columns, which the test against
    // kKPDiColumn drops. A cylinder whose value is missing is skipped, and if none is left the
    // step is not written.
    std::string wet;
    for (int c : reportOutputColumns(q.Scheme))
        if (c > kKPDiColumn && columnValue(res, c, v))
            wet += (wet.empty() ? "" : "; ") + std::string(columnFormat(c).header) + " = " + cellText(res, c, v, sep);
    if (!wet.empty())
        steps.push_back(std::to_string(step++) +
                        ") Влажность на выходе цилиндров по формуле y = 1 − (h2 − h′)/(h″ − h′): " + wet + ".");
    return steps;
}

std::vector<BalanceTableRow> balanceTableRows(const EnergyBalance& b, const tabl1::CycleResult& r,
                                              const std::string& sep) {
    using Rows = std::vector<BalanceRow>;
    const Rows ideal = b.thermal ? balanceRows(*b.thermal, r.KPDt.value_or(0), "КПДt") : Rows{};
    const Rows real = b.internal ? balanceRows(*b.internal, r.KPDi.value_or(0), "КПДi") : Rows{};
    // The ideal pass names the rows, or the real one if the ideal is absent, and both value
    // columns are read at the same index. This relies on balanceRows giving both passes the same
    // rows in the same order; a row inserted for one pass alone would set the other's values
    // beside the wrong labels.
    const Rows& labels = ideal.empty() ? real : ideal;
    std::vector<BalanceTableRow> rows;
    // A heading (the flows inside the cycle) has no values; it stands out as
    // the totals do.
    const auto value = [&](const Rows& pass, std::size_t k) {
        if (labels[k].kind == BalanceRow::Kind::Heading) return std::string();
        return k < pass.size() ? fixedText(pass[k].perFreshSteam, 1, 17, sep) : std::string("—");
    };
    // Check rows stay out of the table, and firstLawText compares the efficiencies in words. The
    // last member marks the rows that stand out, that is, those that are not a plain Line.
    for (std::size_t k = 0; k < labels.size(); ++k)
        if (labels[k].kind != BalanceRow::Kind::Check)
            rows.push_back({labels[k].label, value(ideal, k), value(real, k), labels[k].kind != BalanceRow::Kind::Line});
    return rows;
}

// Sets the variant's efficiency beside work over heat from the balance, a second route to the same
// figure. A pass joins in only when it has both, and with no such pass the text is empty, so the
// opening words do not appear without numbers.
std::string firstLawText(const EnergyBalance& b, const tabl1::CycleResult& r, const std::string& sep) {
    std::string checks;
    const auto check = [&](const std::optional<PassBalance>& pb, std::optional<double> eta, const char* name) {
        if (!pb || !eta) return;
        checks += (checks.empty() ? "" : ", ") + std::string(name) + " = " + fixedText(100 * *eta, 2, 17, sep) +
                  " % (по балансу " + fixedText(100 * pb->efficiency(), 2, 17, sep) + " %)";
    };
    check(b.thermal, r.KPDt, "КПДt");
    check(b.internal, r.KPDi, "КПДi");
    if (checks.empty()) return checks;
    return "Проверка по первому закону термодинамики: отношение полезной работы к подведённой теплоте совпадает с "
           "КПД варианта: " +
           checks + ".";
}

std::vector<BalanceTableRow> exergyTableRows(const ExergyAnalysis& exergy, std::optional<double> KPDt,
                                             std::optional<double> KPDi, const std::string& sep) {
    using Rows = std::vector<BalanceRow>;
    // The 0 reaches no reader: exergyRows puts this argument only into a Check row, and the loop
    // below drops those. KPDt and KPDi come from the parameters and go into the last row of the
    // table.
    const Rows ideal = exergy.thermal ? exergyRows(*exergy.thermal, 0, "КПДt") : Rows{};
    const Rows real = exergy.internal ? exergyRows(*exergy.internal, 0, "КПДi") : Rows{};
    const Rows& labels = ideal.empty() ? real : ideal;
    // Looks a value up by its label, not by its index as balanceTableRows does, so the two passes
    // need not have a process at the same place. A process that the pass lacks gets a dash, and so
    // does an absent pass.
    const auto valueOf = [&](const Rows& pass, const std::string& label) {
        for (const BalanceRow& r : pass)
            if (r.label == label) return fixedText(r.perFreshSteam, 1, 17, sep);
        return std::string("—");
    };
    // Finds the last Total, which is the closure because exergyRows writes it after the other
    // totals. The table leaves it out and exergyClosureText tells it instead. A Total added after
    // the closure there would make this drop the wrong row. With no rows, closureRow stays one
    // past the end and matches nothing.
    std::size_t closureRow = labels.size();
    for (std::size_t k = 0; k < labels.size(); ++k)
        if (labels[k].kind == BalanceRow::Kind::Total) closureRow = k;
    std::vector<BalanceTableRow> rows;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const BalanceRow& r = labels[k];
        if (r.kind == BalanceRow::Kind::Check || k == closureRow) continue;
        rows.push_back({r.label, valueOf(ideal, r.label), valueOf(real, r.label), r.kind == BalanceRow::Kind::Total});
    }
    const auto percent = [&](std::optional<double> eta) {
        return eta ? fixedText(100 * *eta, 2, 17, sep) : std::string("—");
    };
    const auto efficiency = [](const std::optional<PassExergy>& pass) {
        return pass ? std::optional<double>(pass->efficiency()) : std::nullopt;
    };
    rows.push_back({"Эксергетический КПД ηex, %", percent(efficiency(exergy.thermal)),
                    percent(efficiency(exergy.internal)), true});
    rows.push_back({"КПДt идеального, КПДi действительного цикла, %", percent(KPDt), percent(KPDi), false});
    return rows;
}

std::string shortestText(double value, const std::string& sep) {
    // The fewest decimals that read back as the value (for the few values
    // of ordinary size the report writes so).
    char buf[64];
    char* end = buf;
    // For 0.05 the texts tried are "0", "0.1" and "0.05"; the third reads back equal and ends the
    // loop. The comparison has to be exact, since the question is whether the printed digits name
    // the same double.
    for (int decimals = 0; decimals <= 17; ++decimals) {
        end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals).ptr;
        double back = 0;
        std::from_chars(buf, end, back);
        if (back == value) break;
    }
    std::string text(buf, end);
    // The separator goes in only after the loop, because std::from_chars accepts just a point,
    // whatever the locale.
    if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, sep);
    return text;
}

std::string exergyRefusedText(int v, const std::string& message) {
    return filled(reportText::kExergyRefused, {std::to_string(v), message});
}

std::string exergyClosureText(const ExergyAnalysis& exergy, const std::string& sep) {
    double closure = 0;
    // The larger imbalance of the two passes counts, taken without its sign, so that one sentence
    // covers both. Below 0.0005 three decimals would print 0.000, so words are used instead;
    // 0.0007 prints as 0.001.
    for (const auto* pass : {&exergy.thermal, &exergy.internal})
        if (*pass) closure = std::max(closure, std::abs((*pass)->closure()));
    return filled(reportText::kExergyClosure, {closure < 0.0005 ? std::string(reportText::kClosureTiny)
                                                                 : fixedText(closure, 3, 17, sep) + " кДж/кг"});
}

// Gathers sentences on the best variant, its gain, the wettest exit, the exergy and the stopped
// variants, in that order, each left out when there is nothing to say. The stopped map is handed
// in because finding it means running variants again.
std::vector<std::string> studyPrompts(const StudyRequest& q, const StudyResult& r,
                                      const std::map<int, std::vector<std::string>>& stopped,
                                      const std::string& exergyPrompt, const std::string& sep) {
    const auto percent = [&](double fraction) { return fixedText(100 * fraction, 2, 17, sep); };
    const ArgumentInfo& arg = argumentInfo(q.Argument);
    std::vector<std::string> prompts;
    if (const std::optional<int> best = bestVariant(q, r)) {
        // A maximum at either end of the range may continue beyond it, so the wording there
        // differs from that for one inside. With Nvar = 1 the only variant counts as an edge.
        const bool edge = *best == 1 || *best == q.Nvar;
        const ColumnFormat& f = columnFormat(q.Argument);
        prompts.push_back(filled(reportText::kBestPrompt,
                                 {percent(*r.KPDt[*best]), arg.name, fixedText(r.X[*best], f.D, f.P, sep),
                                  fieldInfo(arg.fixed).unit, std::to_string(*best),
                                  edge ? reportText::kBestAtEdge : reportText::kBestInside}));
        // The gain of the values as the tables show them.
        if (comparedWithRankine(q.Scheme) && r.KPDtR[*best] && *r.KPDtR[*best] != 0) {
            // This rounding has to stay the same as in gainRows, or the prompt would name a
            // different gain from the table's.
            const double t = std::round(10000 * *r.KPDt[*best]) / 100, tr = std::round(10000 * *r.KPDtR[*best]) / 100;
            prompts.push_back(
                filled(reportText::kGainPrompt, {fixedText(t - tr, 2, 17, sep), fixedText((t - tr) / tr * 100, 2, 17, sep)}));
        }
    }
    // The wettest exit: what limits the argument from the other side.
    std::optional<double> wettest;
    // Column 0 stands for nothing found, since the wetness columns are numbered above kKPDiColumn.
    // The first value met is taken and later ones only if larger, so on a tie the first column
    // and, within it, the lowest variant stay.
    int wetColumn = 0, wetVariant = 0;
    for (int c : reportOutputColumns(q.Scheme))
        if (c > kKPDiColumn)  // the exit wetness columns
            for (int v = 1; v <= std::min(q.Nvar, kTableVariants); ++v)
                if (const std::optional<double> y = columnValue(r, c, v); y && (!wettest || *y > *wettest))
                    wettest = y, wetColumn = c, wetVariant = v;
    if (wetColumn)
        prompts.push_back(filled(reportText::kWetnessPrompt, {columnFormat(wetColumn).header,
                                                              cellText(r, wetColumn, wetVariant, sep),
                                                              std::to_string(wetVariant)}));
    if (!exergyPrompt.empty()) prompts.push_back(exergyPrompt);
    if (!stopped.empty()) {
        std::vector<int> variants;
        for (const auto& entry : stopped) variants.push_back(entry.first);
        prompts.push_back(variantList(variants) + reportText::kStoppedPrompt);
    }
    return prompts;
}

// A vector of pairs keeps the entries in this order; a std::map would sort them by key.
std::vector<std::pair<std::string, std::string>> institutionDefaults() {
    return {{"ministry", "Министерство науки и высшего образования Российской Федерации"},
            {"university", "Технический университет"},
            {"department", "Кафедра тепловых электрических станций"},
            {"course", "Тепловые электрические станции"},
            {"work_number", "1"},
            {"work_title", "Исследование экономичности циклов ПТУ"},
            {"teacher", ""},
            {"city", ""}};
}

// The pieces join into one paragraph, so each but the last has to end with its own blank.
std::string aimText() {
    return "Цель работы — исследовать, как термический и внутренний КПД паротурбинной установки (ПТУ) и "
        "влажность пара в конце расширения в цилиндрах турбины зависят от начальных и конечных параметров "
        "пара, от разделительного давления, от промежуточного перегрева и внешней сепарации влаги; сравнить "
        "исследуемые схемы с циклом Ренкина при тех же параметрах пара и найти значения параметров, при "
        "которых КПД наибольший. Свойства воды и водяного пара рассчитываются по международной "
        "формуляции IAPWS-IF97.";
}

std::vector<std::pair<std::string, std::string>> schemeSymbols(int scheme) {
    struct Symbol {
        const char* symbol;
        const char* meaning;
        std::initializer_list<int> schemes;
    };
    // The rows are filtered in order, so their order here is the order in the report. A symbol may
    // stand in several rows with different meanings, as "ПП" does for schemes 2 and for 6 and 8;
    // the scheme lists of such rows must not overlap, or one scheme would explain the symbol
    // twice. Scheme 7, for instance, gets the row of "ПП1, ПП2" heated by steam, "С" and "ДН1,
    // ДН2".
    static const Symbol all[] = {
        {"ПГ", "парогенератор (котёл)", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"Т", "турбина", {1}},
        {"ЦВД", "цилиндр высокого давления", {2, 3, 4, 5, 6, 7, 8, 9}},
        {"ЦСД", "цилиндр среднего давления", {3, 5, 9}},
        {"ЦНД", "цилиндр низкого давления", {2, 3, 4, 5, 6, 7, 8, 9}},
        {"Г", "электрический генератор", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"К", "конденсатор", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"ПН", "питательный насос", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"ПП", "газовый промежуточный пароперегреватель в парогенераторе", {2}},
        {"ПП1, ПП2", "первый и второй газовые промежуточные пароперегреватели", {3}},
        {"ПП", "паровой промежуточный пароперегреватель, греющий пар — свежий", {6, 8}},
        {"ПП1, ПП2", "ступени парового промперегревателя: ПП1 греется паром отбора ЦВД, ПП2 — свежим паром", {7, 9}},
        {"С", "внешний сепаратор влаги", {4, 6, 7}},
        {"С1, С2", "сепараторы за ЦВД и за ЦСД", {5, 9}},
        {"ДН", "дренажный насос отсепарированной воды", {4, 6}},
        {"ДН1, ДН2", "дренажные насосы", {5, 7}},
        {"ДН1, ДН2, ДН3", "дренажные насосы сепараторов и конденсата греющего пара", {9}},
        {"Po, to", "давление и температура свежего пара", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"Pк", "давление в конденсаторе", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"Pр", "разделительное давление за ЦВД", {2, 3, 4, 5, 6, 7, 8, 9}},
        {"Pр2", "второе разделительное давление, за ЦСД", {3, 5, 9}},
        {"Tпп", "температура пара после (первого) промперегрева", {2, 3}},
        {"tпп", "температура пара после промперегрева", {6, 8}},
        {"Tпп2", "температура пара после второго промперегрева", {3}},
        {"Pq", "давление греющего пара первой ступени ПП (отбор ЦВД)", {7, 9}},
    };
    std::vector<std::pair<std::string, std::string>> out;
    for (const Symbol& s : all)
        if (std::find(s.schemes.begin(), s.schemes.end(), scheme) != s.schemes.end())
            out.emplace_back(s.symbol, s.meaning);
    return out;
}

// Collects the formulas for all the schemes of a report at once, each given once however many
// schemes need it. Five items come first and the Rankine gain last for any schemes; between them
// stand those that has() lets through. Schemes 4 and 8 together give 5 + 2 + 1 + 1 = 9 items. The
// number lists have to agree with the separators and reheaters in schemeSymbols.
std::vector<MethodItem> methodItems(const std::vector<int>& schemes) {
    const auto has = [&](std::initializer_list<int> any) {
        return std::any_of(any.begin(), any.end(),
                           [&](int s) { return std::find(schemes.begin(), schemes.end(), s) != schemes.end(); });
    };
    std::vector<MethodItem> m;
    // The factor 1000 turns MPa·m³/kg into kJ/kg: a rise of 10 MPa at 0.001 m³/kg takes 10 kJ/kg.
    m.push_back({("Работа питательного насоса (давления в МПа, удельный объём в м³/кг, работа в кДж/кг) "
                                "и энтальпия питательной воды:"),
                 ("<i>W</i><sub>н</sub> = (<i>P</i><sub>0</sub> − <i>P</i><sub>к</sub>) · "
                                "<i>v</i>′(<i>P</i><sub>к</sub>) · 1000,&nbsp;&nbsp;&nbsp; <i>h</i><sub>пв</sub> = "
                                "<i>h</i>′(<i>P</i><sub>к</sub>) + <i>W</i><sub>н</sub>.")});
    m.push_back({("Термический КПД цикла Ренкина (<i>h</i><sub>0</sub> — энтальпия свежего пара; для "
                                "сухого насыщенного пара <i>h</i><sub>0</sub> = <i>h</i>″(<i>P</i><sub>0</sub>) и "
                                "<i>t</i><sub>0</sub> = <i>t</i><sub>s</sub>(<i>P</i><sub>0</sub>); "
                                "<i>h</i><sub>2s</sub> — энтальпия в конце изоэнтропного расширения):"),
                 ("η<sub>t</sub> = (<i>h</i><sub>0</sub> − <i>h</i><sub>2s</sub> − <i>W</i><sub>н</sub>) / "
                                "(<i>h</i><sub>0</sub> − <i>h</i><sub>пв</sub>).")});
    // The first form of η is for steam already wet at the inlet. With ηoi = 0.85, k = 1.2, y1 =
    // 0.04 and ya = 0.06 it gives 0.85 · (1 − 0.06) = 0.799.
    m.push_back({("Действительное расширение в цилиндре с КПД отсека η; во влажном паре η уменьшается "
                                "пропорционально средней влажности (<i>y</i><sub>1</sub> и <i>y</i><sub>a</sub> — на "
                                "входе и на выходе), при входе в перегретом паре — на долю <i>r</i> теплоперепада во "
                                "влажной области; <i>k</i> = 1,2 — коэффициент потери от влажности (0, если она не "
                                "учитывается):"),
                 ("<i>h</i><sub>2</sub> = <i>h</i><sub>0</sub> − (<i>h</i><sub>0</sub> − <i>h</i><sub>2s</sub>) · η,"
                                "&nbsp;&nbsp;&nbsp; η = η<sub>oi</sub> · (1 − <i>k</i> · (<i>y</i><sub>1</sub> + "
                                "<i>y</i><sub>a</sub>) / 2)&nbsp; или&nbsp; η = η<sub>oi</sub> − <i>k</i> · <i>r</i> · "
                                "<i>y</i><sub>2s</sub> / 2.")});
    m.push_back({("Внутренний КПД установки (η<sub>н</sub> — КПД насоса):"),
                 ("η<sub>i</sub> = (<i>h</i><sub>0</sub> − <i>h</i><sub>2</sub> − <i>W</i><sub>н</sub>/η<sub>н</sub>) / "
                                "(<i>h</i><sub>0</sub> − <i>h</i>′(<i>P</i><sub>к</sub>) − <i>W</i><sub>н</sub>/η<sub>н</sub>).")});
    // With h′ = 140, h″ = 2560 and h2 = 2318 the result is 1 − 2178 / 2420 = 0.1. An h2 above h″
    // makes the quotient exceed 1, hence the negative value for superheated steam.
    m.push_back({("Влажность в конце расширения цилиндра с выходным давлением <i>P</i> (столбцы "
                                "«Yк.вд», «Yк.сд», «Yк.нд»; отрицательное значение — пар перегрет):"),
                 ("<i>y</i> = 1 − (<i>h</i><sub>2</sub> − <i>h</i>′(<i>P</i>)) / "
                                "(<i>h</i>″(<i>P</i>) − <i>h</i>′(<i>P</i>)).")});
    if (has({2, 3}))
        m.push_back({("Газовый промперегрев при <i>P</i><sub>р</sub> до <i>t</i><sub>пп</sub>, "
                                    "<i>h</i><sub>пп</sub> = <i>h</i>(<i>P</i><sub>р</sub>, <i>t</i><sub>пп</sub>); при "
                                    "двух промперегревах добавляются работа ЦСД и теплота второго промперегрева:"),
                     ("η<sub>t</sub> = [(<i>h</i><sub>0</sub> − <i>h</i><sub>2s</sub><sup>ВД</sup>) + "
                                    "(<i>h</i><sub>пп</sub> − <i>h</i><sub>2s</sub><sup>НД</sup>) − <i>W</i><sub>н</sub>] / "
                                    "[(<i>h</i><sub>0</sub> − <i>h</i><sub>пв</sub>) + (<i>h</i><sub>пп</sub> − "
                                    "<i>h</i><sub>2s</sub><sup>ВД</sup>)].")});
    if (has({4, 5, 6, 7, 9})) {
        // The same quantity as the exit wetness above, written as one fraction: −242 / −2420 = 0.1
        // for the same enthalpies. Both differences are negative for wet steam, so y is positive.
        m.push_back({("Внешняя сепарация при давлении <i>P</i><sub>с</sub>: влага, отделённая на 1 кг "
                                    "свежего пара; в ЦНД расширяется 1 − <i>y</i> кг сухого насыщенного пара. Если "
                                    "пар перед сепаратором перегрет (<i>y</i> &lt; 0), вариант не рассчитывается:"),
                     ("<i>y</i> = (<i>h</i><sub>2</sub><sup>ВД</sup> − <i>h</i>″(<i>P</i><sub>с</sub>)) / "
                                    "(<i>h</i>′(<i>P</i><sub>с</sub>) − <i>h</i>″(<i>P</i><sub>с</sub>)).")});
        // The HP work and the heat are per full kilogram of fresh steam, while the LP work counts
        // only for the 1 − y that leaves the separator as steam, 0.9 kg for y = 0.1.
        m.push_back({("Термический КПД схемы с сепаратором (<i>h</i><sub>пв</sub> и <i>W</i><sub>р</sub> — "
                                    "средневзвешенные по расходам энтальпия питательной воды и работа насосов):"),
                     ("η<sub>t</sub> = [(<i>h</i><sub>0</sub> − <i>h</i><sub>2s</sub><sup>ВД</sup>) + "
                                    "(<i>h</i>″(<i>P</i><sub>р</sub>) − <i>h</i><sub>2s</sub><sup>НД</sup>)(1 − <i>y</i>) − "
                                    "<i>W</i><sub>р</sub>] / (<i>h</i><sub>0</sub> − <i>h</i><sub>пв</sub>).")});
    }
    // A rise of 170 kJ/kg at G = 0.8, with 1360 kJ/kg given up by the heating steam, makes α =
    // 0.1, and the boiler's heat is multiplied by 1.1.
    if (has({6, 7, 8, 9}))
        m.push_back({("Паровой промперегрев: пар нагревается на Δ<i>t</i><sub>спп</sub> ниже температуры "
                                    "насыщения греющего пара (свежего, а в ступени, греемой отбором ЦВД, — при "
                                    "<i>P</i><sub>q</sub>); расход греющего пара α на 1 кг пара ЦВД (<i>G</i> — расход "
                                    "нагреваемого пара), и подведённая в парогенераторе теплота умножается на 1 + α:"),
                     ("<i>t</i><sub>пп</sub> = <i>t</i><sub>s</sub>(<i>P</i><sub>0</sub>) − "
                                    "Δ<i>t</i><sub>спп</sub>,&nbsp;&nbsp;&nbsp; α = (<i>h</i><sub>пп</sub> − "
                                    "<i>h</i><sub>вх</sub>) · <i>G</i> / (<i>h</i><sub>0</sub> − "
                                    "<i>h</i>′(<i>P</i><sub>0</sub>)).")});
    // Points and percent are different figures: the first is a plain difference of efficiencies,
    // the second sets it against the Rankine efficiency, as the last two cells of gainRows do.
    m.push_back({("Выигрыш по сравнению с циклом Ренкина с тем же свежим паром и тем же давлением в "
                                "конденсаторе — в процентных пунктах и в процентах КПД цикла Ренкина:"),
                 ("Δη<sub>t</sub> = η<sub>t</sub> − η<sub>t</sub><sup>Р</sup>,&nbsp;&nbsp;&nbsp; "
                                "δη<sub>t</sub> = Δη<sub>t</sub> / η<sub>t</sub><sup>Р</sup> · 100 %.")});
    return m;
}

// Takes no request, so the questions suit a report on any set of schemes; studyPrompts adds those
// that depend on one study's numbers.
std::vector<std::string> generalPrompts() {
    return {
        ("Как и почему меняется термический КПД при изменении аргумента каждого исследования?"),
        ("Чем отличается ход внутреннего КПД от хода термического и какую роль играет влажность?"),
        ("Какая из исследованных схем экономичнее и какой ценой (число цилиндров, сепараторов, "
                       "промперегревателей)?"),
    };
}

}  // namespace study
