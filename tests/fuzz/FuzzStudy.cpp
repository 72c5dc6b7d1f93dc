// Arbitrary field texts, selections and switches through the number reader
// and a whole study run: a refusal, a conversion error or the unit's own
// error, never a crash, and never a nan or inf in what the window would show.
#include "properties/Errors.h"
#include "study/Study.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

void mustBeFinite(double x, const char* what) {
    if (!std::isfinite(x)) {
        std::fprintf(stderr, "%s is not finite: %g\n", what, x);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string separator = in.ConsumeBool() ? "," : ".";

    // The reader alone.
    const std::string text = in.ConsumeRandomLengthString(40);
    try {
        mustBeFinite(study::readReal(text, separator), "readReal");
    } catch (const study::ConversionError&) {
    }
    try {
        (void)study::readInteger(text);
    } catch (const study::ConversionError&) {
    }

    // A study with some fields replaced by arbitrary texts.
    study::StudyInput input;
    input.selection.Scheme = in.ConsumeIntegralInRange(1, 9);
    input.selection.Argument = in.ConsumeIntegralInRange(1, 8);
    input.selection.FreshSteam = in.ConsumeBool() ? 1.0 : 2.0;
    input.selection.PumpWork = in.ConsumeBool() ? 1.0 : 0.0;
    input.selection.WetnessCoef = in.ConsumeBool() ? 1.2 : 0.0;
    const auto& fields = study::fieldOrder();
    const int changes = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < changes && in.remaining_bytes() > 0; ++i) {
        const study::Field field = fields[in.ConsumeIntegralInRange<std::size_t>(0, fields.size() - 1)];
        input.fields[field] = in.ConsumeRandomLengthString(24);
    }

    study::StudyResult result;
    try {
        const study::StudyOutcome outcome = study::runStudy(input, separator, result);
        if (outcome.rejection) return 0;
        const int nvar = outcome.request.Nvar;
        for (int v = 1; v <= nvar; ++v)
            for (int column = 1; column <= study::kResultColumns; ++column)
                if (const auto value = study::columnValue(result, column, v)) mustBeFinite(*value, "a cell");
    } catch (const study::ConversionError&) {
    } catch (const mirtel::PropertyError&) {
    } catch (const mirtel::ArithmeticError&) {
    }
    return 0;
}
