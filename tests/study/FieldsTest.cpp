// The field catalogue: one identity per field, from the window's control to
// the console's option and the run's texts.
#include "study/Fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using study::Field;

TEST(FieldTexts, MisspeltNameFailsWhereItIsWritten) {
    study::FieldTexts texts;
    EXPECT_THROW(texts["P0Max"], std::invalid_argument);  // the field is P0max
    EXPECT_THROW((study::FieldTexts{{"Nvr", "5"}}), std::invalid_argument);
    texts["PrasdMin"] = "1,5";
    EXPECT_EQ(texts.text(Field::PrasdMin), "1,5");
    EXPECT_EQ(texts.text(Field::PrasdMax), "");  // absent reads as empty
}

TEST(FieldCatalogue, EveryNameLeadsBackToItsField) {
    for (int i = 0; i < study::kAllFields; ++i) {
        const auto f = static_cast<Field>(i);
        const std::string name(study::shortName(f));
        EXPECT_EQ(study::fieldName(f), "LbEd_" + name);
        EXPECT_EQ(study::fieldByName(study::fieldName(f)), f) << name;
        EXPECT_EQ(study::fieldByShortName(name), f) << name;
    }
    EXPECT_EQ(study::fieldByShortName("LbEd_P0"), std::nullopt);
    EXPECT_EQ(study::fieldByName("P0"), std::nullopt);
}

// Messages and legends name a field by its label without what follows it.
TEST(FieldCatalogue, CaptionIsTheLabelWithoutItsTail) {
    EXPECT_EQ(study::fieldCaption(Field::KPDoiW), "КПДoi(вд)");  // label "КПДoi(вд)= "
    EXPECT_EQ(study::fieldCaption(Field::Pq), "Pq");             // label "Pq "
    EXPECT_EQ(study::fieldCaption(Field::Prasd2), "Pр2");
    EXPECT_STREQ(study::fieldInfo(Field::dTspp).unit, "К");
    EXPECT_STREQ(study::fieldInfo(Field::TppMax).unit, "°C");
}

TEST(FieldCatalogue, ParameterOrderHoldsEveryFieldOnceWithADefault) {
    const auto& order = study::fieldOrder();
    EXPECT_EQ(std::set<Field>(order.begin(), order.end()).size(), std::size_t(study::kAllFields));
    EXPECT_EQ(order.size(), std::size_t(study::kAllFields));
    EXPECT_EQ(order.front(), Field::P0);
    EXPECT_EQ(order[1], Field::P0min);
    EXPECT_EQ(order[2], Field::P0max);
    EXPECT_EQ(order.back(), Field::Nvar);
    const study::FieldTexts defaults = study::defaultFieldTexts();
    for (Field f : order) EXPECT_FALSE(defaults.text(f).empty()) << study::shortName(f);
}

}  // namespace
