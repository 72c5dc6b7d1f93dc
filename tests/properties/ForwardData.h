// The IF97 coefficient tables and verification values kept beside the tests,
// read for the forward functions.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace forward_data {

inline std::filesystem::path dir() { return std::filesystem::path(__FILE__).parent_path() / "data"; }

// Fields of every row after the header; a trailing empty field is kept.
inline std::vector<std::vector<std::string>> csv(const std::string& name) {
    std::ifstream in(dir() / name);
    EXPECT_TRUE(in.good()) << "cannot open " << (dir() / name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = line.find(',', start);
            fields.push_back(line.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

inline double number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// A coefficient row as printed; I is 0 where the table has no I column.
struct Coefficient {
    int I;
    int J;
    double n;
};

// Rows of a table with columns i, I, J, n.
inline std::vector<Coefficient> table_IJn(const std::string& name) {
    std::vector<Coefficient> rows;
    for (const auto& f : csv(name)) rows.push_back({std::atoi(f.at(1).c_str()), std::atoi(f.at(2).c_str()), number(f.at(3))});
    return rows;
}

// Rows of the region-2 ideal-gas table, columns i, J0, n0.
inline std::vector<Coefficient> table_J0n0(const std::string& name) {
    std::vector<Coefficient> rows;
    for (const auto& f : csv(name)) rows.push_back({0, std::atoi(f.at(1).c_str()), number(f.at(2))});
    return rows;
}

// One part ("ideal" or "residual") of region5_1997.csv.
inline std::vector<Coefficient> region5(const std::string& part) {
    std::vector<Coefficient> rows;
    for (const auto& f : csv("region5_1997.csv"))
        if (f.at(0) == part) rows.push_back({std::atoi(f.at(2).c_str()), std::atoi(f.at(3).c_str()), number(f.at(4))});
    return rows;
}

// One published verification value.
struct Published {
    std::map<std::string, double> in;  // inputs by name, in the file's units
    std::string inputs;                // as written, for failure messages
    std::string quantity;
    double value;
    double half_unit;  // half a unit of the last printed digit
};

inline std::vector<Published> published(const std::string& equation) {
    std::vector<Published> out;
    for (const auto& f : csv("verification.csv")) {
        if (f.at(1) != equation) continue;
        Published v;
        v.inputs = f.at(2);
        std::stringstream items(f.at(2));
        std::string item;
        while (std::getline(items, item, ';')) {
            const auto eq = item.find('=');
            std::string name = item.substr(0, eq);
            name.erase(0, name.find_first_not_of(' '));
            v.in[name] = number(item.substr(eq + 1));
        }
        v.quantity = f.at(3);
        const std::string& text = f.at(5);
        v.value = number(text);
        // "0.391798509e3": the digits after the point fix the last place.
        const auto point = text.find('.');
        const auto e = text.find('e');
        const int digits = static_cast<int>((e == std::string::npos ? text.size() : e) - point - 1);
        const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
        v.half_unit = 0.5 * std::pow(10.0, exponent - digits);
        out.push_back(std::move(v));
    }
    EXPECT_FALSE(out.empty()) << "no published values for " << equation;
    return out;
}

}  // namespace forward_data
