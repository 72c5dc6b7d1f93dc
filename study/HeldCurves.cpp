/*
 * Turns a finished run into a curve that stands on its own, decides whether it may join those
 * already held, and words its legend. heldCurve copies the settings, the used inputs and the
 * computed points out of the request and result, so later runs cannot alter a held curve.
 * HeldCurves::hold then admits it by argument and by room. The first curve held is the reference:
 * it fixes the shared argument, and legend compares the others with it.
 */
#include "HeldCurves.h"

#include <algorithm>
#include <charconv>

namespace study {

namespace {

// A field a held curve tells, with its value in a request; its caption and
// unit come from the field catalogue.
struct FieldShown {
    Field field;
    // A pointer to member, so that one loop can read the matching value from whichever request it
    // is given.
    double StudyRequest::*value;
};

// The window's order: the parameter rows, then the efficiencies and losses.
const FieldShown kFields[] = {
    {Field::P0, &StudyRequest::P0},         {Field::T0, &StudyRequest::T0},
    {Field::Pk, &StudyRequest::Pk},         {Field::Prasd, &StudyRequest::Prasd},
    {Field::Prasd2, &StudyRequest::Prasd2}, {Field::Tpp, &StudyRequest::Tpp},
    {Field::Tpp2, &StudyRequest::Tpp2},     {Field::Pq, &StudyRequest::Pq},
    {Field::KPDoiW, &StudyRequest::KPDoiW}, {Field::KPDoiS, &StudyRequest::KPDoiS},
    {Field::KPDoiN, &StudyRequest::KPDoiN}, {Field::dPspp, &StudyRequest::dPspp},
    {Field::dPspp2, &StudyRequest::dPspp2}, {Field::dTspp, &StudyRequest::dTspp},
    {Field::dTspp2, &StudyRequest::dTspp2}, {Field::KPDnas, &StudyRequest::KPDnas},
};

// Null for range fields and Nvar, which have no row here; the callers turn that into an empty
// text.
const FieldShown* shownField(Field f) {
    for (const FieldShown& s : kFields)
        if (s.field == f) return &s;
    return nullptr;
}

// The shortest text that reads back as the value, with the locale's separator.
std::string valueText(double v, const std::string& sep) {
    // The shortest form of a double takes at most 24 characters, so the conversion fits and its
    // error code needs no check.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    std::string text(buf, end);
    // to_chars writes a full stop whatever the locale: 0.85 becomes "0,85" with a comma as
    // separator, and 500 has nothing to replace.
    if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, sep);
    return text;
}

std::string withUnit(const FieldShown& f, double v, const std::string& sep) {
    std::string text = fieldCaption(f.field) + " = " + valueText(v, sep);
    const char* unit = fieldInfo(f.field).unit;
    // Efficiencies have an empty unit, and skipping it avoids a trailing blank.
    if (*unit) text += std::string(" ") + unit;
    return text;
}

}  // namespace

std::string heldFieldLabel(Field field) {
    const FieldShown* f = shownField(field);
    return f ? fieldCaption(f->field) : std::string();
}

std::string inputText(const HeldInput& input, const std::string& sep) {
    const FieldShown* f = shownField(input.field);
    return f ? withUnit(*f, input.value, sep) : std::string();
}

HeldCurve heldCurve(const StudyRequest& q, const StudyResult& r, const std::vector<Field>& used) {
    HeldCurve c;
    c.scheme = q.Scheme;
    c.argument = q.Argument;
    c.FreshSteam = q.FreshSteam;
    c.PumpWork = q.PumpWork;
    c.WetnessCoef = q.WetnessCoef;
    // The axis field varies along the curve, so its fixed value in the request says nothing about
    // this run.
    const Field axis = argumentInfo(q.Argument).fixed;
    for (const FieldShown& f : kFields)
        if (f.field != axis && std::find(used.begin(), used.end(), f.field) != used.end())
            c.inputs.push_back({f.field, q.*f.value});
    // Variants count from 1. One without an efficiency is skipped, so the curve may have fewer
    // points than Nvar, or none.
    for (int v = 1; v <= std::min(q.Nvar, kMaxVariants); ++v)
        if (r.KPDt[v]) c.points.emplace_back(r.X[v], *r.KPDt[v]);
    return c;
}

HeldCurves::Hold HeldCurves::hold(HeldCurve curve, int chosenArgument) {
    // The argument is tested before the room, so a curve with another argument gets OtherArgument
    // even when eight are held. With none held, removedBy is false and only the window's choice
    // counts.
    if (curve.argument != chosenArgument || removedBy(curve.argument)) return Hold::OtherArgument;
    if (static_cast<int>(curves_.size()) >= kMaxCurves) return Hold::Full;
    curves_.push_back(std::move(curve));
    return Hold::Held;
}

std::optional<int> HeldCurves::argument() const {
    if (curves_.empty()) return std::nullopt;
    return curves_.front().argument;
}

std::string HeldCurves::legend(std::size_t k, const std::string& sep) const {
    // at() throws for an index past the end, which also covers the empty list before front() is
    // reached.
    const HeldCurve& c = curves_.at(k);
    const HeldCurve& first = curves_.front();
    std::vector<std::string> differences;
    if (c.FreshSteam != first.FreshSteam)
        differences.push_back(c.FreshSteam > 1 ? "перегретый пар" : "сухой насыщенный пар");
    if (c.PumpWork != first.PumpWork)
        differences.push_back(c.PumpWork != 0 ? "с работой насосов" : "без работы насосов");
    if (c.WetnessCoef != first.WetnessCoef)
        differences.push_back(c.WetnessCoef != 0 ? "с учетом влажности" : "без учета влажности");
    for (const HeldInput& in : c.inputs) {
        const auto same = std::find_if(first.inputs.begin(), first.inputs.end(),
                                       [&](const HeldInput& f) { return f.field == in.field; });
        // An input the first run's scheme did not use is told by the scheme's number.
        if (same != first.inputs.end() && same->value != in.value)
            differences.push_back(inputText(in, sep));
    }
    std::string text = "Схема " + std::to_string(c.scheme);
    // Only the first two differences are told, so the order in which they were collected decides
    // which ones appear. The first curve differs in nothing and reads just "Схема 4".
    for (std::size_t d = 0; d < differences.size() && d < 2; ++d) text += ", " + differences[d];
    return text;
}

}  // namespace study
