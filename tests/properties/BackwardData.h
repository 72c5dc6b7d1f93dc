// Reading the IF97 tables and verification values kept beside the tests.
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

namespace backward_data {

inline std::filesystem::path dataDir() { return std::filesystem::path(__FILE__).parent_path() / "data"; }

// The rows of a CSV file as field lists, header left out.
inline std::vector<std::vector<std::string>> readCsv(const std::string& name) {
    std::ifstream in(dataDir() / name);
    EXPECT_TRUE(in) << "cannot open " << (dataDir() / name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string f;
        while (std::getline(ss, f, ',')) fields.push_back(f);
        if (!line.empty() && line.back() == ',') fields.emplace_back();
        rows.push_back(fields);
    }
    return rows;
}

// One row {I, J, n} of a coefficient table, read as the release prints it.
struct Row {
    double I;
    double J;
    double n;
};

inline std::vector<Row> readTable(const std::string& name) {
    std::vector<Row> rows;
    for (const auto& f : readCsv(name))
        rows.push_back({std::strtod(f.at(1).c_str(), nullptr), std::strtod(f.at(2).c_str(), nullptr),
                        std::strtod(f.at(3).c_str(), nullptr)});
    return rows;
}

// One published value: its inputs by name (in the units of the file), the
// value and half a unit of its last printed digit.
struct Published {
    std::string equation;
    std::map<std::string, double> in;
    double value;
    double halfUlp;
};

inline std::vector<Published> readVerification(const std::string& equation) {
    std::vector<Published> out;
    for (const auto& f : readCsv("verification.csv")) {
        if (f.at(1) != equation) continue;
        Published v;
        v.equation = f[1];
        std::stringstream inputs(f[2]);
        std::string item;
        while (std::getline(inputs, item, ';')) {
            const auto eq = item.find('=');
            std::string name = item.substr(0, eq);
            name.erase(0, name.find_first_not_of(' '));
            v.in[name] = std::strtod(item.c_str() + eq + 1, nullptr);
        }
        const std::string& text = f.at(5);
        v.value = std::strtod(text.c_str(), nullptr);
        // "0.391798509e3": the digits after the point set the last place.
        const auto point = text.find('.');
        const auto e = text.find('e');
        const int digits = int((e == std::string::npos ? text.size() : e) - point - 1);
        const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
        v.halfUlp = 0.5 * std::pow(10.0, exponent - digits);
        out.push_back(v);
    }
    return out;
}

}  // namespace backward_data
